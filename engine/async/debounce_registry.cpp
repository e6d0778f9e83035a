/*
 * Keeps one delayed call per key and thread, replacing a waiting call when its key is scheduled
 * again. Both kinds of call go through schedule, which stores the timer with a rising generation
 * number; an edit's entry also shares the function with its timer. That shared function lets
 * writePendingEdits run edits early, and the number gives their order.
 */
#include "engine/async/debounce_registry.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine::async {

std::size_t DebounceKeyHash::operator()(const DebounceKey& key) const noexcept {
  const std::size_t a = std::hash<const void*>{}(key.owner);
  const std::size_t b = std::hash<std::string_view>{}(key.operation);
  return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
}

DebounceRegistry& DebounceRegistry::instance() {
  thread_local DebounceRegistry registry;
  return registry;
}

DebounceRegistry::~DebounceRegistry() {
  // The timer callbacks capture this, so none may fire once the registry is gone.
  for (auto& [key, entry] : entries_) entry.timer.cancel();
}

void DebounceRegistry::debounce(const DebounceKey& key, Millis delay, std::function<void()> fn) {
  schedule(key, delay, std::move(fn), false);
}

void DebounceRegistry::debounceEdit(const DebounceKey& key, Millis delay, std::function<void()> write) {
  schedule(key, delay, std::move(write), true);
}

void DebounceRegistry::schedule(const DebounceKey& key, Millis delay, std::function<void()> fn, bool edit) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.timer.cancel();
    entries_.erase(it);
  }
  const std::uint64_t generation = ++generation_;
  auto shared = std::make_shared<std::function<void()>>(std::move(fn));
  Timer timer = Timer::run(delay, [this, key, generation, shared] {
    auto found = entries_.find(key);
    // The generation check keeps a replaced call from removing its successor's entry. Erasing
    // comes before the call, so the function may schedule its own key again.
    if (found != entries_.end() && found->second.generation == generation) entries_.erase(found);
    (*shared)();
  });
  entries_.emplace(key, Entry{std::move(timer), generation, edit ? shared : nullptr});
}

void DebounceRegistry::writePendingEdits() {
  // Edits are taken out of the map before any runs, because a write may schedule again and disturb
  // the iteration; what it schedules stays pending. Sorting is needed since the map has no order:
  // scheduling A, B, then A again runs B before A.
  std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> writes;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!it->second.write || !it->second.timer.isActive()) {
      ++it;
      continue;
    }
    it->second.timer.cancel();
    writes.emplace_back(it->second.generation, std::move(it->second.write));
    it = entries_.erase(it);
  }
  std::sort(writes.begin(), writes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [generation, write] : writes) (*write)();
}

bool DebounceRegistry::cancel(const DebounceKey& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  // Read before cancelling, so the result tells whether a call was still waiting.
  const bool pending = it->second.timer.isActive();
  it->second.timer.cancel();
  entries_.erase(it);
  return pending;
}

bool DebounceRegistry::isPending(const DebounceKey& key) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->second.timer.isActive();
}

void debounce(const DebounceKey& key, Millis delay, std::function<void()> fn) {
  DebounceRegistry::instance().debounce(key, delay, std::move(fn));
}

bool cancelDebounce(const DebounceKey& key) { return DebounceRegistry::instance().cancel(key); }

bool isDebouncePending(const DebounceKey& key) { return DebounceRegistry::instance().isPending(key); }

void debounceEdit(const DebounceKey& key, Millis delay, std::function<void()> write) {
  DebounceRegistry::instance().debounceEdit(key, delay, std::move(write));
}

void writePendingEdits() { DebounceRegistry::instance().writePendingEdits(); }

}  // namespace engine::async
