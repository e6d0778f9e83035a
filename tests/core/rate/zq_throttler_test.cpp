/*
 * Checks when a throttler and a debouncer pass on the events of a stream, to the millisecond of
 * virtual time. A test binds the transformer to source_, listens, schedules its events with at()
 * and only then advances the clock, so nothing happens while it is being set up. What reaches the
 * listener is stored with its time in emitted_, errors_ and doneAt_ and compared as a whole. The
 * tests after the table cover cancelling, errors, pausing and broadcast sources.
 */
#include "core/rate/zq_throttler.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/virtual_scheduler.h"

namespace tavrix {
namespace {

using engine::async::Millis;
using engine::async::StreamController;
using engine::async::StreamSubscription;
using engine::async::Timer;

struct Emitted {
  std::int64_t at;
  std::string value;
  // Lets whole lists of events be compared, both time and value.
  bool operator==(const Emitted&) const = default;
};

class RateTest : public ::testing::Test {
 protected:
  std::int64_t elapsed() const { return scheduler_.now() - start_; }
  // The delay counts from the call. The tests call this before the clock moves, so ms equals the
  // elapsed() seen when fn runs.
  void at(std::int64_t ms, std::function<void()> fn) { Timer::run(Millis(ms), std::move(fn)); }

  // Listens to the transformed stream and records what reaches the listener.
  StreamSubscription record(const engine::async::Stream<std::string>& stream) {
    return stream.listen([this](const std::string& v) { emitted_.push_back({elapsed(), v}); },
                         [this](std::exception_ptr) { errors_.push_back(elapsed()); },
                         [this] { doneAt_ = elapsed(); });
  }

