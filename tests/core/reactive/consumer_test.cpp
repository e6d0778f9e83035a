/*
 * Checks how views follow provided models: consumers rebuild on notifications, selectors only when
 * a value derived from the model changes. A notification does not touch the view directly; it
 * queues an update as a microtask, or starts a timer when a debounce is set, then onChanged runs
 * and the rebuild waits for the next frame. The tests therefore go through the same steps: pump a
 * tree, change the model, call microtasks() or advance the clock, then frame(). The last test
 * covers the callback queue futureWrapper by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/reactive/future_wrapper.h"
#include "core/reactive/zq_change_notifier.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/reactive/zq_selector.h"
#include "view_harness.h"

namespace tavrix {
namespace {

using engine::async::Millis;
using engine::log::Level;
using engine::view::Column;
using engine::view::Empty;
using engine::view::Text;

// bump() notifies by itself, but label is a plain field: a test that sets it must call
// notifyListeners() afterwards.
struct Counter : ZQChangeNotifier {
  int value = 0;
  std::string label = "a";
  void bump() {
    ++value;
    notifyListeners();
  }
};
struct Flag : ZQChangeNotifier {
  bool on = false;
};
// Cannot notify, for the cases where a provider holds an ordinary value.
struct Plain {
  int value = 1;
};

// The test keeps its own reference to the value, so it can change the model once the tree stands.
template <class T>
ViewPtr provide(std::shared_ptr<T> value, ViewPtr child) {
  return ZQProvider<T>::make({.create = [value](BuildContext&) { return value; }, .child = std::move(child)});
}

class ConsumerTest : public testing::ViewHarness {
 protected:
  std::shared_ptr<Counter> counter = std::make_shared<Counter>();
  int builds = 0;
  std::vector<std::string> changes;

  // Both callbacks read the model when they run, not when it notified, so a late update reports
  // the newest value.
  ViewPtr counterConsumer(int debounce = 0, bool listen = true) {
    return ZQConsumer<Counter>({
        .builder = [this](BuildContext&, Counter& c) {
          ++builds;
          return Text(std::to_string(c.value));
        },
        .listen = listen,
        .debounce = debounce,
        .onChanged = [this](Counter& c) { changes.push_back("changed " + std::to_string(c.value)); },
    });
  }
};

TEST_F(ConsumerTest, ThreeNotificationsInOneBlockGiveOneBuildAndThreeOnChangedCalls) {
  pump(provide(counter, counterConsumer()));
  ASSERT_EQ(builds, 1);
  counter->bump();
  counter->bump();
  counter->bump();
  EXPECT_TRUE(changes.empty()) << "nothing happens inside the notifications";
  microtasks();
  // Each notification queued its own update, but all three run after the last bump and so read 3.
  EXPECT_EQ(changes, (std::vector<std::string>{"changed 3", "changed 3", "changed 3"}));
  EXPECT_EQ(builds, 1) << "the rebuild waits for the frame";
  frame();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(texts(), (std::vector<std::string>{"3"}));
}

TEST_F(ConsumerTest, ADebouncedConsumerUpdatesOnceAfterTheLastChange) {
  pump(provide(counter, counterConsumer(500)));
  const auto start = time.scheduler.now();
  std::int64_t updatedAt = 0;
  // The bumps fall at 0, 100 and 200 ms, and each restarts the 500 ms wait. The update is due at
  // 700, while the clock stands at 300 after the loop.
  for (int i = 0; i < 3; ++i) {
    counter->bump();
    time.scheduler.advance(Millis(100));
  }
  EXPECT_TRUE(changes.empty());
  // Steps by 1 ms to catch the exact moment. The limit of 2000 ms ends the loop if the update
  // never comes.
  while (changes.empty() && time.scheduler.now() - start < 2000) {
    time.scheduler.advance(Millis(1));
    updatedAt = time.scheduler.now();
  }
  EXPECT_EQ(changes, (std::vector<std::string>{"changed 3"}));
  EXPECT_EQ(updatedAt - start, 200 + 500);
  time.scheduler.advance(Millis(1000));
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ConsumerTest, ARemovedConsumersQueuedOrDebouncedUpdateDoesNothing) {
  // 0 takes the path through the queued microtask, 500 the one through the timer.
  for (int debounce : {0, 500}) {
    SCOPED_TRACE(debounce);
    changes.clear();
    pump(provide(counter, counterConsumer(debounce)));
    counter->bump();
    // The provider and the model stay; the consumer goes while its update is outstanding, and must
    // take its listener with it.
    pump(provide(counter, Text("no consumer")));
    EXPECT_FALSE(counter->hasListeners());
    time.scheduler.advance(Millis(1000));
    frame();
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(buildErrors.empty());
  }
}

TEST_F(ConsumerTest, WithoutListeningANotificationDoesNotRebuild) {
  pump(provide(counter, counterConsumer(0, false)));
  counter->bump();
  microtasks();
  frame();
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(texts(), (std::vector<std::string>{"0"}));
}

TEST_F(ConsumerTest, TwoConsumersOfOneModelBothRebuild) {
  pump(provide(counter, Column({.children = {counterConsumer(), counterConsumer()}})));
  counter->bump();
  microtasks();
  frame();
  // Two first builds and one rebuild for each consumer.
  EXPECT_EQ(builds, 4);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_EQ(texts(), (std::vector<std::string>{"1", "1"}));
}

TEST_F(ConsumerTest, AMissingProviderFailsTheBuildWithItsMessage) {
  // The failure is collected by the harness as a build error; it does not escape from pump().
  pump(counterConsumer());
  EXPECT_EQ(buildErrors, (std::vector<std::string>{"Provider not found: Counter"}));
}

TEST_F(ConsumerTest, ConsumerOfTwoFollowsBoth) {
  auto flag = std::make_shared<Flag>();
  int calls = 0;
  pump(provide(counter, provide(flag, ZQConsumer2<Counter, Flag>({
                                          .builder = [](BuildContext&, Counter& c, Flag& f) {
                                            return Text(std::to_string(c.value) + (f.on ? " on" : " off"));
                                          },
                                          .onChanged = [&](Counter&, Flag&) { ++calls; },
                                      }))));
  counter->bump();
  flag->on = true;
  flag->notifyListeners();
  microtasks();
  frame();
  // One call for each model that notified, though a single frame then shows both changes.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(texts(), (std::vector<std::string>{"1 on"}));
}

TEST_F(ConsumerTest, OptionalConsumer) {
  // Unlike ZQConsumer, a missing provider is no error here: the result is an empty box, or the
  // placeholder if one is given.
  pump(ZQOptionalConsumer<Counter>({.builder = [](BuildContext&, Counter& c) { return Text(std::to_string(c.value)); }}));
  EXPECT_EQ(emptyBoxes(), 1u);
  EXPECT_TRUE(buildErrors.empty());
  pump(ZQOptionalConsumer<Counter>({.builder = [](BuildContext&, Counter&) { return Text("x"); },
                                    .placeholder = Text("placeholder")}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"placeholder"}));

  pump(provide(counter, ZQOptionalConsumer<Counter>({.builder = [](BuildContext&, Counter& c) {
                 return Text(std::to_string(c.value));
               }})));
  counter->bump();
  microtasks();
  frame();
  EXPECT_EQ(texts(), (std::vector<std::string>{"1"}));
}

// ---- selectors

class SelectorTest : public ConsumerTest {
 protected:
  std::vector<std::string> selections;
  // An empty shouldRebuild leaves the decision to the selector's own comparison of the old and new
  // selection. The builder counts into the inherited builds.
  ViewPtr labelSelector(std::function<bool(const std::string&, const std::string&)> shouldRebuild = {},
                        int debounce = 0) {
    return ZQSelector<Counter, std::string>({
        .selector = [](Counter& c) { return c.label; },
        .builder = [this](BuildContext&, Counter&, const std::string& label) {
          ++builds;
          return Text(label);
        },
        .shouldRebuild = std::move(shouldRebuild),
        .onChanged = [this](const std::string& prev, const std::string& next) {
          selections.push_back(prev + "->" + next);
        },
        .debounce = debounce,
    });
  }
};

TEST_F(SelectorTest, RebuildsOnlyWhenTheSelectionChanges) {
  pump(provide(counter, labelSelector()));
  counter->bump();  // the label stays "a"
  microtasks();
  frame();
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(selections.empty());

  // The selection is taken at each notification, not when the queued update runs. That is why "b"
  // is still reported although the label is already "c" by then, and why the second change starts
  // from "b". Both changes share one rebuild.
  counter->label = "b";
  counter->notifyListeners();
  counter->label = "c";
  counter->notifyListeners();
  microtasks();
  frame();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(selections, (std::vector<std::string>{"a->b", "b->c"}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"c"}));
}

TEST_F(SelectorTest, ADebouncedSelectorReportsTheLastChangeOfABurst) {
  pump(provide(counter, labelSelector({}, 10)));
  for (const char* label : {"b", "c", "d"}) {
    counter->label = label;
    counter->notifyListeners();
  }
  time.scheduler.advance(Millis(10));
  frame();
  // The three changes happen at the same instant, and each replaces the pending update of the one
  // before. The previous selection still moves on each time, so the surviving report is "c->d" and
  // not "a->d".
  EXPECT_EQ(selections, (std::vector<std::string>{"c->d"}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"d"}));
}

TEST_F(SelectorTest, ShouldRebuildAlwaysFalseNeverRebuilds) {
  pump(provide(counter, labelSelector([](const std::string&, const std::string&) { return false; })));
  counter->label = "z";
  counter->notifyListeners();
  microtasks();
  frame();
  EXPECT_EQ(builds, 1);
  // A refusal from shouldRebuild suppresses onChanged as well as the rebuild.
  EXPECT_TRUE(selections.empty());
  EXPECT_EQ(texts(), (std::vector<std::string>{"a"}));
}

TEST_F(SelectorTest, OverAPlainValue) {
  auto plain = std::make_shared<Plain>();
  auto selector = [&](std::function<bool(const int&, const int&)> shouldRebuild) {
    return provide(plain, ZQSelector<Plain, int>({
                              .selector = [](Plain& p) { return p.value; },
                              .builder = [this](BuildContext&, Plain&, const int& v) {
                                ++builds;
                                return Text(std::to_string(v));
                              },
                              .shouldRebuild = std::move(shouldRebuild),
                          }));
  };
  // A shouldRebuild makes no sense for a value that cannot notify, so the build fails with an
  // error, even though this one would accept every change.
  pump(selector([](const int&, const int&) { return true; }));
  EXPECT_EQ(buildErrors, (std::vector<std::string>{"ObjectNotChangeNotifierException"}));

  buildErrors.clear();
  // Clears the tree, so that the next selector starts with a new state instead of updating the
  // failed one.
  pump(Empty());
  // Without shouldRebuild a plain value is accepted and simply shown.
  pump(selector({}));
  EXPECT_TRUE(buildErrors.empty());
  EXPECT_EQ(texts(), (std::vector<std::string>{"1"}));
}

TEST_F(SelectorTest, SelectorOfTwoAndAnAbsentBuilder) {
  auto plain = std::make_shared<Plain>();
  std::vector<int> sums;
  pump(provide(counter, provide(plain, ZQSelector2<Counter, Plain, int>({
                                           .selector = [](Counter& c, Plain& p) { return c.value + p.value; },
                                           .onChanged = [&](const int&, const int& next) { sums.push_back(next); },
                                       }))));
  // With no builder the selector shows an empty box but still follows its models.
  EXPECT_EQ(emptyBoxes(), 1u);
  counter->bump();
  microtasks();
  // The selection goes from 0 + 1 to 1 + 1, and only the new value is recorded.
  EXPECT_EQ(sums, (std::vector<int>{2}));

  pump(Empty());
  pump(provide(std::make_shared<Plain>(), provide(plain, ZQSelector2<Plain, Plain, int>({
                                                           .selector = [](Plain& a, Plain& b) { return a.value + b.value; },
                                                           .shouldRebuild = [](const int&, const int&) { return true; },
                                                       }))));
  // Neither value can notify, so the form for two values fails as well, with its own message.
  EXPECT_EQ(buildErrors, (std::vector<std::string>{"ObjectNotChangeNotifierException2"}));
}

// ---- futureWrapper

TEST(FutureWrapperTest, BatchesCallbacksAndSurvivesAThrowingOne) {
  testing::VirtualTime time;
  testing::LogCapture logs;
  std::vector<std::string> ran;
  futureWrapper([&] { ran.push_back("first"); });
  // Queues another callback and then throws. Neither may disturb the batch: "third" still runs,
  // and the new callback goes behind it.
  futureWrapper([&] {
    ran.push_back("second");
    futureWrapper([&] { ran.push_back("queued while draining"); });
    throw std::runtime_error("boom");
  });
  futureWrapper([&] { ran.push_back("third"); });
  EXPECT_TRUE(ran.empty());
  // A single flush also drains what was queued while it was running.
  time.scheduler.flushMicrotasks();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "third", "queued while draining"}));
  ASSERT_EQ(logs.messages("futureWrapper", Level::SEVERE).size(), 1u);
  EXPECT_TRUE(logs.contains("futureWrapper", Level::SEVERE, "futureWrapper callback threw"));
  EXPECT_TRUE(logs.contains("futureWrapper", Level::SEVERE, "boom"));
}

}  // namespace
}  // namespace tavrix
