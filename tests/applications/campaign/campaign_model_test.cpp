// The campaign model against the fake service on virtual time: the years and
// weeks offered and chosen by role, the item writes, the week workflow with
// the calls it makes and the arguments they carry, the failures it reports,
// and the pure helpers of the week create dialog and the week strip.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "applications/campaign/state/zq_campaign_create_all_user_order_folders_status_model.h"
#include "applications/campaign/state/zq_campaign_folders.h"
#include "applications/campaign/state/zq_campaign_rules.h"
#include "applications/campaign/texts/zq_campaign_texts.h"
#include "applications/campaign/state/zq_campaign_week_create_model.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/labels/label_translations.h"
#include "core/values/date_time.h"
#include "protocol/messages/tavrix_campaign_create_all_user_order_folders_talkback.h"
#include "protocol/messages/tavrix_campaign_uploader_info_result.h"
#include "protocol/records/tavrix_file.h"
#include "core/events/app_events.h"
#include "core/translations/tavrix_text.h"
#include "tests/applications/campaign/campaign_fixture.h"
#include "tests/support/fake_service/fake_storage.h"

namespace tavrix {
namespace {

using Strings = std::vector<std::string>;

// Signs in before each test and leaves the tree to the test, since most of them need a smaller one
// than seedTree() makes.
class CampaignModelTest : public testing::CampaignFixture {
 protected:
  void SetUp() override { startSession(); }

