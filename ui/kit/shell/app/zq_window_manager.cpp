/*
 * Turns method calls on the window manager channel into typed futures and incoming channel events
 * into listener calls. Outgoing calls send JSON arguments, and apart from the two getters they
 * drop the answer and pass on just completion or failure. Incoming events pass through the handler
 * that installEventHandler registers, which maps the event's name to a ZQWindowEvent for dispatch.
 * The listeners live in the one process-wide instance, keyed by rising ids.
 */
#include "ui/kit/shell/app/zq_window_manager.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>
#include <vector>

#include "core/platform/platform_channels.h"
#include "engine/async/error_text.h"
#include "engine/channels/channel_registry.h"
#include "engine/channels/method_channel.h"
#include "engine/log/logger.h"

namespace tavrix {
namespace {

using engine::async::Future;
using engine::channels::Json;
using engine::channels::MethodChannel;
namespace pc = platform_channels;

const engine::log::Logger& windowManagerLogger() { return engine::log::Logger::get("ZQWindowManager"); }

MethodChannel channel() { return MethodChannel(pc::kWindowManager); }

Json sizeJson(ZQWindowSize size) { return Json{{"width", size.width}, {"height", size.height}}; }

// Reads a missing field, a non-number or an answer that is no object as 0: {"width": "800"} gives
// 0 because the value is a string. A malformed answer thus does not throw.
double number(const Json& value, const char* name) {
  if (!value.is_object()) return 0;
  auto found = value.find(name);
  return found != value.end() && found->is_number() ? found->get<double>() : 0;
}

// No coroutine: a call whose answer is still on its way when the loop stops
// leaves nothing behind.
Future<void> ignoreResult(Future<Json> call) {
  return call.then([](const Json&) {});
}

// Takes the future and the callback by value, so both live in the coroutine's frame until the
// window is ready. The try covers the wait as well as the callback, because the caller drops the
// returned future and a failure would otherwise go unseen. An empty callback is allowed.
Future<void> runWhenReady(Future<Json> ready, std::function<Future<void>()> callback) {
  try {
    co_await ready;
    if (callback) {
      auto done = callback();
      co_await done;
    }
  } catch (...) {
    windowManagerLogger().warning("The window could not be shown: " + engine::async::errorText(std::current_exception()));
  }
}

}  // namespace

ZQWindowManager& ZQWindowManager::instance() {
  // Constructed on first use and kept until the process exits, so the event handler may hold a
  // bare this.
  static ZQWindowManager manager;
  return manager;
}

Future<void> ZQWindowManager::ensureInitialized() {
  installEventHandler();
  return Future<void>::value();
}

// Runs from ensureInitialized and again from each addListener, so listeners get events even when
// they register first. Repeating it sets an equivalent handler on the same channel.
void ZQWindowManager::installEventHandler() {
  engine::channels::ChannelRegistry::instance().setHandler(
      pc::kWindowManagerEvents, [this](std::string method, Json arguments) -> Future<Json> {
        if (method != "onEvent") throw engine::channels::MissingPluginException(pc::kWindowManagerEvents, method);
        std::string name;
        if (arguments.is_object() && arguments.contains("eventName") && arguments["eventName"].is_string()) {
          name = arguments["eventName"].get<std::string>();
        }
        // An event with another name, or with none, matches nothing here and is still answered
        // normally with an empty result.
        if (name == "close") dispatch(ZQWindowEvent::close);
        if (name == "resize") dispatch(ZQWindowEvent::resize);
        if (name == "move") dispatch(ZQWindowEvent::move);
        return Future<Json>::value(Json());
      });
}

// Each step is awaited before the next, so a failing title or minimum size fails the returned
// future and the later steps, the callback included, do not run.
Future<void> ZQWindowManager::waitUntilReadyToShow(ZQWindowOptions options, std::function<Future<void>()> callback) {
  auto title = setTitle(options.title);
  co_await title;
  auto minimum = setMinimumSize(options.minimumSize);
  co_await minimum;
  auto size = setSize(options.size);
  co_await size;
  // The window is ready to show once its first frame is drawn, which needs
  // the root view that start-up hands over later: the callback runs then.
  auto ready = channel().invokeMethod("waitUntilReadyToShow");
  // Deliberately not awaited: the first frame needs the root view, which start-up hands over after
  // this future completes, so waiting here would hold up the very thing being waited for.
  runWhenReady(std::move(ready), std::move(callback));
}

Future<void> ZQWindowManager::setTitle(const std::string& title) {
  return ignoreResult(channel().invokeMethod("setTitle", Json{{"title", title}}));
}

Future<void> ZQWindowManager::setSize(ZQWindowSize size) {
  return ignoreResult(channel().invokeMethod("setSize", sizeJson(size)));
}

Future<void> ZQWindowManager::setMinimumSize(ZQWindowSize size) {
  return ignoreResult(channel().invokeMethod("setMinimumSize", sizeJson(size)));
}

Future<void> ZQWindowManager::setPosition(ZQWindowPosition position) {
  return ignoreResult(channel().invokeMethod("setPosition", Json{{"x", position.x}, {"y", position.y}}));
}

Future<ZQWindowSize> ZQWindowManager::getSize() {
  auto call = channel().invokeMethod("getSize");
  // A failed call throws here and so fails the returned future, unlike an incomplete answer, whose
  // absent values read as 0.
  const Json answer = co_await call;
  co_return ZQWindowSize{.width = number(answer, "width"), .height = number(answer, "height")};
}

Future<ZQWindowPosition> ZQWindowManager::getPosition() {
  auto call = channel().invokeMethod("getPosition");
  const Json answer = co_await call;
  co_return ZQWindowPosition{.x = number(answer, "x"), .y = number(answer, "y")};
}

Future<void> ZQWindowManager::show() { return ignoreResult(channel().invokeMethod("show")); }

Future<void> ZQWindowManager::focus() { return ignoreResult(channel().invokeMethod("focus")); }

Future<void> ZQWindowManager::destroy() { return ignoreResult(channel().invokeMethod("destroy")); }

Future<void> ZQWindowManager::setPreventClose(bool prevent) {
  return ignoreResult(channel().invokeMethod("setPreventClose", Json{{"isPreventClose", prevent}}));
}

ZQWindowManager::ListenerId ZQWindowManager::addListener(Listener listener) {
  installEventHandler();
  // Ids start at 1 and rise with each registration, so 0 can stand for no listener and a removed
  // listener's id is not handed out again.
  const ListenerId id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

// An id that is unknown or already removed is ignored.
void ZQWindowManager::removeListener(ListenerId id) { listeners_.erase(id); }

void ZQWindowManager::dispatch(ZQWindowEvent event) {
  // Listeners may add or remove others while they run, so the ids are collected first and each is
  // looked up again before its call. With listeners 1, 2 and 3, if 1 removes 2, then 3 is called
  // next; a listener added meanwhile first hears the next event.
  std::vector<ListenerId> ids;
  for (const auto& [id, listener] : listeners_) ids.push_back(id);
  for (ListenerId id : ids) {
    auto found = listeners_.find(id);
    if (found == listeners_.end()) continue;
    auto listener = found->second;  // a listener may remove itself
    listener(event);
  }
}

}  // namespace tavrix
