// Coroutines bound to an owner's LifetimeGuard: co_await guard.bind(future)
// never resumes once the guard is disposed, and the frame goes away with the
// destructors of its locals. Under AddressSanitizer a resumed frame of a
// destroyed owner, or a frame destroyed twice, fails the run.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/virtual_scheduler.h"

namespace engine::async {
namespace {

// Counts its destruction: a local of the coroutine under test.
struct Probe {
  int* destroyed;
  ~Probe() { ++*destroyed; }
};

// An owner whose coroutines wait on futures and then use the owner.
class Owner {
 public:
  explicit Owner(int& probesDestroyed) : probesDestroyed_(probesDestroyed) {}

  std::vector<std::string> log;

  Future<int> addOne(Future<int> input) {
    Probe probe{&probesDestroyed_};
    log.push_back("started");
    const int value = co_await guard.bind(input);
    log.push_back("resumed with " + std::to_string(value));
    co_return value + 1;
  }

  // Waits through a second coroutine of the same owner.
  Future<int> addTwo(Future<int> input) {
    Probe probe{&probesDestroyed_};
    auto inner = addOne(input);
    const int value = co_await guard.bind(inner);
    log.push_back("outer resumed");
    co_return value + 1;
  }

  LifetimeGuard guard;  // last: disposed first

 private:
  int& probesDestroyed_;
};

class LifetimeGuardTest : public ::testing::Test {
 protected:
  VirtualScheduler scheduler;
  ScopedScheduler install{scheduler};
};

enum class Dispose { never, beforeTheAwait, whileWaiting, afterCompletion };

TEST_F(LifetimeGuardTest, ABoundCoroutineNeverResumesAfterDispose) {
  struct Case {
    const char* name;
    Dispose dispose;
    std::vector<std::string> log;
    bool succeeds;
  };
  const std::vector<Case> cases = {
      {"never disposed", Dispose::never, {"started", "resumed with 41"}, true},
      {"disposed before the await", Dispose::beforeTheAwait, {"started"}, false},
      {"disposed while waiting", Dispose::whileWaiting, {"started"}, false},
      {"disposed after completion", Dispose::afterCompletion, {"started", "resumed with 41"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int probes = 0;
    Owner owner(probes);
    Completer<int> input;
    if (c.dispose == Dispose::beforeTheAwait) owner.guard.dispose();
    auto result = owner.addOne(input.future());
    scheduler.runUntilIdle();
    if (c.dispose == Dispose::whileWaiting) {
      EXPECT_EQ(probes, 0) << "the frame waits";
      owner.guard.dispose();
      EXPECT_EQ(probes, 1) << "dispose destroys the waiting frame and its locals at once";
    }
    input.complete(41);
    scheduler.runUntilIdle();
    if (c.dispose == Dispose::afterCompletion) owner.guard.dispose();
    scheduler.runUntilIdle();

    EXPECT_EQ(owner.log, c.log);
    EXPECT_EQ(probes, 1) << "each frame's locals are destroyed exactly once";
    ASSERT_TRUE(result.isCompleted());
    if (c.succeeds) {
      EXPECT_EQ(result.get(), 42);
    } else {
      EXPECT_THROW(result.get(), DisposedError) << "the coroutine's own future tells its caller";
    }
  }
}

TEST_F(LifetimeGuardTest, DestroyingTheOwnerEndsItsNestedWaits) {
  int probes = 0;
  auto owner = std::make_unique<Owner>(probes);
  Completer<int> input;
  auto result = owner->addTwo(input.future());
  scheduler.runUntilIdle();
  owner.reset();  // resuming either frame now would touch a destroyed owner
  EXPECT_EQ(probes, 2) << "the outer and the inner frame";
  input.complete(1);
  scheduler.runUntilIdle();
  EXPECT_THROW(result.get(), DisposedError);
}

TEST_F(LifetimeGuardTest, AFinishedAwaitIsNoLongerBound) {
  int probes = 0;
  Owner owner(probes);
  Completer<int> failing;
  auto failed = owner.addOne(failing.future());
  failing.completeError(std::runtime_error("no answer"));
  auto succeeded = owner.addOne(Future<int>::value(1));
  scheduler.runUntilIdle();
  EXPECT_THROW(failed.get(), std::runtime_error) << "the error reaches the coroutine as without a guard";
  EXPECT_EQ(succeeded.get(), 2);
  EXPECT_EQ(probes, 2);

  owner.guard.dispose();  // destroying a finished frame again would be a double free
  scheduler.runUntilIdle();
  EXPECT_EQ(probes, 2);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"started", "started", "resumed with 1"}));
}

}  // namespace
}  // namespace engine::async
