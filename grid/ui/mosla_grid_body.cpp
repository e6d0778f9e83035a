/*
 * Shows the grid through a single TableView and carries changes both ways between that table and
 * the state manager. State events run followState, which brings the editor, the table model and
 * the filter fields into line and rebuilds the view only when its structure changed. Keys come in
 * through onKey, which divides them among the filter field, the cell editor and the key manager.
 * The table has one editor place, shared by cell editing and column filters: editedCell_ and
 * filtering_ tell whose text is in it.
 */
#include "grid/ui/mosla_grid_body.h"

#include "grid/ui/mosla_grid_body_state.h"

namespace tavrix {

using namespace mosla_body;

// The glides are made before the scroll bars that keep pointers to them, and the model before
// followState, which reads it. The closing followState takes over the state that already exists,
// for which no event will come.
void MoslaGridBodyState::initState() {
  MoslaGridStateManager& s = state();
  model_ = std::make_shared<MoslaGridTableModel>(s);
  verticalLink_.emplace(*vertical_, s.scroll().vertical, s.scroll().verticalGroup);
  horizontalLink_.emplace(*horizontal_, s.scroll().horizontal, s.scroll().horizontalGroup);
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
    // The filter field uses the same focus node, so while a filter is open a lost focus says
    // nothing about a cell and must not write one.
    if (!editorFocus_->hasFocus() && !filtering_) commitEditor();
  });
  followState();
}

// Listeners kept by id are removed by hand, the text and focus objects being shared and able to
// outlive this state. The bars go before the glides because they hold plain pointers to them.
void MoslaGridBodyState::dispose() {
  state().resizingChangeNotifier().removeListener(resizing_);
  filterText_->removeListener(filterTextListener_);
  editorFocus_->removeListener(editorFocusListener_);
  unhookFilterFocus();
  verticalLink_.reset();
  horizontalLink_.reset();
  bars_.reset();
  verticalGlide_.reset();
  horizontalGlide_.reset();
  // followEditing hands the text controller to the state manager only for an edited cell, so there
  // is something to take back only then.
  if (editedCell_) state().setTextEditingController(nullptr);
  // The reader set in initState captures this; an empty one replaces it so that later questions
  // about held keys do not reach a destroyed state.
  state().setHeldKeysReader({});
}

ev::ViewPtr MoslaGridBodyState::build(ev::BuildContext&) {
  // Rows dragged by other code (MoslaRow data) land on the row under the
  // pointer.
  ev::ViewPtr table = ev::DragRegion({.child = TableView(tableParams()),
                                      .onMove = [this](const std::any& value, double x, double y) {
                                        auto target = rowDropAt(value, x, y);
                                        return target && target->first.handleOnWillAccept(target->second);
                                      },
                                      .onDrop = [this](const std::any& value, double x, double y) {
                                        auto target = rowDropAt(value, x, y);
                                        // Asked again rather than relying on the last move, since
                                        // the rows may have changed or scrolled since then. False
                                        // reports that nothing was taken.
                                        if (!target || !target->first.handleOnWillAccept(target->second)) return false;
                                        target->first.handleOnAccept(target->second);
                                        return true;
                                      }});
  return ev::Cursor({.shape = cursor_, .child = ev::Stack({.children = {table, dragImage()}})});
}

