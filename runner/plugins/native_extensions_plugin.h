#pragma once

#include <memory>

namespace engine::channels {
class ChannelRegistry;
}

namespace tavrix::runner {

class EngineContext;

// The native half of the desktop extensions: the clipboard's text
// ("getClipboardText", "setClipboardText") and files dropped onto the window,
// which it tells the application on the events channel
// (core/platform/platform_channels.h).
class NativeExtensionsPlugin {
 public:
  static void registerWith(engine::channels::ChannelRegistry& registry, std::shared_ptr<EngineContext> context);
};

}  // namespace tavrix::runner
