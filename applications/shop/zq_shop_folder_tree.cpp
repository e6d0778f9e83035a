/*
 * Turns a nested tree of folders into a flat list of entries, cuts that list into blocks and
 * places blocks in columns, and loads such a tree into a model. Nodes are read through a few
 * tolerant helpers, so a missing or oddly typed member gives 0, an empty name or no children
 * rather than a failure. The level that flatten() gives an entry drives the rest: blocks() cuts at
 * level 0 and entryKind() picks the drawing from it. The model's load() runs the chain once, and
 * publishes entries and blocks only after the stores have been filled.
 */
#include "applications/shop/zq_shop_folder_tree.h"

#include <algorithm>

#include <stdexcept>

#include "core/json/json_blob.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/mixins/zq_error_handling_mixin.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/values/value.h"
#include "engine/async/scheduler.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

namespace {

// A member of a node; a node may come as a map or as a JSON object.
Value member(const Value& node, std::string_view key) {
  // A node that is neither a JSON object nor a map gives null, which the typed readers below turn
  // into their defaults.
  if (node.isJsonBlob()) return node.asJsonBlob()->getField(key);
  if (node.isMapLike()) return node.asMapLike().get(key);
  return nullptr;
}

// A node without "count" therefore adds 0 to the sums, and one without "@rid" gets folder id 0.
std::int64_t integerMember(const Value& node, std::string_view key) {
  const Value value = member(node, key);
  return value.isInt() ? value.asInt() : 0;
}

std::string nameOf(const Value& node) {
  const Value value = member(node, "name");
  return value.isString() ? value.asString() : std::string();
}

// Returns a copy of the list. A missing "children", one that is no list and an empty list all make
// the node a leaf.
std::vector<Value> childrenOf(const Value& node) {
  const Value value = member(node, "children");
  if (!value.isList()) return {};
  return value.asList()->items;
}

// Looks at the whole subtree, so a folder with a count of 0 is still shown if a folder deep below
// it counts something.
bool isShown(const Value& node) { return ZQShopFolderTree::recursiveCount(node) > 0; }

// Adds the node itself as a heading that cannot be clicked, then its leaves, then its branches.
// Leaves come first because an entry belongs to the heading before it: after a nested branch they
// would seem to be part of that branch.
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

// A leaf gives its own count. A node with count 1 and children of 2 and 0 gives 3.
std::int64_t ZQShopFolderTree::recursiveCount(const Value& node) {
  std::int64_t count = integerMember(node, "count");
  for (const auto& child : childrenOf(node)) count += recursiveCount(child);
  return count;
}

// With Shop holding leaf A (count 2) and B, and B holding leaves C (count 1) and D (count 0), the
// entries are Shop at level 0, A at 1, B at 0 and C at 1; D is left out.
std::vector<ZQShopFolderItem> ZQShopFolderTree::flatten(const std::vector<Value>& roots) {
  std::vector<ZQShopFolderItem> items;
  for (const auto& root : roots) {
    // The root is added without the isShown() test, so it heads the first block even when nothing
    // below it counts.
    items.push_back({0, true, integerMember(root, "@rid"), nameOf(root)});
    const auto children = childrenOf(root);
    for (const auto& child : children) {
      if (childrenOf(child).empty() && isShown(child)) {
        items.push_back({1, true, integerMember(child, "@rid"), nameOf(child)});
      }
    }
    for (const auto& child : children) {
      // Level 0, although the child lies one step below the root: this is what makes it head a
      // block of its own. A branch inside it gets level 1 and the leaves of that branch level 2.
      if (!childrenOf(child).empty() && isShown(child)) appendBranch(items, 0, child);
    }
  }
  return items;
}

std::vector<std::vector<ZQShopFolderItem>> ZQShopFolderTree::blocks(const std::vector<ZQShopFolderItem>& items) {
  // Starts with one empty block, which the first entry fills without opening another. An empty
  // list therefore gives one empty block, not none.
  std::vector<std::vector<ZQShopFolderItem>> blocks(1);
  for (const auto& item : items) {
    if (item.level == 0 && !blocks.back().empty()) blocks.emplace_back();
    blocks.back().push_back(item);
  }
  return blocks;
}

int ZQShopFolderTree::columnCount(std::size_t blockCount) {
  // Whole division: 1 block gives 0, raised to 1; 7 blocks give 3; 10 give 5, lowered to 4.
  return static_cast<int>(std::clamp<std::size_t>(blockCount / 2, 1, 4));
}

// Branches nested more deeply in a block reach level 2 as headings, for which nothing is drawn,
// and their leaves reach level 3, which counts as unexpected.
ZQShopFolderEntryKind ZQShopFolderTree::entryKind(const ZQShopFolderItem& item) {
  switch (item.level) {
    case 0: return item.clickable ? ZQShopFolderEntryKind::clickableHeader : ZQShopFolderEntryKind::staticHeader;
    case 1: return item.clickable ? ZQShopFolderEntryKind::clickableItem : ZQShopFolderEntryKind::staticSubHeader;
    case 2: return item.clickable ? ZQShopFolderEntryKind::clickableItem : ZQShopFolderEntryKind::nothing;
    default: return ZQShopFolderEntryKind::unexpected;
  }
}

// Levels 0 and 1 get no indent; level 3 gets two em spaces before the bullet.
std::string ZQShopFolderTree::bulletPrefix(int level) {
  std::string prefix;
  for (int i = 1; i < level; ++i) prefix += "\u2003";
  return prefix + "\u2022\u2002";
}

bool ZQShopFolderTree::isEmpty(const std::vector<Value>& roots) {
  return roots.empty() || (roots.size() == 1 && childrenOf(roots.front()).empty());
}

// For heights 100, 50 and 30 in 2 columns with spacing 10, the first goes to column 0 and the
// second to column 1, both at top 0. The columns then end at 110 and 60, so the third goes to
// column 1 at top 60. A column number below 1 is treated as 1.
std::vector<ZQMasonryPlacement> layoutMasonry(const std::vector<double>& heights, int columns, double spacing) {
  std::vector<double> bottoms(static_cast<std::size_t>(std::max(columns, 1)), 0.0);
  std::vector<ZQMasonryPlacement> placements;
  placements.reserve(heights.size());
  for (const double height : heights) {
    // min_element returns the first of equal values, which keeps ties in the leftmost column.
    const auto lowest = std::min_element(bottoms.begin(), bottoms.end());
    placements.push_back({static_cast<int>(lowest - bottoms.begin()), *lowest});
    *lowest += height + spacing;
  }
  return placements;
}

}  // namespace tavrix

