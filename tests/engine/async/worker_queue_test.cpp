// The way back to the loop: a WorkerQueue's task runs on a worker thread and
// its reply on the loop, through the scheduler (virtual time in tests); a
// LoopReply carried by a GLib callback does the same.

#include <gtest/gtest.h>

#include <glib.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/async/loop_reply.h"
#include "engine/async/timer.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/async/worker_queue.h"

namespace engine::async {
namespace {

using namespace std::chrono_literals;

class WorkerQueueTest : public ::testing::Test {
 protected:
  // Declaration order matters: members are destroyed in reverse, so the queue goes first, then the
  // installation, and the scheduler last, after nothing can refer to it through `install`.
  VirtualScheduler scheduler;
  ScopedScheduler install{scheduler};
  WorkerQueue queue;
  const std::thread::id loop = std::this_thread::get_id();
};

TEST_F(WorkerQueueTest, TheTaskRunsOnAWorkerAndItsReplyOnTheLoopBeforeLaterTimers) {
  std::vector<std::string> order;
  std::thread::id taskThread;
  std::thread::id replyThread;
  // The timer is set before the task is queued, so the reply can't come first merely by being
  // registered first.
  Timer::run(5ms, [&] { order.push_back("timer"); });
  queue.run([] { return std::this_thread::get_id(); }).then([&](std::thread::id worker) {
    taskThread = worker;
    replyThread = std::this_thread::get_id();
    order.push_back("reply");
  });
  EXPECT_TRUE(order.empty()) << "nothing comes back before the loop turns";
  scheduler.advance(5ms);
  EXPECT_NE(taskThread, loop);
  EXPECT_EQ(replyThread, loop);
  EXPECT_EQ(order, (std::vector<std::string>{"reply", "timer"})) << "work off the loop takes no virtual time";
}

TEST_F(WorkerQueueTest, TasksRunInOrderAndFailuresComeBackAsErrors) {
  auto trail = std::make_shared<std::string>();  // touched by the tasks only, one after the other
  std::vector<Future<std::string>> steps;
  for (const char* step : {"a", "b", "c"}) {
    // The lambda returns a std::string by value, so each future holds a snapshot: "a", "ab", then
    // "abc". The last one alone proves the order of all three.
    steps.push_back(queue.run([trail, step] { return *trail += step; }));
  }
  // The exception ends up in this task's future; the worker goes on, which the next task's
  // completion shows.
  auto failed = queue.run([]() -> int { throw std::runtime_error("disk full"); });
  auto done = queue.run([] {});
  scheduler.runUntilIdle();
  EXPECT_EQ(steps[2].get(), "abc");
  EXPECT_THROW(failed.get(), std::runtime_error);
  EXPECT_TRUE(done.isCompleted());
  EXPECT_FALSE(done.hasError());
}

// An owner that asks the worker and uses the answer.
struct Asker {
  explicit Asker(WorkerQueue& queue) : queue(queue) {}
  WorkerQueue& queue;
  std::vector<int> answers;
  Future<void> askCoroutine() {
    auto asking = queue.run([] { return 1; });
    // If the guard is disposed while this waits, the co_await throws DisposedError, so `answers`
    // is not touched and the error becomes the coroutine's own result.
    answers.push_back(co_await guard.bind(asking));
  }
  void askContinuation() {
    queue.run([] { return 2; }).then(guard.bind([this](int n) { answers.push_back(n); }));
  }
  // Declared last so that it is destroyed first: the replies are cut off while `answers` still
  // exists.
  LifetimeGuard guard;
};

TEST_F(WorkerQueueTest, ADisposedOwnersReplyDoesNotRun) {
  auto asker = std::make_unique<Asker>(queue);
  auto asked = asker->askCoroutine();
  asker->askContinuation();
  asker.reset();  // the replies would touch freed memory if they ran
  scheduler.runUntilIdle();
  EXPECT_THROW(asked.get(), DisposedError);

  // The counterpart with a living owner: it shows that both ways of asking do deliver when nothing
  // is disposed.
  Asker live(queue);
  live.askCoroutine();
  live.askContinuation();
  scheduler.runUntilIdle();
  EXPECT_EQ(live.answers, (std::vector<int>{1, 2}));
}

TEST_F(WorkerQueueTest, AReplyCarriedByAGLibCallbackCompletesOnTheLoop) {
  LoopReply<std::string> reply;
  auto answer = reply.future();
  g_idle_add(
      [](gpointer data) -> gboolean {
        // adopt takes back the ownership that release() gave up below. Removing the source
        // afterwards keeps the callback from adopting the same pointer twice.
        LoopReply<std::string>::adopt(data).complete("from GLib");
        return G_SOURCE_REMOVE;
      },
      std::move(reply).release());
  // g_idle_add uses GLib's real main context, which the virtual scheduler does not drive. The
  // iterations don't block and stop after 100, so a lost reply fails the test instead of hanging
  // it.
  for (int turns = 0; !answer.isCompleted() && turns < 100; ++turns) g_main_context_iteration(nullptr, FALSE);
  ASSERT_TRUE(answer.isCompleted());
  EXPECT_EQ(answer.get(), "from GLib");

  std::optional<LoopReply<int>> dropped{LoopReply<int>()};
  auto never = dropped->future();
  dropped.reset();
  scheduler.runUntilIdle();
  EXPECT_THROW(never.get(), std::logic_error) << "a reply dropped without an outcome does not leave its caller waiting";
}

}  // namespace
}  // namespace engine::async
