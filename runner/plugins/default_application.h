#pragma once

// Hands a URI to the desktop's default application for it (a file's type, a
// web address's scheme), for the open-file and URL plug-ins.

#include <string>

#include "engine/async/future.h"

namespace tavrix::runner {

// How the launch ended.
struct Launched {
  bool ok = false;
  // No application handles the URI.
  bool noApplication = false;
  // The desktop's reason when it failed and gave one.
  std::string message;
};

engine::async::Future<Launched> launchDefaultApplication(const std::string& uri);

}  // namespace tavrix::runner
