// The scroll controller between the code that moves it and the node that
// shows it: jumps asked before a node attaches wait for it, and only the
// attached node detaches.

#include <gtest/gtest.h>

#include <vector>

#include "engine/view/scroll_view.h"

namespace engine::view {
namespace {

TEST(ScrollController, JumpsWaitForANodeAndGoToTheAttachedOne) {
  struct Case {
    const char* what;
    void (*ask)(ScrollController&);
    double rowExtent;
    std::vector<double> scrolled;  // what the attached node was asked
  };
  const Case cases[] = {
      {"an offset, then a node", [](ScrollController& c) { c.jumpTo(120); }, 0, {120}},
      {"a row, then a list", [](ScrollController& c) { c.jumpToIndex(7); }, 20, {140}},
      {"the last ask wins",
       [](ScrollController& c) {
         c.jumpToIndex(7);
         c.jumpTo(30);
       },
       20,
       {30}},
      {"nothing asked", [](ScrollController&) {}, 20, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScrollController scroll;
    c.ask(scroll);
    std::vector<double> scrolled;
    int node = 0;
    scroll.attach(&node, [&](double offset) { scrolled.push_back(offset); }, c.rowExtent);
    EXPECT_EQ(scrolled, c.scrolled);
    // Once attached, a jump goes to the node at once.
    scrolled.clear();
    scroll.jumpTo(5);
    EXPECT_EQ(scrolled, std::vector<double>{5});
  }
}

TEST(ScrollController, OnlyTheAttachedNodeDetachesAndPositionsNotifyWhenTheyChange) {
  ScrollController scroll;
  int listeners = 0;
  scroll.addListener([&] { ++listeners; });
  int oldNode = 0, newNode = 0;
  std::vector<double> toNew;
  scroll.attach(&oldNode, [](double) {});
  scroll.attach(&newNode, [&](double offset) { toNew.push_back(offset); });
  scroll.detach(&oldNode);  // the replaced node going away leaves the new one
  scroll.jumpTo(40);
  EXPECT_EQ(toNew, std::vector<double>{40});

  scroll.setPosition(40, 900);
  scroll.setPosition(40, 900);
  EXPECT_EQ(listeners, 1);
  EXPECT_EQ(scroll.offset(), 40);
  EXPECT_EQ(scroll.maxOffset(), 900);
  scroll.setPosition(40, 1000);
  EXPECT_EQ(listeners, 2);

  scroll.detach(&newNode);
  scroll.jumpTo(10);  // waits for the next node
  EXPECT_EQ(toNew, std::vector<double>{40});
}

}  // namespace
}  // namespace engine::view
