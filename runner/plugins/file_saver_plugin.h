#pragma once

#include <memory>

namespace engine::channels {
class ChannelRegistry;
}

namespace tavrix::runner {

class EngineContext;

// The native half of the file saver: answers "getSavePath" on the file
// saver's channel (core/platform/platform_channels.h) with the desktop's save
// dialog, which asks before an existing file is replaced.
class FileSaverPlugin {
 public:
  static void registerWith(engine::channels::ChannelRegistry& registry, std::shared_ptr<EngineContext> context);
};

}  // namespace tavrix::runner
