#pragma once

// The command-line configuration (service address, customer whose look the
// interface takes, help flag), the customer name that overrides the option
// once somebody is signed in, and whether the Lettrix generator queue can
// take work.

#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class EventBus;
class SignedInEvent;
class SignedOutEvent;
class UserIsImpersonatingEvent;

// The parsed command line.
struct ConfigurationArguments {
  std::optional<std::string> host;
  std::optional<std::string> customer;
  bool help = false;
};

class ZQConfigurationModel {
 public:
  // Ends with the model: its bus handlers are bound to it.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }
  ZQConfigurationModel(EventBus& eventBus, ConfigurationArguments arguments);
  ~ZQConfigurationModel();
  ZQConfigurationModel(const ZQConfigurationModel&) = delete;
  ZQConfigurationModel& operator=(const ZQConfigurationModel&) = delete;

  // The "host" option, else "http://localhost:8080/".
  std::string host() const;
  // customerOverride when set, else the "customer" option, else "".
  std::string customer() const;
  // The "customer" option as given.
  const std::optional<std::string>& customerOption() const { return arguments_.customer; }
  bool help() const { return arguments_.help; }

  // Write-once; a second set throws std::logic_error.
  void setClient(std::shared_ptr<Client> client);
  const std::shared_ptr<Client>& client() const;

  std::optional<std::string> customerOverride;
  bool lettrixGeneratorAvailable() const { return lettrixGeneratorAvailable_; }

  void EB_SignedIn(const SignedInEvent&);
  void EB_SignedOut(const SignedOutEvent&);
  void EB_UserIsImpersonating(const UserIsImpersonatingEvent&);

 private:
  // Whether the Lettrix generator queue has a consumer.
  engine::async::Future<void> checkLettrixGenerator(std::shared_ptr<Client> client);

  EventBus& eventBus_;
  ConfigurationArguments arguments_;
  std::shared_ptr<Client> client_;
  bool lettrixGeneratorAvailable_ = true;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
