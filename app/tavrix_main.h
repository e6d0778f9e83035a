#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/view/view.h"

namespace tavrix {

// What the program that hosts the application library gives it.
struct TavrixHost {
  // Shows the root view in the window.
  std::function<void(engine::view::ViewPtr root)> runApp{};
  // Ends the program with the status.
  std::function<void(int status)> exit{};
};

// Entry point of the application library. The runner hands it the command
// line without the program name. With --help it prints the usage and ends
// the program with status 0 before anything else is set up; a command line
// that the parser rejects ends it with status 2.
void tavrixMain(const std::vector<std::string>& args, TavrixHost host);

// The window's title, and its default and minimum size.
inline constexpr const char* kWindowTitle = "Talvo Media Manager";
inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 768;

}  // namespace tavrix
