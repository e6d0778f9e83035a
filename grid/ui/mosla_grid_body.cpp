#include "grid/ui/mosla_grid_body.h"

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
#include "grid/ui/mosla_column_menu.h"
#include "grid/ui/mosla_grid_popup.h"
#include "grid/ui/cells/mosla_select_cell.h"
#include "grid/ui/columns/mosla_column_title_gesture.h"
#include "grid/ui/mosla_grid_table_model.h"
#include "grid/ui/mosla_row_drop_target.h"
#include "grid/ui/scrolls/mosla_grid_scroll_bars.h"
#include "grid/ui/scrolls/mosla_smooth_scrollable.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

MoslaKeyEventKind kindOf(ev::KeyPhase phase) {
  switch (phase) {
    case ev::KeyPhase::repeat: return MoslaKeyEventKind::repeat;
    case ev::KeyPhase::up: return MoslaKeyEventKind::up;
    case ev::KeyPhase::down: break;
  }
  return MoslaKeyEventKind::down;
}

// Where a title's text stands across its box, as a fraction of the free
// width from the left: start and end by the text direction.
double titleAlignment(MoslaColumnTextAlign align, bool rtl) {
  switch (align) {
    case MoslaColumnTextAlign::left: return 0;
    case MoslaColumnTextAlign::center: return 0.5;
    case MoslaColumnTextAlign::right: return 1;
    case MoslaColumnTextAlign::end: return rtl ? 0 : 1;
    case MoslaColumnTextAlign::start: break;
  }
  return rtl ? 1 : 0;
}

int characters(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xc0) != 0x80;
  return n;
}

ev::TextStyle textStyleOf(const MoslaGridTextStyle& style) {
  return {.color = moslaColor(style.color), .size = style.fontSize, .weight = style.fontWeight};
}

ev::TableLook lookOf(const MoslaGridStyleConfig& style) {
  return {.background = moslaColor(style.gridBackgroundColor),
          .alternateBackground = moslaColor(style.oddRowColor),
          .gridLine = moslaColor(style.borderColor),
          .titleBackground = moslaColor(style.gridBackgroundColor),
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
          // Unticked check boxes keep a frame where the frozen divider is
          // not drawn.
          .checkBoxFrame = (style.gridBorderColor >> 24) == 0
                               ? std::optional<ev::ColorRef>(moslaColor(style.inactivatedBorderColor))
                               : std::nullopt,
          .checkBoxFill = moslaColor(style.checkBoxActiveColor),
          .checkMark = moslaColor(style.gridBackgroundColor | 0xFF000000),
          .verticalLines = style.enableCellBorderVertical};
}

// Keeps one axis of the table's scrolling and the grid's scroll state in
// step, both ways: the user's scrolling reaches the state, the state's
// jumps and animations move the table.
class AxisLink {
 public:
  AxisLink(ev::ScrollController& table, MoslaGridScrollAxis& axis) : table_(table), axis_(axis) {
    tableListener_ = table_.addListener([this] {
      axis_.setMaxScrollExtent(table_.maxOffset());
      if (std::abs(axis_.offset() - table_.offset()) > 0.5) axis_.jumpTo(table_.offset());
    });
    axisListener_ = axis_.addListener([this] {
      if (std::abs(axis_.offset() - table_.offset()) > 0.5) table_.jumpTo(axis_.offset());
    });
  }
  ~AxisLink() {
    table_.removeListener(tableListener_);
    axis_.removeListener(axisListener_);
  }
  AxisLink(const AxisLink&) = delete;
  AxisLink& operator=(const AxisLink&) = delete;

 private:
  ev::ScrollController& table_;
  MoslaGridScrollAxis& axis_;
  ev::ListenerId tableListener_ = 0, axisListener_ = 0;
};