namespace tavrix {

// The two stores are kept as references and must outlive the model, while the other three are
// shared.
ZQShopFoldersModel::ZQShopFoldersModel(std::shared_ptr<Client> client, std::shared_ptr<IStoreUserInfo> userInfo,
                                       std::shared_ptr<ZQCustomerConfiguration> configuration, FilesStore& files,
                                       FoldersStore& folders)
    : client_(std::move(client)),
      userInfo_(std::move(userInfo)),
      configuration_(std::move(configuration)),
      files_(files),
      folders_(folders) {
  // Put off to a microtask, so the constructor returns before loading starts and its caller can
  // still add a listener.
  engine::async::scheduleMicrotask(guard_.bind([this] { load(); }));
}

ZQShopFoldersModel::~ZQShopFoldersModel() { guard_.dispose(); }

void ZQShopFoldersModel::dispose() {
  guard_.dispose();
  ZQChangeNotifier::dispose();
}

engine::async::Future<void> ZQShopFoldersModel::load() {
  // The calls below capture this copy and the plain values instead of the model, so they do not
  // reach back into its members.
  auto client = client_;
  const std::int64_t customerId = userInfo_->customerId().value_or(0);
  const std::int64_t userId = userInfo_->userId().value_or(0);
  const std::string shopName = configuration_->folderShop();
  // Two layers: an empty optional means the call failed and was already reported, while a null
  // pointer inside means the call worked but found no folder, which is reported here.
  std::optional<std::shared_ptr<TavrixFolder>> shop;
  std::optional<std::vector<JsonBlobPtr>> roots;
  std::vector<ZQShopFolderItem> flattened;
  std::int64_t shopId = 0;
  std::vector<std::int64_t> folderIds;
  std::exception_ptr failure;
  // A failed call of the tree's loading is reported to the user, and gives
  // nothing.
  const auto reportToUser = [](std::exception_ptr failed) { ZQErrorHandlingMixin::doReportErrorResult(failed); };
  auto finding = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixFolder>>(
      [client, customerId, shopName] {
        return client->tavrixFolderPersister.findByName(customerId, std::nullopt, shopName);
      },
      handingFailureOn<std::shared_ptr<TavrixFolder>>("Find the shop folder", reportToUser));
  shop = co_await guard_.bind(finding);
  if (!shop) co_return;
  if (!*shop) {
    ZQErrorHandlingMixin::doReportErrorResult(std::make_exception_ptr(std::runtime_error("Shop folder not found")));
    co_return;
  }
  shopId = (*shop)->id.value_or(0);
  auto fetchingTree = ZQClientCallMixin::doClientCall<std::vector<JsonBlobPtr>>(
      [client, customerId, userId, shopId] { return client->tavrixFolderPersister.getFolderTree(customerId, userId, shopId); },
      handingFailureOn<std::vector<JsonBlobPtr>>("Get the shop folder tree", reportToUser));
  roots = co_await guard_.bind(fetchingTree);
  if (!roots) co_return;
  for (const auto& root : *roots) {
    // Null roots are skipped. objects_ is filled before the stores are, so isNotReady() can
    // already be false while blocks() is still empty.
    if (root) objects_.push_back(Value(root));
  }
  // The sub-folders and files of every shown folder are cached before the
  // entries are added, in the order of the tree: the folders' streams all
  // under way at once, on the one connection, rather than a call after
  // another for each folder.
  flattened = ZQShopFolderTree::flatten(objects_);
  items_.clear();
  // Includes the headings that cannot be clicked, and keeps the order of the entries.
  for (const auto& item : flattened) folderIds.push_back(item.folderId);
  try {
    // Both fetches are created before the first is awaited, so that the files need not wait for
    // the folders.
    auto fetchingFolders = folders_.fetchChildrenOf(folderIds);
    auto fetchingFiles = files_.fetchChildrenOf(folderIds);
    co_await guard_.bind(fetchingFolders);
    co_await guard_.bind(fetchingFiles);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {  // the blocks stay empty
    ZQErrorHandlingMixin::doReportErrorResult(failure);
    co_return;
  }
  // Entries and blocks are set together, with no await between them and the notification, so
  // listeners see the two in step.
  items_ = flattened;
  blocks_ = ZQShopFolderTree::blocks(items_);
  notifyListeners();
}

}  // namespace tavrix
