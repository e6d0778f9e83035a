#pragma once

// A component's remembered choices: one JSON object stored as a named
// setting of the signed-in user (or in local preferences while nobody is
// signed in) under "<cookieSettingsName>-gtk".

#include <memory>
#include <string>

#include "core/values/value.h"
#include "engine/async/future.h"

namespace tavrix {

class IApplication;

class ZQCookieSettingsMixin {
 public:
  // The fixed word after the "-" of every key.
  static constexpr const char* kToolkitWord = "gtk";

  // Set once while the component is set up, before the first load.
  std::string cookieSettingsName;
  std::string cookieSettingsKey() const { return cookieSettingsName + "-" + kToolkitWord; }

  // Empty at first; replaced by each load that finds a stored text.
  const JsonObjectPtr& cookieSettings() const { return state_->settings; }
  // False while a load runs, true after every load, found or not.
  bool cookieSettingsLoaded() const { return state_->loaded; }

  // A failure of the application object is dropped: the settings keep what
  // they held and still count as loaded.
  engine::async::Future<JsonObjectPtr> doLoadCookieSettings(IApplication& application);
  // Stores the compact JSON text of the settings.
  engine::async::Future<void> doSaveCookieSettings(IApplication& application);

 private:
  struct State {
    JsonObjectPtr settings;
    bool loaded = false;
  };
  std::shared_ptr<State> state_ = makeState();
  static std::shared_ptr<State> makeState();
};

}  // namespace tavrix
