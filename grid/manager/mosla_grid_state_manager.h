#pragma once

// MoslaGridStateManager: the whole state of one data grid, headless.
//
// One object owns the grid's columns, rows and column groups (each in a
// FilteredList), the configuration and mode, and the records of the nineteen
// state parts: cell, column group, column sizing, column, dragging row,
// editing, filtering row, focus, grid, keyboard, layout, pagination, row
// group, row, scroll, selecting, sidebar, visibility layout and hovering.
// The parts do not hold pointers to each other: each part is a record in
// this object, and its operations (grouped by part in state/*.cpp) reach the
// other parts only through this owner. Self-contained work lives in plain
// helpers (FilteredList, MoslaFilterHelper, MoslaColumnGroupHelper,
// MoslaAutoSize*, MoslaClipboardTransformation, MoslaDoubleTapDetector).
//
// What a view needs:
//   rows()                       shown rows after filter and paging, in order
//   displayColumns()             shown columns in display order (start-frozen,
//                                body, end-frozen while the frozen areas show)
//   leftFrozenColumns(), bodyColumns(), rightFrozenColumns(), showFrozenColumn()
//   column->width, column->startPosition, column->sort, column->frozen
//   currentCell(), currentCellPosition(), isCurrentCell(cell), isEditing()
//   isSelectedCell(column, rowIdx), currentSelectingRows(), hasFocus()
//   scroll().vertical / scroll().horizontal      the scroll positions
//   setLayout(width, height), setTextDirection(), setGridGlobalOffset()
//   events()                     one MoslaNotifierEvent per change; filter it
//                                with MoslaNotifierFilterResolverDefault and
//                                diff rows by identity (MoslaRowDiff)
// Input goes through the key manager (MoslaGridKeyManager::handleKey) and
// the event manager (MoslaGridEventManager::addEvent with a cell gesture).
//
// Operations that change what a view shows take `notify` (default true) and
// end with notifyListeners(notify, theirOperation). Unusable input (an empty
// list, a position out of range, no current cell) is refused silently: no
// change, no notification. Sorting is stable: equal keys keep their order.
//
// Everything runs on the loop thread. After dispose() nothing is notified.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/view/focus_node.h"
#include "engine/view/text_editing_controller.h"
#include "grid/helper/filtered_list.h"
#include "grid/helper/mosla_filter_type.h"
#include "grid/manager/event/mosla_grid_callback_events.h"
#include "grid/manager/mosla_change_notifier.h"
#include "grid/manager/mosla_grid_configuration.h"
#include "grid/manager/mosla_grid_scroll_controller.h"
#include "grid/model/mosla_column.h"
#include "grid/model/mosla_column_group.h"
#include "grid/model/mosla_row.h"

namespace tavrix {

class MoslaGridEventManager;
class MoslaGridKeyManager;
struct MoslaGridEvent;

using MoslaColumnGroupPtr = std::shared_ptr<MoslaColumnGroup>;

enum class MoslaMoveDirection { left, right, up, down };
inline bool isHorizontal(MoslaMoveDirection d) { return d == MoslaMoveDirection::left || d == MoslaMoveDirection::right; }
inline bool isVertical(MoslaMoveDirection d) { return !isHorizontal(d); }
// With right-to-left, left and right swap.
MoslaMoveDirection asRTLAwareDirection(MoslaMoveDirection direction, bool isRTL);
std::string toString(MoslaMoveDirection direction);

// The modifier keys held at a moment. Meta is the Super (logo) key.
struct MoslaHeldKeys {
  bool shift = false, ctrl = false, alt = false, meta = false;
};

struct MoslaOffset {
  double x = 0, y = 0;
  bool operator==(const MoslaOffset&) const = default;
};

struct MoslaChangeCellValueOptions {
  bool callOnChangedEvent = true;
  // Writes even where the value could not be changed by the user.
  bool force = false;
  bool notify = true;
  bool validate = true;
};

struct MoslaGridStateManagerParams {
  std::shared_ptr<std::vector<MoslaColumnPtr>> columns = std::make_shared<std::vector<MoslaColumnPtr>>();
  std::shared_ptr<std::vector<MoslaRowPtr>> rows = std::make_shared<std::vector<MoslaRowPtr>>();
  std::shared_ptr<std::vector<MoslaColumnGroupPtr>> columnGroups = std::make_shared<std::vector<MoslaColumnGroupPtr>>();
  std::shared_ptr<engine::view::FocusNode> gridFocusNode = std::make_shared<engine::view::FocusNode>();
  std::shared_ptr<MoslaGridScrollController> scroll = std::make_shared<MoslaGridScrollController>();
  MoslaGridCallbacks callbacks{};
  // The grid has a header builder (its header band counts in the layout).
  bool hasHeader = false;
  MoslaGridConfiguration configuration{};
  MoslaGridMode mode = MoslaGridMode::normal;
};

class MoslaGridStateManager : public MoslaChangeNotifier {
 public:
  explicit MoslaGridStateManager(MoslaGridStateManagerParams params);
  ~MoslaGridStateManager() override;

