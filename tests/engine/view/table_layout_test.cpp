/*
 * Checks the table's geometry as plain arithmetic, with no views or nodes. Each case takes the
 * metrics from wide, changes a few of them, runs layoutTable and passes the result with the same
 * metrics on to the function under test: finding the part under a point, placing cells and fields,
 * or computing the scroll offsets that reveal a cell. Results are turned into short strings by the
 * show overloads, so a failing case prints the whole layout. The right-to-left test repeats the
 * main cases mirrored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/view/table_layout.h"

namespace engine::view {
namespace {

// 100,000 rows of 28 under a title row of 32; 30 columns of 100, the first
// two frozen at the leading edge and the last at the trailing one; an area
// of 800 x 600. The body is 500 wide and its columns 2700 long; the rows
// below the titles are 568 high.
TableMetrics wide(const std::function<void(TableMetrics&)>& change = {}) {
  TableMetrics m{.columnWidths = std::vector<double>(30, 100), .frozenLeading = 2, .frozenTrailing = 1,
                 .rowCount = 100'000, .rowHeight = 28, .titleHeight = 32, .width = 800, .height = 600};
  // The default is an empty function, and calling one would throw.
  if (change) change(m);
  return m;
}

// Cuts the fraction off towards zero, so expected strings hold whole numbers and a difference
// below one pixel can go unseen.
std::string n(double v) { return std::to_string(static_cast<long long>(v)); }

// The range is half open: "2-7 at 200+500" means columns 2 to 6 in an area starting at x 200 and
// 500 wide.
std::string show(const TableArea& a) {
  return n(static_cast<double>(a.firstVisible)) + "-" + n(static_cast<double>(a.endVisible)) + " at " + n(a.x) + "+" +
         n(a.width);
}

// Rows first, also half open, then the leading, body and trailing areas, then the scroll offsets
// after they were held within their limits.
std::string show(const TableLayout& l) {
  return "rows " + n(static_cast<double>(l.firstRow)) + "-" + n(static_cast<double>(l.endRow)) + " | " +
         show(l.leading) + " | " + show(l.body) + " | " + show(l.trailing) + " | scroll " + n(l.scrollX) + "," +
         n(l.scrollY);
}

std::string show(const Rect& r) { return n(r.x) + "," + n(r.y) + " " + n(r.width) + "x" + n(r.height); }

std::string show(const TableHit& h) {
  switch (h.part) {
    case TableHit::Part::none: return "none";
    case TableHit::Part::band: return "band " + n(static_cast<double>(h.level)) + " col " + n(static_cast<double>(h.column));
    case TableHit::Part::title: return "title " + n(static_cast<double>(h.column));
    case TableHit::Part::field: return "field " + n(static_cast<double>(h.column));
    case TableHit::Part::cell: return "cell " + n(static_cast<double>(h.row)) + "," + n(static_cast<double>(h.column));
    case TableHit::Part::footer: return "footer " + n(static_cast<double>(h.column));
  }
  // Reached only by a value outside the enumerators, each of which returns above.
  return "?";
}

// Unscrolled, 568 / 28 = 20.3 gives 21 rows and 500 / 100 gives 5 body columns, 2 to 6. Scrolled
// by 1000, the rows run from 1000 / 28 = 35.7, so 35, to 1568 / 28 = 56. Scrolled by 150, the body
// runs from its column 1 to 650 / 100 = 6.5, so 7; adding the 2 frozen ones gives 3-9. The limits
// are 2700 - 500 = 2200 sideways and 2,800,000 - 568 = 2,799,432 down.
TEST(TableLayout, ShowsTheRowsAndColumnsInViewOfEachArea) {
  struct Case {
    const char* what;
    TableMetrics metrics;
    std::string expected;
  } cases[] = {
      {"at the start", wide(), "rows 0-21 | 0-2 at 0+200 | 2-7 at 200+500 | 29-30 at 700+100 | scroll 0,0"},
      {"scrolled down and sideways: the frozen columns stay", wide([](auto& m) { m.scrollX = 150, m.scrollY = 1000; }),
       "rows 35-56 | 0-2 at 0+200 | 3-9 at 200+500 | 29-30 at 700+100 | scroll 150,1000"},
      {"beyond the ends: held at the last row and column",
       wide([](auto& m) { m.scrollX = 1e9, m.scrollY = 1e12; }),
       "rows 99979-100000 | 0-2 at 0+200 | 24-29 at 200+500 | 29-30 at 700+100 | scroll 2200,2799432"},
      {"negative offsets are the start", wide([](auto& m) { m.scrollX = -5, m.scrollY = -5; }),
       "rows 0-21 | 0-2 at 0+200 | 2-7 at 200+500 | 29-30 at 700+100 | scroll 0,0"},
      {"fewer rows than the area holds", wide([](auto& m) { m.rowCount = 3, m.scrollY = 50; }),
       "rows 0-3 | 0-2 at 0+200 | 2-7 at 200+500 | 29-30 at 700+100 | scroll 0,0"},
      {"no rows", wide([](auto& m) { m.rowCount = 0; }),
       "rows 0-0 | 0-2 at 0+200 | 2-7 at 200+500 | 29-30 at 700+100 | scroll 0,0"},
      {"too narrow for the body: the leading columns first", wide([](auto& m) { m.width = 250; }),
       "rows 0-21 | 0-2 at 0+200 | 2-2 at 200+0 | 29-30 at 200+50 | scroll 0,0"},
      {"nothing frozen", wide([](auto& m) { m.frozenLeading = 0, m.frozenTrailing = 0, m.scrollX = 2150; }),
       "rows 0-21 | 0-0 at 0+0 | 21-30 at 0+800 | 30-30 at 800+0 | scroll 2150,0"},
      {"a band row above the titles", wide([](auto& m) { m.bandLevels = 1, m.bandHeight = 28; }),
       "rows 0-20 | 0-2 at 0+200 | 2-7 at 200+500 | 29-30 at 700+100 | scroll 0,0"},
      {"a part of a row in view counts", wide([](auto& m) { m.scrollY = 27; }),
       "rows 0-22 | 0-2 at 0+200 | 2-7 at 200+500 | 29-30 at 700+100 | scroll 0,27"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Offsets out of range go in as they are: layoutTable holds them, and the string shows the
    // held values, not those in the metrics.
    EXPECT_EQ(show(layoutTable(c.metrics)), c.expected);
  }
}

// A body point is moved by the scroll offset before it is matched: x 250 at offset 150 is 250 -
// 200 + 150 = 200 into the body, its third column, so column 4. Frozen columns skip that step.
// Upper bounds are exclusive: y 31 is still the title and 32 the first row, and x 800 lies outside
// an area 800 wide.
TEST(TableLayout, FindsThePartUnderAPoint) {
  struct Case {
    const char* what;
    TableMetrics metrics;
    double x, y;
    std::string expected;
  } cases[] = {
      {"a frozen title", wide(), 10, 10, "title 0"},
      {"the first body cell", wide(), 250, 40, "cell 0,2"},
      {"a body cell scrolled sideways", wide([](auto& m) { m.scrollX = 150; }), 250, 40, "cell 0,4"},
      {"a frozen cell does not scroll sideways", wide([](auto& m) { m.scrollX = 150; }), 150, 40, "cell 0,1"},
      {"the trailing frozen column", wide(), 750, 100, "cell 2,29"},
      {"the last pixel", wide(), 799.9, 599.9, "cell 20,29"},
      {"scrolled down", wide([](auto& m) { m.scrollY = 1000; }), 300, 32, "cell 35,3"},
      {"a title stays while scrolled down", wide([](auto& m) { m.scrollY = 1000; }), 300, 31, "title 3"},
      {"below the last row", wide([](auto& m) { m.rowCount = 3; }), 300, 200, "none"},
      {"beside the last column of a wide area",
       wide([](auto& m) { m.width = 4000; }), 3500, 100, "none"},
      {"a band", wide([](auto& m) { m.bandLevels = 2, m.bandHeight = 20; }), 300, 25, "band 1 col 3"},
      {"under the bands, the title", wide([](auto& m) { m.bandLevels = 2, m.bandHeight = 20; }), 300, 40, "title 3"},
      {"under the bands and the title, a cell", wide([](auto& m) { m.bandLevels = 2, m.bandHeight = 20; }), 300, 72,
       "cell 0,3"},
      {"a row of fields under the titles", wide([](auto& m) { m.fieldHeight = 40; }), 300, 50, "field 3"},
      {"the title above the fields", wide([](auto& m) { m.fieldHeight = 40; }), 300, 31, "title 3"},
      {"the first row under the fields", wide([](auto& m) { m.fieldHeight = 40; }), 300, 72, "cell 0,3"},
      {"a field scrolled sideways", wide([](auto& m) { m.fieldHeight = 40, m.scrollX = 150; }), 250, 50,
       "field 4"},
      {"outside the table", wide(), 300, -1, "none"},
      {"right of the table", wide(), 800, 40, "none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The layout and the metrics must belong together, since the point is looked up in both.
    EXPECT_EQ(show(hitTest(layoutTable(c.metrics), c.metrics, c.x, c.y)), c.expected);
  }
}

TEST(TableLayout, PlacesACellAndWhatShowsOfIt) {
  struct Case {
    const char* what;
    TableMetrics metrics;
    TableCell cell;
    // rect is the whole cell, even where it lies outside the area; shown is what is left after the
    // frozen columns, the titles and the area's edges cover it.
    std::string rect, shown;
  } cases[] = {
      {"a body cell", wide(), {0, 3}, "300,32 100x28", "300,32 100x28"},
      {"half under the frozen columns", wide([](auto& m) { m.scrollX = 150; }), {0, 3}, "150,32 100x28",
       "200,32 50x28"},
      {"wholly under them", wide([](auto& m) { m.scrollX = 150; }), {0, 2}, "50,32 100x28", "200,32 0x0"},
      {"a frozen cell while scrolled", wide([](auto& m) { m.scrollX = 150; }), {0, 1}, "100,32 100x28",
       "100,32 100x28"},
      {"partly under the titles", wide([](auto& m) { m.scrollY = 1000; }), {35, 3}, "300,12 100x28", "300,32 100x8"},
      {"the trailing column", wide(), {4, 29}, "700,144 100x28", "700,144 100x28"},
      {"below the area", wide(), {100, 3}, "300,2832 100x28", "300,2832 0x0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TableLayout layout = layoutTable(c.metrics);
    // Column 3 at offset 150 starts at 200 + 100 - 150 = 150, so the frozen columns, which end at
    // 200, cover its first 50. Row 35 at offset 1000 starts at 32 + 980 - 1000 = 12 and ends at
    // 40, which leaves 8 below the titles.
    EXPECT_EQ(show(cellRect(layout, c.metrics, c.cell)), c.rect);
    // A cell that is wholly covered comes back with no width and no height, but its position is
    // not reset to 0,0.
    EXPECT_EQ(show(visibleCellRect(layout, c.metrics, c.cell)), c.shown);
  }
}

TEST(TableLayout, PlacesWhatShowsOfAField) {
  struct Case {
    const char* what;
    TableMetrics metrics;
    // A column is enough to name a field: there is one row of them, which does not scroll down
    // with the cells.
    std::size_t column;
    std::string shown;
  } cases[] = {
      {"a body field", wide([](auto& m) { m.fieldHeight = 40; }), 3, "300,32 100x40"},
      {"a frozen field while scrolled", wide([](auto& m) { m.fieldHeight = 40, m.scrollX = 150; }), 1,
       "100,32 100x40"},
      {"half under the frozen columns", wide([](auto& m) { m.fieldHeight = 40, m.scrollX = 150; }), 3,
       "200,32 50x40"},
      {"under the bands", wide([](auto& m) { m.fieldHeight = 40, m.bandLevels = 1, m.bandHeight = 20; }), 3,
       "300,52 100x40"},
      {"no row of fields", wide(), 3, "0,0 0x0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fields start below bands and titles, 20 + 32 = 52 in the banded case, and are cut
    // sideways as cells are. Without a row of fields the result is an empty rectangle at 0,0.
    EXPECT_EQ(show(visibleFieldRect(layoutTable(c.metrics), c.metrics, c.column)), c.shown);
  }
}

// In right-to-left text the table is the mirror image of the same table in
// left-to-right text: the leading frozen columns at the right edge, the
// first column at the right end, the body scrolled by the same offsets.
TEST(TableLayout, MirrorsItsPartsInRightToLeftText) {
  auto rtl = [](const std::function<void(TableMetrics&)>& change = {}) {
    // The lambda may hold change by reference because wide calls it before returning.
    return wide([&](TableMetrics& m) {
      m.rightToLeft = true;
      if (change) change(m);
    });
  };
  // Each area's x becomes 800 - x - width: the leading one 800 - 0 - 200 = 600, the body 800 - 200
  // - 500 = 100, the trailing one 800 - 700 - 100 = 0. Row and column ranges stay as they were.
  EXPECT_EQ(show(layoutTable(rtl())), "rows 0-21 | 0-2 at 600+200 | 2-7 at 100+500 | 29-30 at 0+100 | scroll 0,0");
  EXPECT_EQ(show(layoutTable(rtl([](auto& m) { m.scrollX = 150; }))),
            "rows 0-21 | 0-2 at 600+200 | 3-9 at 100+500 | 29-30 at 0+100 | scroll 150,0");

  // A point at x here matches 800 - x in left-to-right text: 790 is 10, in column 0, and 350 is
  // 450, which is 250 into the body and so column 4.
  struct Hit {
    const char* what;
    TableMetrics metrics;
    double x, y;
    std::string expected;
  } hits[] = {
      {"the first title at the right edge", rtl(), 790, 10, "title 0"},
      {"the first body cell, left of the frozen ones", rtl(), 550, 40, "cell 0,2"},
      {"a body cell scrolled", rtl([](auto& m) { m.scrollX = 150; }), 550, 40, "cell 0,4"},
      {"the trailing frozen column at the left edge", rtl(), 50, 100, "cell 2,29"},
      {"a field", rtl([](auto& m) { m.fieldHeight = 40; }), 350, 50, "field 4"},
  };
  for (const auto& c : hits) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(show(hitTest(layoutTable(c.metrics), c.metrics, c.x, c.y)), c.expected);
  }

  // Column 3 at offset 150 spans 150 to 250 in left-to-right text, so 550 to 650 here. The frozen
  // columns start at 600 and cover its right half, so the visible part keeps its x and loses
  // width.
  struct Place {
    const char* what;
    TableMetrics metrics;
    TableCell cell;
    std::string rect, shown;
  } places[] = {
      {"the first column", rtl(), {0, 0}, "700,32 100x28", "700,32 100x28"},
      {"a body cell", rtl(), {0, 3}, "400,32 100x28", "400,32 100x28"},
      {"half under the frozen columns", rtl([](auto& m) { m.scrollX = 150; }), {0, 3}, "550,32 100x28",
       "550,32 50x28"},
      {"the trailing column", rtl(), {4, 29}, "0,144 100x28", "0,144 100x28"},
  };
  for (const auto& c : places) {
    SCOPED_TRACE(c.what);
    TableLayout layout = layoutTable(c.metrics);
    EXPECT_EQ(show(cellRect(layout, c.metrics, c.cell)), c.rect);
    EXPECT_EQ(show(visibleCellRect(layout, c.metrics, c.cell)), c.shown);
  }

  // The same cells are in the window, and the same scrolling reveals a cell.
  const TableMetrics ltr = wide([](auto& m) { m.scrollX = 150; }), mirrored = rtl([](auto& m) { m.scrollX = 150; });
  // Picked around the edges of the window at offset 150: 3 and 8 are the outermost body columns in
  // view, 2 and 9 their hidden neighbours, 0 and 29 are frozen.
  const std::vector<std::size_t> columns = {0, 2, 3, 8, 9, 29};
  EXPECT_EQ(columnsInWindow(layoutTable(mirrored), mirrored, columns), columnsInWindow(layoutTable(ltr), ltr, columns));
  auto [x, y] = revealCell(layoutTable(mirrored), mirrored, {100, 10});
  // These are scroll offsets, not places on the screen, so they equal those of the unmirrored
  // table in the test below.
  EXPECT_EQ(n(x) + "," + n(y), "400,2260");
}

// A cell past the far edge is brought to that edge: column 10 ends 900 into the body, 900 - 500 =
// 400, and row 100 ends at 2828, 2828 - 568 = 2260. One before the near edge is brought to its own
// start: column 3 at 100, row 20 at 560. The two directions are independent, so a frozen column
// leaves x alone while y still moves. A column of 900 cannot fit in 500, so its start at 800 wins
// over its end.
TEST(TableLayout, RevealsACellWithTheLeastScrolling) {
  struct Case {
    const char* what;
    TableMetrics metrics;
    TableCell cell;
    std::string expected;  // x,y
  } cases[] = {
      {"in view: nothing moves", wide([](auto& m) { m.scrollX = 150, m.scrollY = 1000; }), {50, 5}, "150,1000"},
      {"below and right: to the bottom and right edges", wide(), {100, 10}, "400,2260"},
      {"above and left: to the top and left edges", wide([](auto& m) { m.scrollX = 150, m.scrollY = 1000; }),
       {20, 3}, "100,560"},
      {"a frozen column keeps the sideways offset", wide([](auto& m) { m.scrollX = 150, m.scrollY = 1000; }),
       {5, 0}, "150,140"},
      {"the last row", wide(), {99'999, 29}, "0,2799432"},
      {"a column wider than the body shows its start",
       wide([](auto& m) { m.columnWidths[10] = 900; }), {0, 10}, "800,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The offsets are only returned; neither the layout nor the metrics are scrolled by the call.
    auto [x, y] = revealCell(layoutTable(c.metrics), c.metrics, c.cell);
    EXPECT_EQ(n(x) + "," + n(y), c.expected);
  }
}

}  // namespace
}  // namespace engine::view
