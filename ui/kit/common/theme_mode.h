#pragma once

// The theme mode of the interface (system, light or dark), the brightness of
// a theme, and the dark-mode model that both component kits keep: the shell
// kit's and the desktop kit's ZQDarkModeModel derive from ZQDarkModeModelBase
// and behave alike.

#include <optional>
#include <string>
#include <string_view>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

enum class ThemeMode { system, light, dark };

// Whether a theme or scheme is light (dark text on light surfaces) or dark.
enum class Brightness { light, dark };

// "Brightness.light".
std::string toString(Brightness brightness);

// "system", "light", "dark".
std::string_view themeModeName(ThemeMode mode);
// The mode of that name; nothing for any other text.
std::optional<ThemeMode> themeModeFromName(std::string_view name);
// "ThemeMode.light".
std::string toString(ThemeMode mode);

class ZQDarkModeModelBase : public ZQChangeNotifier {
 public:
  // The local preference that keeps the last chosen mode, shared by both kits.
  static constexpr std::string_view kPreference = "theme.mode";

  ThemeMode mode() const { return mode_; }
  bool isDark() const { return mode_ == ThemeMode::dark; }

  // Reads the stored mode. Nothing stored: no change. A stored mode that
  // differs from the current one toggles the model (and so stores the
  // toggled mode). A stored text that names no mode fails the future and
  // changes nothing.
  engine::async::Future<void> load();

  // Light becomes dark, any other mode light; the new mode is stored under
  // "theme.mode"; notifies.
  void toggleMode();

 protected:
  ZQDarkModeModelBase() = default;
  ThemeMode mode_ = ThemeMode::light;
  // Keeps a pending load from touching a destroyed model.
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
