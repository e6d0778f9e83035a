#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

#include "engine/async/future.h"
#include "engine/channels/channel_registry.h"

namespace engine::channels {

// One named channel as the application sees it.
//
//   MethodChannel channel("tavrix/file_selector");
//   Json paths = co_await channel.invokeMethod("openFiles", arguments);
class MethodChannel {
 public:
  explicit MethodChannel(std::string name, ChannelRegistry& registry = ChannelRegistry::instance());

  const std::string& name() const { return name_; }

  // Calls method with arguments (JSON null when none are given); see
  // ChannelRegistry::invoke for the failures.
  async::Future<Json> invokeMethod(std::string method, Json arguments) const;
  async::Future<Json> invokeMethod(std::string method) const;

  // Registers the channel's handler (the plug-in's side); empty removes it.
  void setMethodCallHandler(MethodHandler handler) const;

 private:
  std::string name_;
  ChannelRegistry* registry_;
};

}  // namespace engine::channels
