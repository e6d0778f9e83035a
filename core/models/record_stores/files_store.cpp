/*
 * Caches files by parent folder and loads those that are not cached yet. A fetch first asks for
 * the ids of the children, streams the missing records in chunks, and then builds its answer from
 * the cache. The set of loaded parents ties the parts together: fetches add to it, event handlers
 * use it to ignore folders nobody has opened, and a resume fetches each of its members again.
 * Fetches store silently, so whoever starts one must notify the listeners.
 */
#include "core/models/record_stores/files_store.h"

#include <unordered_set>

#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/folders_store.h"
#include "core/services/checked_call.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/record_ids.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_created.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"

namespace tavrix {

using engine::async::Future;
using engine::async::Stream;

namespace {
RecordStoreSettings filesSettings() {
  return RecordStoreSettings{
      .className = "TavrixFile",
      .entityClass = EntityClass::TavrixFile,
      .loggerName = "FilesStore",
      .requireParentId = true,
      .keepsLoadedParents = true,
  };
}
}  // namespace

FilesStore::FilesStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo,
                       std::optional<std::int64_t> fixedCustomerId)
    : RecordStore(
          bus, std::move(userInfo), filesSettings(),
          [&client](std::int64_t customerId, std::int64_t id) {
            return client.tavrixFilePersister.findById(customerId, id).then(
                [](const std::shared_ptr<TavrixFile>& f) { return Record(f); });
          },
          fixedCustomerId),
      client_(client) {
  // The refreshes of a burst of notifications come in batches.
  setFindByIds([&client](std::int64_t customerId, std::vector<std::int64_t> ids) {
    // The stream is gathered into one list, then copied into a list of the base class's Record
    // pointers; the files themselves are shared, not copied.
    return collectStream(client.tavrixFilePersister.findByIds(customerId, ids))
        .then([](const std::vector<std::shared_ptr<TavrixFile>>& files) {
          return std::vector<Record>(files.begin(), files.end());
        });
  });
}

Future<std::vector<std::shared_ptr<TavrixFile>>> FilesStore::fetch(const Value& parentIdValue,
                                                                    std::function<void(int, int)> onFetchProgress) {
  std::vector<std::shared_ptr<TavrixFile>> result;
  // A value that is no record id gives an empty list, and no parent is marked as loaded.
  if (!isRecordId(parentIdValue)) co_return result;
  const auto parentId = toRecordId(parentIdValue);
  // Marked before the first await, so that a file created while the load is running is not ignored
  // by the event handlers.
  addLoadedParent(parentId);
  const auto customerId = effectiveCustomerId();
  auto& persister = client_.tavrixFilePersister;
  auto pending1 = ZQClientCallMixin::doClientCall<std::vector<std::int64_t>>(
      [&persister, customerId, parentId] { return persister.findIdsByParentId(customerId, parentId); },
      {.description = "findIdsByParentId"});
  auto ids = co_await guard_.bind(pending1);
  if (!ids) co_return result;

  // Cached files are not read again here, even if they are out of date; changes reach them through
  // notifications.
  std::vector<std::int64_t> missing;
  for (auto id : *ids) {
    if (!findById(id)) missing.push_back(id);
  }
  startUnreadableCount(parentId);
  makeRoomFor(missing.size());
  // Rounds up: 120 missing ids give (120 + 49) / 50 = 3 chunks, 50 give 1, and none give 0, so the
  // loop is skipped and the answer comes straight from the cache.
  const int chunks = static_cast<int>((missing.size() + kChunkSize - 1) / kChunkSize);
  // A chunk follows once the service has ended the stream of the one before,
  // while that one's last records are still being read: the service works
  // on the next chunk meanwhile, and the records are stored in order all
  // the same, as they arrive on the one connection.
  std::vector<Future<void>> loading;
  loading.reserve(static_cast<std::size_t>(chunks));
  for (int chunk = 0; chunk < chunks; ++chunk) {
    if (onFetchProgress) onFetchProgress(chunk, chunks);
    auto begin = missing.begin() + static_cast<std::ptrdiff_t>(chunk * kChunkSize);
    // The last chunk may be short. With 120 missing ids, chunk 2 starts at 100 and ends at
    // min(120, 150) = 120.
    auto end = missing.begin() + static_cast<std::ptrdiff_t>(std::min(missing.size(), (chunk + 1) * kChunkSize));
    std::vector<std::int64_t> part(begin, end);
    engine::async::Completer<void> ended;
    loading.push_back(loadStream(
        [&persister, customerId, part] { return persister.findByIds(customerId, part); }, "findByIds",
        [ended]() mutable { ended.complete(); }, parentId));
    co_await guard_.bind(ended.future());
  }
  // The end of a stream does not mean that its records are stored, so each chunk's own future is
  // awaited before the cache is read.
  for (auto& chunk : loading) co_await guard_.bind(chunk);
  result.reserve(ids->size());
  // Follows the service's id list, so the order does not depend on which files were cached. An id
  // whose record did not arrive is left out, and the result may be shorter than the list.
  for (auto id : *ids) {
    if (auto file = findById(id)) result.push_back(std::move(file));
  }
  co_return result;
}