  // Campagnes/2025 with W9 (published), W10 (published and approved) and W8
  // (in edit); 2024, a "*" folder and an inactive 2023 beside it.
  void seedTree() {
    // Parents are seeded before their children, because a child record needs the id the service
    // gave its parent.
    root = folder("Campagnes", std::nullopt);
    year = folder("2025", root);
    folder("2024", root);
    folder("*", root);
    folder("2023", root, false);
    w9 = week("W9", year, true);
    w10 = week("W10", year, true, true);
    w8 = week("W8", year);
  }
  // Ids of the seeded folders, 0 until the test or seedTree() fills them. Local variables in some
  // tests hide them.
  std::int64_t root = 0, year = 0, w8 = 0, w9 = 0, w10 = 0;
};

TEST_F(CampaignModelTest, YearsAndWeeksAreOfferedAndChosenByRole) {
  seedTree();
  struct Case {
    std::string who;
    ZQCampaignUser facts;
    Strings weeks;
    std::string chosen;
  };
  const std::vector<Case> cases{
      {"a manager: every week, by name descending (W9 before W10), the first chosen",
       {.signedIn = true, .customerId = kCustomer, .manager = true}, {"W9", "W8", "W10"}, "W9"},
      {"an uploader: the unpublished weeks", {.signedIn = true, .customerId = kCustomer, .uploader = true}, {"W8"},
       "W8"},
      {"a shop user: the published weeks, the first open one chosen",
       {.signedIn = true, .customerId = kCustomer, .campaign = true}, {"W9", "W10"}, "W9"},
  };
  // Each role gets a fresh model over the same stores and the same tree, so the differences come
  // from the facts about the user. The facts are set before the model is built, because the first
  // load already asks for them.
  for (const auto& c : cases) {
    user = c.facts;
    auto model = makeCampaign();
    settle(model->doInitCampaignRoot());
    // The returned future is not taken as the end of the work. rest() lets calls and pauses run
    // out as well, so that the data folder and isBusy() are read in a quiet state.
    rest();
    // Years come newest first. The "*" folder and the inactive 2023 are not offered to these three
    // roles.
    EXPECT_EQ(names(model->yearFolders()), (Strings{"2025", "2024"})) << c.who;
    ASSERT_TRUE(model->yearFolder()) << c.who;
    EXPECT_EQ(model->yearFolder()->name, "2025") << c.who;
    // Names are compared as text and descending: "W9" and "W8" stand before "W10" because '9' and
    // '8' are greater than '1'.
    EXPECT_EQ(names(model->weekFolders()), c.weeks) << c.who;
    ASSERT_TRUE(model->weekFolder()) << c.who;
    // For the shop user W10 is approved and so no longer open, which leaves W9. The uploader has
    // just W8, the one week that is not published.
    EXPECT_EQ(model->weekFolder()->name, c.chosen) << c.who;
    EXPECT_TRUE(model->dataFolder()) << c.who << ": the week's data folder is made";
    EXPECT_FALSE(model->isBusy()) << c.who;
    // The fixture disposes the last model and not the earlier ones, so each round ends its own.
    model->dispose();
  }
}

TEST_F(CampaignModelTest, AShopUserWithoutAnOpenWeekGetsNoneAndTheSameWeekAgainDoesNothing) {
  root = folder("Campagnes", std::nullopt);
  year = folder("2025", root);
  // Published and approved: the shop user is still offered the week, but it is not open and must
  // not be chosen.
  week("W3", year, true, true);
  user = {.signedIn = true, .customerId = kCustomer, .campaign = true};
  auto model = makeCampaign();
  settle(model->doInitCampaignRoot());
  rest();
  EXPECT_EQ(names(model->weekFolders()), (Strings{"W3"}));
  EXPECT_FALSE(model->weekFolder());

  // Changes the role under a living model. The model asks for the user through a callback, so the
  // new role counts from its next question on.
  user.manager = true;
  settle(model->setShowArchivedWeekFolders(true));
  settle(model->setWeekFolder(model->weekFolders().front()));
  rest();
  // Counted after rest(), so that no call left over from choosing the week is mistaken for a
  // reload.
  const std::size_t before = service.calls().size();
  // The folder comes from the store and not from the model, so the check rests on id and version
  // and not on handing the model its own pointer.
  settle(model->setWeekFolder(folders->findById(*model->weekFolder()->id)));
  EXPECT_EQ(service.calls().size(), before) << "same id and version: nothing is loaded again";
}

TEST_F(CampaignModelTest, DuringAPushTheYearsAreTheRootsActiveChildrenAsTheyComeAndNothingIsChosen) {
  seedTree();
  auto model = makeCampaign();
  // Brings the root into the folder store before the push arrives. The local variable hides the
  // member of the same name, hence this->root.
  auto root = settle(folders->fetchById(Value(this->root)));
  // The push names the root, the year and the week by id, so the model can go straight to them
  // without choosing by role.
  auto info = TavrixCampaignUploaderInfoResult::create({.campaignRoot = this->root,
                                                        .dnaFolderId = 0,
                                                        .yearFolder = year,
                                                        .weekFolder = w8,
                                                        .year = std::string("2025"),
                                                        .week = std::string("W8"),
                                                        .weekPublished = false,
                                                        .weekApproved = false,
                                                        .filesAvailable = 0,
                                                        .filesUnavailable = 0});
  settle(model->doPushUploaderOrder(info));
  rest();
  // The list is sorted here because a push leaves the years as they arrive. '*' comes before the
  // digits, so it stands first. In contrast to the normal start the "*" folder is among them,
  // while the inactive 2023 is still left out.
  Strings years = names(model->yearFolders());
  std::sort(years.begin(), years.end());
  EXPECT_EQ(years, (Strings{"*", "2024", "2025"}));
  ASSERT_TRUE(model->weekFolder());
  // W8 is the week the push named. In the role test above a manager gets W9 from the same tree.
  EXPECT_EQ(model->weekFolder()->name, "W8");
  EXPECT_FALSE(model->isPushing());
}

// An amount written to an item one of whose rows holds an object: the
// service gets that row back as it was stored, beside the new amount.
TEST_F(CampaignModelTest, AnAmountWriteSendsAnOddRowBackAsStored) {
  root = folder("Campagnes", std::nullopt);
  const std::int64_t order = folder("#dna:5;", root);
  auto odd = row("size", "", "String");
  // row() makes text values, so the object is put in afterwards. The type still says String, which
  // is what makes the row odd.
  odd["value"] = fake::Json{{"width", 210}, {"unit", "mm"}};
  const std::int64_t id = item(order, "poster", fake::Json::array({row("campaignItemOrderAmount", "3", "int"), odd}));
  // The item has to be in the file store before the write: an id that is not cached is not
  // written.
  settle(files->fetch(Value(order)));
  auto model = makeCampaign();
  // The write is started without waiting for it. rest() then moves the virtual clock over the
  // debounce, and the future is settled last.
  auto writing = model->doUserOrderChangeItemAmount(id, "campaignItemOrderAmount", "7");
  rest();
  settle(writing);
  fake::Json stored;
  // Reads the raw record of the service. Reading the file through the client would show its own
  // view of the odd row and not the stored form.
  for (const auto& f : records.records("TavrixFile")) {
    if (f.value("id", std::int64_t{0}) == id) stored = f;
  }
  ASSERT_TRUE(stored.is_object());
  // Items are seeded with version 1, so a higher version shows that an update did arrive.
  EXPECT_GT(stored.value("version", 0), 1) << "the amount was written";
  bool amount = false, size = false;
  for (const auto& r : stored["metadata"]) {
    // The amount may come back as text or as a number, and both are accepted. The object, on the
    // other hand, has to be equal as a whole.
    if (r.value("key", "") == "campaignItemOrderAmount") amount = r["value"] == fake::Json("7") || r["value"] == fake::Json(7);
    if (r.value("key", "") == "size") size = r["value"] == odd["value"];
  }
  EXPECT_TRUE(amount) << stored.dump();
  EXPECT_TRUE(size) << stored.dump();
}

TEST_F(CampaignModelTest, ItemWritesSetTheOrderFlagAndAmountAndSkipUnchangedReviewers) {
  root = folder("Campagnes", std::nullopt);
  const std::int64_t order = folder("#dna:5;", root);
  // One item without an amount to order and one with 3, because ordering treats them differently:
  // 0 is raised to 1 and 3 is kept.
  const std::int64_t zero = item(order, "zero", fake::Json::array({row("campaignItemOrderAmount", "0", "int")}));
  const std::int64_t three = item(order, "three", fake::Json::array({row("campaignItemOrderAmount", "3", "int")}));
  settle(files->fetch(Value(order)));
  auto model = makeCampaign();
  struct Case {
    std::string what;
    std::function<engine::async::Future<void>()> write;
    std::int64_t file;
    bool ordered;
    std::int64_t amount;
  };
  // The cases run in this order on the same stored items: "three" goes from 3 to 0, 5, 0 and back
  // to 3. Moving a case changes what the next one starts from.
  const std::vector<Case> cases{
      {"amount 0 is not ordered", [&] { return model->doUserOrderChangeItemAmount(three, "campaignItemOrderAmount", "0"); },
       three, false, 0},
      {"amount 5 is ordered", [&] { return model->doUserOrderChangeItemAmount(three, "campaignItemOrderAmount", "5"); },
       three, true, 5},
      {"no number counts as 0", [&] { return model->doUserOrderChangeItemAmount(three, "campaignItemOrderAmount", "x"); },
       three, false, 0},
      {"ordering an item of amount 0 orders one", [&] { return model->doUserOrderChangeItemOrder(zero, "campaignItemOrder", true); },
       zero, true, 1},
      {"ordering an item of amount 3 keeps 3",
       [&] {
         // The amount write is not awaited, so the order flag is set while the 3 is still on its
         // way. The service still holds 0 at that point. Had the flag gone by that value, the
         // amount would end up as 1 instead of 3.
         model->doUserOrderChangeItemAmount(three, "campaignItemOrderAmount", "3");
         return model->doUserOrderChangeItemOrder(three, "campaignItemOrder", true);
       },
       three, true, 3},
  };
  for (const auto& c : cases) {
    auto writing = c.write();
    rest();
    settle(writing);
    auto stored = settle(client.tavrixFilePersister.findById(kCustomer, c.file));
    ASSERT_TRUE(stored) << c.what;
    // The fallback is true, so where false is expected the check needs a stored false. An absent
    // row would read as true and fail.
    EXPECT_EQ(stored->getBoolean("campaignItemOrder", true), c.ordered) << c.what;
    EXPECT_EQ(stored->getInteger("campaignItemOrderAmount"), c.amount) << c.what;
  }

  settle(model->doWeekFileParallelReviewersUpdate(zero, "campaignItemReviewers", {1, 2}));
  rest();
  // Taken after the first reviewers write has gone through. The second call has the same people in
  // another order and must not raise the number.
  const std::size_t updates = calls("tavrixFilePersister", "update");
  settle(model->doWeekFileParallelReviewersUpdate(zero, "campaignItemReviewers", {2, 1}));
  rest();
  EXPECT_EQ(calls("tavrixFilePersister", "update"), updates) << "[2, 1] over [1, 2] makes no call";
  // The future still has to complete for an id the store does not know, since settle() waits for
  // it.
  settle(model->doUserOrderChangeItemOrder(424242, "campaignItemOrder", true));
  EXPECT_EQ(calls("tavrixFilePersister", "update"), updates) << "an item that is not cached is not written";
}

// An item whose rows include one that does not read (a number where the
// value's text belongs, as an import once wrote it): an amount step changes
// the amount and the order flag, and every other row, the unreadable one
// included, reaches the service as it was stored.
TEST_F(CampaignModelTest, AnAmountStepOnAnItemWithARowThatDoesNotReadKeepsEveryOtherRow) {
  root = folder("Campagnes", std::nullopt);
  const std::int64_t order = folder("#dna:5;", root);
  fake::Json given = row("campaignItemGivenAmount", "", "int");
  // A bare number under the type "int", where row() would have written the text "12".
  given["value"] = 12;
  // The order of the rows matters, because the stored rows are compared with these by position
  // further down.
  const fake::Json rows = fake::Json::array(
      {row("campaignItemDescription", "Poster in de etalage", "String"), given,
       row("campaignItemOrderAmount", "3", "int"), row("campaignItemOrder", "true", "bool"),
       row("campaignItemMaterial", "Satijn", "String"), row("campaignItemMediaSize", "A2", "String"),
       row("campaignItemReviewers", "[4,5]", "List<int>")});
  const std::int64_t poster = item(order, "poster.pdf", rows);
  settle(files->fetch(Value(order)));
  ASSERT_TRUE(files->findById(poster));
  // One unreadable row must not spoil the rest: the file is cached, the row is marked, and the
  // description beside it can still be read.
  EXPECT_TRUE(files->findById(poster)->isUnreadable("campaignItemGivenAmount"));
  EXPECT_EQ(files->findById(poster)->getString("campaignItemDescription"), "Poster in de etalage");
  auto model = makeCampaign();
  auto stepping = model->doUserOrderChangeItemAmount(poster, "campaignItemOrderAmount", "4");
  rest();
  settle(stepping);
  const fake::Json stored = *records.find("TavrixFile", poster);
  // The sizes are compared first. A dropped or added row would otherwise shift the positions and
  // make the messages below misleading, or reach past the end.
  ASSERT_EQ(stored["metadata"].size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string key = rows[i]["key"];
    // The amount is the one row expected to differ, from "3" to "4". The order flag is written
    // along with it, but it was "true" already and an amount above 0 keeps it so.
    const fake::Json expected = key == "campaignItemOrderAmount" ? row(key, "4", "int") : rows[i];
    // Just these three parts are compared, so the ids in a row are free to change with a write.
    for (const char* part : {"key", "value", "type"}) {
      EXPECT_EQ(stored["metadata"][i][part], expected[part]) << key << "." << part;
    }
  }
}

TEST_F(CampaignModelTest, OrderingAllGoesItemByItemUnderOneProgressThatClosesWithoutAHundred) {
  root = folder("Campagnes", std::nullopt);
  const std::int64_t order = folder("#dna:5;", root);
  std::vector<std::int64_t> ids;
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}) {
    // The items start as not ordered with amount 0, so that both the flag and the raising of 0 to
    // 1 can be seen in the result.
    ids.push_back(item(order, name, fake::Json::array({row("campaignItemOrder", "false", "bool"),
                                                       row("campaignItemOrderAmount", "0", "int")})));
  }
  settle(files->fetch(Value(order)));
  auto model = makeCampaign();
  std::vector<std::string> progress;
  auto listening = bus.on<PopupProgressEvent>().listen([&](const std::shared_ptr<const PopupProgressEvent>& e) {
    // Progress events share one bus, and the address tells whose they are. Those of other senders
    // are skipped.
    if (e->address != model->genericTalkbackAddress()) return;
    // An event without a percentage means that the popup closes. It is noted as a word, which lets
    // the whole course be compared as one list.
    progress.push_back(e->percent ? *e->message + " " + std::to_string(*e->percent) : std::string("closed"));
  });
  auto ordering = model->doOrderFiles(appTextEN(), ids, true);
  // Answers the calls that are open but does not run out the pauses, as rest() would. This is the
  // moment at which the model is still at work.
  settleCalls();
  EXPECT_TRUE(model->isBusy()) << "busy while it runs";
  rest();
  settle(ordering);
  // For four items the steps are 0/4, 1/4, 2/4 and 3/4, thus 0, 25, 50 and 75, with one more 0 in
  // front. After the last item the popup closes and no 100 is sent.
  EXPECT_EQ(progress, (Strings{"Order all 0", "Order all 0", "Order all 25", "Order all 50", "Order all 75", "closed"}));
  EXPECT_FALSE(model->isBusy());
  for (const auto id : ids) {
    auto stored = settle(client.tavrixFilePersister.findById(kCustomer, id));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->getBoolean("campaignItemOrder")) << "ordered";
    EXPECT_EQ(stored->getInteger("campaignItemOrderAmount"), 1) << "an item of amount 0 orders one";
  }
  // The listener writes into a local list, so it is ended before that list goes out of scope.
  listening.cancel();
}

