/*
 * Works out how a list of rows differs from an earlier snapshot of it. of() notes each row's
 * address and version; between() pairs rows by address, compares versions, and reports as moved
 * the kept rows outside the longest run still in its old order. Inserted and changed rows are
 * given by new position, removed ones by old position, and moves as old, then new.
 */
#include "grid/helper/mosla_row_diff.h"

#include <algorithm>
#include <unordered_map>

namespace tavrix {

MoslaRowSnapshot MoslaRowSnapshot::of(std::span<const MoslaRowPtr> rows) {
  MoslaRowSnapshot snapshot;
  snapshot.entries.reserve(rows.size());
  // Only the address is noted, which does not keep the row alive.
  for (const auto& row : rows) snapshot.entries.push_back({row.get(), row->version()});
  return snapshot;
}

MoslaRowDiff MoslaRowDiff::between(const MoslaRowSnapshot& before, std::span<const MoslaRowPtr> after) {
  MoslaRowDiff diff;
  std::unordered_map<const MoslaRow*, int> oldPlace;
  oldPlace.reserve(before.entries.size());
  // emplace() keeps the first position of a row that is listed twice.
  for (std::size_t i = 0; i < before.entries.size(); ++i) oldPlace.emplace(before.entries[i].row, static_cast<int>(i));
  std::unordered_map<const MoslaRow*, int> newPlace;
  newPlace.reserve(after.size());
  // Kept rows in new order: (new position, old position).
  std::vector<std::pair<int, int>> kept;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const MoslaRow* row = after[i].get();
    newPlace.emplace(row, static_cast<int>(i));
    auto it = oldPlace.find(row);
    if (it == oldPlace.end()) {
      diff.inserted.push_back(static_cast<int>(i));
    } else {
      kept.emplace_back(static_cast<int>(i), it->second);
      // A changed row stays in `kept`, so it can be reported as moved too.
      if (before.entries[static_cast<std::size_t>(it->second)].version != row->version()) {
        diff.changed.push_back(static_cast<int>(i));
      }
    }
  }
  for (std::size_t i = 0; i < before.entries.size(); ++i) {
    if (!newPlace.contains(before.entries[i].row)) diff.removed.push_back(static_cast<int>(i));
  }
  // Longest increasing run of old positions among the kept rows: they stay.
  std::vector<int> tails, tailIndex, previous(kept.size(), -1);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const int value = kept[i].second;
    // tails[n] is the smallest old position ending an increasing run of n + 1 rows. Old positions
    // 2, 0, 1 make it {2}, {0}, then {0, 1}: the last two rows stay and the first is moved, as (2,
    // 0).
    auto it = std::lower_bound(tails.begin(), tails.end(), value);
    const auto length = static_cast<std::size_t>(it - tails.begin());
    if (length > 0) previous[i] = tailIndex[length - 1];
    if (it == tails.end()) {
      tails.push_back(value);
      tailIndex.push_back(static_cast<int>(i));
    } else {
      *it = value;
      tailIndex[length] = static_cast<int>(i);
    }
  }
  std::vector<bool> stays(kept.size(), false);
  // Follows the links back from the end of the longest run; -1 marks its first row, or that no row
  // was kept.
  for (int i = tailIndex.empty() ? -1 : tailIndex.back(); i >= 0; i = previous[static_cast<std::size_t>(i)]) {
    stays[static_cast<std::size_t>(i)] = true;
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!stays[i]) diff.moved.emplace_back(kept[i].second, kept[i].first);
  }
  return diff;
}

}  // namespace tavrix
