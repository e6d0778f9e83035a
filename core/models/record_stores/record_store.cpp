/*
 * Caches the records of one entity class by id and keeps them in step with the service. Events on
 * the bus lead either to a clear, when the user or customer changes, or to a refetch or removal of
 * single records. Fetched records pass through doUpdate, which stores them, calls the changed
 * listeners and notifies viewers with a short delay. The hash map cache_ and the list order_ must
 * hold the same ids at all times, and revision_ rises with each change so that the sorted lists
 * behind findIds are rebuilt.
 */
#include "core/models/record_stores/record_store.h"

#include <algorithm>
#include <exception>
#include <numeric>
#include <unordered_set>

#include "core/events/app_events.h"
#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/text/text.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/values/record_ids.h"
#include "engine/async/scheduler.h"
#include "engine/async/error_text.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "protocol/messages/tavrix_entity_created.h"
#include "protocol/messages/tavrix_entity_deleted.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

using engine::async::errorText;
using engine::async::Future;
using engine::async::Millis;
using engine::async::Stream;

namespace {
// Used both to gather viewer notifications and to put off the measuring of used storage.
constexpr int kDebounceMillis = 30;
}  // namespace

// The logger name is read from settings before settings is moved, which holds only while log_ is
// declared ahead of settings_ in the class. Handlers are registered last, when the members they
// use exist.
RecordStoreBase::RecordStoreBase(EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo,
                                 RecordStoreSettings settings, FindById findById,
                                 std::optional<std::int64_t> fixedCustomerId)
    : bus_(bus),
      userInfo_(std::move(userInfo)),
      log_(engine::log::Logger::get(settings.loggerName)),
      fixedCustomerId_(fixedCustomerId),
      settings_(std::move(settings)),
      findById_(std::move(findById)) {
  connect();
}

// The handlers hold a plain pointer to this store, so they must leave the bus before it goes.
// After dispose this does nothing.
RecordStoreBase::~RecordStoreBase() { disconnect(); }

// Handlers are removed by name, so a handler added here also needs its name in the list in
// disconnect.
void RecordStoreBase::connect() {
  connected_ = true;
  bus_.registerHandler<UserIsImpersonatingEvent>(
      this, "EB_UserIsImpersonating", [this](const UserIsImpersonatingEvent&) { EB_UserIsImpersonating(); });
  bus_.registerHandler<SignedOutEvent>(this, "EB_SignedOut", [this](const SignedOutEvent&) { EB_SignedOut(); });
  bus_.registerHandler<UserInfoModelEvent>(this, "EB_UserInfoModel",
                                           [this](const UserInfoModelEvent&) { EB_UserInfoModel(); });
  bus_.registerHandler<ServiceMessageEvent<TavrixEntityCreated>>(
      this, "EB_EntityCreated",
      [this](const ServiceMessageEvent<TavrixEntityCreated>& e) { EB_EntityCreated(*e.message); });
  bus_.registerHandler<ServiceMessageEvent<TavrixEntityChanged>>(
      this, "EB_EntityChanged",
      [this](const ServiceMessageEvent<TavrixEntityChanged>& e) { EB_EntityChanged(*e.message); });
  bus_.registerHandler<ServiceMessageEvent<TavrixEntityDeleted>>(
      this, "EB_EntityDeleted",
      [this](const ServiceMessageEvent<TavrixEntityDeleted>& e) { EB_EntityDeleted(*e.message); });
  bus_.registerHandler<NotificationsResumedEvent>(this, "EB_NotificationsResumed",
                                                  [this](const NotificationsResumedEvent&) { EB_NotificationsResumed(); });
  bus_.registerHandler<UsedStorageRequestEvent>(this, "EB_UsedStorageUpdateEvent",
                                                [this](const UsedStorageRequestEvent&) {
                                                  ZQTracerMixin::trace(log_, "EB_UsedStorageUpdateEvent");
                                                  notifyUsedStorage();
                                                });
}

