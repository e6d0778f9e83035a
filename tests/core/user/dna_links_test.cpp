// The shop links of the signed-in user: the three definitions, the DNA user
// tests, the linked shop ids from the files store, the closing date and a
// manager acting for shops.

#include <gmock/gmock.h>

#include "core/formatters/date_time_extension.h"
#include "core/values/date_time.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/core/user/user_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

constexpr std::int64_t kCustomer = 7;
constexpr std::int64_t kLink = 11;
constexpr std::int64_t kLinks = 12;
constexpr std::int64_t kClosed = 13;
constexpr std::int64_t kDnaFolder = 400;

// SetUp fills the service with one customer, four definitions, a manager group and three shops,
// makes the model and signs in. It does not start the model: each test does that with its own user
// record, so that records seeded or configured beforehand are in place.
class DnaLinks : public UserModelFixture {
 public:
  void SetUp() override {
    seedCustomer(kCustomer, "Shops");
    // An inactive namesake comes first and is passed over.
    seedDefinition(10, kCustomer, "userShopDnaLink", "DnaLink", false);
    seedDefinition(kLink, kCustomer, "userShopDnaLink", "DnaLink");
    seedDefinition(kLinks, kCustomer, "userShopDnaLinks", "DnaLinks");
    seedDefinition(kClosed, kCustomer, "dna_filiaal_closed_date", "DateInput");
    seedGroup(2, kCustomer, "manager", "Managers");
    // Shops: 503 and 501 are active, 502 is not; 999 does not exist.
    seedShop(501, "20", "b");
    // The three orders differ on purpose: by id 501, 502, 503, by name 503, 501, 502 and by sort
    // key 502, 501, 503. A result therefore tells which order was used.
    seedShop(502, "30", "a", false);
    seedShop(503, "10", "c");
    make();
    // The id of the sign-in goes into the user record, so shopUser() is of use only after this
    // step.
    authId = signIn("anna", "anna@shops.test");
  }

  // The record is returned so that a test can add fields to it; it then seeds the record once
  // more, as the test of the closing date does.
  std::shared_ptr<TavrixFile> seedShop(std::int64_t id, const std::string& name, const std::string& sortKey,
                                       bool active = true) {
    auto shop = shopFile(id, kCustomer, kDnaFolder, name, active);
    shop->sortKey = sortKey;
    seedFile(shop);
    return shop;
  }

  // Builds the signed-in user with the wanted links. For each link field it sets, the user also
  // carries the id of the field's definition, since a link counts through both. No single link, or
  // an empty list, leaves out the field and its definition alike.
  std::shared_ptr<TavrixUser> shopUser(std::optional<std::int64_t> link, std::vector<std::int64_t> links,
                                       std::optional<std::vector<std::int64_t>> groupIds = std::nullopt) {
    auto user = userRecord(70, kCustomer, authId, std::move(groupIds));
    std::vector<std::int64_t> carried;
    if (link) {
      carried.push_back(kLink);
      user->setField("userShopDnaLink", Value(*link));
    }
    if (!links.empty()) {
      carried.push_back(kLinks);
      user->setField("userShopDnaLinks", Value::intList(links));
    }
    // Without links this is an empty list and not a missing one.
    user->metadataDefinitionIds = carried;
    return user;
  }

  std::int64_t authId = 0;
};