// Used by build and also by currentLayout for measuring, so it should only read state. A hidden
// title, filter or footer area gets the height 0 and takes no room. In the editor place a select
// cell's own editor comes first; otherwise it is a text input over the filter's text or the
// cell's.
ev::TableViewParams MoslaGridBodyState::tableParams() {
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
                    .rowsEndPadding = style.rowsEndPadding,
                    .rightToLeft = s.isRTL(),
                    .look = lookOf(style),
                    .horizontal = horizontal_,
                    .vertical = vertical_,
                    .horizontalBar = bars_->horizontal,
                    .verticalBar = bars_->vertical,
                    // A scroll signal glides the body (both ways at once
                    // for a touchpad).
                    .onWheel = [this](const ev::TableWheelEvent& e) {
                      // Each direction gets its own call before the results are joined. Written as
                      // one expression, a sideways glide that reported true would keep the
                      // vertical one from being called.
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

// Works the layout out anew from the last reported size and the present scroll offsets, so it can
// be asked between builds. The metrics are handed back too, because hitTest needs both.
ev::TableLayout MoslaGridBodyState::currentLayout(ev::TableMetrics& metrics) {
  metrics = tableMetrics(tableParams(), *model_, size_, horizontal_->offset(), vertical_->offset());
  return layoutTable(metrics);
}

std::optional<std::pair<MoslaRowDropTarget, MoslaRowPtr>> MoslaGridBodyState::rowDropAt(const std::any& value, double x, double y) {
  // The pointer form of any_cast gives null for any other type, so foreign drag data is turned
  // down without an exception. The value must hold exactly a MoslaRowPtr, and a null row counts as
  // no row.
  const MoslaRowPtr* row = std::any_cast<MoslaRowPtr>(&value);
  if (!row || !*row) return std::nullopt;
  ev::TableMetrics metrics;
  const ev::TableLayout layout = currentLayout(metrics);
  const ev::TableHit hit = hitTest(layout, metrics, x, y);
  if (hit.part != ev::TableHit::Part::cell) return std::nullopt;
  return std::pair{MoslaRowDropTarget(state(), static_cast<int>(hit.row)), *row};
}

void MoslaGridBodyState::followState() {
  MoslaGridStateManager& s = state();
  // Read before the refresh, to be compared with the new counts below. followEditing runs before
  // the refresh because it may write a cell value, which the model then picks up;
  // followFilterFields runs after it because it goes through the model's columns.
  const std::size_t leading = model_->frozenLeading(), trailing = model_->frozenTrailing();
  const bool titles = s.showColumnTitle();
  const bool fields = s.showColumnFilter();
  const bool rtl = s.isRTL();
  followEditing();
  model_->refresh();
  followFilterFields();
  verticalLink_->showAreas(model_->frozenLeading() > 0, model_->frozenTrailing() > 0);
  horizontalLink_->showAreas(s.showColumnTitle(), s.showColumnFooter());
  auto editing = s.isEditing() ? model_->currentCell() : std::nullopt;
  // Plain value changes reach the table through the model's refresh. A rebuild is needed only for
  // what tableParams fixes: the edited cell, the frozen columns, the title and filter areas and
  // the direction.
  if (editing != editing_ || leading != model_->frozenLeading() || trailing != model_->frozenTrailing() ||
      titles != shownTitles_ || fields != shownFields_ || rtl != shownRtl_) {
    shownTitles_ = titles;
    shownFields_ = fields;
    shownRtl_ = rtl;
    setState([this, editing] { editing_ = editing; });
  }
}

void MoslaGridBodyState::followEditing() {
  MoslaGridStateManager& s = state();
  MoslaCellPtr editing = s.isEditing() ? s.currentCell() : nullptr;
  // Compares cell pointers: an event that leaves the same cell in editing must not refill the
  // editor, or half-typed text would be lost.
  if (editing == editedCell_) return;
  // What the user left in the editor, before it is filled for the next cell.
  const std::string text = editor_->text();
  MoslaCellPtr finished = std::move(editedCell_);
  // Switched before changeCellValue below: if that call notifies and leads back here, the nested
  // run finds the edited cell unchanged and returns.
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
  // A cell whose row or column is gone by now gets no value, and a select cell never used the text
  // editor, so its text belongs to another cell.
  if (finished && s.containsCell(*finished) && !isSelect(finished)) {
    // Compares the shown texts, so merely passing through a cell writes nothing. After Escape the
    // editor again holds the text it began with; if the cell still shows that text, they are equal
    // here.
    if (text != finished->column().formattedValueForDisplayInEditing(finished->value())) {
      s.changeCellValue(finished, Value(text));
    }
  }
}

void MoslaGridBodyState::resized(ev::Size size) {
  // Stored first, as currentLayout reads it.
  size_ = size;
  MoslaGridStateManager& s = state();
  ev::TableMetrics metrics;
  const ev::TableLayout layout = currentLayout(metrics);
  // The vertical viewport is only the rows' part: with a header 90 high and rows ending at 590, it
  // is 500. The shared scroll state and the link both get the same numbers.
  s.scroll().vertical.applyViewportDimension(layout.rowsBottom - layout.headerHeight);
  s.scroll().horizontal.applyViewportDimension(layout.body.width);
  verticalLink_->applyViewportDimension(layout.rowsBottom - layout.headerHeight);
  horizontalLink_->applyViewportDimension(layout.body.width);
}

// True means the key is used up; false leaves it to the text input. The key is recorded first, so
// that held_ is current when the key manager asks for the modifiers.
bool MoslaGridBodyState::onKey(const ev::TableKeyEvent& e) {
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
      // An arrow leaves the cell only when the caret has nowhere to go: in "abc", Right is passed
      // on at caret 3 but moves the caret at 2. With a selection it stays in the editor, and in a
      // read-only column it is always passed on.
      const bool atEnd = event.key == K::arrowLeft ? caret <= 0 : caret >= characters(editor_->text());
      forward = readOnly || (collapsed && atEnd);
      break;
    }
    default:
      break;
  }
  if (!forward) return false;
  // Text is settled before the key manager sees the key. Tab, Up and Down need no step here: if
  // they end the editing or move it, followEditing writes the text left behind.
  if (event.key == K::enter || event.key == K::numpadEnter) {
    commitEditor();
  } else if (event.key == K::escape) {
    restoreEditor();
  }
  view().keyManager.addEvent(event);
  return true;
}

