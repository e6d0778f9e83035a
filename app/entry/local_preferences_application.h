#pragma once

// An application object that keeps its named settings in the local
// preferences only: the settings of a device on which nobody is signed in.
// Start-up uses it where no application object with per-user settings is
// given.

#include "core/reactive/i_application.h"

namespace tavrix {

class LocalPreferencesApplication final : public IApplication {
 public:
  // The stored text, or the empty text when there is none or the local
  // preferences cannot be read.
  engine::async::Future<std::string> getCookie(const std::string& name) override;
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override;
};

}  // namespace tavrix
