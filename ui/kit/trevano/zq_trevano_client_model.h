#pragma once

// The back-office session of the shell: opened through the service's
// back-office module on request, dropped whenever nobody is signed in.

#include <optional>
#include <string>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;

class ZQTrevanoClientModel : public ZQChangeNotifier {
 public:
  // The client must outlive the model.
  explicit ZQTrevanoClientModel(Client& client) : client_(client) {}

  Client& client() const { return client_; }
  const std::optional<std::string>& sessionId() const { return sessionId_; }
  bool isNotConnected() const { return !sessionId_.has_value(); }
  bool isConnected() const { return sessionId_.has_value(); }

  // Asks the back office for a session; keeps what comes back (an id or
  // nothing), notifies and yields whether an id came. A failed call fails
  // the future and changes nothing.
  engine::async::Future<bool> connect();
  // Drops the session and notifies, also when there was none.
  void disconnect();
  // Drops the session without notifying, then disposes the notifier.
  void dispose() override;

 private:
  Client& client_;
  std::optional<std::string> sessionId_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
