#pragma once

// What an idle window draws. Once everything it shows has loaded, nothing on
// it moves, so its frame clock runs no frames: framesOver counts the frames
// the window's clock paints in a while, and runningAnimations names each
// animation of the window's view trees that still runs, with the stateful
// views it lies in (innermost first), for a failure to tell what keeps the
// clock going. expectIdle gives what the last step began (a fade, a list
// that comes in) a few seconds to end: one second of them at least must be
// quiet, which an animation without end never is.

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/view/animation.h"
#include "engine/view/element.h"
#include "engine/view/gtk/view_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace tavrix::idle_frames {

inline int framesOver(Gtk::Window& window, int millis) {
  if (!window.get_realized()) return 0;
  GdkFrameClock* clock = gdk_window_get_frame_clock(window.get_window()->gobj());
  int frames = 0;
  const gulong counting = g_signal_connect(
      clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer count) { ++*static_cast<int*>(count); }),
      &frames);
  bool over = false;
  Glib::signal_timeout().connect_once([&over] { over = true; }, millis);
  engine::view::gtk::test_support::pumpUntil([&over] { return over; });
  g_signal_handler_disconnect(clock, counting);
  return frames;
}

inline std::string typeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && plain ? plain.get() : type.name();
  for (const std::string prefix : {"tavrix::", "engine::view::", "material::", "(anonymous namespace)::"}) {
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix)) name.erase(at, prefix.size());
  }
  return name;
}

// One line per running animation of the windows' view trees.
inline std::string runningAnimations() {
  std::string out;
  for (auto* top : Gtk::Window::list_toplevels()) {
    for (auto* host : engine::view::gtk::test_support::find<engine::view::gtk::ViewHost>(*top)) {
      std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
        const auto* builder = dynamic_cast<const engine::view::AnimatedBuilderView*>(&e.view());
        if (builder != nullptr && builder->params.controller != nullptr && builder->params.controller->isAnimating()) {
          std::string owners;
          int named = 0;
          for (auto* up = e.parent(); up != nullptr && named < 8; up = up->parent()) {
            if (up->stateBase() == nullptr) continue;
            owners += (named++ ? " < " : "") + typeName(typeid(up->view()));
          }
          out += "  " + owners + "\n";
        }
        e.visitChildren(visit);
      };
      if (auto* root = host->owner().rootElement()) visit(*root);
    }
  }
  return out;
}

// A caret's blink may draw a frame now and then.
inline constexpr int kIdleFrames = 3;

inline void expectIdle(Gtk::Window& window, const std::string& what) {
  // A fade or a slide that the last click began ends first.
  bool over = false;
  Glib::signal_timeout().connect_once([&over] { over = true; }, 1000);
  engine::view::gtk::test_support::pumpUntil([&over] { return over; });
  int fewest = 0;
  for (int second = 0; second < 5; ++second) {
    const int frames = framesOver(window, 1000);
    fewest = second == 0 ? frames : std::min(fewest, frames);
    if (fewest <= kIdleFrames) return;
  }
  ADD_FAILURE() << what << " draws " << fewest << " frames in its quietest idle second; running:\n"
                << runningAnimations();
}

}  // namespace tavrix::idle_frames