// ---- The week workflow ----

class CampaignWorkflowTest : public CampaignModelTest {
 protected:
  void SetUp() override {
    // The session has to be running before the stores and the model below can reach the service.
    CampaignModelTest::SetUp();
    dna = folder("DNA", std::nullopt);
    // The shop is a file in the DNA folder. Its id goes into the name of the shop's order folder,
    // so an id of 12 would give "#dna:12;".
    shop = item(dna, "0412");
    root = folder("Campagnes", std::nullopt);
    year = folder("2025", root);
    weekId = week("Week 07", year);
    item(weekId, "poster.pdf");
    // Fills the folder store before the model looks for the root and the DNA folder.
    settle(folders->fetch());
    model = makeCampaign();
    settle(model->doInitCampaignRoot());
    rest();
    // A fatal failure in SetUp() keeps the test body from running, so the tests may use both
    // folders without checking them again.
    ASSERT_TRUE(model->weekFolder());
    ASSERT_TRUE(model->dataFolder());
    // The service's pushes reach the bus, as the session forwards them.
    subscriptions.push_back(client.tavrixCampaign.notifications().listen(
        [this](const ModelPtr& message) { bus.fireEvent(wrapServiceMessage(message)); }));
    // Lets the new subscription reach the service before a test makes it push something.
    settleCalls();
  }
  // Every folder update of the service answers false from now on.
  void failFolderUpdates() {
    // The call succeeds and answers false, and nothing is stored. That is the case in which the
    // model has to look at the answer and cannot rely on an exception.
    service.handle("tavrixFolderPersister", "update", [](const fake::CallRequest&) -> fake::Json { return false; });
  }
  // A name that is not in the list gives the size of the list, which is greater than any real
  // position. Comparing the last position with the size therefore catches a call that was not
  // made.
  std::size_t indexOf(const Strings& list, const std::string& name) {
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), name) - list.begin());
  }
  std::int64_t dna = 0, shop = 0, weekId = 0;
  std::shared_ptr<ZQCampaignModel> model;
};

