// The look-ahead field's view: the box in the window's overlay, its keys,
// clicks and focus, headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/view/overlay.h"
#include "engine/view/overlay_views.h"
#include "engine/view/scroll_view.h"
#include "tests/core/reactive/view_harness.h"
#include "ui/kit/look_ahead/look_ahead_field.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using engine::async::Future;
using engine::async::Millis;

// Mounts the field in an overlay host and reads the resulting view tree from the backend instead
// of real widgets. Tests pump the view, report the focus through the node, and call settle so that
// scheduled work and frames run; the helpers key and click then call the handlers stored in the
// views directly. The callbacks write each query to asked and each choice to selected. Time is
// virtual, so delays and animations move on only when a test advances the scheduler.
class LookAheadFieldTest : public testing::ViewHarness {
 protected:
  view::ViewPtr field() {
    return view::OverlayHost({.child = LookAheadField<std::string>::make({
                            .builder = [](view::BuildContext&, auto text, auto focus) {
                              return view::TextInput({.controller = text, .focusNode = focus});
                            },
                            .controller = text,
                            .focusNode = focus,
                            .itemBuilder = [](view::BuildContext&, const std::string& s) { return view::Text(s); },
                            .onSelected = [this](const std::string& s) { selected.push_back(s); },
                            .suggestionsCallback = [this](const std::string& query) {
                              // Records every query, the empty one included, so asked shows both
                              // how many searches ran and in which order.
                              asked.push_back(query);
                              std::vector<std::string> found;
                              for (const char* fruit : {"apple", "apricot", "banana", "cherry"}) {
                                // Every string starts with the empty one, so "" finds all four
                                // fruits, "ap" finds apple and apricot, and "x" gives an empty
                                // list, which is not the same as no list.
                                if (std::string(fruit).starts_with(query)) found.push_back(fruit);
                              }
                              return Future<std::optional<std::vector<std::string>>>::value(std::move(found));
                            },
                        })});
  }
  void settle() {
    // Scheduled work can call for a frame and a frame can schedule more work, so the two alternate
    // for a fixed number of rounds.
    for (int i = 0; i < 4; ++i) {
      time.scheduler.runUntilIdle();
      frame();
    }
  }
  const view::OverlayEntryView* box() {
    auto found = backend.host().findAll<view::OverlayEntryView>();
    // A null result means that no overlay entry exists; an entry whose box is closed may still be
    // found, which is why boxOpen looks at heights.
    return found.empty() ? nullptr : found[0]->viewAs<view::OverlayEntryView>();
  }
  // Whether the box shows once its animations (and a search the opening
  // started) have run: headless, nothing is laid out, so the box takes the
  // height of its list.
  bool boxOpen() {
    // Calling this moves the clock by 4 x 200 = 800 ms, enough for a waiting 300 ms search to
    // start, so it does not belong between steps that count milliseconds.
    for (int i = 0; i < 4; ++i) {
      time.scheduler.advance(Millis(200));
      settle();
    }
    for (auto* box : backend.host().findAll<view::SizedBoxView>()) {
      // A box without a set height counts as 1 and so as open; just an explicit height of 0 counts
      // as shut.
      if (box->viewAs<view::SizedBoxView>()->params.height.value_or(1) > 0) return true;
    }
    return false;
  }
  bool key(const char* name) {
    auto found = backend.host().findAll<view::FocusView>();
    // Calls the preview handler of the first focus view in the tree, so the field must be mounted.
    // True means the key was taken, false that it goes on to the text field.
    return found[0]->viewAs<view::FocusView>()->params.onPreviewKey({.name = name});
  }
  void click(const std::string& suggestion) {
    for (auto* row : backend.host().findAll<view::GestureView>()) {
      const auto& p = row->viewAs<view::GestureView>()->params;
      // Matches only a row whose direct child is the text, which holds because itemBuilder returns
      // a bare Text. Wrapping it there would make this search find nothing.
      auto* text = p.child ? dynamic_cast<const view::TextView*>(p.child.get()) : nullptr;
      if (text && text->params.text == suggestion) {
        p.onTap();
        return;
      }
    }
    // FAIL returns from this helper only; the test that called it goes on with its next line.
    FAIL() << "no row " << suggestion;
  }

