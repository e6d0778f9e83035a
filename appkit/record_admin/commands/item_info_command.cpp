// Item info: the viewer of the row's record beside the list, not modal.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

namespace {

class AdminItemInfoCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_ItemInfo"; }
  Future<void> run(AdminCommandContext c) const override {
    // A missing row id and a row without a cached record both end in an already completed future,
    // so the caller cannot tell from the result whether a viewer was launched.
    if (!c.rowId) return Future<void>::value();
    if (auto record = c.copyOfCached(*c.rowId)) {
      c.launches.launch(c.launches.describe(c.config.viewerTag, c.launches.transform(*record).toString(), false));
    }
    return Future<void>::value();
  }
};

}  // namespace

const AdminCommand& AdminCommands::itemInfo() {
  // Built on the first call and kept until the program ends, so drawer entries may hold its
  // address.
  static const AdminItemInfoCommand command;
  return command;
}

}  // namespace tavrix
