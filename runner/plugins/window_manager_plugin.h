#pragma once

#include <memory>

namespace engine::channels {
class ChannelRegistry;
}

namespace tavrix::runner {

class EngineContext;

// The native half of the window manager: the window's title, size, minimum
// size, position, visibility and close prevention on the window manager's
// channel (core/platform/platform_channels.h).
class WindowManagerPlugin {
 public:
  static void registerWith(engine::channels::ChannelRegistry& registry, std::shared_ptr<EngineContext> context);
};

}  // namespace tavrix::runner
