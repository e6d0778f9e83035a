// The dashboard's campaign status against the fake service on virtual time:
// one result per week, newest first by number, one refresh at a time, the
// next one 900 seconds after a stream ends, weeks the service lost leave
// the list, a shop user's open and closed orders, and the cards' texts.

#include <gtest/gtest.h>

#include "applications/dashboard/zq_dashboard_campaign_status_model.h"
#include "applications/dashboard/zq_dashboard_texts.h"
#include "core/models/record_stores/folders_store.h"
#include "tests/applications/campaign/campaign_fixture.h"
#include "tests/support/fake_service/fake_dashboard.h"

namespace tavrix {
namespace {

using Kind = ZQDashboardStatusKind;
using Strings = std::vector<std::string>;

// Builds a year with three weeks for every test. They are seeded as 9, 10, 8, so neither the order
// of insertion nor its reverse gives the expected 10, 9, 8. Week 10 starts out not approved, which
// lets a test approve it later.
class DashboardStatusTest : public testing::CampaignFixture {
 protected:
  void SetUp() override {
    startSession();
    root = folder("Campagnes", std::nullopt);
    dna = folder("DNA", std::nullopt);
    year = folder("2025", root);
    w9 = week("Week 9", year, true);
    w10 = week("Week 10", year, true, false);
    w8 = week("Week 8", year);
    settle(folders->fetch());
  }
  // A destructor's body runs before the members and the base fixture go, so each model is disposed
  // while the client, the folders and the `user` that its closure reads still exist. A model left
  // with an armed refresh would otherwise outlive them.
  ~DashboardStatusTest() override {
    for (auto& m : models) m->dispose();
  }

  // The model asks for the user through a closure, so a test may change `user` after the model is
  // made and the next call sees the new facts. Each model is also kept in `models`, which the
  // destructor disposes.
  std::shared_ptr<ZQDashboardCampaignStatusModel> make(Kind kind) {
    auto m = std::make_shared<ZQDashboardCampaignStatusModel>(
        kind, ZQDashboardStatusServices{.client = &client,
                                        .folders = folders,
                                        .configuration = customerConfiguration,
                                        .user = [this] { return user; },
                                        .userId = [] { return kUser; },
                                        .locale = [] { return std::string("nl_NL"); }});
    models.push_back(m);
    return m;
  }
  // Keeps the order of shownResults(), so comparing with a list of texts checks the sorting as
  // well as the content. A year "2025" with the week "Week 10" becomes "2025 Week 10".
  static Strings weeks(const ZQDashboardCampaignStatusModel& m) {
    Strings out;
    for (const auto& w : m.shownResults()) out.push_back(w.year + " " + w.week);
    return out;
  }

