// Copying a shop's order to the user's other shops and a week's production
// fields to the shops' orders, against the fake service: the targets and
// their order state, the remembered choice, one copy call per chosen
// target, the talkbacks of the dialog's own address, and the endings of a
// failed call and of a job that stops talking.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "applications/campaign/state/zq_campaign_copy_to_other_order_model.h"
#include "applications/campaign/state/zq_campaign_progress.h"
#include "applications/campaign/state/zq_campaign_sync_production_type_model.h"
#include "core/events/app_events.h"
#include "ui/kit/material/zq_empty_list_animation.h"
#include "core/json/json_blob.h"
#include "core/reactive/i_application.h"
#include "protocol/messages/tavrix_generic_progress_talkback.h"
#include "protocol/messages/tavrix_warmup_file_cache_talkback.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/applications/campaign/campaign_fixture.h"
#include "tests/support/fake_service/fake_campaign_copy.h"

namespace tavrix::testing {
namespace {

using engine::async::Future;

// Keeps settings in a public map, so a test can read exactly what a model saved. The fixture holds
// one instance for all its models, which lets a later model find an earlier one's choice. Both
// calls return futures that are already complete.
class MemoryApplication : public IApplication {
 public:
  std::map<std::string, std::string> settings;
  Future<std::string> getCookie(const std::string& name) override {
    auto it = settings.find(name);
    // A setting that was never saved comes back as the text "null", not as an empty string, so a
    // model's first start has to take that text as nothing remembered.
    return Future<std::string>::value(it == settings.end() ? "null" : it->second);
  }
  Future<void> setCookie(const std::string& name, const std::string& value) override {
    settings[name] = value;
    return Future<void>::value();
  }
};

// Percent and message may each be absent, which the models treat differently from zero or empty
// text. ready marks the last word of a job.
std::shared_ptr<TavrixGenericProgressTalkback> generic(const std::string& address, std::optional<std::int64_t> percent,
                                                       std::optional<std::string> message, bool ready) {
  return TavrixGenericProgressTalkback::create(
      {.talkbackAddress = address, .percent = percent, .message = std::move(message), .ready = ready});
}
// A warm-up gives only a position and a total, so the percentage has to be worked out by the
// receiver.
std::shared_ptr<TavrixWarmupFileCacheTalkback> warmup(const std::string& address, std::int64_t current, std::int64_t maximum) {
  return TavrixWarmupFileCacheTalkback::create(
      {.talkbackAddress = address, .progressCurrent = current, .progressMaximum = maximum});
}

// Seeds four shops and one week with two items, and gives three of the shops an order in that
// week. The tests refer to shops by index: 0 is Zwolle, the source, 1 Breda, 2 Assen and 3 Delft.
class CampaignCopyTest : public CampaignFixture {
 protected:
  CampaignCopyTest() {
    startSession();
    const std::int64_t dna = folder("DNA", std::nullopt);
    // The names are not in alphabetical order, so a target list sorted by description differs from
    // one in seeding order.
    for (const char* name : {"Zwolle", "Breda", "Assen", "Delft"}) {
      shops.push_back(item(dna, name, fake::Json::array({row("filiaalnaam", name, "String")})));
    }
    const std::int64_t root = folder("Campagnes", std::nullopt);
    weekId = week("Week 07", folder("2026", root), true);
    // The week's items are ordered with amount 7, while the rows in the shops' orders start at
    // false and 0. A 7 found in an order can therefore only have been copied there.
    for (const char* name : {"Poster.pdf", "Flyer.pdf"}) {
      itemIds.push_back(item(weekId, name, fake::Json::array({row("campaignItemOrder", "true", "bool"),
                                                                row("campaignItemOrderAmount", "7", "int")})));
    }
    // Breda and Assen have an order, Assen's is closed; Delft has none.
    closedDefinition = seedDefinition("campaignOrderClosed");
    orderOf(shops[0]);
    orderOf(shops[1]);
    const std::int64_t assen = orderOf(shops[2]);
    // The closed state takes two changes to the folder: the definition's id in its list and a
    // metadata row with the value true.
    records.change("TavrixFolder", assen, [this](fake::Json& f) {
      f["metadataDefinitionIds"] = fake::Json::array({closedDefinition});
      f["metadata"].push_back(row("campaignOrderClosed", "true", "bool"));
    });
  }
  // An order is tied to its shop by the folder name alone: shop 12 has its order in "#dna:12;"
  // under the week. The files repeat the names of the week's items. A test can call this later to
  // give a shop its order while models already exist.
  std::int64_t orderOf(std::int64_t shop) {
    const std::int64_t order = folder("#dna:" + std::to_string(shop) + ";", weekId);
    for (const char* name : {"Poster.pdf", "Flyer.pdf"}) {
      item(order, name, fake::Json::array({row("campaignItemOrder", "false", "bool"), row("campaignItemOrderAmount", "0", "int")}));
    }
    return order;
  }
  // The links name the source shop both first and last, and neither entry may turn up as a target.
  // Every model built from this shares the client, bus, application and talkback address, so a
  // talkback to "tb-copy" is addressed to all of them that are alive.
  ZQCampaignCopyToOtherOrderServices copyServices() {
    return {.client = &client,
            .bus = &bus,
            .application = &application,
            .customerId = kCustomer,
            .customerName = "Bakery",
            .weekFolderId = weekId,
            .sourceDnaLink = shops[0],
            .dnaLinks = {shops[0], shops[1], shops[2], shops[3], shops[0]},
            .itemIds = itemIds,
            .locale = "nl_NL",
            .talkbackAddress = "tb-copy",
            .orderClosedDefinitionId = closedDefinition,
            .silence = std::chrono::milliseconds(5000),
            .reportError = [this](std::exception_ptr) { noted.push_back("reported"); }};
  }
  // Reads the stored value straight from the fake records, from the shop's order folder to the
  // file of that name to the metadata row. A value that is not text is dumped, so 7 and "7"
  // compare alike. An empty result means that the folder, file or row was not found.
  std::string orderRow(std::int64_t shop, const std::string& name, const std::string& key) {
    for (const auto& f : records.records("TavrixFolder")) {
      if (f.value("name", "") != "#dna:" + std::to_string(shop) + ";") continue;
      for (const auto& file : records.records("TavrixFile")) {
        if (file.value("parentId", fake::Json()) != f["id"] || file.value("name", "") != name) continue;
        for (const auto& r : file["metadata"]) {
          if (r.value("key", "") == key) return r["value"].is_string() ? r["value"].get<std::string>() : r["value"].dump();
        }
      }
    }
    return "";
  }

