#pragma once

// The record store: an id-keyed cache of the records of one service class,
// kept current from the record notifications on the event bus. Every record
// store of the system is this one class with its own settings (which rules
// apply) and its own service calls; the stores that have operations of their
// own derive from it.
//
// Two kinds of observers: changed listeners are called at once with (id,
// parent id) for every record stored, replaced or removed; viewers (the
// change notifier's listeners) are notified after a 30 ms debounce, and each
// burst of viewer notifications is followed, 30 ms after its last one, by a
// UsedStorageEvent.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/mixins/zq_client_call_mixin.h"
#include "core/models/record_stores/i_record_provider.h"
#include "core/models/record_stores/refresh_queue.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "core/values/entity_class.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/timer.h"
#include "engine/log/logger.h"

namespace tavrix {

class TavrixEntityCreated;
class TavrixEntityChanged;
class TavrixEntityDeleted;
class IDatabaseObject;

// Called with (record id, parent id); the parent id is 0 in the stores whose
// listeners take the record id alone, and for a record without parent.
using ChangedListener = std::function<void(std::int64_t id, std::int64_t parentId)>;
using ChangedListenerId = std::uint64_t;

// The store's labels of its service calls.

// What differs between the record stores, beside their service calls.
struct RecordStoreSettings {
  std::string className;  // of the records and of their notifications
  EntityClass entityClass = EntityClass::TavrixFile;
  std::string loggerName;
  // fetchById gives none for an id that is no record id, without a call.
  bool testRecordId = true;
  // A record without parent id is not stored (with a warning).
  bool requireParentId = false;
  // A record without id is reported at WARNING (else it is skipped silently).
  bool warnNullId = false;
  // The store keeps the set of loaded parents.
  bool keepsLoadedParents = false;
  // Notifications are taken for the effective customer only.
  bool filterByCustomer = true;
  // findIds: true takes the records under the normalised parentId; false
  // ignores parentId and takes every record.
  bool findIdsByParent = true;
  // findIds: the default order is the record id instead of the sort string.
  bool sortById = false;
  // The changed listeners receive the parent id.
  bool listenersGetParent = true;
  // The labels of the service calls.
  std::function<std::string(StoreCall, std::int64_t id, std::int64_t customerId)> label = nullptr;
};

class RecordStoreBase : public IRecordProvider {
 public:
  using Record = std::shared_ptr<IDatabaseObject>;
  // The single-record read of the store's endpoint.
  using FindById = std::function<engine::async::Future<Record>(std::int64_t customerId, std::int64_t id)>;
  // The single-record read of a persister whose findById(customerId, id)
  // yields a shared R; the persister outlives the store.
  template <class R, class P>
  static FindById findByIdOf(P& persister) {
    return [&persister](std::int64_t customerId, std::int64_t id) {
      return persister.findById(customerId, id).then([](const std::shared_ptr<R>& r) { return Record(r); });
    };
  }

  RecordStoreBase(EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo, RecordStoreSettings settings,
                  FindById findById, std::optional<std::int64_t> fixedCustomerId = std::nullopt);
  ~RecordStoreBase() override;

  // ---- IRecordProvider ----
  ModelPtr findModelById(std::int64_t id) const override;
  engine::async::Future<ModelPtr> fetchModelById(const Value& id, FetchByIdArgs args = {}) override;
  std::vector<std::int64_t> findIds(const FindIdsArgs& args = {}) const override;
  std::vector<std::int64_t> findVersions(const std::vector<std::int64_t>& ids) const override;
  std::size_t length() const override { return order_.size(); }
  std::size_t unreadableCount(const Value& parentId) const override;
  std::size_t tooLargeCount(const Value& parentId) const override;

  // The cached records, in the order their ids were first stored.
  std::vector<Record> findAll() const;
  // The cached records whose parent id equals the normalised parent id.
  std::vector<Record> findRecordsByParentId(const Value& parentId) const;
  // How many of them there are, without making the list.
  std::size_t countByParentId(const Value& parentId) const;

  ChangedListenerId addChangedListener(ChangedListener listener);
  void removeChangedListener(ChangedListenerId id);

  // Notifies the viewers at once and (re)starts the 30 ms wait for the
  // used-storage announcement.
  void notifyListeners() override;
  // Fires UsedStorageEvent with the entity class and the summed UTF-16
  // length of the records' printed JSON maps.
  void notifyUsedStorage();
  std::int64_t usedStorage() const;

  // Disconnects the bus handlers, clears the store and disposes the notifier.
  void dispose() override;

