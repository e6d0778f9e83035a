// The spreadsheet data grid without a screen: its rows read into one arena,
// columns as wide as their widest sampled text, the window of cells in view
// (also when the offset is not a whole number of rows, and while Page Down
// asks beyond the end), the cursor's keys and taps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/virtual_scheduler.h"
#include "ui/datagrid/data_grid.h"

namespace tavrix {
namespace {

using engine::view::KeyEvent;
using engine::view::Size;

TEST(DataGridRows, ReadsATableOfTextsIntoOneArena) {
  const DataGridRows rows =
      DataGridRows::read(R"([["@name","size","note"],["a.pdf",12,null],["b.pdf",3.5,"two\nlines"],["c"]])");
  ASSERT_EQ(rows.rowCount(), 4u);
  ASSERT_EQ(rows.columnCount(), 3u);
  EXPECT_EQ(rows.cell(1, 1), "12");
  EXPECT_EQ(rows.cell(2, 1), "3.5");
  EXPECT_EQ(rows.cell(1, 2), "") << "null is no text";
  EXPECT_EQ(rows.cell(3, 0), "c");
  EXPECT_EQ(rows.cell(3, 2), "") << "a short row ends in empty cells";
  EXPECT_EQ(rows.cell(9, 0), "") << "beyond the table";
  // The estimates the grid samples by: characters per column, lines.
  EXPECT_EQ(rows.widest()[0].characters, 5u);
  EXPECT_EQ(rows.widest()[0].row, 0u) << "the first row of the widest";
  EXPECT_EQ(rows.widest()[2].row, 2u);
  EXPECT_EQ(rows.mostLines(), 2u);
  EXPECT_EQ(rows.mostLinesRow(), 2u);

  for (const char* bad : {R"({"a":1})", R"([["a",["b"]]])", R"([["a"],)", R"([1])"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(DataGridRows::read(bad), std::invalid_argument);
  }
}

// A grid whose texts measure 10 pixels a character and 20 a line, with 10
// pixels of padding at each side.
std::unique_ptr<DataGridLayout> grid(std::vector<std::vector<std::string>> rows, std::size_t headers = 1,
                                     Size viewport = {600, 400}) {
  auto layout = std::make_unique<DataGridLayout>(DataGridParams{.rows = std::make_shared<DataGridRows>(DataGridRows::fromRows(rows)),
                         .frozenTopRows = headers,
                         .cellPadding = 10},
                        [](std::string_view text, bool) {
                          double lines = 1;
                          for (char c : text) lines += c == '\n';
                          return Size{10.0 * static_cast<double>(text.size()), 20 * lines};
                        });
  layout->setViewport(viewport);
  return layout;
}

TEST(DataGridLayout, SizesColumnsToTheirWidestSampleAndRowsToTheTallest) {
  // "12345678" measures 80, 100 with the padding: 101 wide.
  auto g = grid({{"id", "name"}, {"1", "12345678"}, {"2", "x"}});
  EXPECT_EQ(g->columnWidth(1), 101);
  EXPECT_EQ(g->columnWidth(0), 41);
  EXPECT_EQ(g->rowHeight(), 32) << "one short line: the least height";
  EXPECT_EQ(g->columnOffset(1), 41);
  EXPECT_EQ(g->totalHeight(), 96);

  auto single = grid({{"only"}, {"a"}}, 1, {480, 300});
  EXPECT_EQ(single->columnWidth(0), 481) << "a single column is the viewport's width plus 1";

  auto tall = grid({{"a", "b"}, {"x", "one\ntwo"}});
  EXPECT_EQ(tall->rowHeight(), 40) << "the tallest sample sets every row";
}

// 1,000 rows of 32 under one header row, in an area 400 high.
std::vector<std::vector<std::string>> numbered(std::size_t count, std::size_t columns = 4) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t r = 0; r < count; ++r) {
    std::vector<std::string> row;
    for (std::size_t c = 0; c < columns; ++c) row.push_back("r" + std::to_string(r) + "c" + std::to_string(c));
    rows.push_back(row);
  }
  return rows;
}

TEST(DataGridLayout, ShowsEveryRowThatPartlyShowsAndNoIndexBeyondTheTable) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  auto g = grid(numbered(1000), 1, {600, 400});
  struct Case {
    const char* what;
    double offset;
    std::size_t firstRow, endRow;
  } cases[] = {
      {"at the top: the header over row 0", 0, 1, 13},
      {"a whole number of rows down", 320, 11, 23},
      // 20 pixels into row 0: rows 1 to 13 show, row 13 from 396 to 416 in part.
      {"part of a row", 20, 1, 14},
      // Row 988 lies under the header band.
      {"at the end", g->maxScrollY(), 989, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g->scrollTo(0, c.offset);
    const DataGridLayout::Window w = g->window();
    EXPECT_EQ(w.firstRow, c.firstRow);
    EXPECT_EQ(w.endRow, c.endRow);
  }
  // Page Down at the end asks beyond it: the offset stays within the
  // table, and so does every index.
  for (int i = 0; i < 3; ++i) {
    g->key({.name = "Page_Down"});
    scheduler.advance(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(g->scrollY(), g->maxScrollY());
  EXPECT_LE(g->window().endRow, g->rowCount());
}

TEST(DataGridLayout, TheCursorStaysOutOfTheHeaderRowsAndTheKeysNeverReachColumnZero) {
  engine::async::VirtualScheduler scheduler;
  engine::async::ScopedScheduler scoped{scheduler};
  auto g = grid(numbered(50), 2, {600, 400});
  EXPECT_EQ(g->cursor(), (DataGridCell{0, 2})) << "column 0 of the first row under the header";
  struct Step {
    const char* key;
    DataGridCell expected;
  } steps[] = {
      {"Left", {0, 2}},  {"Right", {1, 2}}, {"Left", {1, 2}}, {"Up", {1, 2}},   {"Down", {1, 3}},
      {"KP_6", {2, 3}},  {"KP_4", {1, 3}},  {"KP_8", {1, 2}}, {"Right", {2, 2}}, {"Right", {3, 2}},
      {"Right", {3, 2}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.key);
    EXPECT_TRUE(g->key({.name = s.key}));
    EXPECT_EQ(g->cursor(), s.expected);
  }
  EXPECT_FALSE(g->key({.name = "a"})) << "other keys are left alone";

  // Down to a row below the area scrolls it into view.
  for (int i = 0; i < 20; ++i) g->key({.name = "Down"});
  scheduler.advance(std::chrono::milliseconds(100));
  const double bottom = (static_cast<double>(g->cursor().row) + 1) * g->rowHeight();
  EXPECT_GE(g->scrollY() + 400 - DataGridLayout::kBarRoom, bottom);
}

TEST(DataGridLayout, ATapSelectsTheCellUnderItInTheContentNeverAHeaderRow) {
  auto g = grid(numbered(50), 1, {200, 400});
  // Columns of 71 ("r49c3" measures 50, 70 with the padding), at 0, 71,
  // 142 and 213; the area scrolls up to 104 sideways.
  const double w = g->columnWidth(1);
  ASSERT_EQ(w, 71);
  struct Case {
    const char* what;
    double x, y, scrollX;
    DataGridCell expected;
  } cases[] = {
      {"a body cell", w + 10, 32 * 3 + 5, 0, {1, 3}},
      {"the header band: the row under it in the content", w + 10, 5, 0, {1, 1}},
      {"the pinned column while not scrolled", 5, 40, 0, {0, 1}},
      {"the pinned column scrolled: the column under it", 5, 40, w, {1, 1}},
      {"right of the last column's start", 150, 40, 104, {3, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g->scrollTo(c.scrollX, 0);
    g->tap(c.x, c.y);
    EXPECT_EQ(g->cursor(), c.expected);
  }
}

}  // namespace
}  // namespace tavrix
