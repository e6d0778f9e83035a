#pragma once

// Automatic column sizing to the grid's width: `equal` shares the width
// evenly, `scale` in proportion to the current widths; no column goes below
// its minimum width.

#include <vector>

#include "grid/model/mosla_column.h"

namespace tavrix {

struct MoslaAutoSize {
  // Sets the widths of the columns for the mode; std::invalid_argument for
  // `none` ("Mode cannot be called with MoslaAutoSizeMode.none.").
  static void update(MoslaAutoSizeMode mode, double maxSize, const std::vector<MoslaColumnPtr>& columns);
  static void equal(double maxSize, const std::vector<MoslaColumnPtr>& columns);
  static void scale(double maxSize, const std::vector<MoslaColumnPtr>& columns);
};

}  // namespace tavrix
