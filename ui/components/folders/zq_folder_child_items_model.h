#pragma once

// The model of the sub-folder indicator of a folder row: whether the folder
// is active and how many sub-folders it has. The sub-folders the folders
// store holds are counted; only when it holds none is the service asked. The
// last answer per folder is kept in the session's shared cache, so a row
// built again shows it at once, and every change of the folder or of one of
// its sub-folders counts again. Loop-only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/models/record_stores/record_store.h"
#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class FoldersStore;
class SimpleCaching;
class ZQUserInfoModel;

class ZQFolderChildItemsModel final : public ZQChangeNotifier {
 public:
  struct Params {
    std::shared_ptr<Client> client{};
    std::shared_ptr<ZQUserInfoModel> user{};
    std::shared_ptr<FoldersStore> folders{};
    std::shared_ptr<SimpleCaching> cache{};
    std::int64_t folderId = 0;
  };
  explicit ZQFolderChildItemsModel(Params params);
  ~ZQFolderChildItemsModel() override;

  bool active() const { return active_; }
  std::int64_t count() const { return count_; }
  std::string activeKey() const;
  std::string countKey() const;

  engine::async::Future<void> update();
  engine::async::Future<void> settled() const { return lastUpdate_; }
  void dispose() override;

 private:
  void setActive(bool value);
  void setCount(std::int64_t value);

  Params p_;
  bool active_ = false;
  std::int64_t count_ = 0;
  ChangedListenerId listener_ = 0;
  engine::async::Future<void> lastUpdate_ = engine::async::Future<void>::value();
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
