#pragma once

// The store of TavrixFile records: the children of a folder are asked for as
// ids on every fetch and the uncached ones streamed in chunks of 50;
// notifications under a folder whose children were never loaded are ignored.

#include <functional>
#include <optional>

#include "core/models/record_stores/record_store.h"

namespace tavrix {

class Client;
class TavrixFile;
class FoldersStore;

class FilesStore : public RecordStore<TavrixFile> {
 public:
  FilesStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo,
             std::optional<std::int64_t> fixedCustomerId = std::nullopt);

  // The children of the parent in the service's order; the uncached ones are
  // fetched in chunks of 50, one chunk at a time, storing silently.
  // onFetchProgress gets (chunk index, chunk count) before each chunk.
  engine::async::Future<std::vector<std::shared_ptr<TavrixFile>>> fetch(
      const Value& parentId, std::function<void(int, int)> onFetchProgress = nullptr);

  // The files of each parent, one stream per parent, all under way at once
  // (the preload of a tree of folders), storing silently; every parent
  // counts as loaded.
  engine::async::Future<void> fetchChildrenOf(std::vector<std::int64_t> parentIds);

  // The first cached file of that name under the parent, or in any folder
  // when the parent id is no record id.
  std::shared_ptr<TavrixFile> findByName(const std::string& name, const Value& parentId) const;
  // The nearest file named "*" from the folder upwards, through the folders
  // cached in the folders store.
  std::shared_ptr<TavrixFile> findJokerFile(const FoldersStore& folders, std::optional<std::int64_t> folderId) const;

  static constexpr std::size_t kChunkSize = 50;

 protected:
  void EB_EntityCreated(const TavrixEntityCreated& event) override;
  void EB_EntityChanged(const TavrixEntityChanged& event) override;
  // Beside the cached files, the files that came into a fetched folder
  // while the streams were down.
  void EB_NotificationsResumed() override;

 private:
  bool underUnloadedParent(const std::optional<std::int64_t>& parentId) const;
  Client& client_;
};

}  // namespace tavrix
