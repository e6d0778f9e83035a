// The select cell's menu: 40 pixels an item up to 300, scrolled to the
// value's item, which shows the check; a click picks an item.

#include <gtest/gtest.h>

#include "engine/view/layout_views.h"
#include "engine/view/basic_views.h"
#include "engine/view/list_view.h"
#include "grid/ui/cells/mosla_dropdown_menu.h"
#include "tests/engine/view/loop_tree.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using std::chrono::milliseconds;

std::vector<std::string> items(std::size_t count) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back("item " + std::to_string(i));
  return out;
}

class SelectMenu : public ev::testing::LoopTree {
 protected:
  // The menu's box (its outermost sized box).
  const ev::SizedBoxView& box() { return *shown<ev::SizedBoxView>().front(); }
};

TEST_F(SelectMenu, IsFortyPixelsAnItemUpToThreeHundred) {
  struct Case {
    std::size_t items;
    double height;
  } cases[] = {{3, 120}, {7, 280}, {10, 300}, {20, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    show(MoslaDropdownMenu::make({.items = items(c.items), .width = 180}));
    EXPECT_EQ(box().params.height, c.height);
    EXPECT_EQ(box().params.width, 180);
    show(ev::Empty());
  }
  show(MoslaDropdownMenu::make({.items = {}, .width = 180}));
  EXPECT_EQ(texts(), std::vector<std::string>{"No matches"});
}

TEST_F(SelectMenu, OpensScrolledToTheValuesItemWhichIsChecked) {
  auto scroll = std::make_shared<ev::ScrollController>();
  int node = 0;
  scroll->attach(&node, [&](double offset) { scroll->setPosition(offset, 20 * 40 - 300, 300); });
  std::optional<std::size_t> picked;
  show(MoslaDropdownMenu::make({.items = items(20), .width = 180, .initial = 8,
                                .onSelected = [&](std::size_t i) { picked = i; }, .scroll = scroll}));
  advance(milliseconds(80));
  EXPECT_GT(scroll->offset(), 0);
  EXPECT_LT(scroll->offset(), 320) << "it glides";
  advance(milliseconds(100));
  EXPECT_EQ(scroll->offset(), 320);
  // The item of the value carries the check (an icon beside its text).
  // The rows in view (7 to 15) are built; only the value's has a second
  // child beside its text, the check.
  auto* list = dynamic_cast<ev::VirtualListElement*>(backend.host().findAll<ev::VirtualListView>().front()->element());
  ASSERT_NE(list, nullptr);
  list->setVisibleRange(8, 16);
  settle();
  std::vector<std::string> checked;
  for (const auto* row : backend.host().findAll<ev::FlexView>()) {
    if (row->children().size() == 2) checked.push_back(row->findAll<ev::TextView>().front()->viewAs<ev::TextView>()->params.text);
  }
  EXPECT_EQ(checked, std::vector<std::string>{"item 8"});
  scroll->detach(&node);
}

}  // namespace
}  // namespace tavrix
