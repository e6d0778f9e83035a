#pragma once

#include <memory>

namespace engine::channels {
class ChannelRegistry;
}

namespace tavrix::runner {

class EngineContext;

// The native half of the screen retriever: answers "getPrimaryDisplay",
// "getAllDisplays" and "getCursorScreenPoint" on the screen retriever's
// channel (core/platform/platform_channels.h) from GDK's monitors.
class ScreenRetrieverPlugin {
 public:
  static void registerWith(engine::channels::ChannelRegistry& registry, std::shared_ptr<EngineContext> context);
};

}  // namespace tavrix::runner
