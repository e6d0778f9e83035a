#pragma once

// The state of the grid's drawn body (mosla_grid_body.h): following the
// grid's state, keys and the filter fields in mosla_grid_body.cpp, pointer
// input on titles and cells in mosla_grid_body_pointer.cpp.

#include <algorithm>
#include <any>
#include <cmath>
#include <optional>

#include "engine/view/basic_views.h"
#include "engine/view/drag_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/menus.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_view.h"
#include "engine/view/text_editing_controller.h"
#include "grid/helper/mosla_double_tap_detector.h"
#include "grid/helper/mosla_filter_type.h"
#include "grid/helper/mosla_key_event_helper.h"
#include "grid/manager/event/mosla_grid_event.h"
#include "grid/manager/mosla_grid_event_manager.h"
#include "grid/manager/mosla_grid_key_manager.h"
#include "grid/ui/cells/mosla_select_cell.h"
#include "grid/ui/columns/mosla_column_title_gesture.h"
#include "grid/ui/mosla_column_menu.h"
#include "grid/ui/mosla_grid_body.h"
#include "grid/ui/mosla_grid_popup.h"
#include "grid/ui/mosla_grid_table_model.h"
#include "grid/ui/mosla_row_drop_target.h"
#include "grid/ui/scrolls/mosla_grid_scroll_bars.h"
#include "grid/ui/scrolls/mosla_linked_axis.h"
#include "grid/ui/scrolls/mosla_smooth_scrollable.h"

namespace tavrix {

namespace ev = engine::view;

namespace mosla_body {


inline MoslaKeyEventKind kindOf(ev::KeyPhase phase) {
  switch (phase) {
    case ev::KeyPhase::repeat: return MoslaKeyEventKind::repeat;
    case ev::KeyPhase::up: return MoslaKeyEventKind::up;
    case ev::KeyPhase::down: break;
  }
  return MoslaKeyEventKind::down;
}

// Where a title's text stands across its box, as a fraction of the free
// width from the left: start and end by the text direction.
inline double titleAlignment(MoslaColumnTextAlign align, bool rtl) {
  switch (align) {
    case MoslaColumnTextAlign::left: return 0;
    case MoslaColumnTextAlign::center: return 0.5;
    case MoslaColumnTextAlign::right: return 1;
    case MoslaColumnTextAlign::end: return rtl ? 0 : 1;
    case MoslaColumnTextAlign::start: break;
  }
  return rtl ? 1 : 0;
}

inline int characters(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xc0) != 0x80;
  return n;
}

inline ev::TextStyle textStyleOf(const MoslaGridTextStyle& style) {
  return {.color = moslaColor(style.color), .size = style.fontSize, .weight = style.fontWeight};
}

inline ev::TableLook lookOf(const MoslaGridStyleConfig& style) {
  return {.background = moslaColor(style.gridBackgroundColor),
          .alternateBackground = moslaColor(style.oddRowColor),
          .gridLine = moslaColor(style.borderColor),
          .titleBackground = moslaColor(style.columnTitleBackgroundColor.value_or(style.gridBackgroundColor)),
          .divider = moslaColor(style.gridBorderColor),
          .selection = moslaColor(style.activatedColor),
          .currentBorder = moslaColor(style.activatedBorderColor),
          .inactiveCurrentBorder = moslaColor(style.inactivatedBorderColor),
          .currentBorderWidth = 1,
          .dropTarget = moslaColor(style.dragTargetColumnColor),
          .field = moslaColor(style.cellColorInEditState),
          .disabledField = moslaColor(style.cellColorInReadOnlyState),
          .hint = moslaColor(style.iconColor),
          .text = textStyleOf(style.cellTextStyle),
          .title = textStyleOf(style.columnTextStyle),
          .cellPadding = style.defaultCellPadding.left,
          // The kit's check box keeps its room (40 on a desktop) while it
          // is drawn at 0.86 of its size in the middle of it.
          .checkBoxSlot = 40,
          // Unticked check boxes keep a frame where the frozen divider is
          // not drawn.
          .checkBoxFrame = (style.gridBorderColor >> 24) == 0
                               ? std::optional<ev::ColorRef>(moslaColor(style.inactivatedBorderColor))
                               : std::nullopt,
          .checkBoxFill = moslaColor(style.checkBoxActiveColor),
          .checkMark = moslaColor(style.gridBackgroundColor | 0xFF000000),
          .verticalLines = style.enableCellBorderVertical};
}

}  // namespace mosla_body

