/*
 * Checks how text styles combine, first as plain values and then through nested views. A builder
 * placed below two nested default styles appends the style it sees to a vector, so the vector's
 * length counts its builds and its last entry is the newest style. Replacing the root view and
 * drawing a frame then shows which changes reach the reader.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/default_text_style.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"

namespace engine::view {
namespace {

TEST(DefaultTextStyle, MergingTakesWhatTheUpperStyleSets) {
  const TextStyle base{.color = themeColor("ink"), .family = "Geist", .size = 16, .weight = 400, .italic = true};
  struct Case {
    std::string name;
    TextStyle over;
    TextStyle expected;
  };
  const std::vector<Case> cases = {
      {"nothing set keeps the base", {}, base},
      {"a colour", {.color = Color::rgb(0x112233)},
       {.color = Color::rgb(0x112233), .family = "Geist", .size = 16, .weight = 400, .italic = true}},
      {"size and weight", {.size = 28.8, .weight = 800},
       {.color = themeColor("ink"), .family = "Geist", .size = 28.8, .weight = 800, .italic = true}},
      {"a family, underlined", {.family = "GeistMono", .underline = true, .lineHeight = 1.5},
       {.color = themeColor("ink"), .family = "GeistMono", .size = 16, .weight = 400, .italic = true,
        .underline = true, .lineHeight = 1.5}},
  };
  // Fields left unset in the upper style fall through to the base; with size 28.8 and weight 800
  // on top, the family stays Geist and italic stays on.
  for (const auto& c : cases) EXPECT_EQ(mergeTextStyles(base, c.over), c.expected) << c.name;
}

// What the nearest DefaultTextStyle hands to the texts below it, and who
// rebuilds when it changes.
TEST(DefaultTextStyle, NestedStylesMergeAndReadersFollowChanges) {
  RecordingBackend backend;
  BuildOwner owner{backend};
  std::vector<TextStyle> seen;
  // One view object serves all the trees below, so a repeated build comes from a changed style and
  // not from a new description.
  ViewPtr reader = Builder({.builder = [&seen](BuildContext& context) {
    seen.push_back(defaultTextStyleOf(context));
    return Text("x");
  }});
  auto tree = [&](ColorRef outer, double innerSize) {
    return DefaultTextStyle(
        {.style = {.color = outer, .family = "Geist", .size = 16},
         .child = Column({.children = {DefaultTextStyle({.style = {.size = innerSize, .underline = true, .lineHeight = 2},
                                                         .child = reader})}})});
  };
  owner.setRootView(tree(themeColor("ink"), 20), backend.host());
  owner.drawFrame();
  // An assertion rather than an expectation, because back() on an empty vector is undefined.
  ASSERT_EQ(seen.size(), 1u);
  // Underline and line height are not handed down.
  EXPECT_EQ(seen.back(), (TextStyle{.color = themeColor("ink"), .family = "Geist", .size = 20}));

  owner.setRootView(tree(themeColor("ink"), 20), backend.host());
  owner.drawFrame();
  EXPECT_EQ(seen.size(), 1u) << "an equal style rebuilds no reader";

  // The colour is set by the outer style alone, so the change has to pass through the inner one to
  // be seen.
  owner.setRootView(tree(themeColor("paper"), 20), backend.host());
  owner.drawFrame();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back().color, themeColor("paper"));
  // Takes the reader out of the tree while seen still exists; seen is declared after owner and is
  // destroyed before it.
  owner.setRootView(Empty(), backend.host());
  owner.drawFrame();
}

}  // namespace
}  // namespace engine::view
