// Duplicate: the editor opens at the full width with a copy of the first
// selected definition, named as a new one (so the "active" rule never
// applies to it), without id and version; nothing is locked.

#include "applications/admin/frame/commands/admin_command.h"
#include "applications/admin/frame/zq_record_admin_config.h"
#include "applications/admin/frame/zq_record_admin_state.h"
#include "applications/definitions/commands/definition_commands.h"
#include "engine/async/lifetime_guard.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

namespace {

class DefinitionDuplicateCommand final : public AdminCommand {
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
    c.launches.launch(zqWideSlideout(c, c.config.editorTag, c.launches.transform(*copy).toString()));
  }
};

}  // namespace

const AdminCommand& DefinitionCommands::duplicate() {
  static const DefinitionDuplicateCommand command;
  return command;
}

}  // namespace tavrix