  fake::FakeCampaignCopy copies{service, records};
  MemoryApplication application;
  std::vector<std::int64_t> shops;
  std::vector<std::int64_t> itemIds;
  std::int64_t weekId = 0;
  std::int64_t closedDefinition = 0;
};

// 3 of 7 is 42.86 and gives 42; 2 of 3 is 66.67 and gives 66. A total of 0 gives 0 instead of a
// division by zero, 9 of 3 stops at 100 and a negative position at 0.
TEST_F(CampaignCopyTest, TheWarmupPercentageIsCutTowardsZeroAndKeptWithinTheBar) {
  const struct {
    std::int64_t current, maximum;
    int percent;
  } cases[] = {{3, 7, 42}, {2, 3, 66}, {5, 0, 0}, {9, 3, 100}, {-1, 3, 0}, {7, 7, 100}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZQCampaignCopyToOtherOrderModel::warmupPercent(c.current, c.maximum), c.percent)
        << c.current << " of " << c.maximum;
  }
}

// Three models follow each other over the same records and settings: the first shows the order
// states, the second sends the copies and saves the choice, and the third reads that choice back.
TEST_F(CampaignCopyTest, TargetsShowTheirOrderStateAndApplyWithTwoTargetsSendsTwoCopies) {
  ZQCampaignCopyToOtherOrderModel model(copyServices());
  auto starting = model.start();
  rest();
  ASSERT_TRUE(starting.isCompleted());
  const auto shown = model.shownTargets();
  ASSERT_EQ(shown.size(), 3u) << "the source shop is never a target, a repeated link is listed once";
  EXPECT_EQ(*shown[0].description, "Assen") << "by description";
  // Available means that the shop has an order at all, so Assen's closed order is both available
  // and closed. Only available and not closed can be chosen.
  EXPECT_TRUE(shown[0].available && shown[0].closed);
  EXPECT_EQ(*shown[1].description, "Breda");
  EXPECT_TRUE(shown[1].available && !shown[1].closed);
  EXPECT_EQ(*shown[2].description, "Delft");
  EXPECT_FALSE(shown[2].available);
  EXPECT_FALSE(model.canApply()) << "nothing chosen";

  // A choice that is not allowed is ignored without an error; only the count shows it.
  model.select(shops[2], true);
  model.select(shops[3], true);
  EXPECT_EQ(model.chosenCount(), 0u) << "a closed or missing order cannot be chosen";
  model.select(shops[1], true);
  EXPECT_TRUE(model.canApply());

  // A second shop with an open order: Delft's order is made, then chosen.
  orderOf(shops[3]);
  // The first model read its targets before Delft had an order, so a new one is started to read
  // them again.
  ZQCampaignCopyToOtherOrderModel again(copyServices());
  auto restarting = again.start();
  rest();
  again.select(shops[1], true);
  again.select(shops[3], true);
  again.apply();
  // apply sets the busy state itself, before the calls have had a chance to be answered.
  EXPECT_TRUE(again.busy());
  EXPECT_EQ(again.progressStep(), 2);
  rest();
  const auto sent = copies.arguments("syncItemsToUserOrderFolder");
  ASSERT_EQ(sent.size(), 2u) << "one copy per chosen target, both at once";
  // A set, because the order in which the two calls arrive is not part of the rule.
  std::set<std::int64_t> targets;
  for (const auto& s : sent) {
    targets.insert(s["targetDnaFileId"].get<std::int64_t>());
    EXPECT_EQ(s["sourceFileIds"], fake::Json(itemIds));
    EXPECT_EQ(s["weekFolderId"], weekId);
    EXPECT_EQ(s["customerId"], kCustomer);
    EXPECT_EQ(s["genericTalkbackAddress"], "tb-copy");
    EXPECT_EQ(s["metaCampaignItemOrder"], "campaignItemOrder");
  }
  EXPECT_EQ(targets, (std::set<std::int64_t>{shops[1], shops[3]})) << "each with its own target";
  EXPECT_EQ(orderRow(shops[3], "Flyer.pdf", "campaignItemOrderAmount"), "7") << "the service copied the amounts";
  // The setting's name contains the customer's name, and the choice is filed under the source
  // shop. The list is saved as text inside the JSON object, not as an array: source 10 with
  // targets 11 and 13 gives {"selected.10":"[11,13]"}.
  EXPECT_EQ(application.settings.at("zq-campaign-copy-to-other-dialog-Bakery-gtk"),
            "{\"selected." + std::to_string(shops[0]) + "\":\"[" + std::to_string(shops[1]) + "," +
                std::to_string(shops[3]) + "]\"}");

  // The talkbacks: another address changes nothing; the model stays busy
  // until both copies have said their last word.
  push(generic("another", 90, std::string("no"), true));
  // The service's percentage is derived here by the same rule as above: 3 of 7 shows as 42.
  push(warmup("tb-copy", 3, 7));
  deliver();
  EXPECT_EQ(again.progressPercent(), 42);
  push(generic("tb-copy", 60, std::string("Breda: Poster.pdf"), false));
  deliver();
  EXPECT_EQ(again.progressMessage(), "Breda: Poster.pdf");
  EXPECT_EQ(again.progressPercent(), 60);
  // The model counts final reports against the number of copies. This is the first of two; the
  // next one has no message and leaves the count at one, and Delft's report completes it.
  push(generic("tb-copy", 100, std::string("Breda: 2 items copied"), true));
  deliver();
  EXPECT_TRUE(again.busy()) << "one of two finished";
  push(generic("tb-copy", 100, std::nullopt, true));
  deliver();
  EXPECT_TRUE(again.busy()) << "a last word without a message is no report";
  push(generic("tb-copy", 100, std::string("Delft: 2 items copied"), true));
  deliver();
  EXPECT_FALSE(again.busy());
  // Only final messages reach the log. "Breda: Poster.pdf" was shown as progress and is not in it.
  EXPECT_EQ(again.log(), "Breda: 2 items copied\nDelft: 2 items copied");
  EXPECT_TRUE(again.failures().empty());

  // Opened again, the dialog ticks the remembered shops.
  ZQCampaignCopyToOtherOrderModel third(copyServices());
  auto third_start = third.start();
  rest();
  // Both remembered shops have an open order by now, so both can be ticked again.
  EXPECT_EQ(third.chosenCount(), 2u);
}

TEST_F(CampaignCopyTest, AFailedCopyOrASilentJobEndsBusyWithAnErrorLine) {
  ZQCampaignCopyToOtherOrderModel model(copyServices());
  auto starting = model.start();
  rest();
  model.select(shops[1], true);
  copies.failCalls = true;
  model.apply();
  rest();
  // One target was chosen, so its failed call is the last outstanding one and ends the busy state
  // without any talkback.
  EXPECT_FALSE(model.busy()) << "the failed call counts as finished";
  ASSERT_EQ(model.failures().size(), 1u);
  EXPECT_EQ(model.failures()[0].target, shops[1]);
  EXPECT_NE(model.failures()[0].detail.find("copy refused"), std::string::npos) << model.failures()[0].detail;
  EXPECT_EQ(noted, std::vector<std::string>{"reported"});

  // The same model applies again with its choice unchanged. The earlier failure is cleared by the
  // new run, which is why there is again exactly one at the end.
  copies.failCalls = false;
  copies.withholdReady = true;
  model.apply();
  rest();
  EXPECT_TRUE(model.busy());
  push(warmup("tb-copy", 1, 2));
  deliver();
  // The wait is counted from the last talkback: 4000 ms stay under the limit of 5000, and another
  // 1200 make 5200 and pass it.
  advance(4000);
  EXPECT_TRUE(model.busy()) << "a talkback restarts the wait";
  advance(1200);
  EXPECT_FALSE(model.busy()) << "a job silent for 5 s is given up";
  ASSERT_EQ(model.failures().size(), 1u);
  // Silence cannot be blamed on one shop, so the failure carries target 0 instead of a shop's id.
  EXPECT_EQ(model.failures()[0].target, 0);
}

// Builds on the shops, week and orders of the copy tests and adds the settings for the production
// type job, which listens at an address of its own.
class CampaignSyncTest : public CampaignCopyTest {
 protected:
  ZQCampaignSyncProductionTypeServices syncServices(std::shared_ptr<const TavrixMetadataDefinition> d) {
    return {.client = &client,
            .bus = &bus,
            .customerId = kCustomer,
            .weekFolderId = weekId,
            .productionTypeName = "campaignItemProductionType",
            .definition = std::move(d),
            .hasDnaFolder = [this] { return dnaFolder; },
            .locale = "nl_NL",
            .talkbackAddress = "tb-sync",
            .silence = std::chrono::milliseconds(5000),
            .reportError = [this](std::exception_ptr) { noted.push_back("reported"); }};
  }
  // The settings are given as JSON text, so a case can leave out the fields or give them the wrong
  // type.
  std::shared_ptr<TavrixMetadataDefinition> productionType(const std::string& settings) {
    auto d = std::make_shared<TavrixMetadataDefinition>(BlankTag{});
    d->id = 900;
    d->name = "campaignItemProductionType";
    d->active = true;
    d->settings = JsonBlob::fromString(settings);
    return d;
  }
  bool dnaFolder = true;
};

// The description is shown even when the definition cannot be used: missing fields read "null" and
// a text stands without quotes. Only an array of fields allows a run.
TEST_F(CampaignSyncTest, TheDescriptionShowsTheFieldsAndOnlyAListMakesTheDefinitionUsable) {
  const struct {
    const char* what;
    std::shared_ptr<TavrixMetadataDefinition> definition;
    std::string description;
    bool usable;
  } cases[] = {
      {"no definition", nullptr, "--", false},
      {"a list", productionType(R"({"fields": ["campaignItemMediaSize", "campaignItemMaterial"]})"),
       "campaignItemProductionType -> [campaignItemMediaSize, campaignItemMaterial]", true},
      {"no fields", productionType("{}"), "campaignItemProductionType -> null", false},
      {"a text", productionType(R"({"fields": "size"})"), "campaignItemProductionType -> size", false},
  };
  for (const auto& c : cases) {
    ZQCampaignSyncProductionTypeModel model(syncServices(c.definition));
    EXPECT_EQ(model.definitionDescription(), c.description) << c.what;
    EXPECT_EQ(model.usable(), c.usable) << c.what;
    EXPECT_EQ(model.canRun(), c.usable) << c.what;
    EXPECT_TRUE(model.dryRun()) << "a fresh dialog runs dry";
  }
}

TEST_F(CampaignSyncTest, ADryRunReportsLineByLineAndARealRunFollows) {
  ZQCampaignSyncProductionTypeModel model(syncServices(productionType(R"({"fields": ["campaignItemMediaSize"]})")));
  // No start is needed before a run, unlike with the copy model. The dry run is the default, so
  // this first call must carry true.
  model.run();
  EXPECT_TRUE(model.busy());
  rest();
  const auto sent = copies.arguments("syncProductionTypeFromWeekFilesToUserOrderFiles");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["dryRun"], true);
  EXPECT_EQ(sent[0]["weekFolderId"], weekId);
  EXPECT_EQ(sent[0]["metaCampaignItemProductionType"], "campaignItemProductionType");
  EXPECT_EQ(sent[0]["genericTalkbackAddress"], "tb-sync");

