/*
 * Drives micro-tasks, timers and end-of-turn work on a real GLib main loop and checks the order in
 * which they run. A test queues its work first, then calls run(), which blocks until a timer
 * callback calls quit(). Callbacks append to the shared log or to locals of the test, which are
 * compared after run() returns. They reach these by reference or raw pointer, which holds because
 * the test body stays on the stack while the loop runs.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/glib_scheduler.h"
#include "engine/async/timer.h"

namespace engine::async {
namespace {

using namespace std::chrono_literals;

// Runs the default main context until quit() or a safety limit of 5 s.
class GLibSchedulerTest : public ::testing::Test {
 protected:
  GLibScheduler scheduler;
  // Declared after the scheduler, so it is destroyed before it: the scheduler outlives its
  // installation.
  ScopedScheduler install{scheduler};
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  std::vector<std::string> log;

  ~GLibSchedulerTest() override { g_main_loop_unref(loop); }

  void run() {
    // The lambda captures nothing, so that it converts to the plain function pointer GLib takes;
    // the loop travels through the data argument.
    const guint limit = g_timeout_add(
        5000,
        [](gpointer data) {
          // Records the failure without leaving the callback, so the quit below still ends the
          // blocked run().
          ADD_FAILURE() << "loop did not finish";
          g_main_loop_quit(static_cast<GMainLoop*>(data));
          return G_SOURCE_REMOVE;
        },
        loop);
    g_main_loop_run(loop);
    g_source_remove(limit);
  }
  void quit() { g_main_loop_quit(loop); }
};

TEST_F(GLibSchedulerTest, MicrotasksRunBeforeTimersOnTheRealLoop) {
  Timer::run(0ms, [&] {
    log.push_back("timer 1");
    // Queued while "timer 2" is already due, yet it must run before it.
    scheduleMicrotask([&] { log.push_back("micro from timer 1"); });
  });
  runLater([&] { log.push_back("timer 2"); });
  Timer::run(5ms, [&] { quit(); });
  scheduleMicrotask([&] {
    log.push_back("micro");
    scheduleMicrotask([&] { log.push_back("nested micro"); });
  });
  run();
  EXPECT_EQ(log, (std::vector<std::string>{"micro", "nested micro", "timer 1", "micro from timer 1", "timer 2"}));
}

TEST_F(GLibSchedulerTest, IoCallbacksRunThroughTheSchedulerDrainMicrotasksFirst) {
  // Stands for a libsoup callback: a plain GLib source of default priority.
  struct Ctx {
    std::vector<std::string>* log;
  } ctx{&log};
  g_idle_add(
      [](gpointer data) {
        auto* log = static_cast<Ctx*>(data)->log;
        // The log pointer is captured by value, because the continuation uses it after this lambda
        // has returned.
        Scheduler::current().runCallback([log] {
          log->push_back("io");
          Future<int>::value(1).then([log](int) { log->push_back("continuation of io"); });
        });
        return G_SOURCE_REMOVE;
      },
      &ctx);
  runLater([&] { log.push_back("timer"); });
  Timer::run(3ms, [&] { quit(); });
  run();
  ASSERT_EQ(log.size(), 3u);
  // The order of "timer" and "io" is left open; only the continuation must come directly after
  // "io".
  const auto io = std::find(log.begin(), log.end(), "io");
  ASSERT_NE(io, log.end());
  EXPECT_EQ(*(io + 1), "continuation of io");
}

// Work for the end of a turn waits for every I/O callback of the turn (each
// followed by its micro-tasks), and runs before the next turn's.
TEST_F(GLibSchedulerTest, EndOfTurnWorkRunsAfterTheTurnsIoCallbacks) {
  // Two plain GLib sources, ready together: one turn dispatches both.
  struct Ctx {
    std::vector<std::string>* log;
    int n;
  } first{&log, 1}, second{&log, 2};
  auto io = [](gpointer data) -> gboolean {
    auto* ctx = static_cast<Ctx*>(data);
    Scheduler::current().runCallback([ctx] {
      ctx->log->push_back("io " + std::to_string(ctx->n));
      scheduleMicrotask([ctx] { ctx->log->push_back("micro of io " + std::to_string(ctx->n)); });
      // Posted during the first callback, but must wait until "io 2" and its micro-task are
      // through.
      Scheduler::current().postAtEndOfTurn([ctx] { ctx->log->push_back("end of turn " + std::to_string(ctx->n)); });
    });
    return G_SOURCE_REMOVE;
  };
  g_idle_add(io, &first);
  g_idle_add(io, &second);
  Timer::run(3ms, [&] { quit(); });
  run();
  EXPECT_EQ(log, (std::vector<std::string>{"io 1", "micro of io 1", "io 2", "micro of io 2", "end of turn 1",
                                           "end of turn 2"}));
}

TEST_F(GLibSchedulerTest, CancelledAndPeriodicTimersOnTheRealLoop) {
  int cancelledFired = 0;
  Timer doomed = Timer::run(1ms, [&] { ++cancelledFired; });
  doomed.cancel();
  std::vector<int> ticks;
  Timer::periodic(1ms, [&](Timer& self) {
    ticks.push_back(self.tick());
    if (self.tick() == 3) {
      self.cancel();
      // Started only at the third tick: 5 ms leaves room for a fourth 1 ms tick to show up if the
      // cancel had no effect.
      Timer::run(5ms, [&] { quit(); });
    }
  });
  run();
  EXPECT_EQ(cancelledFired, 0);
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
  EXPECT_GT(scheduler.now(), 1700000000000);
}

}  // namespace
}  // namespace engine::async
