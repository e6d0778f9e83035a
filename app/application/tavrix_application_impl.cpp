/*
 * Keeps named text settings and picks their home on each call: the service while isValidUser()
 * holds, the local preferences otherwise. Bus events drive that choice, since ON_UserInfo supplies
 * the user model and record and ON_SignedOut drops them. Service reads go through cache_, which is
 * filled by reads that found a setting and by the re-read after a successful write. A service
 * write looks the record up, inserts or updates it, refreshes the cache and finally mirrors
 * certain names locally.
 */
#include "app/application/tavrix_application_impl.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "core/events/app_events.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/platform/zq_preferences.h"
#include "core/reactive/event_bus.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/async/error_text.h"
#include "engine/log/logger.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_setting.h"

namespace tavrix {

using engine::async::errorText;
using engine::async::Future;

namespace {

const engine::log::Logger& tavrixApplicationImplLogger() { return engine::log::Logger::get("IApplicationImpl"); }

// The text is stored as a JSON string value, the form getCookie asks for again with
// ZQPreferences::getString.
Future<void> writeLocally(const std::string& name, const std::string& value) {
  return ZQPreferences::set(name, nlohmann::ordered_json(value));
}

}  // namespace

TavrixApplicationImpl::TavrixApplicationImpl(EventBus& eventBus, Client& client)
    : eventBus_(eventBus), client_(client) {
  eventBus_.registerHandler(this, &TavrixApplicationImpl::ON_SignedIn);
  eventBus_.registerHandler(this, &TavrixApplicationImpl::ON_SignedOut);
  eventBus_.registerHandler(this, &TavrixApplicationImpl::ON_UserInfo);
}

TavrixApplicationImpl::~TavrixApplicationImpl() {
  eventBus_.unregisterHandler(this, &TavrixApplicationImpl::ON_SignedIn);
  eventBus_.unregisterHandler(this, &TavrixApplicationImpl::ON_SignedOut);
  eventBus_.unregisterHandler(this, &TavrixApplicationImpl::ON_UserInfo);
}

// The prefix includes the dot: "window.width" is mirrored, while "window" and "userlocale2" are
// not.
bool TavrixApplicationImpl::isMirroredLocally(const std::string& name) {
  return name == "userlocale" || name.starts_with("window.");
}

// The null checks come first, so this can be called before any UserInfoEvent has arrived. A
// customer id of 0 or below counts as no valid user.
bool TavrixApplicationImpl::isValidUser() const {
  return userInfoModel_ && userInfoModel_->isSignedIn() && user_ && user_->customerId > 0;
}

Future<std::string> TavrixApplicationImpl::getCookie(const std::string& name) {
  ZQTracerMixin::trace(tavrixApplicationImplLogger(), name);
  if (isValidUser()) return readFromService(name);
  return ZQPreferences::getString(name).then(
      [](const std::optional<std::string>& value) { return value.value_or(std::string()); });
}

// Requires isValidUser(), because user_ is dereferenced unchecked after a cache miss. A name
// without a setting is not cached, so the next read of it asks the service again.
Future<std::string> TavrixApplicationImpl::readFromService(std::string name) {
  if (auto cached = cache_.find(name); cached != cache_.end()) return Future<std::string>::value(cached->second);
  auto user = user_;
  auto call = client_.tavrixUserSettingPersister.findByName(user->customerId, user->id.value_or(0), name);
  // The answer is the caller's even when this object is gone meanwhile; only
  // the cache goes with the object. Without a setting, a value that a write
  // cached meanwhile is the answer.
  auto remember = guard_.bind([this, name](const std::shared_ptr<TavrixUserSetting>& setting, std::string& value) {
    // Example: a read of "a" finds no setting, but a write caches "a" = "1" before that answer is
    // handled. The else branch then turns the empty answer into "1".
    if (setting) {
      cache_[name] = setting->setting;
    } else if (auto cached = cache_.find(name); cached != cache_.end()) {
      value = cached->second;
    }
  });
  // A failure fails the read.
  return call.then([remember](const std::shared_ptr<TavrixUserSetting>& setting) mutable {
    std::string value = setting ? setting->setting : std::string();
    remember(setting, value);
    return value;
  });
}

Future<void> TavrixApplicationImpl::setCookie(const std::string& name, const std::string& value) {
  ZQTracerMixin::trace(tavrixApplicationImplLogger(), name);
  if (isValidUser()) {
    // A write of an object that goes away meanwhile ends quietly where it was.
    return writeToService(name, value).catchError([](std::exception_ptr error) {
      // Rethrowing is how the type behind an exception_ptr is examined. Any error other than
      // DisposedError leaves this handler and still fails the returned future.
      try {
        std::rethrow_exception(error);
      } catch (const engine::async::DisposedError&) {
      }
    });
  }
  return writeLocally(name, value);
}

// Name and value are taken by copy because a coroutine outlives the call that started it, and
// references could dangle after the first suspension.
Future<void> TavrixApplicationImpl::writeToService(std::string name, std::string value) {
  auto user = user_;
  auto& persister = client_.tavrixUserSettingPersister;
  // Both ids are read before the first co_await, so a sign-out or a new user record meanwhile does
  // not redirect this write to other ids.
  const std::int64_t customerId = user->customerId;
  const std::int64_t userId = user->id.value_or(0);

  // Reading the name first can put its stored setting into the still empty cache. A failure here
  // is only logged and the write goes on.
  if (cache_.empty()) {
    std::exception_ptr readError;
    try {
      auto read = getCookie(name);
      co_await guard_.bind(read);
    } catch (...) {
      readError = std::current_exception();
    }
    if (readError) ZQTracerMixin::error(tavrixApplicationImplLogger(), "Reading before the write failed: " + errorText(readError));
  }

  // A failing look-up fails the write: nothing is written anywhere.
  auto lookup = persister.findByName(customerId, userId, name);
  auto existing = co_await lookup;

  bool written = false;
  if (!existing) {
    auto setting = TavrixUserSetting::create({
        .active = true,
        .createdAt = DateTime::now(),
        .customerId = customerId,
        .name = name,
        .setting = value,
        .userId = userId,
        .version = std::int64_t{0},
    });
    // Stays 0 when the insert throws, so written stays false and the cache is not refreshed.
    std::int64_t id = 0;
    try {
      auto insert = persister.insert(setting);
      id = co_await guard_.bind(insert);
    } catch (...) {
      ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    }
    written = id > 0;
  } else {
    // Only the text of the record just found changes; its other fields go back to the service as
    // they were read.
    existing->setting = value;
    try {
      auto update = persister.update(existing);
      written = co_await guard_.bind(update);
    } catch (...) {
      ZQErrorHandlingMixin::doReportErrorResult(std::current_exception());
    }
  }

  // The cache takes the value the service returns, not the one passed in. A failing re-read is
  // logged and does not fail the write.
  if (written) {
    std::exception_ptr findError;
    try {
      auto again = persister.findByName(customerId, userId, name);
      auto stored = co_await guard_.bind(again);
      if (stored) cache_[stored->name] = stored->setting;
    } catch (...) {
      findError = std::current_exception();
    }
    if (findError) {
      ZQTracerMixin::error(tavrixApplicationImplLogger(), "Reading the written setting failed: " + errorText(findError));
    }
  }

  // Does not depend on written: after a failed insert or update, "userlocale" still reaches the
  // local preferences.
  if (isMirroredLocally(name)) {
    auto local = writeLocally(name, value);
    co_await local;
  }
}

void TavrixApplicationImpl::ON_UserInfo(const UserInfoEvent& event) {
  ZQTracerMixin::trace(tavrixApplicationImplLogger());
  userInfoModel_ = event.userInfoModel;
  user_ = event.user;
}

void TavrixApplicationImpl::ON_SignedOut(const SignedOutEvent&) {
  ZQTracerMixin::trace(tavrixApplicationImplLogger());
  userInfoModel_.reset();
  user_.reset();
  // Entries are keyed by name alone, without a user id, so they must go before another user signs
  // in, who would otherwise read them.
  cache_.clear();
  beforeUnload_.reset();
}

void TavrixApplicationImpl::ON_SignedIn(const SignedInEvent&) {
  ZQTracerMixin::trace(tavrixApplicationImplLogger());
  // A repeated event keeps the existing handler; ON_SignedOut releases it.
  if (!beforeUnload_) beforeUnload_ = std::make_unique<BeforeUnloadHandler>();
}

}  // namespace tavrix
