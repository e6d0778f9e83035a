#pragma once

namespace engine::channels {
class ChannelRegistry;
}

namespace tavrix::runner {

// The native half of opening files: answers "open" on the open-file channel
// (core/platform/platform_channels.h) by handing the file's URI to the
// desktop's default handler for its type. The path is never given to a shell.
class OpenFilePlugin {
 public:
  static void registerWith(engine::channels::ChannelRegistry& registry);
};

}  // namespace tavrix::runner
