#pragma once

// Links that a viewer opens outside the program: those of a downloaded
// Markdown or HTML document, and a video's download link. Only a web
// address (http or https, with a host) or a mail address (mailto) is handed
// to the desktop's handler; the scheme is read as an address's scheme is
// parsed, so "httpfoo:x" is no web address. Anything else (another scheme, a
// local path, a link to a heading of the document) is not opened: it is
// reported, as is a link that the desktop could not launch, with "Could not
// launch " and the target as an error event.

#include <functional>
#include <optional>
#include <string>

#include "engine/async/future.h"

namespace tavrix {

class EventBus;

enum class ZQLinkKind { web, mail, refused };

class ZQContentLinks {
 public:
  // The launcher of allowed links: true when the desktop took the address.
  using Launcher = std::function<engine::async::Future<bool>(std::string url)>;

  static ZQLinkKind classify(const std::string& target);
  // The text of a link that was not opened.
  static std::string couldNotLaunch(const std::string& target);

  // Opens the target when it is allowed, through the launcher (the URL
  // launcher plug-in by default); otherwise, or when the launcher refused it
  // or failed, fires SimpleErrorEvent(couldNotLaunch(target)) on the bus. An
  // absent target does nothing. The future holds whether it was opened.
  static engine::async::Future<bool> open(std::optional<std::string> target, std::shared_ptr<EventBus> bus,
                                          Launcher launcher = nullptr);
};

}  // namespace tavrix
