/*
 * Caches the folder tree and answers questions that need a walk through it: names up to the root,
 * the nearest "*" folder, the root of a folder, and locks by approval. Walks go from child to
 * parent over cached folders, and findRootForId alone fetches missing links. Each stored folder
 * passes through onStored, which updates the lock sets and, for a DNA link, puts a readable text
 * into the text cache. The lock sets therefore depend on what has been cached and on the
 * definitions store.
 */
#include "core/models/record_stores/folders_store.h"

#include <algorithm>

#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/record_ids.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_file_stack_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

using engine::async::Future;
using Folder = std::shared_ptr<TavrixFolder>;

namespace {
std::string folderLabel(std::int64_t id) { return "fetching folder by id " + std::to_string(id); }

RecordStoreSettings foldersSettings() {
  return RecordStoreSettings{
      .className = "TavrixFolder",
      .entityClass = EntityClass::TavrixFolder,
      .loggerName = "FoldersStore",
      .warnNullId = true,
      .label =
          [](StoreCall call, std::int64_t id, std::int64_t) {
            switch (call) {
              case StoreCall::afterCreate:
                return folderLabel(id) + " for creation event";
              case StoreCall::afterChange:
                return folderLabel(id) + " for update";
              // Covers bulkLoad and fetchById, which share the plain text.
              default:
                return folderLabel(id);
            }
          },
  };
}
}  // namespace

FoldersStore::FoldersStore(Client& client, EventBus& bus, TextCachePut textCache,
                           std::shared_ptr<IStoreUserInfo> userInfo, MetadataDefinitionsStore& definitions,
                           std::optional<std::int64_t> fixedCustomerId)
    : RecordStore(
          bus, std::move(userInfo), foldersSettings(),
          [&client](std::int64_t customerId, std::int64_t id) {
            return client.tavrixFolderPersister.findById(customerId, id).then(
                [](const Folder& f) { return Record(f); });
          },
          fixedCustomerId),
      client_(client),
      textCache_(std::move(textCache)),
      definitions_(definitions) {}

// The ids come first, then the folders one after another, each awaited before the next is asked
// for. Cached folders are not read again because of ifNotPresent. If the id call gives nothing,
// the result is empty.
Future<std::vector<Folder>> FoldersStore::fetch(std::optional<std::int64_t> parentId) {
  const auto customerId = effectiveCustomerId();
  auto& persister = client_.tavrixFolderPersister;
  auto pending1 = ZQClientCallMixin::doClientCall<std::vector<std::int64_t>>(
      [&persister, customerId, parentId] { return persister.findIdsByParentId(customerId, parentId); },
      {.description = "fetching folder ids for parentId " + (parentId ? std::to_string(*parentId) : "null")});
  auto ids = co_await guard_.bind(pending1);
  std::vector<Folder> result;
  if (!ids) co_return result;
  for (auto id : *ids) {
    auto pending2 = fetchById(Value(id), {.ifNotPresent = true, .silent = false});
    co_await guard_.bind(pending2);
  }
  // A second pass over the same list keeps the service's order and leaves out folders that could
  // not be loaded.
  for (auto id : *ids) {
    if (auto folder = findById(id)) result.push_back(std::move(folder));
  }
  co_return result;
}

Future<void> FoldersStore::fetchIfEmpty() {
  if (isEmpty()) co_await fetch();
}

Future<void> FoldersStore::fetchChildrenOf(std::vector<std::int64_t> parentIds) {
  const auto customerId = effectiveCustomerId();
  auto& persister = client_.tavrixFolderPersister;
  std::vector<Future<void>> loading;
  loading.reserve(parentIds.size());
  for (const auto parentId : parentIds) {
    startUnreadableCount(parentId);
    loading.push_back(loadStream(
        [&persister, customerId, parentId] { return persister.findByParentId(customerId, parentId); },
        "findByParentId", {}, parentId));
  }
  // The streams have been started by now, so this waits for the slowest one and not for their sum.
  for (auto& parent : loading) co_await guard_.bind(parent);
}

void FoldersStore::onCustomerChanged() { fetch(); }

// The parent must match exactly: without a parent id this finds just folders that have none,
// whereas FilesStore::findByName then searches everywhere.
Folder FoldersStore::findByName(const std::string& name, std::optional<std::int64_t> parentId) const {
  for (const auto& folder : find()) {
    if (folder->name == name && folder->parentId == parentId) return folder;
  }
  return nullptr;
}

