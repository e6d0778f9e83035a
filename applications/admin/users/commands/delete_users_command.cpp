// Delete users: asks with the number of users; two or more are deleted by
// the deleting-users dialog, one inline; the locks go back on every path.

#include "applications/admin/frame/commands/admin_command.h"
#include "applications/admin/frame/zq_admin_texts.h"
#include "applications/admin/users/commands/users_commands.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_user.h"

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
      if (remaining.size() >= 2 && c.services.dialogs) {
        auto deleting = c.services.dialogs->deletingUsers(remaining);
        const std::string answer = co_await c.guard.bind(deleting);
        c.log.finest("DELETEUSERS DIALOG RETURNED " + answer);
      } else {
        for (const auto id : remaining) {
          auto user = c.services.users ? c.services.users->findById(id) : nullptr;
          if (!user) continue;
          auto deleting = c.services.client->tavrixUserPersister.delete_(user);
          const auto deleted = co_await engine::async::outcomeOf(c.guard, deleting);
          if (deleted.failed()) {
            auto givingBack = c.runner.giveBack(lock, deleted.failure());
            co_await c.guard.bind(givingBack);
            co_return;
          }
        }
      }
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
