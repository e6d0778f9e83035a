/*
 * Checks the model behind the shop switch: when it offers a choice of shops, when its change
 * counter rises, and what choosing a shop does. Each test starts user 70 with a set of links and
 * groups, makes the model for one of the two twins and then acts on it. Results are read in three
 * places: the model itself, the record stored by the fake service, and a count of dashboard
 * refresh requests heard on the bus. The user twin writes the choice to the service, while the
 * manager twin keeps it in the local user model.
 */
#include <gtest/gtest.h>

#include "core/events/app_events.h"
#include "tests/core/user/user_fixture.h"
#include "ui/components/dna/zq_conditional_dna_link_model.h"

namespace tavrix {
namespace {

constexpr std::int64_t kDnaCustomer = 7;
// Ids of the two definitions behind the user's link fields: kLink holds the one active shop,
// kLinks the list to choose from.
constexpr std::int64_t kLink = 11;
constexpr std::int64_t kLinks = 12;
constexpr std::int64_t kCampaign = 3;
constexpr std::int64_t kManager = 2;
constexpr std::int64_t kDnaFolder = 400;

// The shop switch's model against the fake service: a campaign user with
// shop links in the user record.
class DnaLinkModelTest : public testing::UserModelFixture {
 protected:
  // The customer, definitions, groups and files are seeded before make() and the sign-in. The
  // dashboard listener comes last.
  void SetUp() override {
    seedCustomer(kDnaCustomer, "Shops");
    seedDefinition(kLink, kDnaCustomer, "userShopDnaLink", "DnaLink");
    seedDefinition(kLinks, kDnaCustomer, "userShopDnaLinks", "DnaLinks");
    seedGroup(kManager, kDnaCustomer, "manager", "Managers");
    seedGroup(kCampaign, kDnaCustomer, "campaign", "Campaign");
    for (std::int64_t id : {501, 502, 503}) seedFile(shopFile(id, kDnaCustomer, kDnaFolder, std::to_string(id)));
    make();
    authId = signIn("anna", "anna@shops.test");
    dashboard = bus.on<ZQDashboardUpdateRequestEvent>().listen(
        [this](const std::shared_ptr<const ZQDashboardUpdateRequestEvent>&) { ++dashboardRequests; });
  }
  // The subscription and the switch model use the fixture's bus and client, so both end before the
  // fixture is torn down.
  void TearDown() override {
    dashboard.cancel();
    if (switchModel) switchModel->dispose();
    UserModelFixture::TearDown();
  }
  // Stores user 70 with the service and starts the session with the same record; storedLink()
  // relies on the stored one. The first link becomes the active one: {501, 502} gives 501, and an
  // empty list gives 0, which stands for no shop.
  void startUser(std::vector<std::int64_t> links, std::vector<std::int64_t> groups) {
    auto user = userRecord(70, kDnaCustomer, authId, groups);
    user->setField("userShopDnaLink", Value(links.empty() ? 0 : links.front()));
    user->setField("userShopDnaLinks", Value::intList(links));
    // Names the definitions the two fields belong to, under the ids seeded in SetUp().
    user->metadataDefinitionIds = std::vector<std::int64_t>{kLink, kLinks};
    records.seed("TavrixUser", json(*user));
    start(user, 2, 2);
  }
  // Makes the switch model for one twin, replacing the previous one. The client and the bus are
  // members of the fixture, so they are passed in shared pointers whose deleters do nothing; a
  // real deleter would destroy them twice.
  ZQConditionalDnaLinkModel& make(ZQDnaLinkTwin twin) {
    switchModel = std::make_shared<ZQConditionalDnaLinkModel>(ZQConditionalDnaLinkModel::Params{
        .twin = twin,
        .client = std::shared_ptr<Client>(&client, [](Client*) {}),
        .bus = std::shared_ptr<EventBus>(&bus, [](EventBus*) {}),
        .user = model,
        .files = files});
    advance(0);
    advance(30);
    return *switchModel;
  }
  using UserModelFixture::make;
  // Asks the service rather than the local user model, so a choice that was never written shows
  // up. A missing record gives -1, which cannot be mistaken for 0, no shop chosen.
  std::int64_t storedLink() {
    auto user = settle(client.tavrixUserPersister.findById(kDnaCustomer, 70));
    return user ? user->getField("userShopDnaLink").asInt() : -1;
  }

