// Duplicate: the editor opens with a copy of the first selected record,
// named as a new record, without id and version; nothing is locked.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

namespace {

class AdminDuplicateCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_DuplicateClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (!c.runner.checkNotEmpty(c.ids, c.texts)) co_return;
    auto checking = c.runner.checkNotLocked(c.config.className, c.ids.front(), c.texts);
    if (!co_await c.guard.bind(checking)) co_return;
    auto copy = c.copyOfCached(c.ids.front());
    if (!copy) co_return;
    copy->copyOfId = copy->id;
    copy->name = c.config.recordLabel(c.texts.language());
    copy->id = 0;
    copy->version = 0;
    if (c.config.adaptDuplicate) c.config.adaptDuplicate(*copy);
    c.launches.launch(c.launches.describe(c.config.editorTag, c.launches.transform(*copy).toString(), true));
  }
};

}  // namespace

const AdminCommand& AdminCommands::duplicate() {
  static const AdminDuplicateCommand command;
  return command;
}

}  // namespace tavrix