  std::shared_ptr<view::TextEditingController> text = std::make_shared<view::TextEditingController>();
  std::shared_ptr<view::FocusNode> focus = std::make_shared<view::FocusNode>();
  std::vector<std::string> asked;
  std::vector<std::string> selected;
};

TEST_F(LookAheadFieldTest, FocusingAnEmptyFieldOpensTheBoxWithTheSuggestionsForTheEmptyText) {
  pump(field());
  EXPECT_EQ(box(), nullptr) << "nothing in the overlay before the first opening";
  focus->setHasFocus(true);
  settle();
  // One entry: gaining the focus and opening the box together cause a single search.
  EXPECT_EQ(asked, (std::vector<std::string>{""}));
  ASSERT_NE(box(), nullptr);
  EXPECT_TRUE(boxOpen());
  EXPECT_EQ(texts(), (std::vector<std::string>{"apple", "apricot", "banana", "cherry"}));
  // Tied below the field: 5 px down, as wide as the field, down to the bottom.
  EXPECT_EQ(box()->params.floaterArea(view::Rect{20, 40, 200, 30}, view::Size{800, 600}), (view::Rect{20, 75, 200, 525}));
}

TEST_F(LookAheadFieldTest, DownDownEnterChoosesTheSecondAndTheFieldKeepsTheFocus) {
  pump(field());
  focus->setHasFocus(true);
  settle();
  EXPECT_TRUE(key("Down"));
  EXPECT_TRUE(key("Down"));
  settle();
  // Two Downs from no highlight lead to index 0 and then 1, which is "apricot"; settle then lets
  // the choice arrive.
  EXPECT_TRUE(key("Return"));
  settle();
  EXPECT_EQ(selected, (std::vector<std::string>{"apricot"}));
  EXPECT_FALSE(boxOpen());
  EXPECT_TRUE(focus->hasFocus());
  EXPECT_FALSE(key("Down")) << "a closed box leaves the keys to the text field";
}

TEST_F(LookAheadFieldTest, TypingSearchesAfterTheQuietTimeAndAClickChoosesASuggestion) {
  pump(field());
  focus->setHasFocus(true);
  settle();
  text->updateFromInput("ap", 2, 2);
  // 299 ms is one short of the quiet time, so asked still holds just the query of the opening; the
  // next millisecond completes the 300.
  time.scheduler.advance(Millis(299));
  EXPECT_EQ(asked.size(), 1u);
  time.scheduler.advance(Millis(1));
  settle();
  EXPECT_EQ(asked, (std::vector<std::string>{"", "ap"}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"apple", "apricot"}));
  click("apple");
  settle();
  EXPECT_EQ(selected, (std::vector<std::string>{"apple"}));
  EXPECT_FALSE(boxOpen());
  EXPECT_TRUE(focus->hasFocus());
}

TEST_F(LookAheadFieldTest, EscapeClosesTheBoxAndTypingOpensItAgain) {
  pump(field());
  focus->setHasFocus(true);
  settle();
  EXPECT_TRUE(key("Escape"));
  settle();
  EXPECT_FALSE(boxOpen());
  // Escape left the focus in the field, which is what lets typing open the box again.
  text->updateFromInput("b", 1, 1);
  settle();
  EXPECT_TRUE(boxOpen());
}

