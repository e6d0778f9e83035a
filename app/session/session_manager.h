#pragma once

// The signed-in session on this machine: the signed-in user's information,
// kept across runs, announced to the listeners on every change, and the
// sign-out on this device or on all devices.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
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

// What became of a question to the service about the current session.
enum class SessionCheck {
  answered,     // the service told who is signed in (or that nobody is)
  failed,       // the service refused the question, nothing took the connection, or the storage failed
  unreachable,  // no answer came: a time-out, a cut answer, no connection
  oversized,    // the service answered with more than an answer may hold
  cut,          // the service's answer broke off: its connection was closed or reset within it
};

// True for a failure to reach the service (no answer came back: a time-out,
// a cut answer, no connection, a gateway without a service behind it), as
// opposed to an answer of the service that refuses the call.
bool isServiceUnreachable(std::exception_ptr error);
// True for a connection that nothing took at the service's address.
bool isRefusedConnection(std::exception_ptr error);
// True for an answer that came, but larger than its limit: the service is
// reached, and what it sends cannot be taken.
bool isOversizedAnswer(std::exception_ptr error);
// True for an answer that began and broke off: the connection was closed or
// reset within its head or its body, or a stream's connection within the
// stream. The service was reached; what it sent is not whole.
bool isCutAnswer(std::exception_ptr error);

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
  // session nobody is shown to hold. A storage that cannot be read yields
  // failed, the program then starts signed out; a service that cannot be
  // reached yields unreachable and leaves the stored user as it was.
  // Begun early by beginInitialize(), it yields that one's future.
  engine::async::Future<SessionCheck> initialize();
  // Begins initialize() before it is asked for: the program does so as it
  // starts, so that the stored session has been read (and its check is under
  // way) when the first view is built.
  void beginInitialize();

  // Asks the service for the current user: keeps the answer (none when the
  // service knows no session), stores it, notifies and yields answered. A
  // failure (of the call or of storing) changes nothing and says whether the
  // service refused or could not be reached.
  engine::async::Future<SessionCheck> checkSession();
  // checkSession, true when answered.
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
  // Ends a stored session that the service refused at its check: signed out
  // as by signOutDevice(), and noted as ended by the service.
  engine::async::Future<bool> endRefusedSession();
  // Whether the last session ended because the service knew it no more
  // (the key refused, or the question who is signed in answered with
  // nobody) rather than by a sign-out here; false again at the next sign-in
  // or sign-out.
  bool sessionEndedByService() const { return endedByService_; }

  // Ends the session on this device at once, without waiting for a service
  // that is slow to answer or gives no answer that reads: the service is
  // asked to sign the device out as well, and its answer is not awaited.
  engine::async::Future<void> signOutHere();

  const std::shared_ptr<engine::rpc::AuthenticationKeyManager>& keyStore() const { return keyStore_; }

 private:
  // False when a stored user text could not be read (and was removed).
  engine::async::Future<bool> loadStoredUser();
  engine::async::Future<void> storeUser();
  // refused: the service refused the session, which is noted.
  engine::async::Future<bool> signOut(bool allDevices, bool refused = false);

  engine::rpc::auth::Caller& auth_;
  std::shared_ptr<engine::rpc::AuthenticationKeyManager> keyStore_;
  std::shared_ptr<KeyValueStorage> storage_;
  UserInfoPtr userInfo_;
  bool endedByService_ = false;
  engine::async::Future<SessionCheck> initializeNow();

  std::optional<engine::async::Future<SessionCheck>> begun_;
  // Coroutines wait through it: none resumes once the manager is gone.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
