/*
 * Controls the application window on request and reports its close, resize and move events back.
 * One shared WindowManager ties both directions together: the channel handler changes it and the
 * window's signal slots read it. The slots are attached at registration if the window exists
 * already, otherwise at the first window request that finds one. Close prevention and waiting for
 * the first frame are answered without a window; the other known methods need it.
 */
#include "runner/plugins/window_manager_plugin.h"

#include <gtkmm.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <utility>

#include "core/platform/platform_channels.h"
#include "engine/async/scheduler.h"
#include "engine/channels/channel_registry.h"
#include "engine/log/logger.h"
#include "runner/plugins/engine_context.h"

namespace tavrix::runner {
namespace {

using engine::async::Completer;
using engine::async::Future;
using engine::channels::ChannelRegistry;
using engine::channels::Json;
using engine::channels::PlatformException;
namespace pc = platform_channels;

// State shared by the channel handler, which owns it, and the window's signal slots, which hold
// weak pointers and do nothing once it is gone. The registry is a bare pointer and must stay valid
// while window events can arrive.
struct WindowManager {
  std::shared_ptr<EngineContext> context;
  ChannelRegistry* registry = nullptr;
  bool preventClose = false;
  Gtk::Window* watched = nullptr;  // the window whose close requests and geometry are followed
  // The window's last reported geometry, to tell resizes from moves.
  int width = -1;
  // The size starts at -1, which no window has, so the first configure event counts as a resize.
  int height = -1;
  // The position has no such impossible start: a first report at 0,0 is no move, one at 100,50 is.
  int x = 0;
  int y = 0;
};

// Tells the application of a window event, when it listens.
void tellEvent(ChannelRegistry& registry, const char* name) {
  if (!registry.hasHandler(pc::kWindowManagerEvents)) return;
  // The name is kept as a bare pointer by the failure handler too, so callers must pass text that
  // lives on, such as the literals used here.
  engine::async::Scheduler::current().runCallback([&registry, name] {
    registry.invoke(pc::kWindowManagerEvents, "onEvent", Json{{"eventName", name}})
        .catchError([name](std::exception_ptr) {
          engine::log::Logger::get("WindowManager").warning(std::string("The window event handler failed: ") + name);
          return Json();
        });
  });
}

// Gives null both for a missing member and for arguments that are no object, so one type test in
// the caller covers every bad case. The result refers into arguments and must not outlive them.
const Json& member(const Json& arguments, const char* name) {
  static const Json none;
  if (!arguments.is_object()) return none;
  auto found = arguments.find(name);
  return found != arguments.end() ? *found : none;
}

int intMember(const Json& arguments, const char* name) {
  const Json& value = member(arguments, name);
  if (!value.is_number()) throw PlatformException("bad_arguments", std::string("expected a number as ") + name);
  // Fractions are cut towards zero: 800.9 becomes 800.
  return static_cast<int>(value.get<double>());
}

// Close requests of the window (left open and told to the application while
// close prevention is on), and its size and position changes.
void watchCloseRequests(const std::shared_ptr<WindowManager>& manager, Gtk::Window& window) {
  // Called for each window method, so a window that is already followed must not get its slots a
  // second time; otherwise each event would be told twice.
  if (manager->watched == &window) return;
  manager->watched = &window;
  // A strong pointer in the slots would tie the manager's life to the window's.
  std::weak_ptr<WindowManager> weak = manager;
  window.signal_delete_event().connect([weak](GdkEventAny*) {
    auto manager = weak.lock();
    // Returning false lets GTK go on with the close; returning true below stops it and leaves the
    // decision to the application.
    if (!manager || !manager->preventClose) return false;
    tellEvent(*manager->registry, "close");
    return true;
  });
  // Size and position changes: "resize" when the size changed, "move" when
  // the position did.
  window.signal_configure_event().connect(
      [weak](GdkEventConfigure* event) {
        auto manager = weak.lock();
        if (!manager || event == nullptr) return false;
        const bool resized = event->width != manager->width || event->height != manager->height;
        const bool moved = event->x != manager->x || event->y != manager->y;
        // The new geometry is stored before anything is told, so a listener that causes another
        // configure event is compared with current values.
        manager->width = event->width;
        manager->height = event->height;
        manager->x = event->x;
        manager->y = event->y;
        if (resized) tellEvent(*manager->registry, "resize");
        if (moved) tellEvent(*manager->registry, "move");
        // Returning false passes the event on: the slot runs ahead of GTK's own handler, which
        // still needs it to lay out the window.
        return false;
      },
      false);
}

Future<Json> done() { return Future<Json>::value(Json()); }

Future<Json> handle(const std::shared_ptr<WindowManager>& manager, const std::string& method, const Json& arguments) {
  Gtk::Window* window = manager->context->window();
  if (method == "isPreventClose") return Future<Json>::value(Json(manager->preventClose));
  if (method == "setPreventClose") {
    // The value must be a real boolean: a missing member, 1 or "true" is refused and the old
    // setting stays.
    const Json& value = member(arguments, "isPreventClose");
    if (!value.is_boolean()) throw PlatformException("bad_arguments", "expected {\"isPreventClose\": bool}");
    manager->preventClose = value.get<bool>();
    return done();
  }
  if (method == "waitUntilReadyToShow") {
    Completer<Json> completer;
    // The future stays open until the context reports the first frame; the test on the completer
    // makes a repeated report harmless.
    manager->context->whenFirstFrame([completer]() mutable {
      if (!completer.isCompleted()) completer.complete(Json());
    });
    return completer.future();
  }
  static const char* const kWindowMethods[] = {"setTitle", "setSize", "getSize", "setMinimumSize", "setPosition",
                                               "getPosition", "show", "hide", "focus", "destroy"};
  bool known = false;
  for (const char* name : kWindowMethods) known = known || method == name;
  // Unknown names are refused before the window is looked at, so they get the same answer whether
  // or not a window exists.
  if (!known) throw engine::channels::MissingPluginException(pc::kWindowManager, method);
  if (window == nullptr) throw PlatformException("no_window", "the window does not exist");
  watchCloseRequests(manager, *window);

  if (method == "setTitle") {
    const Json& title = member(arguments, "title");
    if (!title.is_string()) throw PlatformException("bad_arguments", "expected {\"title\": text}");
    window->set_title(title.get<std::string>());
  } else if (method == "setSize") {
    // Both numbers are read before the window is touched, so a bad height does not leave a
    // half-applied size.
    const int width = intMember(arguments, "width");
    const int height = intMember(arguments, "height");
    window->set_default_size(width, height);
    window->resize(width, height);
  } else if (method == "getSize") {
    int width = 0;
    int height = 0;
    window->get_size(width, height);
    return Future<Json>::value(Json{{"width", width}, {"height", height}});
  } else if (method == "setMinimumSize") {
    Gdk::Geometry hints{};
    hints.min_width = intMember(arguments, "width");
    hints.min_height = intMember(arguments, "height");
    window->set_geometry_hints(*window, hints, Gdk::HINT_MIN_SIZE);
  } else if (method == "setPosition") {
    window->move(intMember(arguments, "x"), intMember(arguments, "y"));
  } else if (method == "getPosition") {
    int x = 0;
    int y = 0;
    window->get_position(x, y);
    return Future<Json>::value(Json{{"x", x}, {"y", y}});
  } else if (method == "show") {
    window->show();
  } else if (method == "hide") {
    window->hide();
  } else if (method == "focus") {
    window->present();
  } else if (method == "destroy") {
    // The runner lets the window go once it is hidden; the program ends with it.
    manager->preventClose = false;
    window->hide();
  }
  return done();
}

}  // namespace

void WindowManagerPlugin::registerWith(ChannelRegistry& registry, std::shared_ptr<EngineContext> context) {
  auto manager = std::make_shared<WindowManager>();
  manager->context = std::move(context);
  manager->registry = &registry;
  if (Gtk::Window* window = manager->context->window()) watchCloseRequests(manager, *window);
  // The handler's copy of the pointer keeps the manager, and with it the context, alive after this
  // function returns.
  registry.setHandler(pc::kWindowManager, [manager](std::string method, Json arguments) -> Future<Json> {
    return handle(manager, method, arguments);
  });
}

}  // namespace tavrix::runner
