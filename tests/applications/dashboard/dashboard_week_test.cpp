// What a campaign week's cards run beside their refresh, against the fake
// service on virtual time: the week mailing's order list (status, counters,
// pages, the header's select-all), its mail rules and sending, the
// manager's week details and the two downloads.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/campaign/state/zq_production_report_download.h"
#include "applications/dashboard/zq_dashboard_campaign_status_model.h"
#include "applications/dashboard/zq_dashboard_texts.h"
#include "applications/dashboard/zq_dashboard_week_mailing.h"
#include "applications/dashboard/zq_dashboard_week_commands.h"
#include "applications/dashboard/zq_dashboard_week_runs.h"
#include "appkit/commands/zq_command_runner.h"
#include "engine/async/error_text.h"
#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_component_tags.h"
#include "core/models/record_stores/folders_store.h"
#include "protocol/messages/tavrix_campaign_email_lijst_dna_item.h"
#include "protocol/messages/tavrix_campaign_manager_info_result.h"
#include "protocol/messages/tavrix_campaign_user_order_info_result.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/applications/campaign/campaign_fixture.h"
#include "tests/support/fake_service/fake_dashboard.h"
#include "tests/support/fake_service/fake_week_mailing.h"

namespace tavrix {
namespace {

namespace ea = engine::async;
using Strings = std::vector<std::string>;

// The two flags decide the status that orderStatusOf() gives: available and not closed is open,
// available and closed is ordered, and not available is, despite the name, the status `available`,
// a shop without an order.
ZQMailingItem shopItem(std::int64_t id, bool available, bool closed) {
  return TavrixCampaignEmailLijstDnaItem::create({.dnaId = id,
                                                  .filiaalNummer = std::to_string(id),
                                                  .filiaalNaam = "Shop " + std::to_string(id),
                                                  .email = "shop" + std::to_string(id) + "@example.test",
                                                  .orderAvailable = available,
                                                  .orderClosed = closed});
}

// Keeps the order of the items, so the comparisons below check the sequence of the rows and not
// just which shops are there.
std::vector<std::int64_t> idsOf(const std::vector<ZQMailingItem>& items) {
  std::vector<std::int64_t> out;
  for (const auto& i : items) out.push_back(i->dnaId);
  return out;
}

TEST(WeekMailingList, StatusCountersPagesAndTheHeadersSelectAllOnEveryPage) {
  // Shops 1-12 open, 13-14 ordered, 15 without an order.
  std::vector<ZQMailingItem> items;
  // Shop ids start at 1 and indexes at 0, so items[12] is shop 13 and items[14] is shop 15.
  for (int i = 1; i <= 12; ++i) items.push_back(shopItem(i, true, false));
  items.push_back(shopItem(13, true, true));
  items.push_back(shopItem(14, true, true));
  items.push_back(shopItem(15, false, false));
  // Fourteen shops have an order and two of those are closed, which leaves 14 - 2 = 12 open. With
  // the one shop that has no order, the three counters add up to the 15 items.
  const auto counters = mailingCountersOf(items);
  EXPECT_EQ(counters.approved, 2);
  EXPECT_EQ(counters.open, 12) << "orders there, less those closed";
  EXPECT_EQ(counters.notOrdered, 1);
  EXPECT_EQ(mailingCountersOf({}).approved + mailingCountersOf({}).open + mailingCountersOf({}).notOrdered, 0);

  ZQMailingOrderList list;
  list.setItems(items);
  // A page holds ten rows, so 15 shops take two pages.
  EXPECT_EQ(list.pageCount(), 2u);
  // Shop 13 is picked while no filter hides it. It stays selected when the filter below leaves it
  // out of the rows, which the later counts depend on: 12 open shops + 1 = 13.
  list.toggle(items[12], true);  // an ordered shop, picked first
  list.setStatusFilter(ZQOrderStatus::open);
  EXPECT_EQ(list.statusCount(), 12u);
  EXPECT_EQ(list.pageCount(), 2u) << "twelve open shops: 10 and 2";
  // Pages count from 0, so this is the second one, with the rows 11 and 12.
  list.setPage(1);
  EXPECT_EQ(idsOf(list.pageRows()), (std::vector<std::int64_t>{11, 12}));
  list.setAll(true);
  EXPECT_EQ(list.page(), 1u) << "selecting does not change the page";
  EXPECT_EQ(list.selection().size(), 13u) << "every open shop of both pages, and the ordered shop picked before";
  EXPECT_TRUE(list.selected(items[0])) << "a shop of the first page";
  EXPECT_FALSE(list.selected(items[14]));
  // The header's tick looks at the rows that pass the filter. Shops 14 and 15 are not selected,
  // yet the answer is true because all twelve open shops are.
  EXPECT_TRUE(list.allSelected());
  list.setAll(false);
  EXPECT_EQ(idsOf(list.selection()), (std::vector<std::int64_t>{13})) << "unticking deselects the open shops only";

  // Moves off the first page again, so that the return to page 0 can only come from the new
  // filter.
  list.setPage(1);
  list.setStatusFilter(ZQOrderStatus::available);
  EXPECT_EQ(list.page(), 0u) << "a new filter shows the first page";
  list.setStatusFilter(ZQOrderStatus::all);
  // The text is matched anywhere in the name and without regard to case: "SHOP 1" finds "Shop 1"
  // and "Shop 10" to "Shop 15", but not "Shop 2" to "Shop 9".
  list.setTextFilter("SHOP 1");
  EXPECT_EQ(idsOf(list.filtered()), (std::vector<std::int64_t>{1, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(list.statusCount(), 15u) << "the text filter does not count";
  EXPECT_EQ(orderStatusOf(*items[0]), ZQOrderStatus::open);
  EXPECT_EQ(orderStatusOf(*items[12]), ZQOrderStatus::ordered);
  EXPECT_EQ(orderStatusOf(*items[14]), ZQOrderStatus::available);
}

TEST(WeekMailingRules, SendNeedsTwentyFiveCharactersAndEveryLineIsEscaped) {
  const std::string b24 = "abcdefghij \n\t klmnopqrstuvw";  // 10 + 1 + 13 once collapsed
  // The blanks around the body must not count at all. Even collapsed to one on each side they
  // would make 26 of the 24 characters, and the mail would pass.
  EXPECT_FALSE(mailSendable("Subject", "  " + b24 + "  "));  // 24
  EXPECT_TRUE(mailSendable("Subject", "  " + b24 + "v  "));  // 25
  // The body has 24 + 5 = 29 characters and would do by itself, so it is the subject that refuses
  // the mail.
  EXPECT_FALSE(mailSendable("  ", b24 + "vwxyz")) << "a blank subject";
  // The four accented letters take two bytes each in UTF-8, hence 21 + 4 = 25 bytes. A check on
  // the string's size() would let this body through.
  EXPECT_FALSE(mailSendable("Subject", "Héllo wörld, één twee")) << "25 bytes, 21 characters";

  // Each line becomes a paragraph, an empty line becomes a break, and newlines join the pieces.
  // The text is escaped before it is wrapped, since the other way round the paragraph tags would
  // be escaped too.
  EXPECT_EQ(mailBodyHtml("Dear shop,\n\nOrders close <b>Friday</b> & not later"),
            "<p>Dear shop,</p>\n<br />\n<p>Orders close &lt;b&gt;Friday&lt;/b&gt; &amp; not later</p>");
  // The test mail has a simpler form: every line, also an empty or the last one, is followed by a
  // break. Three lines give three breaks, without paragraphs or newlines.
  EXPECT_EQ(testMailBodyHtml("First\n\nSecond"), "First<br /><br />Second<br />");
  EXPECT_EQ(testMailBodyHtml("a<b"), "a&lt;b<br />");

  // The form's fields: the template only for root users and administrators.
  Strings names, types;
  // The comma joins both push_back calls into the single statement of the loop, so each definition
  // adds its name and its type. Written with a semicolon, the second call would fall outside the
  // loop, where `d` no longer exists.
  for (const auto& d : mailFormDefinitions(true)) names.push_back(d->name), types.push_back(d->inputType);
  EXPECT_EQ(names, (Strings{"templateId", "subject", "body"}));
  EXPECT_EQ(types, (Strings{"FileLink", "TextInput", "TextArea"}));
  const auto plain = mailFormDefinitions(false);
  // Without the template field the subject moves to index 0 and the body to index 1. The assertion
  // stops the test before the indexes below could run past the end.
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_TRUE(plain[1]->active) << "busy, the form shows the fields disabled, never hides them";
  EXPECT_EQ(plain[1]->settings->getField("maxLines"), Value(std::int64_t{50}));
  EXPECT_EQ(plain[0]->label->getField("nl_NL"), Value(std::string("E-Mail onderwerp")));

  const auto payload = ZQWeekMailingPayload::fromJsonString(R"({"yearFolderId":3,"weekFolderId":4,"campaignStatus":"approved"})");
  EXPECT_EQ(payload.weekFolderId, 4);
  EXPECT_EQ(payload.campaignStatus, ZQCampaignStatus::approved);
  // Writes the payload to text and reads it back, the way it travels when a dashboard card opens
  // the mailing.
  EXPECT_EQ(ZQWeekMailingPayload::fromJsonString(payload.toString()).yearFolderId, 3);
  // Text that cannot be parsed gives a payload without a campaign status and throws nothing, so a
  // caller has to check the status before using it.
  EXPECT_FALSE(ZQWeekMailingPayload::fromJsonString("not json").campaignStatus);
}

// Seeds one published week and two shops that differ in one respect: shop1 has no order folder in
// the week, and shop2 has a closed one. The tests therefore expect one ordered shop and one
// without an order.
class DashboardWeekTest : public testing::CampaignFixture {
 protected:
  void SetUp() override {
    startSession();
    root = folder("Campagnes", std::nullopt);
    dna = folder("DNA", std::nullopt);
    year = folder("2025", root);
    w12 = week("Week 12", year, true, true);
    // The slash and the space in this shop's name matter to the packing slip, whose file name has
    // to replace both.
    shop1 = item(dna, "shop-1", fake::Json::array({row("filiaalnaam", "Shop 12/Centrum", "String"),
                                                   row("dna_n_a_w_email", "centrum@shops.test", "String")}));
    shop2 = item(dna, "shop-2", fake::Json::array({row("filiaalnaam", "Noord", "String"),
                                                   row("dna_n_a_w_email", "noord@shops.test", "String")}));
    // An order folder belongs to a shop by name: "Noord" is the filiaalnaam of shop2. The flag
    // marks the order as closed, which makes that shop's status ordered.
    folder("Noord", w12, true, {{"campaignOrderClosed", true}});
    settle(folders->fetch());
    settle(folders->fetch(root));
    settle(folders->fetch(year));
  }

  // Used by the details run and by the commands alike. The client goes in as a plain pointer to a
  // member of the fixture, so whatever is built on these services must be finished before the
  // fixture goes.
  ZQDashboardRunServices runServices() {
    return {.client = &client,
            .folders = folders,
            .configuration = customerConfiguration,
            .customerId = [] { return kCustomer; },
            .locale = [] { return std::string("nl_NL"); }};
  }

  // The manager's status after its first refresh.
  std::shared_ptr<ZQDashboardCampaignStatusModel> managerStatus() {
    // This fixture keeps no list of its models, so a test that asks for one disposes it itself. By
    // the time it is returned the first refresh has been given time to deliver, and results() can
    // be read.
    auto manager = std::make_shared<ZQDashboardCampaignStatusModel>(
        ZQDashboardStatusKind::manager,
        ZQDashboardStatusServices{.client = &client,
                                  .folders = folders,
                                  .configuration = customerConfiguration,
                                  .user = [this] { return user; },
                                  .userId = [] { return kUser; },
                                  .locale = [] { return std::string("nl_NL"); }});
    manager->refresh();
    rest();
    return manager;
  }
  fake::FakeDashboard dashboard{service, records};
  fake::FakeWeekMailing mailing{service, records};
  std::int64_t root = 0, dna = 0, year = 0, w12 = 0, shop1 = 0, shop2 = 0;
};

TEST_F(DashboardWeekTest, TheMailingLoadsTheShopsAndSendsEscapedMailsAfterTheQuestion) {
  std::vector<std::size_t> asked;
  // The `ask` closure captures this by reference and reads it at each question, so assigning a new
  // value between two sends changes the next reply.
  std::string answer = "yes";
  std::vector<std::string> reported;
  auto run = std::make_shared<ZQWeekMailingRun>(
      ZQWeekMailingServices{.client = &client,
                            .folders = folders,
                            .configuration = customerConfiguration,
                            .customerId = [] { return kCustomer; },
                            .customerName = [] { return std::optional<std::string>("Bakery"); },
                            .userEmail = [] { return std::optional<std::string>("anna@bakery.test"); },
                            .ask = [&](std::size_t n) {
                              asked.push_back(n);
                              return ea::Future<std::string>::value(answer);
                            },
                            .report = [&](std::exception_ptr) { reported.push_back("failed"); }},
      ZQWeekMailingPayload{.yearFolderId = year, .weekFolderId = w12, .campaignStatus = ZQCampaignStatus::approved});
  run->start();
  rest();
  ASSERT_EQ(run->list().items().size(), 2u);
  EXPECT_EQ(orderStatusOf(*run->list().items()[1]), ZQOrderStatus::ordered) << "Noord's order is closed";
  EXPECT_EQ(orderStatusOf(*run->list().items()[0]), ZQOrderStatus::available);
  EXPECT_EQ(run->templateId(), 9001);
  ASSERT_TRUE(run->weekFolder() && run->yearFolder());
  EXPECT_EQ(run->presetSubject(), "Bakery, 2025 - Week 12");

  // The list is changed directly, so the run has to be told through selectionChanged() before it
  // loads the variables. send() takes its shops from the list itself: the last step of this test
  // empties the selection without that call, and the question then counts 0.
  run->list().toggle(run->list().items()[1], true);
  run->selectionChanged();
  rest();
  EXPECT_EQ(run->variables(), (Strings{"filiaalnaam", "week", "deadline"}));

  answer = "no";
  // The body has only four characters and the question is still asked, so send() does not apply
  // the minimum of mailSendable() itself. That check has to come before the call.
  auto declined = run->send("Subject", "Body", 9001);
  rest();
  EXPECT_TRUE(declined.isCompleted());
  EXPECT_FALSE(run->busy()) << "a no ends the busy state at once";
  EXPECT_EQ(mailing.calls["mailCampaignAdHoc"], 0);

  answer = "yes";
  // After the yes, the run waits five seconds before it calls the service. The rest() that follows
  // takes about 1.2 s of that, so the run is still busy and no call has been made.
  run->send("Week 12", "Dear <shop>,\n\nFish & chips", 9001);
  rest();
  EXPECT_TRUE(run->busy()) << "busy through the five seconds' wait";
  EXPECT_EQ(mailing.calls["mailCampaignAdHoc"], 0);
  advance(5000);
  rest();
  EXPECT_FALSE(run->busy());
  ASSERT_EQ(mailing.mails.size(), 1u);
  EXPECT_EQ(mailing.mails[0].value("recipientAddress", ""), "noord@shops.test");
  EXPECT_EQ(mailing.mails[0].value("body", ""), "<p>Dear &lt;shop&gt;,</p>\n<br />\n<p>Fish &amp; chips</p>");
  EXPECT_EQ(mailing.mails[0].value("mailTemplateId", 0), 9001);

  // The test mail goes through the same question and wait as a real one. It is given no template,
  // which reaches the service as the id 0.
  run->test("Week 12", "Test\nmail", std::nullopt);
  advance(5000);
  rest();
  ASSERT_EQ(mailing.mails.size(), 2u);
  EXPECT_EQ(mailing.mails[1].value("recipientAddress", ""), "anna@bakery.test") << "the test goes to the user alone";
  EXPECT_EQ(mailing.mails[1].value("recipientName", ""), "Bakery");
  EXPECT_EQ(mailing.mails[1].value("body", ""), "Test<br />mail<br />");
  // The fallback is -1 here, so a missing mailTemplateId is not mistaken for the 0 that is
  // expected.
  EXPECT_EQ(mailing.mails[1].value("mailTemplateId", -1), 0);
  // Three questions, for the declined send, the real one and the test mail, each about one
  // recipient.
  EXPECT_EQ(asked, (std::vector<std::size_t>{1, 1, 1}));
  EXPECT_TRUE(reported.empty());

  run->list().setSelection({});
  run->send("Week 12", "Nobody gets this mail, it has no shops", 9001);
  advance(5000);
  rest();
  EXPECT_EQ(asked.back(), 0u) << "Nothing to send";
  // The declined send made no call, so the three are the real mail, the test mail and this one
  // with an empty selection.
  EXPECT_EQ(mailing.calls["mailCampaignAdHoc"], 3) << "a yes still calls, with an empty list";
  run->dispose();
}

TEST(WeekDetailsRows, StandardOrderedAndTheDifference) {
  // The kinds are set as B, A, C, yet the rows are expected as A, B, C. The amounts are per shop
  // and are multiplied by the total number of shops below.
  auto base = JsonBlob::create();
  base->set("B", Value(std::int64_t{1}));
  base->set("A", Value(std::int64_t{2}));
  base->set("C", Value(std::int64_t{3}));
  auto ordered = JsonBlob::create();
  ordered->set("A", Value(std::int64_t{25}));
  ordered->set("B", Value(std::int64_t{10}));
  ordered->set("C", Value(std::int64_t{20}));
  const auto details = TavrixCampaignManagerInfoResult::create(
      {.campaignRoot = 0, .dnaFolderId = 0, .yearFolder = 1, .weekFolder = 2, .year = "2025", .week = "Week 12",
       .weekPublished = true, .weekApproved = false, .ordersApproved = 3, .ordersNotApproved = 2, .ordersOpen = 5,
       .ordersChanged = 3, .ordersUnchanged = 0, .baseAmounts = base, .orderedAmounts = ordered});
  // Approved, not approved and open add up to the shops: 3 + 2 + 5 = 10. Counting ordersChanged as
  // well would give 13.
  EXPECT_EQ(weekDetailsTotal(*details), 10);
  const auto rows = weekDetailsRows(*details);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].kind, "A");
  // Two per shop × 10 shops = 20, and 25 ordered gives +5. For C it is 3 × 10 = 30 against 20
  // ordered, so -10. An exact match shows no text instead of a zero.
  EXPECT_EQ(rows[0].standard, 20);
  EXPECT_EQ(formatDifference(rows[0].difference), "+5");
  EXPECT_EQ(formatDifference(rows[1].difference), "") << "B: 1 × 10 ordered exactly";
  EXPECT_EQ(formatDifference(rows[2].difference), "\u221210") << "C: the minus sign, not the hyphen";
  // 3 of the 10 shops make 30 percent.
  EXPECT_EQ(weekDetailsProgress(*details), 30);
}

TEST_F(DashboardWeekTest, TheDetailsStreamFeedsTheCardAndOneStreamRunsAtATime) {
  auto manager = managerStatus();
  ASSERT_TRUE(manager->results() && manager->results()->size() == 1);
  // The card keeps its record under a general type, while the details run needs the manager's own
  // result. The cast gives null for any other record, and the assertion stops the test there.
  const auto tapped = std::dynamic_pointer_cast<const TavrixCampaignManagerInfoResult>(manager->results()->front().record);
  ASSERT_TRUE(tapped);

  // The first callback passes each result on to the card, and the second tells the manager that
  // the stream has ended. Both use `manager` by reference, which holds because `details` is
  // declared later and so is destroyed first.
  ZQWeekDetailsRun details(runServices(), [&](const auto& r) { manager->takeDetails(r); },
                           [&] { manager->detailsEnded(); });
  mailing.holdDetails = true;
  details.open(tapped);
  rest();
  EXPECT_EQ(details.progress(), 50) << "half of the two shops' orders";
  ASSERT_TRUE(details.details());
  EXPECT_EQ(weekDetailsRows(*details.details()).front().kind, "Affiche A1");
  EXPECT_EQ(manager->results()->front().ordersApproved, 1) << "the card follows the dialog";

  // Lifting the hold before the second tap lets the new stream run on, while releaseDetails()
  // below lets go of the first one. Both must have been opened, hence the two calls expected.
  mailing.holdDetails = false;
  details.open(tapped);  // a second tap: the first stream goes first
  rest();
  mailing.releaseDetails();
  rest();
  EXPECT_EQ(mailing.calls["getDashboardManagerDetails"], 2);
  EXPECT_EQ(details.progress(), 0) << "the end of the stream resets the progress";
  EXPECT_FALSE(details.streaming());
  EXPECT_TRUE(manager->refreshPending()) << "the next refresh is armed";
  details.dispose();
  manager->dispose();
}

// The manager's card and the week's mailing list count the same shops: a
// label document beside the shops is no shop, and an order folder of no
// shop of the folder is no order of one.
TEST_F(DashboardWeekTest, TheCardCountsTheShopsAsTheMailingListShowsThem) {
  // Both extras are seeded before the card and the mailing list read the week, so each side gets
  // the chance to count them wrongly. Counting "Elders" would give one open order instead of none,
  // and counting the label document two shops without an order instead of one.
  item(dna, "labels.json", fake::Json::array());
  folder("Elders", w12, true, {{"campaignOrderClosed", false}});
  auto manager = managerStatus();
  ASSERT_TRUE(manager->results() && manager->results()->size() == 1);
  const auto& card = manager->results()->front();

  auto run = std::make_shared<ZQWeekMailingRun>(
      ZQWeekMailingServices{.client = &client,
                            .folders = folders,
                            .configuration = customerConfiguration,
                            .customerId = [] { return kCustomer; },
                            .customerName = [] { return std::optional<std::string>("Bakery"); },
                            .userEmail = [] { return std::optional<std::string>("anna@bakery.test"); },
                            .ask = [](std::size_t) { return ea::Future<std::string>::value("no"); },
                            .report = [](std::exception_ptr) {}},
      ZQWeekMailingPayload{.yearFolderId = year, .weekFolderId = w12, .campaignStatus = ZQCampaignStatus::approved});
  run->start();
  rest();
  std::int64_t ordered = 0, open = 0, available = 0;
  // The conditional picks one of the three counters itself, not a copy, so the += changes that
  // counter. Whatever is neither ordered nor open falls to `available`.
  for (const auto& shop : run->list().items()) {
    const auto status = orderStatusOf(*shop);
    (status == ZQOrderStatus::ordered ? ordered : status == ZQOrderStatus::open ? open : available) += 1;
  }
  EXPECT_EQ(run->list().items().size(), 2u);
  EXPECT_EQ(card.ordersApproved, ordered);
  EXPECT_EQ(card.ordersNotApproved, open) << "Elders is no shop of the folder";
  EXPECT_EQ(card.ordersOpen, available) << "Centrum has no order; the label document is no shop";
  run->dispose();
  manager->dispose();
}

// The week commands on a runner over the fake service, as the dashboard
// hands them to its cards: the runner's failures are noted, the dashboard's
// guard ends with the test or when the test closes the dashboard.
class DashboardWeekCommandsTest : public DashboardWeekTest {
 protected:
  // The base comes first, because the runner and the commands are built on its client, folders and
  // seeded shops.
  void SetUp() override {
    DashboardWeekTest::SetUp();
    // The bus is a member of the fixture, while the runner wants a shared pointer. The pointer is
    // made over an empty owner: it points to `bus` but does not own it, so letting go of it
    // deletes nothing.
    runner = std::make_unique<ZQCommandRunner>(
        ZQCommandServices{.client = &client,
                          .bus = std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus),
                          .user = UserModelFixture::model,
                          .reportError = [this](std::exception_ptr e) { reported.push_back(ea::errorText(e)); }},
        runnerGuard);
    // The dashboard has a guard of its own, apart from the runner's. A test can thus close the
    // dashboard while the runner lives on, which is the case the last test of this fixture is
    // about.
    dashboardGuard = std::make_unique<ea::LifetimeGuard>();
    commands = std::make_unique<ZQDashboardWeekCommands>(
        *runner, *dashboardGuard,
        ZQDashboardWeekCommandScope{.services = runServices(),
                                    .applicationId = "dashboard-1",
                                    .dnaId = [this] { return shop1; },
                                    .writeBytes = [this](std::vector<std::uint8_t> bytes, std::string name) {
                                      // Notes the name and the number of bytes, so one comparison
                                      // proves that the right file arrived and that it was not
                                      // empty.
                                      written.push_back(name + " " + std::to_string(bytes.size()));
                                      if (!holdWrite) return ea::Future<void>::value();
                                      writing.emplace();
                                      return writing->future();
                                    }},
        [this](const ZQApplicationInfoPtr& info) { launched.push_back(info->componentTag + " " + info->payload); });
  }
  // Takes things down in the reverse order of SetUp(): the commands were built on the runner and
  // on the dashboard's guard, so they go first. The base fixture comes last because the others use
  // its client.
  void TearDown() override {
    commands.reset();
    dashboardGuard.reset();
    runner.reset();
    runnerGuard.dispose();
    DashboardWeekTest::TearDown();
  }

  // A card's details run: the card's hooks note what reaches them; the
  // dialog stays open until the test closes it.
  ZQDashboardWeekTarget detailsTarget(const std::shared_ptr<ZQDashboardCampaignStatusModel>& manager) {
    // Copies the first card, so the manager must have a result before this is called. The closures
    // share ownership of the model and note the hooks in the order in which they arrive.
    return {.kind = ZQDashboardStatusKind::manager,
            .week = manager->results()->front(),
            .take = [this, manager](const std::shared_ptr<const DescribedModel>& r) {
              ++taken;
              manager->takeDetails(r);
            },
            .ended = [this] { noted.push_back("ended"); },
            .showDetails = [this](std::shared_ptr<ZQWeekDetailsRun> run) {
              // Keeps a share of the run, so that a test can still read its progress after the
              // dialog has closed. Each opening makes a new completer: completing it with true
              // asks for the mailing, with false it just closes.
              shown = run;
              dialog.emplace();
              return dialog->future();
            },
            .closed = [this] { noted.push_back("closed"); }};
  }
  // An approved week with a closed order, the state in which a packing slip is allowed. The week
  // is plain "12" and not "Week 12", which is why the file name below starts with "2025 - 12".
  ZQDashboardWeekTarget slipTarget() {
    auto order = TavrixCampaignUserOrderInfoResult::create(
        {.name = "Centrum", .description = "", .year = "2025", .week = "12", .available = 1, .ordered = 1,
         .distribution = JsonBlob::create(), .weekApproved = true, .orderClosed = true, .campaignRoot = root,
         .yearFolder = year, .weekFolder = w12});
    return {.kind = ZQDashboardStatusKind::user,
            .week = ZQDashboardWeekStatus::of(order),
            .busy = [this](bool on) { busy.push_back(on); }};
  }
  // Counts in the raw calls of the service, which also covers methods that the mailing fake does
  // not count. The parser is told not to throw, and a body that is no JSON object adds 0, as does
  // any other method.
  std::size_t callsOf(std::string_view method) const {
    std::size_t n = 0;
    for (const auto& call : service.calls()) {
      const auto body = nlohmann::json::parse(call.body, nullptr, false);
      n += body.is_object() && body.value("method", "") == method;
    }
    return n;
  }
  ea::LifetimeGuard runnerGuard;
  std::unique_ptr<ZQCommandRunner> runner;
  std::unique_ptr<ea::LifetimeGuard> dashboardGuard;
  std::unique_ptr<ZQDashboardWeekCommands> commands;
  Strings reported, written, launched;
  std::vector<bool> busy;
  bool holdWrite = false;
  // Empty until a write or a dialog has begun, so has_value() tells a test that the command has
  // come that far. The test then decides when the wait ends.
  std::optional<ea::Completer<void>> writing;
  std::optional<ea::Completer<bool>> dialog;
  std::shared_ptr<ZQWeekDetailsRun> shown;
  int taken = 0;
};

TEST_F(DashboardWeekCommandsTest, EachCommandRunsOnlyOnTheCardsItsGateAllows) {
  auto manager = managerStatus();
  ASSERT_TRUE(manager->results() && manager->results()->size() == 1);
  const auto details = detailsTarget(manager);
  const auto slip = slipTarget();
  using K = ZQDashboardWeekCommandKind;
  EXPECT_TRUE(commands->may(K::weekDetails, details));
  EXPECT_FALSE(commands->may(K::packingSlip, details)) << "a manager's card has no packing slip";
  EXPECT_TRUE(commands->may(K::packingSlip, slip));
  EXPECT_FALSE(commands->may(K::weekDetails, slip));
  // Both flags are cleared on a copy of the allowed slip, so everything else about the target
  // stays equal. Either flag by itself is not tried here.
  auto open = slip;
  open.week.weekApproved = false;
  open.week.orderClosed = false;
  EXPECT_FALSE(commands->may(K::packingSlip, open)) << "an open order has no packing slip yet";
  auto uploader = details;
  uploader.kind = ZQDashboardStatusKind::uploader;
  EXPECT_FALSE(commands->may(K::weekDetails, uploader));

  // A run the gate refuses does nothing at all.
  commands->run(K::packingSlip, appTextEN(), open);
  commands->run(K::weekDetails, appTextEN(), uploader);
  rest();
  // The gate comes before everything else: a refused run does not even report busy, so a card does
  // not flicker on a tap that does nothing.
  EXPECT_TRUE(busy.empty());
  EXPECT_FALSE(dialog.has_value());
  EXPECT_EQ(mailing.calls["createUserOrderPackingSlip"] + mailing.calls["getDashboardManagerDetails"], 0);
  manager->dispose();
}

TEST_F(DashboardWeekCommandsTest, TheDetailsStreamFeedsTheDialogAndTheCardThenTheMailingOpens) {
  auto manager = managerStatus();
  ASSERT_TRUE(manager->results() && manager->results()->size() == 1);
  // With the stream held halfway, the dialog can be seen with a partial result of 50 percent
  // before the end resets it.
  mailing.holdDetails = true;
  auto run = commands->run(ZQDashboardWeekCommandKind::weekDetails, appTextEN(), detailsTarget(manager));
  rest();
  ASSERT_TRUE(shown && dialog) << "the dialog opens over the run";
  EXPECT_TRUE(shown->streaming());
  EXPECT_EQ(shown->progress(), 50) << "half of the two shops' orders";
  ASSERT_TRUE(shown->details());
  EXPECT_EQ(weekDetailsRows(*shown->details()).front().kind, "Affiche A1");
  EXPECT_EQ(manager->results()->front().ordersApproved, 1) << "the card follows the dialog";
  mailing.releaseDetails();
  rest();
  EXPECT_FALSE(shown->streaming());
  EXPECT_EQ(shown->progress(), 0) << "the end of the stream resets the progress";
  // The end of the stream is noted while the dialog is still open. The card's two hooks are
  // separate events, and "closed" must follow only once the dialog's answer is in.
  EXPECT_EQ(noted, (Strings{"ended"}));
  EXPECT_FALSE(run.isCompleted()) << "the dialog is still open";

  dialog->complete(true);
  rest();
  EXPECT_TRUE(run.isCompleted() && !run.hasError());
  ASSERT_EQ(launched.size(), 1u) << "the dialog asked for the mailing";
  // rfind() with position 0 looks at the start of the text only, so this checks that it begins
  // with the tag and a space. What follows the first space is the payload, which is parsed below.
  EXPECT_EQ(launched[0].rfind(std::string(tags::kDashboardEmailLijstDnaItemsSlideout) + " ", 0), 0u);
  const auto payload = ZQWeekMailingPayload::fromJsonString(launched[0].substr(launched[0].find(' ') + 1));
  EXPECT_EQ(payload.yearFolderId, year);
  EXPECT_EQ(payload.weekFolderId, w12);
  EXPECT_EQ(noted, (Strings{"ended", "closed"})) << "the card refreshes after the dialog";
  EXPECT_TRUE(reported.empty());

  // Closed without the mailing: only the refresh.
  commands->run(ZQDashboardWeekCommandKind::weekDetails, appTextEN(), detailsTarget(manager));
  rest();
  // This is a new completer, made when the second run opened its dialog. The first one has been
  // completed already and cannot serve again.
  dialog->complete(false);
  rest();
  EXPECT_EQ(launched.size(), 1u);
  EXPECT_EQ(noted.back(), "closed");
  EXPECT_EQ(mailing.calls["getDashboardManagerDetails"], 2);
  manager->dispose();
}

TEST_F(DashboardWeekCommandsTest, ThePackingSlipReachesTheDownloadsWithItsFileAndIdlesASecondAfter) {
  // In the shop's name the space and the slash both become underscores, while the " - " between
  // the parts stays as it is.
  EXPECT_EQ(packingSlipFileName("2025", "12", "Shop 12/Centrum"), "2025 - 12 - Shop_12_Centrum.pdf");
  auto run = commands->run(ZQDashboardWeekCommandKind::packingSlip, appTextEN(), slipTarget());
  // Checked before anything is pumped, so run() has to set busy within the call itself. Were it
  // set only when the service answers, a second tap could slip in between.
  EXPECT_EQ(busy, (std::vector<bool>{true})) << "busy from the tap";
  // rest() would take 1.2 s and run past the second of waiting, so the state just after the write
  // could not be seen. Settling the calls leaves the clock short of that second.
  settleCalls();
  ASSERT_EQ(written, (Strings{"2025 - 12 - Shop_12_Centrum.pdf 30"}));
  EXPECT_EQ(busy.size(), 1u) << "still busy just after the write";
  advance(1000);
  settleCalls();
  EXPECT_EQ(busy, (std::vector<bool>{true, false})) << "idle a second after the write";
  EXPECT_TRUE(run.isCompleted() && !run.hasError());

  // An empty answer writes nothing and is no failure.
  mailing.emptyPackingSlip = true;
  commands->run(ZQDashboardWeekCommandKind::packingSlip, appTextEN(), slipTarget());
  rest();
  // Still the one file of the first run. The card has also become idle again, so an empty answer
  // does not leave it busy.
  EXPECT_EQ(written.size(), 1u);
  EXPECT_EQ(busy.back(), false);
  EXPECT_TRUE(reported.empty());
}

// A refusal of the service reaches the user through the runner's error
// path, for either command; the command ends as the user can tap again.
TEST_F(DashboardWeekCommandsTest, ARunTheServiceRefusesIsToldThroughTheRunner) {
  mailing.failPackingSlip = true;
  auto slip = commands->run(ZQDashboardWeekCommandKind::packingSlip, appTextEN(), slipTarget());
  rest();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("The packing slip could not be rendered"), std::string::npos) << reported[0];
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
  EXPECT_TRUE(written.empty());
  // The run's future completes without an error although the service refused. If it carried the
  // failure too, a caller that handles errors would tell the user a second time.
  EXPECT_TRUE(slip.isCompleted() && !slip.hasError()) << "told once, through the runner";