  // Links every row's cells to the columns (creating missing cells with the
  // column type's default value) and, when forced, numbers sortIdx 0, 1, 2...
  static std::vector<MoslaRowPtr>& initializeRows(const std::vector<MoslaColumnPtr>& columns,
                                                  std::vector<MoslaRowPtr>& rows, bool forceApplySortIdx = true);

  // Hooks of the view; defaults suit headless use.
  // Width of a text in a style (auto fit); default: no width.
  void setTextMeasurer(std::function<double(std::string_view, const MoslaGridTextStyle&)> measure) {
    measureText_ = std::move(measure);
  }
  // The modifier keys held now (MoslaGridKeyPressed); default: none.
  void setHeldKeysReader(std::function<MoslaHeldKeys()> reader) { heldKeys_ = std::move(reader); }
  MoslaHeldKeys heldKeys() const { return heldKeys_ ? heldKeys_() : MoslaHeldKeys{}; }

  const MoslaGridCallbacks& callbacks() const { return callbacks_; }
  FilteredList<MoslaColumnPtr>& refColumns() { return columns_; }
  const FilteredList<MoslaColumnPtr>& refColumns() const { return columns_; }
  FilteredList<MoslaRowPtr>& refRows() { return rows_; }
  FilteredList<MoslaColumnGroupPtr>& refColumnGroups() { return columnGroups_; }

  // ===== ColumnState =====
  // Shown columns in list order.
  std::vector<MoslaColumnPtr> columns() const;
  std::vector<int> columnIndexes() const;
  std::vector<int> columnIndexesForShowFrozen() const;
  // The display order: indexes into columns().
  std::vector<int> columnIndexesByShowFrozen() const;
  // Shown columns in display order.
  std::vector<MoslaColumnPtr> displayColumns() const;
  std::vector<MoslaColumnPtr> leftFrozenColumns() const;
  std::vector<MoslaColumnPtr> rightFrozenColumns() const;
  std::vector<MoslaColumnPtr> bodyColumns() const;
  double leftFrozenColumnsWidth() const;
  double rightFrozenColumnsWidth() const;
  double bodyColumnsWidth() const;
  bool hasSortedColumn() const;
  MoslaColumnPtr currentColumn() const;
  std::optional<std::string> currentColumnField() const;
  // Display position of the shown column with the column's field.
  std::optional<int> columnIndex(const MoslaColumn& column) const;

  void toggleSortColumn(const MoslaColumnPtr& column);
  void sortAscending(const MoslaColumnPtr& column, bool notify = true);
  void sortDescending(const MoslaColumnPtr& column, bool notify = true);
  void sortBySortIdx(const MoslaColumnPtr& column, bool notify = true);
  void hideColumn(const MoslaColumnPtr& column, bool hide, bool notify = true);
  void hideColumns(const std::vector<MoslaColumnPtr>& columns, bool hide);
  void moveColumn(const MoslaColumnPtr& column, const MoslaColumnPtr& targetColumn);
  bool limitMoveColumn(const MoslaColumnPtr& column, const MoslaColumnPtr& targetColumn) const;
  void insertColumns(int index, const std::vector<MoslaColumnPtr>& columns);
  void removeColumns(const std::vector<MoslaColumnPtr>& columns);
  void toggleFrozenColumn(const MoslaColumnPtr& column, MoslaColumnFrozen frozen);
  bool limitToggleFrozenColumn(const MoslaColumnPtr& column, MoslaColumnFrozen frozen) const;
  void resizeColumn(const MoslaColumnPtr& column, double offset);
  bool limitResizeColumn(const MoslaColumnPtr& column, double offset) const;
  // Fits the width to the title and the longest shown cell text (measured
  // with the text measurer).
  void autoFitColumn(const MoslaColumnPtr& column);
  // Width of the row check box in a title or cell.
  static constexpr double checkBoxWidth = 40;

