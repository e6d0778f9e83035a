/*
 * Builds the ordered list of start-up checks and runs them one by one, counting those that throw.
 * The channel entries only ask the registry whether a handler is present, so the native handlers
 * must be installed before the list is run; building the list checks nothing. The caller learns of
 * a failed entry from the returned count and the text written to the stream.
 */
#include "app/entry/app_plugins.h"

#include <exception>
#include <ostream>

#include "core/paths/zq_paths.h"
#include "core/platform/platform_channels.h"
#include "core/platform/preference_store.h"
#include "engine/async/error_text.h"
#include "engine/channels/channel_registry.h"

namespace tavrix {
namespace {

namespace pc = platform_channels;

// The native half must answer on the channel.
void requireChannel(const char* channel) {
  if (!engine::channels::ChannelRegistry::instance().hasHandler(channel)) {
    throw engine::channels::MissingPluginException(channel, "*");
  }
}

}  // namespace

std::vector<AppPluginRegistration> applicationPlugins() {
  return {
      // The device's facts are read where they are asked for.
      {.name = "device_info", .registerPlugin = [] {}},
      {.name = "file_picker", .registerPlugin = [] { requireChannel(pc::kFileSelector); }},
      {.name = "file_selector",
       .registerPlugin =
           [] {
             // Both channels are required: a missing selector throws first, so the saver is then
             // not looked up and the entry counts as one failure.
             requireChannel(pc::kFileSelector);
             requireChannel(pc::kFileSaver);
           }},
      {.name = "open_file", .registerPlugin = [] { requireChannel(pc::kOpenFileService); }},
      {.name = "standard_directories", .registerPlugin = [] { ZQPaths::instance(); }},
      {.name = "local_preferences",
       .registerPlugin =
           [] {
             // The runner sees a failure only as an exception, so a null store has to be turned
             // into one.
             if (!PreferenceStore::shared()) throw PreferenceStoreError("no preference store is available");
           }},
      {.name = "url_launcher", .registerPlugin = [] { requireChannel(pc::kUrlLauncher); }},
  };
}

int registerApplicationPlugins(const std::vector<AppPluginRegistration>& plugins, std::ostream& out) {
  int failed = 0;
  for (const auto& plugin : plugins) {
    try {
      // An entry with an empty function is skipped and counts as a success; calling it would throw
      // std::bad_function_call.
      if (plugin.registerPlugin) plugin.registerPlugin();
    } catch (...) {
      ++failed;
      out << "Plug-in " << plugin.name << " failed to register (" << engine::async::errorText(std::current_exception())
          << "); the application may not work as expected." << std::endl;
    }
  }
  return failed;
}

}  // namespace tavrix
