#include "core/platform/zq_preferences.h"

#include <glib.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "core/platform/preference_store.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"

namespace tavrix {

using engine::async::Completer;
using engine::async::Future;

namespace {

// Runs the store's file work on one background thread, in the order of the
// calls, so that the loop never waits for the disk; each outcome is handed
// back to the loop of the default main context.
class PreferenceWorker {
 public:
  static PreferenceWorker& instance() {
    static PreferenceWorker worker;
    return worker;
  }

  void post(std::function<void()> task) {
    {
      std::lock_guard lock(mutex_);
      if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
  }

  ~PreferenceWorker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();  // pending writes still land
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // stopping, and nothing left to do
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;
};

// Runs fn(store) on the worker and completes the future with its result on the loop.
template <class T, class F>
Future<T> onWorker(std::shared_ptr<PreferenceStore> store, F fn) {
  struct Outcome {
    Completer<T> completer;
    std::optional<engine::async::detail::ValueArg<T>> value;
    std::exception_ptr error;
  };
  // Created and completed on the loop's thread only; the worker fills value or error.
  auto* outcome = new Outcome();
  auto future = outcome->completer.future();
  // The result goes back to the caller's loop as a queued source: invoking the
  // context directly would run it on the worker whenever no thread holds the
  // context at that moment.
  GMainContext* loop = g_main_context_ref_thread_default();
  PreferenceWorker::instance().post([outcome, loop, store = std::move(store), fn = std::move(fn)]() mutable {
    try {
      if constexpr (std::is_void_v<T>) {
        fn(*store);
        outcome->value.emplace();
      } else {
        outcome->value.emplace(fn(*store));
      }
    } catch (...) {
      outcome->error = std::current_exception();
    }
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(
        source,
        [](gpointer data) -> gboolean {
          std::unique_ptr<Outcome> done(static_cast<Outcome*>(data));
          engine::async::Scheduler::current().runCallback([&] {
            if (done->error) {
              done->completer.completeError(done->error);
            } else if constexpr (std::is_void_v<T>) {
              done->completer.complete();
            } else {
              done->completer.complete(std::move(*done->value));
            }
          });
          return G_SOURCE_REMOVE;
        },
        outcome, nullptr);
    g_source_attach(source, loop);
    g_source_unref(source);
    g_main_context_unref(loop);
  });
  return future;
}

std::shared_ptr<PreferenceStore> openStore() {
  auto store = PreferenceStore::shared();
  if (!store) throw PreferenceStoreError("no preference store is available");
  return store;
}

}  // namespace

Future<void> ZQPreferences::set(std::string key, const nlohmann::ordered_json& value) {
  std::shared_ptr<PreferenceStore> store;
  try {
    store = openStore();
  } catch (...) {
    return Future<void>::error(std::current_exception());
  }
  if (value.is_string()) {
    return onWorker<void>(std::move(store), [key = std::move(key), text = value.get<std::string>()](
                                                PreferenceStore& s) { s.setString(key, text); });
  }
  if (value.is_boolean()) {
    return onWorker<void>(std::move(store),
                          [key = std::move(key), flag = value.get<bool>()](PreferenceStore& s) { s.setBool(key, flag); });
  }
  engine::log::Logger::get("ZQPreferences").severe("Invalid Type");
  return Future<void>::value();
}

Future<std::optional<std::string>> ZQPreferences::getString(std::string key) {
  try {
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
