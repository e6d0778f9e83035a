#pragma once

// A key-value storage that keeps the session's values in memory, for tests
// and demonstrations that sign in without touching the user's files.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/session/key_value_storage.h"

namespace tavrix::testing {

// Keeps the session's values in memory.
class MemoryStorage : public KeyValueStorage {
 public:
  engine::async::Future<std::optional<std::string>> getText(std::string key) override {
    auto it = texts_.find(key);
    return engine::async::Future<std::optional<std::string>>::value(
        it == texts_.end() ? std::nullopt : std::optional<std::string>(it->second));
  }
  engine::async::Future<void> setText(std::string key, std::string value) override {
    texts_[key] = std::move(value);
    return engine::async::Future<void>::value();
  }
  engine::async::Future<std::optional<std::int64_t>> getInt(std::string key) override {
    auto it = ints_.find(key);
    return engine::async::Future<std::optional<std::int64_t>>::value(
        it == ints_.end() ? std::nullopt : std::optional<std::int64_t>(it->second));
  }
  engine::async::Future<void> setInt(std::string key, std::int64_t value) override {
    ints_[key] = value;
    return engine::async::Future<void>::value();
  }
  engine::async::Future<void> remove(std::string key) override {
    texts_.erase(key);
    ints_.erase(key);
    return engine::async::Future<void>::value();
  }

 private:
  std::map<std::string, std::string> texts_;
  std::map<std::string, std::int64_t> ints_;
};

}  // namespace tavrix::testing
