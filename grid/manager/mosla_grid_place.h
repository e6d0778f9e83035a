#pragma once

// Where a user left a grid: the column they sorted by and its direction,
// and the current cell, named by the column's field and the row's key, so
// that they outlive the grid's state manager. A grid built anew over the
// same rows (its titles in another language, its colours in another theme)
// takes them back.
//
//   const MoslaGridPlace place = MoslaGridPlace::of(oldState);
//   ...
//   place.restoreIn(newState);  // sorted as before, the same current cell

#include <optional>
#include <string>

#include "grid/model/mosla_enums.h"
#include "grid/model/mosla_key.h"

namespace tavrix {

class MoslaGridStateManager;

struct MoslaGridPlace {
  // Empty: no column sorted, the rows in the order they came.
  std::string sortField{};
  MoslaColumnSort sort = MoslaColumnSort::none;
  std::optional<MoslaRowKey> currentRow{};
  std::string currentField{};

  static MoslaGridPlace of(const MoslaGridStateManager& state);
  // Sorts as the place says and makes its cell current, where the grid
  // has the column and the row; what it lacks is left as it is.
  void restoreIn(MoslaGridStateManager& state) const;
};

}  // namespace tavrix
