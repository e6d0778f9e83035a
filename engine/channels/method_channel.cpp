/*
 * Forwards calls and handler registration to the registry under a fixed name. No handler is kept
 * here, so channels of the same name on one registry share it, and the registry must outlive them.
 */
#include "engine/channels/method_channel.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace engine::channels {

MethodChannel::MethodChannel(std::string name, ChannelRegistry& registry)
    : name_(std::move(name)), registry_(&registry) {}

async::Future<Json> MethodChannel::invokeMethod(std::string method, Json arguments) const {
  return registry_->invoke(name_, std::move(method), std::move(arguments));
}

async::Future<Json> MethodChannel::invokeMethod(std::string method) const {
  return registry_->invoke(name_, std::move(method), Json());
}

void MethodChannel::setMethodCallHandler(MethodHandler handler) const {
  registry_->setHandler(name_, std::move(handler));
}

}  // namespace engine::channels