void MoslaGridBodyState::commitEditor() {
  if (!editedCell_ || isSelect(editedCell_)) return;
  const MoslaColumn& column = editedCell_->column();
  if (editor_->text() != column.formattedValueForDisplayInEditing(editedCell_->value())) {
    state().changeCellValue(editedCell_, Value(editor_->text()));
  }
  // Read back from the cell, since the stored value may be formatted differently from what was
  // typed. It also becomes the text that a later Escape returns to.
  initialText_ = column.formattedValueForDisplayInEditing(editedCell_->value());
  editor_->setText(initialText_);
}

// Suppose the editor began with "5" and now holds "58". If the cell still shows "5", only the
// editor goes back. If the cell meanwhile shows "7", it is set to "5" as well. When editor and
// cell already agree, nothing is done.
void MoslaGridBodyState::restoreEditor() {
  if (!editedCell_ || isSelect(editedCell_)) return;
  const std::string stored = editedCell_->column().formattedValueForDisplayInEditing(editedCell_->value());
  if (editor_->text() == stored) return;
  editor_->setText(initialText_);
  // The cell changed meanwhile: it gets the text the editor began with.
  if (stored != initialText_) state().changeCellValue(editedCell_, Value(initialText_), {.notify = false});
}

// Empty when no filter is open, when a cell is being edited, which has precedence in the shared
// editor place, and when the filter's column is not among the shown ones.
std::optional<std::size_t> MoslaGridBodyState::filteringIndex() const {
  if (!filtering_ || editing_) return std::nullopt;
  const auto& columns = model_->columns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == filtering_) return c;
  }
  return std::nullopt;
}

std::optional<ev::TableField> MoslaGridBodyState::fieldOf(const MoslaColumnPtr& column) const {
  const auto& columns = model_->columns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (columns[c] == column) return model_->field(c);
  }
  return std::nullopt;
}

std::string MoslaGridBodyState::filterHint() const {
  auto field = filtering_ ? fieldOf(filtering_) : std::nullopt;
  return field ? field->hint : std::string();
}

bool MoslaGridBodyState::filterEnabled(const MoslaColumnPtr& column) const {
  auto field = fieldOf(column);
  return field && field->enabled;
}

