// Loop-only objects used from another thread fail loudly in the test build.

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/virtual_scheduler.h"

namespace engine::async {
namespace {

using namespace std::chrono_literals;

TEST(LoopThreadCheckDeathTest, LoopOnlyObjectsRefuseOtherThreads) {
#ifndef TAVRIX_DEBUG_CHECKS
  // Returns from the test at once, so nothing below runs without the checks.
  GTEST_SKIP() << "the check exists in the test build only";
#endif
  // In this style each death test starts the test program anew and runs this test up to the
  // statement, instead of only forking a process that may have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  VirtualScheduler scheduler;
  ScopedScheduler install{scheduler};
  Completer<int> completer;
  auto future = completer.future();

  struct Case {
    const char* name;
    std::function<void()> use;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a micro-task", [&] { scheduler.postMicrotask([] {}); }, "Scheduler::postMicrotask"},
      {"a timer", [&] { scheduler.startTimer(1ms, [] {}); }, "starting a timer"},
      {"completing a future", [&] { completer.complete(1); }, "Completing a future"},
      {"a continuation", [&] { future.then([](int) {}); }, "A future's continuation"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The thread runs in the child process, so the completer here stays uncompleted for the later
    // cases. The message is a regular expression searched for in the child's stderr.
    EXPECT_DEATH(std::thread(c.use).join(), c.message);
  }
}

}  // namespace
}  // namespace engine::async
