#pragma once

// A small asynchronous key-value storage of texts and integers. The session
// keeps its key and the signed-in user's information through it; where the
// values end up is the implementation's business (local preferences, the
// desktop's secret service, an owner-only file).

#include <cstdint>
#include <optional>
#include <string>

#include "engine/async/future.h"

namespace tavrix {

class KeyValueStorage {
 public:
  virtual ~KeyValueStorage() = default;

  // The text stored under the key, or nothing.
  virtual engine::async::Future<std::optional<std::string>> getText(std::string key) = 0;
  virtual engine::async::Future<void> setText(std::string key, std::string value) = 0;
  // The integer stored under the key, or nothing (also for a stored value
  // that is not an integer).
  virtual engine::async::Future<std::optional<std::int64_t>> getInt(std::string key) = 0;
  virtual engine::async::Future<void> setInt(std::string key, std::int64_t value) = 0;
  // Removes the value under the key; a missing key is no failure.
  virtual engine::async::Future<void> remove(std::string key) = 0;
  // Whether the storage can tell at once, without asking anyone (a service,
  // the bus), that it holds no value at all, so that every read would give
  // nothing; false when it cannot tell. A change under way does not count.
  virtual bool knownEmpty() const { return false; }

  // Integers kept as texts: the decimal text, and back (nothing for a text
  // that is not exactly an integer).
  static std::string formatInt(std::int64_t value);
  static std::optional<std::int64_t> parseInt(const std::optional<std::string>& text);
};

}  // namespace tavrix
