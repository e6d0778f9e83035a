#pragma once

// What changed in the shown rows between two moments, by row identity: the
// rows removed, inserted, moved and changed (their version went up). A view
// takes a snapshot after each repaint and diffs the next state against it,
// so that it can move rows instead of rebuilding them.
//
//   auto before = MoslaRowSnapshot::of(state.rows());
//   ... a notification arrives ...
//   MoslaRowDiff diff = MoslaRowDiff::between(before, state.rows());
//
// Moves are the fewest that reorder the rows kept: the rows of a longest run
// that kept its relative order stay, the others move.

#include <span>
#include <vector>

#include "grid/model/mosla_row.h"

namespace tavrix {

struct MoslaRowSnapshot {
  struct Entry {
    const MoslaRow* row;
    int version;
  };
  std::vector<Entry> entries;

  static MoslaRowSnapshot of(std::span<const MoslaRowPtr> rows);
};

struct MoslaRowDiff {
  // Positions in the old rows, ascending.
  std::vector<int> removed;
  // Positions in the new rows, ascending.
  std::vector<int> inserted;
  // Old and new position of each moved row.
  std::vector<std::pair<int, int>> moved;
  // New positions of kept rows whose version changed.
  std::vector<int> changed;

  bool empty() const { return removed.empty() && inserted.empty() && moved.empty() && changed.empty(); }
  static MoslaRowDiff between(const MoslaRowSnapshot& before, std::span<const MoslaRowPtr> after);
};

}  // namespace tavrix
