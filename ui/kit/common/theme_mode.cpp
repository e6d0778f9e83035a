/*
 * Converts theme modes to and from their names and keeps the dark-mode model in step with the
 * local preference. load reads the preference and goes through toggleMode, which changes, stores
 * and announces the mode.
 */
#include "ui/kit/common/theme_mode.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "core/platform/zq_preferences.h"
#include "engine/log/logger.h"

namespace tavrix {

std::string_view themeModeName(ThemeMode mode) {
  switch (mode) {
    case ThemeMode::system:
      return "system";
    case ThemeMode::light:
      return "light";
    case ThemeMode::dark:
      return "dark";
  }
  return "system";
}

std::optional<ThemeMode> themeModeFromName(std::string_view name) {
  for (auto mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
    // Comparing with themeModeName keeps the names in one place; the match is exact, so "Dark"
    // gives nothing.
    if (themeModeName(mode) == name) return mode;
  }
  return std::nullopt;
}

std::string toString(ThemeMode mode) { return "ThemeMode." + std::string(themeModeName(mode)); }

std::string toString(Brightness brightness) {
  return brightness == Brightness::light ? "Brightness.light" : "Brightness.dark";
}

engine::async::Future<void> ZQDarkModeModelBase::load() {
  auto read = ZQPreferences::getString(std::string(kPreference));
  return read.then(guard_.bind([this](std::optional<std::string> stored) {
    if (!stored) return;
    auto mode = themeModeFromName(*stored);
    if (!mode) throw std::invalid_argument("No theme mode named \"" + *stored + "\"");
    // A model at light that reads "dark" toggles once; reading "light" leaves it alone, with no
    // write and no notification.
    if (*mode != mode_) toggleMode();
  }));
}

void ZQDarkModeModelBase::toggleMode() {
  mode_ = mode_ == ThemeMode::light ? ThemeMode::dark : ThemeMode::light;
  auto store = ZQPreferences::set(std::string(kPreference), nlohmann::ordered_json(std::string(themeModeName(mode_))));
  // Listeners are told without waiting for the store. If it fails, the mode stays changed in
  // memory and a warning is logged.
  store.catchError([](std::exception_ptr error) {
    engine::log::Logger::get("ZQDarkModeModel").warning("theme.mode not stored");
  });
  notifyListeners();
}

}  // namespace tavrix
