#pragma once

// Virtual time and captured log records for the reactive tests.

#include <string>
#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "engine/log/logger.h"

namespace tavrix::testing {

class LogCapture {
 public:
  LogCapture() : previous_(engine::log::rootLevel()) {
    engine::log::setRootLevel(engine::log::Level::ALL);
    id_ = engine::log::addHandler([this](const engine::log::LogRecord& r) { records.push_back(r); });
  }
  ~LogCapture() {
    engine::log::removeHandler(id_);
    engine::log::setRootLevel(previous_);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Messages of one logger at one level, in order.
  std::vector<std::string> messages(const std::string& logger, engine::log::Level level) const {
    std::vector<std::string> out;
    for (const auto& r : records) {
      if (r.loggerName == logger && r.level == level) out.push_back(r.message);
    }
    return out;
  }
  bool contains(const std::string& logger, engine::log::Level level, const std::string& part) const {
    for (const auto& m : messages(logger, level)) {
      if (m.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<engine::log::LogRecord> records;

 private:
  engine::log::Level previous_;
  engine::log::HandlerId id_ = 0;
};

// Installs a virtual scheduler for the test's lifetime.
class VirtualTime {
 public:
  VirtualTime() : scope_(scheduler) {}
  engine::async::VirtualScheduler scheduler;

 private:
  engine::async::ScopedScheduler scope_;
};

}  // namespace tavrix::testing