  // ===== ColumnGroupState =====
  bool hasColumnGroups() const { return !columnGroups_.empty(); }
  bool showColumnGroups() const { return showColumnGroups_ && hasColumnGroups(); }
  void setShowColumnGroups(bool flag, bool notify = true);
  void setGroupToColumn();
  void removeColumnsInColumnGroup(const std::vector<MoslaColumnPtr>& columns, bool notify = true);

  // ===== ColumnSizingState =====
  MoslaAutoSizeMode columnsAutoSizeMode() const { return configuration_.columnSize.autoSizeMode; }
  bool enableColumnsAutoSize() const { return columnsAutoSizeMode() != MoslaAutoSizeMode::none; }
  bool activatedColumnsAutoSize() const { return enableColumnsAutoSize() && autoSizeActivated_ != false; }
  void activateColumnsAutoSize() { autoSizeActivated_ = true; }
  void deactivateColumnsAutoSize() { autoSizeActivated_ = false; }

  // ===== RowState =====
  // Shown rows (after filter and paging), valid until the next change.
  std::span<const MoslaRowPtr> rows() const { return rows_.items(); }
  std::optional<int> currentRowIdx() const;
  MoslaRowPtr currentRow() const;
  MoslaRowPtr getRowByIdx(std::optional<int> index) const;
  std::vector<MoslaRowPtr> checkedRows() const;
  std::vector<MoslaRowPtr> checkedRowsViaSelect() const;
  // false: none; true: all; nullopt: some.
  std::optional<bool> tristateCheckedRow() const;
  double getRowHeight(int) const { return rowHeight(); }

  void insertRows(int index, std::vector<MoslaRowPtr> rows, bool notify = true);
  void appendRows(std::vector<MoslaRowPtr> rows);
  void prependRows(std::vector<MoslaRowPtr> rows);
  void removeCurrentRow();
  void removeRows(const std::vector<MoslaRowPtr>& rows, bool notify = true);
  void removeAllRows(bool notify = true);
  void moveRowsByIndex(const std::vector<MoslaRowPtr>& rows, std::optional<int> index, bool notify = true);
  void setRowChecked(const MoslaRowPtr& row, bool flag, bool notify = true, bool checkedViaSelect = false);
  void toggleAllRowChecked(bool flag, bool notify = true);

  // ===== RowGroupState, DraggingRowState, PaginationRowState =====
  bool enabledRowGroups() const { return false; }
  std::vector<MoslaRowPtr> iterateAllMainRowGroup() const;
  std::vector<MoslaRowPtr> iterateAllRowAndGroup() const;
  void setRowGroup(bool notify = true);
  void toggleExpandedRowGroup(const MoslaRowPtr&) {}
  const std::vector<MoslaRowPtr>& dragRows() const { return dragRows_; }

  int pageSize() const { return pageSize_; }
  int page() const { return page_; }
  bool isPaginated() const { return rows_.hasRange(); }
  int totalPage() const;
  long pageRangeFrom() const { return pageRange_.from; }
  long pageRangeTo() const { return pageRange_.to; }
  void setPage(int page, bool resetCurrentState = true, bool notify = true);
  void resetPage(bool resetCurrentState = true, bool notify = true);
  void setPageSize(int size, bool notify = true);

