#pragma once

// The application object: named settings ("cookies") kept per signed-in user
// on the service as user settings, cached in memory, and in the local
// preferences while nobody is signed in. "userlocale" and the "window."
// settings are mirrored to the local preferences, so that they are there at
// the next start before anybody signs in.

#include <map>
#include <memory>
#include <string>

#include "core/reactive/i_application.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class EventBus;
class SignedInEvent;
class SignedOutEvent;
class TavrixUser;
class UserInfoEvent;
class ZQUserInfoModel;

class TavrixApplicationImpl : public IApplication {
 public:
  // Ends with the object: its bus handlers are bound to it.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }
  // Both must outlive the object. Listens to SignedInEvent, SignedOutEvent
  // and UserInfoEvent on the bus for its whole life.
  TavrixApplicationImpl(EventBus& eventBus, Client& client);
  ~TavrixApplicationImpl() override;
  TavrixApplicationImpl(const TavrixApplicationImpl&) = delete;
  TavrixApplicationImpl& operator=(const TavrixApplicationImpl&) = delete;

  // The setting's text; the empty text when there is none. While signed in a
  // failing service read fails the future.
  engine::async::Future<std::string> getCookie(const std::string& name) override;
  // Completes when stored. While signed in a failing look-up fails it; a
  // failing insert or update is reported as an error event and completes.
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override;

  // A user model that holds a signed-in, connected session and a user record
  // whose customer id is a record id.
  bool isValidUser() const;

  // Whether a setting of that name is also kept in the local preferences
  // while signed in.
  static bool isMirroredLocally(const std::string& name);

  // What the object holds of the current session (for the label providers
  // and for inspection).
  const std::shared_ptr<ZQUserInfoModel>& userInfoModel() const { return userInfoModel_; }
  const std::shared_ptr<TavrixUser>& user() const { return user_; }
  const std::map<std::string, std::string>& cookieCache() const { return cache_; }
  bool hasBeforeUnloadHandler() const { return beforeUnload_ != nullptr; }

 private:
  struct BeforeUnloadHandler {};

  void ON_SignedIn(const SignedInEvent& event);
  void ON_SignedOut(const SignedOutEvent& event);
  void ON_UserInfo(const UserInfoEvent& event);

  engine::async::Future<std::string> readFromService(std::string name);
  engine::async::Future<void> writeToService(std::string name, std::string value);

  EventBus& eventBus_;
  Client& client_;
  std::shared_ptr<ZQUserInfoModel> userInfoModel_;
  std::shared_ptr<TavrixUser> user_;
  std::map<std::string, std::string> cache_;
  std::unique_ptr<BeforeUnloadHandler> beforeUnload_;
  // Coroutines wait through it: none resumes once the object is gone.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
