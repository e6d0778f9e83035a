#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

#include "engine/async/future.h"

namespace tavrix {

// Single values of the user's local preferences (PreferenceStore::shared()).
// Values are texts or booleans. When no store is available every operation
// fails with PreferenceStoreError.
//
// The file work runs on a background thread, one operation after the other in
// the order of the calls; the futures complete on the loop of GLib's default
// main context.
class ZQPreferences {
 public:
  // Stores a JSON text as text and a JSON boolean as boolean; a value of any
  // other kind is not stored: "Invalid Type" is logged and the call completes.
  static engine::async::Future<void> set(std::string key, const nlohmann::ordered_json& value);
  // The stored value of that kind, or nothing.
  static engine::async::Future<std::optional<std::string>> getString(std::string key);
  static engine::async::Future<std::optional<bool>> getBool(std::string key);
  // Removes the value stored under the name, of either kind.
  static engine::async::Future<void> remove(std::string key);
};

}  // namespace tavrix
