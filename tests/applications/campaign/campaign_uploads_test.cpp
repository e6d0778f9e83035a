// The campaign's item actions, its spreadsheet uploads and its week
// archives, against the fake service: where an edit goes and what it locks,
// where the content check looks, the import of the files one after another
// by their result talkbacks, and the archive jobs' progress and arguments.

#include <gtest/gtest.h>

#include <algorithm>

#include "applications/campaign/commands/campaign_item_commands.h"
#include "applications/campaign/state/zq_campaign_upload_list_model.h"
#include "applications/campaign/views/zq_campaign_upload_dialogs.h"
#include "applications/campaign/views/zq_campaign_week_export.h"
#include "applications/campaign/state/zq_campaign_week_export_status_model.h"
#include "appkit/commands/zq_command_runner.h"
#include "core/labels/label_translations.h"
#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/lifetime_guard.h"
#include "engine/log/logger.h"
#include "protocol/messages/tavrix_campaign_create_production_package_talkback.h"
#include "protocol/messages/tavrix_spreadsheet_import_result.h"
#include "protocol/messages/tavrix_spreadsheet_import_talkback.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "protocol/messages/tavrix_warmup_file_cache_talkback.h"
#include "protocol/records/tavrix_file.h"
#include "tests/applications/campaign/campaign_fixture.h"
#include "tests/support/fake_service/fake_campaign_uploads.h"
#include "tests/support/fake_service/fake_entity_locks.h"

namespace tavrix::testing {
namespace {

using Talkback = TavrixCampaignCreateProductionPackageTalkback;

// Sets up one customer with a DNA folder and the path Campagnes/2025/Week 07, a campaign model on
// that week, and a command runner whose collaborators write to noted. Tests act through the runner
// or the model and then look at the launched editors, the recorded service calls or the fake's
// records.
class CampaignUploadsTest : public CampaignFixture {
 protected:
  void SetUp() override {
    startSession();
    dna = folder("DNA", std::nullopt);
    item(dna, "0412");
    const auto root = folder("Campagnes", std::nullopt);
    const auto year = folder("2025", root);
    weekId = week("Week 07", year);
    // Fetched once the whole folder tree is seeded and before the campaign model looks for its
    // root.
    settle(folders->fetch());
    model = makeCampaign();
    settle(model->doInitCampaignRoot());
    rest();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests may dereference the
    // week and data folders without checking them again.
    ASSERT_TRUE(model->weekFolder());
    ASSERT_TRUE(model->dataFolder());
    // Passes the service's campaign messages on to the event bus, where the export status models
    // wait for them. The spreadsheet messages below take the same way; without these two listeners
    // no progress or import result would arrive.
    subscriptions.push_back(client.tavrixCampaign.notifications().listen(
        [this](const ModelPtr& message) { bus.fireEvent(wrapServiceMessage(message)); }));
    subscriptions.push_back(client.tavrixSpreadsheetProcessor.notifications().listen(
        [this](const ModelPtr& message) { bus.fireEvent(wrapServiceMessage(message)); }));
    settleCalls();
    // The runner wants a shared pointer, while the bus belongs to the fixture. The deleter that
    // does nothing keeps the bus from being deleted when the runner lets go.
    runner = std::make_unique<ZQCommandRunner>(
        ZQCommandServices{.client = &client,
                          .bus = std::shared_ptr<EventBus>(&bus, [](EventBus*) {}),
                          .user = UserModelFixture::model,
                          .reportError = [this](std::exception_ptr) { noted.push_back("reported"); },
                          .ask = [this](const ZQCommandQuestion& q) {
                            // A question is noted and answered at once with the current value of
                            // answer, so a command that asks does not wait for anyone. A test can
                            // change answer beforehand to take another branch.
                            noted.push_back("asked " + q.text);
                            return engine::async::Future<std::string>::value(answer);
                          },
                          .busy = [](bool) {}},
        guard);
  }
  void TearDown() override {
    // The guard is shared by the runner and the item contexts, so it ends before the base fixture
    // takes down what their callbacks work on.
    guard.dispose();
    CampaignFixture::TearDown();
  }

