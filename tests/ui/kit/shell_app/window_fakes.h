#pragma once

// Fakes of the window manager's native half and of the application object,
// for headless tests of the window set-up and the window handlers.

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/platform_channels.h"
#include "core/reactive/i_application.h"
#include "engine/async/future.h"
#include "engine/channels/channel_registry.h"

namespace tavrix::testing {

using engine::channels::Json;

// Answers the window manager's channel and records every call.
class FakeWindow {
 public:
  struct Call {
    std::string method;
    Json arguments;
  };

  FakeWindow()
      : scope_(platform_channels::kWindowManager, [this](std::string method, Json arguments) {
          calls.push_back({method, arguments});
          if (method == "getSize") return engine::async::Future<Json>::value(Json{{"width", width}, {"height", height}});
          if (method == "getPosition") return engine::async::Future<Json>::value(Json{{"x", x}, {"y", y}});
          if (method == "waitUntilReadyToShow") {
            ready.emplace_back();
            return ready.back().future();
          }
          return engine::async::Future<Json>::value(Json());
        }) {}

  // The window is ready to show: completes every waiting call.
  void markReady() {
    auto waiting = std::move(ready);
    ready.clear();
    for (auto& completer : waiting) completer.complete(Json());
  }

  // The window goes before it was ever ready: every waiting call fails.
  void closeUnshown() {
    auto waiting = std::move(ready);
    ready.clear();
    for (auto& completer : waiting) completer.completeError(std::runtime_error("the window was closed unshown"));
  }

  // The plug-in reports a window event ("resize", "move", "close").
  static void event(const std::string& name) {
    engine::channels::ChannelRegistry::instance().invoke(platform_channels::kWindowManagerEvents, "onEvent",
                                                         Json{{"eventName", name}});
  }

  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.method);
    return out;
  }
  std::vector<Call> callsOf(const std::string& method) const {
    std::vector<Call> out;
    for (const auto& c : calls) {
      if (c.method == method) out.push_back(c);
    }
    return out;
  }

  std::vector<Call> calls;
  double width = 1280;
  double height = 768;
  double x = 0;
  double y = 0;

 private:
  std::vector<engine::async::Completer<Json>> ready;
  engine::channels::ScopedChannelHandler scope_;
};

// Named settings in memory; records what is read and written.
class RecordingApplication final : public IApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    reads.push_back(name);
    auto found = settings.find(name);
    return engine::async::Future<std::string>::value(found != settings.end() ? found->second : std::string());
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    writes.emplace_back(name, value);
    settings[name] = value;
    return engine::async::Future<void>::value();
  }

  std::map<std::string, std::string> settings;
  std::vector<std::string> reads;
  std::vector<std::pair<std::string, std::string>> writes;
};

}  // namespace tavrix::testing
