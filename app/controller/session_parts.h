#pragma once

// What the session's start, end and sign-in sequence need of the session
// manager and of the signed-in user's model. The session controller adapts
// the real objects to these faces; tests give their own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"

namespace tavrix {

class TavrixUser;
class ZQUserInfoModel;

// The signed-in account of the authentication module.
struct SessionAccount {
  std::int64_t authId = 0;
  std::string userName{};
  std::string email{};
};

// The session manager, as the session uses it.
class ISessionAccounts {
 public:
  virtual ~ISessionAccounts() = default;
  // The session manager holds a signed-in user.
  virtual bool isSignedIn() const = 0;
  // The signed-in account; none while signed out.
  virtual std::optional<SessionAccount> account() const = 0;
  // Signs this device out; false when that failed.
  virtual engine::async::Future<bool> signOutDevice() = 0;
  // Asks the service for the current session again.
  virtual engine::async::Future<bool> refreshSession() = 0;
};

// The signed-in user's model, as the session uses it.
class ISessionUser {
 public:
  virtual ~ISessionUser() = default;
  // The "connected" flag of the user model.
  virtual bool hasConnection() const = 0;
  // Sets the flag; notifies the model's listeners when it changes.
  virtual void setConnection(bool connected) = 0;
  // The model takes the user record (or none); completes when it has.
  virtual engine::async::Future<void> setUser(std::shared_ptr<TavrixUser> user) = 0;
  virtual bool isRootUser() const = 0;
  // The effective customer's id; none without a user record.
  virtual std::optional<std::int64_t> customerId() const = 0;
  // The effective customer's name (impersonated, else own); none when unknown.
  virtual std::optional<std::string> customerName() const = 0;
  virtual bool isDnaUser() const = 0;
  virtual std::optional<std::int64_t> dnaLinkRecordId() const = 0;
  // The record ids that the user's DNA links name, each fetched through the files store.
  virtual engine::async::Future<std::vector<std::int64_t>> dnaLinkRecordIds() = 0;
  // The model itself, for the events that carry it (none in tests).
  virtual std::shared_ptr<ZQUserInfoModel> model() const = 0;
};

}  // namespace tavrix
