/*
 * Asks a question again and again, passing each answer on and arming the next timer only when the
 * current one has been dealt with, so polls do not overlap.
 */
#include "ui/scaffold/desktop/zq_maintenance_polling.h"

#include <algorithm>
#include <exception>

#include "engine/log/logger.h"

namespace tavrix {

namespace {

const engine::log::Logger& maintenancePollingLogger() { return engine::log::Logger::get("ZQMaintenancePoller"); }

}  // namespace

ZQMaintenancePolling::ZQMaintenancePolling(Ask ask, Answer answer) : ask_(std::move(ask)), answer_(std::move(answer)) {}

void ZQMaintenancePolling::start() { timer_ = engine::async::Timer::run(std::chrono::milliseconds(0), guard_.bind([this] { poll(); })); }

void ZQMaintenancePolling::stop() {
  timer_.cancel();
  guard_.dispose();
}

// Doubles the period per failure: 0 failures give kPeriod, 2 give four times that, up to
// kLongestPause. The loop stops at the limit, so a large count cannot overflow.
std::chrono::milliseconds ZQMaintenancePolling::pauseAfter(int failures) {
  auto pause = kPeriod;
  for (int i = 0; i < failures && pause < kLongestPause; ++i) pause *= 2;
  return std::min(pause, kLongestPause);
}

void ZQMaintenancePolling::poll() {
  engine::async::Future<bool> asking;
  try {
    asking = ask_();
  } catch (...) {
    // An ask_ that throws at once becomes a failed future and takes the same retry path.
    asking = engine::async::Future<bool>::error(std::current_exception());
  }
  asking
      .then(guard_.bind([this](bool maintenance) {
        maintenancePollingLogger().finest(std::string("maintenance: ") + (maintenance ? "true" : "false"));
        failures_ = 0;
        // Caught here, so that a failing handler does not count as a failed poll.
        try {
          answer_(maintenance);
        } catch (const std::exception& e) {
          maintenancePollingLogger().warning(std::string("maintenance answer not handled: ") + e.what());
        }
        arm();
      }))
      .catchError(guard_.bind([this](std::exception_ptr) {
        ++failures_;
        maintenancePollingLogger().info("maintenance poll failed; next try in " + std::to_string(pauseAfter(failures_).count() / 1000) + " s");
        arm();
      }));
}

void ZQMaintenancePolling::arm() { timer_ = engine::async::Timer::run(pauseAfter(failures_), guard_.bind([this] { poll(); })); }

}  // namespace tavrix