  push(warmup("tb-sync", 3, 7));
  // The foreign talkback is pushed after the model's own, so a missing address check would show 90
  // here and end the run.
  push(generic("other", 90, std::string("x"), true));
  deliver();
  EXPECT_EQ(model.progressPercent(), 42);
  EXPECT_TRUE(model.busy());
  push(generic("tb-sync", 70, std::string("not shown"), false));
  deliver();
  EXPECT_EQ(model.progressPercent(), 70);
  EXPECT_EQ(model.resultText(), "") << "messages of running talkbacks are not shown";
  // The final message becomes the report and is split at its line ends into three lines.
  push(generic("tb-sync", 100, std::string("Dry-run\nBreda: 2\nTotal: 2"), true));
  deliver();
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.resultLines(), (std::vector<std::string>{"Dry-run", "Breda: 2", "Total: 2"}));

  model.toggleDryRun();
  EXPECT_FALSE(model.dryRun());
  model.run();
  rest();
  ASSERT_EQ(copies.arguments("syncProductionTypeFromWeekFilesToUserOrderFiles").size(), 2u);
  // The fake keeps the arguments of all calls, so index 1 is the second run.
  EXPECT_EQ(copies.arguments("syncProductionTypeFromWeekFilesToUserOrderFiles")[1]["dryRun"], false);
  // A last word without a message does end this job, whereas the copy model does not count it. The
  // three lines are still those of the dry run, so starting a new run does not clear the report.
  push(generic("tb-sync", 100, std::nullopt, true));
  deliver();
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.resultLines().size(), 3u) << "a last word without a message keeps the report";
}

