// The twelve record stores share one set of rules; the table below runs each
// rule over every store, and the tests after it cover what only one store does.

#include <gmock/gmock.h>

#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user_setting.h"
#include "tests/core/record_stores/store_fixture.h"

namespace tavrix::testing {
namespace {

using engine::async::Millis;
using ::testing::ElementsAre;

// Runs the same rules over each row of a table of stores. A row gives the record class, the
// service endpoint, an optional parent and a function that builds the store; the fixture calls
// that function while it is constructed, and attaches its listeners in SetUp. The tests begin by
// caching record 101 and resetting the counters, then send a notification, event or fetch and
// compare the cache, the calls, and what viewers and changed listeners heard. Time moves only
// through the scheduler, so the delays can be checked to the millisecond.
struct StoreCase {
  const char* name;
  EntityClass klass;
  const char* endpoint;
  // The store's records hang under a parent (files, folders, histories, items).
  std::optional<std::int64_t> parent;
  // The second argument is a slot owned by the fixture, for a definitions store that the built
  // store depends on; a maker with no such need leaves it null.
  std::function<std::unique_ptr<RecordStoreBase>(StoreFixture&, std::unique_ptr<MetadataDefinitionsStore>&)> make;
  // Extra wire fields of a seeded record.
  std::function<void(fake::Json&)> patch = nullptr;
};

// Fits the stores whose constructor needs only client, bus and user; others need a maker of their
// own in the table.
template <class S>
std::function<std::unique_ptr<RecordStoreBase>(StoreFixture&, std::unique_ptr<MetadataDefinitionsStore>&)> simple() {
  return [](StoreFixture& f, std::unique_ptr<MetadataDefinitionsStore>&) {
    return std::make_unique<S>(f.client, f.bus, f.user);
  };
}

const StoreCase kStores[] = {
    {"FilesStore", EntityClass::TavrixFile, "tavrixFilePersister", 500, simple<FilesStore>()},
    {"FoldersStore", EntityClass::TavrixFolder, "tavrixFolderPersister", 500,
     [](StoreFixture& f, std::unique_ptr<MetadataDefinitionsStore>& defs) -> std::unique_ptr<RecordStoreBase> {
       // The folders' definitions store reports under another class; it stays empty.
       defs = std::make_unique<MetadataDefinitionsStore>(f.client, f.bus, f.user);
       // The definitions store is passed by reference, so the slot has to keep it alive for as
       // long as the folders store exists.
       return std::make_unique<FoldersStore>(f.client, f.bus, nullptr, f.user, *defs);
     }},
    {"MetadataDefinitionsStore", EntityClass::TavrixMetadataDefinition, "tavrixMetadataDefinitionPersister",
     std::nullopt, simple<MetadataDefinitionsStore>()},
    {"UsersStore", EntityClass::TavrixUser, "tavrixUserPersister", std::nullopt, simple<UsersStore>()},
    {"UserGroupsStore", EntityClass::TavrixUserGroup, "tavrixUserGroupPersister", std::nullopt,
     simple<UserGroupsStore>()},
    {"ImportDefinitionsStore", EntityClass::TavrixImportDefinition, "tavrixImportDefinitionPersister", std::nullopt,
     simple<ImportDefinitionsStore>()},
    {"UserSettingsStore", EntityClass::TavrixUserSetting, "tavrixUserSettingPersister", std::nullopt,
     simple<UserSettingsStore>(), [](fake::Json& j) { j["userId"] = 70; }},
    {"CustomersStore", EntityClass::TavrixCustomer, "tavrixCustomerPersister", std::nullopt, simple<CustomersStore>()},
    {"CardsStore", EntityClass::TavrixCard, "tavrixCardPersister", std::nullopt, simple<CardsStore>()},
    {"HistoriesStore", EntityClass::TavrixHistory, "tavrixHistoryPersister", 500, simple<HistoriesStore>()},
    {"ShopCartsStore", EntityClass::TavrixShopCart, "tavrixShopCartPersister", std::nullopt,
     simple<ShopCartsStore>()},
    {"ShopCartItemsStore", EntityClass::TavrixShopCartItem, "tavrixShopCartItemPersister", 500,
     simple<ShopCartItemsStore>()},
};

class EveryStore : public StoreFixture, public ::testing::WithParamInterface<StoreCase> {
 protected:
  // Must stay declared before the store: the store's initializer fills this member, and members
  // are destroyed in reverse order, so the folders store goes before the definitions it refers to.
  std::unique_ptr<MetadataDefinitionsStore> definitions;
  std::unique_ptr<RecordStoreBase> store = GetParam().make(*this, definitions);
  int viewerCalls = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> heard;

