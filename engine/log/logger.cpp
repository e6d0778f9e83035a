#include "engine/log/logger.h"

#include <map>
#include <memory>
#include <unordered_map>

#include "engine/async/scheduler.h"

namespace engine::log {

namespace detail {
int rootLevelValue = static_cast<int>(Level::WARNING);
}

namespace {

struct Registry {
  std::unordered_map<std::string, std::unique_ptr<Logger>> loggers;
  std::map<HandlerId, Handler> handlers;
  HandlerId nextHandler = 1;
};

// Never destroyed: objects destroyed at exit may still log.
Registry& registry() {
  static Registry* instance = new Registry();
  return *instance;
}

}  // namespace

std::string_view levelName(Level level) {
  const int v = static_cast<int>(level);
  if (v >= static_cast<int>(Level::OFF)) return "OFF";
  if (v >= static_cast<int>(Level::SHOUT)) return "SHOUT";
  if (v >= static_cast<int>(Level::SEVERE)) return "SEVERE";
  if (v >= static_cast<int>(Level::WARNING)) return "WARNING";
  if (v >= static_cast<int>(Level::INFO)) return "INFO";
  if (v >= static_cast<int>(Level::CONFIG)) return "CONFIG";
  if (v >= static_cast<int>(Level::FINE)) return "FINE";
  if (v >= static_cast<int>(Level::FINER)) return "FINER";
  if (v >= static_cast<int>(Level::FINEST)) return "FINEST";
  return "ALL";
}

void setRootLevel(Level level) { detail::rootLevelValue = static_cast<int>(level); }

Level rootLevel() { return static_cast<Level>(detail::rootLevelValue); }

HandlerId addHandler(Handler handler) {
  auto& r = registry();
  const HandlerId id = r.nextHandler++;
  r.handlers.emplace(id, std::move(handler));
  return id;
}

void removeHandler(HandlerId id) { registry().handlers.erase(id); }

void clearHandlers() { registry().handlers.clear(); }

Logger& Logger::get(std::string_view name) {
  auto& loggers = registry().loggers;
  std::string key(name);
  auto it = loggers.find(key);
  if (it == loggers.end()) it = loggers.emplace(key, std::make_unique<Logger>(key)).first;
  return *it->second;
}

void Logger::log(Level level, std::string_view message) const {
  if (!isLoggable(level)) return;
  auto& handlers = registry().handlers;
  if (handlers.empty()) return;
  const LogRecord record{level, name_, std::string(message), engine::async::nowMillis()};
  // A handler may add or remove handlers: run over a copy.
  auto current = handlers;
  for (auto& [id, handler] : current) handler(record);
}

}  // namespace engine::log
