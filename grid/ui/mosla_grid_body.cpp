#include "grid/ui/mosla_grid_body.h"

#include <cmath>
#include <optional>

#include "engine/view/basic_views.h"
#include "engine/view/menus.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_view.h"
#include "engine/view/text_editing_controller.h"
#include "grid/helper/mosla_double_tap_detector.h"
#include "grid/helper/mosla_key_event_helper.h"
#include "grid/manager/event/mosla_grid_event.h"
#include "grid/manager/mosla_grid_event_manager.h"
#include "grid/manager/mosla_grid_key_manager.h"
#include "grid/ui/mosla_column_menu.h"
#include "grid/ui/mosla_grid_popup.h"
#include "grid/ui/mosla_grid_table_model.h"

namespace tavrix {

using namespace engine::view;

namespace {

MoslaKeyEventKind kindOf(KeyPhase phase) {
  switch (phase) {
    case KeyPhase::repeat: return MoslaKeyEventKind::repeat;
    case KeyPhase::up: return MoslaKeyEventKind::up;
    case KeyPhase::down: break;
  }
  return MoslaKeyEventKind::down;
}

int characters(const std::string& text) {
  int n = 0;
  for (unsigned char c : text) n += (c & 0xc0) != 0x80;
  return n;
}

TextStyle textStyleOf(const MoslaGridTextStyle& style) {
  return {.color = moslaColor(style.color), .size = style.fontSize, .weight = style.fontWeight};
}

TableLook lookOf(const MoslaGridStyleConfig& style) {
  return {.background = moslaColor(style.gridBackgroundColor),
          .alternateBackground = moslaColor(style.oddRowColor),
          .gridLine = moslaColor(style.borderColor),
          .titleBackground = moslaColor(style.gridBackgroundColor),
          .divider = moslaColor(style.gridBorderColor),
          .selection = moslaColor(style.activatedColor),
          .currentBorder = moslaColor(style.activatedBorderColor),
          .inactiveCurrentBorder = moslaColor(style.inactivatedBorderColor),
          .text = textStyleOf(style.cellTextStyle),
          .title = textStyleOf(style.columnTextStyle),
          .cellPadding = style.defaultCellPadding.left,
          .verticalLines = style.enableCellBorderVertical};
}

// Keeps one axis of the table's scrolling and the grid's scroll state in
// step, both ways: the user's scrolling reaches the state, the state's
// jumps and animations move the table.
class AxisLink {
 public:
  AxisLink(ScrollController& table, MoslaGridScrollAxis& axis) : table_(table), axis_(axis) {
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
  ScrollController& table_;
  MoslaGridScrollAxis& axis_;
  ListenerId tableListener_ = 0, axisListener_ = 0;
};

class MoslaGridBodyState final : public State<MoslaGridBody> {
 public:
  void initState() override {
    MoslaGridStateManager& s = state();
    model_ = std::make_shared<MoslaGridTableModel>(s);
    verticalLink_.emplace(*vertical_, s.scroll().vertical);
    horizontalLink_.emplace(*horizontal_, s.scroll().horizontal);
    // The modifiers held with the last key or click.
    s.setHeldKeysReader([this] { return held_; });
    guard().track(s.events().listen([this](const MoslaNotifierEvent&) { followState(); }));
    followState();
  }

  void dispose() override {
    verticalLink_.reset();
    horizontalLink_.reset();
    if (editedCell_) state().setTextEditingController(nullptr);
    state().setHeldKeysReader({});
  }

  ViewPtr build(BuildContext&) override { return TableView(tableParams()); }

 private:
  TableViewParams tableParams() {
    MoslaGridStateManager& s = state();
    const MoslaGridStyleConfig& style = s.style();
    return {.model = model_,
                      .frozenLeading = model_->frozenLeading(),
                      .frozenTrailing = model_->frozenTrailing(),
                      .rowHeight = s.rowTotalHeight(),
                      .titleHeight = s.showColumnTitle() ? s.columnHeight() : 0,
                      .look = lookOf(style),
                      .horizontal = horizontal_,
                      .vertical = vertical_,
                      .editing = editing_,
                      .editor = TextInput({.controller = editor_, .style = textStyleOf(style.cellTextStyle)}),
                      .onKey = [this](const TableKeyEvent& e) { return onKey(e); },
                      .onPointer = [this](const TablePointerEvent& e) { onPointer(e); },
                      .onResize = [this](Size size) { resized(size); }};
  }

