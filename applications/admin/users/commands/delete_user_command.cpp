// Delete user: asks by the user's name, deletes the user; the lock goes
// back on every path, after a successful deletion too.

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_admin_texts.h"
#include "applications/admin/users/commands/users_commands.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_user.h"

namespace tavrix {

using engine::async::Future;

// Works strictly in sequence and stops at the first failure: with ids 5, 6, 7 and a failure at 6,
// user 5 stays deleted and 7 is not tried. Each id is looked up just before its own deletion.
Future<void> zqDeleteUsersAndRelease(const AdminCommandContext& c, ZQRecordLock& lock, std::vector<std::int64_t> ids) {
  for (const auto id : ids) {
    auto user = c.services.users ? c.services.users->findById(id) : nullptr;
    // An id without a cached user is passed over silently, and the rest still go.
    if (!user) continue;
    auto deleting = c.services.client->tavrixUserPersister.delete_(user);
    // The failure arrives as a value and not as an exception, which lets the lock be given back
    // with a co_await; C++ allows none inside a catch block.
    const auto deleted = co_await engine::async::outcomeOf(c.guard, deleting);
    if (deleted.failed()) {
      auto givingBack = c.runner.giveBack(lock, deleted.failure());
      co_await c.guard.bind(givingBack);
      co_return;
    }
  }
  auto releasing = lock.release();
  co_await c.guard.bind(releasing);
}

namespace {

class UsersDeleteUserCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_DeleteUserClick"; }
  Future<void> run(AdminCommandContext c) const override {
    auto request = c.request(ZQLockMode::all);
    // Holds its own copy of c: run is no coroutine here, so its parameter is gone once it has
    // returned the future.
    request.act = [c](ZQRecordLock& lock) -> Future<void> {
      auto user = c.services.users ? c.services.users->findById(lock.ids().front()) : nullptr;
      if (!user) {
        // The user left the cache: the records go back, and the user is told.
        auto givingBack = lock.release();
        co_await c.guard.bind(givingBack);
        c.runner.sayError(std::string(c.texts.notAllRecordsCouldBeLocked()));
        co_return;
      }
      const ZQAdminTexts t(c.texts);
      auto asking = c.runner.confirm({.title = std::string(t.delete_()),
                                      .text = t.deleteUserNamed(user->name),
                                      .icon = material::ZQIcons::trash});
      if (!co_await c.guard.bind(asking)) co_return;  // "no": the lock goes back
      // Passes on just the first locked id, the user named in the question, even if the lock holds
      // more.
      auto deleting = zqDeleteUsersAndRelease(c, lock, {lock.ids().front()});
      co_await c.guard.bind(deleting);
    };
    return c.runner.run(std::move(request), c.texts);
  }
};

}  // namespace

const AdminCommand& UsersCommands::deleteUser() {
  static const UsersDeleteUserCommand command;
  return command;
}

}  // namespace tavrix