// Collects the names from the folder upwards, its own included, and reverses them at the end.
// "North" under "Shops" gives "Shops", "North". The climb stops at an uncached folder, so the list
// may begin below the real root.
std::vector<std::string> FoldersStore::findParentNames(std::optional<std::int64_t> folderId) const {
  std::vector<std::string> names;
  auto current = folderId;
  while (current) {
    auto folder = findById(*current);
    if (!folder) break;
    names.push_back(folder->name);
    current = folder->parentId;
  }
  std::reverse(names.begin(), names.end());
  return names;
}

// The folder itself is tested first, then its ancestors. An uncached link ends the search with
// nullptr, even if a "*" folder exists higher up.
Folder FoldersStore::findJokerFolder(std::int64_t folderId) const {
  std::optional<std::int64_t> current = folderId;
  while (current) {
    auto folder = findById(*current);
    if (!folder) return nullptr;
    if (folder->name == "*") return folder;
    current = folder->parentId;
  }
  return nullptr;
}

// Returns the stack without caching it, and turns a call without a result into an empty list. No
// member is used after the await; findRootForId binds the returned future to guard_ itself.
Future<std::vector<Folder>> FoldersStore::folderStack(std::int64_t folderId) {
  const auto customerId = effectiveCustomerId();
  auto& persister = client_.tavrixFolderPersister;
  auto pending3 = ZQClientCallMixin::doClientCall<std::vector<Folder>>(
      [&persister, customerId, folderId] { return persister.getFolderStack(customerId, folderId); },
      {.description = "fetching folder stack for id " + std::to_string(folderId)});
  auto stack = co_await pending3;
  co_return stack ? *stack : std::vector<Folder>{};
}

void FoldersStore::putRaw(const Folder& folder) { putQuietly(folder); }

Future<Folder> FoldersStore::findRootForId(std::int64_t folderId) {
  // With the starting folder unknown the walk could not take its first step, so the stack is
  // stored beforehand.
  if (!findById(folderId)) {
    auto pending4 = folderStack(folderId);
    auto stack = co_await guard_.bind(pending4);
    for (const auto& folder : stack) putRaw(folder);
  }
  // The walk; a missing link fetches the stack once more and walks again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::optional<std::int64_t> current = folderId;
    bool missing = false;
    // Guards against parents that form a ring. For 5 under 6 under 5, the second insert of 5 fails
    // and the walk ends with missing still false, so no further stack is fetched and the result is
    // nullptr.
    std::set<std::int64_t> seen;
    while (current && seen.insert(*current).second) {
      auto folder = findById(*current);
      if (!folder) {
        missing = true;
        break;
      }
      // A parent id below 1 marks a root just as a missing one does.
      if (!folder->parentId || *folder->parentId < 1) co_return folder;
      current = folder->parentId;
    }
    if (!missing || attempt == 1) break;
    auto pending5 = folderStack(folderId);
    auto stack = co_await guard_.bind(pending5);
    for (const auto& folder : stack) {
      // Fills the gaps alone, so folders that are already cached are not replaced by the copies
      // from the stack.
      if (folder && folder->id && !findById(*folder->id)) putRaw(folder);
    }
  }
  co_return nullptr;
}

// The map goes from the folder that carries the lock to the ids it covers. A folder may be in
// several sets and stays locked until it is in none of them.
bool FoldersStore::isLockedByApproval(std::int64_t folderId) const {
  return std::any_of(lockedByApproval_.begin(), lockedByApproval_.end(),
                     [folderId](const auto& entry) { return entry.second.contains(folderId); });
}

void FoldersStore::addDescendants(std::int64_t folderId, std::set<std::int64_t>& into) const {
  for (const auto& child : findByParentId(Value(folderId))) {
    // The insert doubles as the test for visited folders, which ends the recursion on a ring.
    // Uncached children are not reached here; they join through updateApprovalContext when they
    // are stored.
    if (child->id && into.insert(*child->id).second) addDescendants(*child->id, into);
  }
}