TEST_F(CampaignWorkflowTest, PublishingWithoutPreparingMailsShopsThenManagersAfterTheStoredWeekAndTheDeadlineJob) {
  // Marks the end of the calls made by SetUp(), so that just those of publishing are looked at.
  const std::size_t from = service.calls().size();
  const auto address = settle(model->doPublishWeek());
  rest();
  ASSERT_TRUE(address);
  // Read before fetched() below adds a findById of its own.
  const Strings made = workflowCalls(from);
  const std::size_t find = indexOf(made, "findById"), update = indexOf(made, "update"),
                    deadline = indexOf(made, "updateWeekDeadlineEmailFutureCall"),
                    shops = indexOf(made, "mailCampaignWeekPublishedToAllDnaShops"),
                    managers = indexOf(made, "mailCampaignWeekPublishedToAllManagers");
  // The week is read from the service before it is written. After that comes the deadline job, and
  // the mails go out last, so nobody hears of a week that has not been stored.
  EXPECT_LT(find, update);
  EXPECT_LT(update, deadline);
  EXPECT_LT(deadline, shops);
  EXPECT_LT(shops, managers);
  // Without this line the chain would also hold if the mail to the managers had not been sent.
  EXPECT_LT(managers, made.size());
  // The fake gives null for a method that was not called.
  EXPECT_EQ(campaigns.last("createAllUserOrderFolders"), nullptr);
  EXPECT_TRUE(fetched(weekId)->getBoolean("campaignWeekPublished"));
  // The deadline job is kept by the id of the week.
  EXPECT_TRUE(campaigns.deadlineJobs.contains(weekId));
}

TEST_F(CampaignWorkflowTest, PublishingWithPreparingCreatesTheOrderFoldersOnTheAddressTheProgressFollows) {
  customerConfiguration->set_campaignPrepareAllUserOrderFoldersAfterPublish(ZQCustomerConfiguration::constant(true));
  const auto address = settle(model->doPublishWeek());
  ASSERT_TRUE(address);
  // Has to be listening before rest() lets the job report. A model made later would not hear the
  // early messages and could not tell that the job is done.
  ZQCampaignCreateAllUserOrderFoldersStatusModel status(bus, *address);
  rest();
  const auto created = campaigns.last("createAllUserOrderFolders");
  ASSERT_TRUE(created.is_object());
  // Both sides use the one address: the job talks to it and the status model filters by it. A
  // second address here would leave the progress waiting.
  EXPECT_EQ(created["talkbackAddress"], *address);
  EXPECT_EQ(created["withThumbnailsAndPreviews"], false);
  EXPECT_EQ(campaigns.last("mailCampaignWeekPublishedToAllDnaShops"), nullptr) << "no mail from the client";
  EXPECT_EQ(campaigns.last("mailCampaignWeekPublishedToAllManagers"), nullptr);
  EXPECT_TRUE(status.finished());
  EXPECT_TRUE(status.canClose());
  // One shop lies in the DNA folder, so the job has one step.
  EXPECT_EQ(status.message().progressMaximum, 1);
  EXPECT_TRUE(records.count("TavrixFolder") > 0);
  // Looks for the folder by name and by parent together, since an order folder of the right name
  // in another place would not belong to this week.
  bool orderMade = false;
  for (const auto& f : records.records("TavrixFolder")) {
    orderMade = orderMade || (f.value("name", "") == "#dna:" + std::to_string(shop) + ";" && f.value("parentId", 0) == weekId);
  }
  EXPECT_TRUE(orderMade) << "the shop's order folder lies in the week";
}

