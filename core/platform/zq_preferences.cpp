#include "core/platform/zq_preferences.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "core/platform/preference_store.h"
#include "engine/log/logger.h"

namespace tavrix {

using engine::async::Future;

namespace {

std::shared_ptr<PreferenceStore> openStore() {
  auto store = PreferenceStore::shared();
  if (!store) throw PreferenceStoreError("no preference store is available");
  return store;
}

// Runs fn against the store; a failure fails the future.
template <class T, class F>
Future<T> withStore(F fn) {
  try {
    auto store = openStore();
    if constexpr (std::is_void_v<T>) {
      fn(*store);
      return Future<T>::value();
    } else {
      return Future<T>::value(fn(*store));
    }
  } catch (...) {
    return Future<T>::error(std::current_exception());
  }
}

}  // namespace

Future<void> ZQPreferences::set(std::string key, const nlohmann::ordered_json& value) {
  return withStore<void>([&](PreferenceStore& store) {
    if (value.is_string()) {
      store.setString(key, value.get_ref<const std::string&>());
    } else if (value.is_boolean()) {
      store.setBool(key, value.get<bool>());
    } else {
      engine::log::Logger::get("ZQPreferences").severe("Invalid Type");
    }
  });
}

Future<std::optional<std::string>> ZQPreferences::getString(std::string key) {
  return withStore<std::optional<std::string>>([&](PreferenceStore& store) { return store.getString(key); });
}

Future<std::optional<bool>> ZQPreferences::getBool(std::string key) {
  return withStore<std::optional<bool>>([&](PreferenceStore& store) { return store.getBool(key); });
}

}  // namespace tavrix
