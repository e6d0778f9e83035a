// Edit: one record opens its editor, two or more the batch editor; the
// slide-out keeps the lock until it closes.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "core/json/json_object_v2.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

namespace {

class AdminEditCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_EditClick"; }
  Future<void> run(AdminCommandContext c) const override {
    // Both callbacks hold the context by value, since they run only after the lock is obtained.
    // transform changes its record in place, which here is the copy made by zqLockAndLaunch, not
    // the cached one.
    return zqLockAndLaunch(
        c,
        [c](IDatabaseObject& record) {
          return c.launches.describe(c.config.editorTag, c.launches.transform(record).toString(), true);
        },
        [c](const AdminIds& ids) {
          // The batch editor gets no record contents, only references: ids 7 and 9 travel as
          // "recordIds": [7, 9], beside the class and the fields shown when the command started.
          auto payload = JsonObjectV2::create();
          payload->set("@class", Value(c.config.className));
          payload->set("recordIds", Value::intList(ids));
          payload->set("fields", Value::stringList(c.fields));
          return c.launches.describe(c.config.batchEditorTag, payload->toString(), true);
        });
  }
};

}  // namespace

const AdminCommand& AdminCommands::edit() {
  static const AdminEditCommand command;
  return command;
}

}  // namespace tavrix
