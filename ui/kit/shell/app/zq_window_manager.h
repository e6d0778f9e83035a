#pragma once

// The application's side of the window manager plug-in: the window's title,
// size, position, visibility and close prevention, and the window's events
// (close requests, resizes, moves) for the listeners that ask for them.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/async/future.h"

namespace tavrix {

struct ZQWindowSize {
  double width = 0;
  double height = 0;
  bool operator==(const ZQWindowSize&) const = default;
};

struct ZQWindowPosition {
  double x = 0;
  double y = 0;
  bool operator==(const ZQWindowPosition&) const = default;
};

// What the window is given before it is first shown.
struct ZQWindowOptions {
  ZQWindowSize size{};
  ZQWindowSize minimumSize{};
  std::string title{};
  bool skipTaskbar = false;
};

// The window's events as the plug-in reports them.
enum class ZQWindowEvent { close, resize, move };

class ZQWindowManager {
 public:
  using Listener = std::function<void(ZQWindowEvent)>;
  using ListenerId = std::uint64_t;

  // The one window manager of the process.
  static ZQWindowManager& instance();

  // Makes the application's side ready: from now on the plug-in's window
  // events reach the listeners.
  engine::async::Future<void> ensureInitialized();

  // Applies the options (title, minimum size, size) and completes; callback
  // runs once the window is ready to show (its first frame is drawn). A
  // failing window call fails the returned future; a failing callback is
  // logged.
  engine::async::Future<void> waitUntilReadyToShow(ZQWindowOptions options,
                                                   std::function<engine::async::Future<void>()> callback);

  engine::async::Future<void> setTitle(const std::string& title);
  engine::async::Future<void> setSize(ZQWindowSize size);
  engine::async::Future<void> setMinimumSize(ZQWindowSize size);
  engine::async::Future<void> setPosition(ZQWindowPosition position);
  engine::async::Future<ZQWindowSize> getSize();
  engine::async::Future<ZQWindowPosition> getPosition();
  engine::async::Future<void> show();
  engine::async::Future<void> focus();
  engine::async::Future<void> destroy();
  // While on, a close request leaves the window open and reaches the
  // listeners as ZQWindowEvent::close.
  engine::async::Future<void> setPreventClose(bool prevent);

  ListenerId addListener(Listener listener);
  void removeListener(ListenerId id);
  bool hasListeners() const { return !listeners_.empty(); }

  // Hands an event to the listeners (the plug-in's event channel calls this).
  void dispatch(ZQWindowEvent event);

 private:
  ZQWindowManager() = default;
  void installEventHandler();

  std::map<ListenerId, Listener> listeners_;
  ListenerId nextId_ = 1;
};

}  // namespace tavrix
