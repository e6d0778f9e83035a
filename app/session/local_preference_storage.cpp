/*
 * Forwards each operation to the static calls of ZQPreferences and adds the integer conversion, so
 * a text and an integer under the same key replace each other.
 */
#include "app/session/local_preference_storage.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "core/platform/zq_preferences.h"

namespace tavrix {

using engine::async::Future;

Future<std::optional<std::string>> LocalPreferenceStorage::getText(std::string key) {
  return ZQPreferences::getString(std::move(key));
}

Future<void> LocalPreferenceStorage::setText(std::string key, std::string value) {
  return ZQPreferences::set(std::move(key), nlohmann::ordered_json(std::move(value)));
}

Future<std::optional<std::int64_t>> LocalPreferenceStorage::getInt(std::string key) {
  // Reads a text because setInt stores one; "42" gives 42, while "42x" gives nothing.
  return ZQPreferences::getString(std::move(key)).then([](const std::optional<std::string>& text) {
    return parseInt(text);
  });
}

Future<void> LocalPreferenceStorage::setInt(std::string key, std::int64_t value) {
  return setText(std::move(key), formatInt(value));
}

Future<void> LocalPreferenceStorage::remove(std::string key) { return ZQPreferences::remove(std::move(key)); }

}  // namespace tavrix
