#pragma once

// The window's size and position as the application object keeps them: the
// named settings "window.width", "window.height", "window.dx" and
// "window.dy", texts holding numbers.

#include <string>
#include <string_view>

#include "engine/async/future.h"
#include "ui/kit/shell/app/zq_window_manager.h"

namespace tavrix {

class IApplication;

inline constexpr const char* kWindowWidthSetting = "window.width";
inline constexpr const char* kWindowHeightSetting = "window.height";
inline constexpr const char* kWindowDxSetting = "window.dx";
inline constexpr const char* kWindowDySetting = "window.dy";

// The default and minimum size of the window.
inline constexpr double kDefaultWindowWidth = 1280;
inline constexpr double kDefaultWindowHeight = 768;

struct ZQWindowSettings {
  ZQWindowSize size{.width = kDefaultWindowWidth, .height = kDefaultWindowHeight};
  ZQWindowPosition position{};

  // The settings read from their texts: a text that is empty or not a number
  // gives the default (1280, 768, 0 and 0).
  static ZQWindowSettings fromTexts(std::string_view width, std::string_view height, std::string_view dx,
                                    std::string_view dy);

  // Reads the four settings through the application object, one after the
  // other. A failing read fails the future.
  static engine::async::Future<ZQWindowSettings> read(IApplication& application);
};

// Restores the window from the application object's four settings: hands
// the window manager the stored size, the minimum size 1280 by 768 and the
// title; once the window is ready it is sized, placed, shown and focused,
// each step awaited. Failures reach the caller.
engine::async::Future<void> restoreWindow(IApplication& application, std::string title);

// How a setting is written: the number truncated toward zero ("1500", "-8").
std::string windowSettingText(double value);

}  // namespace tavrix
