#pragma once

// The application's side of the desktop plug-ins, made ready before the
// entry point runs.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace tavrix {

struct AppPluginRegistration {
  std::string name{};
  // Throws when the plug-in cannot serve.
  std::function<void()> registerPlugin{};
};

// In order: device information, file picker, file selector, open file,
// standard directories, local preferences, URL launcher.
std::vector<AppPluginRegistration> applicationPlugins();

// Runs every registration in a guard of its own. A failing one writes one
// line that names the plug-in and the error to `out`, and the next one
// follows. Returns how many failed.
int registerApplicationPlugins(const std::vector<AppPluginRegistration>& plugins, std::ostream& out);

}  // namespace tavrix
