#include "engine/async/debounce_registry.h"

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
  for (auto& [key, entry] : entries_) entry.timer.cancel();
}

void DebounceRegistry::debounce(const DebounceKey& key, Millis delay, std::function<void()> fn) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    it->second.timer.cancel();
    entries_.erase(it);
  }
  const std::uint64_t generation = ++generation_;
  Timer timer = Timer::run(delay, [this, key, generation, fn = std::move(fn)] {
    auto found = entries_.find(key);
    if (found != entries_.end() && found->second.generation == generation) entries_.erase(found);
    fn();
  });
  entries_.emplace(key, Entry{std::move(timer), generation});
}

bool DebounceRegistry::cancel(const DebounceKey& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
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

}  // namespace engine::async
