#pragma once

// Named message channels between the application library and the plug-ins.
//
// A plug-in's native half registers one handler per channel name; the
// application invokes a method on a channel with a JSON argument and gets a
// future of the JSON result. A channel without a handler fails every call
// with MissingPluginException. Tests put a fake handler in place of the real
// one (ScopedChannelHandler).
//
// Handlers run on the loop's thread, called at once by invoke(); what they
// return (a future) is the call's result, and an exception they throw fails
// the call.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/async/future.h"

namespace engine::channels {

using Json = nlohmann::ordered_json;

// Handles the calls of one channel: gets the method name and its argument.
using MethodHandler = std::function<async::Future<Json>(std::string method, Json arguments)>;

// No handler is registered for the channel (the plug-in is missing), or the
// handler does not know the method.
class MissingPluginException : public std::runtime_error {
 public:
  MissingPluginException(std::string channel, std::string method);
  const std::string& channel() const { return channel_; }
  const std::string& method() const { return method_; }

 private:
  std::string channel_;
  std::string method_;
};

// A failure reported by a plug-in: a code that callers may test, a message,
// and optional details as text.
class PlatformException : public std::runtime_error {
 public:
  PlatformException(std::string code, std::string message, std::optional<std::string> details = std::nullopt);
  const std::string& code() const { return code_; }
  const std::string& message() const { return message_; }
  const std::optional<std::string>& details() const { return details_; }

 private:
  std::string code_;
  std::string message_;
  std::optional<std::string> details_;
};

class ChannelRegistry {
 public:
  ChannelRegistry() = default;
  ChannelRegistry(const ChannelRegistry&) = delete;
  ChannelRegistry& operator=(const ChannelRegistry&) = delete;

  // The registry of the process, shared by the runner and the application.
  static ChannelRegistry& instance();

  // Registers the handler of a channel, replacing the one it had; an empty
  // handler removes it. Returns the handler that was registered before.
  MethodHandler setHandler(const std::string& channel, MethodHandler handler);
  void removeHandler(const std::string& channel) { setHandler(channel, {}); }
  bool hasHandler(const std::string& channel) const;

  // Calls method on channel. Fails with MissingPluginException when the
  // channel has no handler, and with whatever the handler throws or fails with.
  async::Future<Json> invoke(const std::string& channel, std::string method, Json arguments) const;

 private:
  std::unordered_map<std::string, MethodHandler> handlers_;
};

// Puts a handler in place for the lifetime of this object and restores the
// previous one afterwards; tests use it to replace a plug-in with a fake.
class ScopedChannelHandler {
 public:
  ScopedChannelHandler(std::string channel, MethodHandler handler,
                       ChannelRegistry& registry = ChannelRegistry::instance());
  ~ScopedChannelHandler();
  ScopedChannelHandler(const ScopedChannelHandler&) = delete;
  ScopedChannelHandler& operator=(const ScopedChannelHandler&) = delete;

 private:
  ChannelRegistry& registry_;
  std::string channel_;
  MethodHandler previous_;
};

}  // namespace engine::channels
