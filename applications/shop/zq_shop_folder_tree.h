#pragma once

// The shop's folder tree as the drawer of the shop shows it: the service's
// tree (nodes of "@rid", "name", "count" and "children") flattened into
// entries and cut into blocks. The shop folder heads the first block, with
// those of its folders that hold no folders; each folder below it that holds
// folders heads a block of its own, its descendants indented by depth.
// Folders whose subtree counts no item are left out with all below them.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrix {

class Value;

struct ZQShopFolderItem {
  int level = 0;  // 0 for block headers, 1 and 2 below them
  bool clickable = false;
  std::int64_t folderId = 0;
  std::string name;

  // "level clickable folderId name"
  std::string toString() const;
  bool operator==(const ZQShopFolderItem&) const = default;
};

// How an entry is drawn.
enum class ZQShopFolderEntryKind {
  clickableHeader,
  staticHeader,
  clickableItem,
  staticSubHeader,
  nothing,
  unexpected,  // red italic: level, clickable and name joined by ", "
};

struct ZQShopFolderTree {
  // A node's own count plus that of all its descendants.
  static std::int64_t recursiveCount(const Value& node);
  // The roots flattened depth first, in the order of the service.
  static std::vector<ZQShopFolderItem> flatten(const std::vector<Value>& roots);
  // Every level-0 entry starts a block.
  static std::vector<std::vector<ZQShopFolderItem>> blocks(const std::vector<ZQShopFolderItem>& items);
  // Half the number of blocks, from 1 to 4.
  static int columnCount(std::size_t blockCount);
  static ZQShopFolderEntryKind entryKind(const ZQShopFolderItem& item);
  // An em space per level below the first, a bullet and an en space.
  static std::string bulletPrefix(int level);
  // No tree yet, or a single root without folders below it.
  static bool isEmpty(const std::vector<Value>& roots);
};

// The masonry of the drawer: each block, in order, goes into the column that
// is least high so far (the leftmost of equal ones).
struct ZQMasonryPlacement {
  int column = 0;
  double top = 0;
};

std::vector<ZQMasonryPlacement> layoutMasonry(const std::vector<double>& heights, int columns, double spacing);

}  // namespace tavrix

#include <memory>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class FilesStore;
class FoldersStore;
class IStoreUserInfo;
class ZQCustomerConfiguration;

// Loads the shop's tree once, a moment after it is made: the customer's top
// "Shop" folder, its tree from the service, then the sub-folders and files
// of every shown folder into the stores (their streams all at once), so that
// choosing a folder shows it at once. Notifies when the blocks are ready; a
// failure is reported and leaves what was had.
class ZQShopFoldersModel final : public ZQChangeNotifier {
 public:
  ZQShopFoldersModel(std::shared_ptr<Client> client, std::shared_ptr<IStoreUserInfo> userInfo,
                     std::shared_ptr<ZQCustomerConfiguration> configuration, FilesStore& files, FoldersStore& folders);
  ~ZQShopFoldersModel() override;

  const std::vector<Value>& objects() const { return objects_; }
  const std::vector<ZQShopFolderItem>& items() const { return items_; }
  const std::vector<std::vector<ZQShopFolderItem>>& blocks() const { return blocks_; }
  bool isNotReady() const { return objects_.empty(); }
  bool isEmpty() const { return ZQShopFolderTree::isEmpty(objects_); }
  bool isNotEmpty() const { return !isEmpty(); }

  void dispose() override;

 private:
  engine::async::Future<void> load();

  std::shared_ptr<Client> client_;
  std::shared_ptr<IStoreUserInfo> userInfo_;
  std::shared_ptr<ZQCustomerConfiguration> configuration_;
  FilesStore& files_;
  FoldersStore& folders_;
  std::vector<Value> objects_;
  std::vector<ZQShopFolderItem> items_;
  std::vector<std::vector<ZQShopFolderItem>> blocks_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
