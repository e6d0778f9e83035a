#pragma once

// The client's connectivity monitor: reports "connected" once, three seconds
// after its creation (on the scheduler's clock), and never "not connected".

#include "engine/async/timer.h"
#include "engine/rpc/connectivity_monitor.h"

namespace tavrix {

class ConnectivityMonitor final : public engine::rpc::ConnectivityMonitor {
 public:
  static constexpr engine::async::Millis kConnectedDelay{3000};

  ConnectivityMonitor();
  ~ConnectivityMonitor() override;
  ConnectivityMonitor(const ConnectivityMonitor&) = delete;
  ConnectivityMonitor& operator=(const ConnectivityMonitor&) = delete;

 private:
  engine::async::ScopedTimer connected_;
};

}  // namespace tavrix
