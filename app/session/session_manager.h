#pragma once

// The signed-in session on this machine: the signed-in user's information,
// kept across runs, announced to the listeners on every change, and the
// sign-out on this device or on all devices.

#include <cstdint>
#include <memory>
#include <string>

#include "core/models/user/session_account.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace engine::rpc {
class AuthenticationKeyManager;
}
namespace engine::rpc::auth {
class Caller;
struct UserInfo;
}  // namespace engine::rpc::auth

namespace tavrix {

class KeyValueStorage;

class SessionManager : public ZQChangeNotifier, public ISessionAccount {
 public:
  using UserInfo = engine::rpc::auth::UserInfo;
  using UserInfoPtr = std::shared_ptr<const UserInfo>;

  // The storage keys of the signed-in user's information and its format version.
  static std::string userInfoKey(const std::string& runMode = "production");
  static std::string userInfoVersionKey(const std::string& runMode = "production");
  static constexpr std::int64_t kUserInfoVersion = 2;

  // auth: the authentication module's caller of the service client (it must
  // outlive the manager). The client's authentication key manager is taken
  // once, here; the client must have one (std::logic_error otherwise).
  // storage: where the user's information is kept; none means the session's
  // secure storage (SecureStorage::shared()).
  explicit SessionManager(engine::rpc::auth::Caller& auth, std::shared_ptr<KeyValueStorage> storage = nullptr);
  ~SessionManager() override;

  // True while user information is held.
  bool isSignedIn() const override { return userInfo_ != nullptr; }
  // The signed-in user's information; null while signed out.
  const UserInfoPtr& userInfo() const { return userInfo_; }

  // Loads the stored user (announcing it when there is one), then refreshes
  // the session. A stored user text that cannot be read counts as none and is
  // removed; unless the refresh restores the session from the service, the
  // stored key is removed as well, so that no call carries the key of a
  // session nobody is shown to hold. Fails only when the storage fails.
  engine::async::Future<bool> initialize();

  // Asks the service for the current user: keeps the answer (none when the
  // service knows no session), stores it, notifies and yields true. A failure
  // (of the call or of storing) yields false and changes nothing.
  engine::async::Future<bool> refreshSession();

  // After a sign-in: keeps the user's information, stores "keyId:key" with
  // the key manager, stores the user and notifies. When storing fails the
  // future fails, the user's information is left as it was and nobody is
  // told.
  engine::async::Future<void> registerSignedInUser(UserInfoPtr userInfo, std::int64_t keyId, std::string key);

  // Signs out on this device, or on every device of the user. Signed out
  // already: true at once, no call, no announcement. The service refusing the
  // sign-out: false, and the session stays. The service being unreachable:
  // the session is forgotten on this device all the same (user, key,
  // announcement) and the answer is true, so that nobody stays signed in
  // here without a running session; the key then expires on the service.
  engine::async::Future<bool> signOutDevice() override;
  engine::async::Future<bool> signOutAllDevices() override;

  const std::shared_ptr<engine::rpc::AuthenticationKeyManager>& keyStore() const { return keyStore_; }

 private:
  // False when a stored user text could not be read (and was removed).
  engine::async::Future<bool> loadStoredUser();
  engine::async::Future<void> storeUser();
  engine::async::Future<bool> signOut(bool allDevices);

  engine::rpc::auth::Caller& auth_;
  std::shared_ptr<engine::rpc::AuthenticationKeyManager> keyStore_;
  std::shared_ptr<KeyValueStorage> storage_;
  UserInfoPtr userInfo_;
  // Coroutines wait through it: none resumes once the manager is gone.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
