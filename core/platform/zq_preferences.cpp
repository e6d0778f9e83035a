/*
 * Turns each preference operation into a job for one background queue and returns a future for its
 * outcome. The store is looked up during the call, before anything is queued, and a failed lookup
 * comes back as a failed future, not as an exception. The queued job holds the store, the key and
 * any value itself, so it needs nothing of the caller's when it runs.
 */
#include "core/platform/zq_preferences.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "core/platform/preference_store.h"
#include "engine/async/worker_queue.h"
#include "engine/log/logger.h"

namespace tavrix {

using engine::async::Future;

namespace {

// The store's file work runs on one worker, in the order of the calls, so
// that the loop never waits for the disk; pending writes still land at exit.
engine::async::WorkerQueue& preferenceWork() {
  static engine::async::WorkerQueue queue;
  return queue;
}

// Runs fn(store) on the worker; the future completes on the loop.
template <class T, class F>
Future<T> onWorker(std::shared_ptr<PreferenceStore> store, F fn) {
  return preferenceWork().run([store = std::move(store), fn = std::move(fn)]() -> T { return fn(*store); });
}

// Throws instead of returning null, so that fn can take the store by reference without a check.
std::shared_ptr<PreferenceStore> openStore() {
  auto store = PreferenceStore::shared();
  if (!store) throw PreferenceStoreError("no preference store is available");
  return store;
}

}  // namespace

Future<void> ZQPreferences::set(std::string key, const nlohmann::ordered_json& value) {
  std::shared_ptr<PreferenceStore> store;
  try {
    // Opened before the value's kind is looked at: without a store, even an unsupported value
    // gives a failed future.
    store = openStore();
  } catch (...) {
    return Future<void>::error(std::current_exception());
  }
  if (value.is_string()) {
    // The text is copied out now, because `value` is only a reference and may be gone when the job
    // runs.
    return onWorker<void>(std::move(store), [key = std::move(key), text = value.get<std::string>()](
                                                PreferenceStore& s) { s.setString(key, text); });
  }
  if (value.is_boolean()) {
    return onWorker<void>(std::move(store),
                          [key = std::move(key), flag = value.get<bool>()](PreferenceStore& s) { s.setBool(key, flag); });
  }
  // Numbers, null, arrays and objects end here: set("k", 42) leaves whatever "k" held before.
  engine::log::Logger::get("ZQPreferences").severe("Invalid Type");
  return Future<void>::value();
}

Future<std::optional<std::string>> ZQPreferences::getString(std::string key) {
  try {
    // The try covers the lookup and the queueing; getString() itself runs later, outside it.
    return onWorker<std::optional<std::string>>(
        openStore(), [key = std::move(key)](PreferenceStore& s) { return s.getString(key); });
  } catch (...) {
    return Future<std::optional<std::string>>::error(std::current_exception());
  }
}

Future<std::optional<bool>> ZQPreferences::getBool(std::string key) {
  try {
    return onWorker<std::optional<bool>>(openStore(),
                                         [key = std::move(key)](PreferenceStore& s) { return s.getBool(key); });
  } catch (...) {
    return Future<std::optional<bool>>::error(std::current_exception());
  }
}

Future<void> ZQPreferences::remove(std::string key) {
  try {
    return onWorker<void>(openStore(), [key = std::move(key)](PreferenceStore& s) { s.remove(key); });
  } catch (...) {
    return Future<void>::error(std::current_exception());
  }
}

}  // namespace tavrix
