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

#include "engine/view/interaction_views.h"
#include "engine/view/render_view.h"
#include "engine/view/style.h"
#include "engine/view/table_layout.h"
#include "engine/view/table_model.h"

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
  bool verticalLines = true;
  bool horizontalLines = true;
};

struct TableKeyEvent {
  KeyEvent key{};
  bool fromEditor = false;  // pressed while the editor had the focus
};

struct TablePointerEvent {
  enum class Kind { down, up, move, doubleClick, exit };
  Kind kind = Kind::down;
  int button = 0;  // 1 primary, 2 middle, 3 secondary; 0 for moves
  double x = 0, y = 0;          // in the table
  double rootX = 0, rootY = 0;  // from the root view's top left corner (where menus open)
  TableHit hit{};
  // The point within the cell or title hit, from its top left corner.
  double cellX = 0, cellY = 0;
  bool ctrl = false, shift = false, alt = false, meta = false;
};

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
  TableLook look{};
  std::shared_ptr<ScrollController> horizontal{};
  std::shared_ptr<ScrollController> vertical{};
  bool revealCurrentCell = true;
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

class DrawnTableView final : public SingleChildRenderView {
 public:
  explicit DrawnTableView(TableViewParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.editor; }
  const TableViewParams params;
};
ViewPtr TableView(TableViewParams p);

// Whether a point within a cell or a title (TablePointerEvent::cellX) lies
// on its check box.
bool onCheckBox(const TableLook& look, double cellX);

// The sizes of a table's parts for a model, an area and scroll offsets.
TableMetrics tableMetrics(const TableViewParams& params, const TableModel& model, Size area, double scrollX,
                          double scrollY);

}  // namespace engine::view