void RecordStoreBase::disconnect() {
  if (!connected_) return;
  connected_ = false;
  for (const char* name : {"EB_UserIsImpersonating", "EB_SignedOut", "EB_UserInfoModel", "EB_EntityCreated",
                           "EB_EntityChanged", "EB_EntityDeleted", "EB_NotificationsResumed",
                           "EB_UsedStorageUpdateEvent"}) {
    bus_.unregisterHandler(this, name);
  }
}

// The order matters: handlers go first so that no event refills the cache, and the clear comes
// before the base dispose because it still notifies. That notification starts the storage timer
// again, hence the second cancel.
void RecordStoreBase::dispose() {
  if (disposed()) return;
  usedStorageTimer_.cancel();
  disconnect();
  doClear();
  usedStorageTimer_.cancel();
  ZQChangeNotifier::dispose();
}

// ---- Reading the cache ----

RecordStoreBase::Record RecordStoreBase::cached(std::int64_t id) const {
  auto it = cache_.find(id);
  return it == cache_.end() ? nullptr : it->second.record;
}

ModelPtr RecordStoreBase::findModelById(std::int64_t id) const { return cached(id); }

// Records come in the order in which their ids were first stored; a later replacement keeps the
// place. at() relies on order_ naming only cached ids.
std::vector<RecordStoreBase::Record> RecordStoreBase::findAll() const {
  std::vector<Record> out;
  out.reserve(order_.size());
  for (auto id : order_) out.push_back(cache_.at(id).record);
  return out;
}

// The parents are compared as optionals, so a value that yields no parent id selects the records
// without a parent.
std::vector<RecordStoreBase::Record> RecordStoreBase::findRecordsByParentId(const Value& parentId) const {
  auto parent = toParentId(parentId);
  std::vector<Record> out;
  for (auto id : order_) {
    const auto& record = cache_.at(id).record;
    if (record->parentId == parent) out.push_back(record);
  }
  return out;
}

std::size_t RecordStoreBase::countByParentId(const Value& parentId) const {
  auto parent = toParentId(parentId);
  std::size_t n = 0;
  for (const auto& [id, entry] : cache_) n += entry.record->parentId == parent ? 1 : 0;
  return n;
}

