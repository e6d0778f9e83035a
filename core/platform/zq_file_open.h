#pragma once

#include <string>

#include "engine/async/future.h"

namespace tavrix {

// The outcome of opening a file: the kind ("done", "error", "fileNotFound",
// "noAppToOpen" or "permissionDenied") and the desktop's message for it.
struct ZQFileOpenResult {
  std::string type;
  std::string message;
};

// Opens local files with the application that the desktop associates with them.
class ZQFileOpen {
 public:
  // Asks the desktop's opener to open path. Outcomes such as "no application"
  // are results, not failures; a failure of the opener itself reaches the caller.
  static engine::async::Future<ZQFileOpenResult> open(std::string path);
};

}  // namespace tavrix
