#pragma once

// Links that a viewer opens outside the program: those of a downloaded
// Markdown or HTML document, and a video's download link. Only a web
// address (http or https, with a host) or a mail address (mailto) is handed
// to the desktop's handler; the scheme is read as an address's scheme is
// parsed, so "httpfoo:x" is no web address. Anything else (another scheme, a
// local path, a link to a heading of the document) is not opened: it is
// reported with "Could not launch " and the target as an error event. An
// allowed address goes to the desktop when it has a handler for it; one it
// could not launch is reported the same way, or only logged where the
// opener says so (the video's link).

#include <functional>
#include <optional>
#include <string>

#include "engine/async/future.h"

namespace tavrix {

class EventBus;
class TavrixText;

enum class ZQLinkKind { web, mail, refused };

// What becomes of an allowed address that the desktop did not launch.
enum class ZQUnlaunchedLink { reported, logged };

class ZQContentLinks {
 public:
  // The launcher of allowed links: true when the desktop took the address.
  using Launcher = std::function<engine::async::Future<bool>(std::string url)>;

  static ZQLinkKind classify(const std::string& target);
  // The text of a link that was not opened, in the catalogue's language.
  static std::string couldNotLaunch(const TavrixText& texts, const std::string& target);

  // Opens the target when it is allowed, through the launcher (by default
  // the URL launcher plug-in, asked first whether it can open the address);
  // otherwise fires SimpleErrorEvent(couldNotLaunch(texts, target)) on the bus, as
  // it does when the launcher refused the address or failed, unless
  // unlaunched says to log that only. An absent target does nothing. The
  // future holds whether it was opened.
  static engine::async::Future<bool> open(std::optional<std::string> target, std::shared_ptr<EventBus> bus,
                                          const TavrixText& texts, Launcher launcher = nullptr,
                                          ZQUnlaunchedLink unlaunched = ZQUnlaunchedLink::reported);
};

}  // namespace tavrix