class MoslaGridBodyState final : public ev::State<MoslaGridBody> {
 public:
  void initState() override {
    MoslaGridStateManager& s = state();
    model_ = std::make_shared<MoslaGridTableModel>(s);
    verticalLink_.emplace(*vertical_, s.scroll().vertical);
    horizontalLink_.emplace(*horizontal_, s.scroll().horizontal);
    verticalGlide_ = std::make_unique<MoslaSmoothScrollable>(s.scroll().vertical);
    horizontalGlide_ = std::make_unique<MoslaSmoothScrollable>(s.scroll().horizontal);
    bars_ = std::make_unique<MoslaGridScrollBars>(s, horizontalGlide_.get(), verticalGlide_.get());
    gesture_ = std::make_unique<MoslaColumnTitleGesture>(s);
    // The modifiers held with the last key or click.
    s.setHeldKeysReader([this] { return held_; });
    guard().track(s.events().listen([this](const MoslaNotifierEvent&) { followState(); }));
    // Widths changed by a resize reach the table without a notification.
    resizing_ = s.resizingChangeNotifier().addListener([this] { followState(); });
    // Up from the first row goes into the current column's filter field.
    guard().track(view().eventManager.listener([this](const std::shared_ptr<MoslaGridEvent>& event) {
      if (auto* up = dynamic_cast<const MoslaGridCannotMoveCurrentCellEvent*>(event.get())) cannotMove(*up);
    }));
    filterTextListener_ = filterText_->addListener([this] { filterTyped(); });
    // The text typed into a cell is written when the editor loses the focus
    // (to another field, say), though the cell stays in editing.
    editorFocusListener_ = editorFocus_->addListener([this] {
      if (!editorFocus_->hasFocus() && !filtering_) commitEditor();
    });
    followState();
  }

  void dispose() override {
    state().resizingChangeNotifier().removeListener(resizing_);
    filterText_->removeListener(filterTextListener_);
    editorFocus_->removeListener(editorFocusListener_);
    unhookFilterFocus();
    verticalLink_.reset();
    horizontalLink_.reset();
    bars_.reset();
    verticalGlide_.reset();
    horizontalGlide_.reset();
    if (editedCell_) state().setTextEditingController(nullptr);
    state().setHeldKeysReader({});
  }

  // The cursor shows what a press would do where the pointer is (resize at
  // a title's edge).
  ev::ViewPtr build(ev::BuildContext&) override {
    // Rows dragged by other code (MoslaRow data) land on the row under the
    // pointer.
    ev::ViewPtr table = ev::DragRegion({.child = TableView(tableParams()),
                                        .onMove = [this](const std::any& value, double x, double y) {
                                          auto target = rowDropAt(value, x, y);
                                          return target && target->first.handleOnWillAccept(target->second);
                                        },
                                        .onDrop = [this](const std::any& value, double x, double y) {
                                          auto target = rowDropAt(value, x, y);
                                          if (!target || !target->first.handleOnWillAccept(target->second)) return false;
                                          target->first.handleOnAccept(target->second);
                                          return true;
                                        }});
    return ev::Cursor({.shape = cursor_, .child = ev::Stack({.children = {table, dragImage()}})});
  }

 private:
  ev::TableViewParams tableParams() {
    MoslaGridStateManager& s = state();
    const MoslaGridStyleConfig& style = s.style();
    return {.model = model_,
                      .frozenLeading = model_->frozenLeading(),
                      .frozenTrailing = model_->frozenTrailing(),
                      .rowHeight = s.rowTotalHeight(),
                      .titleHeight = s.showColumnTitle() ? s.columnHeight() : 0,
                      .fieldHeight = s.showColumnFilter() ? s.columnFilterHeight() : 0,
                      .footerHeight = s.showColumnFooter() ? s.columnFooterHeight() : 0,
                      .bodyEndPadding = 12,
                      .rightToLeft = s.isRTL(),
                      .look = lookOf(style),
                      .horizontal = horizontal_,
                      .vertical = vertical_,
                      .horizontalBar = bars_->horizontal,
                      .verticalBar = bars_->vertical,
                      // A scroll signal glides the body (both ways at once
                      // for a touchpad).
                      .onWheel = [this](const ev::TableWheelEvent& e) {
                        const bool sideways = horizontalGlide_->pointerSignal(e.dx);
                        return verticalGlide_->pointerSignal(e.dy) || sideways;
                      },
                      .editing = editing_,
                      .editingField = filteringIndex(),
                      .editor = selectEditor() ? selectEditor()
                                               : ev::TextInput({.controller = filtering_ ? filterText_ : editor_,
                                                                .focusNode = editorFocus_,
                                                                .placeholder = filterHint(),
                                                                .style = textStyleOf(style.cellTextStyle)}),
                      .focusNode = view().tableFocus,
                      .onKey = [this](const ev::TableKeyEvent& e) { return onKey(e); },
                      .onPointer = [this](const ev::TablePointerEvent& e) { onPointer(e); },
                      .onResize = [this](ev::Size size) { resized(size); }};
  }

  MoslaGridStateManager& state() const { return view().stateManager; }

  // Where the table's parts lie now.
  ev::TableLayout currentLayout(ev::TableMetrics& metrics) {
    metrics = tableMetrics(tableParams(), *model_, size_, horizontal_->offset(), vertical_->offset());
    return layoutTable(metrics);
  }