  auto manager = managerStatus();
  mailing.failDetails = true;
  commands->run(ZQDashboardWeekCommandKind::weekDetails, appTextEN(), detailsTarget(manager));
  rest();
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_NE(reported[1].find("The orders could not be read"), std::string::npos) << reported[1];
  // The dialog had opened before the failure came in and stays open after it. That is why only
  // "ended" has been noted so far and the test still has to close the dialog.
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->streaming()) << "the failure ends the stream";
  EXPECT_EQ(noted, (Strings{"ended"})) << "the card's next refresh is armed";
  dialog->complete(false);
  rest();
  manager->dispose();
}

// The dashboard closes while each command waits: nothing of it runs after,
// the run ends as for a gone owner, and the details stream is cancelled.
TEST_F(DashboardWeekCommandsTest, TheDashboardClosedWhileARunWaitsRunsNothingAfter) {
  {
    SCOPED_TRACE("the packing slip, waiting on the service");
    // The handler below copies its reply object in here instead of answering, so the call hangs
    // until the test answers it, after the dashboard has been closed.
    std::optional<fake::Reply> held;
    // The ordinary handler is kept and put back at the end of the block. The next block needs a
    // normal answer, and the replacement refers to `held`, which is gone once this block ends.
    const auto answer = service.handler("tavrixCampaign", "createUserOrderPackingSlip");
    service.handleAsync("tavrixCampaign", "createUserOrderPackingSlip",
                        [&held](const fake::CallRequest&, fake::Reply reply) { held = reply; });
    auto run = commands->run(ZQDashboardWeekCommandKind::packingSlip, appTextEN(), slipTarget());
    pump([&] { return held.has_value(); });
    ASSERT_FALSE(run.isCompleted());
    // The order is what is tested: the dashboard closes first, and only then does the service
    // answer. The answer is a result and not an error, so the closed dashboard is the one reason
    // for the run to stop.
    dashboardGuard->dispose();
    held->result("decode('JVBERi0K', 'base64')");
    rest();
    EXPECT_TRUE(endedForGoneOwner(run));
    EXPECT_EQ(callsOf("getDnaLinkDescription"), 0u) << "no call after the wait";
    EXPECT_TRUE(written.empty());
    // No false follows the true. The card that would show it is gone, so the run does not call the
    // hook again.
    EXPECT_EQ(busy, (std::vector<bool>{true})) << "the link is gone with the dashboard";
    EXPECT_TRUE(reported.empty());
    service.handle("tavrixCampaign", "createUserOrderPackingSlip", answer);
  }
  {
    SCOPED_TRACE("the packing slip, waiting on the file");
    // The first block disposed the old guard, so commands built on it would stay ended. The guard
    // is made first because the new commands are built on it.
    dashboardGuard = std::make_unique<ea::LifetimeGuard>();
    commands = std::make_unique<ZQDashboardWeekCommands>(
        *runner, *dashboardGuard,
        ZQDashboardWeekCommandScope{.services = runServices(),
                                    .dnaId = [this] { return shop1; },
                                    .writeBytes = [this](std::vector<std::uint8_t>, std::string name) {
                                      written.push_back(name);
                                      writing.emplace();
                                      return writing->future();
                                    }});
    // Drops the true that the first block left behind, so the check at the end sees this run's
    // entries alone.
    busy.clear();
    auto run = commands->run(ZQDashboardWeekCommandKind::packingSlip, appTextEN(), slipTarget());
    pump([&] { return writing.has_value(); });
    dashboardGuard->dispose();
    writing->complete();
    // Twice the second that passes between a write and the idle state, so a late busy(false) would
    // have had time to show up.
    advance(2000);
    rest();
    EXPECT_TRUE(endedForGoneOwner(run));
    EXPECT_EQ(busy, (std::vector<bool>{true}));
  }
  {
    SCOPED_TRACE("the week details, waiting on the dialog");
    dashboardGuard = std::make_unique<ea::LifetimeGuard>();
    commands = std::make_unique<ZQDashboardWeekCommands>(*runner, *dashboardGuard,
                                                         ZQDashboardWeekCommandScope{.services = runServices(),
                                                                                     .applicationId = "dashboard-1"},
                                                         [this](const ZQApplicationInfoPtr& info) {
                                                           launched.push_back(info->componentTag);
                                                         });
    auto manager = managerStatus();
    mailing.holdDetails = true;
    auto run = commands->run(ZQDashboardWeekCommandKind::weekDetails, appTextEN(), detailsTarget(manager));
    rest();
    ASSERT_TRUE(shown && shown->streaming());
    // One or more results have reached the card by now, so the check below compares with this
    // count and not with zero.
    const int before = taken;
    dashboardGuard->dispose();
    // Checked straight after the dispose, with nothing pumped in between: closing the dashboard
    // has to cancel the stream at once and not on some later turn.
    EXPECT_FALSE(shown->streaming()) << "the stream ends with the dashboard";
    // Both waits now end in the way that would normally lead on, the stream with its remaining
    // results and the dialog with a yes. Nothing may come of either.
    mailing.releaseDetails();
    dialog->complete(true);
    rest();
    EXPECT_TRUE(endedForGoneOwner(run));
    EXPECT_EQ(taken, before) << "no result reaches the card after";
    EXPECT_TRUE(launched.empty()) << "no mailing opens";
    EXPECT_TRUE(noted.empty()) << "no end and no refresh after";
    EXPECT_TRUE(reported.empty());
    manager->dispose();
  }
}

