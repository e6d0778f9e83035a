/*
 * Covers a log record's way from a Logger to a written line: the level check, the suppression by
 * logger name and message, the line format and the choice of output stream. Time comes from a
 * virtual scheduler started at a fixed instant, so the lines can be compared as exact text. The
 * root level and the handlers outlive a single test, so the fixture restores both.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "engine/log/log_format.h"
#include "engine/log/logger.h"

namespace engine::log {
namespace {

using namespace std::chrono_literals;

// 2026-01-01T00:00:00Z, 01:00 in Amsterdam.
constexpr std::int64_t kNewYear = 1767225600000;

class LogTest : public ::testing::Test {
 protected:
  engine::async::VirtualScheduler scheduler{kNewYear};
  engine::async::ScopedScheduler install{scheduler};
  Level savedLevel = rootLevel();
  std::vector<HandlerId> handlers;

  ~LogTest() override {
    // The default handler writes to streams that are locals of the test and already gone here, so
    // it must be removed before anything logs again.
    for (HandlerId id : handlers) removeHandler(id);
    setRootLevel(savedLevel);
  }
};

TEST_F(LogTest, LineFormat) {
  struct Case {
    LogRecord record;
    std::int64_t previous;
    std::string line;
  };
  // The number after the time is the record's time minus the previous one: 123 - 78 = 45. It is
  // padded to six places, and a longer one such as 3600000 is written in full. The third case lies
  // 180 days later, in summer time, hence 02:00 instead of 01:00.
  const Case cases[] = {
      {{Level::INFO, "ZQFoo", "hello", kNewYear + 123}, kNewYear + 78,
       "INFO   : 2026-01-01 01:00:00.123:     45 ZQFoo:hello"},
      {{Level::WARNING, "Main", "", kNewYear + 3600000}, kNewYear, "WARNING: 2026-01-01 02:00:00.000: 3600000 Main:"},
      {{Level::SEVERE, "X", "a: b", kNewYear + 15552000000}, kNewYear + 15552000000,
       "SEVERE : 2026-06-30 02:00:00.000:      0 X:a: b"},
      {{Level::FINEST, "ZQBar", "ZQChangeNotifier disposed", kNewYear}, kNewYear,
       "\x1b[37;44mFINEST : 2026-01-01 01:00:00.000:      0 ZQBar:ZQChangeNotifier disposed\x1b[0m"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatLine(c.record, c.previous), c.line);
  EXPECT_EQ(formatLocalTime(kNewYear - 1), "2026-01-01 00:59:59.999");
}

TEST_F(LogTest, Filters) {
  struct Case {
    std::string logger;
    std::string message;
    bool suppressed;
  };
  const Case cases[] = {
      {"MyApp", "x", true},
      {"IApplicationImpl", "x", true},
      {"EventBusExtension", "x", true},
      {"ZQMetadataContainer", "x", true},
      {"ZQChangeNotifier", "x", true},
      {"ZQRecordEntityChangedSelector", "x", true},
      {"ZQFoo", "ZQFoo.ON_Notify", true},
      {"ZQFoo", "ZQFoo.EB_EntityCreated(42)", true},
      {"ZQFoo", "EB_ServerTime", true},
      {"ZQFoo", "ZQFoo.ON_SaveClick", false},
      {"Main", "Update customer theme", false},
      {"app", "lower case is another name", false},
  };
  for (const auto& c : cases) {
    // The records are SEVERE, so what is dropped here is dropped for its name or message and not
    // for its level.
    EXPECT_EQ(isSuppressed({Level::SEVERE, c.logger, c.message, 0}), c.suppressed) << c.logger << " / " << c.message;
  }
}

TEST_F(LogTest, DefaultHandlerWritesLoggableRecordsToTheRightStream) {
  std::ostringstream out, err;
  handlers.push_back(installDefaultHandler(out, err));
  EXPECT_EQ(rootLevel(), Level::WARNING);
  auto& log = Logger::get("ZQStore");
  EXPECT_EQ(&log, &Logger::get("ZQStore"));
  EXPECT_FALSE(log.isLoggable(Level::INFO));
  EXPECT_TRUE(log.isLoggable(Level::WARNING));

  // The first line's difference of 10 counts from the clock's start. The second is written at 22
  // ms, giving 22 - 10 = 12 although another logger's record was dropped at 15 ms.
  scheduler.advance(10ms);
  log.info("dropped by level");
  log.warning("first");
  scheduler.advance(5ms);
  Logger::get("MyApp").severe("dropped by name");
  scheduler.advance(7ms);
  log.severe("second");
  setRootLevel(Level::ALL);
  log.finest("third");

  // The difference counts from the last written line, not from dropped ones.
  EXPECT_EQ(err.str(),
            "WARNING: 2026-01-01 01:00:00.010:     10 ZQStore:first\n"
            "SEVERE : 2026-01-01 01:00:00.022:     12 ZQStore:second\n");
  EXPECT_EQ(out.str(), "FINEST : 2026-01-01 01:00:00.022:      0 ZQStore:third\n");
}

}  // namespace
}  // namespace engine::log
