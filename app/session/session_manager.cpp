#include "app/session/session_manager.h"

#include <nlohmann/json.hpp>

#include <cerrno>

#include <stdexcept>
#include <utility>

#include "app/session/key_value_storage.h"
#include "app/session/secure_storage.h"
#include "app/session/session_keys.h"
#include "engine/async/debounce_registry.h"
#include "engine/async/error_text.h"
#include "engine/async/outcome.h"
#include "engine/loading/first_frame_hold.h"
#include "engine/log/logger.h"
#include "engine/rpc/auth/auth_module.h"
#include "engine/rpc/authentication_key_manager.h"
#include "engine/rpc/json_reading.h"
#include "engine/rpc/rpc_client.h"
#include "engine/rpc/rpc_errors.h"

namespace tavrix {

using engine::async::Future;

namespace {

const engine::log::Logger& sessionManagerLogger() { return engine::log::Logger::get("SessionManager"); }

// The longest that a sign-out waits for the writes on their way.
constexpr engine::async::Millis kWritesBeforeSignOut{3000};

}  // namespace

bool isServiceUnreachable(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const engine::rpc::ClientError& e) {
    // The socket level (refused, unresolvable, reset), or a gateway on the
    // way that found no service behind it or gave up waiting for one.
    return e.status() == -1 || (e.status() >= 502 && e.status() <= 504);
  } catch (const engine::rpc::TimeoutError&) {
    return true;
  } catch (const engine::rpc::HttpError&) {
    return true;
  } catch (...) {
    return false;
  }
}

bool isOversizedAnswer(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const engine::rpc::BodyTooLargeError&) {
    return true;
  } catch (...) {
    return false;
  }
}

bool isCutAnswer(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const engine::rpc::TruncatedBodyError&) {
    return true;
  } catch (const engine::rpc::UnreadableHeadError&) {
    return true;
  } catch (const engine::rpc::ClientError& e) {
    return e.status() == -1 && (e.osErrorCode() == ECONNRESET || e.osErrorCode() == EPIPE);
  } catch (const engine::rpc::ListenError&) {
    return true;
  } catch (const engine::rpc::ConnectError& e) {
    return e.osErrorCode() == ECONNRESET;
  } catch (...) {
    return false;
  }
}

bool isRefusedConnection(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const engine::rpc::ClientError& e) {
    return e.isConnectionRefused();
  } catch (...) {
    return false;
  }
}

std::string SessionManager::userInfoKey(const std::string& runMode) {
  return std::string(session_keys::kPrefix) + "_userinfo_key_" + runMode;
}

std::string SessionManager::userInfoVersionKey(const std::string& runMode) { return userInfoKey(runMode) + "_version"; }

SessionManager::SessionManager(engine::rpc::auth::Caller& auth, std::shared_ptr<KeyValueStorage> storage)
    : auth_(auth), keyStore_(auth.client().authenticationKeyManager()), storage_(std::move(storage)) {
  if (!keyStore_) throw std::logic_error("SessionManager needs the client's authentication key manager");
  if (!storage_) storage_ = SecureStorage::shared();
}

SessionManager::~SessionManager() = default;

Future<bool> SessionManager::loadStoredUser() {
  auto storage = storage_;
  auto versionRead = storage->getInt(userInfoVersionKey());
  const auto version = co_await guard_.bind(versionRead);
  if (version != kUserInfoVersion) co_return true;
  auto textRead = storage->getText(userInfoKey());
  const auto text = co_await guard_.bind(textRead);
  if (!text) co_return true;
  UserInfoPtr info;
  try {
    info = UserInfo::fromJson(engine::rpc::parseJson(*text));
  } catch (const std::exception& e) {
    sessionManagerLogger().warning(std::string("The stored user cannot be read and counts as none: ") + e.what());
  }
  if (!info) {
    auto removed = storage->remove(userInfoKey());
    co_await guard_.bind(removed);
    co_return false;
  }
  userInfo_ = std::move(info);
  notifyListeners();
  co_return true;
}

