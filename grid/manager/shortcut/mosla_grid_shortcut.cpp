/*
 * Matches key events against a table of activators and carries out the bound action on the state
 * manager. MoslaGridShortcut::handle tries the entries in order, and the first activator that
 * accepts the event has its action executed; execute then switches on the action's kind and calls
 * the state manager, either directly or through a helper above it. Activators and actions keep no
 * state between events, so what a key does depends on the state manager's mode, current cell,
 * selection and editing flag at that moment.
 */
#include "grid/manager/shortcut/mosla_grid_shortcut.h"

#include <cmath>

#include "engine/log/logger.h"
#include "grid/helper/mosla_platform_helper.h"
#include "grid/manager/mosla_grid_event_manager.h"

namespace tavrix {

namespace {

using K = MoslaLogicalKey;
using A = MoslaGridShortcutAction::Kind;
using D = MoslaMoveDirection;

const engine::log::Logger& console() { return engine::log::Logger::get("MoslaGrid"); }

// Puts the current cell back after a page change or a sort. Callers read column and position
// before that change. The cell is found again by its row place, not by its row, and the place is
// cut to the rows now present: place 9 on a page of 4 rows becomes 3. With no rows, or a position
// without a column, nothing is set.
void restoreCurrentCell(MoslaGridStateManager& s, const MoslaColumnPtr& column,
                        const std::optional<MoslaGridCellPosition>& position) {
  if (!column || !position || !position->columnIdx || s.rows().empty()) return;
  const int last = static_cast<int>(s.rows().size()) - 1;
  const int rowIdx = std::min(position->rowIdx.value_or(0), last);
  s.setCurrentCell(s.cellAt(rowIdx, *column), rowIdx);
}

// Up and down move the current cell by one screenful of rows; left and right turn the page of a
// paginated grid instead.
void moveByPage(const MoslaGridShortcutAction& action, MoslaGridStateManager& s) {
  if (isVertical(action.direction)) {
    if (!s.maxHeight() || s.rowContainerHeight() <= 0) return;
    // Only whole rows count: a height of 400 with rows of 46 gives floor(8.69) = 8, so Page Down
    // goes from row 10 to row 18.
    const int pageLength = static_cast<int>(std::floor(s.rowContainerHeight() / s.rowTotalHeight()));
    if (!s.currentCellPosition()) return;
    const int current = s.currentCellPosition()->rowIdx.value_or(0);
    s.moveCurrentCellByRowIdx(action.direction == D::up ? current - pageLength : current + pageLength,
                              action.direction);
    return;
  }
  if (!s.isPaginated()) return;
  MoslaColumnPtr column = s.currentColumn();
  const auto position = s.currentCellPosition();
  int page = s.page() + (action.direction == D::left ? -1 : 1);
  // Keeps the page within the grid: going right from page 5 of 5 gives 6, which is brought back to
  // 5.
  if (page < 1) page = 1;
  if (page > s.totalPage()) page = s.totalPage();
  s.setPage(page);
  restoreCurrentCell(s, column, position);
}

// Stretches the selection by a screenful of rows. It starts from the selecting position when there
// is one, so a further press goes on from the selection's moving end; otherwise it starts from the
// current cell, and from row 0 when there is neither.
void moveSelectionByPage(const MoslaGridShortcutAction& action, MoslaGridStateManager& s) {
  if (!isVertical(action.direction) || !s.maxHeight() || s.rowContainerHeight() <= 0) return;
  const int pageLength = static_cast<int>(std::floor(s.rowContainerHeight() / s.rowTotalHeight()));
  int start = 0;
  if (s.currentSelectingPosition()) {
    start = s.currentSelectingPosition()->rowIdx.value_or(0);
  } else if (s.currentCellPosition()) {
    start = s.currentCellPosition()->rowIdx.value_or(0);
  }
  s.moveSelectingCellByRowIdx(action.direction == D::up ? start - pageLength : start + pageLength, action.direction);
}

// Without a current cell, Tab only picks the first one. Otherwise Shift decides the direction
// here, which is why Tab and Shift+Tab can share one action.
void tab(const MoslaKeyManagerEvent& event, MoslaGridStateManager& s) {
  if (!s.currentCell()) {
    s.setCurrentCell(s.firstCell(), 0);
    return;
  }
  // setCurrentCell resets editing to autoEditing(), so the flag is read before the move and put
  // back after it. A cell that can't be edited still turns it off inside setEditing.
  const bool wasEditing = s.isEditing();
  s.moveCurrentCell(event.isShiftPressed() ? D::left : D::right, true);
  s.setEditing(wasEditing);
}

// Builds what onSelected receives. The selected rows are added only in multi-select mode, or in
// normal mode when whole rows are being selected; elsewhere the event carries just the current row
// and cell.
MoslaGridOnSelectedEvent selectedEvent(MoslaGridStateManager& s) {
  MoslaGridOnSelectedEvent event{s.currentRow(), s.currentRowIdx(), s.currentCell(), std::nullopt};
  if (s.mode() == MoslaGridMode::multiSelect ||
      (s.mode() == MoslaGridMode::normal && s.selectingMode() == MoslaGridSelectingMode::row)) {
    event.selectedRows = s.currentSelectingRows();
  }
  return event;
}

// In the select modes and in normal mode, Enter reports the selection and changes nothing. In the
// other modes it moves on while editing, starts editing on a cell whose column allows it, and
// steps past a cell whose column does not.
void enter(const MoslaKeyManagerEvent& event, MoslaGridStateManager& s) {
  if (isSelectMode(s.mode()) || s.mode() == MoslaGridMode::normal) {
    if (s.callbacks().onSelected) s.callbacks().onSelected(selectedEvent(s));
    return;
  }
  auto move = [&] { s.moveCurrentCell(event.isShiftPressed() ? D::up : D::down, false, false); };
  if (s.isEditing()) {
    move();
    // The move may have ended editing, so it is switched on again for the new cell. No
    // notification is sent here, because the one at the end of the function covers the whole step.
    s.setEditing(true, false);
  } else if (!s.currentCell() || s.currentCell()->column().enableEditingMode) {
    s.toggleEditing();
  } else {
    move();
    s.setEditing(false, false);
  }
  s.notifyListeners(true, MoslaGridOperation::keyboardAction);
}

// An empty event tells onSelected that nothing was chosen. In popup mode, Escape during editing
// only ends the editing; a second press then finds isEditing() false and takes the first branch.
void escape(MoslaGridStateManager& s) {
  if (isSelectMode(s.mode()) || (s.mode() == MoslaGridMode::popup && !s.isEditing())) {
    s.clearCurrentSelecting();
    if (s.callbacks().onSelected) s.callbacks().onSelected(MoslaGridOnSelectedEvent{});
  } else if (s.isEditing()) {
    s.setEditing(false);
  }
}

void toggleSort(MoslaGridStateManager& s) {
  MoslaColumnPtr column = s.currentColumn();
  if (!column || !column->enableSorting) return;
  // The position is taken before sorting reorders the rows. Afterwards the current cell is set by
  // place: if it was in row 3 it is in row 3 again, whichever row the sort put there.
  const auto position = s.currentCellPosition();
  s.toggleSortColumn(column);
  restoreCurrentCell(s, column, position);
}

void copy(MoslaGridStateManager& s, engine::view::Clipboard& clipboard) {
  const auto& log = console();
  log.log(engine::log::Level::FINE, "[Copy] MoslaGridActionCopyValues.execute called");
  log.log(engine::log::Level::FINE, std::string("[Copy] isEditing: ") + (s.isEditing() ? "true" : "false"));
  // While a cell is being edited, the grid leaves the clipboard as it is.
  if (s.isEditing()) {
    log.log(engine::log::Level::FINE, "[Copy] Skipping copy - currently editing");
    return;
  }
  std::string text = s.currentSelectingText();
  log.log(engine::log::Level::FINE, "[Copy] currentSelectingText length: " + std::to_string(text.size()));
  log.log(engine::log::Level::FINE, "[Copy] currentSelectingText: " + text);
  log.log(engine::log::Level::FINE, "[Copy] currentCell: " + (s.currentCell() ? moslaTextOf(s.currentCell()->value()) : std::string("null")));
  log.log(engine::log::Level::FINE, "[Copy] currentSelectingPositionList length: " + std::to_string(s.currentSelectingPositionList().size()));
  log.log(engine::log::Level::FINE, "[Copy] Setting clipboard data");
  // The text is moved away here, so the log lines that read it have to come earlier.
  clipboard.setText(std::move(text));
  log.log(engine::log::Level::FINE, "[Copy] Clipboard data set successfully");
}

void paste(MoslaGridStateManager& s, engine::view::Clipboard& clipboard) {
  if (!s.currentCell() || s.isEditing()) return;
  // The state manager may be gone when the clipboard answers: the
  // continuation is bound to its lifetime.
  clipboard.readText().then(s.bindToLifetime([&s](const std::optional<std::string>& text) {
    if (!text) return;
    // The clipboard answers later, and by then the current cell may be gone or editing may have
    // begun, so the conditions tested before the request are tested again.
    if (!s.currentCellPosition() || s.isEditing()) return;
    s.pasteCellValue(MoslaClipboardTransformation::stringToList(*text));
  }));
}

}  // namespace

// Modifiers must match exactly, so Control+Shift+C does not trigger the entry for Control+C.
// Control and Meta are compared separately here, unlike in isCtrlPressed(), which joins them.
// Repeat events pass, so holding an arrow key keeps moving the cell.
bool MoslaSingleActivator::accepts(const MoslaKeyManagerEvent& event) const {
  if (event.kind == MoslaKeyEventKind::up || event.key != trigger) return false;
  return event.held.ctrl == control && event.held.shift == shift && event.held.alt == alt && event.held.meta == meta;
}

// Modifiers are written in the order Control, Alt, Meta, Shift, which is not the order of the
// fields: Control+Shift+F2 gives "SingleActivator#Control + Shift + F2".
std::string MoslaSingleActivator::toString() const {
  std::string text;
  if (control) text += "Control + ";
  if (alt) text += "Alt + ";
  if (meta) text += "Meta + ";
  if (shift) text += "Shift + ";
  return "SingleActivator#" + text + tavrix::toString(trigger);
}

// The names are looked up by the number of the kind, so this list must keep the order and length
// of Kind. A kind added without a name here would shift the names after it or read past the end.
std::string MoslaGridShortcutAction::className() const {
  static const char* names[] = {"MoslaGridActionMoveCellFocus",
                                "MoslaGridActionMoveSelectedCellFocus",
                                "MoslaGridActionMoveCellFocusByPage",
                                "MoslaGridActionMoveSelectedCellFocusByPage",
                                "MoslaGridActionDefaultTab",
                                "MoslaGridActionDefaultEnterKey",
                                "MoslaGridActionDefaultEscapeKey",
                                "MoslaGridActionMoveCellFocusToEdge",
                                "MoslaGridActionMoveSelectedCellFocusToEdge",
                                "MoslaGridActionSetEditing",
                                "MoslaGridActionFocusToColumnFilter",
                                "MoslaGridActionToggleColumnSort",
                                "MoslaGridActionCopyValues",
                                "MoslaGridActionPasteValues",
                                "MoslaGridActionSelectAll"};
  return names[static_cast<std::size_t>(kind)];
}

// Runs one action. Some kinds ignore the event and take their direction from the action; Tab and
// Enter look at the event's Shift instead.
void MoslaGridShortcutAction::execute(const MoslaKeyManagerEvent& event, MoslaGridStateManager& s,
                                      MoslaGridShortcutContext& context) const {
  switch (kind) {
    case A::moveCellFocus:
      // With no current cell, an arrow key picks the first cell rather than moving. In an empty
      // grid firstCell() is null and setCurrentCell ignores it.
      if (!s.currentCell()) {
        s.setCurrentCell(s.firstCell(), 0);
      } else {
        // Arrow directions are adjusted for right-to-left grids; the page and edge actions below
        // pass their direction on unchanged.
        s.moveCurrentCell(asRTLAwareDirection(direction, s.isRTL()));
      }
      return;
    case A::moveSelectedCellFocus:
      if (!s.isEditing()) s.moveSelectingCell(asRTLAwareDirection(direction, s.isRTL()));
      return;
    case A::moveCellFocusByPage: moveByPage(*this, s); return;
    case A::moveSelectedCellFocusByPage: moveSelectionByPage(*this, s); return;
    case A::defaultTab: tab(event, s); return;
    case A::defaultEnterKey: enter(event, s); return;
    case A::defaultEscapeKey: escape(s); return;
    case A::moveCellFocusToEdge:
      if (isVertical(direction)) {
        s.moveCurrentCellToEdgeOfRows(direction);
      } else {
        s.moveCurrentCellToEdgeOfColumns(direction);
      }
      return;
    case A::moveSelectedCellFocusToEdge:
      if (isVertical(direction)) {
        s.moveSelectingCellToEdgeOfRows(direction);
      } else {
        s.moveSelectingCellToEdgeOfColumns(direction);
      }
      return;
    case A::setEditing:
      // This only switches editing on, never off. setEditing still refuses when the mode or the
      // cell does not allow it.
      if (!s.isEditing()) s.setEditing(true);
      return;
    case A::focusToColumnFilter:
      if (!s.currentCell() || !s.showColumnFilter()) return;
      // A column without a filter focus node leaves the focus where it is. Otherwise the filter
      // asks for focus and the grid is told not to keep its own.
      if (auto column = s.currentColumn(); column && column->filterFocusNode) {
        column->filterFocusNode->requestFocus();
        s.setKeepFocus(false);
      }
      return;
    case A::toggleColumnSort: toggleSort(s); return;
    case A::copyValues: copy(s, context.clipboard); return;
    case A::pasteValues: paste(s, context.clipboard); return;
    case A::selectAll:
      if (!s.isEditing()) s.setAllCurrentSelecting();
      return;
  }
}

// The table is built on the first call and shared afterwards. The flags after a key are Control,
// Shift, Alt and Meta in that order, so {K::home, true, true} is Control+Shift+Home. Actions that
// do not use a direction keep the default left.
const std::vector<MoslaGridShortcut::Entry>& MoslaGridShortcut::defaultActions() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e;
    auto add = [&](MoslaSingleActivator activator, A kind, D direction = D::left) {
      e.emplace_back(activator, MoslaGridShortcutAction(kind, direction));
    };
    const std::pair<K, D> arrows[] = {{K::arrowLeft, D::left}, {K::arrowRight, D::right}, {K::arrowUp, D::up},
                                      {K::arrowDown, D::down}};
    for (auto [key, d] : arrows) add({key}, A::moveCellFocus, d);
    for (auto [key, d] : arrows) add({key, false, true}, A::moveSelectedCellFocus, d);
    add({K::pageUp}, A::moveCellFocusByPage, D::up);
    add({K::pageDown}, A::moveCellFocusByPage, D::down);
    add({K::pageUp, false, true}, A::moveSelectedCellFocusByPage, D::up);
    add({K::pageDown, false, true}, A::moveSelectedCellFocusByPage, D::down);
    // For the page actions, left and right mean the previous and next page of the grid, so
    // Alt+Page Up turns back a page where plain Page Up scrolls by rows.
    add({K::pageUp, false, false, true}, A::moveCellFocusByPage, D::left);
    add({K::pageDown, false, false, true}, A::moveCellFocusByPage, D::right);
    add({K::tab}, A::defaultTab);
    add({K::tab, false, true}, A::defaultTab);
    add({K::enter}, A::defaultEnterKey);
    add({K::numpadEnter}, A::defaultEnterKey);
    add({K::enter, false, true}, A::defaultEnterKey);
    add({K::escape}, A::defaultEscapeKey);
    add({K::home}, A::moveCellFocusToEdge, D::left);
    add({K::end}, A::moveCellFocusToEdge, D::right);
    add({K::home, true}, A::moveCellFocusToEdge, D::up);
    add({K::end, true}, A::moveCellFocusToEdge, D::down);
    add({K::home, false, true}, A::moveSelectedCellFocusToEdge, D::left);
    add({K::end, false, true}, A::moveSelectedCellFocusToEdge, D::right);
    add({K::home, true, true}, A::moveSelectedCellFocusToEdge, D::up);
    add({K::end, true, true}, A::moveSelectedCellFocusToEdge, D::down);
    add({K::f2}, A::setEditing);
    add({K::f3}, A::focusToColumnFilter);
    add({K::f4}, A::toggleColumnSort);
    add({K::keyC, true}, A::copyValues);
    // Because activators tell Meta from Control, copy, paste and select all each need a second
    // entry for Meta.
    add({K::keyC, false, false, false, true}, A::copyValues);
    add({K::keyV, true}, A::pasteValues);
    add({K::keyV, false, false, false, true}, A::pasteValues);
    add({K::keyA, true}, A::selectAll);
    add({K::keyA, false, false, false, true}, A::selectAll);
    return e;
  }();
  return entries;
}