class MoslaGridBodyState final : public engine::view::State<MoslaGridBody> {
 public:
  void initState() override;
  void dispose() override;

  // The cursor shows what a press would do where the pointer is (resize at
  // a title's edge).
  ev::ViewPtr build(ev::BuildContext&) override;

 private:
  ev::TableViewParams tableParams();
  MoslaGridStateManager& state() const { return view().stateManager; }

  // Where the table's parts lie now.
  ev::TableLayout currentLayout(ev::TableMetrics& metrics);

  // The row under a point of the table, as the place of a dragged row.
  std::optional<std::pair<MoslaRowDropTarget, MoslaRowPtr>> rowDropAt(const std::any& value, double x, double y);

  // ---- Following the state ------------------------------------------------

  void followState();

  // The editor belongs to the current cell while the grid edits; when the
  // editing of a cell ends (it stops, or the cursor leaves the cell), the
  // editor's text is written to it, unless its row or column has gone
  // meanwhile: the editing ends with them.
  void followEditing();
  static bool isSelect(const MoslaCellPtr& cell) { return cell && cell->hasColumn() && cell->column().type->isSelect(); }

  // The editor of the select cell being edited, while one is.
  ev::ViewPtr selectEditor() const { return select_; }

  void resized(ev::Size size);

  // ---- Keys --------------------------------------------------------------

  void hold(const ev::KeyEvent& key) { held_ = {.shift = key.shift, .ctrl = key.ctrl, .alt = key.alt, .meta = key.meta}; }

  bool onKey(const ev::TableKeyEvent& e);

  // Enter writes the editor's text to its cell; the editor then shows the
  // stored value's text, which is where Escape goes back to from now on.
  void commitEditor();

  // Escape takes back what was typed since the editing began (or since the
  // last Enter): the editor and the cell get that text again, so nothing is
  // written when the editing ends.
  void restoreEditor();

  // ---- Filter fields -------------------------------------------------------
  //
  // While the filter row shows, each column's field is drawn in the table;
  // the one being typed into has the table's editor over it. Typing filters
  // the rows by the column after the configured pause.

  std::optional<std::size_t> filteringIndex() const;

  // The column's filter field as the table shows it (none when the column
  // is not shown).
  std::optional<ev::TableField> fieldOf(const MoslaColumnPtr& column) const;
  std::string filterHint() const;
  bool filterEnabled(const MoslaColumnPtr& column) const;

  // The state moves the focus between the fields through the columns'
  // filter focus nodes: each shown column gets one while the row shows.
  void followFilterFields();
  void unhookFilterFocus();
  void openFilter(const MoslaColumnPtr& column);
  void closeFilter();

  // Every change of the text asks the grid to filter by it; the event
  // manager waits for a pause in the typing.
  void filterTyped();
  bool onFilterKey(const MoslaKeyManagerEvent& event, const ev::KeyEvent& key);

  // Back to the rows: Escape to the cell that was current, the others to
  // this column's cell in the first row.
  void leaveFilterDown(bool escape);
  void cannotMove(const MoslaGridCannotMoveCurrentCellEvent& event);

  // ---- Pointer -----------------------------------------------------------

  // What a press of the primary button began.
  enum class Press { none, cell, title, resize, field };
  void onPointer(const ev::TablePointerEvent& e);

  // The pointer entering a row and leaving it each tell the grid.
  void followHover(const ev::TablePointerEvent& e);
  void pressed(const ev::TablePointerEvent& e);

  // The column whose title's right icon lies under the pointer: the end of
  // its title, and the first pixels of the next title in its area. A title
  // drawn by the owner's renderer has no icon.
  std::optional<std::size_t> edgeOf(const ev::TablePointerEvent& e) const;

  // The filter mark of a filtered column's title, before its right icon.
  bool onFilterMark(const ev::TablePointerEvent& e) const;

