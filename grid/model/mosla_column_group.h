#pragma once

// A titled group of adjacent columns for the grouped title row. Groups are
// flat: a group holds column fields, never further groups.

#include <string>
#include <vector>

#include "grid/model/mosla_enums.h"

namespace tavrix {

struct MoslaColumnGroup {
  std::string title;
  // The `field` of each member column.
  std::vector<std::string> fields;
  MoslaColumnTextAlign titleTextAlign = MoslaColumnTextAlign::center;
  bool expandedColumn = true;
  // Groups are compared by key text.
  std::string key = title;

  bool hasFields() const { return true; }
  bool hasChildren() const { return false; }
  bool containsField(const std::string& field) const;
};

}  // namespace tavrix
