#pragma once

// What the stores read of the signed-in user. The user model implements it;
// the stores read it when a session event arrives, and tests give their own.

#include <cstdint>
#include <optional>
#include <string>

namespace tavrix {

class IStoreUserInfo {
 public:
  virtual ~IStoreUserInfo() = default;

  // The session manager holds a signed-in user and the model is connected.
  virtual bool isSignedIn() const = 0;
  virtual bool hasConnection() const = 0;
  // The impersonated customer's id, else the signed-in user's customer id.
  virtual std::optional<std::int64_t> customerId() const = 0;
  // A user (within the effective customer) is impersonated.
  virtual bool impersonatesUser() const = 0;
  // The impersonated user's record id, else the signed-in user's record id.
  virtual std::optional<std::int64_t> userId() const = 0;
  // The name of the effective user's record, else of the session's user.
  virtual std::optional<std::string> userName() const = 0;
  virtual bool isRootUser() const = 0;
  virtual bool isAdministrator() const = 0;
  virtual bool isManager() const = 0;
  // Recomputes the user's groups from the user groups store.
  virtual void doUpdateUserGroups() {}

  // No effective customer id, or no user record with an id.
  bool isInvalid() const { return !customerId() || !userId(); }
  bool hasUser() const { return userId().has_value(); }
};

}  // namespace tavrix
