#include "ui/components/buttons/zq_logout_sequence.h"

#include "core/models/user/session_account.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

// Completes when the unlock answered (or failed), or when the limit passed.
ea::Future<void> unlockWithin(Client& client, std::int64_t customerId, std::int64_t userId, ea::Millis limit) {
  auto done = std::make_shared<ea::Completer<void>>();
  auto finish = [done] {
    if (!done->isCompleted()) done->complete();
  };
  client.tavrixEntityLocks.unlockAll(customerId, userId)
      .then([finish](bool) { finish(); })
      .catchError([finish](std::exception_ptr) { finish(); });
  ea::Timer::run(limit, [finish] {
    engine::log::Logger::get("ZQLogoutButton").info("unlockAll did not answer in time; signing out all the same");
    finish();
  });
  return done->future();
}

}  // namespace

ea::Future<bool> ZQLogoutSequence::run(ZQLogoutSequenceParams params) {
  engine::log::Logger::get("ZQLogoutButton").finest("logout pressed");
  if (params.client && params.customerId && params.userId) {
    co_await unlockWithin(*params.client, *params.customerId, *params.userId, params.unlockTimeLimit);
  }
  if (!params.session) co_return false;
  const bool signedOut = co_await params.session->signOutDevice();
  co_return signedOut;
}

}  // namespace tavrix
