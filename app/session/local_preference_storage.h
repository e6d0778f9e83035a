#pragma once

// The session's key-value storage over the user's local preferences
// (ZQPreferences). Integers are kept as their decimal text.

#include "app/session/key_value_storage.h"

namespace tavrix {

class LocalPreferenceStorage final : public KeyValueStorage {
 public:
  engine::async::Future<std::optional<std::string>> getText(std::string key) override;
  engine::async::Future<void> setText(std::string key, std::string value) override;
  engine::async::Future<std::optional<std::int64_t>> getInt(std::string key) override;
  engine::async::Future<void> setInt(std::string key, std::int64_t value) override;
  engine::async::Future<void> remove(std::string key) override;
};

}  // namespace tavrix