TEST_F(DashboardWeekTest, TheProductionReportHandsTheCampaignExportItsWeekWithTheDataFolder) {
  const std::int64_t data = folder("data", w12);
  std::vector<std::string> noted;
  std::optional<ea::Completer<void>> dialog;
  // The report gets only the ids of the year and the week and looks up the folders itself, along
  // with the "data" folder under the week. The closure notes the three it was handed, with "-" in
  // place of a data folder that is missing or another one.
  ZQProductionReportDownload report(
      makeCampaign(true),
      ZQProductionReportServices{.folders = folders,
                                 .exportReport = [&](std::shared_ptr<ZQCampaignModel> model) {
                                   noted.push_back(model->weekFolder()->name + " " + model->yearFolder()->name + " " +
                                                   (model->dataFolder() && *model->dataFolder()->id == data ? "data" : "-"));
                                   dialog.emplace();
                                   return dialog->future();
                                 },
                                 .report = [&](std::exception_ptr) { noted.push_back("failed"); }},
      year, w12);
  EXPECT_TRUE(report.model()->forSingleCampaign());
  report.download();
  // Read right after download() without pumping, so busy has to be set within the call.
  EXPECT_TRUE(report.busy()) << "while the folders are read";
  rest();
  EXPECT_EQ(noted, (Strings{"Week 12 2025 data"})) << "the export (an existing archive, else the dialog) gets the week";
  // The export's future is still open here, since the dialog is completed only below. Busy
  // therefore covers the reading of the folders and ends once the export has been handed its
  // model.
  EXPECT_FALSE(report.busy()) << "the export's dialog keeps its own busy state";
  dialog->complete();
  rest();

  // The same set-up with a week id that none of the seeded folders is expected to have. Its export
  // closure would note "exported", so the single "failed" below also proves that the export was
  // not reached.
  ZQProductionReportDownload missing(
      makeCampaign(true),
      ZQProductionReportServices{.folders = folders,
                                 .exportReport = [&](std::shared_ptr<ZQCampaignModel>) {
                                   noted.push_back("exported");
                                   return ea::Future<void>::value();
                                 },
                                 .report = [&](std::exception_ptr) { noted.push_back("failed"); }},
      year, 987654);
  noted.clear();
  missing.download();
  rest();
  EXPECT_EQ(noted, (Strings{"failed"})) << "a week that is not there is reported, and nothing opens";
  // A failure has to clear the busy state as well, or the user could not try the download again.
  EXPECT_FALSE(missing.busy());
}

}  // namespace
}  // namespace tavrix
