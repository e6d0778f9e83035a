/*
 * Ids rise from 1 and key an ordered map, so listeners are called in the order they were added.
 */
#include "engine/rpc/connectivity_monitor.h"

#include <vector>

namespace engine::rpc {

ConnectivityMonitor::ListenerId ConnectivityMonitor::addListener(Listener listener) {
  ListenerId id = nextId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void ConnectivityMonitor::removeListener(ListenerId id) { listeners_.erase(id); }

void ConnectivityMonitor::notifyConnected(bool connected) {
  if (last_ == connected) return;
  last_ = connected;
  // Calling copies lets a listener add or remove listeners meanwhile; one removed during the round
  // is still called.
  std::vector<Listener> listeners;
  for (const auto& [id, listener] : listeners_) listeners.push_back(listener);
  for (auto& listener : listeners) listener(connected);
}

}  // namespace engine::rpc
