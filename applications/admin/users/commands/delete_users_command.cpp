// Delete users: asks with the number of users; two or more are deleted by
// the deleting-users dialog, one inline; the locks go back on every path.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_admin_texts.h"
#include "applications/admin/users/commands/users_commands.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"

namespace tavrix {

using engine::async::Future;

namespace {

class UsersDeleteUsersCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_DeleteUsersClick"; }
  Future<void> run(AdminCommandContext c) const override {
    auto request = c.request(ZQLockMode::all);
    request.act = [c](ZQRecordLock& lock) -> Future<void> {
      const AdminIds remaining = lock.ids();
      const ZQAdminTexts t(c.texts);
      auto asking = c.runner.confirm({.title = std::string(t.delete_()),
                                      .text = t.deleteUserCount(static_cast<long long>(remaining.size())),
                                      .icon = material::ZQIcons::trash});
      if (!co_await c.guard.bind(asking)) co_return;  // "no": the locks go back
      if (remaining.size() < 2 || !c.services.dialogs) {
        auto deleting = zqDeleteUsersAndRelease(c, lock, remaining);
        co_await c.guard.bind(deleting);
        co_return;
      }
      auto deleting = c.services.dialogs->deletingUsers(remaining);
      const std::string answer = co_await c.guard.bind(deleting);
      c.log.finest("DELETEUSERS DIALOG RETURNED " + answer);
      auto releasing = lock.release();
      co_await c.guard.bind(releasing);
    };
    return c.runner.run(std::move(request), c.texts);
  }
};

}  // namespace

const AdminCommand& UsersCommands::deleteUsers() {
  static const UsersDeleteUsersCommand command;
  return command;
}

}  // namespace tavrix