  // ===== LayoutState, VisibilityLayoutState =====
  std::optional<double> maxWidth() const { return maxWidth_; }
  std::optional<double> maxHeight() const { return maxHeight_; }
  bool showFrozenColumn() const { return showFrozenColumn_; }
  bool showColumnTitle() const { return showColumnTitle_; }
  bool showColumnFooter() const { return showColumnFooter_; }
  bool showColumnFilter() const { return showColumnFilter_; }
  bool showLoading() const { return showLoading_; }
  MoslaGridLoadingLevel loadingLevel() const { return loadingLevel_; }
  double columnHeight() const;
  double columnGroupHeight() const;
  double columnFilterHeight() const;
  double columnFooterHeight() const;
  double rowHeight() const { return configuration_.style.rowHeight; }
  double rowTotalHeight() const { return rowHeight() + 1; }
  double headerHeight() const;
  double rowsTopOffset() const;
  double rowContainerHeight() const;
  double columnRowContainerHeight() const;
  double bodyTopOffset() const;
  double bodyUpScrollOffset() const { return bodyTopOffset() + 10; }
  double bodyDownScrollOffset() const;
  double bodyLeftScrollOffset() const { return gridGlobalOffset_.x + 2 + 1 + 10; }
  double bodyRightScrollOffset() const { return gridGlobalOffset_.x + maxWidth_.value_or(0) - 10; }
  double bodyLeftOffset() const;
  double bodyRightOffset() const;
  double rightFrozenLeftOffset() const;
  double rightBlankOffset() const;
  double scrollOffsetByFrozenColumn() const;
  bool hasLeftFrozenColumns() const;
  bool hasRightFrozenColumns() const;
  bool isLTR() const { return textDirection_ == MoslaTextDirection::ltr; }
  bool isRTL() const { return !isLTR(); }
  MoslaOffset gridGlobalOffset() const { return gridGlobalOffset_; }
  // The view reports where the grid's top-left corner is on screen.
  void setGridGlobalOffset(MoslaOffset offset) { gridGlobalOffset_ = offset; }
  // Lays the grid out again when notified.
  engine::view::ChangeNotifier& resizingChangeNotifier() { return resizingChangeNotifier_; }

  void setLayout(double maxWidth, double maxHeight);
  void setTextDirection(MoslaTextDirection direction) { textDirection_ = direction; }
  bool enoughFrozenColumnsWidth(double width) const;
  bool shouldShowFrozenColumns(double width) const;
  void resetShowFrozenColumn();
  void notifyChangedShowFrozenColumn();
  void notifyResizingListeners();
  void setShowColumnTitle(bool flag, bool notify = true);
  void setShowColumnFilter(bool flag, bool notify = true);
  void setShowColumnFooter(bool flag, bool notify = true);
  void setShowLoading(bool flag, std::optional<MoslaGridLoadingLevel> level = std::nullopt);
  void setHeaderHeight(double height) { measuredHeaderHeight_ = height; }
  void setColumnFooterHeight(double height) { measuredFooterHeight_ = height; }
  void updateVisibilityLayout(bool notify = false);

  // ===== FilteringRowState =====
  const std::vector<MoslaRowPtr>& filterRows() const { return filterRows_; }
  bool hasFilter() const { return rows_.hasFilter(); }
  void setFilter(std::function<bool(const MoslaRowPtr&)> filter, bool notify = true);
  void setFilterRows(const std::vector<MoslaRowPtr>& rows);
  void setFilterWithFilterRows(const std::vector<MoslaRowPtr>& rows, bool notify = true);
  std::vector<MoslaRowPtr> filterRowsByField(std::string_view field) const;
  bool isFilteredColumn(const MoslaColumn& column) const;
  void removeColumnsInFilterRows(const std::vector<MoslaColumnPtr>& columns);
  // Shown columns whose filter entries are enabled.
  std::vector<MoslaColumnPtr> enabledFilterColumns() const;
  // A column's filter field changed (the debounced event's handler).
  void applyColumnFilterText(const MoslaColumnPtr& column, MoslaFilterTypePtr type, std::string text);