void MoslaGridBodyState::followFilterFields() {
  MoslaGridStateManager& s = state();
  if (!s.showColumnFilter()) {
    unhookFilterFocus();
    if (filtering_) closeFilter();
    return;
  }
  // Closes a filter whose column is no longer shown, or which has to give way to a cell editor.
  if (filtering_ && !filteringIndex()) closeFilter();
  for (const MoslaColumnPtr& column : model_->columns()) {
    // A column gets its node and handler once. Columns that leave the model stay in hooked_, so
    // they keep their node if they come back.
    if (std::find(hooked_.begin(), hooked_.end(), column) != hooked_.end()) continue;
    column->filterFocusNode = std::make_shared<ev::FocusNode>();
    // The column owns the node and the node keeps the handler; a strong pointer in the handler
    // would close that circle and keep the column alive.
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

void MoslaGridBodyState::unhookFilterFocus() {
  for (const MoslaColumnPtr& column : hooked_) {
    if (column->filterFocusNode) column->filterFocusNode->detach();
  }
  hooked_.clear();
}

void MoslaGridBodyState::openFilter(const MoslaColumnPtr& column) {
  MoslaGridStateManager& s = state();
  if (!s.showColumnFilter() || !filterEnabled(column)) return;
  // Cell editing ends first because the filter is about to take over the same editor and focus
  // node.
  if (s.isEditing()) s.setEditing(false);
  if (filtering_ && filtering_->filterFocusNode) filtering_->filterFocusNode->setHasFocus(false);
  // typed_ is set before the controller's text: filterTyped then sees no difference and does not
  // publish the stored filter text as if the user had typed it.
  typed_ = fieldOf(column)->text;
  filtering_ = column;
  filterText_->setText(typed_);
  if (column->filterFocusNode) column->filterFocusNode->setHasFocus(true);
  setState([] {});
}

void MoslaGridBodyState::closeFilter() {
  if (filtering_ && filtering_->filterFocusNode) filtering_->filterFocusNode->setHasFocus(false);
  filtering_.reset();
  setState([] {});
}

// Publishes a filter change only when the text differs from the last known one, so a report
// without new text has no effect. The column's default filter type is used, or "contains" without
// one. The debounce time travels in the event; nothing is delayed here.
void MoslaGridBodyState::filterTyped() {
  if (!filtering_ || filterText_->text() == typed_) return;
  typed_ = filterText_->text();
  MoslaGridStateManager& s = state();
  const auto type = filtering_->defaultFilter ? filtering_->defaultFilter : MoslaFilterType::contains();
  s.publish(std::make_shared<MoslaGridChangeColumnFilterEvent>(
      filtering_, type, typed_, s.configuration().columnFilter.debounceMilliseconds));
}

bool MoslaGridBodyState::onFilterKey(const MoslaKeyManagerEvent& event, const ev::KeyEvent& key) {
  if (key.phase == ev::KeyPhase::up) return true;
  MoslaGridStateManager& s = state();
  using K = MoslaLogicalKey;
  const K k = event.key;
  // Without rows there is no cell to go to, so these keys are then not taken and the function
  // returns false for them.
  const bool down = (k == K::enter || k == K::numpadEnter || k == K::escape || k == K::arrowDown) && !s.rows().empty();
  // Tab always changes the field, while Left and Right do so only in an empty one; otherwise they
  // are left to move the caret.
  const bool sideways = k == K::tab || (filterText_->text().empty() && (k == K::arrowLeft || k == K::arrowRight));
  if (down) {
    leaveFilterDown(k == K::escape);
  } else if (sideways) {
    s.nextFocusOfColumnFilter(*filtering_, k == K::arrowLeft || key.shift);
  } else if (k == K::f3) {
    // Copied because filtering_ may be cleared or point to another column by the time the popup's
    // callback asks for the focus.
    MoslaColumnPtr column = filtering_;
    showFilterPopup(context(), s, column, guard().bind([this, column] {
      state().setKeepFocus(true, false);
      if (column->filterFocusNode) column->filterFocusNode->requestFocus();
    }));
  } else {
    // Up is used up without effect, as it does not leave the filter field; other keys go on to the
    // text input.
    return k == K::arrowUp;
  }
  return true;
}

void MoslaGridBodyState::leaveFilterDown(bool escape) {
  MoslaGridStateManager& s = state();
  MoslaColumnPtr column = filtering_;
  // Escape returns to the current cell if there is one. In the other cases the column's cell in
  // row 0 becomes current, so this must be called only while there are rows, which onFilterKey
  // checks.
  if (!escape || !s.currentCell()) {
    s.setCurrentCell(s.cellAt(0, *column), 0, false);
    s.scrollByDirection(MoslaMoveDirection::down, 0);
  }
  s.setKeepFocus(true, false);
  // Hiding the editor gives the focus back to the table.
  closeFilter();
  s.notifyListeners();
}

void MoslaGridBodyState::cannotMove(const MoslaGridCannotMoveCurrentCellEvent& event) {
  MoslaGridStateManager& s = state();
  if (event.direction != MoslaMoveDirection::up || !s.showColumnFilter() || !event.cellPosition.columnIdx) return;
  const auto columns = s.displayColumns();
  // A negative index becomes a huge unsigned number, so the one comparison with the size below
  // turns it down as well.
  const auto at = static_cast<std::size_t>(*event.cellPosition.columnIdx);
  if (at >= columns.size() || !filterEnabled(columns[at])) return;
  // The cell gives up its place and the grid its focus hold before the field opens, so that the
  // keys then go to the filter text.
  s.clearCurrentCell(false);
  s.setKeepFocus(false);
  openFilter(columns[at]);
}

std::unique_ptr<ev::StateBase> MoslaGridBody::createState() const { return std::make_unique<MoslaGridBodyState>(); }

}  // namespace tavrix