TEST_F(LookAheadFieldTest, AClickOutsideTheFieldAndTheBoxTakesTheFocusAwayAndClosesIt) {
  int unfocused = 0;
  // Plays the backend's part: it hears each request for or against the focus and confirms it with
  // setHasFocus, counting the losses.
  focus->attach([&](bool on) {
    if (!on) ++unfocused;
    focus->setHasFocus(on);
  });
  pump(field());
  focus->requestFocus();
  settle();
  ASSERT_TRUE(boxOpen());
  // Calls the overlay entry's handler directly. The box closes by way of the lost focus, hence the
  // check that exactly one loss was requested.
  box()->params.onOutsideClick();
  settle();
  EXPECT_EQ(unfocused, 1);
  EXPECT_FALSE(boxOpen());
  // The handler refers to the local counter, while the focus node belongs to the fixture and
  // outlives this function.
  focus->detach();
}

TEST_F(LookAheadFieldTest, AFieldRemovedWhileItsBoxIsOpenLeavesNoTimerAndNoOverlayEntry) {
  pump(field());
  focus->setHasFocus(true);
  settle();
  text->updateFromInput("c", 1, 1);  // a search waits for the quiet time
  // The overlay host stays and only its child is replaced, so the removed field has to withdraw
  // its own entry from the overlay.
  pump(view::OverlayHost({.child = view::Empty()}));
  settle();
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(time.scheduler.pendingTimers(), 0u);
  // The node and the text controller belong to the test and outlive the field; a listener left on
  // them would call into state that is gone.
  EXPECT_EQ(focus->listenerCount(), 0u);
  EXPECT_EQ(text->listenerCount(), 0u);
  EXPECT_TRUE(buildErrors.empty());
}

// The box follows the height its list needs in 200 ms: fewer suggestions
// shrink it, none shrink it to nothing while it stays open; it never grows
// beyond its floating area.
TEST_F(LookAheadFieldTest, TheBoxFollowsTheHeightOfItsListIn200Ms) {
  pump(field());
  focus->setHasFocus(true);
  settle();
  // The height the list is laid out at, from its next build on.
  auto layOutAt = [&](double height) {
    auto lists = backend.host().findAll<view::FlexView>();
    ASSERT_FALSE(lists.empty());
    // No layout runs here, so the bounds are set by hand on the last flex view found, which is
    // taken to be the list. The cast is needed because findAll gives const nodes.
    const_cast<view::RecordingNode*>(lists.back())->setBounds(view::Rect{0, 0, 200, height});
  };
  auto height = [&] {
    for (auto* box : backend.host().findAll<view::SizedBoxView>()) {
      if (auto h = box->viewAs<view::SizedBoxView>()->params.height) return *h;
    }
    // -1 tells "no box has a set height" apart from a real height of 0.
    return -1.0;
  };
  auto typeAndWait = [&](const char* typed, int ms) {
    text->updateFromInput(typed, 1, 1);
    // 300 ms let the quiet time pass and the search run; the further ms are then measured against
    // the 200 ms of the height animation.
    time.scheduler.advance(Millis(300));
    settle();
    time.scheduler.advance(Millis(ms));
    settle();
  };
  EXPECT_EQ(height(), -1) << "not laid out yet: the list's own height";
  layOutAt(100);
  typeAndWait("a", 250);
  EXPECT_EQ(height(), 100) << "the first height, at once";
  layOutAt(50);
  // At 100 of the 200 ms the height must lie strictly between the old 100 and the new 50. Another
  // 150 ms make 250, past the end, so it is exactly 50 then.
  typeAndWait("ap", 100);
  EXPECT_GT(height(), 50) << "on the way";
  EXPECT_LT(height(), 100);
  time.scheduler.advance(Millis(150));
  settle();
  EXPECT_EQ(height(), 50);
  // No fruit starts with "x", so the list is empty and not missing.
  typeAndWait("x", 250);
  ASSERT_TRUE(texts().empty());
  EXPECT_EQ(height(), 0) << "nothing found: the open box shows nothing";
}