  // The fixed customer id when one was given, else the current one.
  std::int64_t effectiveCustomerId() const { return fixedCustomerId_ ? *fixedCustomerId_ : currentCustomerId_; }
  std::int64_t currentCustomerId() const { return currentCustomerId_; }
  std::optional<std::int64_t> fixedCustomerId() const { return fixedCustomerId_; }
  bool isLoadedParent(std::int64_t parentId) const { return loadedParents_.contains(parentId); }
  const std::set<std::int64_t>& loadedParents() const { return loadedParents_; }
  const RecordStoreSettings& settings() const { return settings_; }

 protected:
  // Stores the record when it is new, its version differs, or force holds;
  // calls the changed listeners; requests a debounced viewer notification
  // unless silent. Returns whether it stored.
  bool doUpdate(const Record& record, bool force = false, bool silent = false);
  void doRemoveById(std::int64_t id);
  // Puts the record under its id without any test, listener or notification.
  void putQuietly(const Record& record);
  // Makes room for as many more records as a fetch is about to store, at
  // once rather than by doubling: a store filled by one large fetch keeps
  // no room it does not use.
  void makeRoomFor(std::size_t more);
  // Drops the records that match, without listener or notification.
  void removeQuietlyIf(const std::function<bool(const IDatabaseObject&)>& matches);
  // Empties a non-empty store and notifies the viewers at once.
  void doClear();
  // Reads one record through the client-call wrapper; none after a failure.
  engine::async::Future<Record> callFindById(std::int64_t customerId, std::int64_t id, std::string label);
  // Runs a stream of records (open() gives a Stream<std::shared_ptr<R>>)
  // through the client-call wrapper, storing every record silently as it
  // arrives: those of one delivery in one go.
  // The records that cannot be read at all, and those too large to be read,
  // are counted under unreadableParent (the normalised parent id, none for
  // the stores that list without parents); startUnreadableCount forgets the
  // counts of a parent as its fetch begins.
  template <class Open>
  // onEnding: see ZQClientCallMixin::doClientStream.
  engine::async::Future<void> loadStream(Open open, std::string label, std::function<void()> onEnding = {},
                                         std::optional<std::int64_t> unreadableParent = std::nullopt);
  void startUnreadableCount(std::optional<std::int64_t> parent) { unreadable_.erase(parent); }
  engine::async::Future<Record> fetchRecord(const Value& id, FetchByIdArgs args);
  std::string label(StoreCall call, std::int64_t id) const;
  Record cached(std::int64_t id) const;
  void addLoadedParent(std::int64_t parentId) { loadedParents_.insert(parentId); }
  void setCurrentCustomerId(std::int64_t id) { currentCustomerId_ = id; }

  // ---- Event handlers; the stores change the rules that differ ----
  virtual void EB_UserIsImpersonating();
  virtual void EB_SignedOut();
  virtual void EB_UserInfoModel();
  virtual void EB_EntityCreated(const TavrixEntityCreated& event);
  virtual void EB_EntityChanged(const TavrixEntityChanged& event);
  virtual void EB_EntityDeleted(const TavrixEntityDeleted& event);
  // The notification streams came back after a gap: the cached records are
  // fetched again (in the refreshes' batches).
  virtual void EB_NotificationsResumed();
  // After the current customer id changed in EB_UserInfoModel.
  virtual void onCustomerChanged() {}
  // After doClear emptied the cache (ids and settings that go with it).
  virtual void onCleared() {}
  // After doUpdate put a record into the cache, before the listeners hear of it.
  virtual void onStored(const Record& record) {}
  // Whether the store takes a record at all (before any version test).
  virtual bool keeps(const IDatabaseObject& record) const { return true; }
  // Whether a notification of the store's class passes the store's filters.
  virtual bool accepts(std::int64_t id, std::int64_t customerId) const;
  // Fetches the notified record again and stores it (not silent). The
  // refreshes are coalesced: a record notified again while its refresh
  // waits is fetched once, and the waiting ones are fetched on a later turn,
  // in batches of up to kRefreshBatch through findByIds where the store has
  // it (setFindByIds), else one call each, kRefreshBatch at a time, after
  // the notifications delivered with the first one; those that come while a
  // batch is on its way join the next. A burst of notifications costs as
  // many records as it names, in few calls.
  void refetch(std::int64_t customerId, std::int64_t id, StoreCall call);
  static constexpr std::size_t kRefreshBatch = 500;
  // The many-record read of the store's endpoint, for the refreshes.
  using FindByIds = std::function<engine::async::Future<std::vector<Record>>(std::int64_t customerId,
                                                                             std::vector<std::int64_t> ids)>;
  void setFindByIds(FindByIds find) { findByIds_ = std::move(find); }

