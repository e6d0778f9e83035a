// FilteringRowState: the filter rows in effect and the row filter built from
// them.

#include <algorithm>
#include <atomic>

#include "core/text/text.h"
#include "grid/helper/mosla_filter_helper.h"
#include "grid/helper/slices.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

using Op = MoslaGridOperation;

std::vector<MoslaColumnPtr> MoslaGridStateManager::enabledFilterColumns() const {
  std::vector<MoslaColumnPtr> result;
  for (const auto& column : columns_) {
    if (column->enableFilterMenuItem) result.push_back(column);
  }
  return result;
}

void MoslaGridStateManager::setFilter(std::function<bool(const MoslaRowPtr&)> filter, bool notify) {
  setFilter(std::move(filter), notify, {});
}

void MoslaGridStateManager::setFilter(std::function<bool(const MoslaRowPtr&)> filter, bool notify,
                                      std::span<const std::uint8_t> known) {
  if (!filter) filterRows_.clear();
  // The rows' search texts serve an all-columns filter row only: freed
  // when none is left.
  const bool searching = filter && !filterRowsByField(MoslaFilterHelper::allColumnsKey).empty();
  if (searchTextsKept_ && !searching) {
    for (const auto& row : rows_.originalList()) row->dropSearchText();
  }
  searchTextsKept_ = searching;
  for (const auto& row : rows_.originalList()) row->state = MoslaRowState::none;
  if (filter) {
    // Every row's state is none here: the known answers are the filter's.
    rows_.setFilter(
        [filter = std::move(filter)](const MoslaRowPtr& row) {
          return row->state != MoslaRowState::none || filter(row);
        },
        known);
  } else {
    rows_.setFilter(nullptr);
  }
  resetCurrentState(false);
  notifyListeners(notify, Op::setFilter);
}

void MoslaGridStateManager::setFilterRows(const std::vector<MoslaRowPtr>& rows) {
  std::vector<MoslaRowPtr> kept;
  for (const auto& row : rows) {
    if (MoslaFilterHelper::canFilter(*row)) kept.push_back(row);
  }
  filterRows_ = std::move(kept);
}

std::uint64_t MoslaGridStateManager::filterColumnsId(const std::vector<MoslaColumnPtr>& columns) {
  // Ids of every grid, so that a row in two grids never takes the texts of
  // one for the other's.
  static std::uint64_t lastId = 0;
  std::vector<std::uint64_t> shown;
  shown.reserve(columns.size());
  for (const auto& column : columns) shown.push_back(column->key);
  if (shown != filterColumns_ || filterColumnsId_ == 0) {
    filterColumns_ = std::move(shown);
    filterColumnsId_ = ++lastId;
  }
  return filterColumnsId_;
}

void MoslaGridStateManager::setFilterWithFilterRows(const std::vector<MoslaRowPtr>& rows, bool notify) {
  setFilterRows(rows);
  const std::vector<MoslaColumnPtr> columns = enabledFilterColumns();
  const std::uint64_t columnsId = filterColumnsId(columns);
  auto predicate = MoslaFilterHelper::convertRowsToFilter(filterRows_, columns, columnsId);
  std::vector<std::uint8_t> known;
  if (predicate) {
    if (auto byTexts = MoslaFilterHelper::keptTextsFilter(filterRows_, columns, columnsId)) {
      known = filterBySearchTexts(columns, columnsId, byTexts);
    }
  }
  if (isPaginated()) {
    setFilter(std::move(predicate), false, known);
    resetPage(true, notify);
  } else {
    setFilter(std::move(predicate), notify, known);
  }
}

std::vector<std::uint8_t> MoslaGridStateManager::filterBySearchTexts(
    const std::vector<MoslaColumnPtr>& columns, std::uint64_t columnsId,
    const std::function<std::optional<bool>(const MoslaRow&)>& byTexts) {
  // A few threads share the rows while the loop waits here, so nothing
  // changes them. Rows that they cannot answer for (cells that are not
  // plain texts) are left to the filter, on the loop.
  constexpr std::uint8_t kAsk = 2;
  const std::vector<MoslaRowPtr>& rows = rows_.originalList();
  std::vector<std::uint8_t> known(rows.size(), kAsk);
  std::atomic<bool> beyondAscii = false;
  auto answer = [&](bool caseMapping) {
    forEachSlice(rows.size(), {.minSlice = 4096}, [&](std::size_t from, std::size_t to) {
      bool leftBeyondAscii = false;
      SearchTextBlocks blocks;
      for (std::size_t r = from; r < to; ++r) {
        // The rows ahead are asked for while this one is made: first the
        // row, then where its cells lie, then the cells, where its text is
        // still to be made.
        if (r + 3 < to) __builtin_prefetch(rows[r + 3].get());
        if (r + 2 < to && !rows[r + 2]->keptSearchText(columnsId)) rows[r + 2]->cells.prefetchEntries();
        if (r + 1 < to && !rows[r + 1]->keptSearchText(columnsId)) rows[r + 1]->cells.prefetchCells();
        if (known[r] != kAsk) continue;
        MoslaRow& row = *rows[r];
        if (!row.prepareSearchText(columnsId, columns, caseMapping, blocks)) leftBeyondAscii = true;
        if (const std::optional<bool> passes = byTexts(row)) known[r] = *passes ? 1 : 0;
      }
      if (leftBeyondAscii) beyondAscii = true;
    });
  };
  answer(false);
  if (!beyondAscii) return known;
  // The case mapping's module opens on its first use, and reports there
  // when it cannot: on the loop, before the threads map texts beyond ASCII.
  try {
    text::toLower("\u00C9");
  } catch (const std::exception&) {
    return known;
  }
  answer(true);
  return known;
}

std::vector<MoslaRowPtr> MoslaGridStateManager::filterRowsByField(std::string_view field) const {
  std::vector<MoslaRowPtr> result;
  for (const auto& row : filterRows_) {
    if (MoslaFilterHelper::columnFieldOf(*row) == field) result.push_back(row);
  }
  return result;
}

bool MoslaGridStateManager::isFilteredColumn(const MoslaColumn& column) const {
  return hasFilter() && MoslaFilterHelper::isFilteredColumn(column, filterRows_);
}

void MoslaGridStateManager::removeColumnsInFilterRows(const std::vector<MoslaColumnPtr>& columns) {
  if (filterRows_.empty()) return;
  std::erase_if(filterRows_, [&](const MoslaRowPtr& row) {
    const std::string field = MoslaFilterHelper::columnFieldOf(*row);
    return std::any_of(columns.begin(), columns.end(), [&](const MoslaColumnPtr& c) { return c->field == field; });
  });
  const std::vector<MoslaRowPtr> rows = filterRows_;
  setFilterWithFilterRows(rows, false);
}

void MoslaGridStateManager::applyColumnFilterText(const MoslaColumnPtr& column, MoslaFilterTypePtr type,
                                                  std::string text) {
  if (!column) return;
  std::vector<MoslaRowPtr> existing = filterRowsByField(column->field);
  std::vector<MoslaRowPtr> rows;
  if (!existing.empty()) {
    existing.front()->cells.find(MoslaFilterHelper::valueField)->setValue(Value(std::move(text)));
    rows = filterRows_;
  } else {
    rows = filterRows_;
    rows.push_back(MoslaFilterHelper::createFilterRow(
        {.columnField = column->field, .filterType = type ? type : MoslaFilterType::contains(), .filterValue = text}));
  }
  setFilterWithFilterRows(rows, true);
}

}  // namespace tavrix