  // The row under a point of the table, as the place of a dragged row.
  std::optional<std::pair<MoslaRowDropTarget, MoslaRowPtr>> rowDropAt(const std::any& value, double x, double y) {
    const MoslaRowPtr* row = std::any_cast<MoslaRowPtr>(&value);
    if (!row || !*row) return std::nullopt;
    ev::TableMetrics metrics;
    const ev::TableLayout layout = currentLayout(metrics);
    const ev::TableHit hit = hitTest(layout, metrics, x, y);
    if (hit.part != ev::TableHit::Part::cell) return std::nullopt;
    return std::pair{MoslaRowDropTarget(state(), static_cast<int>(hit.row)), *row};
  }

  // ---- Following the state ------------------------------------------------

  void followState() {
    MoslaGridStateManager& s = state();
    const std::size_t leading = model_->frozenLeading(), trailing = model_->frozenTrailing();
    const bool titles = s.showColumnTitle();
    const bool fields = s.showColumnFilter();
    const bool rtl = s.isRTL();
    followEditing();
    model_->refresh();
    followFilterFields();
    auto editing = s.isEditing() ? model_->currentCell() : std::nullopt;
    if (editing != editing_ || leading != model_->frozenLeading() || trailing != model_->frozenTrailing() ||
        titles != shownTitles_ || fields != shownFields_ || rtl != shownRtl_) {
      shownTitles_ = titles;
      shownFields_ = fields;
      shownRtl_ = rtl;
      setState([this, editing] { editing_ = editing; });
    }
  }

  // The editor belongs to the current cell while the grid edits; when the
  // editing of a cell ends (it stops, or the cursor leaves the cell), the
  // editor's text is written to it, unless its row or column has gone
  // meanwhile: the editing ends with them.
  void followEditing() {
    MoslaGridStateManager& s = state();
    MoslaCellPtr editing = s.isEditing() ? s.currentCell() : nullptr;
    if (editing == editedCell_) return;
    // What the user left in the editor, before it is filled for the next cell.
    const std::string text = editor_->text();
    MoslaCellPtr finished = std::move(editedCell_);
    editedCell_ = editing;
    select_.reset();
    if (editing && isSelect(editing)) {
      // The select cell is its own editor.
      s.setTextEditingController(nullptr);
      select_ = std::make_shared<MoslaSelectCell>(s, editing, s.currentColumn());
    } else if (editing) {
      initialText_ = editing->column().formattedValueForDisplayInEditing(editing->value());
      editor_->setText(initialText_);
      s.setTextEditingController(editor_);
    } else {
      s.setTextEditingController(nullptr);
    }
    if (finished && s.containsCell(*finished) && !isSelect(finished)) {
      if (text != finished->column().formattedValueForDisplayInEditing(finished->value())) {
        s.changeCellValue(finished, Value(text));
      }
    }
  }

  static bool isSelect(const MoslaCellPtr& cell) { return cell && cell->hasColumn() && cell->column().type->isSelect(); }

  // The editor of the select cell being edited, while one is.
  ev::ViewPtr selectEditor() const { return select_; }

  void resized(ev::Size size) {
    size_ = size;
    MoslaGridStateManager& s = state();
    ev::TableMetrics metrics;
    const ev::TableLayout layout = currentLayout(metrics);
    s.scroll().vertical.applyViewportDimension(layout.rowsBottom - layout.headerHeight);
    s.scroll().horizontal.applyViewportDimension(layout.body.width);
  }

  // ---- Keys --------------------------------------------------------------

  void hold(const ev::KeyEvent& key) { held_ = {.shift = key.shift, .ctrl = key.ctrl, .alt = key.alt, .meta = key.meta}; }

  bool onKey(const ev::TableKeyEvent& e) {
    hold(e.key);
    MoslaKeyManagerEvent event = MoslaKeyEventHelper::fromKeyEvent(e.key, kindOf(e.key.phase));
    if (!e.fromEditor) return view().keyManager.handleKey(event);
    if (filtering_) return onFilterKey(event, e.key);
    // In the editor: the keys that leave the cell go to the grid.
    if (e.key.phase == ev::KeyPhase::up) return true;
    using K = MoslaLogicalKey;
    bool forward = false;
    switch (event.key) {
      case K::arrowUp:
      case K::arrowDown:
      case K::tab:
      case K::enter:
      case K::numpadEnter:
      case K::escape:
      case K::f3:
        forward = true;
        break;
      case K::arrowLeft:
      case K::arrowRight: {
        const bool readOnly = editedCell_ && editedCell_->hasColumn() && editedCell_->column().readOnly;
        const bool collapsed = editor_->selectionStart() == editor_->selectionEnd();
        const int caret = editor_->selectionEnd();
        const bool atEnd = event.key == K::arrowLeft ? caret <= 0 : caret >= characters(editor_->text());
        forward = readOnly || (collapsed && atEnd);
        break;
      }
      default:
        break;
    }
    if (!forward) return false;
    if (event.key == K::enter || event.key == K::numpadEnter) {
      commitEditor();
    } else if (event.key == K::escape) {
      restoreEditor();
    }
    view().keyManager.addEvent(event);
    return true;
  }

