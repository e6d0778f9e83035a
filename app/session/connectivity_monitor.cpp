/*
 * Construction alone starts the timer, whose callback calls the inherited notifyConnected(true);
 * nothing restarts it.
 */
#include "app/session/connectivity_monitor.h"

namespace tavrix {

ConnectivityMonitor::ConnectivityMonitor()
    : connected_(engine::async::Timer::run(kConnectedDelay, [this] { notifyConnected(true); })) {}

ConnectivityMonitor::~ConnectivityMonitor() = default;

}  // namespace tavrix
