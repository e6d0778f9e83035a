#pragma once

#include <functional>

namespace Gtk {
class Window;
}
namespace engine::channels {
class ChannelRegistry;
}

namespace tavrix::runner {

// The native half of the file selector: answers "openFile" and "openFiles"
// on the file selector's channel (core/platform/platform_channels.h) with the
// desktop's file-selection dialog, made transient for the window that
// parentWindow gives (which may give none).
class FileSelectorPlugin {
 public:
  static void registerWith(engine::channels::ChannelRegistry& registry, std::function<Gtk::Window*()> parentWindow);
};

}  // namespace tavrix::runner