// Returns the kept list for the parent, rebuilt only when needed. Its pointers lead into cache_,
// and each removal raises revision_, so the lists are dropped here before a pointer to an erased
// entry could be followed. Callers should use the reference at once and not keep it across a
// change of the store.
const std::vector<const RecordStoreBase::Slot*>& RecordStoreBase::sortedUnder(
    const std::optional<std::int64_t>& parent) const {
  if (sortedRevision_ != revision_) {
    sorted_.clear();
    sortedRevision_ = revision_;
  }
  auto [at, made] = sorted_.try_emplace(parent);
  std::vector<const Slot*>& sorted = at->second;
  // A record changed in place (another version under the same pointer)
  // sorts its siblings again.
  if (!made && std::all_of(sorted.begin(), sorted.end(), [](const Slot* s) {
        return s->second.sortedVersion == s->second.record->version;
      })) {
    return sorted;
  }
  sorted.clear();
  for (auto id : order_) {
    const Slot& slot = *cache_.find(id);
    // A store that does not search by parent takes every record; its callers pass no parent, so it
    // keeps a single list.
    if (!settings_.findIdsByParent || slot.second.record->parentId == parent) sorted.push_back(&slot);
  }
  // Each record's sort string is made once, for this sort.
  std::vector<std::string> keys;
  keys.reserve(sorted.size());
  for (const Slot* slot : sorted) {
    keys.push_back(slot->second.record->sortString());
    // Remembered for the check above: if a sibling goes from version 4 to 5 in place, 4 no longer
    // matches and the list is sorted again although revision_ is unchanged.
    slot->second.sortedVersion = slot->second.record->version;
  }
  // Sorted by key beside its place, so that a comparison reads no other
  // memory than the two texts. ASCII texts compare in UTF-16 order as their
  // bytes do: when every key is ASCII (nearly always) the bytes decide.
  struct Keyed {
    std::string_view key;
    std::uint32_t at;
  };
  std::vector<Keyed> order;
  order.reserve(keys.size());
  bool ascii = true;
  for (std::uint32_t i = 0; i < keys.size(); ++i) {
    // The views point into keys, which therefore must not grow or change from here on.
    order.push_back({keys[i], i});
    ascii = ascii && std::all_of(keys[i].begin(), keys[i].end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  }
  if (ascii) {
    std::stable_sort(order.begin(), order.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  } else {
    // In UTF-8 bytes U+FF5E (EF...) comes before U+1F600 (F0...), but in UTF-16 the surrogate D83D
    // of the latter comes before FF5E, so bytes cannot decide here.
    std::stable_sort(order.begin(), order.end(),
                     [](const Keyed& a, const Keyed& b) { return text::compareUtf16(a.key, b.key) < 0; });
  }
  std::vector<const Slot*> inOrder;
  inOrder.reserve(order.size());
  // The index leads back from a sorted key to its slot: keys "b", "a" sort to places 1, 0, so
  // sorted[1] comes first.
  for (const Keyed& k : order) inOrder.push_back(sorted[k.at]);
  sorted = std::move(inOrder);
  return sorted;
}

// Uses the same key as findIds: the parent id, or no parent for a store that does not search by
// parent. Null means that nothing was recorded, which both counters report as 0.
const RecordStoreBase::LeftOut* RecordStoreBase::leftOutUnder(const Value& parentId) const {
  std::optional<std::int64_t> parent;
  if (settings_.findIdsByParent) parent = toParentId(parentId);
  auto it = unreadable_.find(parent);
  return it == unreadable_.end() ? nullptr : &it->second;
}

std::size_t RecordStoreBase::unreadableCount(const Value& parentId) const {
  const LeftOut* left = leftOutUnder(parentId);
  return left ? left->unreadable : 0;
}

std::size_t RecordStoreBase::tooLargeCount(const Value& parentId) const {
  const LeftOut* left = leftOutUnder(parentId);
  return left ? left->tooLarge : 0;
}

// The steps run in a fixed order: parent, transformer, list filter, record filter, sort. Without a
// sorter, transformer or sorting by id, the list from sortedUnder already has the final order, and
// the two short paths return straight from it.
std::vector<std::int64_t> RecordStoreBase::findIds(const FindIdsArgs& args) const {
  // The records taken, each with its id.
  struct Taken {
    std::int64_t id;
    ModelPtr model;
  };
  std::optional<std::int64_t> parent;
  if (settings_.findIdsByParent) parent = toParentId(args.parentId.value_or(Value()));
  // The store's own order by sort strings is kept per parent; filtering a
  // sorted list keeps it sorted, with ties in cache order as a stable sort
  // of the filtered records would leave them.
  const bool presorted = !args.sorter && !settings_.sortById && !args.transformer;
  if (presorted && !args.listFilter && !args.filter) {
    const auto& sorted = sortedUnder(parent);
    std::vector<std::int64_t> ids;
    ids.reserve(sorted.size());
    for (const Slot* s : sorted) ids.push_back(s->first);
    return ids;
  }
  // Only a record filter: the ids are taken in order as they pass, without
  // a list of the records.
  if (presorted && !args.listFilter) {
    const auto& sorted = sortedUnder(parent);
    std::vector<std::int64_t> ids;
    ids.reserve(sorted.size());
    for (const Slot* s : sorted) {
      const ModelPtr model = s->second.record;
      // The filter must not remove records from this store, as the loop walks pointers into the
      // cache.
      if (args.filter(model)) ids.push_back(s->first);
    }
    return ids;
  }
  std::vector<Taken> taken;
  if (presorted) {
    const auto& sorted = sortedUnder(parent);
    taken.reserve(sorted.size());
    for (const Slot* s : sorted) taken.push_back({s->first, s->second.record});
  } else {
    for (auto id : order_) {
      const Entry& entry = cache_.at(id);
      if (settings_.findIdsByParent && entry.record->parentId != parent) continue;
      // A transformer drops a record by returning null. The id stays that of the cached record,
      // whatever the new model carries.
      ModelPtr model = args.transformer ? args.transformer(entry.record) : ModelPtr(entry.record);
      if (!model) continue;
      taken.push_back({id, std::move(model)});
    }
  }
  // The list filter sees the records all at once and keeps some of them.
  if (args.listFilter && !taken.empty()) {
    std::vector<ModelPtr> models;
    models.reserve(taken.size());
    for (const auto& t : taken) models.push_back(t.model);
    const auto kept = args.listFilter(models);
    // Filters keep the records in their order: the kept ones are found in
    // one pass, and by a look-up only when a filter reordered them.
    std::vector<bool> keeps(taken.size(), false);
    std::size_t k = 0;
    for (std::size_t i = 0; i < taken.size() && k < kept.size(); ++i) {
      // Records are matched by address, so a list filter must return the objects it was given; a
      // copy would count as dropped. From A, B, C a result of A, C is matched in this pass, while
      // C, A stops after C and goes to the look-up, which still leaves A before C.
      if (taken[i].model.get() == kept[k].get()) {
        keeps[i] = true;
        ++k;
      }
    }
    if (k == kept.size()) {
      std::size_t to = 0;
      for (std::size_t i = 0; i < taken.size(); ++i) {
        if (keeps[i]) taken[to++] = std::move(taken[i]);
      }
      taken.resize(to);
    } else {
      std::unordered_set<const SerializableModel*> keep;
      keep.reserve(kept.size());
      for (const auto& kk : kept) keep.insert(kk.get());
      std::erase_if(taken, [&keep](const Taken& t) { return !keep.contains(t.model.get()); });
    }
  }
  if (args.filter) std::erase_if(taken, [&args](const Taken& t) { return !args.filter(t.model); });
  if (args.sorter) {
    // A stable sort: records for which the sorter gives 0 keep their cache order.
    std::stable_sort(taken.begin(), taken.end(), [&](const Taken& a, const Taken& b) { return args.sorter(a.model, b.model) < 0; });
  } else if (settings_.sortById) {
    std::stable_sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.id < b.id; });
  } else if (!presorted) {
    // Each record's sort string is looked at once; a transformed record is
    // ordered by its own.
    std::vector<std::string> own;
    std::vector<std::pair<const std::string*, std::int64_t>> keyed;
    keyed.reserve(taken.size());
    // The full size must be reserved first, because keyed holds pointers to the strings and a
    // reallocation would leave them dangling.
    own.reserve(taken.size());
    for (const auto& t : taken) {
      auto* db = dynamic_cast<const IDatabaseObject*>(t.model.get());
      // A transformed model that is no database object gets an empty key and so sorts ahead of
      // those with a sort string.
      own.push_back(db ? db->sortString() : std::string());
      keyed.emplace_back(&own.back(), t.id);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return text::compareUtf16(*a.first, *b.first) < 0; });
    std::vector<std::int64_t> ids;
    ids.reserve(keyed.size());
    for (const auto& k : keyed) ids.push_back(k.second);
    return ids;
  }
  std::vector<std::int64_t> ids;
  ids.reserve(taken.size());
  for (const auto& t : taken) ids.push_back(t.id);
  return ids;
}