  // ===== CellState =====
  const MoslaCellPtr& currentCell() const { return currentCell_; }
  const std::optional<MoslaGridCellPosition>& currentCellPosition() const { return currentCellPosition_; }
  MoslaCellPtr firstCell() const;
  void setCurrentCell(const MoslaCellPtr& cell, std::optional<int> rowIdx, bool notify = true);
  void clearCurrentCell(bool notify = true);
  void setCurrentCellPosition(std::optional<MoslaGridCellPosition> position, bool notify = true);
  void updateCurrentCellPosition(bool notify = true);
  std::optional<MoslaGridCellPosition> cellPositionByCellKey(std::uint64_t cellKey) const;
  std::optional<int> columnIdxByCellKeyAndRowIdx(std::uint64_t cellKey, int rowIdx) const;
  bool isCurrentCell(const MoslaCell& cell) const { return currentCell_ && currentCell_->key == cell.key; }
  bool isInvalidCellPosition(const std::optional<MoslaGridCellPosition>& position) const;
  bool canMoveCell(const std::optional<MoslaGridCellPosition>& position, MoslaMoveDirection direction) const;
  bool canNotMoveCell(const std::optional<MoslaGridCellPosition>& position, MoslaMoveDirection direction) const {
    return !canMoveCell(position, direction);
  }
  bool canChangeCellValue(const MoslaCell& cell, const Value& newValue, const Value& oldValue) const;
  Value filteredCellValue(const MoslaColumn& column, const Value& newValue, const Value& oldValue) const;
  // The cell of the shown row under the column's field (nullptr when none).
  MoslaCellPtr cellAt(int rowIdx, const MoslaColumn& column) const;
  // Whether the cell is one of a row of this grid (shown or filtered out)
  // and still under its column.
  bool containsCell(const MoslaCell& cell) const;

  // ===== EditingState =====
  bool isEditing() const { return isEditing_; }
  const std::shared_ptr<engine::view::TextEditingController>& textEditingController() const { return editor_; }
  // The cell editor registers its controller while on screen.
  void setTextEditingController(std::shared_ptr<engine::view::TextEditingController> controller) {
    editor_ = std::move(controller);
  }
  bool autoEditing() const { return false; }
  void setEditing(bool flag, bool notify = true);
  void toggleEditing() { setEditing(!isEditing_, false); }
  bool isEditableCell(const MoslaCell& cell) const;
  void changeCellValue(const MoslaCellPtr& cell, Value value, MoslaChangeCellValueOptions options = {});
  std::optional<std::string> validateValue(const Value& value, const MoslaColumn& column) const;
  void pasteCellValue(const std::vector<std::vector<std::string>>& textRows);

  // ===== SelectingState =====
  MoslaGridSelectingMode selectingMode() const { return selectingMode_; }
  bool isSelecting() const { return isSelecting_; }
  const std::optional<MoslaGridCellPosition>& currentSelectingPosition() const { return currentSelectingPosition_; }
  bool hasCurrentSelectingPosition() const { return currentSelectingPosition_.has_value(); }
  // The selected rows in sortIdx order; in row mode the current row is one.
  std::vector<MoslaRowPtr>& currentSelectingRows();
  std::vector<MoslaGridSelectingCellPosition> currentSelectingPositionList() const;
  std::string currentSelectingText();
  bool isSelectedCell(const MoslaColumn& column, int rowIdx) const;
  bool isSelectingInteraction() const;
  void setSelectingMode(MoslaGridSelectingMode mode, bool notify = true);
  void setSelecting(bool flag, bool notify = true);
  void setCurrentSelectingPosition(std::optional<MoslaGridCellPosition> position, bool notify = true);
  void setCurrentSelectingPositionByCellKey(std::optional<std::uint64_t> cellKey);
  void setCurrentSelectingPositionWithOffset(MoslaOffset pointer);
  void setCurrentSelectingRowsByRange(std::optional<int> from, std::optional<int> to, bool notify = true);
  void toggleSelectingRow(std::optional<int> rowIdx, bool notify = true);
  void setAllCurrentSelecting();
  void clearCurrentSelecting(bool notify = true);
  void handleAfterSelectingRow(const MoslaCellPtr& cell, Value value);

  // ===== KeyboardState =====
  void moveCurrentCell(MoslaMoveDirection direction, bool force = false, bool notify = true);
  MoslaGridCellPosition cellPositionToMove(const MoslaGridCellPosition& position, MoslaMoveDirection direction) const;
  void moveSelectingCell(MoslaMoveDirection direction);
  void moveCurrentCellByRowIdx(int rowIdx, MoslaMoveDirection direction);
  void moveSelectingCellByRowIdx(int rowIdx, MoslaMoveDirection direction);
  void moveCurrentCellToEdgeOfColumns(MoslaMoveDirection direction, bool force = false, bool notify = true);
  void moveCurrentCellToEdgeOfRows(MoslaMoveDirection direction);
  void moveSelectingCellToEdgeOfColumns(MoslaMoveDirection direction);
  void moveSelectingCellToEdgeOfRows(MoslaMoveDirection direction);