// One immutable map, holding its own copy of the default entries, is shared by its users through
// the pointer.
const std::shared_ptr<const MoslaGridShortcut>& MoslaGridShortcut::standard() {
  static const auto map = std::make_shared<const MoslaGridShortcut>(defaultActions());
  return map;
}

std::shared_ptr<const MoslaGridShortcut> moslaStandardShortcut() { return MoslaGridShortcut::standard(); }

// Applies the same test as handle() but runs nothing, so it can be asked beforehand whether
// handle() would take the event.
bool MoslaGridShortcut::accepts(const MoslaKeyManagerEvent& event) const {
  for (const auto& [activator, action] : actions_) {
    if (activator.accepts(event)) return true;
  }
  return false;
}

// True means that an entry matched, not that something changed: Control+C during editing still
// returns true although copy() does nothing.
bool MoslaGridShortcut::handle(const MoslaKeyManagerEvent& event, MoslaGridStateManager& s,
                               MoslaGridShortcutContext& context) const {
  const auto& log = console();
  log.log(engine::log::Level::FINE, "[Shortcut] Checking shortcut for key event: " + event.toString());
  for (const auto& [activator, action] : actions_) {
    if (!activator.accepts(event)) continue;
    log.log(engine::log::Level::FINE, "[Shortcut] Matched shortcut: " + activator.toString() + ", executing action: " + action.className());
    action.execute(event, s, context);
    // Stopping here means that an earlier entry hides a later one with the same combination, so
    // order matters in a custom map.
    return true;
  }
  log.log(engine::log::Level::FINE, "[Shortcut] No matching shortcut found");
  return false;
}

}  // namespace tavrix