TEST_F(CampaignSyncTest, WithoutDnaFolderNothingIsSentAndAFailureOrSilenceEndsTheRun) {
  ZQCampaignSyncProductionTypeModel model(syncServices(productionType(R"({"fields": ["campaignItemMediaSize"]})")));
  dnaFolder = false;
  // The missing folder is found before anything is sent, so the run ends with a failure and no
  // call reaches the service.
  model.run();
  rest();
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.failure(), ZQCampaignSyncProductionTypeModel::Failure::noDnaFolder);
  EXPECT_TRUE(copies.arguments("syncProductionTypeFromWeekFilesToUserOrderFiles").empty());

  dnaFolder = true;
  copies.failCalls = true;
  model.run();
  rest();
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.failure(), ZQCampaignSyncProductionTypeModel::Failure::callFailed);
  // Exactly one entry after two failed runs: the refused call is passed to reportError, the
  // missing folder is not.
  EXPECT_EQ(noted, std::vector<std::string>{"reported"});

  copies.failCalls = false;
  copies.withholdReady = true;
  model.run();
  rest();
  // A new run first clears the failure of the one before it.
  EXPECT_EQ(model.failure(), ZQCampaignSyncProductionTypeModel::Failure::none);
  EXPECT_TRUE(model.busy());
  // No talkback comes at all this time, so the 5000 ms count from the run itself and 5200 pass
  // them.
  advance(5200);
  EXPECT_FALSE(model.busy());
  EXPECT_EQ(model.failure(), ZQCampaignSyncProductionTypeModel::Failure::silent);
}

}  // namespace
}  // namespace tavrix::testing

