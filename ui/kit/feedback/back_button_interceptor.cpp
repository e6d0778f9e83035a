/*
 * Holds back-button callbacks grouped by priority in one shared registry and, on a back press,
 * asks them in turn until one returns true.
 */
#include "ui/kit/feedback/back_button_interceptor.h"

#include <algorithm>
#include <limits>

namespace tavrix {

// A std::function cannot be compared with another, so the shared pointer serves as the identity:
// remove() needs the same pointer that add() was given.
BackButtonCallback makeBackButtonCallback(std::function<bool()> callback) {
  return std::make_shared<const std::function<bool()>>(std::move(callback));
}

BackButtonInterceptor& BackButtonInterceptor::instance() {
  static BackButtonInterceptor interceptor;
  return interceptor;
}

void BackButtonInterceptor::add(BackButtonCallback callback, std::optional<int> priority) {
  observing_ = true;
  // No int equals infinity, so callbacks without a priority form a group of their own.
  const double key = priority ? static_cast<double>(*priority) : std::numeric_limits<double>::infinity();
  prioritizedCallbacks_[key].push_back(std::move(callback));
}

void BackButtonInterceptor::remove(const BackButtonCallback& callback) {
  for (auto& [priority, callbacks] : prioritizedCallbacks_) {
    auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found == callbacks.end()) continue;
    callbacks.erase(found);
    // One registration goes per call; a callback added twice stays once.
    break;
  }
  // Empty groups are dropped so that an empty map means no callbacks are left.
  std::erase_if(prioritizedCallbacks_, [](const auto& entry) { return entry.second.empty(); });
  if (prioritizedCallbacks_.empty()) observing_ = false;
}

engine::async::Future<bool> BackButtonInterceptor::didPopRoute() {
  // A copy: a callback may add or remove callbacks.
  std::vector<BackButtonCallback> ordered;
  for (const auto& [priority, callbacks] : prioritizedCallbacks_) ordered.insert(ordered.end(), callbacks.begin(), callbacks.end());
  // The copy shares ownership, so a callback removed by an earlier one still runs in this round,
  // and one added now waits for the next.
  for (const auto& callback : ordered) {
    if ((*callback)()) return engine::async::Future<bool>::value(true);
  }
  return engine::async::Future<bool>::value(false);
}

}  // namespace tavrix
