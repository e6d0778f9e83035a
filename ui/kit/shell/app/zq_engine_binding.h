#pragma once

// Prepares the engine and the desktop window before anything is shown.

#include "engine/async/future.h"

namespace tavrix {

class IApplication;

inline constexpr const char* kApplicationWindowTitle = "Talvo Media Manager";

class ZQEngineBinding {
 public:
  // Makes the engine's services ready: the locale data for date formatting,
  // the kits' fonts and the window manager. Runs first of all, once per
  // process.
  static engine::async::Future<void> initCommon();

  // Restores the window from the application object's four window settings
  // (defaults 1280 by 768 at 0, 0), with the minimum size 1280 by 768 and the
  // title "Talvo Media Manager"; once the window is ready it is sized,
  // placed, shown and focused. Failures reach the caller.
  static engine::async::Future<void> initWindow(IApplication& application);
};

}  // namespace tavrix
