// The newspaper layout: how many columns a width holds, how weighted items
// are spread over them, and the columns it shows on a laid-out width.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/view/layout_views.h"
#include "tests/ui/kit/material/kit_view_test_support.h"
#include "ui/components/layout/zq_news_paper_columns.h"
#include "ui/components/layout/zq_news_paper_layout.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using Columns = std::vector<std::vector<std::size_t>>;

// Three columns of 300 are 900 wide, yet 980 gives two and 1000 gives three, so a column needs
// more than its bare width. A width of zero or less still gives one column.
TEST(ZQNewsPaperColumns, ColumnCountByWidth) {
  struct Case {
    double width, columnWidth;
    int expected;
  };
  const Case cases[] = {
      {1000, 300, 3}, {980, 300, 2}, {360, 300, 1}, {359, 300, 1}, {0, 300, 1}, {-50, 300, 1}, {2000, 300, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQNewsPaperColumns::columnCount(c.width, c.columnWidth), c.expected) << c.width << " / " << c.columnWidth;
  }
}

// Expected values are item indices, not weights. Items are first cut into runs of the count
// divided by the columns, rounded up: five items over four columns make runs of 2, 2 and 1, and no
// empty column is added. Then trailing items move right while the left stays at least as heavy.
// For {4, 1, 1, 1, 0, 0} the sums go from 6 and 1 to 5 and 2, then 4 and 3.
TEST(ZQNewsPaperColumns, ChunksInReadingOrderThenBalanced) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> weights;
    int columns;
    Columns expected;
  };
  const Case cases[] = {
      {"nothing", {}, 3, {}},
      {"one item, three columns", {1}, 3, {{0}}},
      {"fewer chunks than columns", {1, 1, 1, 1, 1}, 4, {{0, 1}, {2, 3}, {4}}},
      {"four equal items, three columns", {1, 1, 1, 1}, 3, {{0, 1}, {2, 3}}},
      {"the right is heavier: nothing moves left", {1, 1, 1, 1, 5, 1}, 2, {{0, 1, 2}, {3, 4, 5}}},
      {"a move would make the right heavier", {5, 5, 1, 1}, 2, {{0, 1}, {2, 3}}},
      {"two moves to the right", {4, 1, 1, 1, 0, 0}, 2, {{0}, {1, 2, 3, 4, 5}}},
      {"one column holds all", {3, 1, 2}, 1, {{0, 1, 2}}},
      {"three columns", {6, 6, 6, 1, 1, 1}, 3, {{0, 1}, {2}, {3, 4, 5}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQNewsPaperColumns::balanced(c.weights, c.columns), c.expected) << c.name;
}

class NewsPaperViewTest : public testing::KitViewTest {};

TEST_F(NewsPaperViewTest, ShowsTheColumnsOfTheLaidOutWidth) {
  std::vector<ev::ViewPtr> items;
  for (int i = 0; i < 4; ++i) items.push_back(ev::Text("item " + std::to_string(i)));
  pump(ZQNewsPaperLayout::make({.children = items, .columnWidth = 300, .chunkWeight = [](const ev::ViewPtr&) { return 1; }}));
  // Counts the vertical flex views in the whole tree, one for each column shown.
  auto columnsShown = [&] {
    std::size_t columns = 0;
    for (const auto* flex : all<ev::FlexView>()) columns += flex->axis == ev::Axis::Vertical ? 1 : 0;
    return columns;
  };
  backend.setLayoutSize({1000, 600});
  owner.drawFrame();
  EXPECT_EQ(columnsShown(), 2u);  // room for three, four items of equal weight: two of two
  // The view is not pumped again: the new width alone must bring the change to one column, with
  // the items still in reading order.
  backend.setLayoutSize({500, 600});
  owner.drawFrame();
  EXPECT_EQ(columnsShown(), 1u);
  EXPECT_EQ(texts(), (std::vector<std::string>{"item 0", "item 1", "item 2", "item 3"}));
}

}  // namespace
}  // namespace tavrix