Future<void> SessionManager::storeUser() {
  auto storage = storage_;
  auto info = userInfo_;
  auto versionWritten = storage->setInt(userInfoVersionKey(), kUserInfoVersion);
  co_await versionWritten;
  if (!info) {
    auto removed = storage->remove(userInfoKey());
    co_await removed;
  } else {
    auto written = storage->setText(userInfoKey(), info->toJson().dump());
    co_await written;
  }
}

Future<SessionCheck> SessionManager::initializeNow() {
  const bool nothingStored = storage_->knownEmpty();
  auto loaded = loadStoredUser();
  if (nothingStored) {
    // No stored session can choose the first frame: it shows the login page,
    // built at once, while the read (which may first ask the bus for the
    // secret service) is still under way.
    engine::loading::decideFirstFrameContent();
  } else {
    // The first frame shows what is stored: its build waits for the read.
    engine::loading::firstBuildAwaits(loaded.then([](bool) {}));
  }
  const auto load = co_await engine::async::outcomeOf(guard_, loaded);
  if (load.failed()) {
    // The place of the stored session cannot be read (a folder stands where
    // its file should): neither the user nor the key can be known.
    sessionManagerLogger().warning("The stored session cannot be read, so the program starts signed out: " +
                                   engine::async::errorText(load.failure()));
    engine::loading::decideFirstFrameContent();
    co_return SessionCheck::failed;
  }
  const bool readable = load.value();
  if (!userInfo_) {
    // Nobody to check before the first frame: it shows the login page.
    engine::loading::decideFirstFrameContent();
  } else if (engine::loading::firstFrameContentHeld()) {
    // The first frame waits for the check of the stored session (the
    // desktop, or the login page when the service refuses it), whose owner
    // decides once it has taken the answer: the check goes out now, with
    // the libraries it needs.
    engine::loading::releaseFirstFrameHold();
  }
  auto checked = checkSession();
  const SessionCheck answered = co_await guard_.bind(checked);
  if (!readable && !userInfo_) {
    // The key of a user nobody can name: unless the service restored the
    // session, no call may carry it any more.
    auto removed = keyStore_->remove();
    co_await guard_.bind(removed);
  }
  co_return answered;
}

void SessionManager::beginInitialize() {
  if (!begun_) begun_ = initializeNow();
}

Future<SessionCheck> SessionManager::initialize() {
  if (begun_) return *std::exchange(begun_, std::nullopt);
  return initializeNow();
}

Future<bool> SessionManager::refreshSession() {
  auto checked = checkSession();
  const SessionCheck answered = co_await guard_.bind(checked);
  co_return answered == SessionCheck::answered;
}

Future<SessionCheck> SessionManager::checkSession() {
  try {
    auto asked = auth_.status.getUserInfo();
    auto info = co_await guard_.bind(asked);
    // The answer that names the user as stored is stored already: a start
    // with a stored session does not wait for its writing.
    const bool unchanged = info && userInfo_ && info->toJson() == userInfo_->toJson();
    auto previous = std::exchange(userInfo_, std::move(info));
    // Whoever finds nobody signed in while the change is being stored (a
    // page built meanwhile) finds the session ended there too.
    const bool endedBefore = endedByService_;
    if (previous && !userInfo_) endedByService_ = true;
    std::exception_ptr storeError;
    try {
      if (!unchanged) {
        auto stored = storeUser();
        co_await guard_.bind(stored);
      }
    } catch (...) {
      storeError = std::current_exception();
    }
    if (storeError) {
      userInfo_ = std::move(previous);  // a failure changes nothing
      endedByService_ = endedBefore;
      std::rethrow_exception(storeError);
    }
    notifyListeners();
    co_return SessionCheck::answered;
  } catch (const std::exception& e) {
    sessionManagerLogger().info(std::string("refreshSession failed: ") + e.what());
    // A refused connection is no question left unanswered: nothing serves
    // at the address, so the check fails as a refusal does.
    const auto error = std::current_exception();
    // An answer over its limit refuses nothing either: the session stays.
    if (isOversizedAnswer(error)) co_return SessionCheck::oversized;
    // So does one that broke off; it is asked again as no answer is.
    if (isCutAnswer(error)) co_return SessionCheck::cut;
    co_return isServiceUnreachable(error) && !isRefusedConnection(error) ? SessionCheck::unreachable
                                                                          : SessionCheck::failed;
  } catch (...) {
    co_return SessionCheck::failed;
  }
}

