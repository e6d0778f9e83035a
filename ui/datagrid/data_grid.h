#pragma once

// DataGrid: a read-only grid of texts for previewing a spreadsheet, drawn in
// one area however many rows it has. Header rows stay at the top and the
// first column at the left while the rest scrolls both ways; each column is
// as wide as its widest text, measured on a few sample rows only (the row
// with the most lines, and per column the row with the most characters); a
// cursor (the current cell), moved by the arrow keys and taps, is highlighted
// with its row and its column. Only the cells in view are painted.
//
//   DataGrid::make({.rows = std::make_shared<DataGridRows>(DataGridRows::read(json)), .frozenTopRows = 2})
//
// DataGridLayout is the grid's geometry, window, cursor and scrolling,
// without a screen: the view forwards its size, keys, taps and wheel to it
// and paints what it says.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/async/timer.h"
#include "engine/view/interaction_views.h"
#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/thin_scroll_bar.h"
#include "engine/view/view.h"
#include "ui/datagrid/data_grid_rows.h"

typedef struct _cairo cairo_t;

namespace tavrix {

struct DataGridParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<const DataGridRows> rows{};
  double minRowHeight = 32;
  std::size_t frozenLeftColumns = 1;
  std::size_t frozenRightColumns = 0;
  // The header rows, at least one.
  std::size_t frozenTopRows = 1;
  // Left and right inside every cell.
  double cellPadding = 20.0 / 3;
  // Once, after the first layout: the grid's layout, to move the cursor or
  // scroll from code.
  std::function<void(class DataGridLayout&)> onLaidOut{};
};

// The colours of a painted grid; theme colours by default.
struct DataGridColors {
  engine::view::ColorRef background = engine::view::themeColor("material-surface");
  engine::view::ColorRef band = engine::view::themeColor("material-tertiary");
  engine::view::ColorRef onBand = engine::view::themeColor("material-onTertiary");
  engine::view::ColorRef text = engine::view::themeColor("material-onSurface");
  engine::view::ColorRef canvas = engine::view::themeColor("material-canvas");
  engine::view::ColorRef divider = engine::view::themeColor("material-divider");
  engine::view::ColorRef cursor = engine::view::themeColor("material-primaryLight");
};

struct DataGridCell {
  std::size_t column = 0;
  std::size_t row = 0;
  bool operator==(const DataGridCell&) const = default;
};

class DataGridLayout : public engine::view::ChangeNotifier {
 public:
  // The size of a text, bold in a header row.
  using Measure = std::function<engine::view::Size(std::string_view text, bool header)>;
  // Room for the scroll bars at the bottom and the right of the content.
  static constexpr double kBarRoom = 20;

  DataGridLayout(DataGridParams params, Measure measure = {});
  ~DataGridLayout() override;
  DataGridLayout(const DataGridLayout&) = delete;
  DataGridLayout& operator=(const DataGridLayout&) = delete;

  const DataGridParams& params() const { return params_; }
  const DataGridRows& rows() const { return *params_.rows; }
  std::size_t rowCount() const { return rows().rowCount(); }
  std::size_t columnCount() const { return rows().columnCount(); }
  std::size_t headerRows() const;

  // The area's size: measures the sample rows and lays out again when it
  // changed (the cursor and the offsets stay).
  void setViewport(engine::view::Size size);
  engine::view::Size viewport() const { return viewport_; }
  bool laidOut() const { return laidOut_; }
  double columnWidth(std::size_t column) const { return widths_[column]; }
  double columnOffset(std::size_t column) const { return offsets_[column]; }
  double rowHeight() const { return rowHeight_; }
  double totalWidth() const { return totalWidth_; }
  double totalHeight() const { return totalHeight_; }

  // The scroll offsets, within 0 and the most the content allows.
  double scrollX() const { return h_; }
  double scrollY() const { return v_; }
  double maxScrollX() const;
  double maxScrollY() const;
  void scrollTo(double x, double y);
  // A wheel's turn; whether it moved anything.
  bool scrollBy(double dx, double dy);
  // Glides there over the duration with the ease curve (the keys' moves).
  void animateTo(double x, double y, std::chrono::milliseconds duration = std::chrono::milliseconds(50));

  // What is in view: the body rows firstRow to endRow (exclusive), every
  // index within the table, and the body's columns firstColumn to
  // endColumn (exclusive).
  struct Window {
    std::size_t firstRow = 0, endRow = 0;
    std::size_t firstColumn = 0, endColumn = 0;
    long x = 0, y = 0;  // the offsets it was worked out for, in whole pixels
    bool operator==(const Window&) const = default;
  };
  Window window() const;
  // Works the window out again; false (nothing to repaint) when it and the
  // rounded offsets are what they were.
  bool update();

  DataGridCell cursor() const { return cursor_; }
  // Puts the cursor on a cell (within the body rows and the columns).
  void setCursor(DataGridCell cell);
  // The arrow keys (and the keypad's), Page Up and Down, Home and End (with
  // Control: to the top and the end); whether the key was taken.
  bool key(const engine::view::KeyEvent& key);
  // A tap at a point of the area moves the cursor to the cell under it.
  void tap(double x, double y);

  // Paints the window into an area of the viewport's size.
  void paint(cairo_t* cr, const DataGridColors& colors) const;

  engine::view::ThinScrollBar& horizontalBar() { return horizontalBar_; }
  engine::view::ThinScrollBar& verticalBar() { return verticalBar_; }

 private:
  void prepare();
  void layOut();
  void moved();
  void moveRight();
  void moveLeft();
  void moveDown();
  void moveUp();
  std::size_t columnAt(double x) const;
  double frozenLeftWidth() const;
  void paintCell(cairo_t* cr, class GridPen& pen, const DataGridColors& colors, std::size_t row, std::size_t column,
                 double x, double y) const;
  void feedBars();

  const DataGridParams params_;
  Measure measure_;
  engine::view::Size viewport_{};
  std::vector<double> widths_, offsets_;
  double rowHeight_ = 32;
  double totalWidth_ = 0, totalHeight_ = 0;
  bool laidOut_ = false;
  double h_ = 0, v_ = 0;
  Window shown_{};
  bool forced_ = true;
  DataGridCell cursor_{};
  engine::async::ScopedTimer animation_;
  engine::view::ThinScrollBar horizontalBar_, verticalBar_;
};

class DataGrid final : public engine::view::ParamsView<DataGrid, DataGridParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
