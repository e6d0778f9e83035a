// A drawn table whose cells are views of their own: only the cells in the
// visible window are mounted (bounds included), the current cell wherever
// it is; scrolling within the window builds nothing.

#include <set>

#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_view.h"
#include "tests/engine/view/loop_tree.h"

namespace engine::view {
namespace {

class CellViews final : public TableModel {
 public:
  CellViews(std::vector<double> widths, std::size_t rows, std::size_t frozen = 0)
      : widths(std::move(widths)), rows(rows), frozen(frozen) {}
  std::size_t rowCount() const override { return rows; }
  std::size_t columnCount() const override { return widths.size(); }
  TableColumn column(std::size_t c) const override {
    return {.title = "c" + std::to_string(c), .width = widths[c], .key = "f" + std::to_string(c), .cellViews = true};
  }
  std::string cellText(std::size_t, std::size_t) const override { return {}; }
  ViewPtr cellView(std::size_t row, std::size_t column) const override {
    ++built;
    return Text(std::to_string(row) + "," + std::to_string(column));
  }
  std::optional<TableCell> currentCell() const override { return current; }

  std::vector<double> widths;
  std::size_t rows;
  std::size_t frozen;
  std::optional<TableCell> current;
  mutable int built = 0;
};

class TableCellViews : public testing::LoopTree {
 protected:
  // The table laid out at a width with one row in view (no titles; the
  // horizontal bar's strip of 12 under the rows).
  void open(std::shared_ptr<CellViews> m, double width, std::size_t rowsInView = 1) {
    model = std::move(m);
    backend.setLayoutSize({width, 40.0 * static_cast<double>(rowsInView) + 12});
    show(TableView({.model = model, .frozenLeading = model->frozen, .rowHeight = 40, .titleHeight = 0,
                    .horizontal = horizontal, .vertical = vertical}));
  }
  // The mounted cells as "row,column".
  std::set<std::string> mounted() {
    std::set<std::string> out;
    for (const auto* slot : shown<TableCellSlot>()) {
      out.insert(std::to_string(slot->params.cell.row) + "," + std::to_string(slot->params.cell.column));
    }
    return out;
  }
  void scrollTo(double x) {
    horizontal->setPosition(x, 10'000, 500);
    settle();
  }

  std::shared_ptr<CellViews> model;
  std::shared_ptr<ScrollController> horizontal = std::make_shared<ScrollController>();
  std::shared_ptr<ScrollController> vertical = std::make_shared<ScrollController>();
};

TEST_F(TableCellViews, MountsTheCellsWhoseExtentMeetsTheWindowBoundsIncluded) {
  struct Case {
    const char* what;
    std::vector<double> widths;
    double offset;
    std::set<std::string> expected;
  } cases[] = {
      {"the third starts at 400, within 500", {200, 200, 200}, 0, {"0,0", "0,1", "0,2"}},
      {"the third starts at 600, beyond 500", {300, 300, 300}, 0, {"0,0", "0,1"}},
      {"the first ends where the window starts", {200, 200, 200, 200}, 200, {"0,0", "0,1", "0,2", "0,3"}},
      {"the first ends before the window", {200, 200, 200, 200, 200}, 201, {"0,1", "0,2", "0,3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(std::make_shared<CellViews>(c.widths, 3), 500);
    scrollTo(c.offset);
    EXPECT_EQ(mounted(), c.expected);
    show(Empty());
  }
}

TEST_F(TableCellViews, KeepsTheCurrentCellMountedOutOfView) {
  auto m = std::make_shared<CellViews>(std::vector<double>(10, 300), 50);
  m->current = TableCell{0, 0};
  open(m, 500, 2);
  // Far to the right and down: the current cell is out of view, and stays.
  scrollTo(2000);
  vertical->setPosition(40 * 20, 40 * 48, 80);
  settle();
  EXPECT_EQ(mounted(), (std::set<std::string>{"0,0", "20,6", "20,7", "20,8", "21,6", "21,7", "21,8"}));
  // Once another cell is current it goes at the next change of the window.
  m->current = TableCell{20, 7};
  m->layoutChanged();
  settle();
  EXPECT_EQ(mounted().count("0,0"), 0u);
}

TEST_F(TableCellViews, FrozenColumnsStayAndScrollingWithinTheWindowBuildsNothing) {
  open(std::make_shared<CellViews>(std::vector<double>{100, 200, 200, 200, 200, 200}, 5, 1), 600);
  EXPECT_EQ(mounted(), (std::set<std::string>{"0,0", "0,1", "0,2", "0,3"}));
  const int built = model->built;
  // The body is 500 wide: from 50 the window (50..550) still meets the
  // same columns (0..200, 200..400, 400..600).
  scrollTo(50);
  EXPECT_EQ(model->built, built);
  EXPECT_EQ(mounted().size(), 4u);
  // From 250 the window drops the body's first column and takes its fourth.
  scrollTo(250);
  EXPECT_EQ(mounted(), (std::set<std::string>{"0,0", "0,2", "0,3", "0,4"}));
  EXPECT_EQ(model->built, built + 1) << "only the cell that came is built";
}

}  // namespace
}  // namespace engine::view