  MoslaGridStateManager& state() const { return view().stateManager; }

  // ---- Following the state ------------------------------------------------

  void followState() {
    MoslaGridStateManager& s = state();
    const std::size_t leading = model_->frozenLeading(), trailing = model_->frozenTrailing();
    const bool titles = s.showColumnTitle();
    followEditing();
    model_->refresh();
    auto editing = s.isEditing() && !isSelect(s.currentCell()) ? model_->currentCell() : std::nullopt;
    if (editing != editing_ || leading != model_->frozenLeading() || trailing != model_->frozenTrailing() ||
        titles != shownTitles_) {
      shownTitles_ = titles;
      setState([this, editing] { editing_ = editing; });
    }
  }

  // The editor belongs to the current cell while the grid edits; when the
  // editing of a cell ends (it stops, or the cursor leaves the cell), the
  // editor's text is written to it.
  void followEditing() {
    MoslaGridStateManager& s = state();
    MoslaCellPtr editing = s.isEditing() ? s.currentCell() : nullptr;
    if (editing == editedCell_) return;
    // What the user left in the editor, before it is filled for the next cell.
    const std::string text = editor_->text();
    MoslaCellPtr finished = std::move(editedCell_);
    editedCell_ = editing;
    if (editing && isSelect(editing)) {
      s.setTextEditingController(nullptr);
      openSelectMenu(editing);
    } else if (editing) {
      editor_->setText(editing->column().formattedValueForDisplayInEditing(editing->value()));
      s.setTextEditingController(editor_);
    } else {
      s.setTextEditingController(nullptr);
    }
    if (finished && finished->hasColumn() && !isSelect(finished)) {
      if (text != finished->column().formattedValueForDisplayInEditing(finished->value())) {
        s.changeCellValue(finished, Value(text));
      }
    }
  }

  static bool isSelect(const MoslaCellPtr& cell) { return cell && cell->hasColumn() && cell->column().type->isSelect(); }

  // The items of a select column, under the edited cell; the chosen one is
  // written to it, and the editing ends either way.
  void openSelectMenu(const MoslaCellPtr& cell) {
    auto select = std::dynamic_pointer_cast<const MoslaColumnTypeSelect>(cell->column().type);
    auto place = model_->currentCell();
    auto bounds = context().bounds();
    if (!select || !place || !bounds) return;
    std::vector<MenuItem> items;
    for (std::size_t i = 0; i < select->items().size(); ++i) {
      items.push_back({.id = std::to_string(i), .label = select->itemText(select->items()[i])});
    }
    const TableMetrics metrics = tableMetrics(tableParams(), *model_, size_, horizontal_->offset(), vertical_->offset());
    const Rect shown = visibleCellRect(layoutTable(metrics), metrics, *place);
    showMenu(context(), {.items = std::move(items),
                         .anchor = Rect{bounds->x + shown.x, bounds->y + shown.y, shown.width, shown.height}})
        .then(guard().bind([this, cell, select](const std::optional<std::string>& chosen) {
          MoslaGridStateManager& s = state();
          if (chosen) s.handleAfterSelectingRow(cell, select->items()[std::stoul(*chosen)]);
          s.setEditing(false);
        }));
  }

  void resized(Size size) {
    size_ = size;
    MoslaGridStateManager& s = state();
    const double titles = s.showColumnTitle() ? s.columnHeight() : 0;
    s.scroll().vertical.applyViewportDimension(std::max(0.0, size.height - titles));
    double frozen = 0;
    if (s.showFrozenColumn()) frozen = s.leftFrozenColumnsWidth() + s.rightFrozenColumnsWidth();
    s.scroll().horizontal.applyViewportDimension(std::max(0.0, size.width - frozen));
  }

  // ---- Keys --------------------------------------------------------------

  void hold(const KeyEvent& key) { held_ = {.shift = key.shift, .ctrl = key.ctrl, .alt = key.alt, .meta = key.meta}; }

  bool onKey(const TableKeyEvent& e) {
    hold(e.key);
    MoslaKeyManagerEvent event = MoslaKeyEventHelper::fromKeyEvent(e.key, kindOf(e.key.phase));
    if (!e.fromEditor) return view().keyManager.handleKey(event);
    // In the editor: the keys that leave the cell go to the grid.
    if (e.key.phase == KeyPhase::up) return true;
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
    if (forward) view().keyManager.addEvent(event);
    return forward;
  }

