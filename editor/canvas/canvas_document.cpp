/*
 * Edits the document tree in place by recursing through each map's "children" list. Entries that
 * aren't maps are skipped, and only string ids can match. The searches read through get, while
 * childrenOf may write to the map it is given. Removing and duplicating look only below the map
 * passed in, so the root itself is never taken out or copied.
 */
#include "editor/canvas/canvas_document.h"

#include "core/json/json_text.h"
#include "editor/lettrix/models/canvas_model.h"

namespace tavrix::lettrix {

ValueMapPtr deepCopy(const ValueMap& map) {
  // The shallow copy only gives the encoder a map to hold; the round trip through text is what
  // separates the nested lists and maps.
  auto copy = jsonDecode(jsonEncode(Value(std::make_shared<ValueMap>(map))));
  return copy.isMap() ? copy.asMap() : ValueMap::make();
}

ValueList& childrenOf(ValueMap& map) {
  Value& children = map["children"];
  // A missing or non-list value is replaced, so whatever else stood under "children" is lost.
  if (!children.isList()) children = Value(ValueList::make());
  return *children.asList();
}

void appendChild(ValueMap& parent, ValueMapPtr child) { childrenOf(parent).items.push_back(Value(std::move(child))); }

ValueMapPtr findById(const std::string& id, const ValueMapPtr& map) {
  const Value own = map->get("id");
  // Through the header's reference overload the root comes back as a pointer that doesn't own it,
  // valid only while the caller's map lives.
  if (own.isString() && own.asString() == id) return map;
  const Value children = map->get("children");
  if (!children.isList()) return nullptr;
  for (const auto& child : *children.asList()) {
    if (!child.isMap()) continue;
    if (auto found = findById(id, child.asMap())) return found;
  }
  return nullptr;
}

std::vector<std::string> findAllIdsByType(const std::string& type, const ValueMap& map) {
  std::vector<std::string> ids;
  const Value children = map.get("children");
  if (!children.isList()) return ids;
  for (const auto& child : *children.asList()) {
    if (!child.isMap()) continue;
    const Value t = child.asMap()->get("type"), id = child.asMap()->get("id");
    if (t.isString() && t.asString() == type && id.isString()) ids.push_back(id.asString());
  }
  // A second pass keeps the level order: text a, a group holding text b, then text c gives a, c,
  // b.
  for (const auto& child : *children.asList()) {
    if (!child.isMap()) continue;
    const auto deeper = findAllIdsByType(type, *child.asMap());
    ids.insert(ids.end(), deeper.begin(), deeper.end());
  }
  return ids;
}

namespace {
bool hasId(const Value& v, const std::string& id) {
  if (!v.isMap()) return false;
  const Value own = v.asMap()->get("id");
  return own.isString() && own.asString() == id;
}
}  // namespace

ValueMapPtr removeById(const std::string& id, ValueMap& map) {
  const Value children = map.get("children");
  if (!children.isList()) return nullptr;
  auto& items = children.asList()->items;
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (hasId(*it, id)) {
      // Taken before the erase, which destroys the entry and invalidates the iterator.
      auto removed = it->asMap();
      items.erase(it);
      return removed;
    }
  }
  // Descends only after the whole level has failed to match, so with duplicate ids a direct child
  // wins over an earlier sibling's descendant, unlike in findById.
  for (auto& child : items) {
    if (!child.isMap()) continue;
    if (auto removed = removeById(id, *child.asMap())) return removed;
  }
  return nullptr;
}

ValueMapPtr duplicateById(const std::string& id, ValueMap& map) {
  const Value children = map.get("children");
  if (!children.isList()) return nullptr;
  auto& items = children.asList()->items;
  for (const auto& child : items) {
    if (hasId(child, id)) {
      auto copy = CanvasModel::copyWithFreshIds(*child.asMap());
      // The push may reallocate the list and leave child dangling, so the loop has to end here.
      items.push_back(Value(copy));
      return copy;
    }
  }
  for (auto& child : items) {
    if (!child.isMap()) continue;
    if (auto copy = duplicateById(id, *child.asMap())) return copy;
  }
  return nullptr;
}

}  // namespace tavrix::lettrix
