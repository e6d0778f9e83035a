#pragma once

// A drawn table for large data: a TableModel (table_model.h) painted with
// Cairo and Pango, one widget for the whole table however many rows and
// columns it has. Only the cells in view are asked for and painted, in both
// directions; columns may be frozen at the leading and the trailing edge
// (they stay while the body scrolls sideways); a title row, and rows of
// bands above it, stay at the top.
//
//   TableView({.model = people_, .frozenLeading = 1,
//              .editing = editing_, .editor = TextInput({.controller = edited_, .focusNode = editorFocus_}),
//              .onKey = [this](const TableKeyEvent& e) { return onKey(e); },
//              .onPointer = [this](const TablePointerEvent& e) { onPointer(e); }})
//
// The table decides nothing: keys and pointer input go to the owner with the
// part of the table they concern (table_layout.h hits), and the owner
// changes its model (the current cell, the selection, the sort) and tells it.
//
// Editing: the editor (a view, normally a TextInput) is the table's one
// child. It is built once and kept: while `editing` names a cell (or
// `editingField` a column's field in the row of fields), it lies
// over that cell, following it as the table scrolls and as its row moves
// (by the row's key); while nothing is edited it is hidden, and the focus
// goes back to the table when it had it. Keys pressed in the editor reach
// onKey first, with fromEditor set: answering true keeps a key from the
// editor (Enter, Escape, Tab and the arrow keys that leave the cell).
//
// Scrolling: the wheel, the scroll bars, the controllers (one per axis; the
// vertical one's jumpToIndex brings a row to the top) and, with
// revealCurrentCell, the model's current cell, which is kept in view
// whenever it changes.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "engine/view/canvas_view.h"
#include "engine/view/interaction_views.h"
#include "engine/view/render_view.h"
#include "engine/view/style.h"
#include "engine/view/table_layout.h"
#include "engine/view/table_model.h"
#include "engine/view/thin_scroll_bar.h"

