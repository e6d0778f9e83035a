// co_await outcomeOf(guard, future): the coroutine gets the value or keeps
// the failure to handle it; disposal is no failure to handle and passes
// through, ending the waiting coroutine.

#include "engine/async/outcome.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/virtual_scheduler.h"

namespace engine::async {
namespace {

// Rethrowing is the way to read what an exception_ptr holds. The pointer must not be null, and an
// exception that does not derive from std::exception leaves this function uncaught.
std::string whatOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  }
}

// An owner that waits on a call and writes down what it got.
class Waiter {
 public:
  std::vector<std::string> log;

  // Logs exactly one entry if the await gives an outcome. On disposal the coroutine ends at the
  // co_await, so the log stays empty, which is how the tests tell the two apart.
  Future<void> wait(Future<int> call) {
    auto answer = co_await outcomeOf(guard, call);
    // failed() is asked first, because value() of a failed outcome throws instead of returning.
    log.push_back(answer.failed() ? "failed: " + whatOf(answer.failure()) : "value " + std::to_string(answer.value()));
  }

  Future<void> waitVoid(Future<void> call) {
    auto done = co_await outcomeOf(guard, call);
    log.push_back(done.failed() ? "failed: " + whatOf(done.failure()) : "done");
  }

  LifetimeGuard guard;  // last: disposed first
};

class OutcomeTest : public ::testing::Test {
 protected:
  VirtualScheduler scheduler;
  ScopedScheduler install{scheduler};
};

// The two disposals differ in their source: calleeDisposed fails the awaited call with
// DisposedError, while waiterDisposed disposes the guard of the waiter itself.
enum class Ending { value, failure, calleeDisposed, waiterDisposed };

TEST_F(OutcomeTest, GivesTheValueKeepsTheFailureAndLetsDisposalThrough) {
  struct Case {
    const char* name;
    Ending ending;
    std::vector<std::string> log;
    bool waiterDisposed;  // the waiting coroutine's own future fails with DisposedError
  };
  const std::vector<Case> cases = {
      {"a value", Ending::value, {"value 41"}, false},
      {"a failure is kept", Ending::failure, {"failed: no answer"}, false},
      {"the callee's owner went away", Ending::calleeDisposed, {}, true},
      {"the waiter went away", Ending::waiterDisposed, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Waiter waiter;
    Completer<int> call;
    auto waiting = waiter.wait(call.future());
    // Lets the coroutine reach its co_await, so that the ending below meets one that is already
    // waiting.
    scheduler.runUntilIdle();
    switch (c.ending) {
      case Ending::value:
        call.complete(41);
        break;
      case Ending::failure:
        call.completeError(std::runtime_error("no answer"));
        break;
      case Ending::calleeDisposed:
        // Arrives by the same path as "no answer" above; only the type of the error makes it pass
        // through instead of being kept.
        call.completeError(DisposedError());
        break;
      case Ending::waiterDisposed:
        waiter.guard.dispose();
        // The value comes after the disposal and must not reach the log.
        call.complete(41);
        break;
    }
    scheduler.runUntilIdle();

    EXPECT_EQ(waiter.log, c.log);
    // Asserted before get(): even a disposed waiter must leave its caller a completed future, not
    // one that stays pending.
    ASSERT_TRUE(waiting.isCompleted());
    if (c.waiterDisposed) {
      EXPECT_THROW(waiting.get(), DisposedError);
    } else {
      EXPECT_NO_THROW(waiting.get()) << "a handled failure does not fail the waiting coroutine";
    }
  }
}

TEST_F(OutcomeTest, AVoidCallGivesDoneOrItsFailure) {
  Waiter waiter;
  // Both futures are complete before they are awaited, so this also covers a wait with nothing
  // left to wait for.
  auto succeeding = waiter.waitVoid(Future<void>::value());
  auto failing = waiter.waitVoid(Future<void>::error(std::runtime_error("refused")));
  scheduler.runUntilIdle();
  EXPECT_EQ(waiter.log, (std::vector<std::string>{"done", "failed: refused"}));
  EXPECT_NO_THROW(succeeding.get());
  EXPECT_NO_THROW(failing.get());
}

TEST(OutcomeValueTest, TheValueOfAFailedOutcomeRethrowsItsFailure) {
  const Outcome<int> failed(std::make_exception_ptr(std::runtime_error("no answer")));
  EXPECT_THROW(failed.value(), std::runtime_error);
  // The fallback replaces the failure: valueOr(-1) gives -1 where value() throws, and the stored 7
  // where there is a value.
  EXPECT_EQ(failed.valueOr(-1), -1);
  const Outcome<int> valued(7);
  EXPECT_EQ(valued.value(), 7);
  EXPECT_EQ(valued.valueOr(-1), 7);
}

}  // namespace
}  // namespace engine::async