  // ===== FocusState =====
  bool keepFocus() const { return keepFocus_; }
  bool hasFocus() const { return keepFocus_ && gridFocusNode_->hasFocus(); }
  const std::shared_ptr<engine::view::FocusNode>& gridFocusNode() const { return gridFocusNode_; }
  void setKeepFocus(bool flag, bool notify = true);
  // Moves the focus from a column's filter field to the next (or, reversed,
  // the previous) column that filters.
  void nextFocusOfColumnFilter(const MoslaColumn& column, bool reversed = false);

  // ===== ScrollState =====
  MoslaGridScrollController& scroll() { return *scroll_; }
  double verticalOffset() const { return scroll_->vertical.offset(); }
  double horizontalOffset() const { return scroll_->horizontal.offset(); }
  double maxScrollVertical() const { return scroll_->vertical.maxScrollExtent(); }
  double maxScrollHorizontal() const { return scroll_->horizontal.maxScrollExtent(); }
  void scrollByDirection(MoslaMoveDirection direction, double offset);
  void moveScrollByRow(MoslaMoveDirection direction, std::optional<int> rowIdx);
  void moveScrollByColumn(MoslaMoveDirection direction, std::optional<int> columnIdx);
  bool canHorizontalCellScrollByDirection(const MoslaColumn& column) const;
  bool needMovingScroll(MoslaOffset pointer, MoslaMoveDirection direction) const;
  void updateScrollViewport();
  void updateCorrectScrollOffset();
  bool isHorizontalOverScrolled() const;
  double correctHorizontalOffset() const;
  MoslaOffset toDirectionalOffset(MoslaOffset offset) const;
  MoslaOffset directionalScrollEdgeOffset() const;
  // Scrolls the body while a drag holds the pointer near an edge.
  void handleScrollUpdate(MoslaOffset pointer, MoslaGridScrollUpdateDirection direction);
  void stopScroll(MoslaGridScrollUpdateDirection direction);

  // ===== GridState =====
  const MoslaGridConfiguration& configuration() const { return configuration_; }
  const MoslaGridStyleConfig& style() const { return configuration_.style; }
  MoslaGridMode mode() const { return mode_; }
  MoslaGridKeyManager* keyManager() const { return keyManager_; }
  MoslaGridEventManager* eventManager() const { return eventManager_; }
  void setConfiguration(const MoslaGridConfiguration& configuration);
  void setGridMode(MoslaGridMode mode);
  void resetCurrentState(bool notify = true);
  void setKeyManager(MoslaGridKeyManager* keyManager) { keyManager_ = keyManager; }
  void setEventManager(MoslaGridEventManager* eventManager) { eventManager_ = eventManager; }
  void handleOnSelected();
  // Publishes a grid event when an event manager is set.
  void publish(std::shared_ptr<MoslaGridEvent> event);

  // ===== SidebarState =====
  bool sidebarVisible() const { return sidebarVisible_.value_or(false); }
  MoslaGridSidebarMode sidebarMode() const { return sidebarMode_.value_or(configuration_.sidebar.mode); }
  double sidebarWidth() const { return sidebarWidth_.value_or(configuration_.sidebar.width); }
  void setSidebarVisible(bool flag, std::optional<MoslaGridSidebarMode> mode = std::nullopt, bool notify = true);
  void setSidebarMode(MoslaGridSidebarMode mode, bool notify = true);
  void setSidebarWidth(double width, bool notify = true);
  void hideSidebar() { setSidebarVisible(false); }

  void dispose() override;

