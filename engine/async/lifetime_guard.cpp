/*
 * Keeps the dispose callbacks in a map keyed by rising ids, so they run in the order they were
 * added.
 */
#include "engine/async/lifetime_guard.h"

namespace engine::async {

namespace detail {

std::uint64_t GuardBindings::add(std::function<void()> fn) {
  onDispose.emplace(next, std::move(fn));
  return next++;
}

void GuardBindings::remove(std::uint64_t id) { onDispose.erase(id); }

}  // namespace detail

LifetimeGuard::LifetimeGuard() : bindings_(std::make_shared<detail::GuardBindings>()) {}

void LifetimeGuard::dispose() {
  if (!bindings_) return;
  // Moved out before the reset, so a callback that calls dispose() again returns at once.
  auto pending = std::move(bindings_->onDispose);
  bindings_.reset();  // from here on, everything bound sees the guard disposed
  for (auto& [id, fn] : pending) fn();
}

void LifetimeGuard::onDispose(std::function<void()> fn) {
  if (!bindings_) {
    fn();
  } else {
    bindings_->add(std::move(fn));
  }
}

}  // namespace engine::async