// Ids that are not cached are left out, so the result may be shorter than ids.
std::vector<std::int64_t> RecordStoreBase::findVersions(const std::vector<std::int64_t>& ids) const {
  std::vector<std::int64_t> out;
  for (auto id : ids) {
    if (auto r = cached(id)) out.push_back(r->version);
  }
  return out;
}

// ---- Listeners and viewers ----

ChangedListenerId RecordStoreBase::addChangedListener(ChangedListener listener) {
  auto id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void RecordStoreBase::removeChangedListener(ChangedListenerId id) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
  if (it != listeners_.end()) listeners_.erase(it);
}

// A store without parent reporting passes 0, the same value that stands for a record without a
// parent. Because the walk uses a copy, a listener removed during it may still be called once.
void RecordStoreBase::callListeners(std::int64_t id, std::int64_t parentId, const char* step) {
  if (!settings_.listenersGetParent) parentId = 0;
  // A copy: a listener that adds or removes listeners does not disturb the walk.
  auto listeners = listeners_;
  for (auto& [listenerId, listener] : listeners) {
    // An exception is logged and goes no further, so the other listeners still run and the store
    // operation completes.
    try {
      listener(id, parentId);
    } catch (...) {
      log_.severe(std::string("Changed listener threw exception in ") + step + ": " +
                  errorText(std::current_exception()));
    }
  }
}