// The arguments of the week calls, as the service receives them: columns S
// (the shop mails), D (the deadline job), C (createAllUserOrderFolders) and M
// (the manager mails); "" marks a value the test fills in.
TEST_F(CampaignWorkflowTest, TheWeekCallsCarryTheirArgumentsByTheOneTable) {
  // The table expects "dnaShopType" in three of its columns, and that value comes from this
  // setting.
  customerConfiguration->set_metaDnaShopType(ZQCustomerConfiguration::constant<std::string>("dnaShopType"));
  struct Argument {
    const char* name;
    nlohmann::json value;
    // One letter for each call that carries the argument. "SDC" on the locale means that the two S
    // and D calls and the folder job have it, and that the mail to the managers must not.
    const char* columns;
  };
  // Marks the arguments whose value depends on the run. The loop checks that they are present, and
  // the ids and the address are compared by hand after it.
  const nlohmann::json ids = "ids";
  const std::vector<Argument> table{
      {"customerId", ids, "SDCM"},
      {"dnaFolderId", ids, "SDCM"},
      {"weekFolderId", ids, "SDCM"},
      {"locale", "nl_NL", "SDC"},
      {"talkbackAddress", ids, "C"},
      {"withThumbnailsAndPreviews", false, "C"},
      {"metaBrevoEmailSenderAddress", "", "SDCM"},
      {"metaBrevoEmailSenderName", "", "SDCM"},
      {"metaCampaignItemDescription", "campaignItemDescription", "SDC"},
      {"metaCampaignItemFileLink", "campaignItemFileLink", "SDC"},
      {"metaCampaignItemKind", "campaignItemKind", "SDC"},
      {"metaCampaignItemOrder", "campaignItemOrder", "SDC"},
      {"metaCampaignItemOrderAmount", "campaignItemOrderAmount", "SDC"},
      {"metaCampaignItemOrderAmountFixedInput", "campaignItemOrderAmountFixed", "C"},
      {"metaCampaignItemOrderAmountOriginalViewer", "campaignItemOrderAmountOriginalViewer", "C"},
      {"metaCampaignItemProductionType", "campaignItemProductionType", "C"},
      {"metaCampaignItemShopType", "campaignItemShopType", "SDC"},
      {"metaCampaignOrderClosed", "campaignOrderClosed", "DC"},
      {"metaCampaignProductionSize", "campaignProductionSize", "SDC"},
      {"metaCampaignWeekAbroadToggle", "", "SDC"},
      {"metaCampaignWeekApproved", "campaignWeekApproved", "D"},
      {"metaCampaignWeekPublished", "campaignWeekPublished", "D"},
      {"metaCampaignWeekDeadlineMailDateTime", "campaignWeekDeadlineMailDateTime", "D"},
      {"metaCampaignWeekDeadlineShopsEmailLink", "campaignWeekDeadlineShopsEmailLink", "D"},
      {"metaCampaignWeekDeadlineManagersEmailLink", "campaignWeekDeadlineManagersEmailLink", "D"},
      {"metaCampaignWeekPublishedShopsEmailLink", "campaignWeekPublishedShopsEmailLink", "SC"},
      {"metaCampaignWeekPublishedManagersEmailLink", "campaignWeekPublishedManagersEmailLink", "CM"},
      {"metaDnaFiliaalClosedDate", "dna_filiaal_closed_date", "SDC"},
      {"metaDnaFiliaalOpenDate", "dna_filiaal_open_date", "SDC"},
      {"metaDnaFiliaalnaam", "filiaalnaam", "SD"},
      {"metaDnaNawEmail", "dna_n_a_w_email", "SDC"},
      {"metaDnaNawFiliaalnaam", "filiaalnaam", "SDC"},
      {"metaDnaShopType", "dnaShopType", "SDC"},
      {"metaMediaCategory", "sortKey", "SDC"},
      {"metaUserDnaLink", "userShopDnaLink", "SDC"},
  };
  // It takes two rounds to see all four calls. The mails S and M go out when nothing is prepared,
  // and C when the folders are. campaigns.last() still holds the mails of the first round after
  // the second.
  settle(model->doPublishWeek());
  rest();
  customerConfiguration->set_campaignPrepareAllUserOrderFoldersAfterPublish(ZQCustomerConfiguration::constant(true));
  const auto address = settle(model->doPublishWeek());
  rest();
  const std::vector<std::pair<char, std::string>> calls{{'S', "mailCampaignWeekPublishedToAllDnaShops"},
                                                        {'D', "updateWeekDeadlineEmailFutureCall"},
                                                        {'C', "createAllUserOrderFolders"},
                                                        {'M', "mailCampaignWeekPublishedToAllManagers"}};
  for (const auto& [column, method] : calls) {
    const auto sent = campaigns.last(method);
    ASSERT_TRUE(sent.is_object()) << method;
    // Names are collected on both sides and compared as sets, so an argument too many fails just
    // as one too few does.
    std::set<std::string> expected, got;
    for (const auto& a : table) {
      if (std::string(a.columns).find(column) == std::string::npos) continue;
      expected.insert(a.name);
      if (a.value != ids) {
        // An argument that was not sent reads as null here, and so differs from the table.
        EXPECT_EQ(sent.value(a.name, nlohmann::json()), a.value) << method << " " << a.name;
      }
    }
    for (const auto& [key, value] : sent.items()) got.insert(key);
    EXPECT_EQ(got, expected) << method;
    EXPECT_EQ(sent["customerId"], kCustomer) << method;
    EXPECT_EQ(sent["dnaFolderId"], dna) << method;
    EXPECT_EQ(sent["weekFolderId"], weekId) << method;
  }
  // The address is that of the second round, the one that started the folder job.
  EXPECT_EQ(campaigns.last("createAllUserOrderFolders")["talkbackAddress"], *address);

  // Until now the media category was "sortKey". A configured first filter field takes its place,
  // and the deadline call, made here without publishing, has to carry it.
  customerConfiguration->set_metaCampaignDistributionFilterField1(ZQCustomerConfiguration::constant<std::string>("first"));
  settle(model->doUpdateWeekDeadlineEmailFutureCall());
  EXPECT_EQ(campaigns.last("updateWeekDeadlineEmailFutureCall")["metaMediaCategory"], "first");
}

