// ColumnState and ColumnGroupState: the order, freezing, hiding, widths and
// sorting of the columns, and the column groups.

#include <algorithm>
#include <set>

#include "core/text/text.h"
#include "grid/helper/mosla_column_group_helper.h"
#include "grid/manager/event/mosla_grid_event.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

using Op = MoslaGridOperation;

std::vector<MoslaColumnPtr> MoslaGridStateManager::columns() const {
  return {columns_.begin(), columns_.end()};
}

std::vector<int> MoslaGridStateManager::columnIndexes() const {
  std::vector<int> indexes(columns_.size());
  for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<int>(i);
  return indexes;
}

std::vector<int> MoslaGridStateManager::columnIndexesForShowFrozen() const {
  std::vector<int> start, body, end;
  int i = 0;
  for (const auto& column : columns_) {
    (column->frozen == MoslaColumnFrozen::start ? start : column->frozen == MoslaColumnFrozen::end ? end : body)
        .push_back(i++);
  }
  start.insert(start.end(), body.begin(), body.end());
  start.insert(start.end(), end.begin(), end.end());
  return start;
}

std::vector<int> MoslaGridStateManager::columnIndexesByShowFrozen() const {
  return showFrozenColumn_ ? columnIndexesForShowFrozen() : columnIndexes();
}

std::vector<MoslaColumnPtr> MoslaGridStateManager::displayColumns() const {
  std::vector<MoslaColumnPtr> shown;
  auto items = columns_.items();
  for (int index : columnIndexesByShowFrozen()) shown.push_back(items[static_cast<std::size_t>(index)]);
  return shown;
}

namespace {

std::vector<MoslaColumnPtr> columnsFrozen(const FilteredList<MoslaColumnPtr>& list, MoslaColumnFrozen frozen) {
  std::vector<MoslaColumnPtr> result;
  for (const auto& column : list) {
    if (column->frozen == frozen) result.push_back(column);
  }
  return result;
}

double widthOf(const FilteredList<MoslaColumnPtr>& list, MoslaColumnFrozen frozen) {
  double width = 0;
  for (const auto& column : list) {
    if (column->frozen == frozen) width += column->width;
  }
  return width;
}

}  // namespace

std::vector<MoslaColumnPtr> MoslaGridStateManager::leftFrozenColumns() const {
  return columnsFrozen(columns_, MoslaColumnFrozen::start);
}
std::vector<MoslaColumnPtr> MoslaGridStateManager::rightFrozenColumns() const {
  return columnsFrozen(columns_, MoslaColumnFrozen::end);
}
std::vector<MoslaColumnPtr> MoslaGridStateManager::bodyColumns() const {
  return columnsFrozen(columns_, MoslaColumnFrozen::none);
}
double MoslaGridStateManager::leftFrozenColumnsWidth() const { return widthOf(columns_, MoslaColumnFrozen::start); }
double MoslaGridStateManager::rightFrozenColumnsWidth() const { return widthOf(columns_, MoslaColumnFrozen::end); }
double MoslaGridStateManager::bodyColumnsWidth() const { return widthOf(columns_, MoslaColumnFrozen::none); }

bool MoslaGridStateManager::hasSortedColumn() const {
  return std::any_of(columns_.begin(), columns_.end(),
                     [](const MoslaColumnPtr& c) { return c->sort != MoslaColumnSort::none; });
}

MoslaColumnPtr MoslaGridStateManager::currentColumn() const {
  if (!currentCell_ || !currentCell_->hasColumn()) return nullptr;
  for (const auto& column : columns_.originalList()) {
    if (column.get() == &currentCell_->column()) return column;
  }
  return nullptr;
}

std::optional<std::string> MoslaGridStateManager::currentColumnField() const {
  if (!currentCell_ || !currentCell_->hasColumn()) return std::nullopt;
  return currentCell_->column().field;
}

