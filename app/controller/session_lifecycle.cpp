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
  auto alive = guard_.token();
  std::exception_ptr failure;
  try {
    if (!signedIn) {
      auto ending = sessionEnd();
      co_await ending;
    } else {
      sessionStart();
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive.expired()) co_return;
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
  parts_.user->setConnection(true);
  parts_.notifications->subscribe();
  engine::async::Timer::run(engine::async::Millis(0), guard_.bind([this] {
                              if (parts_.runSignIn) parts_.runSignIn();
                            }));
}

Future<void> SessionLifecycle::sessionEnd() {
  if (ending_ || guard_.isDisposed()) co_return;
  ending_ = true;
  auto alive = guard_.token();
  // The parts stay alive for the whole end even when the owner goes away.
  auto parts = parts_;
  std::exception_ptr failure;
  try {
    parts.bus->fireEvent(SignedOutEvent::instance());
    parts.user->setConnection(false);
    parts.notifications->resetCounts();
    if (parts.resetModels) parts.resetModels();
    auto cancelling = parts.notifications->cancel();
    co_await cancelling;
    // Once the owner is gone, the objects of its session may be gone too:
    // the end stops at its next step.
    if (!alive.expired()) {
      auto signingOut = parts.accounts->signOutDevice();
      co_await signingOut;
    }
    if (!alive.expired()) {
      auto refreshing = parts.accounts->refreshSession();
      co_await refreshing;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive.expired()) ending_ = false;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tavrix