void RecordStoreBase::notifyListeners() {
  ZQChangeNotifier::notifyListeners();
  // The timer is a member: it is cancelled with the store.
  usedStorageTimer_ = engine::async::Timer::run(Millis(kDebounceMillis), [this] { notifyUsedStorage(); });
}

// The sum of the lengths of the records' JSON texts, which follows their content and not the
// memory the cache takes.
std::int64_t RecordStoreBase::usedStorage() const {
  std::int64_t size = 0;
  for (const auto& [id, entry] : cache_) {
    size += static_cast<std::int64_t>(text::length(Value(entry.record->toJson()).toString()));
  }
  return size;
}

void RecordStoreBase::notifyUsedStorage() { bus_.fire(UsedStorageEvent(settings_.entityClass, usedStorage())); }

// ---- Storing ----

bool RecordStoreBase::doUpdate(const Record& record, bool force, bool silent) {
  loopCheck_.check("RecordStoreBase::doUpdate");
  if (!record) return false;
  // A record without an id cannot be a key of the cache. A missing parent is refused only by
  // stores that require one.
  if (!record->id || (settings_.requireParentId && !record->parentId)) {
    if (settings_.requireParentId) {
      log_.warning("Received " + settings_.className + " with null id or parentId, ignoring: " + record->toString());
    } else if (settings_.warnNullId) {
      log_.warning("Received " + settings_.className + " with null id, ignoring: " + record->toString());
    }
    return false;
  }
  if (!keeps(*record)) return false;
  const auto id = *record->id;
  auto it = cache_.find(id);
  // An equal version means nothing new, so neither listeners nor viewers hear of it. The object
  // already in the cache always equals itself here, so storing it again after a change in place
  // needs force.
  if (it != cache_.end() && it->second.record->version == record->version && !force) return false;
  // The record goes into the cache first, so that onStored and the listeners already find it
  // there.
  putQuietly(record);
  onStored(record);
  callListeners(id, record->parentId.value_or(0), "_doUpdate");
  if (!silent) notifyListenersDebounced(kDebounceMillis);
  return true;
}

// Stores without a version test, listeners or notification; those are left to the caller. Only a
// new id is added to order_, which keeps that list free of duplicates.
void RecordStoreBase::putQuietly(const Record& record) {
  loopCheck_.check("RecordStoreBase::putQuietly");
  if (!record || !record->id) return;
  const auto id = *record->id;
  auto it = cache_.find(id);
  if (it == cache_.end()) {
    order_.push_back(id);
    cache_.emplace(id, Entry{record});
  } else {
    it->second.record = record;
  }
  // Raised for a replacement too, since the new record may have another parent or sort string.
  ++revision_;
}

void RecordStoreBase::makeRoomFor(std::size_t more) {
  const std::size_t wanted = order_.size() + more;
  // Beyond the room there is, at least doubled, so that many small fetches
  // still grow it geometrically.
  if (wanted > order_.capacity()) order_.reserve(std::max(wanted, 2 * order_.size()));
  if (static_cast<double>(wanted) > static_cast<double>(cache_.bucket_count()) * cache_.max_load_factor()) {
    cache_.reserve(std::max(wanted, 2 * cache_.size()));
  }
}

// Erases from cache_ inside the walk over order_, so both lose the same ids. No listener or viewer
// is told, and matches must not change the store itself.
void RecordStoreBase::removeQuietlyIf(const std::function<bool(const IDatabaseObject&)>& matches) {
  std::erase_if(order_, [&](std::int64_t id) {
    auto it = cache_.find(id);
    if (!matches(*it->second.record)) return false;
    ++revision_;
    cache_.erase(it);
    return true;
  });
}