  // The calls of the endpoint that reached the service since `from`.
  std::vector<std::string> callsOf(const std::string& endpoint, std::size_t from) const {
    // Callers take service.calls().size() before a step and pass it as from, which leaves out the
    // calls made by the setup and by earlier steps.
    std::vector<std::string> out;
    const auto& all = service.calls();
    for (std::size_t i = from; i < all.size(); ++i) {
      if (all[i].path.find(endpoint) == std::string::npos) continue;
      // Parsing without exceptions gives a discarded value for a body that is not JSON, and that
      // is skipped. An object without a method still adds an empty string, so a check for no calls
      // at all would notice it.
      const auto body = nlohmann::json::parse(all[i].body, nullptr, false);
      if (body.is_object()) out.push_back(body.value("method", ""));
    }
    return out;
  }

  // filtered is the number of items that pass the list's filters. The default of 1 leaves no next
  // item to go to; the edit test passes 3 to get the edit-next request. Launched editors are
  // collected instead of opened, under the ids launched-1, launched-2 and so on.
  CampaignItemCommandContext itemContext(std::int64_t id, std::size_t filtered = 1) {
    return {{.runner = *runner,
             .guard = guard,
             .texts = appTextEN(),
             .log = engine::log::Logger::get("ZQCampaignApp"),
             .launch = [this](const ZQApplicationInfoPtr& info) { launched.push_back(info); }},
            {.id = id,
             .model = model,
             .applicationId = "campaign-app",
             .filteredCount = filtered,
             .newUuid = [this] { return "launched-" + std::to_string(++launchCount); },
             .saveDownload = nullptr}};
  }

  std::int64_t typedItem(std::int64_t parent, const std::string& name, const std::string& type) {
    const auto id = item(parent, name);
    // The type is written straight into the fake's record, so the parent's files have to be
    // fetched afterwards for the files store to know it.
    records.change("TavrixFile", id, [&type](fake::Json& f) { f["fileType"] = type; });
    settle(files->fetch(Value(parent)));
    return id;
  }

  std::int64_t dna = 0, weekId = 0;
  std::shared_ptr<ZQCampaignModel> model;
  // Both fakes attach to the fixture's service and are members, so they stay in place for the
  // whole test. The second one also works on the records and the storage, which lets an import or
  // an archive leave real rows behind.
  fake::FakeEntityLocks locks{service};
  fake::FakeCampaignUploads uploads{service, records, storage};
  std::unique_ptr<ZQCommandRunner> runner;
  engine::async::LifetimeGuard guard;
  std::vector<ZQApplicationInfoPtr> launched;
  int launchCount = 0;
  std::string answer = "yes";
};

// ---- Item actions ----

TEST(CampaignItemRoutes, EachFileTypeOpensItsEditor) {
  // The type and the valid flag are the inputs, the other four fields the expected route.
  struct Case {
    const char* type;
    bool valid;
    const char* tag;
    bool application, ask, fullWidth;
  };
  // The first and last rows have the same type. With valid cleared an imposition loses its
  // application and falls back to the general slideout, the one a pdf gets.
  const Case cases[] = {
      {"imposition", true, "zq-file-record-editor-imposition-app", true, false, false},
      {"lettrix", true, "zq-file-record-editor-lettrix-slideout", false, false, true},
      {"email", true, "zq-file-record-editor-email-slideout", false, false, false},
      {"pdf", true, "zq-file-record-editor-slideout", false, false, false},
      {"imposition", false, "zq-file-record-editor-slideout", false, false, false},
  };
  for (const auto& c : cases) {
    const auto route = campaignEditRoute(c.type, c.valid);
    EXPECT_EQ(route.tag, c.tag) << c.type;
    EXPECT_EQ(route.application, c.application) << c.type;
    EXPECT_EQ(route.ask, c.ask) << c.type;
    EXPECT_EQ(route.fullWidth, c.fullWidth) << c.type;
  }
}

// The steps build on each other: launched keeps growing, and the lock taken by the lettrix edit is
// still held when the last step tries to edit again.
TEST_F(CampaignUploadsTest, AnImpositionOpensItsApplicationWithoutALockAndALettrixTheFullWidthSlideoutBehindIt) {
  const auto imposition = typedItem(weekId, "sheet.imp", "imposition");
  const auto lettrix = typedItem(weekId, "card.ltx", "lettrix");
  std::size_t from = service.calls().size();
  settle(campaignItemCommandFor(CampaignItemCommand::edit).run(itemContext(imposition, 3)));
  // Fatal on purpose, because the next lines index into the list.
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-file-record-editor-imposition-app");
  EXPECT_FALSE(launched[0]->parentId) << "a tab of its own";
  EXPECT_FALSE(launched[0]->requestEditNext);
  EXPECT_TRUE(callsOf("tavrixEntityLocks", from).empty()) << "no locked check, no lock";

  // A new mark, so that the lock calls below belong to the lettrix edit alone.
  from = service.calls().size();
  settle(campaignItemCommandFor(CampaignItemCommand::edit).run(itemContext(lettrix, 3)));
  settleCalls();
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[1]->componentTag, "zq-file-record-editor-lettrix-slideout");
  EXPECT_EQ(launched[1]->parentId, std::optional<std::string>("campaign-app"));
  EXPECT_TRUE(launched[1]->fullWidth);
  EXPECT_TRUE(launched[1]->modal);
  EXPECT_TRUE(launched[1]->requestEditNext) << "three items pass the filters";
  // The order is part of the expectation: the command first asks whether the item is locked and
  // only then takes the lock.
  EXPECT_EQ(callsOf("tavrixEntityLocks", from), (std::vector<std::string>{"isLocked", "lock"}));