std::optional<int> MoslaGridStateManager::columnIndex(const MoslaColumn& column) const {
  auto items = columns_.items();
  const std::vector<int> order = columnIndexesByShowFrozen();
  for (std::size_t place = 0; place < order.size(); ++place) {
    if (items[static_cast<std::size_t>(order[place])]->field == column.field) return static_cast<int>(place);
  }
  return std::nullopt;
}

// --- Sorting ---

void MoslaGridStateManager::toggleSortColumn(const MoslaColumnPtr& column) {
  if (!column) return;
  switch (column->sort) {
    case MoslaColumnSort::none: sortAscending(column, false); break;
    case MoslaColumnSort::ascending: sortDescending(column, false); break;
    case MoslaColumnSort::descending:
      if (configuration_.rowsComeSorted) {
        sortAscending(column, false);
      } else {
        sortBySortIdx(column, false);
      }
      break;
  }
  notifyListeners(true, Op::toggleSortColumn);
}

void MoslaGridStateManager::updateBeforeColumnSort() {
  clearCurrentCell(false);
  clearCurrentSelecting(false);
  for (const auto& column : columns_.originalList()) column->sort = MoslaColumnSort::none;
}

namespace {

// A row's sort text, copied out of its cell: the sort reads the keys from
// one array and their bytes from one buffer instead of from cells spread
// over the heap. `head` holds the first 8 bytes past the prefix that all
// keys share, big-endian, so that most comparisons are one of integers.
struct TextKey {
  std::uint64_t head = 0;
  std::size_t offset = 0;
  std::uint32_t length = 0;
  std::uint32_t row = 0;
  bool present() const { return length != kNoText; }
  static constexpr std::uint32_t kNoText = 0xFFFFFFFF;
};

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t headOf(std::string_view text) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    head = (head << 8) | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0U);
  }
  return head;
}

}  // namespace

// Text columns keep their sort values as texts (or none): compared as
// MoslaColumnTypeText does (UTF-16 order, none first), without Value.
void MoslaGridStateManager::sortRowsByText(const std::string& field, std::size_t hint, bool descending) {
  const auto& rows = rows_.originalList();
  std::vector<const std::string*> texts(rows.size(), nullptr);
  const std::string* first = nullptr;
  std::size_t shared = 0;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    MoslaCell* cell = rows[i]->cells.find(field, hint);
    if (!cell) continue;
    const Value& value = cell->valueForSorting();
    if (!value.isString()) continue;
    const std::string& text = value.asString();
    texts[i] = &text;
    bytes += text.size();
    if (!first) {
      first = &text;
      shared = text.size();
    } else {
      std::size_t same = 0;
      const std::size_t most = std::min(shared, text.size());
      while (same < most && text[same] == (*first)[same]) ++same;
      shared = same;
    }
  }
  // Only an ASCII prefix is left out: past it every key starts a character,
  // and UTF-16 order of the rests is that of the whole keys.
  std::size_t prefix = 0;
  if (first) {
    while (prefix < shared && static_cast<unsigned char>((*first)[prefix]) < 0x80) ++prefix;
  }
  std::string buffer;
  buffer.reserve(bytes);
  std::vector<TextKey> keys(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    TextKey& key = keys[i];
    key.row = static_cast<std::uint32_t>(i);
    key.length = TextKey::kNoText;
    if (!texts[i]) continue;
    // A cell's text is never near 4 GiB; one that were would sort by its start.
    const std::string_view rest =
        std::string_view(*texts[i]).substr(prefix).substr(0, TextKey::kNoText - 1);
    key.head = headOf(rest);
    key.offset = buffer.size();
    key.length = static_cast<std::uint32_t>(rest.size());
    buffer.append(rest);
  }
  texts = {};
  const char* base = buffer.data();
  auto less = [base](const TextKey& a, const TextKey& b) {
    if (!a.present() || !b.present()) return !a.present() && b.present();
    if (a.head != b.head && ((a.head | b.head) & kHighBits) == 0) return a.head < b.head;
    return text::compareUtf16({base + a.offset, a.length}, {base + b.offset, b.length}) < 0;
  };
  if (descending) {
    std::stable_sort(keys.begin(), keys.end(), [&](const TextKey& a, const TextKey& b) { return less(b, a); });
  } else {
    std::stable_sort(keys.begin(), keys.end(), less);
  }
  std::vector<std::uint32_t> order(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) order[i] = keys[i].row;
  keys = {};
  buffer = {};
  rows_.arrange(order);
}

