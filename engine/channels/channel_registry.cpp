/*
 * Keeps one handler per channel name in a map and routes calls to it. invoke() reports a missing
 * handler or a thrown exception through the returned future, so callers have one place to look for
 * both. ScopedChannelHandler builds on the previous handler that setHandler() returns.
 */
#include "engine/channels/channel_registry.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

namespace engine::channels {

// The base is initialised before the members, so the message is built while both strings are still
// whole.
MissingPluginException::MissingPluginException(std::string channel, std::string method)
    : std::runtime_error("No implementation found for method " + method + " on channel " + channel),
      channel_(std::move(channel)),
      method_(std::move(method)) {}

PlatformException::PlatformException(std::string code, std::string message, std::optional<std::string> details)
    : std::runtime_error("PlatformException(" + code + ", " + message + ")"),
      code_(std::move(code)),
      message_(std::move(message)),
      details_(std::move(details)) {}

ChannelRegistry& ChannelRegistry::instance() {
  static ChannelRegistry registry;
  return registry;
}

MethodHandler ChannelRegistry::setHandler(const std::string& channel, MethodHandler handler) {
  MethodHandler previous;
  auto it = handlers_.find(channel);
  if (it != handlers_.end()) {
    previous = std::move(it->second);
    handlers_.erase(it);
  }
  // An empty handler leaves no entry, so hasHandler() is false afterwards and invoke() never calls
  // an empty function.
  if (handler) handlers_.emplace(channel, std::move(handler));
  return previous;
}

bool ChannelRegistry::hasHandler(const std::string& channel) const { return handlers_.contains(channel); }

async::Future<Json> ChannelRegistry::invoke(const std::string& channel, std::string method, Json arguments) const {
  auto it = handlers_.find(channel);
  if (it == handlers_.end()) {
    return async::Future<Json>::error(MissingPluginException(channel, std::move(method)));
  }
  // A copy: the handler may replace itself while it runs.
  MethodHandler handler = it->second;
  // Catches only what is thrown during the call itself; a future that fails later is passed on as
  // it is.
  try {
    return handler(std::move(method), std::move(arguments));
  } catch (...) {
    return async::Future<Json>::error(std::current_exception());
  }
}

ScopedChannelHandler::ScopedChannelHandler(std::string channel, MethodHandler handler, ChannelRegistry& registry)
    : registry_(registry), channel_(std::move(channel)) {
  previous_ = registry_.setHandler(channel_, std::move(handler));
}

// An empty previous_ removes the channel. Nested replacements of one channel must end in reverse
// order, or an older handler is put back over a newer one.
ScopedChannelHandler::~ScopedChannelHandler() { registry_.setHandler(channel_, std::move(previous_)); }

}  // namespace engine::channels
