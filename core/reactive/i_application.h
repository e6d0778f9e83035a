#pragma once

// The application object, provided to the whole view tree as IApplication:
// named settings kept per user. Where they are stored is the
// implementation's business.

#include <string>

#include "engine/async/future.h"

namespace tavrix {

class IApplication {
 public:
  virtual ~IApplication() = default;

  // The setting stored under the name for the current user. Callers treat an
  // empty or unreadable text, and a failed future, as no setting.
  virtual engine::async::Future<std::string> getCookie(const std::string& name) = 0;
  // Completes when the value is stored under the name.
  virtual engine::async::Future<void> setCookie(const std::string& name, const std::string& value) = 0;
};

}  // namespace tavrix