  void SetUp() override {
    store->addListener([this] { ++viewerCalls; });
    store->addChangedListener([this](std::int64_t id, std::int64_t parent) { heard.emplace_back(id, parent); });
  }
  void TearDown() override {
    // The dependent store is disposed first, while its definitions store is still working; the
    // slot is null for the other rows.
    store->dispose();
    if (definitions) definitions->dispose();
  }
  std::string className() const { return std::string(entityClassName(GetParam().klass)); }
  // Seeding an id again with a higher version changes what the service holds, not what the store
  // has cached; tests use this to prepare the answer to a later fetch.
  void seedRecord(std::int64_t id, std::int64_t version, std::int64_t customer = 7) {
    auto json = recordJson(GetParam().klass, id, customer, GetParam().parent, "rec" + std::to_string(id), version);
    // Applied after the common fields, so a row can add to them or override them.
    if (GetParam().patch) GetParam().patch(json);
    records.seed(className(), json);
  }
  // Signs in, lets every load that follows end, and caches record 101.
  void startWithCachedRecord() {
    seedRecord(101, 1);
    signIn();
    deliverAndSettle();
    // 100 ms is longer than the 30 ms viewer delay and the 30 ms storage delay together, so
    // nothing from the load is still waiting.
    scheduler.advance(Millis(100));
    // If the sign-in has already loaded the record this is served from the cache; otherwise it is
    // fetched now. Either way record 101 is cached afterwards.
    auto fetched = settle(store->fetchModelById(Value(101), {.ifNotPresent = true, .silent = true}));
    ASSERT_TRUE(fetched);
    scheduler.advance(Millis(100));
    // Reset only after the second wait, or a late notification from the set-up would be counted in
    // the test itself.
    viewerCalls = 0;
    heard.clear();
    usedStorage.clear();
  }
  // Gives -1 for a record that is not cached, which no seeded version equals.
  std::int64_t cachedVersion(std::int64_t id) const {
    auto model = store->findModelById(id);
    return model ? static_cast<const IDatabaseObject&>(*model).version : -1;
  }
};

TEST_P(EveryStore, ChangeNotificationReplacesTheRecordAndNotifiesViewersOnceAfterTheDebounce) {
  startWithCachedRecord();
  // The service has to hold version 2 before the notifications go out, since the store fetches the
  // record in answer to them.
  seedRecord(101, 2);
  // Sent twice on purpose: the viewers must still hear once.
  changed(className(), 101, 7, 2, GetParam().parent);
  changed(className(), 101, 7, 2, GetParam().parent);
  pump([&] { return cachedVersion(101) == 2; });
  deliverAndSettle();
  EXPECT_EQ(viewerCalls, 0);
  // 29 ms and then 1 ms more pin the delay at exactly 30 ms.
  scheduler.advance(Millis(29));
  EXPECT_EQ(viewerCalls, 0);
  scheduler.advance(Millis(1));
  EXPECT_EQ(viewerCalls, 1);
  // Changed listeners are checked for the first entry only, not for a count; the single
  // notification is promised to viewers.
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front().first, 101);
  // The used storage follows 30 ms after the viewers heard.
  scheduler.advance(Millis(30));
  ASSERT_EQ(usedStorage.size(), 1u);
  EXPECT_EQ(usedStorage[0].first, GetParam().klass);
  EXPECT_GT(usedStorage[0].second, 0);
}

TEST_P(EveryStore, NotificationsOfAnotherClassOrCustomerAreIgnored) {
  startWithCachedRecord();
  // With a newer version waiting in the service, a notification followed by mistake would show
  // both as an extra call and as version 2 in the cache.
  seedRecord(101, 2);
  const auto before = calls(GetParam().endpoint, "findById");
  changed("TavrixSomethingElse", 101, 7, 2, GetParam().parent);
  // Left out for the customers store, which follows changes whatever customer they carry.
  if (GetParam().klass != EntityClass::TavrixCustomer) changed(className(), 101, 8, 2, GetParam().parent);
  deliverAndSettle();
  EXPECT_EQ(calls(GetParam().endpoint, "findById"), before);
  EXPECT_EQ(cachedVersion(101), 1);
}

TEST_P(EveryStore, DeleteNotificationRemovesTheRecord) {
  startWithCachedRecord();
  deleted(className(), 101, 7, GetParam().parent);
  deleted(className(), 999, 7, GetParam().parent);  // not cached: nothing
  deliver();
  EXPECT_FALSE(store->findModelById(101));
  // The changed listener hears of the removal at once, before the clock moves, and only for the
  // cached record; the viewers follow after 30 ms.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].first, 101);
  scheduler.advance(Millis(30));
  EXPECT_EQ(viewerCalls, 1);
}

TEST_P(EveryStore, SignOutClearsTheStoreAndAnnouncesItsEmptyStorage) {
  startWithCachedRecord();
  bus.fire(SignedOutEvent());
  deliver();
  EXPECT_TRUE(store->isEmpty());
  // Sign-out tells the viewers without the 30 ms delay and tells the changed listeners nothing;
  // only the storage report, now zero, still waits.
  EXPECT_EQ(viewerCalls, 1);
  EXPECT_TRUE(heard.empty());
  scheduler.advance(Millis(30));
  ASSERT_EQ(usedStorage.size(), 1u);
  EXPECT_EQ(usedStorage[0], std::make_pair(GetParam().klass, std::int64_t{0}));
  // A second sign-out on the empty store notifies nobody.
  bus.fire(SignedOutEvent());
  deliver();
  EXPECT_EQ(viewerCalls, 1);
}

TEST_P(EveryStore, FetchByIdServesTheCacheAndAsksAgainOnlyWhenTold) {
  startWithCachedRecord();
  const auto before = calls(GetParam().endpoint, "findById");
  auto cached = settle(store->fetchModelById(Value(101)));
  // The very same object is returned, not an equal copy.
  EXPECT_EQ(cached, store->findModelById(101));
  EXPECT_EQ(calls(GetParam().endpoint, "findById"), before);
  // Asked again with the same version: cache, listeners and viewers stay.
  auto again = settle(store->fetchModelById(Value(101), {.ifNotPresent = false, .silent = false}));
  EXPECT_TRUE(again);
  EXPECT_EQ(calls(GetParam().endpoint, "findById"), before + 1);
  EXPECT_EQ(store->findModelById(101), cached);
  scheduler.advance(Millis(100));
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(viewerCalls, 0);
}

TEST_P(EveryStore, AThrowingListenerDoesNotKeepTheOthersFromHearing) {
  startWithCachedRecord();
  int after = 0;
  // Registered between the SetUp listener and the counting one, so the checks cover a listener
  // before the throwing one and one after it.
  store->addChangedListener([](std::int64_t, std::int64_t) { throw std::runtime_error("listener failed"); });
  store->addChangedListener([&after](std::int64_t, std::int64_t) { ++after; });
  deleted(className(), 101, 7, GetParam().parent);
  deliver();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_P(EveryStore, AUsedStorageRequestIsAnsweredAtOnceWithTheStoresClass) {
  startWithCachedRecord();
  bus.fire(UsedStorageRequestEvent());
  // No time is advanced: unlike the report after a change, the answer to a request comes with the
  // delivery itself.
  deliver();
  // The folders store's own definitions store answers too, under its class.
  if (definitions) {
    std::erase_if(usedStorage, [](const auto& e) { return e.first == EntityClass::TavrixMetadataDefinition; });
  }
  ASSERT_EQ(usedStorage.size(), 1u);
  EXPECT_EQ(usedStorage[0].first, GetParam().klass);
  EXPECT_GT(usedStorage[0].second, 0);
}

// The row's name becomes the last part of the test name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(RecordStores, EveryStore, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrix::testing
