#include "applications/shop/zq_shop_folder_tree.h"

#include <algorithm>

#include "core/json/json_blob.h"
#include "core/values/value.h"

namespace tavrix {

namespace {

// A member of a node; a node may come as a map or as a JSON object.
Value member(const Value& node, std::string_view key) {
  if (node.isJsonBlob()) return node.asJsonBlob()->getField(key);
  if (node.isMapLike()) return node.asMapLike().get(key);
  return nullptr;
}

std::int64_t integerMember(const Value& node, std::string_view key) {
  const Value value = member(node, key);
  return value.isInt() ? value.asInt() : 0;
}

std::string nameOf(const Value& node) {
  const Value value = member(node, "name");
  return value.isString() ? value.asString() : std::string();
}

std::vector<Value> childrenOf(const Value& node) {
  const Value value = member(node, "children");
  if (!value.isList()) return {};
  return value.asList()->items;
}

bool isShown(const Value& node) { return ZQShopFolderTree::recursiveCount(node) > 0; }

void appendBranch(std::vector<ZQShopFolderItem>& items, int level, const Value& node) {
  items.push_back({level, false, integerMember(node, "@rid"), nameOf(node)});
  const auto children = childrenOf(node);
  for (const auto& child : children) {
    if (childrenOf(child).empty() && isShown(child)) {
      items.push_back({level + 1, true, integerMember(child, "@rid"), nameOf(child)});
    }
  }
  for (const auto& child : children) {
    if (!childrenOf(child).empty() && isShown(child)) appendBranch(items, level + 1, child);
  }
}

}  // namespace

std::string ZQShopFolderItem::toString() const {
  return std::to_string(level) + " " + (clickable ? "true" : "false") + " " + std::to_string(folderId) + " " + name;
}

std::int64_t ZQShopFolderTree::recursiveCount(const Value& node) {
  std::int64_t count = integerMember(node, "count");
  for (const auto& child : childrenOf(node)) count += recursiveCount(child);
  return count;
}

std::vector<ZQShopFolderItem> ZQShopFolderTree::flatten(const std::vector<Value>& roots) {
  std::vector<ZQShopFolderItem> items;
  for (const auto& root : roots) {
    items.push_back({0, true, integerMember(root, "@rid"), nameOf(root)});
    const auto children = childrenOf(root);
    for (const auto& child : children) {
      if (childrenOf(child).empty() && isShown(child)) {
        items.push_back({1, true, integerMember(child, "@rid"), nameOf(child)});
      }
    }
    for (const auto& child : children) {
      if (!childrenOf(child).empty() && isShown(child)) appendBranch(items, 0, child);
    }
  }
  return items;
}

std::vector<std::vector<ZQShopFolderItem>> ZQShopFolderTree::blocks(const std::vector<ZQShopFolderItem>& items) {
  std::vector<std::vector<ZQShopFolderItem>> blocks(1);
  for (const auto& item : items) {
    if (item.level == 0 && !blocks.back().empty()) blocks.emplace_back();
    blocks.back().push_back(item);
  }
  return blocks;
}

int ZQShopFolderTree::columnCount(std::size_t blockCount) {
  return static_cast<int>(std::clamp<std::size_t>(blockCount / 2, 1, 4));
}

ZQShopFolderEntryKind ZQShopFolderTree::entryKind(const ZQShopFolderItem& item) {
  switch (item.level) {
    case 0: return item.clickable ? ZQShopFolderEntryKind::clickableHeader : ZQShopFolderEntryKind::staticHeader;
    case 1: return item.clickable ? ZQShopFolderEntryKind::clickableItem : ZQShopFolderEntryKind::staticSubHeader;
    case 2: return item.clickable ? ZQShopFolderEntryKind::clickableItem : ZQShopFolderEntryKind::nothing;
    default: return ZQShopFolderEntryKind::unexpected;
  }
}

std::string ZQShopFolderTree::bulletPrefix(int level) {
  std::string prefix;
  for (int i = 1; i < level; ++i) prefix += "\u2003";
  return prefix + "\u2022\u2002";
}

bool ZQShopFolderTree::isEmpty(const std::vector<Value>& roots) {
  return roots.empty() || (roots.size() == 1 && childrenOf(roots.front()).empty());
}

std::vector<ZQMasonryPlacement> layoutMasonry(const std::vector<double>& heights, int columns, double spacing) {
  std::vector<double> bottoms(static_cast<std::size_t>(std::max(columns, 1)), 0.0);
  std::vector<ZQMasonryPlacement> placements;
  placements.reserve(heights.size());
  for (const double height : heights) {
    const auto lowest = std::min_element(bottoms.begin(), bottoms.end());
    placements.push_back({static_cast<int>(lowest - bottoms.begin()), *lowest});
    *lowest += height + spacing;
  }
  return placements;
}

}  // namespace tavrix