 private:
  void updateBeforeColumnSort();
  void updateAfterHideColumn(bool notify);
  bool limitFrozenColumn(MoslaColumnFrozen frozen, double width) const;
  void fillCellsInRows(const std::vector<MoslaColumnPtr>& columns);
  void removeCellsInRows(const std::vector<MoslaColumnPtr>& columns);
  void sortRowsByColumn(const MoslaColumn& column, bool descending);
  void sortRowsByText(const std::string& field, std::size_t hint, bool descending);
  void insertRowsAt(int index, std::vector<MoslaRowPtr> rows);
  int adjustPage() const;
  void pasteCellValueInOrder(int firstColumn, int lastColumn, const std::vector<int>& rowIdxes,
                             const std::vector<std::vector<std::string>>& textRows);
  void startScrollTo(MoslaMoveDirection direction);
  // The id of the set of enabled filter columns, new whenever the set is.
  std::uint64_t filterColumnsId(const std::vector<MoslaColumnPtr>& columns);
  // A filter whose answers for some of the original rows are known already
  // (FilteredList::setFilter).
  void setFilter(std::function<bool(const MoslaRowPtr&)> filter, bool notify, std::span<const std::uint8_t> known);
  // For a filter of search texts alone (MoslaFilterHelper::keptTextsFilter):
  // makes the rows' texts for the columns and answers for each row from it,
  // on a few threads. Per original row: 1 passes, 0 fails, 2 left to ask.
  std::vector<std::uint8_t> filterBySearchTexts(const std::vector<MoslaColumnPtr>& columns, std::uint64_t columnsId,
                                                const std::function<std::optional<bool>(const MoslaRow&)>& byTexts);
  std::optional<std::pair<int, int>> horizontalSelectionSpan(int rowIdx) const;

  MoslaGridCallbacks callbacks_;
  FilteredList<MoslaColumnPtr> columns_;
  FilteredList<MoslaRowPtr> rows_;
  FilteredList<MoslaColumnGroupPtr> columnGroups_;
  std::shared_ptr<engine::view::FocusNode> gridFocusNode_;
  std::shared_ptr<MoslaGridScrollController> scroll_;
  bool hasHeader_ = false;
  std::function<double(std::string_view, const MoslaGridTextStyle&)> measureText_;
  std::function<MoslaHeldKeys()> heldKeys_;

  // CellState
  MoslaCellPtr currentCell_;
  std::optional<MoslaGridCellPosition> currentCellPosition_;
  // ColumnGroupState
  bool showColumnGroups_ = false;
  // ColumnSizingState
  std::optional<bool> autoSizeActivated_;
  // DraggingRowState
  std::vector<MoslaRowPtr> dragRows_;
  // EditingState
  bool isEditing_ = false;
  std::shared_ptr<engine::view::TextEditingController> editor_;
  // FilteringRowState
  std::vector<MoslaRowPtr> filterRows_;
  // The keys of the enabled filter columns, and the id of that set.
  std::vector<std::uint64_t> filterColumns_;
  std::uint64_t filterColumnsId_ = 0;
  // Rows may hold search texts of an all-columns filter.
  bool searchTextsKept_ = false;
  // FocusState
  bool keepFocus_ = false;
  // GridState
  MoslaGridKeyManager* keyManager_ = nullptr;
  MoslaGridEventManager* eventManager_ = nullptr;
  MoslaGridConfiguration configuration_;
  bool configured_ = false;
  MoslaGridMode mode_ = MoslaGridMode::normal;
  // LayoutState
  std::optional<double> maxWidth_, maxHeight_;
  std::optional<double> measuredHeaderHeight_, measuredFooterHeight_;
  MoslaOffset gridGlobalOffset_{};
  bool showFrozenColumn_ = false;
  bool showColumnTitle_ = true;
  bool showColumnFooter_ = false;
  bool showColumnFilter_ = false;
  bool showLoading_ = false;
  MoslaGridLoadingLevel loadingLevel_ = MoslaGridLoadingLevel::grid;
  MoslaTextDirection textDirection_ = MoslaTextDirection::ltr;
  engine::view::ChangeNotifier resizingChangeNotifier_;
  // PaginationRowState
  int pageSize_ = 40;
  int page_ = 1;
  FilteredListRange pageRange_{0, 40};
  // SelectingState
  bool isSelecting_ = false;
  MoslaGridSelectingMode selectingMode_ = MoslaGridSelectingMode::cell;
  std::vector<MoslaRowPtr> currentSelectingRows_;
  std::optional<MoslaGridCellPosition> currentSelectingPosition_;
  // SidebarState
  std::optional<bool> sidebarVisible_;
  std::optional<MoslaGridSidebarMode> sidebarMode_;
  std::optional<double> sidebarWidth_;
};

}  // namespace tavrix
