/*
 * Keeps cookies as string preferences under the cookie's own name; a missing value or a failed
 * read gives the empty text, whereas a failed write reaches the caller through the future.
 */
#include "app/entry/local_preferences_application.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "core/platform/zq_preferences.h"

namespace tavrix {

engine::async::Future<std::string> LocalPreferencesApplication::getCookie(const std::string& name) {
  try {
    auto read = ZQPreferences::getString(name);
    const std::optional<std::string> value = co_await read;
    co_return value.value_or(std::string());
  } catch (...) {
    co_return std::string();
  }
}

engine::async::Future<void> LocalPreferencesApplication::setCookie(const std::string& name, const std::string& value) {
  auto write = ZQPreferences::set(name, nlohmann::ordered_json(value));
  co_await write;
}

}  // namespace tavrix