void MoslaGridStateManager::sortRowsByColumn(const MoslaColumn& column, bool descending) {
  const MoslaColumnType& type = *column.type;
  const std::string& field = column.field;
  std::size_t hint = 0;
  for (const auto& c : columns_.originalList()) {
    if (c->field == field) break;
    ++hint;
  }
  if (!type.isSelect()) {
    sortRowsByText(field, hint, descending);
    return;
  }
  static const Value absent;
  auto keyOf = [&](const MoslaRowPtr& row) -> const Value* {
    MoslaCell* cell = row->cells.find(field, hint);
    return cell ? &cell->valueForSorting() : &absent;
  };
  if (descending) {
    rows_.sortByKey(keyOf, [&](const Value* a, const Value* b) { return type.compare(*b, *a) < 0; });
  } else {
    rows_.sortByKey(keyOf, [&](const Value* a, const Value* b) { return type.compare(*a, *b) < 0; });
  }
}

void MoslaGridStateManager::sortAscending(const MoslaColumnPtr& column, bool notify) {
  if (!column) return;
  updateBeforeColumnSort();
  column->sort = MoslaColumnSort::ascending;
  sortRowsByColumn(*column, false);
  notifyListeners(notify, Op::sortAscending);
}

void MoslaGridStateManager::sortDescending(const MoslaColumnPtr& column, bool notify) {
  if (!column) return;
  updateBeforeColumnSort();
  column->sort = MoslaColumnSort::descending;
  sortRowsByColumn(*column, true);
  notifyListeners(notify, Op::sortDescending);
}

void MoslaGridStateManager::sortBySortIdx(const MoslaColumnPtr& column, bool notify) {
  if (!column) return;
  updateBeforeColumnSort();
  rows_.sortByKey([](const MoslaRowPtr& row) { return row->sortIdx; }, [](int a, int b) { return a < b; });
  notifyListeners(notify, Op::sortBySortIdx);
}

// --- Hiding ---

void MoslaGridStateManager::hideColumn(const MoslaColumnPtr& column, bool hide, bool notify) {
  if (!column || column->hide == hide) return;
  column->hide = hide;
  updateAfterHideColumn(notify);
  publish(std::make_shared<MoslaGridColumnHiddenEvent>());
}

void MoslaGridStateManager::hideColumns(const std::vector<MoslaColumnPtr>& columns, bool hide) {
  bool changed = false;
  for (const auto& column : columns) {
    if (column->hide != hide) {
      column->hide = hide;
      changed = true;
    }
  }
  if (!changed) return;
  updateAfterHideColumn(true);
  publish(std::make_shared<MoslaGridColumnHiddenEvent>());
}

void MoslaGridStateManager::updateAfterHideColumn(bool notify) {
  columns_.setFilter([](const MoslaColumnPtr& column) { return !column->hide; });
  resetCurrentState(false);
  resetShowFrozenColumn();
  updateVisibilityLayout();
  notifyListeners(notify, Op::hideColumn);
}

// --- Moving and freezing ---

bool MoslaGridStateManager::limitFrozenColumn(MoslaColumnFrozen frozen, double width) const {
  if (frozen == MoslaColumnFrozen::none) return false;
  return !enoughFrozenColumnsWidth(maxWidth_.value_or(0) - width);
}

bool MoslaGridStateManager::limitMoveColumn(const MoslaColumnPtr& column, const MoslaColumnPtr& target) const {
  if (column->isFrozen()) return false;
  return limitFrozenColumn(target->frozen, column->width);
}