  // Enter writes the editor's text to its cell; the editor then shows the
  // stored value's text, which is where Escape goes back to from now on.
  void commitEditor() {
    if (!editedCell_ || isSelect(editedCell_)) return;
    const MoslaColumn& column = editedCell_->column();
    if (editor_->text() != column.formattedValueForDisplayInEditing(editedCell_->value())) {
      state().changeCellValue(editedCell_, Value(editor_->text()));
    }
    initialText_ = column.formattedValueForDisplayInEditing(editedCell_->value());
    editor_->setText(initialText_);
  }

  // Escape takes back what was typed since the editing began (or since the
  // last Enter): the editor and the cell get that text again, so nothing is
  // written when the editing ends.
  void restoreEditor() {
    if (!editedCell_ || isSelect(editedCell_)) return;
    const std::string stored = editedCell_->column().formattedValueForDisplayInEditing(editedCell_->value());
    if (editor_->text() == stored) return;
    editor_->setText(initialText_);
    // The cell changed meanwhile: it gets the text the editor began with.
    if (stored != initialText_) state().changeCellValue(editedCell_, Value(initialText_), {.notify = false});
  }

  // ---- Filter fields -------------------------------------------------------
  //
  // While the filter row shows, each column's field is drawn in the table;
  // the one being typed into has the table's editor over it. Typing filters
  // the rows by the column after the configured pause.