TEST_F(CampaignWorkflowTest, AChangeTheServiceDoesNotStoreIsReportedAndNothingFollows) {
  // The shop's order, for closing and reopening it.
  const std::int64_t order = folder("#dna:" + std::to_string(shop) + ";", weekId);
  // The order is selected while the service still stores folders, so that the failures below come
  // from the cases and not from the preparation.
  settle(model->setUserOrderFolder(settle(folders->fetchById(Value(order)))));
  rest();
  ASSERT_TRUE(model->userOrderFolder());
  failFolderUpdates();
  struct Case {
    std::string what;
    std::function<engine::async::Future<void>()> run;
    std::string report;
  };
  // Every run returns a future without a value so that they fit into one table. Publishing gives
  // an address, which the empty continuation drops.
  const std::vector<Case> cases{
      {"unpublish", [&] { return model->doUnpublishWeek(); }, "Failed to update week folder for unpublishing"},
      {"approve", [&] { return model->doApproveWeek(); }, "Failed to update week folder for approval"},
      {"disapprove", [&] { return model->doDisapproveWeek(); }, "Failed to update week folder for disapproval"},
      {"close the order", [&] { return model->doApproveUserOrder(); }, "Failed to update user order folder for approval"},
      {"reopen the order", [&] { return model->doDisapproveUserOrder(); },
       "Failed to update user order folder for disapproval"},
      {"publish", [&] { return model->doPublishWeek().then([](const std::optional<std::string>&) {}); },
       "Failed to update week folder for publishing"},
  };
  for (const auto& c : cases) {
    // Both lists are emptied before each case, so a late event of the previous one cannot be
    // charged to the next.
    noted.clear();
    campaigns.calls.clear();
    settle(c.run());
    rest();
    // The whole list is compared: one report and nothing else. A dashboard update would stand here
    // as a second entry.
    EXPECT_EQ(noted, (Strings{"report " + c.report})) << c.what << ": no dashboard event";
    // The question whether the shop's record is valid for the week changes nothing, so it may
    // still be asked. A mail, a deadline job or a folder job would mean that the model carried on
    // after the refusal.
    for (const auto& method : campaigns.methods()) {
      EXPECT_TRUE(method == "isDnaRecordValidForCampaignWeek") << c.what << " went on to " << method;
    }
  }
}

TEST_F(CampaignWorkflowTest, ApprovingCleansUpBeforeMailingAndDisapprovingLeavesBothFlagsFalse) {
  const std::int64_t data = model->dataFolder()->id.value_or(0);
  // The two archives go into the data folder of the week before publishing, so they are there when
  // approving looks for them.
  const std::int64_t package = item(data, "production-package.zip");
  item(data, "manager-reports.zip");
  settle(model->doPublishWeek());
  rest();
  // Publishing leaves its own calls and events behind. They are cleared so that the list below is
  // the work of approving alone.
  campaigns.calls.clear();
  noted.clear();
  settle(model->doApproveWeek());
  rest();
  // The order is part of the rule. The deadline job goes first, then the ids of the archives are
  // asked for, and the mails come last, when the clean-up has been started.
  EXPECT_EQ(campaigns.methods(),
            (Strings{"removeWeekDeadlineEmailFutureCall", "getProductionArchiveId", "getSheetsZipId",
                     "mailCampaignWeekApprovedToAllDnaShops", "mailCampaignWeekApprovedToAllManagers"}));
  EXPECT_FALSE(records.find("TavrixFile", package)) << "the production package is deleted";
  EXPECT_EQ(noted, (Strings{"dashboard"}));
  settle(model->doDisapproveWeek());
  rest();
  const auto week = fetched(weekId);
  // With true as the fallback the two checks need a stored false. Flags that had been taken away
  // instead of written would fail.
  EXPECT_FALSE(week->getBoolean("campaignWeekApproved", true));
  EXPECT_FALSE(week->getBoolean("campaignWeekPublished", true));
}

// The week approved, also where no lock of the folder store covers it: its
// orders are fixed and the week's production work is offered.
TEST_F(CampaignWorkflowTest, AnApprovedWeekCountsAsLockedSoItsOrdersAreFixed) {
  settle(model->doPublishWeek());
  rest();
  settle(model->doApproveWeek());
  rest();
  // The stored week as the store's change notice brings it.
  settle(model->setWeekFolder(settle(folders->fetchById(Value(weekId), {.ifNotPresent = false, .silent = false}))));
  rest();
  ASSERT_TRUE(model->isApproved());
  // The two answers differ on purpose: the store knows of no lock, and the model still calls the
  // week locked because it is approved. A model that asked just the store would leave the orders
  // open.
  EXPECT_FALSE(folders->isLockedByApproval(weekId)) << "this customer has no lock definition";
  EXPECT_TRUE(model->isLockedByApproval());
  const TavrixText& texts = appTextEN();
  // The state is taken from the model and then the user in it is replaced. The rules can so be
  // checked for two roles without another session.
  auto rootState = ZQCampaignRuleState::of(*model, texts);
  rootState.user = {.signedIn = true, .customerId = kCustomer, .root = true, .manager = true, .uploader = true,
                    .campaign = true, .validDnaUser = true, .managerForShops = true};
  const auto root = campaignRules(rootState, ZQCampaignTexts(texts));
  // An approved week can be taken back or have its production package exported. Approving it a
  // second time is not offered.
  EXPECT_TRUE(root.control(ZQCampaignControl::disapprove).shown);
  EXPECT_TRUE(root.control(ZQCampaignControl::exportProductionPackage).shown);
  EXPECT_FALSE(root.control(ZQCampaignControl::approve).shown);
  auto shopState = ZQCampaignRuleState::of(*model, texts);
  // The shop user is tied to a shop through the id of its record.
  shopState.user = {.signedIn = true, .customerId = kCustomer, .campaign = true, .validDnaUser = true,
                    .dnaLinkRecordId = shop};
  // No order is selected in the model, so the test states that one is, and that it is closed.
  shopState.orderSelected = shopState.orderClosed = true;
  const auto shopRules = campaignRules(shopState, ZQCampaignTexts(texts));
  EXPECT_FALSE(shopRules.orderListWidgetsForUser) << "no amount or order cells";
  EXPECT_FALSE(shopRules.copyAndDoNotOrderButtons) << "neither Do not order nor Copy to another order";
  EXPECT_FALSE(shopRules.itemThumbnails);
}