namespace tavrix::testing {
namespace {

// The campaign's own progress: only its address counts; a warm-up of 3 of
// 7 shows 42 % in the pop-up and on the empty list's ring, a generic
// talkback its percent and message, and one without a percent none.
TEST_F(CampaignCopyTest, TheCampaignsProgressTalkbacksMoveThePopUpAndTheEmptyListsRing) {
  auto ring = std::make_shared<material::ZQEmptyListAnimationProgressModel>();
  ZQCampaignProgress progress(bus, [] { return std::string("tb-campaign"); }, ring);
  std::vector<std::string> popups;
  auto listening = bus.on<PopupProgressEvent>().listen([&](const std::shared_ptr<const PopupProgressEvent>& e) {
    // Each event becomes one text of address, message and percent, with "-" for an absent value,
    // so that absent and empty stay apart in the comparison.
    popups.push_back(e->address + " " + e->message.value_or("-") + " " + (e->percent ? std::to_string(*e->percent) : "-"));
  });
  push(warmup("another", 1, 2));
  push(generic("another", 90, std::string("no"), true));
  deliver();
  // Talkbacks for another address must not even produce an event, let alone move the ring.
  EXPECT_TRUE(popups.empty());
  EXPECT_EQ(ring->value(), 0);
  push(warmup("tb-campaign", 3, 7));
  deliver();
  // The ring takes the percentage that was already cut, 42 / 100, and not the exact 3 / 7, which
  // would be about 0.4286.
  EXPECT_DOUBLE_EQ(ring->value(), 0.42);
  push(generic("tb-campaign", 60, std::string("Week 07"), false));
  deliver();
  EXPECT_DOUBLE_EQ(ring->value(), 0.6);
  // Without a percent the ring goes back to 0, although this is the job's last word.
  push(generic("tb-campaign", std::nullopt, std::nullopt, true));
  deliver();
  EXPECT_EQ(ring->value(), 0);
  // The two spaces in the first entry come from an empty message: a warm-up sends empty text,
  // while the last talkback sends none and shows "-".
  EXPECT_EQ(popups, (std::vector<std::string>{"tb-campaign  42", "tb-campaign Week 07 60", "tb-campaign - -"}));
  // The listener refers to the local list and the bus outlives this test body, so listening ends
  // before the list goes.
  listening.cancel();
}

}  // namespace
}  // namespace tavrix::testing
