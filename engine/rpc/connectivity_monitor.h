#pragma once

// Listeners of a "connected" flag: a value is passed on only when it differs
// from the last one passed.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace engine::rpc {

class ConnectivityMonitor {
 public:
  using Listener = std::function<void(bool connected)>;
  using ListenerId = std::uint64_t;

  virtual ~ConnectivityMonitor() = default;

  ListenerId addListener(Listener listener);
  void removeListener(ListenerId id);
  // Tells the listeners, unless the flag equals the last one told.
  void notifyConnected(bool connected);
  std::optional<bool> lastValue() const { return last_; }

 private:
  std::map<ListenerId, Listener> listeners_;
  ListenerId nextId_ = 1;
  std::optional<bool> last_;
};

}  // namespace engine::rpc