TEST_F(CampaignWorkflowTest, TheOrderStatusCountsTheItemsSelectedToOrder) {
  const std::int64_t order = folder("#dna:" + std::to_string(shop) + ";", weekId);
  // Of twelve items the first three are declined, the next eight (3 to 10) are ordered and the
  // last one has no flag. The unset one counts as ordered, which makes 8 + 1 = 9.
  for (int i = 0; i < 12; ++i) {
    fake::Json metadata = fake::Json::array();
    if (i < 3) metadata.push_back(row("campaignItemOrder", "false", "bool"));
    if (i >= 3 && i < 11) metadata.push_back(row("campaignItemOrder", "true", "bool"));
    item(order, "item " + std::to_string(i), metadata);
  }
  settle(model->setUserOrderFolder(settle(folders->fetchById(Value(order)))));
  rest();
  EXPECT_EQ(model->getUserOrderStatus(appTextEN()), "9 out of 12 items selected to order");
  EXPECT_EQ(model->getUserOrderStatus(appTextNL()), "9 van de 12 kaarten geselecteerd om te bestellen");
  // The shop closes while its order is selected. The order is let go and selected again, so that
  // the model has a reason to ask about the shop anew.
  campaigns.closedShops.insert(shop);
  settle(model->setUserOrderFolder(nullptr));
  settle(model->setUserOrderFolder(settle(folders->fetchById(Value(order)))));
  rest();
  EXPECT_TRUE(model->isFiliaalClosed());
  EXPECT_EQ(model->getUserOrderStatus(appTextEN()), "") << "a closed shop has no status line";
}

// ---- The progress of the order folders ----

TEST_F(CampaignModelTest, TheProgressFollowsItsOwnAddressAndGivesUpOnASilentJob) {
  // Builds a message of the folder job. The test varies the address, the total and whether the job
  // is ready, and the rest stays the same.
  auto talkback = [](std::string address, bool ready, std::int64_t max) {
    return TavrixCampaignCreateAllUserOrderFoldersTalkback::create({.talkbackAddress = std::move(address),
                                                                     .message = std::string("step"),
                                                                     .path = std::string("Campagnes/2025"),
                                                                     .progressCurrent = 1,
                                                                     .progressMaximum = max,
                                                                     .ready = ready});
  };
  // Five seconds of silence, on virtual time, are allowed before the job is given up.
  ZQCampaignCreateAllUserOrderFoldersStatusModel status(bus, "tb-x", std::chrono::milliseconds(5000));
  EXPECT_FALSE(status.canClose()) << "waiting";
  // This message says ready, but for another address. If it were not filtered, the status would be
  // finished here.
  push(talkback("another", true, 2));
  deliver();
  EXPECT_FALSE(status.hasMessage()) << "another address changes nothing";
  // The job has begun but does not know its total yet. A bar would need a division by 0, so none
  // is shown, while the status already counts as busy.
  push(talkback("tb-x", false, 0));
  deliver();
  EXPECT_TRUE(status.busy());
  EXPECT_FALSE(status.showsProgress()) << "no total yet: no bar";
  EXPECT_FALSE(status.canClose());
  // The full limit passes without another message. Giving up is what lets the user close the
  // dialog again.
  advance(5000);
  EXPECT_TRUE(status.timedOut()) << "a job that stops talking is given up";
  EXPECT_TRUE(status.canClose());
  // A message may still arrive after that. It counts: the status becomes finished and is no longer
  // timed out.
  push(talkback("tb-x", true, 2));
  deliver();
  EXPECT_TRUE(status.finished());
  EXPECT_TRUE(status.showsProgress());
  EXPECT_FALSE(status.timedOut());
}

// ---- The week create dialog and the strip ----

