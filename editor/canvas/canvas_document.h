#pragma once

// The canvas's edits of the document as JSON: the document map (id
// "lettrix") holds the pages in "children", every element map its own.

#include <string>
#include <vector>

#include "core/values/value.h"

namespace tavrix::lettrix {

// A copy that shares nothing with the map (through its JSON text).
ValueMapPtr deepCopy(const ValueMap& map);
// The map itself or the first below it (depth first) whose "id" is the id.
ValueMapPtr findById(const std::string& id, const ValueMapPtr& map);
inline ValueMapPtr findById(const std::string& id, ValueMap& map) {
  return findById(id, ValueMapPtr(&map, [](ValueMap*) {}));
}
// The ids of the elements of the type name below the map: per level the
// direct children first, then each child's in turn.
std::vector<std::string> findAllIdsByType(const std::string& type, const ValueMap& map);
// Removes the first element with the id below the map; gives it, or null.
ValueMapPtr removeById(const std::string& id, ValueMap& map);
// Copies the element with the id (new ids throughout) to the end of its
// parent's children; gives the copy, or null.
ValueMapPtr duplicateById(const std::string& id, ValueMap& map);
// The element's "children" list, made when missing.
ValueList& childrenOf(ValueMap& map);
void appendChild(ValueMap& parent, ValueMapPtr child);

}  // namespace tavrix::lettrix
