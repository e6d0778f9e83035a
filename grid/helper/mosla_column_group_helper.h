#pragma once

// Cuts the shown columns into runs of one column group each, for the grouped
// title row. A column in no group gets a one-column group of its own; runs of
// the same group split by other columns become separate pairs.

#include <memory>
#include <string>
#include <vector>

#include "grid/model/mosla_column.h"
#include "grid/model/mosla_column_group.h"

namespace tavrix {

struct MoslaColumnGroupPair {
  std::shared_ptr<MoslaColumnGroup> group;
  std::vector<MoslaColumnPtr> columns;

  // The group key followed by "-" and each column's field.
  std::string key() const;
  double width() const;
  double startPosition() const { return columns.empty() ? 0 : columns.front()->startPosition; }
};

struct MoslaColumnGroupHelper {
  static std::vector<MoslaColumnGroupPair> separateLinkedGroup(
      const std::vector<std::shared_ptr<MoslaColumnGroup>>& groups, const std::vector<MoslaColumnPtr>& columns);
  // Groups are flat.
  static int maxDepth(const std::vector<std::shared_ptr<MoslaColumnGroup>>&) { return 1; }
};

}  // namespace tavrix