TEST_F(DnaLinks, DefinitionsAreLookedUpOnceAndEmptyWhenMissing) {
  // The 1 and 4 match the group and the definitions seeded in SetUp, the inactive one included;
  // the test that seeds a fifth definition passes 5.
  start(shopUser(501, {}), 1, 4);
  auto link = model->getUserDnaLinkMetadataDefinition();
  EXPECT_EQ(link->id, kLink);
  // The pointers are compared: the second call returns the same object, not an equal one.
  EXPECT_EQ(model->getUserDnaLinkMetadataDefinition(), link);
  EXPECT_EQ(model->getUserDnaLinksMetadataDefinition()->id, kLinks);
  EXPECT_EQ(model->getDnaFiliaalClosedDateMetadataDefinition()->id, kClosed);

  // A notification about a definition empties the cache, without any event.
  auto changed = *records.find("TavrixMetadataDefinition", kLink);
  // The service gets version 2 before the notification goes out, so that the fetch it sets off
  // finds the new record.
  changed["version"] = 2;
  records.seed("TavrixMetadataDefinition", changed);
  // Events from the start are dropped, so that the checks at the end concern the notification
  // alone.
  events.clear();
  push(TavrixEntityChanged::create({.id = kLink,
                                    .customerId = kCustomer,
                                    .version = 2,
                                    .parentId = std::nullopt,
                                    .className = "TavrixMetadataDefinition"}));
  // The getters are asked only after the store holds version 2; earlier they could still answer
  // from the old record.
  pump([&] { return definitions->findById(kLink)->version == 2; });
  settleCalls();
  advance(30);
  // A different pointer shows that the cached definition was let go and looked up again.
  EXPECT_NE(model->getUserDnaLinkMetadataDefinition(), link);
  EXPECT_EQ(model->getUserDnaLinkMetadataDefinition()->version, 2);
  EXPECT_THAT(events, ::testing::Not(::testing::Contains("info")));
  EXPECT_THAT(events, ::testing::Not(::testing::Contains("model")));
}

// Without the definitions the stand-ins have no id but keep the configured
// names apart: the manager's shops never land in the one-shop field.
TEST_F(DnaLinks, MissingDefinitionGivesAnUnsavedRecordOfTheConfiguredName) {
  start(shopUser(std::nullopt, {}), 1, 4);
  // The customer of an impersonation defines none.
  model->setImpersonateCustomer(customerRecord(9, "Nine"));
  deliver();
  advance(30);
  settleCalls();
  EXPECT_EQ(definitions->length(), 0u);
  auto empty = model->getUserDnaLinkMetadataDefinition();
  // No id and an id of 0 both count as unsaved.
  EXPECT_EQ(empty->id.value_or(0), 0);
  EXPECT_EQ(empty->name, "userShopDnaLink");
  EXPECT_EQ(model->getUserDnaLinksMetadataDefinition()->id.value_or(0), 0);
  EXPECT_EQ(model->getUserDnaLinksMetadataDefinition()->name, "userShopDnaLinks");
}

TEST_F(DnaLinks, SingleLinkUser) {
  start(shopUser(501, {}), 1, 4);
  // The shop is loaded first because the validity check looks only at files already in the store.
  settle(files->fetchById(Value(std::int64_t{501})));
  EXPECT_TRUE(model->isDnaUser());
  EXPECT_EQ(model->getUserDnaLinkRecordId(), 501);
  EXPECT_TRUE(model->isValidDnaUser(*files));
  // No several-links definition carried: no list.
  EXPECT_TRUE(model->getUserDnaLinksRecordIds(*files).empty());
  EXPECT_TRUE(settle(model->getUserDnaLinksRecordIdsFromFilesStore(*files)).empty());
}

TEST_F(DnaLinks, TheCustomerConfigurationNamesTheFields) {
  customerConfiguration->set_metaUserDnaLink(ZQCustomerConfiguration::constant<std::string>("branchLink"));
  seedDefinition(14, kCustomer, "branchLink", "DnaLink");
  auto user = userRecord(70, kCustomer, authId);
  user->metadataDefinitionIds = std::vector<std::int64_t>{14};
  // The user carries definition 14 and a field of the configured name, and neither of the default
  // ones, so 503 can only come through the configuration.
  user->setField("branchLink", Value(std::int64_t{503}));
  start(user, 1, 5);
  EXPECT_EQ(model->getUserDnaLinkMetadataDefinition()->id, 14);
  EXPECT_EQ(model->getUserDnaLinkRecordId(), 503);
}

