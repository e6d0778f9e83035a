// Edit: one record opens its editor, two or more the batch editor; the
// slide-out keeps the lock until it closes.

#include "applications/admin/frame/commands/admin_command.h"
#include "applications/admin/frame/zq_record_admin_state.h"
#include "core/json/json_object_v2.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

namespace {

class AdminEditCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_EditClick"; }
  Future<void> run(AdminCommandContext c) const override {
    if (c.ids.size() < 2) {
      auto request = c.request(ZQLockMode::first);
      request.act = [c](ZQRecordLock& lock) {
        // A record no longer cached opens nothing: its lock goes back.
        if (auto record = c.copyOfCached(lock.ids().front())) {
          c.launchWith(lock, c.launches.describe(c.config.editorTag, c.launches.transform(*record).toString(), true));
        }
        return Future<void>::value();
      };
      return c.runner.run(std::move(request), c.texts);
    }
    auto request = c.request(ZQLockMode::all);
    request.act = [c](ZQRecordLock& lock) {
      auto payload = JsonObjectV2::create();
      payload->set("@class", Value(c.config.className));
      payload->set("recordIds", Value::intList(lock.ids()));
      payload->set("fields", Value::stringList(c.fields));
      c.launchWith(lock, c.launches.describe(c.config.batchEditorTag, payload->toString(), true));
      return Future<void>::value();
    };
    return c.runner.run(std::move(request), c.texts);
  }
};

}  // namespace

const AdminCommand& AdminCommands::edit() {
  static const AdminEditCommand command;
  return command;
}

}  // namespace tavrix
