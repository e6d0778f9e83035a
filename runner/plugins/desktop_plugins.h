#pragma once

#include <memory>

namespace engine::channels {
class ChannelRegistry;
}

namespace tavrix::runner {

class EngineContext;

// Registers the native halves of the eight desktop plug-ins, in this order:
// file saver, file selector, engine context, open file, screen retriever,
// native extensions (clipboard, drops), URL launcher, window manager.
void registerDesktopPlugins(engine::channels::ChannelRegistry& registry, std::shared_ptr<EngineContext> context);

}  // namespace tavrix::runner
