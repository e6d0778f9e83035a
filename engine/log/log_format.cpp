#include "engine/log/log_format.h"

#include <array>
#include <charconv>
#include <ctime>
#include <iostream>
#include <memory>
#include <string_view>

#include "engine/async/scheduler.h"

namespace engine::log {

namespace {

constexpr std::array<std::string_view, 5> kSuppressedLoggers = {
    "App", "EventBusExtension", "ZQMetadataContainer", "ZQChangeNotifier", "EntityChangedSelector"};

// Handler names as the code spells them (without the leading underscore).
constexpr std::array<std::string_view, 8> kSuppressedHandlers = {
    "EB_EntityCreated", "EB_EntityDeleted", "EB_EntityUpdated", "EB_MachineMetrics",
    "EB_QueueMetrics",  "EB_ServerTime",    "ON_Message",       "ON_Notify"};

constexpr std::string_view kWhiteOnBlue = "\x1b[37;44m";
constexpr std::string_view kReset = "\x1b[0m";

void appendNumber(std::string& out, std::int64_t value, std::size_t width, char fill) {
  std::array<char, 24> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  const auto length = static_cast<std::size_t>(end - buffer.data());
  if (length < width) out.append(width - length, fill);
  out.append(buffer.data(), length);
}

bool containsAny(std::string_view text, const auto& needles) {
  for (std::string_view needle : needles) {
    if (text.find(needle) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

bool isSuppressed(const LogRecord& record) {
  return containsAny(record.loggerName, kSuppressedLoggers) || containsAny(record.message, kSuppressedHandlers);
}

std::string formatLocalTime(std::int64_t millis) {
  std::int64_t seconds = millis / 1000;
  std::int64_t ms = millis % 1000;
  if (ms < 0) {
    ms += 1000;
    --seconds;
  }
  const auto t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  std::string out;
  out.reserve(23);
  appendNumber(out, local.tm_year + 1900, 4, '0');
  out += '-';
  appendNumber(out, local.tm_mon + 1, 2, '0');
  out += '-';
  appendNumber(out, local.tm_mday, 2, '0');
  out += ' ';
  appendNumber(out, local.tm_hour, 2, '0');
  out += ':';
  appendNumber(out, local.tm_min, 2, '0');
  out += ':';
  appendNumber(out, local.tm_sec, 2, '0');
  out += '.';
  appendNumber(out, ms, 3, '0');
  return out;
}

std::string formatLine(const LogRecord& record, std::int64_t previousMillis) {
  std::string line;
  line.reserve(48 + record.loggerName.size() + record.message.size());
  const std::string_view name = levelName(record.level);
  line += name;
  if (name.size() < 7) line.append(7 - name.size(), ' ');
  line += ": ";
  line += formatLocalTime(record.timeMillis);
  line += ": ";
  appendNumber(line, record.timeMillis - previousMillis, 6, ' ');
  line += ' ';
  line += record.loggerName;
  line += ':';
  line += record.message;
  if (line.find("ZQChangeNotifier") != std::string::npos) {
    line.insert(0, kWhiteOnBlue);
    line += kReset;
  }
  return line;
}

HandlerId installDefaultHandler() { return installDefaultHandler(std::cout, std::cerr); }

HandlerId installDefaultHandler(std::ostream& out, std::ostream& err) {
  setRootLevel(Level::WARNING);
  auto previous = std::make_shared<std::int64_t>(engine::async::nowMillis());
  return addHandler([previous, &out, &err](const LogRecord& record) {
    if (isSuppressed(record)) return;
    const std::string line = formatLine(record, *previous);
    *previous = record.timeMillis;
    std::ostream& stream = static_cast<int>(record.level) < static_cast<int>(Level::WARNING) ? out : err;
    stream << line << '\n' << std::flush;
  });
}

}  // namespace engine::log
