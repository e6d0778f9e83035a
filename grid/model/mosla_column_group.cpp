/*
 * Looks a field up in a group's list by exact, linear match.
 */
#include "grid/model/mosla_column_group.h"

#include <algorithm>

namespace tavrix {

bool MoslaColumnGroup::containsField(const std::string& field) const {
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

}  // namespace tavrix
