/*
 * Checks that a listener hears a connectivity flag only when it differs from the one before.
 */
#include "engine/rpc/connectivity_monitor.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::rpc {
namespace {

TEST(ConnectivityMonitorTest, PassesAFlagOnlyWhenItChanges) {
  ConnectivityMonitor monitor;
  std::vector<bool> heard;
  auto id = monitor.addListener([&](bool connected) { heard.push_back(connected); });
  monitor.notifyConnected(true);
  monitor.notifyConnected(true);
  monitor.notifyConnected(false);
  monitor.removeListener(id);
  // With the listener gone nothing is heard, but the monitor still takes in the new value.
  monitor.notifyConnected(true);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(monitor.lastValue(), true);
}

}  // namespace
}  // namespace engine::rpc