  // Nothing released the lock of the step before, so this edit launches no third editor.
  settle(campaignItemCommandFor(CampaignItemCommand::editVolatile).run(itemContext(lettrix, 3)));
  settleCalls();
  EXPECT_EQ(launched.size(), 2u) << "the editor holds the lock: a second edit is refused";
}

// An uploaded media file is stored orderable also when the application
// closed (its campaign model gone) while the file's record was looked up.
TEST_F(CampaignUploadsTest, AnUploadedMediaFileIsStoredAlsoWhenTheApplicationClosedWhileItWasLookedUp) {
  const std::int64_t file = item(weekId, "flyer.pdf");
  // Taken after the item is seeded, so only the calls of the upload handling count.
  const std::size_t from = service.calls().size();
  // The future is kept and not settled yet, so the lookup of the record is still under way when
  // the model goes.
  auto storing = campaignMediaUploaded(model, UploadResponse{.success = true, .name = "uploads/flyer.pdf", .id = file});
  // Disposing and then dropping both the test's and the fixture's pointer leaves the pending work
  // without a model held by the test. It has to finish with what it took along itself.
  model->dispose();
  model.reset();
  campaign.reset();
  settle(storing);
  settleCalls();
  const auto calls = callsOf("tavrixFilePersister", from);
  // Looks for update among the calls, so other calls to the persister do not disturb the check.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "update"), calls.end()) << "the file record is stored";
}

TEST_F(CampaignUploadsTest, TheContentCheckLooksInTheItemsOwnFolder) {
  // The item lies one level below the week, so a check that used the selected week as its parent
  // would send a different parentId.
  const auto order = folder("#dna:1;", weekId);
  const auto ordered = typedItem(order, "flyer.pdf", "pdf");
  // The context is completed in place, because itemContext fills in neither the name nor the
  // viewer type that this command is given.
  settle(campaignItemCommandFor(CampaignItemCommand::content).run([&] {
    auto c = itemContext(ordered);
    c.name = "flyer.pdf";
    c.viewerType = "pdf";
    return c;
  }()));
  settleCalls();
  // The expectation inside the loop runs only when an existsByName call is found. Without this
  // flag the test would pass if the content check never asked.
  bool asked = false;
  for (const auto& call : service.calls()) {
    const auto body = nlohmann::json::parse(call.body, nullptr, false);
    if (body.is_object() && body.value("method", "") == "existsByName") {
      asked = true;
      EXPECT_EQ(body["parentId"], order) << "the order folder, not the selected week";
    }
  }
  EXPECT_TRUE(asked);
}

// ---- The archives ----

TEST_F(CampaignUploadsTest, TheArchiveProgressFollowsItsAddressAndTheArchiveIdDecides) {
  // Only messages that carry the address tb-x concern this model; the last argument is the silence
  // it tolerates before giving up.
  ZQCampaignWeekExportStatusModel status(bus, "tb-x", std::chrono::milliseconds(5000));
  // The defaults describe a job halfway, so a call names only the archive id and, where needed,
  // another address.
  auto progress = [](std::optional<std::int64_t> zip, std::string address = "tb-x") {
    return Talkback::create({.talkbackAddress = std::move(address), .message = std::string("Collecting media"),
                             .path = std::string("Campagnes/Week 07/a.pdf"), .progressCurrent = 1, .progressMaximum = 3,
                             .progressSecondaryCurrent = 2, .progressSecondaryMaximum = 5, .zipFileId = zip});
  };
  status.setBusy();
  // Archive id 5 would finish the job if the address were not compared, which makes this a real
  // test of the address.
  push(progress(5, "another"));
  deliver();
  EXPECT_FALSE(status.done()) << "another address changes nothing";
  push(progress(std::nullopt));
  deliver();
  EXPECT_TRUE(status.busy());
  // The warm-up message carries only a primary progress. It replaces 1 of 3 by 3 of 7, while the
  // step's message and the secondary maximum of 5 have to survive.
  push(TavrixWarmupFileCacheTalkback::create({.talkbackAddress = std::string("tb-x"), .progressCurrent = 3, .progressMaximum = 7}));
  deliver();
  EXPECT_EQ(status.message().progressCurrent, 3);
  EXPECT_EQ(status.message().message, "Collecting media") << "the warm-up keeps the step's lines";
  EXPECT_EQ(status.message().progressSecondaryMaximum, 5);
  // 3 of 7 is 42.86 percent; the expected 42 shows that the fraction is cut off, not rounded.
  EXPECT_EQ(ZQCampaignWeekExportStatusModel::percentOf(status.message().progressCurrent, status.message().progressMaximum), 42);
  struct Case {
    std::optional<std::int64_t> zip;
    bool busy, failed, done;
  };
  // The three messages go to the same model one after another, so the order matters. No id means
  // still running, 0 marks a failure but leaves the model busy, and 12 ends the job. The failed
  // flag set by the 0 is still there in the last row, next to done.
  for (const Case& c : {Case{std::nullopt, true, false, false}, Case{0, true, true, false}, Case{12, false, true, true}}) {
    push(progress(c.zip));
    deliver();
    EXPECT_EQ(status.busy(), c.busy) << c.zip.value_or(-1);
    EXPECT_EQ(status.failed(), c.failed) << c.zip.value_or(-1);
    EXPECT_EQ(status.done(), c.done) << c.zip.value_or(-1);
  }
  EXPECT_EQ(status.zipFileId(), 12);

  // A second model with its own address and no message at all. Advancing the clock by exactly the
  // limit of 5000 is enough for the timeout.
  ZQCampaignWeekExportStatusModel silent(bus, "tb-y", std::chrono::milliseconds(5000));
  silent.setBusy();
  advance(5000);
  EXPECT_TRUE(silent.timedOut()) << "a job that never talks is given up";
  EXPECT_FALSE(silent.busy()) << "so that the dialog can be left";
}

TEST_F(CampaignUploadsTest, TheArchiveCallsCarryTheirNamedArgumentsAndTheJobEndsInAStoredArchive) {
  // These two settings come back in the table below: dnaShopType as the value of metaDnaShopType
  // and region as the value of metaMediaCategory.
  customerConfiguration->set_metaDnaShopType(ZQCustomerConfiguration::constant<std::string>("dnaShopType"));
  customerConfiguration->set_metaCampaignDistributionFilterField1(ZQCustomerConfiguration::constant<std::string>("region"));
  // Gives the week a file of its own before the jobs start.
  item(weekId, "poster.pdf");
  const ZQCampaignWeekExportIds ids{.customerId = kCustomer,
                                    .dataFolderId = *model->dataFolder()->id,
                                    .dnaFolderId = dna,
                                    .weekFolderId = weekId};
  // Created and set busy before the call starts, so it is already listening when the first message
  // of the job comes.
  ZQCampaignWeekExportStatusModel status(bus, "tb-p");
  status.setBusy();
  settle(startCampaignWeekExport(client, ZQCampaignWeekExportKind::productionPackage, ids, "nl_NL", "tb-p",
                                 *customerConfiguration));
  // The report talks to the address tb-r, so its messages do not touch the status model that
  // follows the package.
  settle(startCampaignWeekExport(client, ZQCampaignWeekExportKind::managerProductionReport, ids, "nl_NL", "tb-r",
                                 *customerConfiguration));
  settleCalls();
  const auto package = uploads.last("createProductionPackage");
  const auto report = uploads.last("createCampaignManagerProductionReport");
  // The calls were made only if objects came back; the checks stop here because the table would
  // otherwise read arguments from nothing.
  ASSERT_TRUE(package.is_object());
  ASSERT_TRUE(report.is_object());
  struct Argument {
    const char* name;
    nlohmann::json value;
    // False means that the argument must be absent from the report, not merely that it goes
    // unchecked.
    bool inReport;
  };
  const std::vector<Argument> table{
      {"customerId", kCustomer, true},
      {"dataFolderId", ids.dataFolderId, true},
      {"dnaFolderId", dna, true},
      {"weekFolderId", weekId, true},
      {"withParcelo", true, false},
      {"withParceloChecksums", false, false},
      {"locale", "nl_NL", true},
      {"metaCampaignItemFileLink", "campaignItemFileLink", true},
      {"metaCampaignItemMediaSides", "campaignItemProductionEZDZ", true},
      {"metaCampaignItemOrderAmountFixedInput", "campaignItemOrderAmountFixed", true},
      {"metaCampaignItemProductionType", "campaignItemProductionType", true},
      {"metaCampaignItemShopType", "campaignItemShopType", true},
      {"metaDnaRegio", "regio", true},
      {"metaDnaShopType", "dnaShopType", true},
      {"metaMediaCategory", "region", true},
      {"metaUserDnaLink", "userShopDnaLink", true},
      {"metaCampaignItemDescription", "campaignItemDescription", false},
      {"metaCampaignStackVerdelingenExtraMediaMetadataFields", nlohmann::json::array(), false},
  };
  for (const auto& a : table) {
    // A missing argument reads as null and differs from every value in the table.
    // withParceloChecksums must therefore really be sent as false, and the extra metadata fields
    // as an empty array.
    EXPECT_EQ(package.value(a.name, nlohmann::json()), a.value) << "package " << a.name;
    if (a.inReport) {
      EXPECT_EQ(report.value(a.name, nlohmann::json()), a.value) << "report " << a.name;
    } else {
      EXPECT_FALSE(report.contains(a.name)) << "report " << a.name;
    }
  }
  EXPECT_EQ(package["talkbackAddress"], "tb-p");
  EXPECT_TRUE(status.done()) << "the job's last message names the archive";
  // The id reported by the last message is looked up in the fake's records, which ties the
  // talkback to a stored file: it lies in the data folder and bears the name of the week.
  const auto archive = records.find("TavrixFile", status.zipFileId());
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->value("parentId", 0), ids.dataFolderId);
  EXPECT_EQ(archive->value("name", ""), "production-Week 07.zip");

