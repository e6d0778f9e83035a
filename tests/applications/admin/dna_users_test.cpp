// The DNA users dialog's model against the fake service, and the users and
// user-groups pickers' lists: who is offered for a shop, who is linked, what
// Apply writes (on copies, stopping with a report at a refused user), and
// the pickers keeping inactive linked entries.

#include <gtest/gtest.h>

#include "appkit/dialogs/dna/zq_dna_users_select_dialog.h"
#include "appkit/dialogs/pickers/zq_user_picker_dialogs.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "tests/applications/admin/admin_fixture.h"

namespace tavrix::testing {
namespace {

using Ids = std::vector<std::int64_t>;
using Strings = std::vector<std::string>;

// The fixture seeds its rows on the fake service before the session starts. The tests then compare
// two places: the cached users, read through the users store, and the service's rows, read through
// storedField(). The two differ between a save and its notification, so a test has to pick the
// right one.
class DnaUsersTest : public AdminFixture {
 public:
  static constexpr std::int64_t kCampaign = 610, kManager = 611;
  static constexpr std::int64_t kShop = 900, kOther = 901, kThird = 902;

  void SetUp() override {
    seedDefinitionNamed(920, "userShopDnaLink", "DnaLink");
    // Both definitions must exist before the session starts. The first test expects a newly linked
    // user's row to name them, as [920,921].
    seedDefinitionNamed(921, "userShopDnaLinks", "DnaLinks");
    seedGroup(kCampaign, kCustomer, "campaign", "Campaign");
    seedGroup(kManager, kCustomer, "manager", "Managers");
    auto shop = shopFile(kShop, kCustomer, 10, "shop.dna");
    shop->setField("filiaalnaam", Value("Winkel Centrum"));
    seedFile(shop);
    // Bo works for this shop (main) and two others; Cy for none yet; Di is
    // also a manager; Ed is in no group.
    seedUser(801, "Bo", {kCampaign}, kShop, {kShop, kOther, kThird});
    seedUser(802, "Cy", {kCampaign});
    seedUser(803, "Di", {kCampaign, kManager});
    seedUser(804, "Ed", {});
    storage.dnaLinkedUsers[kShop] = {801};
    startAs({"admin"}, "Acme", 2);
    // Only this shop's file is seeded and fetched, so it is the one shop whose record the model
    // can find. The rule test opens kThird to get the other case.
    settle(files->fetchById(Value(kShop)));
  }
  // A main shop of 0 or an empty list leaves the field out altogether, rather than storing 0 or
  // []. Users without links therefore start with no such rows, and storedField() gives null for
  // them.
  void seedUser(std::int64_t id, const std::string& name, Ids groupIds, std::int64_t main = 0, Ids all = {}) {
    auto user = userRecord(id, kCustomer, std::nullopt, std::move(groupIds));
    user->name = name;
    user->setField("email", Value(name + "@acme.test"));
    if (main) user->setField("userShopDnaLink", Value(main));
    if (!all.empty()) user->setField("userShopDnaLinks", Value::intList(all));
    records.seed("TavrixUser", json(*user));
  }
  // The model comes back with start() already finished, so a test can read its lists at once.
  std::unique_ptr<ZQDnaUsersSelectModel> opened(std::int64_t shop = kShop) {
    auto model = std::make_unique<ZQDnaUsersSelectModel>(
        ZQDnaUsersServices{.client = &client,
                           .bus = &bus,
                           .users = users,
                           .userGroups = groups,
                           .definitions = definitions,
                           .files = files,
                           .configuration = customerConfiguration},
        kCustomer, shop);
    run(model->start());
    return model;
  }
  static Strings names(const ZQDnaUsersSelectModel::Users& users) {
    Strings out;
    for (const auto& u : users) out.push_back(u->name);
    return out;
  }
  // Reads the service's row, not the cached user. The user must exist there; a missing key gives
  // null, which the tests use as "never written".
  fake::Json storedField(std::int64_t user, const std::string& key) {
    for (const auto& row : records.find("TavrixUser", user)->value("metadata", fake::Json::array())) {
      if (row.value("key", "") == key) return row["value"];
    }
    return nullptr;
  }
};

TEST_F(DnaUsersTest, ApplyLinksAndUnlinksOnCopiesAndMovesTheMainShopToTheFirstLeft) {
  auto model = opened();
  EXPECT_EQ(model->title(), "Winkel Centrum");
  EXPECT_EQ(model->linkedIds(), Ids{801});
  // Di is left out for being a manager as well and Ed for being in no group. Bo is linked already,
  // so he stands on the right.
  EXPECT_EQ(names(model->left()), Strings{"Cy"});
  EXPECT_EQ(names(model->right()), Strings{"Bo"});
  EXPECT_TRUE(model->canApply());
  // Bo goes, Cy comes.
  model->setChosen({users->findById(802)});
  // The chosen list replaces the whole right side: Bo is unlinked because he is missing from it,
  // not by a call of his own.
  auto applying = model->apply(en());
  // The cached users change only by the service's notifications.
  EXPECT_EQ(users->findById(801)->getField("userShopDnaLink"), Value(kShop));
  // apply() needs the event loop to get its answers, so the loop runs until the future is ready;
  // calling get() before that would wait for nothing.
  run(applying.then([](bool) {}));
  EXPECT_TRUE(applying.get());
  // The rows hold their values as text.
  EXPECT_EQ(storedField(801, "userShopDnaLink"), "901");
  // Bo had 900, 901 and 902 with 900 as main. Taking 900 out leaves [901,902], and the main shop
  // moves to 901, the first of these.
  EXPECT_EQ(storedField(801, "userShopDnaLinks"), "[901,902]");
  EXPECT_EQ(storedField(802, "userShopDnaLink"), "900");
  EXPECT_EQ(storedField(802, "userShopDnaLinks"), "[900]");
  // Cy had neither field, so the save also has to add their definitions to the record.
  EXPECT_EQ(records.find("TavrixUser", 802)->value("metadataDefinitionIds", fake::Json()).dump(), "[920,921]");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DnaUsersTest, ARefusedUserStopsApplyWithAReport) {
  auto model = opened();
  // Replaced only after the model has started, and for every update, so the first user written is
  // the one refused.
  service.handle("tavrixUserPersister", "update", [](const fake::CallRequest&) -> fake::Json { return false; });
  model->setChosen({users->findById(802)});
  auto applying = model->apply(en());
  run(applying.then([](bool) {}));
  EXPECT_FALSE(applying.get());
  // Bo (first) was refused: Cy was not tried.
  EXPECT_EQ(errors, Strings{"'Bo' was not saved"});
  // Cy was seeded without a main shop, so null here shows that no update reached the row.
  EXPECT_EQ(storedField(802, "userShopDnaLink"), nullptr);
}

TEST_F(DnaUsersTest, TheLinkRulesAndAShopThatIsNotCached) {
  using Links = ZQDnaUsersSelectModel::Links;
  // Each case runs shop 9 through one rule; a main shop of 0 stands for none.
  struct Case {
    const char* name;
    bool linking;
    Links before;
    Links after;
    bool changed;
  };
  // Linking fills the main shop only when there is none: {5, {5}} keeps 5 and gets 9 behind it.
  // Unlinking 9 from {9, {4, 9, 6}} keeps the order of the others, and the first, 4, becomes the
  // main shop.
  for (const auto& c : std::vector<Case>{{"link, another main shop kept", true, {5, {5}}, {5, {5, 9}}, true},
                                         {"link, no main shop", true, {0, {}}, {9, {9}}, true},
                                         {"link, already linked", true, {9, {9}}, {9, {9}}, false},
                                         {"unlink the main shop, two others", false, {9, {4, 9, 6}}, {4, {4, 6}}, true},
                                         {"unlink the only shop", false, {9, {9}}, {0, {}}, true},
                                         {"unlink, not linked", false, {5, {5}}, {5, {5}}, false}}) {
    Links links = c.before;
    // Both functions change the links in place and return whether anything changed, so the result
    // and the links are checked separately.
    const bool changed =
        c.linking ? ZQDnaUsersSelectModel::link(links, 9) : ZQDnaUsersSelectModel::unlink(links, 9);
    EXPECT_EQ(changed, c.changed) << c.name;
    EXPECT_EQ(links.main, c.after.main) << c.name;
    EXPECT_EQ(links.all, c.after.all) << c.name;
  }
  // No file was seeded for this shop, so there is no record to apply the links to.
  auto model = opened(kThird);
  EXPECT_FALSE(model->canApply());
}

TEST_F(DnaUsersTest, PickersKeepInactiveLinkedEntriesOnTheRight) {
  seedGroup(612, kCustomer, "retired", "Retired", false);
  seedGroup(613, kCustomer, "spare", "Spare", false);
  // The two groups were seeded after the session had started, so the store needs a new fetch to
  // hold them.
  settle(groups->fetch());
  ZQLinkPickerEntries all;
  for (const auto& g : groups->find()) all.push_back(g);
  auto record = shopFile(1, kCustomer, 10, "a.pdf");
  // The inactive group comes first and the campaign group twice, which tests both the keeping of
  // inactive entries and the removal of duplicates.
  record->userGroupIds = Ids{612, kCampaign, kCampaign};
  auto namesOf = [](const ZQLinkPickerEntries& entries) {
    Strings out;
    for (const auto& e : entries) out.push_back(e->name);
    return out;
  };
  const auto right = ZQLinkPickers::right(ZQLinkPickerKind::userGroups, all, *record);
  EXPECT_EQ(namesOf(right), (Strings{"campaign", "retired"}));
  const auto left = namesOf(ZQLinkPickers::left(ZQLinkPickerKind::userGroups, all, *record));
  // An inactive group that is not linked is not offered, while the active, unlinked "manager" is.
  EXPECT_EQ(std::count(left.begin(), left.end(), "spare"), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), "manager"), 1);
  // A move writes the right list, each id once.
  ZQLinkPickers::apply(ZQLinkPickerKind::userGroups, *record, right);
  // The ids {612, 610, 610} become {610, 612}: the order is that of the right list, not the one
  // the record had.
  EXPECT_EQ(record->userGroupIds, (Ids{kCampaign, 612}));
  // The debug groups by name: names of no group are not shown.
  const std::set<std::string> debug{"retired", "ghost"};
  EXPECT_EQ(namesOf(ZQLinkPickers::rightByName(all, debug)), Strings{"retired"});
  // The names are taken from the entries found, so "ghost" is lost once the list is turned back
  // into names.
  EXPECT_EQ(ZQLinkPickers::namesOf(ZQLinkPickers::rightByName(all, debug)), std::set<std::string>{"retired"});
}

}  // namespace
}  // namespace tavrix::testing
