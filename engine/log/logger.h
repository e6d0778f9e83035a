#pragma once

// Named loggers with levels and one root level.
//
// There are no per-logger levels: a record is written when its level is at or
// above the root level (WARNING unless set otherwise), so isLoggable() is one
// comparison. Loggable records go to every installed handler.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level : int {
  ALL = 0,
  FINEST = 300,
  FINER = 400,
  FINE = 500,
  CONFIG = 700,
  INFO = 800,
  WARNING = 900,
  SEVERE = 1000,
  SHOUT = 1200,
  OFF = 2000,
};

// "FINEST", "CONFIG", "INFO", ...; a value between the named ones gives the
// name of the next lower one.
std::string_view levelName(Level level);

struct LogRecord {
  Level level = Level::INFO;
  std::string loggerName;
  std::string message;
  std::int64_t timeMillis = 0;  // since the epoch, UTC
};

namespace detail {
extern int rootLevelValue;
}

void setRootLevel(Level level);
Level rootLevel();

using Handler = std::function<void(const LogRecord&)>;
using HandlerId = std::uint64_t;
HandlerId addHandler(Handler handler);
void removeHandler(HandlerId id);
void clearHandlers();

class Logger {
 public:
  // The one logger of this name, made on first use; it lives for the whole run.
  static Logger& get(std::string_view name);

  const std::string& name() const { return name_; }

  bool isLoggable(Level level) const { return static_cast<int>(level) >= detail::rootLevelValue; }

  // Sends a record to the handlers when the level is loggable. The time is
  // the current scheduler's.
  void log(Level level, std::string_view message) const;

  void finest(std::string_view message) const { log(Level::FINEST, message); }
  void config(std::string_view message) const { log(Level::CONFIG, message); }
  void info(std::string_view message) const { log(Level::INFO, message); }
  void warning(std::string_view message) const { log(Level::WARNING, message); }
  void severe(std::string_view message) const { log(Level::SEVERE, message); }

  explicit Logger(std::string name) : name_(std::move(name)) {}
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;

 private:
  std::string name_;
};

}  // namespace engine::log
