/*
 * Walks the columns in order with one open pair, closing it whenever the group key changes, and
 * derives a pair's key and width from its columns.
 */
#include "grid/helper/mosla_column_group_helper.h"

namespace tavrix {

std::string MoslaColumnGroupPair::key() const {
  std::string text = group ? group->key : std::string();
  for (const auto& column : columns) text += "-" + column->field;
  return text;
}

double MoslaColumnGroupPair::width() const {
  double total = 0;
  for (const auto& column : columns) total += column->width;
  return total;
}

std::vector<MoslaColumnGroupPair> MoslaColumnGroupHelper::separateLinkedGroup(
    const std::vector<std::shared_ptr<MoslaColumnGroup>>& groups, const std::vector<MoslaColumnPtr>& columns) {
  std::vector<MoslaColumnGroupPair> pairs;
  if (groups.empty() || columns.empty()) return pairs;
  MoslaColumnGroupPair open;
  for (const auto& column : columns) {
    std::shared_ptr<MoslaColumnGroup> group;
    for (const auto& candidate : groups) {
      // The first group in list order that contains the field wins.
      if (candidate->containsField(column->field)) {
        group = candidate;
        break;
      }
    }
    if (!group) {
      // The field serves as key, so neighbouring ungrouped columns with different fields stay in
      // separate pairs.
      group = std::make_shared<MoslaColumnGroup>(
          MoslaColumnGroup{.title = column->field, .fields = {column->field}, .key = column->field});
    }
    if (!open.group) {
      open.group = group;
    } else if (open.group->key != group->key) {
      pairs.push_back(std::move(open));
      // Gives the moved-from pair a fresh state before the column is added.
      open = MoslaColumnGroupPair{group, {}};
    }
    open.columns.push_back(column);
  }
  // The last run has no key change after it to close it; columns is not empty here, so it holds at
  // least one column.
  pairs.push_back(std::move(open));
  return pairs;
}

}  // namespace tavrix