void RecordStoreBase::doRemoveById(std::int64_t id) {
  loopCheck_.check("RecordStoreBase::doRemoveById");
  auto it = cache_.find(id);
  if (it == cache_.end()) return;
  // Read before the erase, which ends the life of the entry. The listeners run afterwards and no
  // longer find the record in the cache.
  const auto parentId = it->second.record->parentId.value_or(0);
  order_.erase(std::find(order_.begin(), order_.end(), id));
  cache_.erase(it);
  ++revision_;
  callListeners(id, parentId, "_doRemoveById");
  notifyListenersDebounced(kDebounceMillis);
}

// Changed listeners are not called for the records dropped; a derived store resets what it built
// from them in onCleared. Setting the customer to 0 makes the next user info event with a real
// customer count as a change, which triggers loading again.
void RecordStoreBase::doClear() {
  if (cache_.empty()) return;
  cache_.clear();
  order_.clear();
  ++revision_;
  loadedParents_.clear();
  unreadable_.clear();
  currentCustomerId_ = 0;
  onCleared();
  notifyListeners();
}

// ---- Service calls ----

std::string RecordStoreBase::label(StoreCall call, std::int64_t id) const {
  // A label function in the settings takes precedence; the plain names below serve stores without
  // one.
  if (settings_.label) return settings_.label(call, id, effectiveCustomerId());
  switch (call) {
    case StoreCall::fetchById:
    case StoreCall::afterCreate:
    case StoreCall::afterChange:
      return "findById";
    case StoreCall::bulkLoad:
      return "find";
  }
  return {};
}

Future<RecordStoreBase::Record> RecordStoreBase::callFindById(std::int64_t customerId, std::int64_t id,
                                                             std::string label) {
  // The closure gets its own copy of the function, so the call does not depend on this store's
  // member. A call without a result yields a null record, which doUpdate ignores.
  auto find = findById_;
  auto pending1 = ZQClientCallMixin::doClientCall<Record>(
      [find, customerId, id] { return find(customerId, id); }, ClientCallOptions<Record>{.description = label});
  auto result = co_await pending1;
  co_return result ? *result : nullptr;
}

Future<RecordStoreBase::Record> RecordStoreBase::fetchRecord(const Value& idValue, FetchByIdArgs args) {
  if (settings_.testRecordId && !isRecordId(idValue)) co_return nullptr;
  std::int64_t id = 0;
  if (idValue.isInt()) {
    id = idValue.asInt();
  } else {
    id = toRecordId(idValue);
  }
  // A cached record is returned as it is, with no look at whether the service has a newer version.
  if (args.ifNotPresent) {
    if (auto hit = cached(id)) co_return hit;
  }
  auto pending3 = callFindById(effectiveCustomerId(), id, label(StoreCall::fetchById, id));
  auto record = co_await guard_.bind(pending3);
  if (record && record->parentId && settings_.keepsLoadedParents) addLoadedParent(*record->parentId);
  // If the cache already holds this version it keeps its own object, so the record returned can be
  // a different object from the cached one.
  doUpdate(record, false, args.silent);
  co_return record;
}

Future<ModelPtr> RecordStoreBase::fetchModelById(const Value& id, FetchByIdArgs args) {
  return fetchRecord(id, args).then([](const Record& r) { return ModelPtr(r); });
}

// refreshing_ is set from the scheduling until the queue has been emptied, so a single loop runs
// at a time. Records queued meanwhile are picked up by its while test.
void RecordStoreBase::refetch(std::int64_t customerId, std::int64_t id, StoreCall call) {
  if (!refreshQueue_.add(customerId, id, call) || refreshing_) return;
  // After the notifications delivered with this one: they join the batch.
  refreshing_ = true;
  engine::async::scheduleMicrotask(guard_.bind([this] { refreshWaiting(); }));
}

