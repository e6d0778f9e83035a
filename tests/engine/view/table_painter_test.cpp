// What the table painter leaves between the frozen areas: a body without
// columns of its own (every column frozen to one side or the other) still
// shows the title band's and each row's ground across its room, so no strip
// of the table's bare background splits the band and the rows; titles
// without their end lines leave the band whole.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/view/table_layout.h"
#include "engine/view/table_painter.h"
#include "engine/view/table_view.h"

namespace engine::view {
namespace {

constexpr std::uint32_t kBackground = 0xffffff, kBand = 0xcfcfcf, kCurrent = 0xd0d0d0, kTicked = 0xe4e4e4,
                        kFrame = 0x1f6feb;

// Three columns: two frozen at the start, one at the end. Row 0 is the
// current row, row 2 a ticked one.
class FrozenOnly final : public TableModel {
 public:
  std::size_t rowCount() const override { return 4; }
  std::size_t columnCount() const override { return 3; }
  TableColumn column(std::size_t c) const override { return {.title = "c" + std::to_string(c), .width = width}; }
  std::string cellText(std::size_t, std::size_t) const override { return {}; }
  std::optional<ColorRef> rowBackground(std::size_t row) const override {
    if (row == 0) return Color::rgb(kCurrent);
    if (row == 2) return Color::rgb(kTicked);
    return std::nullopt;
  }
  std::optional<TableCell> currentCell() const override { return current; }
  double width = 100;
  std::optional<TableCell> current;
};

class TablePainterTest : public ::testing::Test {
 protected:
  ~TablePainterTest() override {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  // Paints the table 400 wide (the body's 100 between the areas).
  void paint(bool framesRow = false) {
    const TableViewParams params{.frozenLeading = 2, .frozenTrailing = 1, .rowHeight = 40, .titleHeight = 40,
                                 .bodyEndPadding = 12};
    TableLook look;
    look.background = Color::rgb(kBackground);
    look.alternateBackground = Color::rgb(kBackground);
    look.titleBackground = Color::rgb(kBand);
    look.horizontalLines = false;
    look.verticalLines = false;
    look.titleLines = false;
    look.currentBorder = Color::rgb(kFrame);
    look.currentFramesRow = framesRow;
    const TableMetrics metrics = tableMetrics(params, model, {400, 200}, 0, 0);
    layout = layoutTable(metrics);
    // No dividers beside the frozen areas.
    look.divider = Color::rgb(0, 0);
    paintTable(cr, model, metrics, layout, look, true);
    cairo_surface_flush(surface);
  }
  std::uint32_t at(int x, int y) {
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xffffff;
  }

  FrozenOnly model;
  TableLayout layout;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 200);
  cairo_t* cr = cairo_create(surface);
};

TEST_F(TablePainterTest, ABodyWithoutColumnsGoesOnInTheBandsAndTheRowsGrounds) {
  paint();
  ASSERT_TRUE(layout.body.empty());
  ASSERT_EQ(layout.body.width, 100);
  const struct {
    const char* what;
    int y;
    std::uint32_t ground;
  } cases[] = {
      {"the title band", 20, kBand},
      {"the current row", 60, kCurrent},
      {"a plain row", 100, kBackground},
      {"a ticked row", 140, kTicked},
  };
  for (const auto& c : cases) {
    for (int x = 205; x < 295; x += 10) EXPECT_EQ(at(x, c.y), c.ground) << c.what << " at " << x;
  }
  // Titles without their end lines: the band goes on between them.
  EXPECT_EQ(at(99, 20), kBand) << "the end of the first title";
}

// Columns of fractional widths: the areas meet within a pixel, and that
// pixel shows the band's and the rows' grounds, not a seam of the table's
// background.
TEST_F(TablePainterTest, AreasThatMeetWithinAPixelLeaveNoSeam) {
  model.width = 100.3;
  paint();
  ASSERT_NE(layout.leading.x + layout.leading.width, std::round(layout.leading.x + layout.leading.width));
  for (const int x : {200, 299}) {
    EXPECT_EQ(at(x, 20), kBand) << "the title band at " << x;
    EXPECT_EQ(at(x, 60), kCurrent) << "the current row at " << x;
  }
}

// The current cell of a table of rows is framed across its whole row, every
// area's cells, as far as they go; a table of cells frames the cell alone.
TEST_F(TablePainterTest, TheCurrentCellOfATableOfRowsFramesItsRow) {
  model.current = TableCell{.row = 1, .column = 0};
  paint(true);
  // Row 1 lies from 80 to 120, across the frozen areas (the body between
  // them has no columns).
  for (const int x : {1, 60, 250, 350, 398}) {
    EXPECT_EQ(at(x, 80), kFrame) << "the frame's top at " << x;
    EXPECT_EQ(at(x, 119), kFrame) << "the frame's bottom at " << x;
  }
  EXPECT_EQ(at(0, 100), kFrame) << "its start";
  EXPECT_EQ(at(399, 100), kFrame) << "its end";
  EXPECT_NE(at(150, 100), kFrame) << "inside";
  paint(false);
  EXPECT_EQ(at(60, 80), kFrame) << "the cell's frame";
  EXPECT_NE(at(250, 80), kFrame) << "only the cell";
}

}  // namespace
}  // namespace engine::view
