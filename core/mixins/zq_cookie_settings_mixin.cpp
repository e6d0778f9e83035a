/*
 * Loads and saves one settings object through the application's cookie calls, under the same key
 * both ways. A load swaps in a new object instead of changing the old one, so a pointer taken
 * earlier keeps the former settings.
 */
#include "core/mixins/zq_cookie_settings_mixin.h"

#include "core/json/json_object_v2.h"
#include "core/reactive/i_application.h"

namespace tavrix {

std::shared_ptr<ZQCookieSettingsMixin::State> ZQCookieSettingsMixin::makeState() {
  auto state = std::make_shared<State>();
  state->settings = JsonObjectV2::create();
  return state;
}

engine::async::Future<JsonObjectPtr> ZQCookieSettingsMixin::doLoadCookieSettings(IApplication& application) {
  // The state outlives the component while the load runs.
  std::shared_ptr<State> state = state_;
  state->loaded = false;
  const std::string key = cookieSettingsKey();
  try {
    engine::async::Future<std::string> stored = application.getCookie(key);
    std::string text = co_await stored;
    // An empty text counts as nothing stored. A parse that throws does so before the assignment,
    // so the settings stay whole.
    if (!text.empty()) state->settings = JsonObjectV2::fromJsonString(text);
  } catch (...) {
    // Keeps what it held.
  }
  state->loaded = true;
  co_return state->settings;
}

engine::async::Future<void> ZQCookieSettingsMixin::doSaveCookieSettings(IApplication& application) {
  return application.setCookie(cookieSettingsKey(), state_->settings->toString());
}

}  // namespace tavrix
