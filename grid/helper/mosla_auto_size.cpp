/*
 * Sets column widths in two passes: the first finds the columns whose minimum exceeds their share,
 * the second divides the remaining width among the others.
 */
#include "grid/helper/mosla_auto_size.h"

#include <algorithm>
#include <stdexcept>

namespace tavrix {

void MoslaAutoSize::update(MoslaAutoSizeMode mode, double maxSize, const std::vector<MoslaColumnPtr>& columns) {
  switch (mode) {
    case MoslaAutoSizeMode::equal: equal(maxSize, columns); return;
    case MoslaAutoSizeMode::scale: scale(maxSize, columns); return;
    case MoslaAutoSizeMode::none: break;
  }
  throw std::invalid_argument("Mode cannot be called with MoslaAutoSizeMode.none.");
}

void MoslaAutoSize::equal(double maxSize, const std::vector<MoslaColumnPtr>& columns) {
  if (columns.empty()) return;
  const double n = static_cast<double>(columns.size());
  double share = maxSize / n;
  double setAsideMinimum = 0;
  int setAside = 0;
  for (const auto& column : columns) {
    if (column->minWidth > share) {
      setAsideMinimum += column->minWidth;
      ++setAside;
    }
  }
  // With 300 for minimums 150, 50 and 50, the share of 100 is too small for the first, so the
  // others get (300 - 150) / 2 = 75. If every column is set aside, the share stays and the maximum
  // below picks each minimum.
  if (setAside > 0 && setAside < static_cast<int>(columns.size())) share = (maxSize - setAsideMinimum) / (n - setAside);
  for (const auto& column : columns) column->width = std::max(share, column->minWidth);
}

void MoslaAutoSize::scale(double maxSize, const std::vector<MoslaColumnPtr>& columns) {
  double total = 0;
  for (const auto& column : columns) total += column->width;
  // Without a positive total there is no proportion to scale by, so the widths stay as they are.
  if (columns.empty() || total <= 0) return;
  double factor = maxSize / total;
  double setAsideMinimum = 0, others = 0;
  bool anySetAside = false;
  for (const auto& column : columns) {
    if (column->width * factor < column->minWidth) {
      setAsideMinimum += column->minWidth;
      anySetAside = true;
    } else {
      others += column->width;
    }
  }
  // When every column is set aside, every one ends at its minimum.
  if (anySetAside) factor = others > 0 ? (maxSize - setAsideMinimum) / others : 0;
  // Widths 100, 200 and 300 with minimum 80 in 300: factor 0.5 sets the first aside, then 220 /
  // 500 = 0.44 gives 80, 88 and 132.
  for (const auto& column : columns) column->width = std::max(column->minWidth, column->width * factor);
}

}  // namespace tavrix
