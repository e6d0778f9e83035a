#pragma once

// A window that shows one view host, for the benchmarks that time a view to
// its painting on a display (xvfb-run): GTK started first, the window
// mapped before it is used, the host's paintings counted.
//
//   BenchmarkWindow window(800, 600);
//   window.host().setView(view);
//   window.pumpUntil([&] { return window.paints() > before; });

#include <glib.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <chrono>
#include <functional>

#include "engine/view/build_owner.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/layout_views.h"

namespace tavrix {

class BenchmarkWindow {
 public:
  // `onPaint` is told of each painting of the host, before GTK draws it.
  BenchmarkWindow(int width, int height, std::function<void()> onPaint = {}) : onPaint_(std::move(onPaint)) {
    window_.set_default_size(width, height);
    window_.add(host_);
    host_.show();
    host_.signal_draw().connect(
        [this](const Cairo::RefPtr<Cairo::Context>&) {
          ++paints_;
          if (onPaint_) onPaint_();
          return false;
        },
        true);
    host_.setView(engine::view::Empty());
    host_.drawFrameNow();
    window_.show();
    pumpUntil([this] { return host_.get_mapped(); });
  }

  engine::view::gtk::ViewHost& host() { return host_; }
  // GTK's paintings of the host so far.
  int paints() const { return paints_; }

  // The loop as the running client turns it, until `done`, for at most 30 s.
  static void pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
  }
  // The frame clock left idle for longer than a frame: GTK paints at most
  // one frame per 16.7 ms, and a change right after a painting would wait
  // for the next one.
  static void idle() {
    g_usleep(40000);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }

 private:
  // GTK opens the display before the window is made.
  struct Kit {
    Kit() {
      static Gtk::Main* kit = new Gtk::Main();
      (void)kit;
    }
  } kit_;
  Gtk::Window window_;
  engine::view::gtk::ViewHost host_;
  int paints_ = 0;
  std::function<void()> onPaint_;
};

}  // namespace tavrix