  fake::FakeDashboard dashboard{service, records};
  std::vector<std::shared_ptr<ZQDashboardCampaignStatusModel>> models;
  std::int64_t root = 0, dna = 0, year = 0, w8 = 0, w9 = 0, w10 = 0;
};

TEST_F(DashboardStatusTest, OneRefreshAtATimeNewestWeekFirstAndTheNextOneAfterTheStreamEnds) {
  auto manager = make(Kind::manager);
  EXPECT_TRUE(manager->shown());
  EXPECT_FALSE(manager->results()) << "no list before the first result: the progress is shown";

  // The held stream keeps the first refresh running, so the two requests further down fall inside
  // it. Were the stream to end by itself, they could start refreshes of their own and the count of
  // 1 would prove nothing.
  dashboard.holdStreams = true;
  manager->start();
  advance(1000);
  rest();
  EXPECT_TRUE(manager->updating());
  manager->refresh();
  manager->refresh();
  rest();
  EXPECT_EQ(dashboard.streamsOpened["getDashboardManagerInfos"], 1) << "requests during a refresh are dropped";
  EXPECT_FALSE(manager->refreshPending()) << "only the end of the stream arms the next refresh";

  dashboard.releaseStreams();
  rest();
  EXPECT_FALSE(manager->updating());
  EXPECT_TRUE(manager->refreshPending());
  EXPECT_EQ(weeks(*manager), (Strings{"2025 Week 10", "2025 Week 9", "2025 Week 8"}))
      << "weeks compare by their numbers: week 10 is newer than week 9";

  dashboard.holdStreams = false;
  // In milliseconds, 900000 - 1500 = 898500, and with the 1200 of the rest() after the release the
  // clock stands at about 899700, just short of the next refresh. The 1000 added below carries it
  // past 900000.
  advance(ZQDashboardCampaignStatusModel::kRefreshInterval.count() - 1500);  // rest() took 1.2 s
  // Only the pending calls are settled here. Another rest() would move the clock 1.2 s further, to
  // about 900900, and the refresh would have started before the count is checked.
  settleCalls();
  EXPECT_EQ(dashboard.streamsOpened["getDashboardManagerInfos"], 1);
  advance(1000);
  rest();
  EXPECT_EQ(dashboard.streamsOpened["getDashboardManagerInfos"], 2) << "900 seconds after the end";
}

TEST_F(DashboardStatusTest, AWeekApprovedLaterTurnsItsCardInPlaceAndALostWeekLeavesTheList) {
  auto manager = make(Kind::manager);
  settle(manager->refresh());
  rest();
  ASSERT_EQ(manager->results()->size(), 3u);
  // Reads the list afresh on each call and returns a copy, so a card fetched before a refresh is
  // not mistaken for the one after it. A week that is not in the list gives a default status,
  // which then fails the comparison instead of crashing the test.
  const auto card = [&](std::int64_t id) {
    for (const auto& w : *manager->results()) {
      if (w.weekFolder == id) return w;
    }
    return ZQDashboardWeekStatus{};
  };
  // Taken before the approval. The same call on the same week must give another value at the end
  // of the test, and the two checks together prove that the card has turned.
  EXPECT_EQ(ZQCampaignStatusExtension::dashboard(card(w10).cardStatus(Kind::manager)), 0xFF198754u);

  // Changes the stored record behind the model's back, so only a refresh can bring it in. The loop
  // edits an existing metadata row and adds none, which relies on week() having seeded the
  // campaignWeekApproved row.
  records.change("TavrixFolder", w10, [](fake::Json& f) {
    for (auto& row : f["metadata"]) {
      if (row["key"] == "campaignWeekApproved") row["value"] = "true";
    }
  });
  records.remove("TavrixFolder", w8);
  settle(manager->refresh());
  rest();
  EXPECT_EQ(manager->results()->size(), 2u) << "one card per week, the lost week gone";
  EXPECT_EQ(card(w10).sortKey(), "2025_week 10") << "the same key: replaced in place";
  EXPECT_EQ(ZQCampaignStatusExtension::dashboard(card(w10).cardStatus(Kind::manager)), 0xFFDCDCDCu);
}

TEST_F(DashboardStatusTest, WhoSeesWhichStatusAndASignedOutUserGetsNoRefresh) {
  struct Case {
    std::string who;
    ZQCampaignUser facts;
    bool manager, uploader, user;
  };
  // The manager's card needs both the manager role and the campaign group, while the uploader's
  // card needs no group. The group without a role gives the shop user's card. A root user who
  // looks at a customer gets the first two cards but not the shop's.
  const std::vector<Case> cases{
      {"a manager in the campaign group", {.signedIn = true, .customerId = kCustomer, .manager = true, .campaign = true},
       true, false, false},
      {"a manager outside the group", {.signedIn = true, .customerId = kCustomer, .manager = true}, false, false, false},
      {"an uploader", {.signedIn = true, .customerId = kCustomer, .uploader = true}, false, true, false},
      {"a shop user", {.signedIn = true, .customerId = kCustomer, .campaign = true}, false, false, true},
      {"a root user looking at a customer",
       {.signedIn = true, .customerId = kCustomer, .root = true, .impersonatesCustomer = true,
        .impersonatesCustomerOnly = true},
       true, true, false},
  };
  // The three models are made once and only `user` changes between the cases, so shown() has to
  // judge the current user on each call and may not keep an earlier answer.
  auto manager = make(Kind::manager), uploader = make(Kind::uploader), shop = make(Kind::user);
  for (const auto& c : cases) {
    user = c.facts;
    EXPECT_EQ(manager->shown(), c.manager) << c.who;
    EXPECT_EQ(uploader->shown(), c.uploader) << c.who;
    EXPECT_EQ(shop->shown(), c.user) << c.who;
  }

  // `user` still holds the last case, the root user who may see the manager's card. Only the
  // sign-in is taken away, so that alone must stop both the stream and the timer.
  user.signedIn = false;
  settle(manager->refresh());
  rest();
  EXPECT_EQ(dashboard.streamsOpened["getDashboardManagerInfos"], 0);
  EXPECT_FALSE(manager->refreshPending());
}

TEST_F(DashboardStatusTest, AShopUserSeesTheOwnOrdersOpenAndClosedAndAUserChangeEmptiesThem) {
  // The user's orders are found through a chain: the user record links to this file by its id, the
  // file's filiaalnaam is "Centrum", and the order folders under the weeks carry that same name.
  // If one link differs, the user has no orders.
  const std::int64_t shopFileId = records.seed("TavrixFile", fake::Json{{"customerId", kCustomer},
                                                                          {"parentId", dna},
                                                                          {"name", "0412"},
                                                                          {"active", true},
                                                                          {"createdAt", fake::nowText()},
                                                                          {"version", 1},
                                                                          {"metadata", fake::Json::array({row("filiaalnaam", "Centrum", "string")})}})["id"];
  records.seed("TavrixUser", fake::Json{{"id", kUser},
                                        {"customerId", kCustomer},
                                        {"name", "anna"},
                                        {"active", true},
                                        {"version", 1},
                                        {"createdAt", fake::nowText()},
                                        {"metadata", fake::Json::array({row("userShopDnaLink", std::to_string(shopFileId), "int")})}});
  const std::int64_t open = folder("Centrum", w9);
  item(open, "Poster.pdf");
  // An item counts as ordered unless its campaignItemOrder row says false. Of the two items in
  // week 9 one is ordered, and the card's text gives the difference, 2 - 1 = 1, as removed.
  item(open, "Flyer.pdf", fake::Json::array({row("campaignItemOrder", "false", "bool")}));
  folder("Centrum", w10, true, {{"campaignOrderClosed", true}});
  user = {.signedIn = true, .customerId = kCustomer, .campaign = true};

  auto shop = make(Kind::user);
  settle(shop->refresh());
  rest();
  const auto list = shop->shownResults();
  ASSERT_EQ(list.size(), 2u) << "the published weeks";
  EXPECT_FALSE(list[0].openOrder()) << "week 10: the order is closed";
  EXPECT_TRUE(list[1].openOrder());
  EXPECT_EQ(list[1].available, 2);
  EXPECT_EQ(list[1].ordered, 1);
  const auto nl = dashboardCardLines(Kind::user, list[1], ZQDashboardTexts(TextLanguage::nl));
  EXPECT_EQ(nl.title, "2025 - Week 9");
  EXPECT_EQ(nl.lines, (Strings{"Aantal items: 2", "Items verwijderd: 1"}));

  // With the streams held, the refresh that follows the user change cannot deliver yet, so the
  // emptied list stays visible long enough to be checked.
  dashboard.holdStreams = true;
  shop->userChanged();
  // The list is there but empty, unlike that of a new model, which has no list at all until its
  // first result.
  EXPECT_TRUE(shop->results() && shop->results()->empty()) << "emptied at once";
  dashboard.releaseStreams();
  rest();
  EXPECT_EQ(shop->results()->size(), 2u) << "and filled again by a new refresh";
}

TEST(DashboardCardLines, TheLinesOfEachCardInBothLanguages) {
  // Each counter has its own value, so two swapped fields show up in the texts. Mind the names:
  // ordersNotApproved (4) is shown as the open orders, and ordersOpen (5) as the stores that have
  // not ordered.
  ZQDashboardWeekStatus w{.year = "2025", .week = "12", .ordersApproved = 3, .ordersNotApproved = 4, .ordersOpen = 5,
                          .filesAvailable = 6, .filesUnavailable = 7};
  struct Case {
    Kind kind;
    TextLanguage language;
    Strings lines;
  };
  const std::vector<Case> cases{
      {Kind::manager, TextLanguage::en,
       {"Total orders approved: 3", "Total orders open: 4", "Total Stores Not Ordered: 5"}},
      {Kind::manager, TextLanguage::nl,
       {"Aantal orders goedgekeurd: 3", "Aantal orders open: 4", "Aantal winkels niet besteld: 5"}},
      {Kind::uploader, TextLanguage::en, {"Files available: 6", "Files to upload: 7"}},
      {Kind::uploader, TextLanguage::nl, {"Bestanden beschikbaar: 6", "Nog te uploaden: 7"}},
  };
  for (const auto& c : cases) {
    const auto card = dashboardCardLines(c.kind, w, ZQDashboardTexts(c.language));
    EXPECT_EQ(card.title, "2025 - 12");
    EXPECT_EQ(card.lines, c.lines);
  }
  // Compared as text, "9" would come after "10" and "52" after "1". The numbers decide within a
  // year, and the year decides before the week.
  EXPECT_TRUE(newerWeek({.year = "2025", .week = "10"}, {.year = "2025", .week = "9"}));
  EXPECT_TRUE(newerWeek({.year = "2026", .week = "1"}, {.year = "2025", .week = "52"}));
}

// Weeks of texts with and without digits: newerWeek is a strict weak order
// over every triple (irreflexive, asymmetric, transitive, and so are its
// ties), so a sort of such a list is defined.
TEST(NewerWeekTest, OrdersAnyMixOfWeekTexts) {
  std::vector<ZQDashboardWeekStatus> weeks;
  // With the two entries of other years this makes 12 weeks and 12 × 12 × 12 = 1728 triples. The
  // texts mix plain numbers, numbers before or after letters, both cases, no number and no text at
  // all.
  for (const char* week : {"9", "10", "Week 9", "week 10", "b", "A", "c10", "", "Extra", "10b"}) {
    weeks.push_back({.year = "2025", .week = week});
  }
  weeks.push_back({.year = "x", .week = "1"});
  weeks.push_back({.year = "2024", .week = "z"});
  for (const auto& a : weeks) {
    EXPECT_FALSE(newerWeek(a, a)) << a.week;
    for (const auto& b : weeks) {
      if (newerWeek(a, b)) {
        EXPECT_FALSE(newerWeek(b, a)) << a.week << " " << b.week;
      }
      for (const auto& c : weeks) {
        if (newerWeek(a, b) && newerWeek(b, c)) {
          EXPECT_TRUE(newerWeek(a, c)) << a.week << " " << b.week << " " << c.week;
        }
        // Two weeks tie when neither is newer. Ties must carry over as well: if a ties with b and
        // b with c, then a ties with c. std::sort has undefined behaviour with a comparison that
        // breaks this.
        const bool abTie = !newerWeek(a, b) && !newerWeek(b, a), bcTie = !newerWeek(b, c) && !newerWeek(c, b);
        if (abTie && bcTie) {
          EXPECT_TRUE(!newerWeek(a, c) && !newerWeek(c, a)) << a.week << " " << c.week;
        }
      }
    }
  }
  EXPECT_TRUE(newerWeek({.year = "2025", .week = "Week 2"}, {.year = "2025", .week = "Extra"}))
      << "a numbered week before one without a number";
}

}  // namespace
}  // namespace tavrix
