#pragma once

namespace engine::channels {
class ChannelRegistry;
}

namespace tavrix::runner {

// The native half of the URL launcher: answers "canLaunch" and "launch" on
// the URL launcher's channel (core/platform/platform_channels.h). The address
// goes to the desktop's handler for its scheme; no shell ever sees it, and
// only web and mail addresses are handed on (local files open through the
// open-file plug-in).
class UrlLauncherPlugin {
 public:
  static void registerWith(engine::channels::ChannelRegistry& registry);
};

}  // namespace tavrix::runner