TEST_F(DnaLinks, UserWithoutLinksIsNoDnaUser) {
  start(shopUser(std::nullopt, {}), 1, 4);
  // 0 stands for no linked shop, and the closing date then reads as two dashes.
  EXPECT_EQ(model->getUserDnaLinkRecordId(), 0);
  EXPECT_FALSE(model->isValidDnaUser(*files));
  EXPECT_EQ(model->dnaClosedDate(*files), "--");
}

TEST_F(DnaLinks, SeveralLinksFromTheFilesStoreKeepTheFieldsOrder) {
  // The single link names a shop that does not exist, so whether this user is valid depends on the
  // list alone.
  start(shopUser(999, {503, 999, 502, 501}), 1, 4);
  EXPECT_TRUE(model->isDnaUser());
  // Nothing cached yet: the cache-only forms see no shop.
  EXPECT_TRUE(model->getUserDnaLinksRecordIds(*files).empty());
  EXPECT_FALSE(model->isValidDnaUser(*files));

  // From 503, 999, 502, 501 only the unknown 999 falls out; the inactive 502 stays. The call also
  // loads the shops into the store, which is why the cache-only forms succeed from here on.
  EXPECT_THAT(settle(model->getUserDnaLinksRecordIdsFromFilesStore(*files)), ElementsAre(503, 502, 501));
  EXPECT_THAT(model->getUserDnaLinksRecordIds(*files), ElementsAre(503, 502, 501));
  EXPECT_TRUE(model->isValidDnaUser(*files));
  // The sorted form drops the inactive shop and orders by sort text.
  EXPECT_THAT(settle(model->getUserDnaLinksRecordIdsSorted(*files)), ElementsAre(501, 503));
}

TEST_F(DnaLinks, LinksToInactiveShopsOnlyAreNotValid) {
  // The single link names no shop, the list an inactive one.
  start(shopUser(999, {502}), 1, 4);
  // The shop is loaded before the check, so the refusal below comes from its being inactive and
  // not from an empty cache.
  settle(model->getUserDnaLinksRecordIdsFromFilesStore(*files));
  EXPECT_TRUE(model->getUserDnaLinksRecordIds(*files) == std::vector<std::int64_t>{502});
  EXPECT_FALSE(model->isValidDnaUser(*files));
}

TEST_F(DnaLinks, RootUserIsAValidDnaUserWithoutLinks) {
  seedCustomer(1, "TalvoMerisk");
  auto rootAuth = signIn("root", "root@talvo.test");
  // Nothing but the customer is seeded for the root user, hence the two zeros.
  start(userRecord(1, 1, rootAuth), 0, 0);
  EXPECT_TRUE(model->isDnaUser());
  EXPECT_TRUE(model->isValidDnaUser(*files));
  EXPECT_EQ(model->getUserDnaLinkRecordId(), 0);
}

TEST_F(DnaLinks, ClosedDateOfTheLinkedShop) {
  auto closing = DateTime::local(2026, 3, 5, 12, 0);
  auto shop = seedShop(504, "40", "d");
  shop->metadataDefinitionIds = std::vector<std::int64_t>{kClosed};
  // The date is stored as milliseconds since the epoch and shown as a local calendar date.
  shop->setField("dna_filiaal_closed_date", Value(closing.millisecondsSinceEpoch()));
  // The definition and the field were added after the first seeding, so the shop is seeded again
  // with them.
  seedFile(shop);
  start(shopUser(504, {}), 1, 4);
  settle(files->fetchById(Value(std::int64_t{504})));
  // Shop 501 is loaded here for the second half, where the user is linked to it.
  settle(files->fetchById(Value(std::int64_t{501})));
  EXPECT_EQ(model->dnaClosedDate(*files), DateTimeExtension::toFormattedDate(closing));

  // A shop without the closed date: local midnight of 1 January 1970.
  auto other = shopUser(501, {});
  // Another user record is put into the running model, without a second start.
  settle(model->set(other));
  EXPECT_EQ(model->dnaClosedDate(*files), DateTimeExtension::toFormattedDate(DateTime::local(1970, 1, 1)));
  EXPECT_EQ(model->dnaClosedDate(*files), "1970-01-01");
}