  std::optional<std::size_t> filteringIndex() const {
    if (!filtering_ || editing_) return std::nullopt;
    const auto& columns = model_->columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c] == filtering_) return c;
    }
    return std::nullopt;
  }

  // The column's filter field as the table shows it (none when the column
  // is not shown).
  std::optional<ev::TableField> fieldOf(const MoslaColumnPtr& column) const {
    const auto& columns = model_->columns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (columns[c] == column) return model_->field(c);
    }
    return std::nullopt;
  }

  std::string filterHint() const {
    auto field = filtering_ ? fieldOf(filtering_) : std::nullopt;
    return field ? field->hint : std::string();
  }

  bool filterEnabled(const MoslaColumnPtr& column) const {
    auto field = fieldOf(column);
    return field && field->enabled;
  }

  // The state moves the focus between the fields through the columns'
  // filter focus nodes: each shown column gets one while the row shows.
  void followFilterFields() {
    MoslaGridStateManager& s = state();
    if (!s.showColumnFilter()) {
      unhookFilterFocus();
      if (filtering_) closeFilter();
      return;
    }
    if (filtering_ && !filteringIndex()) closeFilter();
    for (const MoslaColumnPtr& column : model_->columns()) {
      if (std::find(hooked_.begin(), hooked_.end(), column) != hooked_.end()) continue;
      column->filterFocusNode = std::make_shared<ev::FocusNode>();
      std::weak_ptr<MoslaColumn> weak = column;
      // Risk: the handler captures this; it is detached in dispose.
      column->filterFocusNode->attach([this, weak](bool focus) {
        auto column = weak.lock();
        if (!column) return;
        if (focus) {
          openFilter(column);
        } else if (column == filtering_) {
          closeFilter();
        }
      });
      hooked_.push_back(column);
    }
  }

  void unhookFilterFocus() {
    for (const MoslaColumnPtr& column : hooked_) {
      if (column->filterFocusNode) column->filterFocusNode->detach();
    }
    hooked_.clear();
  }

  void openFilter(const MoslaColumnPtr& column) {
    MoslaGridStateManager& s = state();
    if (!s.showColumnFilter() || !filterEnabled(column)) return;
    if (s.isEditing()) s.setEditing(false);
    if (filtering_ && filtering_->filterFocusNode) filtering_->filterFocusNode->setHasFocus(false);
    typed_ = fieldOf(column)->text;
    filtering_ = column;
    filterText_->setText(typed_);
    if (column->filterFocusNode) column->filterFocusNode->setHasFocus(true);
    setState([] {});
  }

  void closeFilter() {
    if (filtering_ && filtering_->filterFocusNode) filtering_->filterFocusNode->setHasFocus(false);
    filtering_.reset();
    setState([] {});
  }

  // Every change of the text asks the grid to filter by it; the event
  // manager waits for a pause in the typing.
  void filterTyped() {
    if (!filtering_ || filterText_->text() == typed_) return;
    typed_ = filterText_->text();
    MoslaGridStateManager& s = state();
    const auto type = filtering_->defaultFilter ? filtering_->defaultFilter : MoslaFilterType::contains();
    s.publish(std::make_shared<MoslaGridChangeColumnFilterEvent>(
        filtering_, type, typed_, s.configuration().columnFilter.debounceMilliseconds));
  }

  bool onFilterKey(const MoslaKeyManagerEvent& event, const ev::KeyEvent& key) {
    if (key.phase == ev::KeyPhase::up) return true;
    MoslaGridStateManager& s = state();
    using K = MoslaLogicalKey;
    const K k = event.key;
    const bool down = (k == K::enter || k == K::numpadEnter || k == K::escape || k == K::arrowDown) && !s.rows().empty();
    const bool sideways = k == K::tab || (filterText_->text().empty() && (k == K::arrowLeft || k == K::arrowRight));
    if (down) {
      leaveFilterDown(k == K::escape);
    } else if (sideways) {
      s.nextFocusOfColumnFilter(*filtering_, k == K::arrowLeft || key.shift);
    } else if (k == K::f3) {
      MoslaColumnPtr column = filtering_;
      showFilterPopup(context(), s, column, guard().bind([this, column] {
        state().setKeepFocus(true, false);
        if (column->filterFocusNode) column->filterFocusNode->requestFocus();
      }));
    } else {
      return k == K::arrowUp;
    }
    return true;
  }

  // Back to the rows: Escape to the cell that was current, the others to
  // this column's cell in the first row.
  void leaveFilterDown(bool escape) {
    MoslaGridStateManager& s = state();
    MoslaColumnPtr column = filtering_;
    if (!escape || !s.currentCell()) {
      s.setCurrentCell(s.cellAt(0, *column), 0, false);
      s.scrollByDirection(MoslaMoveDirection::down, 0);
    }
    s.setKeepFocus(true, false);
    // Hiding the editor gives the focus back to the table.
    closeFilter();
    s.notifyListeners();
  }

  void cannotMove(const MoslaGridCannotMoveCurrentCellEvent& event) {
    MoslaGridStateManager& s = state();
    if (event.direction != MoslaMoveDirection::up || !s.showColumnFilter() || !event.cellPosition.columnIdx) return;
    const auto columns = s.displayColumns();
    const auto at = static_cast<std::size_t>(*event.cellPosition.columnIdx);
    if (at >= columns.size() || !filterEnabled(columns[at])) return;
    s.clearCurrentCell(false);
    s.setKeepFocus(false);
    openFilter(columns[at]);
  }

  // ---- Pointer -----------------------------------------------------------

  // What a press of the primary button began.
  enum class Press { none, cell, title, resize, field };

  void onPointer(const ev::TablePointerEvent& e) {
    held_ = {.shift = e.shift, .ctrl = e.ctrl, .alt = e.alt, .meta = e.meta};
    followHover(e);
    const MoslaOffset at{e.rootX, e.rootY};
    using Kind = ev::TablePointerEvent::Kind;
    switch (e.kind) {
      case Kind::down:
        placeGrid();
        if (filtering_ && !(e.hit.part == ev::TableHit::Part::field && model_->columns()[e.hit.column] == filtering_)) {
          closeFilter();
        }
        press_ = Press::none;
        dragging_ = false;
        pressedAt_ = lastAt_ = at;
        if (e.button == 3) secondary(e);
        if (e.button == 1) pressed(e);
        break;
      case Kind::move:
        if (press_ == Press::none) hover(e);
        if (press_ == Press::cell) dragged(at);
        if (press_ == Press::resize) resizing(at);
        if (press_ == Press::title) movingColumn(e, at);
        break;
      case Kind::up:
        // The release may come before the motion to where it happens.
        if (e.button == 1 && press_ == Press::resize) resizing(at);
        if (e.button == 1) released(e, at);
        press_ = Press::none;
        dragging_ = false;
        hover(e);
        break;
      case Kind::doubleClick:
      case Kind::exit:
        break;
    }
  }

  // The pointer entering a row and leaving it each tell the grid.
  void followHover(const ev::TablePointerEvent& e) {
    MoslaRowPtr row;
    if (e.kind != ev::TablePointerEvent::Kind::exit && e.hit.part == ev::TableHit::Part::cell) {
      row = state().getRowByIdx(static_cast<int>(e.hit.row));
    }
    if (row == hovered_) return;
    if (hovered_) state().publish(std::make_shared<MoslaGridRowHoverEvent>());
    hovered_ = std::move(row);
    if (hovered_) state().publish(std::make_shared<MoslaGridRowHoverEvent>());
  }

  void pressed(const ev::TablePointerEvent& e) {
    pressedHit_ = e.hit;
    if (e.hit.part == ev::TableHit::Part::cell) {
      press_ = Press::cell;
    } else if (e.hit.part == ev::TableHit::Part::field) {
      press_ = Press::field;
    } else if (auto edge = edgeOf(e)) {
      press_ = Press::resize;
      gesture_->down(model_->columns()[*edge], {e.rootX, e.rootY});
    } else if (e.hit.part == ev::TableHit::Part::title) {
      press_ = Press::title;
    }
  }

  // The column whose title's right icon lies under the pointer: the end of
  // its title, and the first pixels of the next title in its area. A title
  // drawn by the owner's renderer has no icon.
  std::optional<std::size_t> edgeOf(const ev::TablePointerEvent& e) const {
    if (e.hit.part != ev::TableHit::Part::title) return std::nullopt;
    const std::size_t c = e.hit.column;
    const auto& columns = model_->columns();
    auto hit = [&](std::size_t at, bool next) {
      return !columns[at]->titleRenderer && MoslaColumnTitleGesture::iconHit(*columns[at], e.cellX, next);
    };
    if (hit(c, false)) return c;
    if (c > 0 && areaOf(c - 1) == areaOf(c) && hit(c - 1, true)) return c - 1;
    return std::nullopt;
  }

  // The filter mark of a filtered column's title, before its right icon.
  bool onFilterMark(const ev::TablePointerEvent& e) const {
    const ev::TableColumn column = model_->column(e.hit.column);
    if (!column.filtered) return false;
    const double end = column.width - (column.icon != ev::TitleIcon::none ? 31 : 0);
    return e.cellX >= end - ev::TableColumn::kFilterMarkWidth && e.cellX < end;
  }

  // 0: frozen at the start, 1: the body, 2: frozen at the end.
  int areaOf(std::size_t column) const {
    if (column < model_->frozenLeading()) return 0;
    return column + model_->frozenTrailing() >= model_->columnCount() ? 2 : 1;
  }

  // Over a title's right icon: resize where the column resizes by a drag,
  // else a hand where it has a menu; over the rest of a sortable title, or
  // its filter mark, a hand.
  void hover(const ev::TablePointerEvent& e) {
    ev::CursorShape shape = ev::CursorShape::Default;
    if (auto edge = edgeOf(e)) {
      const MoslaColumn& column = *model_->columns()[*edge];
      shape = column.enableDropToResize ? ev::CursorShape::ResizeHorizontal
              : column.enableContextMenu ? ev::CursorShape::Pointer
                                         : ev::CursorShape::Default;
    } else if (e.hit.part == ev::TableHit::Part::title &&
               (model_->columns()[e.hit.column]->enableSorting || onFilterMark(e))) {
      shape = ev::CursorShape::Pointer;
    }
    showCursor(shape);
  }

  void showCursor(ev::CursorShape shape) {
    if (shape != cursor_) setState([this, shape] { cursor_ = shape; });
  }

  // A drag from a title's right icon: once the pointer has moved, every
  // move resizes the column (the state keeps the width within its limits).
  void resizing(MoslaOffset at) {
    gesture_->move(at);
    if (gesture_->moved() && !dragging_) {
      dragging_ = true;
      if (gesture_->column()->enableDropToResize) showCursor(ev::CursorShape::ResizeHorizontal);
    }
  }

  // A drag of a title carries its column to another title: the title under
  // the pointer that would take it is marked, the body scrolls sideways
  // near its edges, and the drop moves the column there.
  void movingColumn(const ev::TablePointerEvent& e, MoslaOffset at) {
    MoslaGridStateManager& s = state();
    const MoslaColumnPtr& column = model_->columns()[pressedHit_.column];
    if (!dragging_) {
      if (!column->enableColumnDrag || std::abs(at.x - pressedAt_.x) + std::abs(at.y - pressedAt_.y) <= 4) return;
      dragging_ = true;
      moved_ = column;
    }
    s.publish(std::make_shared<MoslaGridScrollUpdateEvent>(at, MoslaGridScrollUpdateDirection::horizontal));
    model_->setDropTarget(dropTargetAt(e));
    setState([this, e] { dragAt_ = std::pair{e.x, e.y}; });
  }

  // The title under the pointer when it would take the moved column.
  MoslaColumnPtr dropTargetAt(const ev::TablePointerEvent& e) const {
    if (!moved_ || e.hit.part != ev::TableHit::Part::title) return nullptr;
    const MoslaColumnPtr& target = model_->columns()[e.hit.column];
    if (target->key == moved_->key || state().limitMoveColumn(moved_, target)) return nullptr;
    return target;
  }

  void dropColumn(const ev::TablePointerEvent& e) {
    MoslaGridStateManager& s = state();
    s.stopScroll(MoslaGridScrollUpdateDirection::horizontal);
    MoslaColumnPtr target = dropTargetAt(e);
    MoslaColumnPtr moved = std::move(moved_);
    model_->setDropTarget(nullptr);
    setState([this] { dragAt_.reset(); });
    if (target) s.moveColumn(moved, target);
  }

  // The moved column's title under the pointer.
  ev::ViewPtr dragImage() {
    if (!dragAt_ || !moved_) return nullptr;
    MoslaGridStateManager& s = state();
    const MoslaGridStyleConfig& style = s.style();
    const double width = 80, height = s.columnHeight();
    ev::TextStyle text = textStyleOf(style.columnTextStyle);
    text.size = 12;
    return ev::Positioned(
        {.left = dragAt_->first - width / 2, .top = dragAt_->second - height / 2, .width = width, .height = height,
         .child = ev::DecoratedBox({.color = moslaColor(style.gridBackgroundColor),
                                .borderColor = moslaColor(style.gridBorderColor),
                                .borderWidth = 1,
                                .shadow = ev::BoxShadow{.color = moslaColor(0x7F9E9E9E), .blur = 7, .spread = 5, .dy = 3},
                                .padding = ev::EdgeInsets::symmetric(10, 0),
                                .child = ev::Align({.x = titleAlignment(moved_->titleTextAlign, s.isRTL()),
                                                    .child = ev::Text({.text = moved_->title, .style = text,
                                                                       .ellipsize = true})})})});
  }

  // Where the grid's box lies, for the state's offsets: the body lies
  // inside its border and padding, under the header.
  void placeGrid() {
    MoslaGridStateManager& s = state();
    auto bounds = context().bounds();
    if (!bounds) return;
    const double frame = s.style().gridPadding + s.style().gridBorderWidth;
    s.setGridGlobalOffset({bounds->x - frame, bounds->y - frame - s.headerHeight()});
  }

  void publish(MoslaGridGestureType type, MoslaOffset at, const ev::TableHit& hit) {
    MoslaCellPtr cell = model_->cellAt({hit.row, hit.column});
    if (!cell) return;
    view().eventManager.addEvent(std::make_shared<MoslaGridCellGestureEvent>(
        type, at, cell, model_->columns()[hit.column], static_cast<int>(hit.row)));
  }

  void secondary(const ev::TablePointerEvent& e) {
    MoslaGridStateManager& s = state();
    if (e.hit.part == ev::TableHit::Part::cell && s.callbacks().onRowSecondaryTap) {
      publish(MoslaGridGestureType::onSecondaryTap, {e.rootX, e.rootY}, e.hit);
    } else if (e.hit.part == ev::TableHit::Part::title) {
      openColumnMenu(model_->columns()[e.hit.column], {e.rootX, e.rootY});
    }
  }

  // A drag that began on a cell selects, while the grid selects at all.
  void dragged(MoslaOffset at) {
    MoslaGridStateManager& s = state();
    if (s.selectingMode() == MoslaGridSelectingMode::none) return;
    if (!dragging_) {
      const bool moved = std::abs(at.x - pressedAt_.x) > 4 || std::abs(at.y - pressedAt_.y) > 4;
      if (!moved) return;
      dragging_ = true;
      publish(MoslaGridGestureType::onLongPressStart, pressedAt_, pressedHit_);
    }
    publish(MoslaGridGestureType::onLongPressMoveUpdate, at, pressedHit_);
  }

  void released(const ev::TablePointerEvent& e, MoslaOffset at) {
    MoslaGridStateManager& s = state();
    if (press_ == Press::resize) {
      // A press on the icon without a drag opens the column's menu, or,
      // where the column has none, sorts it as a tap on its title does.
      MoslaColumnPtr column = gesture_->column();
      const bool moved = gesture_->moved();
      if (gesture_->up()) {
        openColumnMenu(column, at);
      } else if (!moved && column && column->enableSorting && !column->enableContextMenu) {
        s.toggleSortColumn(column);
      }
      return;
    }
    if (press_ == Press::title && dragging_) {
      dropColumn(e);
      return;
    }
    if (press_ == Press::cell && dragging_) {
      publish(MoslaGridGestureType::onLongPressEnd, at, pressedHit_);
      return;
    }
    if (press_ == Press::none || !(e.hit == pressedHit_)) return;
    if (e.hit.part == ev::TableHit::Part::field) {
      // The keys go to the field, not the rows.
      const MoslaColumnPtr& column = model_->columns()[e.hit.column];
      if (!filterEnabled(column)) return;
      s.setKeepFocus(false);
      openFilter(column);
      return;
    }
    if (e.hit.part == ev::TableHit::Part::title) {
      const MoslaColumnPtr& column = model_->columns()[e.hit.column];
      if (onFilterMark(e)) {
        showFilterPopup(context(), s, column);
        return;
      }
      if (column->enableRowChecked && onCheckBox(lookOf(s.style()), e.cellX)) {
        checkAllRows();
      } else if (column->enableSorting) {
        s.toggleSortColumn(column);
      }
      return;
    }
    if (e.hit.part != ev::TableHit::Part::cell) return;
    MoslaCellPtr cell = model_->cellAt({e.hit.row, e.hit.column});
    const MoslaColumnPtr& column = model_->columns()[e.hit.column];
    if (column->enableRowChecked && onCheckBox(lookOf(s.style()), e.cellX)) {
      checkRow(static_cast<int>(e.hit.row));
      return;
    }
    // Taps come one by one from the desktop: the detector tells a double tap.
    const bool doubleTap = s.callbacks().onRowDoubleTap && MoslaDoubleTapDetector::isDoubleTap(cell.get());
    publish(doubleTap ? MoslaGridGestureType::onDoubleTap : MoslaGridGestureType::onTapUp, at, e.hit);
  }

  // The row check box: the row's check flips, and the owner hears of it.
  void checkRow(int rowIdx) {
    MoslaGridStateManager& s = state();
    MoslaRowPtr row = s.getRowByIdx(rowIdx);
    if (!row) return;
    const bool checked = !row->checked;
    s.setRowChecked(row, checked);
    if (s.callbacks().onRowChecked) {
      s.callbacks().onRowChecked({.variant = MoslaGridOnRowCheckedEvent::Variant::one, .row = row, .rowIdx = rowIdx,
                                  .isChecked = checked});
    }
  }

  // The check-all box of a title: checks every shown row, or unchecks them
  // all when all are checked; the owner hears of it.
  void checkAllRows() {
    MoslaGridStateManager& s = state();
    const bool checked = s.tristateCheckedRow() != true;
    s.toggleAllRowChecked(checked);
    if (s.callbacks().onRowChecked) {
      s.callbacks().onRowChecked({.variant = MoslaGridOnRowCheckedEvent::Variant::all, .isChecked = checked});
    }
  }

  void openColumnMenu(const MoslaColumnPtr& column, MoslaOffset at) {
    if (!column->enableContextMenu) return;
    MoslaGridStateManager& s = state();
    // Bound to this state: once the titles have gone, the choice runs nothing.
    // The labels in the colour of the cells' text.
    showColumnMenu(context(), at, moslaColumnMenuItems(*column, s),
                   {.background = moslaColor(s.style().menuBackgroundColor), .text = moslaColor(s.style().cellTextStyle.color)})
        .then(guard().bind([this, column](const std::optional<std::string>& key) {
          if (key) MoslaColumnMenuDelegateDefault::onSelected(*key, column, state(), popups(column));
        }));
  }

  // The pop-ups the column menu opens.
  MoslaColumnMenuPopups popups(const MoslaColumnPtr& column) {
    return {.showSetColumns = [this] { showSetColumnsPopup(context(), state()); },
            .showFilter = [this, column] { showFilterPopup(context(), state(), column); }};
  }

  std::shared_ptr<MoslaGridTableModel> model_;
  std::shared_ptr<ev::TextEditingController> editor_ = std::make_shared<ev::TextEditingController>();
  std::shared_ptr<ev::FocusNode> editorFocus_ = std::make_shared<ev::FocusNode>();
  ev::ListenerId editorFocusListener_ = 0;
  std::shared_ptr<ev::ScrollController> vertical_ = std::make_shared<ev::ScrollController>();
  std::shared_ptr<ev::ScrollController> horizontal_ = std::make_shared<ev::ScrollController>();
  std::optional<AxisLink> verticalLink_, horizontalLink_;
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

}  // namespace

std::unique_ptr<ev::StateBase> MoslaGridBody::createState() const { return std::make_unique<MoslaGridBodyState>(); }

}  // namespace tavrix