  EventBus& bus_;
  std::shared_ptr<IStoreUserInfo> userInfo_;
  engine::log::Logger& log_;
  std::optional<std::int64_t> fixedCustomerId_;

 private:
  void connect();
  void disconnect();
  void callListeners(std::int64_t id, std::int64_t parentId, const char* step);

  struct Entry {
    Record record;
    // The version the record had when it was last sorted among its
    // siblings: a record changed in place under the same pointer sorts
    // them again.
    mutable std::int64_t sortedVersion = 0;
  };
  // An id with its entry, as the cache holds them (their place never moves).
  using Slot = std::pair<const std::int64_t, Entry>;
  // The entries under one parent (all of them, for a store that lists
  // without parents) in sort-string order, kept until a record is stored or
  // removed: the recomputes of a list over an unchanged folder sort it once.
  // The sort strings are made for the sort and not kept.
  const std::vector<const Slot*>& sortedUnder(const std::optional<std::int64_t>& parent) const;

  RecordStoreSettings settings_;
  FindById findById_;
  // The cached ids in the order they were first stored.
  std::vector<std::int64_t> order_;
  std::unordered_map<std::int64_t, Entry> cache_;
  // Counts every record stored or removed; the sorted entries are of the
  // revision sortedRevision_.
  std::uint64_t revision_ = 1;
  mutable std::uint64_t sortedRevision_ = 0;
  mutable std::map<std::optional<std::int64_t>, std::vector<const Slot*>> sorted_;
  std::set<std::int64_t> loadedParents_;
  struct LeftOut {
    std::size_t unreadable = 0;
    std::size_t tooLarge = 0;
  };
  std::map<std::optional<std::int64_t>, LeftOut> unreadable_;
  const LeftOut* leftOutUnder(const Value& parentId) const;
  std::int64_t currentCustomerId_ = 0;
  std::vector<std::pair<ChangedListenerId, ChangedListener>> listeners_;
  ChangedListenerId nextListenerId_ = 1;
  engine::async::ScopedTimer usedStorageTimer_;
  bool connected_ = false;

  // The refreshes that wait.
  engine::async::Future<void> refreshWaiting();
  FindByIds findByIds_;
  RefreshQueue refreshQueue_;
  bool refreshing_ = false;

 protected:
  // The coroutines and callbacks of the store and of the stores derived from
  // it wait through it: none runs once the store is destroyed. Last, so that
  // it goes first.
  engine::async::LifetimeGuard guard_;
};

template <class Open>
engine::async::Future<void> RecordStoreBase::loadStream(Open open, std::string label, std::function<void()> onEnding,
                                                        std::optional<std::int64_t> unreadableParent) {
  using Records = std::invoke_result_t<Open&>;
  using R = typename Records::value_type;
  auto store = inBatches(guard_.bind([this](std::span<const R> records) {
    for (const R& record : records) doUpdate(record, false, true);
  }));
  return ZQClientCallMixin::doClientStream<R>(
      std::move(open), std::move(label), std::move(store), std::move(onEnding),
      guard_.bind([this, unreadableParent](ZQClientCallMixin::Unreadable why) {
        LeftOut& left = unreadable_[unreadableParent];
        ++(why == ZQClientCallMixin::Unreadable::tooLarge ? left.tooLarge : left.unreadable);
      }));
}

// The typed face of a store of records of class R.
template <class R>
class RecordStore : public RecordStoreBase {
 public:
  using RecordStoreBase::RecordStoreBase;

  // The cached record, or null.
  std::shared_ptr<R> findById(std::int64_t id) const { return std::static_pointer_cast<R>(cached(id)); }
  engine::async::Future<std::shared_ptr<R>> fetchById(const Value& id, FetchByIdArgs args = {}) {
    return fetchRecord(id, args).then([](const Record& r) { return std::static_pointer_cast<R>(r); });
  }
  // Every cached record, in cache order.
  std::vector<std::shared_ptr<R>> find() const { return cast(findAll()); }
  std::vector<std::shared_ptr<R>> findByParentId(const Value& parentId) const {
    return cast(findRecordsByParentId(parentId));
  }

 protected:
  static std::vector<std::shared_ptr<R>> cast(const std::vector<Record>& records) {
    std::vector<std::shared_ptr<R>> out;
    out.reserve(records.size());
    for (const auto& r : records) out.push_back(std::static_pointer_cast<R>(r));
    return out;
  }
};

}  // namespace tavrix