void MoslaGridStateManager::moveColumn(const MoslaColumnPtr& column, const MoslaColumnPtr& target) {
  if (!column || !target || limitMoveColumn(column, target)) return;
  auto items = columns_.items();
  std::optional<int> c, t;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i]->key == column->key) c = static_cast<int>(i);
    if (items[i]->key == target->key) t = static_cast<int>(i);
  }
  if (!c || !t) return;
  const MoslaColumnFrozen from = column->frozen, to = target->frozen;
  int p = *t;
  if (from == to) {
    p = *t;
  } else if (to == MoslaColumnFrozen::end && *t < *c) {
    p = *t + 1;
  } else if (to == MoslaColumnFrozen::start && *c < *t) {
    p = *t - 1;
  } else if (from == MoslaColumnFrozen::start && *t < *c) {
    p = *t + 1;
  } else if (from == MoslaColumnFrozen::end && *c < *t) {
    p = *t - 1;
  }
  column->frozen = to;
  MoslaColumnPtr moved = columns_.removeAt(static_cast<std::size_t>(*c));
  columns_.insert(static_cast<std::size_t>(std::max(p, 0)), std::move(moved));
  updateCurrentCellPosition(false);
  resetShowFrozenColumn();
  updateVisibilityLayout();
  notifyListeners(true, Op::moveColumn);
}

bool MoslaGridStateManager::limitToggleFrozenColumn(const MoslaColumnPtr& column, MoslaColumnFrozen frozen) const {
  if (column->isFrozen()) return false;
  return limitFrozenColumn(frozen, column->width);
}

void MoslaGridStateManager::toggleFrozenColumn(const MoslaColumnPtr& column, MoslaColumnFrozen frozen) {
  if (!column || limitToggleFrozenColumn(column, frozen)) return;
  column->frozen = column->isFrozen() ? MoslaColumnFrozen::none : frozen;
  resetCurrentState(false);
  resetShowFrozenColumn();
  updateVisibilityLayout();
  notifyListeners(true, Op::toggleFrozenColumn);
}

// --- Inserting and removing ---

void MoslaGridStateManager::insertColumns(int index, const std::vector<MoslaColumnPtr>& columns) {
  if (columns.empty() || index < 0 || index > static_cast<int>(columns_.size())) return;
  double frozenSum = 0;
  for (const auto& column : columns) {
    if (column->isFrozen() && !enoughFrozenColumnsWidth(maxWidth_.value_or(0) - (column->width + frozenSum))) {
      column->frozen = MoslaColumnFrozen::none;
    }
    if (column->isFrozen()) frozenSum += column->width;
  }
  if (index < static_cast<int>(columns_.originalLength())) {
    columns_.insertAll(static_cast<std::size_t>(index), columns);
  } else {
    columns_.addAll(columns);
  }
  fillCellsInRows(columns);
  resetCurrentState(false);
  resetShowFrozenColumn();
  updateVisibilityLayout();
  notifyListeners(true, Op::insertColumns);
}

void MoslaGridStateManager::fillCellsInRows(const std::vector<MoslaColumnPtr>& columns) {
  for (const auto& row : rows_.originalList()) {
    for (const auto& column : columns) {
      auto cell = std::make_shared<MoslaCell>(column->type->defaultValue());
      cell->linkColumn(*column);
      cell->linkRow(*row);
      row->cells.set(column->field, std::move(cell));
    }
  }
}

void MoslaGridStateManager::removeCellsInRows(const std::vector<MoslaColumnPtr>& columns) {
  for (const auto& row : rows_.originalList()) {
    for (const auto& column : columns) {
      // The cell may live on in a view; it no longer belongs to the column.
      if (const MoslaCellPtr* cell = row->cells.findPtr(column->field)) (*cell)->unlinkColumn();
      row->cells.remove(column->field);
    }
  }
}

