#pragma once

// The application's log line format and filters.
//
// A line reads: the level name padded to 7, ": ", the local time
// (year-month-day hours:minutes:seconds.milliseconds), ": ", the milliseconds
// since the previously written line padded to 6, a blank, the logger name,
// ":" and the message. A line that mentions ZQChangeNotifier is written white
// on blue.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/log/logger.h"

namespace engine::log {

// True for records the application never writes: those of chatty loggers
// (names containing "App", "EventBusExtension", "ZQMetadataContainer",
// "ZQChangeNotifier", "EntityChangedSelector") and those whose message names
// a notification handler (EB_EntityCreated, ON_Message, ...).
bool isSuppressed(const LogRecord& record);

// "2026-01-01 01:00:00.123" in the local time zone.
std::string formatLocalTime(std::int64_t millis);

// The line for a record (without line end), given the time of the previously
// written line.
std::string formatLine(const LogRecord& record, std::int64_t previousMillis);

// The application's logging set-up: root level WARNING, and one handler that
// drops suppressed records and writes the others, below WARNING to `out`,
// WARNING and above to `err`. The first line measures from the moment of
// installation. Returns the handler's id.
HandlerId installDefaultHandler();
HandlerId installDefaultHandler(std::ostream& out, std::ostream& err);

}  // namespace engine::log
