#pragma once

// The store of TavrixFolder records: the folder tree of the effective
// customer as far as it was fetched, the folders locked by an approval
// checkbox, and the descriptive texts of folders that link a shop record.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/models/record_stores/record_store.h"

namespace tavrix {

class Client;
class TavrixFolder;
class MetadataDefinitionsStore;

// The session's shared text cache, as far as this store writes it: a text
// under a key.
using TextCachePut = std::function<void(const std::string& key, const std::string& text)>;

class FoldersStore : public RecordStore<TavrixFolder> {
 public:
  FoldersStore(Client& client, EventBus& bus, TextCachePut textCache, std::shared_ptr<IStoreUserInfo> userInfo,
               MetadataDefinitionsStore& definitions, std::optional<std::int64_t> fixedCustomerId = std::nullopt);

  // The child folders (the top folders for none) in the service's order; the
  // uncached ones are fetched one after another, each notifying debounced.
  engine::async::Future<std::vector<std::shared_ptr<TavrixFolder>>> fetch(
      std::optional<std::int64_t> parentId = std::nullopt);
  engine::async::Future<void> fetchIfEmpty();
  // The child folders of each parent, one stream per parent, all under way
  // at once (the preload of a tree of folders), storing silently.
  engine::async::Future<void> fetchChildrenOf(std::vector<std::int64_t> parentIds);

  // The first cached folder of that name whose parent id equals parentId
  // exactly (without one: a top folder).
  std::shared_ptr<TavrixFolder> findByName(const std::string& name,
                                           std::optional<std::int64_t> parentId = std::nullopt) const;
  // The top folder above (or of) the folder; fetches its stack when needed.
  engine::async::Future<std::shared_ptr<TavrixFolder>> findRootForId(std::int64_t folderId);
  // The names from the top folder down to the folder itself, cache only.
  std::vector<std::string> findParentNames(std::optional<std::int64_t> folderId) const;
  // The nearest folder named "*" from the folder itself upwards, cache only.
  std::shared_ptr<TavrixFolder> findJokerFolder(std::int64_t folderId) const;
  bool isLockedByApproval(std::int64_t folderId) const;
  bool isLockedByApprovalRoot(std::int64_t folderId) const { return lockedByApproval_.contains(folderId); }

 protected:
  void EB_EntityChanged(const TavrixEntityChanged& event) override;
  void onCustomerChanged() override;
  void onStored(const Record& record) override;

 private:
  void updateApprovalContext(const TavrixFolder& folder);
  void addDescendants(std::int64_t folderId, std::set<std::int64_t>& into) const;
  engine::async::Future<void> describeShopLink(std::int64_t folderId, std::int64_t recordId);
  engine::async::Future<std::vector<std::shared_ptr<TavrixFolder>>> folderStack(std::int64_t folderId);
  void putRaw(const std::shared_ptr<TavrixFolder>& folder);

  Client& client_;
  TextCachePut textCache_;
  MetadataDefinitionsStore& definitions_;
  std::map<std::int64_t, std::set<std::int64_t>> lockedByApproval_;
};

}  // namespace tavrix