TEST_F(DnaLinks, ManagerActsForAllShopsAndForOne) {
  // The user has no links; membership of group 2, the seeded manager group, is what makes a
  // manager.
  start(shopUser(std::nullopt, {}, std::vector<std::int64_t>{2}), 1, 4);
  ASSERT_TRUE(model->isManager());
  EXPECT_FALSE(model->isImpersonatingManagerForDnaFilialen());
  // The pointer is kept to show that impersonation works on another record and leaves the user's
  // own unchanged.
  auto own = model->signedInUser();

  events.clear();
  model->doImpersonateManagerForDnaFilialen();
  model->doImpersonateManagerForDnaFilialen();  // adds nothing twice
  EXPECT_NE(model->signedInUser(), own);
  // The replacement carries both link definitions, once each even after the second call, so the
  // manager counts as a DNA user before any shop is chosen.
  EXPECT_THAT(*model->signedInUser()->metadataDefinitionIds, ElementsAre(kLink, kLinks));
  EXPECT_TRUE(model->isImpersonatingManagerForDnaFilialen());
  EXPECT_TRUE(model->isDnaUser());
  // Nothing is sent to the service.
  EXPECT_FALSE(own->metadataDefinitionIds && !own->metadataDefinitionIds->empty());

  // Acting for one shop fills the single link field, where the lookup of the record id finds it.
  model->doImpersonateDnaFiliaal(503);
  EXPECT_EQ(model->getUserDnaLinkRecordId(), 503);

  model->doCancelImpersonateManagerForDnaFilialen();
  // Cancelling takes the definitions off again, which also ends the impersonation.
  EXPECT_TRUE(model->signedInUser()->metadataDefinitionIds->empty());
  EXPECT_FALSE(model->isImpersonatingManagerForDnaFilialen());
  advance(30);
  // All changes since the events were cleared arrive as one event, and only after time has moved
  // on.
  EXPECT_THAT(events, ElementsAre("model"));
}

TEST_F(DnaLinks, ManagerListOfShopsInACampaignWeek) {
  // The shops seeded in SetUp lie in this folder. It is seeded as a record of its own here,
  // because the manager's list is given the folders store as well.
  auto folder = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
  folder->id = kDnaFolder;
  folder->customerId = kCustomer;
  folder->name = "DNA";
  folder->version = 1;
  records.seed("TavrixFolder", json(*folder));
  // Its sort key "0" would put this shop in front of the others, so its absence from the result is
  // plain to see.
  seedShop(505, "shop", "0");  // no number: dropped
  start(shopUser(std::nullopt, {}, std::vector<std::int64_t>{2}), 1, 4);
  // The folders are loaded before the list is asked for.
  settle(folders->fetch());
  auto before = model->signedInUser();

  // Before a week folder is chosen: nothing, and the user is not changed.
  EXPECT_TRUE(settle(model->getManagerDnaLinksRecordIdsSorted(
                         {.weekFolderSelected = false, .folders = folders.get(), .files = files.get()}))
                  .empty());
  EXPECT_EQ(model->signedInUser(), before);

  // The sort keys a, b, c give 502, 501, 503. Unlike the sorted list of a linked user, this one
  // keeps the inactive shop.
  auto ids = settle(model->getManagerDnaLinksRecordIdsSorted(
      {.weekFolderSelected = true, .folders = folders.get(), .files = files.get()}));
  EXPECT_THAT(ids, ElementsAre(502, 501, 503));
  EXPECT_NE(model->signedInUser(), before);
  // Fetching the list has already changed the user to one that carries these shops. Starting the
  // impersonation afterwards must keep them, and the cache-only form then finds them in the same
  // order.
  model->doImpersonateManagerForDnaFilialen();
  EXPECT_THAT(model->getUserDnaLinksRecordIds(*files), ElementsAre(502, 501, 503));
}

}  // namespace
}  // namespace tavrix::testing
