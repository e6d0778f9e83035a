// User-groups: one user opens the user-group connector, two or more the
// batch user-group connector; the connector keeps the lock until it closes.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "applications/admin/users/commands/users_commands.h"
#include "core/reactive/zq_component_tags.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::Future;

namespace {

class UsersUserGroupsCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_UserGroupsClick"; }
  Future<void> run(AdminCommandContext c) const override {
    return zqLockAndLaunch(
        c,
        [c](IDatabaseObject& user) {
          return c.launches.describe(tags::kUserGroupConnectorSlideout, zqConnectorPayload("TavrixUser", user), true);
        },
        [c](const AdminIds& ids) {
          return c.launches.describe(tags::kBatchUserGroupConnectorSlideout, zqBatchConnectorPayload("TavrixUser", ids),
                                     true);
        });
  }
};

}  // namespace

const AdminCommand& UsersCommands::userGroups() {
  static const UsersUserGroupsCommand command;
  return command;
}

}  // namespace tavrix
