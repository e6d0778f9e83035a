#include "ui/components/buttons/zq_logout_sequence.h"

#include "core/models/user/session_account.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"

namespace tavrix {

namespace ea = engine::async;

namespace {

// Completes when the unlock answered (or failed), or when the limit passed;
// whichever comes first stops the other.
ea::Future<void> unlockWithin(Client& client, std::int64_t customerId, std::int64_t userId, ea::Millis limit) {
  struct Wait {
    ea::Completer<void> done;
    ea::Timer limit;
  };
  auto wait = std::make_shared<Wait>();
  auto answered = [wait] {
    wait->limit.cancel();
    if (!wait->done.isCompleted()) wait->done.complete();
  };
  wait->limit = ea::Timer::run(limit, [wait] {
    if (wait->done.isCompleted()) return;
    engine::log::Logger::get("ZQLogoutButton").info("unlockAll did not answer in time; signing out all the same");
    wait->done.complete();
  });
  client.tavrixEntityLocks.unlockAll(customerId, userId)
      .then([answered](bool) { answered(); })
      .catchError([answered](std::exception_ptr) { answered(); });
  return wait->done.future();
}

}  // namespace

ea::Future<bool> ZQLogoutSequence::run(ZQLogoutSequenceParams params) {
  engine::log::Logger::get("ZQLogoutButton").finest("logout pressed");
  // The edits that views still hold are written, and land, before the locks
  // that guard them go.
  ea::writePendingEdits();
  if (params.client) co_await params.client->callsSettled(params.unlockTimeLimit);
  if (params.client && params.customerId && params.userId) {
    co_await unlockWithin(*params.client, *params.customerId, *params.userId, params.unlockTimeLimit);
  }
  if (!params.session) co_return false;
  const bool signedOut = co_await params.session->signOutDevice();
  co_return signedOut;
}

}  // namespace tavrix