  // From here on the fake's archive jobs fail. A new model with its own address is used, so the
  // result of the successful job cannot be mistaken for this one.
  uploads.failArchives = true;
  ZQCampaignWeekExportStatusModel failing(bus, "tb-f");
  failing.setBusy();
  settle(startCampaignWeekExport(client, ZQCampaignWeekExportKind::productionPackage, ids, "nl_NL", "tb-f",
                                 *customerConfiguration));
  settleCalls();
  EXPECT_TRUE(failing.failed());
  EXPECT_FALSE(failing.done());
}

// ---- The spreadsheet uploads ----

class CampaignUploadListTest : public CampaignUploadsTest {
 protected:
  void SetUp() override {
    CampaignUploadsTest::SetUp();
    // An active import definition for the customer has to exist before makeRun starts the model,
    // since the run looks up its definition id when it starts.
    records.seed("TavrixImportDefinition", fake::Json{{"customerId", kCustomer}, {"name", "Campagne"}, {"active", true},
                                                      {"version", 1}, {"createdAt", fake::nowText()}, {"value", "{}"}});
  }
  // silence is how long the run waits for a result before it gives up a file. Tests that do not
  // care keep the model's own limit.
  std::shared_ptr<ZQCampaignUploadListModel> makeRun(std::chrono::milliseconds silence = ZQCampaignUploadListModel::kSilence) {
    auto run = std::make_shared<ZQCampaignUploadListModel>(
        ZQCampaignUploadListKind::list,
        ZQCampaignUploadListServices{.client = &client, .bus = &bus, .files = files,
                                     .configuration = customerConfiguration, .customerId = kCustomer,
                                     .locale = [] { return std::string("nl_NL"); },
                                     .newUuid = [this] { return "up-" + std::to_string(++uuids); }},
        weekId, silence);
    // Settled before returning, so the definition is known and a test can ask canImport straight
    // away.
    run->start();
    settleCalls();
    return run;
  }
  // A spreadsheet in the week's data folder, as the upload button leaves it.
  UploadResponse uploaded(const std::string& name, const std::string& rows) {
    // The rows are put in the storage under the same path that the description names; that path is
    // how the import finds its content. The sizes given are placeholders of 1, not the length of
    // the rows.
    const std::string path = storage.folderPath(kCustomer, *model->dataFolder()->id) + "/" + name;
    storage.files[path] = rows;
    auto description = TavrixStorageDescriptionResult::create(
        {.name = name, .customerId = kCustomer, .folderId = *model->dataFolder()->id,
         .storageId = TavrixFileStorageEnum::persistent, .pathFragment = path, .fileSize = 1,
         .uploadDescriptionData = std::string("{}")});
    return UploadResponse{.success = true, .name = name, .id = 0, .size = 1, .description = description};
  }
  // Cuts the log at each line of 80 dashes and leaves the dashes out. Text after the last rule is
  // not returned: a log of A, rule, B, rule, C gives A and B.
  std::vector<std::string> blocks(const std::string& log) {
    std::vector<std::string> out;
    std::size_t start = 0;
    const std::string rule = std::string(80, '-') + "\n";
    for (auto end = log.find(rule); end != std::string::npos; end = log.find(rule, start)) {
      out.push_back(log.substr(start, end - start));
      // The next search starts behind the rule, so each block begins with its own first line.
      start = end + rule.size();
    }
    return out;
  }
};