// Unlike fetch(), this streams the children in full without asking for ids or skipping cached
// files. The loop starts the streams and the second loop waits for them, so one slow parent does
// not delay the start of the others.
Future<void> FilesStore::fetchChildrenOf(std::vector<std::int64_t> parentIds) {
  const auto customerId = effectiveCustomerId();
  auto& persister = client_.tavrixFilePersister;
  std::vector<Future<void>> loading;
  loading.reserve(parentIds.size());
  for (const auto parentId : parentIds) {
    if (parentId <= 0) continue;
    addLoadedParent(parentId);
    startUnreadableCount(parentId);
    loading.push_back(loadStream([&persister, customerId, parentId] { return persister.findByParentId(customerId, parentId); },
                                 "findByParentId", {}, parentId));
  }
  for (auto& parent : loading) co_await guard_.bind(parent);
}

std::shared_ptr<TavrixFile> FilesStore::findByName(const std::string& name, const Value& parentIdValue) const {
  auto parent = toParentId(parentIdValue);
  for (const auto& file : find()) {
    if (file->name != name) continue;
    if (!parent || file->parentId == parent) return file;
  }
  return nullptr;
}

// Looks among the files of the folder itself, then climbs one parent at a time. For folder 9 under
// folder 4, a "*" in 9 wins over one in 4. The climb ends with nullptr at a folder that is not
// cached, as its parent is then unknown.
std::shared_ptr<TavrixFile> FilesStore::findJokerFile(const FoldersStore& folders,
                                                      std::optional<std::int64_t> folderId) const {
  auto current = folderId;
  while (current) {
    if (auto joker = findByName("*", Value(*current))) return joker;
    auto folder = folders.findById(*current);
    if (!folder) return nullptr;
    current = folder->parentId;
  }
  return nullptr;
}

// A missing parent id, or one below 1, does not count as unloaded, so events for files without a
// folder get through.
bool FilesStore::underUnloadedParent(const std::optional<std::int64_t>& parentId) const {
  return parentId && *parentId > 0 && !isLoadedParent(*parentId);
}

void FilesStore::EB_EntityCreated(const TavrixEntityCreated& event) {
  ZQTracerMixin::trace(log_, "EB_EntityCreated " + event.toString());
  if (event.className != settings().className || event.customerId != effectiveCustomerId()) return;
  if (underUnloadedParent(event.parentId)) return;
  refetch(event.customerId, event.id, StoreCall::afterCreate);
}

void FilesStore::EB_NotificationsResumed() {
  RecordStoreBase::EB_NotificationsResumed();
  // Iterates over a copy, because fetch() adds to the set of loaded parents while the loop runs.
  // The fetches are not awaited; each one notifies the listeners when it is done.
  for (std::int64_t parentId : std::vector<std::int64_t>(loadedParents().begin(), loadedParents().end())) {
    fetch(Value(parentId)).then(guard_.bind([this](const std::vector<std::shared_ptr<TavrixFile>>&) { notifyListeners(); }));
  }
}

void FilesStore::EB_EntityChanged(const TavrixEntityChanged& event) {
  ZQTracerMixin::trace(log_, "EB_EntityChanged " + event.toString());
  if (event.className != settings().className || event.customerId != effectiveCustomerId()) return;
  if (underUnloadedParent(event.parentId)) return;
  if (auto cachedFile = findById(event.id)) {
    // With version 5 cached, an event with 5, or with 0 for no usable version, goes on with the
    // cached file and needs no call. An event with 6, or with an older 4, reads the file again.
    if (event.version == cachedFile->version || event.version < 1) {
      doUpdate(cachedFile, event.force, false);
      return;
    }
    refetch(event.customerId, event.id, StoreCall::afterChange);
    return;
  }
  // An uncached file is read just when its parent already has cached children; otherwise the event
  // is dropped.
  auto parent = toParentId(event.parentId ? Value(*event.parentId) : Value());
  if (!parent || countByParentId(Value(*parent)) == 0) return;
  refetch(event.customerId, event.id, StoreCall::afterChange);
}

}  // namespace tavrix