TEST_F(CampaignModelTest, TheCreateDialogStartsOnTheIsoWeekOfItsWeekYearAndChecksItAtOnce) {
  const std::int64_t root = folder("Campagnes", std::nullopt);
  const std::int64_t y2026 = folder("2026", root);
  // The one week that exists, so the first case must find its name taken and the other two must
  // not.
  week("Week 53", y2026);
  struct Case {
    std::string what;
    DateTime today;
    int year, week;
    // Left empty where the list of weeks is not part of the case.
    std::vector<int> weeks;
    bool exists;
  };
  // An ISO week belongs to the year of its Thursday. For 1 January 2027 that is 31 December 2026,
  // so week 53 of 2026. For 29 December 2025 it is 1 January 2026, so week 1. 4 March 2026 lies 65
  // days after that Monday, nine full weeks, and so in week 10.
  const std::vector<Case> cases{
      {"1 January 2027, a Friday, lies in week 53 of 2026", DateTime::local(2027, 1, 1, 10), 2026, 53, {53}, true},
      {"29 December 2025 lies in week 1 of 2026", DateTime::local(2025, 12, 29, 10), 2026, 1, {}, false},
      {"a day in March", DateTime::local(2026, 3, 4, 10), 2026, 10, {}, false},
  };
  for (const auto& c : cases) {
    // The dialog runs without a campaign model here: looking up and checking a week does not need
    // one.
    ZQCampaignWeekCreateModel dialog({.client = &client,
                                      .customerId = [] { return kCustomer; },
                                      .configuration = customerConfiguration,
                                      .definitions = definitions,
                                      .campaign = nullptr,
                                      .clock = [&] { return c.today; }});
    dialog.start();
    rest();
    EXPECT_EQ(dialog.year(), c.year) << c.what;
    EXPECT_EQ(dialog.week(), c.week) << c.what;
    if (!c.weeks.empty()) {
      // Seen from 1 January 2027, week 53 is the one week of 2026 still offered.
      EXPECT_EQ(dialog.weeksForYear(), c.weeks) << c.what;
    }
    // The list begins with the year of the week and not with that of the calendar: 2026 on 1
    // January 2027, and also on 29 December 2025.
    EXPECT_EQ(dialog.years().front(), c.year) << c.what;
    EXPECT_EQ(dialog.exists(), c.exists) << c.what << ": checked when the dialog opens";
    EXPECT_EQ(dialog.canCreate(), !c.exists) << c.what;
  }
}

TEST_F(CampaignModelTest, CreatingAWeekMakesTheFolderWithItsDefinitionsAndSelectsIt) {
  // The id is kept to find the definition again on the new folder.
  const std::int64_t published = seedDefinition("campaignWeekPublished");
  seedDefinition("campaignWeekApproved");
  // The session started before these definitions were seeded, so the store has to fetch them
  // before the dialog can put them on the folder.
  settle(definitions->fetch());
  customerConfiguration->set_campaignWeekSuffixes(ZQCustomerConfiguration::constant<std::vector<std::string>>({"S", "T"}));
  const std::int64_t root = folder("Campagnes", std::nullopt);
  // The year exists but is inactive. Creating the week has to use it again, and the path below
  // stays the same as with an active one.
  folder("2025", root, false);
  auto model = makeCampaign();
  ZQCampaignWeekCreateModel dialog({.client = &client,
                                    .customerId = [] { return kCustomer; },
                                    .configuration = customerConfiguration,
                                    .definitions = definitions,
                                    .campaign = model.get(),
                                    .clock = [] { return DateTime::local(2025, 2, 12, 9); }});
  // Already known before start(), since it comes from the configuration and needs no call.
  EXPECT_EQ(dialog.suffix(), std::optional<std::string>("S")) << "the first suffix";
  dialog.start();
  rest();
  // 12 February 2025 lies 44 days after Monday 30 December 2024, the start of week 1. That is six
  // full weeks, so it is week 7, written with two digits.
  EXPECT_EQ(dialog.name(), "Week 07 S");
  EXPECT_EQ(dialog.path(), "Campagnes/2025/Week 07 S");
  // Creating takes several calls. It is started, run to its end by rest() and then asked for its
  // result.
  auto creating = dialog.create();
  rest();
  EXPECT_TRUE(settle(creating));
  ASSERT_TRUE(model->weekFolder());
  EXPECT_EQ(model->weekFolder()->name, "Week 07 S");
  ASSERT_TRUE(model->yearFolder());
  EXPECT_TRUE(model->yearFolder()->active) << "the inactive year is made active again";
  const auto ids = model->weekFolder()->metadataDefinitionIds.value_or(std::vector<std::int64_t>{});
  // Exactly once: the definition has to be there, and it must not be added twice.
  EXPECT_EQ(std::count(ids.begin(), ids.end(), published), 1);
  // The same week number need not exist or be free in another year, so the choice is dropped and
  // the create button goes with it.
  dialog.yearChanged(2026);
  EXPECT_FALSE(dialog.createShown()) << "another year clears the week";
  model->dispose();
}

TEST(CampaignFolders, NamesOrdersAndDeadlines) {
  EXPECT_EQ(ZQCampaignWeekCreateModel::weekName(7, std::nullopt), "Week 07");
  EXPECT_EQ(ZQCampaignWeekCreateModel::weekName(7, "S"), "Week 07 S");
  // An empty suffix counts as none and leaves no space at the end of the name.
  EXPECT_EQ(ZQCampaignWeekCreateModel::weekName(12, ""), "Week 12");
  campaign_folders::Folders weeks;
  // The keys are mixed so that neither the given order nor its reverse is the expected one. Just a
  // real sort passes.
  for (const char* key : {"2024-06", "2024-05", "2024-07"}) {
    auto f = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
    f->name = std::string("Week ") + key;
    f->sortKey = key;
    weeks.push_back(f);
  }
  Strings order;
  for (const auto& f : campaign_folders::bySortStringDescending(weeks)) order.push_back(*f->sortKey);
  EXPECT_EQ(order, (Strings{"2024-07", "2024-06", "2024-05"}));
  // A set time takes the place of the clock, so the past and the future case do not depend on the
  // day the test runs.
  const DateTime now = DateTime::local(2025, 3, 14, 12);
  EXPECT_EQ(campaign_folders::deadlineOf(2025, 3, 13, 9, 0, now), std::nullopt) << "a past moment clears the field";
  // The next morning lies ahead, and the deadline comes back in milliseconds.
  EXPECT_EQ(campaign_folders::deadlineOf(2025, 3, 15, 9, 0, now),
            DateTime::local(2025, 3, 15, 9).millisecondsSinceEpoch());
  EXPECT_EQ(campaign_folders::percentOf(1, 3), 33);
  // A total of 0 gives 0 and is not divided by.
  EXPECT_EQ(campaign_folders::percentOf(5, 0), 0);
}

}  // namespace
}  // namespace tavrix