Future<void> RecordStoreBase::refreshWaiting() {
  while (!refreshQueue_.empty()) {
    // Notified again from here on, a record is fetched again after this batch.
    RefreshQueue::Batch batch = refreshQueue_.take(kRefreshBatch);
    const std::int64_t customerId = batch.customerId;
    const std::vector<std::int64_t>& ids = batch.ids;
    const std::vector<StoreCall>& calls = batch.calls;
    std::vector<Record> records;
    // A lone id goes through the single call, which carries the label of its own event.
    if (findByIds_ && ids.size() > 1) {
      auto find = findByIds_;
      auto pending = ZQClientCallMixin::doClientCall<std::vector<Record>>(
          [find, customerId, ids] { return find(customerId, ids); },
          ClientCallOptions<std::vector<Record>>{.description = "findByIds"});
      auto found = co_await guard_.bind(pending);
      // Without a result the records stay empty, nothing is stored from this batch, and the loop
      // goes on to the next one.
      if (found) records = std::move(*found);
    } else {
      std::vector<Future<Record>> reads;
      // The reads are all created before the first is awaited, and the records are stored after
      // the last has arrived, in the order of ids.
      for (std::size_t i = 0; i < ids.size(); ++i) reads.push_back(callFindById(customerId, ids[i], label(calls[i], ids[i])));
      for (auto& read : reads) records.push_back(co_await guard_.bind(read));
    }
    // Unforced, so a record whose version has not changed causes no notification.
    for (const Record& record : records) doUpdate(record, false, false);
  }
  refreshing_ = false;
}

// ---- Event handlers ----

bool RecordStoreBase::accepts(std::int64_t, std::int64_t customerId) const {
  // Without the customer filter, events of any customer pass, and the refetch uses the customer
  // named in the event.
  return !settings_.filterByCustomer || customerId == effectiveCustomerId();
}

void RecordStoreBase::EB_UserIsImpersonating() {
  ZQTracerMixin::trace(log_, "EB_UserIsImpersonating");
  // Nothing is cleared while impersonation is on. Once it is off, the cache survives only if the
  // user's customer is the one last loaded for: with 12 cached, customer 12 keeps it and 15 or
  // none clears it.
  if (userInfo_->impersonatesUser()) return;
  auto customer = userInfo_->customerId();
  if (!customer || *customer != currentCustomerId_) doClear();
}

void RecordStoreBase::EB_SignedOut() {
  ZQTracerMixin::trace(log_, "EB_SignedOut");
  doClear();
}

void RecordStoreBase::EB_UserInfoModel() {
  ZQTracerMixin::trace(log_, "EB_UserInfoModel");
  if (!userInfo_->isSignedIn() || !userInfo_->hasConnection()) return;
  auto customer = userInfo_->customerId().value_or(0);
  if (customer == currentCustomerId_) return;
  // Set before the call, so that onCustomerChanged runs with the new customer in place and a
  // repeated event for the same one stops at the test above. No customer counts as 0, the value
  // doClear leaves.
  currentCustomerId_ = customer;
  onCustomerChanged();
}

void RecordStoreBase::EB_EntityCreated(const TavrixEntityCreated& event) {
  if (event.className != settings_.className || !accepts(event.id, event.customerId)) return;
  ZQTracerMixin::trace(log_, "EB_EntityCreated " + event.toString());
  // Only the class, id and customer of the event are used; the record itself is read from the
  // service.
  refetch(event.customerId, event.id, StoreCall::afterCreate);
}

void RecordStoreBase::EB_EntityChanged(const TavrixEntityChanged& event) {
  if (event.className != settings_.className || !accepts(event.id, event.customerId)) return;
  ZQTracerMixin::trace(log_, "EB_EntityChanged " + event.toString());
  refetch(event.customerId, event.id, StoreCall::afterChange);
}

void RecordStoreBase::EB_NotificationsResumed() {
  ZQTracerMixin::trace(log_, "EB_NotificationsResumed");
  // Every cached record is read again, as a fresh subscription would find it.
  const std::int64_t customerId = effectiveCustomerId();
  // refetch only queues the ids, and the reads start in a later microtask, so order_ does not
  // change under this loop.
  for (std::int64_t id : order_) refetch(customerId, id, StoreCall::afterChange);
}

void RecordStoreBase::EB_EntityDeleted(const TavrixEntityDeleted& event) {
  if (event.className != settings_.className || !accepts(event.id, event.customerId)) return;
  ZQTracerMixin::trace(log_, "EB_EntityDeleted " + event.toString());
  // Removal needs no service call, and an id that is not cached changes nothing.
  doRemoveById(event.id);
}

}  // namespace tavrix
