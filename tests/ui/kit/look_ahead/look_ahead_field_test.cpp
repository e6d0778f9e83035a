// The look-ahead field's view: the box in the window's overlay, its keys,
// clicks and focus, headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/view/overlay.h"
#include "engine/view/overlay_views.h"
#include "tests/core/reactive/view_harness.h"
#include "ui/kit/look_ahead/look_ahead_field.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using engine::async::Future;
using engine::async::Millis;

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
                              asked.push_back(query);
                              std::vector<std::string> found;
                              for (const char* fruit : {"apple", "apricot", "banana", "cherry"}) {
                                if (std::string(fruit).starts_with(query)) found.push_back(fruit);
                              }
                              return Future<std::optional<std::vector<std::string>>>::value(std::move(found));
                            },
                        })});
  }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      time.scheduler.runUntilIdle();
      frame();
    }
  }
  const view::OverlayEntryView* box() {
    auto found = backend.host().findAll<view::OverlayEntryView>();
    return found.empty() ? nullptr : found[0]->viewAs<view::OverlayEntryView>();
  }
  bool boxOpen() {
    auto found = backend.host().findAll<view::RevealerView>();
    return !found.empty() && found[0]->viewAs<view::RevealerView>()->params.revealed;
  }
  bool key(const char* name) {
    auto found = backend.host().findAll<view::FocusView>();
    return found[0]->viewAs<view::FocusView>()->params.onPreviewKey({.name = name});
  }
  void click(const std::string& suggestion) {
    for (auto* row : backend.host().findAll<view::GestureView>()) {
      const auto& p = row->viewAs<view::GestureView>()->params;
      auto* text = p.child ? dynamic_cast<const view::TextView*>(p.child.get()) : nullptr;
      if (text && text->params.text == suggestion) {
        p.onTap();
        return;
      }
    }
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
  text->updateFromInput("b", 1, 1);
  settle();
  EXPECT_TRUE(boxOpen());
}

TEST_F(LookAheadFieldTest, AClickOutsideTheFieldAndTheBoxTakesTheFocusAwayAndClosesIt) {
  int unfocused = 0;
  focus->attach([&](bool on) {
    if (!on) ++unfocused;
    focus->setHasFocus(on);
  });
  pump(field());
  focus->requestFocus();
  settle();
  ASSERT_TRUE(boxOpen());
  box()->params.onOutsideClick();
  settle();
  EXPECT_EQ(unfocused, 1);
  EXPECT_FALSE(boxOpen());
  focus->detach();
}

TEST_F(LookAheadFieldTest, AFieldRemovedWhileItsBoxIsOpenLeavesNoTimerAndNoOverlayEntry) {
  pump(field());
  focus->setHasFocus(true);
  settle();
  text->updateFromInput("c", 1, 1);  // a search waits for the quiet time
  pump(view::OverlayHost({.child = view::Empty()}));
  settle();
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(time.scheduler.pendingTimers(), 0u);
  EXPECT_EQ(focus->listenerCount(), 0u);
  EXPECT_EQ(text->listenerCount(), 0u);
  EXPECT_TRUE(buildErrors.empty());
}

}  // namespace
}  // namespace tavrix
