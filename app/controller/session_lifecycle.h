#pragma once

// Starts and ends the signed-in session when the session manager's status
// changes. A change that arrives while one is being handled is skipped; a
// session end that is already running is not started twice; a start while
// the user model is already connected does nothing.

#include <functional>
#include <memory>

#include "app/controller/session_parts.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"

namespace tavrix {

class EventBus;
class SessionNotifications;

struct SessionLifecycleParts {
  std::shared_ptr<EventBus> bus{};
  std::shared_ptr<ISessionAccounts> accounts{};
  std::shared_ptr<ISessionUser> user{};
  std::shared_ptr<SessionNotifications> notifications{};
  // Resets what the end of a session resets beside the counts and the
  // subscriptions: dark mode, button style, font availability, maintenance.
  std::function<void()> resetModels{};
  // Starts the sign-in sequence (called on the turn after the start).
  std::function<void()> runSignIn{};
};

class SessionLifecycle {
 public:
  explicit SessionLifecycle(SessionLifecycleParts parts);
  ~SessionLifecycle();
  SessionLifecycle(const SessionLifecycle&) = delete;
  SessionLifecycle& operator=(const SessionLifecycle&) = delete;

  // The session manager announced a change.
  engine::async::Future<void> ON_ChangedSessionStatus();
  // LostConnectionEvent arrived.
  engine::async::Future<void> ON_LostConnection();

  void sessionStart();
  engine::async::Future<void> sessionEnd();

  bool changing() const { return changing_; }
  bool ending() const { return ending_; }

  // Nothing runs any more: the pending sign-in is dropped, the streams are
  // cancelled without waiting.
  void dispose();

 private:
  SessionLifecycleParts parts_;
  engine::log::Logger& log_;
  bool changing_ = false;
  bool ending_ = false;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
