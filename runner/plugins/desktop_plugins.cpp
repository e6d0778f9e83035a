/*
 * Registers each desktop plug-in's handler with the channel registry, sharing one engine context
 * among those that need the window or view.
 */
#include "runner/plugins/desktop_plugins.h"

#include <utility>

#include "runner/plugins/engine_context.h"
#include "runner/plugins/file_saver_plugin.h"
#include "runner/plugins/file_selector_plugin.h"
#include "runner/plugins/native_extensions_plugin.h"
#include "runner/plugins/open_file_plugin.h"
#include "runner/plugins/screen_retriever_plugin.h"
#include "runner/plugins/url_launcher_plugin.h"
#include "runner/plugins/window_manager_plugin.h"

namespace tavrix::runner {

void registerDesktopPlugins(engine::channels::ChannelRegistry& registry, std::shared_ptr<EngineContext> context) {
  FileSaverPlugin::registerWith(registry, context);
  // The selector gets a function instead of a pointer, so it asks for the window at each use and
  // sees null once the context is detached.
  FileSelectorPlugin::registerWith(registry, [context] { return context->window(); });
  EngineContextPlugin::registerWith(registry, context);
  OpenFilePlugin::registerWith(registry);
  ScreenRetrieverPlugin::registerWith(registry, context);
  NativeExtensionsPlugin::registerWith(registry, context);
  UrlLauncherPlugin::registerWith(registry);
  // Only the last use may move the context; the earlier registrations copy it.
  WindowManagerPlugin::registerWith(registry, std::move(context));
}

}  // namespace tavrix::runner