void MoslaGridStateManager::removeColumns(const std::vector<MoslaColumnPtr>& columns) {
  if (columns.empty()) return;
  removeColumnsInColumnGroup(columns, false);
  removeColumnsInFilterRows(columns);
  // The current cell may belong to a removed column: drop it before its
  // cells go.
  resetCurrentState(false);
  removeCellsInRows(columns);
  std::set<std::uint64_t> keys;
  for (const auto& column : columns) keys.insert(column->key);
  columns_.removeWhereFromOriginal([&](const MoslaColumnPtr& c) { return keys.contains(c->key); });
  resetShowFrozenColumn();
  updateVisibilityLayout();
  notifyListeners(true, Op::removeColumns);
}

// --- Resizing ---

bool MoslaGridStateManager::limitResizeColumn(const MoslaColumnPtr& column, double offset) const {
  if (offset <= 0) return false;
  return limitFrozenColumn(column->frozen, offset);
}

void MoslaGridStateManager::resizeColumn(const MoslaColumnPtr& column, double offset) {
  if (!column || !column->enableDropToResize || limitResizeColumn(column, offset)) return;
  const double wanted = column->width + offset;
  column->width = std::max(column->minWidth, wanted);
  if (wanted < column->minWidth) return;
  deactivateColumnsAutoSize();
  notifyResizingListeners();
  scrollByDirection(MoslaMoveDirection::right, correctHorizontalOffset());
  runAfterFrame([this] { activateColumnsAutoSize(); });
}

void MoslaGridStateManager::autoFitColumn(const MoslaColumnPtr& column) {
  if (!column) return;
  std::string longest;
  std::size_t longestLength = 0;
  for (const auto& row : rows_) {
    MoslaCell* cell = row->cells.find(column->field);
    if (!cell) continue;
    std::string text = column->formattedValueForDisplay(cell->value());
    const std::size_t length = text::length(text);
    if (length > longestLength) {
      longest = std::move(text);
      longestLength = length;
    }
  }
  auto measure = [this](const std::string& text, const MoslaGridTextStyle& style) {
    return text.empty() || !measureText_ ? 0.0 : measureText_(text, style);
  };
  const double checkBox = column->enableRowChecked ? checkBoxWidth : 0;
  const double icon = column->isShowRightIcon() ? style().iconSize : 0;
  const double titleCandidate =
      measure(column->title, style().columnTextStyle) - column->width + 20 + checkBox + icon + 8;
  const double cellPadding = style().defaultCellPadding.left + style().defaultCellPadding.right;
  const double cellCandidate =
      measure(longest, style().cellTextStyle) - column->width + cellPadding + checkBox + icon + 2;
  resizeColumn(column, std::max(titleCandidate, cellCandidate));
}

// --- Column groups ---

void MoslaGridStateManager::setShowColumnGroups(bool flag, bool notify) {
  if (flag == showColumnGroups()) return;
  showColumnGroups_ = flag;
  notifyListeners(notify, Op::setShowColumnGroups);
}

void MoslaGridStateManager::setGroupToColumn() {
  if (columnGroups_.empty()) return;
  for (const auto& column : columns_.originalList()) {
    column->group = nullptr;
    for (const auto& group : columnGroups_) {
      if (group->containsField(column->field)) {
        column->group = group;
        break;
      }
    }
  }
}

void MoslaGridStateManager::removeColumnsInColumnGroup(const std::vector<MoslaColumnPtr>& columns, bool notify) {
  if (columnGroups_.originalLength() == 0) return;
  std::set<std::string> fields;
  for (const auto& column : columns) fields.insert(column->field);
  for (const auto& group : columnGroups_.originalList()) {
    std::erase_if(group->fields, [&](const std::string& field) { return fields.contains(field); });
  }
  columnGroups_.removeWhereFromOriginal([](const MoslaColumnGroupPtr& group) { return group->fields.empty(); });
  notifyListeners(notify, Op::removeColumnsInColumnGroup);
}

}  // namespace tavrix
