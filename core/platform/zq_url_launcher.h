#pragma once

// Opens an address (a web page, a mail address) with the desktop's handler
// for it, through the URL launcher plug-in. The plug-in opens only the
// schemes it allows; the future holds whether the address was handed on.

#include <string>

#include "engine/async/future.h"

namespace tavrix::ZQUrlLauncher {

engine::async::Future<bool> launch(std::string url);
// Whether the desktop has a handler for the address.
engine::async::Future<bool> canLaunch(std::string url);

}  // namespace tavrix::ZQUrlLauncher
