#pragma once

// The kits' demonstration keeps the preferences it writes (the dark mode it
// starts in) to a file of its own, away from the user's.

#include <filesystem>
#include <memory>

#include "core/platform/preference_store.h"

namespace demo {

inline void useDemoPreferences() {
  static const bool installed = [] {
    tavrix::PreferenceStore::setShared(std::make_shared<tavrix::PreferenceStore>(
        (std::filesystem::temp_directory_path() / "tavrix-kit-demo-preferences.conf").string()));
    return true;
  }();
  (void)installed;
}

}  // namespace demo