// A target reports where it lies to its link after the frame it is built
// in, and again after a notification of the link; an unchanged place tells
// nobody.
TEST_F(LookAheadFieldTest, AFloaterTargetReportsItsPlaceToItsLink) {
  auto link = std::make_shared<FloaterLink>();
  int notified = 0;
  link->addListener([&] { ++notified; });
  pump(FloaterTarget::make({.link = link, .child = view::TextInput({})}));
  const auto* input = backend.host().findAll<view::TextInputView>().at(0);
  const_cast<view::RecordingNode*>(input)->setBounds(view::Rect{10, 20, 200, 30});
  // The bounds were set after the first build, so the target has to be built again to measure and
  // report them.
  pump(FloaterTarget::make({.link = link, .child = view::TextInput({})}));
  EXPECT_EQ(link->value(), (FloaterLink::Value{10, 20, {200, 30}}));
  const int afterFirst = notified;
  // How many notifications the first report takes is left open; later checks compare with this
  // count.
  EXPECT_GE(afterFirst, 1);
  const_cast<view::RecordingNode*>(input)->setBounds(view::Rect{10, 60, 200, 30});
  // Notifying without a new value is how the link asks its target to measure again; the moved y of
  // 60 arrives with the next frame.
  link->notifyListeners();
  frame();
  EXPECT_EQ(link->value().y, 60) << "measured again after the link asked";
  const int afterSecond = notified;
  link->setValue({10, 60, {200, 30}});
  EXPECT_EQ(notified, afterSecond) << "an equal value tells nobody";
}

// While the box is open, the scrolling of a scroll view around the field
// places it again 50 ms after the last scroll, once for a burst; while it is
// closed scrolling does nothing.
TEST_F(LookAheadFieldTest, ScrollingAroundTheFieldPlacesTheOpenBoxAgainAfter50Ms) {
  auto scroll = std::make_shared<view::ScrollController>();
  std::shared_ptr<SuggestionsController<std::string>> controller;
  int resizes = 0;
  engine::async::StreamSubscription listening;
  auto page = view::OverlayHost({.child = view::ScrollView({.child = LookAheadField<std::string>::make({
      .builder = [](view::BuildContext&, auto text, auto focus) { return view::TextInput({.controller = text, .focusNode = focus}); },
      .controller = text,
      .focusNode = focus,
      .itemBuilder = [&](view::BuildContext& context, const std::string& s) {
        // The builder runs for each row and each rebuild, so the guard takes the controller and
        // subscribes once. It is fetched here because the provider is looked up from a context
        // inside the field.
        if (!controller) {
          controller = SuggestionsControllerProvider<std::string>::of(context);
          listening = controller->resizes().listen([&](const auto&) { ++resizes; });
        }
        return view::Text(s);
      },
      .suggestionsCallback = [](const std::string&) {
        return Future<std::optional<std::vector<std::string>>>::value(std::vector<std::string>{"apple"});
      },
  }), .controller = scroll})});
  pump(page);
  focus->setHasFocus(true);
  settle();
  ASSERT_NE(controller, nullptr);
  // Opening the box asks for a placement too, so the count starts again from here.
  resizes = 0;
  // Ten scrolls 4 ms apart take 40 ms and each one starts the 50 ms wait anew, so none of the
  // waits runs out inside the loop.
  for (int i = 0; i < 10; ++i) {
    scroll->setPosition(10.0 * i, 500);
    time.scheduler.advance(Millis(4));
  }
  EXPECT_EQ(resizes, 0) << "still scrolling";
  // The last scroll was already 4 ms ago, so this goes to 54 ms after it and the whole burst gives
  // one placement.
  time.scheduler.advance(Millis(50));
  EXPECT_EQ(resizes, 1);
  focus->setHasFocus(false);
  settle();
  ASSERT_FALSE(controller->isOpen());
  // 200 differs from the last position, 90, so this is a real scroll, and 100 ms is twice the
  // wait.
  scroll->setPosition(200, 500);
  time.scheduler.advance(Millis(100));
  EXPECT_EQ(resizes, 1) << "closed: not placed again";
  listening.cancel();
}

}  // namespace
}  // namespace tavrix
