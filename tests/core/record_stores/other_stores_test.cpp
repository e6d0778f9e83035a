// What only one store does: the metadata definitions' look-ups, the users'
// role gate, the settings of one user, the customers' sign-in load.

#include <gmock/gmock.h>

#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/i_widget_factory.h"
#include "engine/view/basic_views.h"
#include "metadata/input_types/input_types.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_history.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_setting.h"
#include "tests/core/record_stores/store_fixture.h"

namespace tavrix::testing {
namespace {

using engine::async::Millis;
using ::testing::ElementsAre;

// Runs one store at a time against the fake service and checks behaviour particular to it. A test
// seeds records, brings the store to its state by an event on the bus or an explicit fetch, waits
// with pump or settle until the answers are in, and then reads the cache or counts the calls made.
// The helpers add the wire fields that definitions and settings have beyond a common record.
// Stores are built on the fixture's client, bus and user, so changes to that user model reach
// them, and each test disposes its own store at the end.
class OtherStores : public StoreFixture {
 public:
  fake::Json definition(std::int64_t id, std::int64_t customer, std::string name, std::string inputType,
                        bool active = true) {
    auto json = recordJson(EntityClass::TavrixMetadataDefinition, id, customer, std::nullopt, std::move(name));
    json["inputType"] = std::move(inputType);
    json["active"] = active;
    return records.seed("TavrixMetadataDefinition", json);
  }
  fake::Json setting(std::int64_t id, std::int64_t customer, std::int64_t userId, std::string name) {
    auto json = recordJson(EntityClass::TavrixUserSetting, id, customer, std::nullopt, std::move(name));
    json["userId"] = userId;
    return records.seed("TavrixUserSetting", json);
  }
};

TEST_F(OtherStores, MetadataDefinitionsOfAnotherCustomerAreFoundByNameButNotListed) {
  MetadataDefinitionsStore store{client, bus, user};
  definition(5, 7, "colour", "Text");
  definition(3, 7, "size", "Number", false);
  definition(8, 9, "region", "Text");
  signIn();
  deliver();
  // Sign-in brings only the two definitions of customer 7; the one of customer 9 enters the cache
  // by the explicit fetch that follows.
  pump([&] { return store.length() == 2; });
  settle(store.fetchForCustomer(9));
  EXPECT_TRUE(store.findByName("region"));
  auto ids = store.findIds();
  // The inactive definition 3 is listed too: this look-up narrows by customer, not by the active
  // flag.
  EXPECT_THAT(ids, ::testing::UnorderedElementsAre(5, 3));
  // Names come back in the order of the ids asked for, and the unknown id 99 is skipped without
  // leaving a gap.
  EXPECT_THAT(store.findNamesFromIds(std::vector<std::int64_t>{5, 99, 3}), ElementsAre("colour", "size"));
  // Here the rule is the other way round: the inactive "size" is left out, while "region" of
  // customer 9 is included.
  EXPECT_THAT(store.findAllNames(), ElementsAre("colour", "region"));
  // The two are "colour" of customer 7 and "region" of customer 9, so the look-up by input type
  // spans customers as well.
  EXPECT_EQ(store.findAllByInputType("Text").size(), 2u);
  store.dispose();
}

TEST_F(OtherStores, TheProgramsInputTypeRegistryDecidesWhichDefinitionsApplyToARecordClass) {
  const auto& types = InputTypes::instance();
  ASSERT_EQ(types.all().size(), 36u);
  EXPECT_EQ(types.all().front().inputType(), "BrandList");
  EXPECT_EQ(types.all().back().inputType(), "WorkflowSelect");
  // The look-up is exact, case included: "textinput" finds nothing although "TextInput" is a
  // registered type.
  for (const char* unknown : {"UserLink", "", "textinput"}) EXPECT_FALSE(types.find(unknown)) << unknown;
  // An assertion rather than an expectation, because the next line dereferences the result.
  ASSERT_TRUE(types.find("StockItem"));
  EXPECT_EQ(types.find("StockItem")->viewerTagName(), "zq-metadata-viewer-dummy");
  EXPECT_EQ(types.find("ShopMetadataFieldComboBox")->inputTagName(), "");
  EXPECT_FALSE(types.find("ParallelReviewers")->isAllowedOn("TavrixUser"));
  EXPECT_TRUE(types.find("TextInput")->isAllowedOn("TavrixUser"));

  // A store given no registry of its own reads the program's.
  MetadataDefinitionsStore store{client, bus, user};
  definition(1, 7, "title", "TextInput");
  definition(2, 7, "reviewers", "ParallelReviewers");
  definition(3, 7, "locked", "LockedByApprovalCheckBox");
  definition(4, 7, "limit", "ShopOrderAmountLimitInput");
  // No such type is registered, so this definition is loaded and counted among the five but
  // appears in none of the three class lists below.
  definition(5, 7, "link", "UserLink");
  signIn();
  deliver();
  pump([&] { return store.length() == 5; });
  auto names = [](const auto& definitions) {
    std::vector<std::string> out;
    for (const auto& d : definitions) out.push_back(d->name);
    return out;
  };
  // "locked" applies to folders but not to files, and "reviewers" to files but not to folders; the
  // order of the names is not part of the check.
  EXPECT_THAT(names(store.findAllForClass("TavrixFolder")), ::testing::UnorderedElementsAre("title", "locked", "limit"));
  EXPECT_THAT(names(store.findAllForClass("TavrixFile")), ::testing::UnorderedElementsAre("title", "reviewers", "limit"));
  EXPECT_THAT(names(store.findAllForClass("TavrixUser")), ElementsAre("title"));
  store.dispose();
}

// Components of two tags; the table tag's component renders the form only.
struct TwoViewers : IWidgetFactory {
  // The two views are built once and handed out again by each builder, so a test can tell by
  // pointer comparison which component it was given.
  engine::view::ViewPtr text = engine::view::Text("text");
  engine::view::ViewPtr table = engine::view::Text("table");
  engine::view::ViewPtr create(const std::string& tag, const engine::view::KeyPtr& key = {},
                               const ValueMapPtr& parameters = {}) const override {
    // Creation goes through the builder look-up, so an unknown tag gives a null view here and no
    // builder there, and the two cannot disagree.
    auto builder = factory(tag);
    return builder ? (*builder)(key, parameters) : nullptr;
  }
  std::optional<Builder> factory(const std::string& tag) const override {
    // The builder captures this factory by pointer and must not be called after the factory is
    // gone.
    if (tag == "zq-text-viewer") return Builder([this](auto&&, auto&&) { return text; });
    if (tag == "zq-table-viewer") return Builder([this](auto&&, auto&&) { return table; });
    return std::nullopt;
  }
};

TEST_F(OtherStores, ViewersLeaveOutInactiveDefinitionsAndTypesWithoutAFittingComponent) {
  MetadataDefinitionsStore store{client, bus, user};
  // Replaces the program's registry for this store, giving one type for each case: a fitting
  // component, no viewer tag, a component for forms only, and a tag the factory does not know.
  store.setInputTypes([] {
    return std::vector<MetadataInputTypeInfo>{
        {.inputType = "Text", .viewerTagName = "zq-text-viewer"},
        {.inputType = "Hidden", .viewerTagName = ""},
        {.inputType = "Grid", .viewerTagName = "zq-table-viewer"},
        {.inputType = "Gone", .viewerTagName = "zq-missing-viewer"},
    };
  });
  definition(1, 7, "title", "Text");
  definition(2, 7, "b-secret", "Hidden");
  definition(3, 7, "a-grid", "Grid");
  definition(4, 7, "old", "Text", false);
  definition(5, 7, "c-gone", "Gone");
  signIn();
  deliver();
  pump([&] { return store.length() == 5; });
  TwoViewers factory;
  // The text component fits any view type; the table component fits the form alone.
  ComponentViewTypeTest formOnlyForTable = [&](const engine::view::ViewPtr& component, ViewType viewType) {
    return component == factory.text || viewType == ViewType::form;
  };
  // Each name is left out for its own reason: "a-grid" because its component is refused for a
  // table, "b-secret" for want of a viewer tag, "c-gone" because no builder exists for its tag,
  // and "old" because it is inactive, although its type has a fitting component. The result is in
  // name order, not in id order, which would begin with "b-secret".
  EXPECT_THAT(store.findExcludedViewerFieldsForViewType(factory, formOnlyForTable, ViewType::table),
              ElementsAre("a-grid", "b-secret", "c-gone", "old"));
  // With no view type given "a-grid" is no longer left out, which is the answer the test function
  // gives for a form.
  EXPECT_THAT(store.findExcludedViewerFieldsForViewType(factory, formOnlyForTable),
              ElementsAre("b-secret", "c-gone", "old"));
  store.dispose();
}

TEST_F(OtherStores, AMetadataStoreClearedWithDefinitionsDropsItsFixedCustomer) {
  MetadataDefinitionsStore store{client, bus, user, 9};
  definition(8, 9, "region", "Text");
  // Nobody has signed in here: the customer 9 given at construction is enough for the fetch.
  settle(store.fetch());
  EXPECT_EQ(store.length(), 1u);
  bus.fire(SignedOutEvent());
  deliver();
  EXPECT_TRUE(store.isEmpty());
  // Clearing takes the fixed customer along with the records, so the store does not stay bound to
  // customer 9 after the sign-out.
  EXPECT_FALSE(store.fixedCustomerId());
  store.dispose();
}

TEST_F(OtherStores, AnOrdinaryUserListsNoUsersAndFollowsOnlyTheOwnRecord) {
  // Set before the store is built and before the sign-in, so no load can start under the admin
  // role.
  user->admin = false;
  UsersStore store{client, bus, user};
  signIn();
  deliver();
  seed(EntityClass::TavrixUser, 70, 7, std::nullopt, "me");
  seed(EntityClass::TavrixUser, 71, 7, std::nullopt, "other");
  settle(store.fetch());
  // The fetch settles without asking the service, neither by a plain call nor by a stream.
  EXPECT_EQ(calls("tavrixUserPersister", "findByCustomerId"), 0u);
  EXPECT_TRUE(streamsOpened("findByCustomerId").empty());
  // The other user's change is sent first. Once record 70 has arrived, this earlier notification
  // has had its turn, and the settling below gives a mistaken fetch time to show up.
  changed("TavrixUser", 71, 7, 2, std::nullopt);
  changed("TavrixUser", 70, 7, 2, std::nullopt);
  pump([&] { return store.findById(70) != nullptr; });
  deliverAndSettle();
  EXPECT_FALSE(store.findById(71));
  EXPECT_FALSE(settle(store.fetchById(Value(0))));
  store.dispose();
}

TEST_F(OtherStores, UserSettingsShowOnlyTheSelectedUsersSettings) {
  // The answer depends on the arguments sent: a setting is returned only if both its user and its
  // customer match, so a store asking for the wrong pair would get an empty list or the wrong
  // record.
  service.handle("tavrixUserSettingPersister", "findByUserId", [this](const fake::CallRequest& r) {
    fake::Json out = fake::Json::array();
    for (std::int64_t id : {1, 2}) {
      auto s = records.find("TavrixUserSetting", id);
      if (s && (*s)["userId"] == r.arguments["userId"] && (*s)["customerId"] == r.arguments["customerId"]) {
        out.push_back(*s);
      }
    }
    return out;
  });
  UserSettingsStore store{client, bus, user};
  setting(1, 7, 70, "userlocale");
  setting(2, 7, 71, "window.width");
  signIn();
  deliver();
  pump([&] { return store.length() == 1; });
  EXPECT_TRUE(store.findById(1));

  // Another user of the same customer: the first user's settings leave.
  store.setCustomerUserId(7, 71);
  // Waiting for the new user's record, not for a length, matters: the length is 1 both before and
  // after the switch.
  pump([&] { return store.findById(2) != nullptr; });
  EXPECT_FALSE(store.findById(1));
  EXPECT_EQ(store.length(), 1u);

  // The same pair again makes no call.
  const auto before = calls("tavrixUserSettingPersister", "findByUserId");
  store.setCustomerUserId(7, 71);
  deliverAndSettle();
  EXPECT_EQ(calls("tavrixUserSettingPersister", "findByUserId"), before);

  // The signed-in user's model changes: a store opened for a chosen user
  // stays on that user's settings.
  user->impersonating = true;
  user->user = 72;
  signIn();
  deliverAndSettle();
  EXPECT_EQ(store.currentUserId(), 71);
  EXPECT_TRUE(store.findById(2));
  EXPECT_EQ(calls("tavrixUserSettingPersister", "findByUserId"), before);

  // A changed setting of another user is not taken in.
  changed("TavrixUserSetting", 1, 7, 2, std::nullopt);
  deliverAndSettle();
  EXPECT_FALSE(store.findById(1));
  store.dispose();
}

TEST_F(OtherStores, UserGroupsLoadWhenTheCustomerIsKnownAndRecomputeTheUsersGroups) {
  UserGroupsStore store{client, bus, user};
  seed(EntityClass::TavrixUserGroup, 1, 7, std::nullopt, "admin");
  seed(EntityClass::TavrixUserGroup, 2, 7, std::nullopt, "manager");
  signIn();
  deliver();
  // The recomputation of the user's groups is the sign that the load has ended; exactly one is
  // expected for the whole load, not one for each group.
  pump([&] { return user->groupUpdates == 1; });
  EXPECT_EQ(store.length(), 2u);
  EXPECT_TRUE(store.findByName("admin"));
  // Group names are matched with their case.
  EXPECT_FALSE(store.findByName("Admin"));
  // Counted before the call, so an unchanged number shows that a filled store opens no further
  // stream.
  const auto streamMessages = service.streamMessages().size();
  settle(store.fetchIfEmpty());
  EXPECT_EQ(service.streamMessages().size(), streamMessages);
  store.dispose();
}

TEST_F(OtherStores, CustomersReloadAtSignInWithoutNotifyingUntilTheEnd) {
  CustomersStore store{client, bus, user};
  int viewers = 0;
  store.addListener([&] { ++viewers; });
  seed(EntityClass::TavrixCustomer, 7, 0, std::nullopt, "Bakery");
  seed(EntityClass::TavrixCustomer, 9, 0, std::nullopt, "Printer");
  bus.fire(SignedInEvent());
  deliver();
  pump([&] { return store.length() == 2; });
  // Both records are in the cache, but the clock has not moved, so the viewers have not been told;
  // 30 ms later one notification covers both.
  EXPECT_EQ(viewers, 0);
  scheduler.advance(Millis(30));
  EXPECT_EQ(viewers, 1);
  // A changed customer is followed whatever customer the user works for.
  seed(EntityClass::TavrixCustomer, 9, 0, std::nullopt, "Printer & Co", 2);
  // The notification carries customer 123, which is neither the user's nor the record's id; a
  // store that filtered by customer would drop it and stay at version 1.
  changed("TavrixCustomer", 9, 123, 2, std::nullopt);
  pump([&] { return store.findById(9)->version == 2; });
  EXPECT_FALSE(settle(store.fetchById(Value(0))));
  store.dispose();
}

TEST_F(OtherStores, HistoriesListByParentInIdOrder) {
  HistoriesStore store{client, bus, user};
  signIn();
  deliver();
  seed(EntityClass::TavrixHistory, 30, 7, 5, "b");
  seed(EntityClass::TavrixHistory, 10, 7, 5, "c");
  seed(EntityClass::TavrixHistory, 20, 7, std::nullopt, "a");
  // Fetched in the order 30, 10, 20, so that a list in order of arrival would fail the check
  // below.
  for (auto id : {30, 10, 20}) settle(store.fetchById(Value(id)));
  // Id order gives 10, 30; order by name would give 30, 10, since record 30 is "b" and record 10
  // is "c".
  EXPECT_THAT(store.findIds({.parentId = Value(5)}), ElementsAre(10, 30));
  // Without a parent in the query only the parentless record 20 is listed, not the whole cache.
  EXPECT_THAT(store.findIds(), ElementsAre(20));
  store.dispose();
}

TEST_F(OtherStores, ShopCartsAreAskedForTheCurrentCustomerAndUser) {
  fake::Json arguments;
  service.handleStream("tavrixShopCartPersister", "findByCustomerAndUserId",
                       [this, &arguments](const std::shared_ptr<fake::ServerStream>& stream) {
                         // Keeps what the store sent for the checks at the end. The next line
                         // dereferences record 1, so the cart has to be seeded before the fetch
                         // opens this stream.
                         arguments = stream->arguments();
                         stream->send("TavrixShopCart", *records.find("TavrixShopCart", 1));
                         stream->close();
                       });
  ShopCartsStore store{client, bus, user};
  signIn();
  deliver();
  EXPECT_EQ(store.currentUserId(), 70);
  auto cart = recordJson(EntityClass::TavrixShopCart, 1, 7, std::nullopt, "cart");
  cart["userId"] = 70;
  records.seed("TavrixShopCart", cart);
  settle(store.fetch());
  EXPECT_EQ(store.length(), 1u);
  EXPECT_EQ(arguments["customerId"], 7);
  EXPECT_EQ(arguments["userId"], 70);
  EXPECT_EQ(arguments["maxRecords"], 500);
  store.dispose();
}

}  // namespace
}  // namespace tavrix::testing