  engine::async::VirtualScheduler scheduler_;
  engine::async::ScopedScheduler scoped_{scheduler_};
  // Reads the clock during construction and must therefore be declared after scheduler_.
  std::int64_t start_ = scheduler_.now();
  StreamController<std::string> source_;
  std::vector<Emitted> emitted_;
  std::vector<std::int64_t> errors_;
  // Empty as long as the stream hasn't ended, which differs from an end at 0.
  std::optional<std::int64_t> doneAt_;
};

struct ThrottleCase {
  const char* name;
  std::vector<std::pair<std::int64_t, std::string>> events;
  // Without a value the source stays open, and no end is expected either.
  std::optional<std::int64_t> endAt;
  std::vector<Emitted> expected;
  std::optional<std::int64_t> expectedDoneAt;
};

class ThrottleCases : public RateTest, public ::testing::WithParamInterface<ThrottleCase> {};

// An event in a quiet period passes at once and opens a window of 100 ms. Later events in it
// replace each other, and the last goes out when it ends. In "burst", a passes at 0, b at 30 is
// replaced by c at 60, and c follows at 100.
TEST_P(ThrottleCases, LetsThroughTheFirstAtOnceAndTheLastAtTheWindowsEnd) {
  const auto& c = GetParam();
  record(ZQThrottler<std::string>(Millis(100)).bind(source_.stream()));
  // The value is copied into the callback, which runs only when the clock advances, after this
  // loop has ended.
  for (const auto& [time, value] : c.events) at(time, [this, value] { source_.add(value); });
  if (c.endAt) at(*c.endAt, [this] { source_.close(); });
  // Far enough for the whole table: the last event comes at 260, and its window ends at 360.
  scheduler_.advance(Millis(1000));
  EXPECT_EQ(emitted_, c.expected);
  EXPECT_EQ(doneAt_, c.expectedDoneAt);
}

// Closing the source doesn't shorten an open window: with the end at 50, b still waits until 100
// and the end follows it. With nothing pending the end also comes at 100, but once the window is
// over it passes at once, as at 150. In "longBurst", c arrives at 100 and still belongs to the
// window ending then. An event sent at a window's end opens no new one, so g passes at 260
// although f went out only 59 ms earlier.
INSTANTIATE_TEST_SUITE_P(
    Throttle, ThrottleCases,
    ::testing::Values(
        ThrottleCase{"single", {{0, "a"}}, std::nullopt, {{0, "a"}}, std::nullopt},
        ThrottleCase{"burst", {{0, "a"}, {30, "b"}, {60, "c"}}, std::nullopt, {{0, "a"}, {100, "c"}}, std::nullopt},
        ThrottleCase{"quietBetween", {{0, "a"}, {150, "b"}}, std::nullopt, {{0, "a"}, {150, "b"}}, std::nullopt},
        ThrottleCase{"endInsideWindow", {{0, "a"}, {20, "b"}}, 50, {{0, "a"}, {100, "b"}}, 100},
        ThrottleCase{"endWhenIdle", {{0, "a"}}, 150, {{0, "a"}}, 150},
        ThrottleCase{"endInsideWindowWithoutPending", {{0, "a"}}, 40, {{0, "a"}}, 100},
        ThrottleCase{"longBurst",
                     {{0, "a"}, {50, "b"}, {100, "c"}, {101, "d"}, {150, "e"}, {199, "f"}, {260, "g"}},
                     std::nullopt,
                     // The window opened at 0 ends at 100 with c; d opens the next at 101, ending at 201 with f.
                     {{0, "a"}, {100, "c"}, {101, "d"}, {201, "f"}, {260, "g"}},
                     std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RateTest, CancellingWhileAWindowIsOpenEmitsNothingMoreAndCancelsTheSource) {
  bool sourceCancelled = false;
  source_.setOnCancel([&] { sourceCancelled = true; });
  auto subscription = record(ZQThrottler<std::string>(Millis(100)).bind(source_.stream()));
  at(0, [this] { source_.add("a"); });
  at(30, [this] { source_.add("b"); });
  // At 50 the window is open and b is waiting in it; cancelling drops b.
  at(50, [&] { subscription.cancel(); });
  scheduler_.advance(Millis(500));
  EXPECT_EQ(emitted_, (std::vector<Emitted>{{0, "a"}}));
  EXPECT_TRUE(sourceCancelled);
  EXPECT_FALSE(doneAt_);
  // The test's own timers have all fired by now, so a timer left here would be the one for the
  // window.
  EXPECT_EQ(scheduler_.pendingTimers(), 0u);
}

TEST_F(RateTest, ListenerCancellingInsideItsCallbackGetsNothingMore) {
  // Declared ahead so that the callback can cancel it. The first event comes only when the clock
  // advances, after the assignment.
  StreamSubscription subscription;
  subscription = ZQThrottler<std::string>(Millis(100))
                     .bind(source_.stream())
                     .listen([&](const std::string& v) {
                       emitted_.push_back({elapsed(), v});
                       subscription.cancel();
                     });
  at(0, [this] { source_.add("a"); });
  at(10, [this] { source_.add("b"); });
  scheduler_.advance(Millis(500));
  EXPECT_EQ(emitted_, (std::vector<Emitted>{{0, "a"}}));
}

// The error at 40 overtakes b, which has been waiting since 20. The window still ends at 100,
// counted from a, and b goes out then.
TEST_F(RateTest, ErrorsPassAtOnceAndLeaveTheWindowAlone) {
  auto subscription = record(ZQThrottler<std::string>(Millis(100)).bind(source_.stream()));
  at(0, [this] { source_.add("a"); });
  at(20, [this] { source_.add("b"); });
  at(40, [this] { source_.addError(std::runtime_error("boom")); });
  scheduler_.advance(Millis(500));
  EXPECT_EQ(errors_, (std::vector<std::int64_t>{40}));
  EXPECT_EQ(emitted_, (std::vector<Emitted>{{0, "a"}, {100, "b"}}));
}

TEST_F(RateTest, CancellingOnTheFirstErrorDropsThePendingEvent) {
  StreamSubscription subscription;
  subscription = ZQThrottler<std::string>(Millis(100))
                     .bind(source_.stream())
                     .listen([&](const std::string& v) { emitted_.push_back({elapsed(), v}); },
                             [&](std::exception_ptr) {
                               errors_.push_back(elapsed());
                               // This stream goes on after errors by default, so the callback
                               // itself ends it. b, pending since 20, is dropped with it.
                               subscription.cancel();
                             });
  at(0, [this] { source_.add("a"); });
  at(20, [this] { source_.add("b"); });
  at(40, [this] { source_.addError(std::runtime_error("boom")); });
  scheduler_.advance(Millis(500));
  EXPECT_EQ(errors_, (std::vector<std::int64_t>{40}));
  EXPECT_EQ(emitted_, (std::vector<Emitted>{{0, "a"}}));
}

// Here the listener asks for the ending through cancelOnError and doesn't cancel by itself. The
// effect is the same, and the cancellation also reaches the source.
TEST_F(RateTest, ListeningWithCancelOnErrorEndsWithTheFirstErrorAndCancelsTheSource) {
  bool sourceCancelled = false;
  source_.setOnCancel([&] { sourceCancelled = true; });
  auto subscription = ZQThrottler<std::string>(Millis(100))
                          .bind(source_.stream())
                          .listen([this](const std::string& v) { emitted_.push_back({elapsed(), v}); },
                                  [this](std::exception_ptr) { errors_.push_back(elapsed()); },
                                  [this] { doneAt_ = elapsed(); }, /*cancelOnError=*/true);
  at(0, [this] { source_.add("a"); });
  at(20, [this] { source_.add("b"); });  // pending when the error comes: dropped
  at(40, [this] { source_.addError(std::runtime_error("boom")); });
  at(60, [this] {
    // Once the source has been cancelled, nothing more is added to it.
    if (!sourceCancelled) source_.add("c");
  });
  scheduler_.advance(Millis(500));
  EXPECT_EQ(errors_, (std::vector<std::int64_t>{40}));
  EXPECT_EQ(emitted_, (std::vector<Emitted>{{0, "a"}}));
  EXPECT_FALSE(doneAt_) << "nothing follows the error";
  EXPECT_TRUE(sourceCancelled);
  EXPECT_TRUE(subscription.isCancelled());
}

// The pause begins at 10, before b is added, so b stays in the source. The window opened at 0 runs
// out meanwhile with nothing pending, which is why b needn't wait again at 200.
TEST_F(RateTest, PausingTheOutputPausesTheSource) {
  auto subscription = record(ZQThrottler<std::string>(Millis(100)).bind(source_.stream()));
  at(0, [this] { source_.add("a"); });
  at(10, [&] { subscription.pause(); });
  at(30, [this] { source_.add("b"); });  // kept by the paused source
  at(200, [&] {
    EXPECT_TRUE(subscription.isPaused());
    subscription.resume();
  });
  scheduler_.advance(Millis(500));
  // b reaches the throttler only after the resume, in a quiet period: at once.
  EXPECT_EQ(emitted_, (std::vector<Emitted>{{0, "a"}, {200, "b"}}));
}

// Unlike the test above, b is already inside the throttler when the pause begins. Its time comes
// at 100, but it is held until the resume at 300, and the end that was waiting behind it follows
// at the same moment.
TEST_F(RateTest, EventsFallingDueWhilePausedWaitForResume) {
  auto subscription = record(ZQThrottler<std::string>(Millis(100)).bind(source_.stream()));
  at(0, [this] { source_.add("a"); });
  at(20, [this] { source_.add("b"); });
  at(50, [this] { source_.close(); });
  at(60, [&] { subscription.pause(); });  // the window's end (100) passes while paused
  at(300, [&] { subscription.resume(); });
  scheduler_.advance(Millis(500));
  EXPECT_EQ(emitted_, (std::vector<Emitted>{{0, "a"}, {300, "b"}}));
  EXPECT_EQ(doneAt_, 300);
}

TEST_F(RateTest, EachListenerOfABroadcastSourceHasItsOwnWindow) {
  auto broadcast = StreamController<std::string>::broadcast();
  auto throttled = ZQThrottler<std::string>(Millis(100)).bind(broadcast.stream());
  EXPECT_TRUE(throttled.isBroadcast());
  // Separate lists, because emitted_ couldn't tell which listener received an event.
  std::vector<Emitted> first;
  std::vector<Emitted> second;
  throttled.listen([&](const std::string& v) { first.push_back({elapsed(), v}); });
  at(0, [&] { broadcast.add("a"); });
  at(50, [&] {
    // The second listener joins just before b is added. For the first, b falls into the window
    // opened at 0 and waits until 100; for the second, b is the first event and passes at 50.
    throttled.listen([&](const std::string& v) { second.push_back({elapsed(), v}); });
    broadcast.add("b");
  });
  scheduler_.advance(Millis(500));
  EXPECT_EQ(first, (std::vector<Emitted>{{0, "a"}, {100, "b"}}));
  EXPECT_EQ(second, (std::vector<Emitted>{{50, "b"}}));
}

TEST_F(RateTest, TrailingDebounceWaitsForQuietButNotBeyondItsLongestWindow) {
  // A debounce in the narrow sense: 30 ms of quiet, at most 100 ms of waiting.
  record(ZQDebouncer<std::string>(Millis(30), Millis(100), false, true).bind(source_.stream()));
  // Three events at 0, 10 and 20 are followed by quiet, so only q2 goes out, at 20 + 30 = 50.
  for (int i = 0; i < 3; ++i) at(i * 10, [this, i] { source_.add("q" + std::to_string(i)); });
  // Ten events from 200 to 380 come 20 ms apart, so 30 ms of quiet never occur between them. The
  // limit ends the first wait at 200 + 100 = 300, with r5, which arrives just then. r6 at 320
  // starts a new wait, and the quiet after r9 ends it at 380 + 30 = 410, before its limit at 420.
  for (int i = 0; i < 10; ++i) at(200 + i * 20, [this, i] { source_.add("r" + std::to_string(i)); });
  scheduler_.advance(Millis(1000));
  EXPECT_EQ(emitted_, (std::vector<Emitted>{{50, "q2"}, {300, "r5"}, {410, "r9"}}));
}

}  // namespace
}  // namespace tavrix