namespace engine::view {

class FocusNode;
class ScrollController;

// The colours and texts of a table; the model's cell looks differ from it.
struct TableLook {
  ColorRef background = Color::rgb(0xffffff);
  ColorRef alternateBackground = Color::rgb(0xf7f8fa);  // of every second row
  ColorRef gridLine = Color::rgb(0xe1e4e8);
  ColorRef titleBackground = Color::rgb(0xf0f2f5);
  ColorRef divider = Color::rgb(0xb4bcc8);  // beside the frozen columns and under the titles
  ColorRef selection = Color::rgb(0xd8e6fb);
  ColorRef currentBorder = Color::rgb(0x1f6feb);          // while the table has the focus
  ColorRef inactiveCurrentBorder = Color::rgb(0x9aa4b2);  // while it has not
  double currentBorderWidth = 2;
  // The current cell's frame goes round its whole row, as far as the row's
  // cells show (a table whose rows, not cells, are walked); keeping it in
  // view then scrolls only up and down.
  bool currentFramesRow = false;
  ColorRef dropTarget = Color::rgb(0xdcf5ff, 0.5);        // over a title marked as a drop target
  ColorRef dropTargetBorder = Color::rgb(0x2196f3);       // and its frame
  ColorRef field = Color::rgb(0xffffff);                  // a field's box in the row of fields
  ColorRef disabledField = Color::rgb(0xdbdbdc);          // a field that is not enabled
  ColorRef hint = Color::rgb(0x8c959f);                   // a field's hint
  double fieldInset = 5;                                  // around a field's box
  TextStyle text{.color = Color::rgb(0x1f2328), .size = 13};
  TextStyle title{.color = Color::rgb(0x1f2328), .size = 13, .weight = 600};
  double cellPadding = 8;  // between a cell's edge and its text (or its check box)
  double checkBoxSize = 16;  // a cell's check box, followed by cellPadding
  // The width a check box takes, the box in its middle and the text right
  // after it; 0: the box's own size and cellPadding after it.
  double checkBoxSlot = 0;
  std::optional<ColorRef> checkBoxFrame{};  // an unticked check box's frame; none: the divider's colour
  std::optional<ColorRef> checkBoxFill{};   // a ticked or mixed box; none: the current cell's border colour
  ColorRef checkMark = Color::rgb(0xffffff);  // the tick and the dash on it
  bool verticalLines = true;
  bool horizontalLines = true;
  // A line at the end side of each column title.
  bool titleLines = true;
};

struct TableKeyEvent {
  KeyEvent key{};
  bool fromEditor = false;  // pressed while the editor had the focus
};

struct TablePointerEvent {
  // cancel: the press became a drag that scrolls the table (dragScrolls);
  // no up follows for it.
  enum class Kind { down, up, move, doubleClick, exit, cancel };
  Kind kind = Kind::down;
  int button = 0;  // 1 primary, 2 middle, 3 secondary; 0 for moves
  double x = 0, y = 0;          // in the table
  double rootX = 0, rootY = 0;  // from the root view's top left corner (where menus open)
  TableHit hit{};
  // The point within the cell, title or field hit: from its start edge
  // (the left one, the right one in right-to-left text) and its top.
  double cellX = 0, cellY = 0;
  bool ctrl = false, shift = false, alt = false, meta = false;
};

// A turn of the wheel over the table (TableViewParams::onWheel).
using TableWheelEvent = WheelEvent;

struct TableViewParams {
  KeyPtr key{};
  std::shared_ptr<TableModel> model{};
  std::size_t frozenLeading = 0;
  std::size_t frozenTrailing = 0;
  double rowHeight = 28;
  double titleHeight = 32;  // 0: no title row
  double bandHeight = 28;
  // A row of fields under the titles (TableModel::field); 0: none.
  double fieldHeight = 0;
  // A row of footers under the rows, one empty cell per column in the
  // column's background; 0: none.
  double footerHeight = 0;
  // Room after the body's last column (for the vertical scroll bar).
  double bodyEndPadding = 0;
  // Room after the last row, so that what floats over the table's lower
  // edge (buttons) can be scrolled clear of it.
  double rowsEndPadding = 0;
  // Mirrored for right-to-left text (table_layout.h): the first column at
  // the right end, each title's icon at its left edge, texts that start at
  // the start edge aligned right, the vertical scroll bar along the body's
  // left edge and the horizontal one's thumb at its right end at offset 0.
  bool rightToLeft = false;
  TableLook look{};
  std::shared_ptr<ScrollController> horizontal{};
  std::shared_ptr<ScrollController> vertical{};
  // The table draws thin scroll bars over its body (thin_scroll_bar.h): a
  // vertical one along the body's end edge and a horizontal one in a strip
  // under the rows. Given here, the owner's (it sets their colours and hears
  // what they do; without jumpTo and glideTo they scroll the table); else
  // the table's own.
  std::shared_ptr<ThinScrollBar> horizontalBar{};
  std::shared_ptr<ThinScrollBar> verticalBar{};
  // Pixels of one notch of the wheel.
  double wheelStep = 60;
  // The wheel over the table: answering true takes it (the owner scrolls);
  // false, or no handler, lets the table scroll by the deltas at once.
  std::function<bool(const TableWheelEvent&)> onWheel{};
  bool revealCurrentCell = true;
  // Under a scroll behaviour that drags with the mouse (scroll_view.h), and
  // always by touch: a press of the primary button on the rows that moves
  // past the drag threshold along an axis the table scrolls becomes a drag
  // along that axis, which moves the rows with the pointer. The owner then
  // gets cancel instead of the moves and the release, so the drag is no
  // click; a press that stays within the threshold is one, as before.
  bool dragScrolls = false;
  std::optional<TableCell> editing{};
  // Without a cell being edited: the column whose field the editor lies
  // over, within the field's inset.
  std::optional<std::size_t> editingField{};
  ViewPtr editor{};
  // The table itself, as a focus target (the editor has its own).
  std::shared_ptr<FocusNode> focusNode{};
  bool autofocus = false;
  std::function<bool(const TableKeyEvent&)> onKey{};
  std::function<void(const TablePointerEvent&)> onPointer{};
  // The size of the area the table draws in (without its scroll bars),
  // when it is laid out and whenever it changes.
  std::function<void(Size)> onResize{};
};

// A table whose columns with cellViews (TableColumn) show views of their
// own: each such cell is mounted only while it lies in the visible window
// (cellsInWindow: the rows in view, the body's columns that meet its
// window, bounds included, every frozen column) and while it is the current
// cell, wherever it is; keyed by its row's key and its column's key, so it
// keeps its state while it stays mounted and its row moves. It lies over
// its painted cell, within the cell padding. Scrolling within the mounted
// columns builds nothing.
ViewPtr TableView(TableViewParams p);

// The primitive the table builds: the drawn table with its editor and the
// mounted cell views (TableCellSlot).
class DrawnTableView final : public MultiChildRenderView {
 public:
  DrawnTableView(TableViewParams p, std::vector<ViewPtr> cells);
  const std::vector<ViewPtr>& children() const override { return children_; }
  const TableViewParams params;

 private:
  std::vector<ViewPtr> children_;
};

// One mounted cell view, over the cell it names (or over its column's
// title).
struct TableCellSlotParams {
  KeyPtr key{};
  TableCell cell{};
  bool title = false;
  ViewPtr child{};
};
class TableCellSlot final : public SingleChildRenderView {
 public:
  explicit TableCellSlot(TableCellSlotParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const TableCellSlotParams params;
};

// Whether a point within a cell or a title (TablePointerEvent::cellX) lies
// on its check box.
bool onCheckBox(const TableLook& look, double cellX);
// From the check box's start to the text's: its slot, or the box and the
// padding after it.
double checkBoxSpan(const TableLook& look);

// The sizes of a table's parts for a model, an area and scroll offsets.
TableMetrics tableMetrics(const TableViewParams& params, const TableModel& model, Size area, double scrollX,
                          double scrollY);

}  // namespace engine::view
