// User-groups: one user opens the user-group connector, two or more the
// batch user-group connector; the connector keeps the lock until it closes.

#include "applications/admin/frame/commands/admin_command.h"
#include "applications/admin/frame/zq_record_admin_state.h"
#include "applications/admin/users/commands/users_commands.h"
#include "core/json/json_object_v2.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

namespace {

class UsersUserGroupsCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_UserGroupsClick"; }
  Future<void> run(AdminCommandContext c) const override {
    const bool single = c.ids.size() < 2;
    auto request = c.request(single ? ZQLockMode::first : ZQLockMode::all);
    request.act = [c, single](ZQRecordLock& lock) {
      auto payload = JsonObjectV2::create();
      payload->set("@class", Value(std::string("TavrixUser")));
      if (single) {
        auto user = c.cached(lock.ids().front());
        // A user no longer cached opens nothing: its lock goes back.
        if (!user) return Future<void>::value();
        payload->set("label", Value(user->name));
        payload->set("@rid", Value(user->id.value_or(0)));
        c.launchWith(lock, c.launches.describe("zq-user-group-connector-slideout", payload->toString(), true));
      } else {
        payload->set("ids", Value::intList(lock.ids()));
        c.launchWith(lock, c.launches.describe("zq-batch-user-group-connector-slideout", payload->toString(), true));
      }
      return Future<void>::value();
    };
    return c.runner.run(std::move(request), c.texts);
  }
};

}  // namespace

const AdminCommand& UsersCommands::userGroups() {
  static const UsersUserGroupsCommand command;
  return command;
}

}  // namespace tavrix