  // 0: frozen at the start, 1: the body, 2: frozen at the end.
  int areaOf(std::size_t column) const;

  // Over a title's right icon: resize where the column resizes by a drag,
  // else a hand where it has a menu; over the rest of a sortable title, or
  // its filter mark, a hand.
  void hover(const ev::TablePointerEvent& e);
  void showCursor(ev::CursorShape shape);

  // A drag from a title's right icon: once the pointer has moved, every
  // move resizes the column (the state keeps the width within its limits).
  void resizing(MoslaOffset at);

  // A drag of a title carries its column to another title: the title under
  // the pointer that would take it is marked, the body scrolls sideways
  // near its edges, and the drop moves the column there.
  void movingColumn(const ev::TablePointerEvent& e, MoslaOffset at);

  // The title under the pointer when it would take the moved column.
  MoslaColumnPtr dropTargetAt(const ev::TablePointerEvent& e) const;
  void dropColumn(const ev::TablePointerEvent& e);

  // The moved column's title under the pointer.
  ev::ViewPtr dragImage();

  // Where the grid's box lies, for the state's offsets: the body lies
  // inside its border and padding, under the header.
  void placeGrid();
  void publish(MoslaGridGestureType type, MoslaOffset at, const ev::TableHit& hit);
  void secondary(const ev::TablePointerEvent& e);

  // A drag that began on a cell selects, while the grid selects at all.
  void dragged(MoslaOffset at);
  void released(const ev::TablePointerEvent& e, MoslaOffset at);

  // The row check box: the row's check flips, and the owner hears of it.
  void checkRow(int rowIdx);

  // The check-all box of a title: checks every shown row, or unchecks them
  // all when all are checked; the owner hears of it.
  void checkAllRows();
  void openColumnMenu(const MoslaColumnPtr& column, MoslaOffset at);

  // The pop-ups the column menu opens.
  MoslaColumnMenuPopups popups(const MoslaColumnPtr& column);
  std::shared_ptr<MoslaGridTableModel> model_;
  std::shared_ptr<ev::TextEditingController> editor_ = std::make_shared<ev::TextEditingController>();
  std::shared_ptr<ev::FocusNode> editorFocus_ = std::make_shared<ev::FocusNode>();
  ev::ListenerId editorFocusListener_ = 0;
  std::shared_ptr<ev::ScrollController> vertical_ = std::make_shared<ev::ScrollController>();
  std::shared_ptr<ev::ScrollController> horizontal_ = std::make_shared<ev::ScrollController>();
  // The table's two axes through the grid's linked scroll groups.
  std::optional<MoslaLinkedAxis> verticalLink_, horizontalLink_;
  std::unique_ptr<MoslaSmoothScrollable> verticalGlide_, horizontalGlide_;
  std::unique_ptr<MoslaGridScrollBars> bars_;
  std::optional<ev::TableCell> editing_;
  ev::Size size_{};
  MoslaCellPtr editedCell_;
  // The editor's text when the editing of its cell began, or after Enter.
  std::string initialText_;
  ev::ViewPtr select_;
  bool shownTitles_ = true;
  MoslaHeldKeys held_{};
  Press press_ = Press::none;
  ev::TableHit pressedHit_{};
  MoslaOffset pressedAt_{}, lastAt_{};
  // The press has moved the pointer: a drag, not a click.
  bool dragging_ = false;
  std::unique_ptr<MoslaColumnTitleGesture> gesture_;
  // The column whose title is being dragged, and where the pointer is.
  MoslaColumnPtr moved_;
  std::optional<std::pair<double, double>> dragAt_;
  ev::CursorShape cursor_ = ev::CursorShape::Default;
  // The row under the pointer.
  MoslaRowPtr hovered_;
  // The column whose filter field has the editor, its text, and the text
  // last sent to the grid.
  MoslaColumnPtr filtering_;
  std::shared_ptr<ev::TextEditingController> filterText_ = std::make_shared<ev::TextEditingController>();
  ev::ListenerId filterTextListener_ = 0;
  std::string typed_;
  std::vector<MoslaColumnPtr> hooked_;
  bool shownFields_ = false;
  bool shownRtl_ = false;
  ev::ListenerId resizing_ = 0;
};

}  // namespace tavrix