  std::int64_t authId = 0;
  std::shared_ptr<ZQConditionalDnaLinkModel> switchModel;
  engine::async::StreamSubscription dashboard;
  int dashboardRequests = 0;
};

TEST_F(DnaLinkModelTest, SeveralLinksOfACampaignUserShowTheChoice) {
  struct Case {
    std::vector<std::int64_t> links;
    std::vector<std::int64_t> groups;
    ZQDnaLinkTwin twin;
    bool multiple;
  };
  // The choice needs all three: more than one link, the campaign group, and no manager group. Each
  // row after the first two drops one condition from the row that gives true.
  const std::vector<Case> cases = {
      {{501}, {kCampaign}, ZQDnaLinkTwin::user, false},
      {{501, 502}, {kCampaign}, ZQDnaLinkTwin::user, true},
      {{501, 502}, {}, ZQDnaLinkTwin::user, false},                     // not in the campaign group
      {{501, 502}, {kCampaign, kManager}, ZQDnaLinkTwin::user, false},  // a manager is the other twin's
  };
  for (const auto& c : cases) {
    startUser(c.links, c.groups);
    EXPECT_EQ(make(c.twin).hasMultipleLinks(), c.multiple) << c.links.size() << " links, " << c.groups.size() << " groups";
  }
}

TEST_F(DnaLinkModelTest, AChangedLinkedShopRaisesTheCounterOthersDoNot) {
  startUser({501, 502}, {kCampaign});
  auto& m = make(ZQDnaLinkTwin::user);
  // The store has to see a newer record, so the version goes up and the changed file is seeded
  // before it is fetched. With ifNotPresent off, the fetch is made even for a file the store
  // already holds.
  auto changed = shopFile(502, kDnaCustomer, kDnaFolder, "502");
  changed->version = 2;
  records.seed("TavrixFile", json(*changed));
  settle(files->fetchById(Value(502), {.ifNotPresent = false, .silent = false}));
  EXPECT_EQ(m.changeCount(), 1);
  // File 503 exists but is not among the user's links 501 and 502, so the counter stays at 1.
  auto other = shopFile(503, kDnaCustomer, kDnaFolder, "503");
  other->version = 2;
  records.seed("TavrixFile", json(*other));
  settle(files->fetchById(Value(503), {.ifNotPresent = false, .silent = false}));
  EXPECT_EQ(m.changeCount(), 1);
}

TEST_F(DnaLinkModelTest, TheUserTwinWritesTheChoiceToTheServiceAndAsksTheDashboardToRefresh) {
  startUser({501, 502}, {kCampaign});
  auto& m = make(ZQDnaLinkTwin::user);
  settle(m.setActiveDnaLink(502));
  EXPECT_EQ(storedLink(), 502);
  // The request travels over the bus and is counted only once it has been delivered.
  deliver();
  EXPECT_EQ(dashboardRequests, 1);

  settle(m.setActiveDnaLink(0));
  deliver();
  EXPECT_EQ(dashboardRequests, 1) << "no record id: nothing";

  // A failed update is reported, and the dashboard is still asked.
  service.handle("tavrixUserPersister", "update", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(1, "refused");
  });
  // The count goes from 1 to 2 although the update is refused, and the service still has 502 from
  // the first choice.
  settle(m.setActiveDnaLink(501));
  deliver();
  EXPECT_EQ(dashboardRequests, 2);
  EXPECT_EQ(storedLink(), 502);
}

TEST_F(DnaLinkModelTest, TheManagerTwinOnlyChangesTheLocalCopy) {
  // The user starts without links, so the 503 read below can only come from the choice made here.
  startUser({}, {kCampaign, kManager});
  auto& m = make(ZQDnaLinkTwin::manager);
  // Counted beforehand, so that updates made while signing in or starting do not disturb the
  // comparison.
  const auto updates = calls("tavrixUserPersister", "update");
  settle(m.setActiveDnaLink(503));
  EXPECT_EQ(model->getUserDnaLinkRecordId(), 503);
  settle(m.setActiveDnaLink(0));
  EXPECT_EQ(model->getUserDnaLinkRecordId(), 0) << "cleared";
  EXPECT_EQ(calls("tavrixUserPersister", "update"), updates) << "nothing is written";
  deliver();
  // One request for choosing 503 and one for clearing it. Here 0 counts as a choice, unlike with
  // the user twin, where it does nothing.
  EXPECT_EQ(dashboardRequests, 2);
}

}  // namespace
}  // namespace tavrix