TEST_F(CampaignUploadListTest, TwoFilesAreImportedOnePerResultTalkbackEachResultABlockOfTheLog) {
  // The delay keeps the first result from arriving while import settles, so the waiting state
  // between the two files can be observed.
  uploads.talkbackStepMillis = 100;
  auto run = makeRun();
  EXPECT_GT(run->importDefinitionId(), 0);
  EXPECT_FALSE(run->canImport()) << "nothing uploaded";
  // The uploads stand between browseStart and browseEnd, as in the dialog, and canImport is asked
  // only after the end.
  run->browseStart();
  settle(run->upload(uploaded("a.csv", "name;campaignItemDescription\nposter.pdf;Poster\nflyer.pdf;Flyer\n")));
  // flyer.pdf is in both files. The second import has to find the item made by the first, which
  // works only because the files go one after another.
  settle(run->upload(uploaded("b.csv", "name;campaignItemDescription\nflyer.pdf;Flyer 2\ncard.pdf;Card\n")));
  run->browseEnd();
  EXPECT_TRUE(run->canImport());
  settle(run->import(appTextEN()));
  EXPECT_EQ(uploads.calls.size(), 1u) << "the second file waits for the first one's result";
  EXPECT_TRUE(run->processing());
  EXPECT_FALSE(run->canClose());
  // The talkbacks come on the service's clock; the next file on a later turn of ours.
  pump([&] {
    // Moves the clock on by one millisecond per turn until the run is over, which gives both the
    // talkbacks and the start of the next file their chance.
    advance(1);
    return !run->processing();
  });
  ASSERT_EQ(uploads.calls.size(), 2u);
  EXPECT_EQ(uploads.calls[0].arguments["uploadResult"]["name"], "a.csv");
  EXPECT_EQ(uploads.calls[1].arguments["uploadResult"]["name"], "b.csv");
  EXPECT_EQ(uploads.calls[0].arguments["parentId"], weekId);
  EXPECT_EQ(uploads.calls[0].arguments["withThumbnailsAndPreviews"], true);
  EXPECT_FALSE(run->processing());
  const auto parts = blocks(run->log());
  ASSERT_EQ(parts.size(), 2u) << run->log();
  // Two rows below the header, both new. In the second block flyer.pdf already exists and counts
  // as updated, and card.pdf is the one created.
  EXPECT_EQ(parts[0], "Ok\nRows read: 2\nItems created: 2\nItems updated: 0\nItems skipped: 0\nSheet: a.csv\n\n");
  EXPECT_EQ(parts[1], "Ok\nRows read: 2\nItems created: 1\nItems updated: 1\nItems skipped: 0\nSheet: b.csv\n\n");
  // The four rows of the two files name poster, flyer, card and flyer again, so three different
  // records remain.
  EXPECT_EQ(run->recordIds().size(), 3u) << "flyer.pdf once, at its first place";
  EXPECT_TRUE(run->canClose());
  run->dispose();
}