  // ---- Pointer -----------------------------------------------------------

  void onPointer(const TablePointerEvent& e) {
    held_ = {.shift = e.shift, .ctrl = e.ctrl, .alt = e.alt, .meta = e.meta};
    const MoslaOffset at{e.rootX, e.rootY};
    using Kind = TablePointerEvent::Kind;
    switch (e.kind) {
      case Kind::down:
        placeGrid();
        pressed_ = e.hit;
        dragging_ = false;
        pressedAt_ = at;
        if (e.button == 3) secondary(e);
        if (e.button != 1) pressed_.reset();
        break;
      case Kind::move:
        if (pressed_ && pressed_->part == TableHit::Part::cell) dragged(e, at);
        break;
      case Kind::up:
        if (pressed_ && e.button == 1) released(e, at);
        pressed_.reset();
        dragging_ = false;
        break;
      case Kind::doubleClick:
      case Kind::exit:
        break;
    }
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

  void publish(MoslaGridGestureType type, MoslaOffset at, const TableHit& hit) {
    MoslaCellPtr cell = model_->cellAt({hit.row, hit.column});
    if (!cell) return;
    view().eventManager.addEvent(std::make_shared<MoslaGridCellGestureEvent>(
        type, at, cell, model_->columns()[hit.column], static_cast<int>(hit.row)));
  }

  void secondary(const TablePointerEvent& e) {
    MoslaGridStateManager& s = state();
    if (e.hit.part == TableHit::Part::cell && s.callbacks().onRowSecondaryTap) {
      publish(MoslaGridGestureType::onSecondaryTap, {e.rootX, e.rootY}, e.hit);
    } else if (e.hit.part == TableHit::Part::title) {
      openColumnMenu(model_->columns()[e.hit.column], {e.rootX, e.rootY});
    }
  }

  // A drag that began on a cell selects, while the grid selects at all.
  void dragged(const TablePointerEvent& e, MoslaOffset at) {
    MoslaGridStateManager& s = state();
    if (s.selectingMode() == MoslaGridSelectingMode::none) return;
    if (!dragging_) {
      const bool moved = std::abs(at.x - pressedAt_.x) > 4 || std::abs(at.y - pressedAt_.y) > 4;
      if (!moved) return;
      dragging_ = true;
      publish(MoslaGridGestureType::onLongPressStart, pressedAt_, *pressed_);
    }
    publish(MoslaGridGestureType::onLongPressMoveUpdate, at, *pressed_);
  }

  void released(const TablePointerEvent& e, MoslaOffset at) {
    MoslaGridStateManager& s = state();
    if (dragging_) {
      publish(MoslaGridGestureType::onLongPressEnd, at, *pressed_);
      return;
    }
    if (!(e.hit == *pressed_)) return;
    if (e.hit.part == TableHit::Part::title) {
      const MoslaColumnPtr& column = model_->columns()[e.hit.column];
      if (column->enableSorting) s.toggleSortColumn(column);
      return;
    }
    if (e.hit.part != TableHit::Part::cell) return;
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

  void openColumnMenu(const MoslaColumnPtr& column, MoslaOffset at) {
    if (!column->enableContextMenu) return;
    MoslaGridStateManager& s = state();
    // Bound to this state: once the titles have gone, the choice runs nothing.
    showColumnMenu(context(), at, moslaColumnMenuItems(*column, s), moslaColor(s.style().menuBackgroundColor))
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
  std::shared_ptr<TextEditingController> editor_ = std::make_shared<TextEditingController>();
  std::shared_ptr<ScrollController> vertical_ = std::make_shared<ScrollController>();
  std::shared_ptr<ScrollController> horizontal_ = std::make_shared<ScrollController>();
  std::optional<AxisLink> verticalLink_, horizontalLink_;
  std::optional<TableCell> editing_;
  Size size_{};
  MoslaCellPtr editedCell_;
  bool shownTitles_ = true;
  MoslaHeldKeys held_{};
  std::optional<TableHit> pressed_;
  MoslaOffset pressedAt_{};
  bool dragging_ = false;
};

}  // namespace

std::unique_ptr<StateBase> MoslaGridBody::createState() const { return std::make_unique<MoslaGridBodyState>(); }

}  // namespace tavrix
