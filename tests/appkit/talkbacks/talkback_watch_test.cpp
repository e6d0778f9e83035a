// The watch of a service job's talkbacks: the messages of its address that
// it hears, the silence after which it gives up, and its end.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "appkit/talkbacks/zq_talkback_watch.h"
#include "protocol/messages/tavrix_campaign_create_all_user_order_folders_talkback.h"
#include "protocol/messages/tavrix_warmup_file_cache_talkback.h"
#include "tests/engine/view/loop_tree.h"

namespace tavrix {
namespace {

using Talkback = TavrixCampaignCreateAllUserOrderFoldersTalkback;
using namespace std::chrono_literals;

// Drives a watch on the address "tb-1" through a real event bus and the loop's clock. Messages
// fired on the bus or handed to hear end up in the fixture's list and counters, which the tests
// compare after the loop has settled. The silence limit runs only after expect, and quiet or
// dispose ends it.
std::shared_ptr<Talkback> talkback(std::string address, std::string message) {
  return Talkback::create({.talkbackAddress = std::move(address),
                           .message = std::move(message),
                           .path = std::string(),
                           .progressCurrent = 0,
                           .progressMaximum = 0,
                           .ready = false});
}

class TalkbackWatchTest : public engine::view::testing::LoopTree {
 protected:
  void deliver(ModelPtr message) {
    bus.fire(AnyServiceMessageEvent(std::move(message)));
    settle();
  }
  // The callbacks write to the fixture's members, so the watch must not outlive the fixture; each
  // test holds it in a local.
  std::unique_ptr<ZQTalkbackWatch<Talkback>> watch(std::chrono::milliseconds silence = 1000ms) {
    return std::make_unique<ZQTalkbackWatch<Talkback>>(
        bus, "tb-1", silence, [this](const std::shared_ptr<const Talkback>& m) { heard.push_back(m->message); },
        [this] { ++silences; }, [this](const AnyServiceMessageEvent&) { ++others; });
  }

  EventBus bus;
  std::vector<std::string> heard;
  int silences = 0;
  int others = 0;
};

TEST_F(TalkbackWatchTest, HearsEachMessageOfItsAddressOnce) {
  auto w = watch();
  auto first = talkback("tb-1", "first");
  // The same object twice: the second delivery is dropped.
  deliver(first);
  deliver(first);
  deliver(talkback("tb-2", "another address"));
  deliver(talkback("tb-1", "second"));
  w->hear(talkback("tb-1", "handed in"));
  // The address matches but the type does not, so this one counts in others and leaves last alone.
  deliver(TavrixWarmupFileCacheTalkback::create(
      {.talkbackAddress = std::string("tb-1"), .progressCurrent = 1, .progressMaximum = 2}));
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "handed in"}));
  EXPECT_EQ(w->last()->message, "handed in");
  EXPECT_EQ(others, 1) << "the warm-up goes to the other messages' callback";
}

TEST_F(TalkbackWatchTest, GivesUpOnceAfterASilenceWhileItExpectsTheJobToTalk) {
  auto w = watch();
  advance(5000ms);
  EXPECT_EQ(silences, 0) << "nothing expected yet";
  w->expect();
  advance(900ms);
  // Restarts the 1000 ms: 1800 ms have passed at the next check, but only 900 since this call. The
  // 200 ms after that make 1100 and end the wait.
  w->expect();
  advance(900ms);
  EXPECT_EQ(silences, 0) << "each expect waits anew";
  advance(200ms);
  EXPECT_EQ(silences, 1);
  advance(5000ms);
  EXPECT_EQ(silences, 1) << "once";
  w->expect();
  w->quiet();
  advance(5000ms);
  EXPECT_EQ(silences, 1) << "quiet waits no more";
}

TEST_F(TalkbackWatchTest, HearsNothingOnceDisposed) {
  auto w = watch();
  w->expect();
  // Disposed while a wait is running, so both the bus and the pending silence have to stay without
  // effect.
  w->dispose();
  deliver(talkback("tb-1", "late"));
  advance(5000ms);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(silences, 0);
  w.reset();
  deliver(talkback("tb-1", "after the watch"));
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace tavrix