TEST_F(CampaignUploadListTest, AFailedImportAndAMissingResultEndTheRunWithAnErrorLine) {
  // A short limit of 3000, so that the test can let it pass with one step of the clock.
  auto run = makeRun(std::chrono::milliseconds(3000));
  // The fake accepts the import but sends no result, so the call itself succeeds and only the
  // silence limit can end the run.
  uploads.withholdImportResults = true;
  run->browseStart();
  settle(run->upload(uploaded("a.csv", "name\nposter.pdf\n")));
  run->browseEnd();
  settle(run->import(appTextEN()));
  settleCalls();
  EXPECT_TRUE(run->processing());
  // Until this point the run was still processing. Reaching the limit ends it and names the file
  // that got no answer.
  advance(3000);
  settleCalls();
  EXPECT_FALSE(run->processing()) << "a result that never comes is given up";
  EXPECT_EQ(run->error(), "No result arrived for 'a.csv'; the import was given up.");
  EXPECT_TRUE(run->canClose());

  // Now the import call itself fails, so no time has to pass: the error arrives with the reply.
  // The same run is used again, which also shows that a given-up file does not block the next
  // import.
  service.handle("tavrixSpreadsheetProcessor", "import",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure::exception(3, "Sheet broken"); });
  run->browseStart();
  settle(run->upload(uploaded("b.csv", "name\nposter.pdf\n")));
  run->browseEnd();
  // The Dutch texts are passed here, so the error must follow the language handed to import and
  // not the one of the first attempt.
  settle(run->import(appTextNL()));
  settleCalls();
  EXPECT_FALSE(run->processing());
  // Only the opening of the message is compared, which leaves room for the details of the failure
  // behind it.
  EXPECT_NE(run->error().find("De import van 'b.csv' is mislukt"), std::string::npos) << run->error();
  EXPECT_NE(run->log().find(run->error()), std::string::npos) << "written to the log too";
  run->dispose();
}

}  // namespace
}  // namespace tavrix::testing
