#pragma once

// The window and the engine view that the native halves of the plug-ins act
// on. The runner attaches them when it builds the window and detaches them
// when the window goes; plug-ins that find nothing attached answer as if no
// window existed.

#include <functional>
#include <memory>
#include <vector>

namespace Gtk {
class Window;
class Widget;
}  // namespace Gtk
namespace engine::channels {
class ChannelRegistry;
}

namespace tavrix::runner {

class EngineContext {
 public:
  EngineContext() = default;
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  void attach(Gtk::Window& window, Gtk::Widget& view);
  void detach();

  Gtk::Window* window() const { return window_; }
  Gtk::Widget* view() const { return view_; }
  // The number under which this engine's view is known (0 while detached).
  int handle() const { return view_ != nullptr ? 1 : 0; }

  // The engine has drawn its first frame: runs the waiting callbacks.
  void markFirstFrame();
  bool firstFrameDone() const { return firstFrameDone_; }
  // Runs callback once the first frame is drawn (at once when it is).
  void whenFirstFrame(std::function<void()> callback);

 private:
  Gtk::Window* window_ = nullptr;
  Gtk::Widget* view_ = nullptr;
  bool firstFrameDone_ = false;
  std::vector<std::function<void()>> waiting_;
};

// The native half of the engine context: answers "getEngineHandle" on the
// engine-context channel (core/platform/platform_channels.h).
class EngineContextPlugin {
 public:
  static void registerWith(engine::channels::ChannelRegistry& registry, std::shared_ptr<EngineContext> context);
};

}  // namespace tavrix::runner
