/*
 * Answers questions about the monitors and the pointer from GDK's current state. Each request
 * starts from the window's display, or the default one while there is no window, and is computed
 * anew, so changes of monitors need no tracking here. The answers are ready at once and are
 * wrapped in completed futures. The handler shares ownership of the context, which keeps it alive
 * between calls.
 */
#include "runner/plugins/screen_retriever_plugin.h"

#include <gtkmm.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "core/platform/platform_channels.h"
#include "engine/channels/channel_registry.h"
#include "runner/plugins/engine_context.h"

namespace tavrix::runner {
namespace {

using engine::async::Future;
using engine::channels::Json;
using engine::channels::PlatformException;

GdkDisplay* displayOf(const EngineContext& context) {
  if (Gtk::Window* window = context.window()) return gtk_widget_get_display(GTK_WIDGET(window->gobj()));
  return gdk_display_get_default();
}

// Describes one monitor in GDK's application pixels: a width of 1920 with a scale factor of 2
// stands for 3840 device pixels. The id is the monitor's index as text, so it can name another
// monitor after one is plugged in or removed.
Json displayJson(GdkMonitor* monitor, int index) {
  GdkRectangle geometry{};
  GdkRectangle workarea{};
  gdk_monitor_get_geometry(monitor, &geometry);
  gdk_monitor_get_workarea(monitor, &workarea);
  const char* model = gdk_monitor_get_model(monitor);
  return Json{
      {"id", std::to_string(index)},
      {"name", model != nullptr ? model : ""},
      {"size", {{"width", geometry.width}, {"height", geometry.height}}},
      {"visiblePosition", {{"x", workarea.x}, {"y", workarea.y}}},
      {"visibleSize", {{"width", workarea.width}, {"height", workarea.height}}},
      {"scaleFactor", gdk_monitor_get_scale_factor(monitor)},
  };
}

// Turns a missing display into an exception, so the callers below can use the result without a
// null test.
GdkDisplay* requireDisplay(const EngineContext& context) {
  GdkDisplay* display = displayOf(context);
  if (display == nullptr) throw PlatformException("no_display", "no display is open");
  return display;
}

Json primaryDisplay(const EngineContext& context) {
  GdkDisplay* display = requireDisplay(context);
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  const int count = gdk_display_get_n_monitors(display);
  for (int i = 0; i < count; ++i) {
    // Some desktops name no primary monitor; the first one then stands in, since the test holds at
    // i = 0. The loop falls through when there are no monitors, or when the primary is not in the
    // list.
    if (primary == nullptr || gdk_display_get_monitor(display, i) == primary) {
      return displayJson(gdk_display_get_monitor(display, i), i);
    }
  }
  throw PlatformException("no_display", "the display has no monitor");
}

Json allDisplays(const EngineContext& context) {
  GdkDisplay* display = requireDisplay(context);
  Json displays = Json::array();
  const int count = gdk_display_get_n_monitors(display);
  // Without monitors the list is empty, unlike primaryDisplay, which throws.
  for (int i = 0; i < count; ++i) displays.push_back(displayJson(gdk_display_get_monitor(display, i), i));
  return Json{{"displays", std::move(displays)}};
}

Json cursorPoint(const EngineContext& context) {
  GdkDisplay* display = requireDisplay(context);
  int x = 0;
  int y = 0;
  // Without a seat or a pointer the answer stays 0,0 instead of failing.
  if (GdkSeat* seat = gdk_display_get_default_seat(display)) {
    if (GdkDevice* pointer = gdk_seat_get_pointer(seat)) gdk_device_get_position(pointer, nullptr, &x, &y);
  }
  return Json{{"x", x}, {"y", y}};
}

}  // namespace

void ScreenRetrieverPlugin::registerWith(engine::channels::ChannelRegistry& registry,
                                         std::shared_ptr<EngineContext> context) {
  registry.setHandler(platform_channels::kScreenRetriever,
                      [context = std::move(context)](std::string method, Json) -> Future<Json> {
                        namespace pc = platform_channels;
                        if (method == pc::kGetPrimaryDisplay) return Future<Json>::value(primaryDisplay(*context));
                        if (method == pc::kGetAllDisplays) return Future<Json>::value(allDisplays(*context));
                        if (method == pc::kGetCursorScreenPoint) return Future<Json>::value(cursorPoint(*context));
                        throw engine::channels::MissingPluginException(pc::kScreenRetriever, method);
                      });
}

}  // namespace tavrix::runner
