#pragma once

// The process-wide debounce registry: one pending one-shot call per key.
//
// The key names a callback: its owner object and the operation, so that each
// object has its own entry per operation, e.g. {this, "notifyListeners"}.
// Scheduling a key that is pending replaces the pending call (the delay of
// the last call wins). A fired entry is removed at once.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/async/timer.h"

namespace engine::async {

struct DebounceKey {
  const void* owner = nullptr;
  // A name with static storage (a literal) naming the operation.
  std::string_view operation;

  bool operator==(const DebounceKey&) const = default;
};

struct DebounceKeyHash {
  std::size_t operator()(const DebounceKey& key) const noexcept;
};

class DebounceRegistry {
 public:
  // The registry of the current thread.
  static DebounceRegistry& instance();

  DebounceRegistry() = default;
  ~DebounceRegistry();
  DebounceRegistry(const DebounceRegistry&) = delete;
  DebounceRegistry& operator=(const DebounceRegistry&) = delete;

  // Runs fn after delay, unless the key is scheduled again or cancelled
  // before; a pending call of the same key is cancelled first.
  void debounce(const DebounceKey& key, Millis delay, std::function<void()> fn);
  // The same for the write of an edit that rests a moment before it is
  // written (an amount stepped quickly makes one write): writePendingEdits()
  // runs it before its time.
  void debounceEdit(const DebounceKey& key, Millis delay, std::function<void()> write);
  // Runs the write of every pending edit now (before the session that takes
  // them ends), in the order they were scheduled.
  void writePendingEdits();
  // Cancels the pending call of the key; true when there was one.
  bool cancel(const DebounceKey& key);
  bool isPending(const DebounceKey& key) const;

 private:
  struct Entry {
    Timer timer;
    std::uint64_t generation;
    // An edit's write, also run by writePendingEdits().
    std::shared_ptr<std::function<void()>> write;
  };
  void schedule(const DebounceKey& key, Millis delay, std::function<void()> fn, bool edit);
  std::unordered_map<DebounceKey, Entry, DebounceKeyHash> entries_;
  std::uint64_t generation_ = 0;
};

// Shorthands on DebounceRegistry::instance().
void debounce(const DebounceKey& key, Millis delay, std::function<void()> fn);
bool cancelDebounce(const DebounceKey& key);
bool isDebouncePending(const DebounceKey& key);
void debounceEdit(const DebounceKey& key, Millis delay, std::function<void()> write);
void writePendingEdits();

}  // namespace engine::async