Future<void> SessionManager::registerSignedInUser(UserInfoPtr userInfo, std::int64_t keyId, std::string key) {
  auto keys = keyStore_;
  auto previous = std::exchange(userInfo_, std::move(userInfo));
  std::exception_ptr storeError;
  try {
    auto keyStored = keys->put(engine::rpc::auth::keyText(keyId, key));
    co_await guard_.bind(keyStored);
    auto stored = storeUser();
    co_await guard_.bind(stored);
  } catch (...) {
    storeError = std::current_exception();
  }
  if (storeError) {
    // Not registered: the user stays as before and nobody is told.
    userInfo_ = std::move(previous);
    std::rethrow_exception(storeError);
  }
  endedByService_ = false;
  notifyListeners();
}

Future<void> SessionManager::signOutHere() {
  if (!userInfo_) co_return;
  endedByService_ = false;
  // What the views still hold goes out first, unawaited as the rest.
  engine::async::writePendingEdits();
  // Sent while the key is still there; whatever comes of it is only logged.
  auth_.status.signOutDevice().catchError([](std::exception_ptr error) {
    sessionManagerLogger().info("The service was not told of the sign-out: " + engine::async::errorText(error));
  });
  const auto signingOut = userInfo_;
  userInfo_.reset();
  auto keys = keyStore_;
  std::exception_ptr failure;
  try {
    auto stored = storeUser();
    co_await guard_.bind(stored);
    if (!userInfo_) {
      auto removed = keys->remove();
      co_await guard_.bind(removed);
    }
  } catch (const engine::async::DisposedError&) {
    throw;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) sessionManagerLogger().warning("The stored session could not be removed: " + engine::async::errorText(failure));
  // Signed out here even so: nobody stays signed in without a session.
  notifyListeners();
}

Future<bool> SessionManager::endRefusedSession() { return signOut(false, true); }

Future<bool> SessionManager::signOutDevice() { return signOut(false); }
Future<bool> SessionManager::signOutAllDevices() { return signOut(true); }

Future<bool> SessionManager::signOut(bool allDevices, bool refused) {
  if (!userInfo_) co_return true;
  auto keys = keyStore_;
  const auto signingOut = userInfo_;
  endedByService_ = false;
  try {
    // What the views still hold (an amount being stepped) is written while
    // the key still opens the session, and the writes on their way land
    // before the sign-out drops it.
    engine::async::writePendingEdits();
    auto written = auth_.client().callsSettled(kWritesBeforeSignOut);
    co_await guard_.bind(written);
    if (userInfo_ != signingOut) co_return true;
    std::exception_ptr callError;
    try {
      auto call = allDevices ? auth_.status.signOutAllDevices() : auth_.status.signOutDevice();
      co_await guard_.bind(call);
    } catch (...) {
      callError = std::current_exception();
    }
    if (callError) {
      if (!isServiceUnreachable(callError)) std::rethrow_exception(callError);
      sessionManagerLogger().warning("The service cannot be reached; the session is ended on this device only");
    }
    // Meanwhile another sign-out ended this session, or a new one began: that
    // one stays as it is.
    if (userInfo_ != signingOut) co_return true;
    userInfo_.reset();
    auto stored = storeUser();
    co_await guard_.bind(stored);
    if (!userInfo_) {  // unless a new session was registered meanwhile, with its own key
      auto removed = keys->remove();
      co_await guard_.bind(removed);
    }
    endedByService_ = refused;
    notifyListeners();
    co_return true;
  } catch (const std::exception& e) {
    sessionManagerLogger().info(std::string("Sign-out failed: ") + e.what());
    co_return false;
  } catch (...) {
    co_return false;
  }
}

}  // namespace tavrix
