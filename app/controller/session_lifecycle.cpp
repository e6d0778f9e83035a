/*
 * Turns sign-in status changes and lost connections into the start or the end of a session,
 * working on the parts handed in. A start marks the user model connected, subscribes the streams
 * and leaves the sign-in to a timer; an end undoes this, then signs the device out and asks for
 * the session again. ON_LostConnection() goes straight to sessionEnd(), past the changing_ flag,
 * so ending_ is what keeps two ends from overlapping.
 */
#include "app/controller/session_lifecycle.h"

#include <exception>
#include <utility>

#include "app/controller/session_notifications.h"
#include "core/events/app_events.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/timer.h"

namespace tavrix {

using engine::async::Future;

SessionLifecycle::SessionLifecycle(SessionLifecycleParts parts)
    : parts_(std::move(parts)), log_(engine::log::Logger::get("SessionControllerState")) {}

SessionLifecycle::~SessionLifecycle() { dispose(); }

void SessionLifecycle::dispose() {
  if (guard_.isDisposed()) return;
  guard_.dispose();
  if (parts_.notifications) parts_.notifications->cancelNow();
}

Future<void> SessionLifecycle::ON_ChangedSessionStatus() {
  const bool signedIn = parts_.accounts->isSignedIn();
  ZQTracerMixin::trace(log_, std::string("signed in: ") + (signedIn ? "true" : "false"));
  if (changing_) {
    ZQTracerMixin::trace(log_, "already changing session, skipping");
    co_return;
  }
  changing_ = true;
  // Kept until changing_ is cleared; rethrown earlier, one failed change would leave the flag set
  // and later changes would be skipped.
  std::exception_ptr failure;
  try {
    if (!signedIn) {
      auto ending = sessionEnd();
      co_await guard_.bind(ending);
    } else {
      sessionStart();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  changing_ = false;
  if (failure) std::rethrow_exception(failure);
}

Future<void> SessionLifecycle::ON_LostConnection() {
  ZQTracerMixin::trace(log_);
  auto ending = sessionEnd();
  co_await ending;
}

void SessionLifecycle::sessionStart() {
  if (guard_.isDisposed() || parts_.user->hasConnection()) return;
  // Set first, as the check above reads this flag: a second start finds it set and neither
  // subscribes nor signs in again.
  parts_.user->setConnection(true);
  parts_.notifications->subscribe();
  engine::async::Timer::run(engine::async::Millis(0), guard_.bind([this] {
                              if (parts_.runSignIn) parts_.runSignIn();
                            }));
}

Future<void> SessionLifecycle::sessionEnd() {
  if (ending_ || guard_.isDisposed()) co_return;
  ending_ = true;
  std::exception_ptr failure;
  try {
    parts_.bus->fireEvent(SignedOutEvent::instance());
    parts_.user->setConnection(false);
    parts_.notifications->resetCounts();
    if (parts_.resetModels) parts_.resetModels();
    // Once the owner is gone, the objects of its session may be gone too:
    // the end stops where it waits.
    auto cancelling = parts_.notifications->cancel();
    co_await guard_.bind(cancelling);
    auto signingOut = parts_.accounts->signOutDevice();
    co_await guard_.bind(signingOut);
    // Runs whatever signOutDevice() answered: its false is not looked at, only an exception skips
    // this step.
    auto refreshing = parts_.accounts->refreshSession();
    co_await guard_.bind(refreshing);
  } catch (...) {
    failure = std::current_exception();
  }
  ending_ = false;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tavrix