void FoldersStore::updateApprovalContext(const TavrixFolder& folder) {
  if (!folder.id) return;
  const auto id = *folder.id;
  auto approvals = definitions_.findAllByInputType("LockedByApprovalCheckBox");
  // Definitions without an id must go before the comparison below, which dereferences the id
  // unchecked.
  std::erase_if(approvals, [](const auto& d) { return !d->active || !d->id; });
  std::optional<std::int64_t> approvalId;
  // The order of the folder's own list decides: the first id that is an active approval definition
  // is used and later ones are not looked at.
  for (auto defId : folder.metadataDefinitionIds.value_or(std::vector<std::int64_t>{})) {
    if (std::any_of(approvals.begin(), approvals.end(), [defId](const auto& d) { return *d->id == defId; })) {
      approvalId = defId;
      break;
    }
  }
  if (approvalId) {
    auto definition = definitions_.findById(*approvalId);
    if (!definition) return;
    const bool value = folder.getBoolean(definition->name);
    log_.warning(std::to_string(id) + "/" + folder.name + " has a 'locked by approval' definition '" +
                 definition->name + "' with value '" + (value ? "true" : "false") + "'");
    if (value) {
      // Creates the set if there is none and otherwise adds to it. The folder's own id goes in as
      // well, so that isLockedByApproval is true for the folder carrying the lock.
      auto& set = lockedByApproval_[id];
      set.insert(id);
      addDescendants(id, set);
    } else {
      // Removes the set this folder carries, and with it the lock on its descendants. Sets carried
      // by other folders are untouched, and erasing a missing key does nothing.
      lockedByApproval_.erase(id);
    }
    return;
  }
  // Reached by folders without an approval definition of their own. Such a folder joins its
  // parent's set, together with its cached descendants, if the parent carries a lock and is
  // cached.
  if (folder.parentId) {
    auto root = lockedByApproval_.find(*folder.parentId);
    if (root != lockedByApproval_.end() && findById(*folder.parentId)) {
      root->second.insert(id);
      addDescendants(id, root->second);
    }
  }
}

// The cast is unchecked and relies on this store holding folders alone. The description of a link
// is started but not awaited, so storing a folder does not wait for the service.
void FoldersStore::onStored(const Record& record) {
  auto folder = std::static_pointer_cast<TavrixFolder>(record);
  updateApprovalContext(*folder);
  if (folder->id && isDnaLink(folder->name)) {
    try {
      describeShopLink(*folder->id, recordIdFromDnaLink(folder->name));
    } catch (const std::exception&) {
      // A link without a readable id describes nothing.
    }
  }
}

Future<void> FoldersStore::describeShopLink(std::int64_t folderId, std::int64_t recordId) {
  if (!findById(folderId)) co_return;
  const auto customerId = userInfo_->customerId().value_or(0);
  auto& persister = client_.tavrixFilePersister;
  auto pending6 = ZQClientCallMixin::doClientCall<std::shared_ptr<TavrixFileStackResult>>(
      [&persister, customerId, recordId] { return persister.getFileStack(customerId, recordId); },
      {.description = "fetching file stack for proactive caching of folder id " + std::to_string(folderId)});
  auto stack = co_await guard_.bind(pending6);
  // Three things can be absent: the call's result, the stack in it, and the file in the stack. In
  // each case no text is written.
  if (!stack || !*stack || !(*stack)->file) co_return;
  std::string path;
  // The separator goes in before a name once the path has content. Folders "Shops" and "North"
  // give "Shops/North", and the slash after the loop leads on to the file name. A null folder
  // counts as an empty name, so "A", null, "B" gives "A//B".
  for (const auto& folder : (*stack)->folders) {
    if (!path.empty()) path += "/";
    path += folder ? folder->name : std::string();
  }
  if (!path.empty()) path += "/";
  const auto& file = *(*stack)->file;
  auto text = path + file.name + ", " + file.getString("filiaalnaam", "--");
  if (textCache_) textCache_("TavrixFolder_" + std::to_string(folderId), text);
}

void FoldersStore::EB_EntityChanged(const TavrixEntityChanged& event) {
  if (event.className != settings().className || event.customerId != effectiveCustomerId()) return;
  ZQTracerMixin::trace(log_, "EB_EntityChanged " + event.toString());
  if (auto cachedFolder = findById(event.id)) {
    // With version 3 cached, events with 3 or 0 are ignored and events with 4 or 2 read the folder
    // again. A cached folder is finished here either way.
    if (event.version != cachedFolder->version && event.version > 0) {
      refetch(event.customerId, event.id, StoreCall::afterChange);
    }
    return;
  }
  auto parent = toParentId(event.parentId ? Value(*event.parentId) : Value());
  // An uncached folder matters just when folders with the same parent are cached, since that level
  // has then been loaded at least in part. Otherwise the event is dropped without a call.
  if (findByParentId(parent ? Value(*parent) : Value()).empty()) return;
  callFindById(event.customerId, event.id, folderLabel(event.id) + " for update (orElse)")
      .then(guard_.bind([this](const Record& record) { doUpdate(record, false, false); }));
}

}  // namespace tavrix
