// The viewers that count, compose, load or order, mounted under a signed-in
// session of the fake service: the field mapping's counts, the stock, the
// production type group, the brand list, the shop order buttons and the
// archive of a print template.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/events/app_events.h"
#include "core/extensions/string_extension.h"
#include "core/labels/label_translations.h"
#include "core/services/file_io.h"
#include "core/types/alert_event.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "metadata/input_types/viewers/zq_shop_order_limits.h"
#include "metadata/system_types/viewers/zq_blocks_archive.h"
#include "tests/metadata/input_types/viewers/loading_viewer_fixture.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_launcher_service.h"

namespace tavrix::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
namespace ev = engine::view;

// Shared by the viewer tests and, through a derived class, by the archive tests. It adds field
// definitions to the session and offers a record with id 12 and a way to press the buttons on
// show.
class MetadataLoadingViewersTest : public LoadingViewerFixture {
 public:
  static constexpr std::int64_t kTemplate = 900;

  void SetUp() override {
    // The definitions are put into the service before the base starts the session, so they are
    // there from the session's first call on.
    addDefinition(11, "size", "TextInput");
    addDefinition(12, "colour", "TextInput");
    // The last argument makes this definition inactive; the production type group reports it as
    // "not active: finish".
    addDefinition(13, "finish", "TextInput", std::nullopt, false);
    auto stock = definition(14, "stock", "StockItem");
    stock->label = JsonBlob::fromString(R"({"en_US":"Pieces in stock","nl_NL":"Stuks op voorraad"})");
    seed(stock);
    addDefinition(15, "limit", "ShopOrderAmountLimitInput");
    LoadingViewerFixture::SetUp();
  }

  std::shared_ptr<TavrixFile> recordOf(std::vector<std::int64_t> definitionIds = {}) {
    // Definitions count as attached to the record only if their ids are passed here. With the
    // default none is attached, which matters to the group and to the amount limit.
    auto record = file(12, std::move(definitionIds), 401);
    record->name = "folder.ai.pdf";
    return record;
  }
  // The pressable parts (the kit's buttons take taps).
  std::vector<std::function<void()>> buttons() {
    std::vector<std::function<void()>> out;
    for (auto* n : backend.host().findAll<ev::GestureView>()) {
      // Gestures without a tap action are skipped, so the size of the result is the number of
      // pressable parts. The actions are copied from the tree now on show; call this again after a
      // new frame or view.
      if (const auto& tap = n->viewAs<ev::GestureView>()->params.onTap) out.push_back(tap);
    }
    return out;
  }
};

// ---- Field mapping ----

TEST_F(MetadataLoadingViewersTest, TheFieldMappingCountsNamesAndBlocks) {
  struct Case {
    const char* value;
    const char* status;
    const char* tooltip;
    bool dutch;
  } cases[] = {
      {R"({"_source_":["a","b","c"],"Title":["x"],"Logo":["y"]})", "5 / 2", "5 data fields.\n2 pdf blocks.", false},
      {R"({"_source_":["a"],"Title":[]})", "1 / 1", "One data field.\nOne pdf block.", false},
      {R"({"_source_":["a"],"Title":[]})", "1 / 1", "E\u00e9n data veld.\nE\u00e9n pdf blok.", true},
      // A name on two lists counts twice; a document without "_source_" gets one.
      {R"({"_source_":["a"],"Title":["a"]})", "2 / 1", "2 data fields.\nOne pdf block.", false},
      {R"({"Title":["a"],"Logo":[]})", "1 / 2", "One data field.\n2 pdf blocks.", false},
      {"--", "0 / 0", "No data fields.\nNo pdf blocks.", false},
      {"--", "0 / 0", "Geen data velden.\nGeen pdf blokken.", true},
  };
  // The first figure adds up the names on all lists, the second counts the keys other than
  // "_source_". In the first case that is 3 + 1 + 1 = 5 names and the two blocks Title and Logo.
  for (const auto& c : cases) {
    dutch = c.dutch;
    // Clears the previous case's viewer, so that each document meets a newly mounted one in the
    // language just set.
    show(ev::Empty());
    showViewer("zq-metadata-viewer-pdflib-blocks-field-mapping",
               viewerParameters(recordWith("mapping", Value(c.value)), viewerDefinition("mapping")));
    // The document is taken at once, its notification comes 30 ms later.
    advance(30);
    frame();
    EXPECT_THAT(texts(), ElementsAre(c.status)) << c.value;
    EXPECT_THAT(tooltips(), ElementsAre(c.tooltip)) << c.value;
    settleCalls();
  }
  auto viewer = viewerOf("zq-metadata-viewer-pdflib-blocks-field-mapping", MetadataViewerParameters());
  EXPECT_FALSE(asMetadataViewer(viewer)->hasComponentForViewType(ViewType::shop));
}

TEST_F(MetadataLoadingViewersTest, TheTemplatesBlocksCountOnceTheyCome) {
  auto record = file(kTemplate, {});
  records.seed("TavrixFile", json(*record));
  storage.templateBlocks[kTemplate] = {{"Title", "Text"}, {"Logo", "Image"}};
  // The mapping is empty and names no block, so the 2 in the final "0 / 2" can come only from the
  // template's blocks held by the service.
  record->setField("mapping", Value("{}"));
  showViewer("zq-metadata-viewer-pdflib-blocks-field-mapping", viewerParameters(record, viewerDefinition("mapping")));
  EXPECT_THAT(texts(), ElementsAre("0 / 0"));
  showsSoon("0 / 2");
}

// ---- Stock ----

TEST_F(MetadataLoadingViewersTest, TheStockIsTheServicesFigureWithTheItemsLabel) {
  // The figure is the sum of the history entries of record 12: 3 + 4 = 7. Record 13 further down
  // has no entries and so gets 0.
  for (std::int64_t value : {3, 4}) {
    records.seed("TavrixStockItemHistory", fake::Json{{"customerId", kCustomer},
                                                      {"parentId", 12},
                                                      {"parentClass", "TavrixFile"},
                                                      {"createdAt", "2025-01-01T00:00:00.000Z"},
                                                      {"value", value}});
  }
  showViewer("zq-metadata-viewer-stock-item-viewer",
             viewerParameters(recordOf(), viewerDefinition("stockView", R"({"value":"stock"})")));
  EXPECT_THAT(texts(), ElementsAre("--"));
  showsSoon("7");
  // In the default locale, Dutch.
  EXPECT_THAT(tooltips(), ElementsAre("Stuks op voorraad"));
  EXPECT_EQ(calls("tavrixStockItemHistoryPersister", "find"), 1u);
  // Another record asks again; nothing is known until the answer.
  auto other = recordOf();
  // The id differs, so the figure of record 12 must be dropped at once; until the new answer the
  // viewer is back at "--".
  other->id = 13;
  showViewer("zq-metadata-viewer-stock-item-viewer", viewerParameters(other, viewerDefinition("stockView", R"({"value":"stock"})")));
  EXPECT_THAT(texts(), ElementsAre("--"));
  showsSoon("0");
  EXPECT_EQ(calls("tavrixStockItemHistoryPersister", "find"), 2u);
}

// ---- Production type group ----

TEST_F(MetadataLoadingViewersTest, AProductionTypeGroupComposesItsMembersValues) {
  struct Case {
    std::vector<std::int64_t> attached;
    const char* fields;
    const char* value;
    const char* problems;
  } cases[] = {
      {{11, 12}, R"(["size","colour"])", "A4_Rood_wit", ""},
      {{11}, R"(["size","colour"])", "A4", "not attached: colour"},
      {{11, 12, 13}, R"(["size","finish","nothing",7])", "A4", "not active: finish\nmissing: nothing"},
  };
  for (const auto& c : cases) {
    // Values are joined with "_", and the space in "Rood wit" becomes one too, giving
    // "A4_Rood_wit". A member that is unattached, inactive or undefined is left out and reported,
    // while the number 7 in the last case is passed over without a word.
    auto record = recordOf(c.attached);
    record->setField("size", Value("A4"));
    record->setField("colour", Value("Rood wit"));
    show(ev::Empty());
    showViewer("zq-metadata-viewer-production-type-group",
               viewerParameters(record, viewerDefinition("code", std::string(R"({"fields":)") + c.fields + "}")));
    EXPECT_THAT(texts(), ElementsAre(c.value)) << c.fields;
    // Without problems there is no tooltip at all, not an empty one. Several problems share one
    // tooltip, a line for each.
    if (*c.problems) {
      EXPECT_THAT(tooltips(), ElementsAre(c.problems));
    } else {
      EXPECT_TRUE(tooltips().empty());
    }
  }
  // A member without a value, and one whose value is no file name.
  auto record = recordOf({11, 12});
  record->setField("size", Value("A4 / \"dubbel\": Ré–vers"));
  show(ev::Empty());
  showViewer("zq-metadata-viewer-production-type-group",
             viewerParameters(record, viewerDefinition("code", R"({"fields":["size","colour"]})")));
  // The expected text is made with the same helper, so this pins that values pass through
  // toSafeFilename, not what the helper does with single characters.
  EXPECT_THAT(texts(), ElementsAre(StringExtension::toSafeFilename("A4 / \"dubbel\": Ré–vers")));
  // This member is attached and active but has no value, which has a message of its own, apart
  // from the three above.
  EXPECT_THAT(tooltips(), ElementsAre("no value: colour"));
  // A new record keeps the value last composed: empty at first.
  auto fresh = recordOf({11, 12});
  fresh->id.reset();
  show(ev::Empty());
  showViewer("zq-metadata-viewer-production-type-group",
             viewerParameters(fresh, viewerDefinition("code", R"({"fields":["size"]})")));
  EXPECT_THAT(texts(), ElementsAre(""));
}

// ---- Brand list ----

TEST_F(MetadataLoadingViewersTest, ABrandListIsATableOfTheShownColumns) {
  // A column is shown if its entry in "actives" is true, here the first and third, North and East.
  // Values are matched by position: Albert shows 1 and 3, and Bas, who has a single value, shows 4
  // and then 0 for the missing one.
  const Value list(R"({"__className__":"BrandListItems",
    "items":[{"__className__":"BrandListItem","name":"Albert","total":9,"values":[1,2,3,4,5]},
             {"__className__":"BrandListItem","name":"Bas","total":4,"values":[4]}],
    "names":["North","South","East","",""],"actives":[true,false,true,false,false]})");
  showViewer("zq-metadata-viewer-brand-list", viewerParameters(recordWith("brands", list), viewerDefinition("brands")));
  EXPECT_THAT(texts(), ElementsAre("Name", "Total", "North", "East", "Albert", "9", "1", "3", "Bas", "4", "4", "0"));
  dutch = true;
  show(ev::Empty());
  showViewer("zq-metadata-viewer-brand-list", viewerParameters(recordWith("brands", list), viewerDefinition("brands")));
  // The language changes the two fixed headings; the column names are data and stay as they are.
  EXPECT_THAT(texts(), ElementsAre("Naam", "Totaal", "North", "East", "Albert", "9", "1", "3", "Bas", "4", "4", "0"));
  // Only a form shows it.
  showViewer("zq-metadata-viewer-brand-list",
             viewerParameters(recordWith("brands", list), viewerDefinition("brands"), ViewType::table));
  // In a table nothing is drawn, not even the "--" that an empty list gets in a form.
  EXPECT_TRUE(texts().empty());
}

TEST_F(MetadataLoadingViewersTest, ABrandListWithoutItemsOrColumnsShowsWhatItHas) {
  // Without names there are no value columns, but the fixed columns for name and total remain.
  const Value bare(R"({"items":[{"name":"Albert","total":9}]})");
  showViewer("zq-metadata-viewer-brand-list", viewerParameters(recordWith("brands", bare), viewerDefinition("brands")));
  EXPECT_THAT(texts(), ElementsAre("Name", "Total", "Albert", "9"));
  // No items, no value and text that can't be parsed all end in the same "--"; broken JSON must
  // not throw while the viewer is being built.
  for (const Value& value : {Value(R"({"items":[],"names":[],"actives":[]})"), Value(), Value("{broken")}) {
    show(ev::Empty());
    showViewer("zq-metadata-viewer-brand-list", viewerParameters(recordWith("brands", value), viewerDefinition("brands")));
    EXPECT_THAT(texts(), ElementsAre("--")) << value.toString();
  }
}

// ---- Shop order buttons ----

TEST(MetadataShopOrderLimitsTest, TheLimitsComeFromTheSettingsAndTheRecord) {
  struct Case {
    const char* settings;
    std::int64_t amount;
    const char* refusal;
  } cases[] = {
      {"{}", 512, ""},
      {"{}", 513, "Maximum order amount is 512"},
      {R"({"maximumValue":""})", 513, "Maximum order amount is 512"},
      {R"({"maximumValue":"0"})", 513, "Maximum order amount is 512"},
      // The number 0 is no maximum at all.
      {R"({"maximumValue":0})", 100000, ""},
      {R"({"maximumValue":10})", 11, "Maximum order amount is 10"},
      {R"({"minimumValue":""})", 0, "Minimum order amount is 1"},
      {R"({"minimumValue":5})", 4, "Minimum order amount is 5"},
      {R"({"minimumValue":"abc"})", 0, "Minimum order amount is 1"},
  };
  auto record = recordWith("order", Value());
  for (const auto& c : cases) {
    // With no definitions passed, a limit held by the record can't take part, so the settings
    // alone decide. An empty or unusable maximum falls back to 512 and a minimum to 1, but the
    // number 0 as maximum lifts the bound.
    auto limits = ZQShopOrderLimits::of(*viewerDefinition("order", c.settings), *record, nullptr);
    // refusal gives no value for an accepted amount, which is written as an empty text in the
    // table.
    EXPECT_EQ(limits.refusal(c.amount, appTextEN()).value_or(""), c.refusal) << c.settings << " " << c.amount;
  }
  auto limits = ZQShopOrderLimits::of(*viewerDefinition("order", R"({"minimumValue":5})"), *record, nullptr);
  EXPECT_EQ(limits.refusal(4, appTextNL()), std::optional<std::string>("Minimale bestel hoeveelheid is 5"));
  // The settings name a minimum only, so the default maximum of 512 still holds beside it.
  EXPECT_EQ(limits.refusal(600, appTextNL()), std::optional<std::string>("Maximale bestel hoeveelheid is 512"));
}

TEST_F(MetadataLoadingViewersTest, ARecordsAmountLimitReplacesTheMaximum) {
  const auto definition = viewerDefinition("order", R"({"maximumValue":10})");
  auto record = recordOf({15});
  record->setField("limit", Value(3));
  auto limits = ZQShopOrderLimits::of(*definition, *record, definitions.get());
  // Field "limit" belongs to definition 15, an amount limit attached to this record. Its 3 takes
  // the place of the setting's 10, so 4 pieces are already too many.
  EXPECT_EQ(limits.refusal(4, appTextEN()), std::optional<std::string>("Maximum order amount is 3"));
  record->setField("limit", Value(0));
  // A limit of 0 on the record also means no maximum: 4000 pass, although the setting says 10.
  EXPECT_FALSE(ZQShopOrderLimits::of(*definition, *record, definitions.get()).refusal(4000, appTextEN()));
  // Not attached to the record: the setting's maximum.
  auto unattached = recordOf();
  unattached->setField("limit", Value(3));
  // The amount 4 lies between the record's 3 and the setting's 10, so its acceptance shows that
  // the setting was used.
  EXPECT_FALSE(ZQShopOrderLimits::of(*definition, *unattached, definitions.get()).refusal(4, appTextEN()));
}

TEST_F(MetadataLoadingViewersTest, TheCartButtonWarnsOfAQuantityOutOfBoundsAndOrdersOtherwise) {
  std::vector<std::string> warnings, alerts;
  subscriptions.push_back(bus.on<SimpleWarningEvent>().listen(
      [&](const std::shared_ptr<const SimpleWarningEvent>& e) { warnings.push_back(e->message); }));
  subscriptions.push_back(
      bus.on<AlertEvent>().listen([&](const std::shared_ptr<const AlertEvent>& e) { alerts.push_back(e->message()); }));
  fake::Json line;
  // Null means that there is no cart yet, and the item's handler says the same of the item. The
  // order must therefore insert both; the item's insert keeps its argument so that the amount can
  // be checked.
  service.handle("tavrixShopCartPersister", "exists", [](const fake::CallRequest&) -> fake::Json { return nullptr; });
  service.handle("tavrixShopCartPersister", "insert", [](const fake::CallRequest&) -> fake::Json { return 500; });
  service.handle("tavrixShopCartItemPersister", "exists", [](const fake::CallRequest&) -> fake::Json { return nullptr; });
  service.handle("tavrixShopCartItemPersister", "insert", [&](const fake::CallRequest& r) -> fake::Json {
    line = r.arguments.at("shopCartItem");
    return 900;
  });
  auto record = recordOf();
  record->name = "Poster A2";
  record->setField("order", Value(2));
  showViewer("zq-metadata-viewer-shop-item-order-button",
             viewerParameters(record, viewerDefinition("order", R"({"maximumValue":3})"), ViewType::shop));
  EXPECT_THAT(texts(), Contains("Quantity:"));
  auto inputs = backend.host().findAll<ev::TextInputView>();
  ASSERT_EQ(inputs.size(), 1u);
  ASSERT_EQ(buttons().size(), 1u);
  auto type = [&](const std::string& text) {
    // The input is looked up anew for each text, so the text goes to the controller of the view
    // that is mounted at that moment.
    backend.host().findAll<ev::TextInputView>().front()->viewAs<ev::TextInputView>()->params.controller->setText(text);
  };
  type("4");
  buttons().front()();
  deliver();
  // A quantity above the maximum of 3 leads to a warning, and the order is not sent: later there
  // is a single alert, for the quantity of 2.
  EXPECT_THAT(warnings, ElementsAre("Maximum order amount is 3"));
  type("2");
  buttons().front()();
  // The order starts on the next turn of the loop.
  advance(0);
  pump([&] {
    advance(0);
    return !alerts.empty();
  });
  // The default of 0 makes a line without an amount fail here as well.
  EXPECT_EQ(line.value("amount", 0), 2);
  EXPECT_THAT(alerts, ElementsAre("Poster A2 added to shop cart"));
  // Elsewhere the button shows the field's number.
  showViewer("zq-metadata-viewer-shop-item-order-button",
             viewerParameters(record, viewerDefinition("order"), ViewType::table));
  EXPECT_THAT(texts(), ElementsAre("2"));
}

TEST_F(MetadataLoadingViewersTest, TheTrunkButtonShowsItsFolderAndOpensTheTrunkOrderBesideTheActiveApplication) {
  seedFolder(400, std::nullopt, "Shop");
  seedFolder(401, 400, "Posters");
  auto record = recordOf();
  record->setField("trunk", Value(401));
  showViewer("zq-metadata-viewer-shop-trunk-order-button", viewerParameters(record, viewerDefinition("trunk")));
  // The same folder 401 shows with a closing "/" in a folder link, but without one on this button.
  showsSoon("Shop/Posters");
  // A folder id held as text resolves nothing.
  auto text = recordOf();
  // A file link accepts an id held as text; this button wants a number, so the text "401" leaves
  // it at "--".
  text->setField("trunk", Value("401"));
  show(ev::Empty());
  showViewer("zq-metadata-viewer-shop-trunk-order-button", viewerParameters(text, viewerDefinition("trunk")));
  settleCalls();
  frame();
  EXPECT_THAT(texts(), ElementsAre("--"));

  auto active = ZQApplicationInfo::make({.componentId = "active-app", .componentTag = "zq-shop-app"});
  auto slideout = trunkOrderSlideout(*record, *active, ZQUuidFactory::instance());
  EXPECT_EQ(slideout->componentTag, "zq-shop-order-trunk-form-slideout");
  EXPECT_EQ(slideout->parentId, std::optional<std::string>("active-app"));
  EXPECT_TRUE(slideout->modal);
  EXPECT_FALSE(slideout->fullWidth);
  // The payload carries the record's class and id and none of its fields, so whoever opens the
  // slideout has to find the record by these two.
  EXPECT_EQ(slideout->payload, R"({"@class":"TavrixFile","id":12})");
  // A UUID in its usual text form has 36 characters: 32 hexadecimal digits and four hyphens.
  EXPECT_EQ(slideout->componentId.size(), 36u);

  // The press asks which application is active under the button's own id;
  // the answer for another caller is not the button's.
  std::vector<std::string> requests;
  subscriptions.push_back(bus.on<ZQApplicationInfoRequestEvent>().listen(
      [&](const std::shared_ptr<const ZQApplicationInfoRequestEvent>& e) { requests.push_back(e->launchId); }));
  ZQApplicationLaunches launches(bus);  // the applications store's, without the store
  std::vector<std::string> started;
  subscriptions.push_back(bus.on<ZQApplicationStartingEvent>().listen(
      [&](const std::shared_ptr<const ZQApplicationStartingEvent>&) { started.push_back("starting"); }));
  showViewer("zq-metadata-viewer-shop-trunk-order-button",
             viewerParameters(record, viewerDefinition("trunk"), ViewType::shop));
  ASSERT_EQ(buttons().size(), 1u);
  buttons().front()();
  deliver();
  // This has to be an ASSERT, since the id of the first request is read below and front() on an
  // empty vector is undefined.
  ASSERT_EQ(requests.size(), 1u);
  // The answers go over the shared bus, so the button hears those meant for others too. It has to
  // compare the id with its own and start nothing on a mismatch.
  bus.fire(ZQApplicationInfoResponseEvent("someone else", Value(), active));
  deliver();
  EXPECT_TRUE(started.empty());
  bus.fire(ZQApplicationInfoResponseEvent(requests.front(), Value(), active));
  deliver();
  EXPECT_THAT(started, ElementsAre("starting"));
  EXPECT_FALSE(asMetadataViewer(viewerOf("zq-metadata-viewer-shop-trunk-order-button", MetadataViewerParameters()))
                   ->hasComponentForViewType(ViewType::table));
}

// ---- The archive of a print template ----

class MetadataBlocksArchiveTest : public MetadataLoadingViewersTest {
 public:
  void SetUp() override {
    MetadataLoadingViewersTest::SetUp();
    // FileIo is a single instance for the whole process, so the directory set here would also hold
    // for later tests if TearDown didn't take it back.
    FileIo::instance().setDownloadsDirectory(downloads.string());
    std::filesystem::create_directories(downloads);
    subscriptions.push_back(bus.on<PopupNotificationEvent>().listen(
        [this](const std::shared_ptr<const PopupNotificationEvent>& e) { popups.push_back(e->title + ": " + e->detail); }));
    seedFolder(401, std::nullopt, "Templates");
    auto stored = recordOf();
    // The service has to know record 12 for the archive call to succeed; the id 4040 used below is
    // never seeded, which is what makes that call fail.
    records.seed("TavrixFile", json(*stored));
  }
  void TearDown() override {
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    std::filesystem::remove_all(downloads);
    MetadataLoadingViewersTest::TearDown();
  }
  void download(std::shared_ptr<IDatabaseObject> record) {
    // The pointers to client and bus share no ownership: they are built on an empty shared_ptr and
    // delete nothing. The fixture owns both objects and has to outlive the download, which settle
    // ensures by waiting for it.
    settle(ZQBlocksArchive::download(
        {.client = std::shared_ptr<Client>(std::shared_ptr<void>(), &client),
         .bus = std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus),
         .busy = busy},
        std::move(record)));
    // Events fired by the download still wait on the bus when settle returns. They are delivered
    // here, so that popups is complete when a test reads it.
    deliver();
    advance(0);
  }

  // The process id in the name keeps test runs that go on at the same time out of each other's
  // directory, which TearDown deletes with everything in it.
  std::filesystem::path downloads = std::filesystem::temp_directory_path() / ("archive-test-" + std::to_string(getpid()));
  std::vector<std::string> popups;
};

TEST_F(MetadataBlocksArchiveTest, TheArchiveIsSavedUnderTheFilesNameWithZip) {
  // Only the last extension is replaced, so "folder.ai.pdf" keeps its ".ai"; a name without an
  // extension gets ".zip" added.
  EXPECT_EQ(ZQBlocksArchive::archiveName("folder.ai.pdf"), "folder.ai.zip");
  EXPECT_EQ(ZQBlocksArchive::archiveName("README"), "README.zip");
  // These bytes are what the fake service returns as the archive of file 12. Without them the
  // archive is empty, as in the next test.
  storage.files[storage.filePath(kCustomer, 12)] = "template bytes";
  download(recordOf());
  EXPECT_THAT(popups, Contains("Creating archive: folder.ai.zip"));
  std::ifstream saved(downloads / "folder.ai.zip");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "template bytes");
  EXPECT_FALSE(busy->isBusy());
}

TEST_F(MetadataBlocksArchiveTest, AnEmptyArchiveSavesNothingAndARecordWithoutParentAsksNothing) {
  download(recordOf());
  EXPECT_THAT(popups, ElementsAre("Creating archive: folder.ai.zip"));
  // is_empty throws if the directory doesn't exist, so this relies on SetUp having created it.
  EXPECT_TRUE(std::filesystem::is_empty(downloads));
  popups.clear();
  auto loose = recordOf();
  loose->parentId.reset();
  download(loose);
  EXPECT_THAT(popups, ElementsAre("Failed: parentId or id is null"));
  // The one call is that of the first download; the record without a parent was turned down before
  // anything was sent.
  EXPECT_EQ(calls("tavrixPdflibBlocks", "toArchive"), 1u);
  // A failed call is told, and the busy counter is lowered.
  auto unknown = recordOf();
  unknown->id = 4040;
  popups.clear();
  download(unknown);
  // Two popups are expected, the announcement and then the failure. The ASSERT guards the index
  // below, and rfind with position 0 tests the beginning of the text, as the rest of the message
  // isn't fixed here.
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(popups[1].rfind("Failed: ", 0), 0u);
  EXPECT_FALSE(busy->isBusy());
}

TEST_F(MetadataLoadingViewersTest, TheFileTypeIsALabelForAnybodyButAnAdministratorsTemplate) {
  auto definition = viewerDefinition("fileType");
  definition->help = JsonBlob::fromString(R"({"en_US":"The kind of file","nl_NL":"Het soort bestand"})");
  auto record = recordOf();
  record->fileType = "blocks";
  auto context = displayContext();
  // The display depends on who is looking, so the session's user has to be in the context; this
  // one is no administrator.
  context.user = model;
  // An ordinary user sees the label.
  auto shown = displayOf("zq-metadata-viewer-file-type", viewerParameters(record, definition), context);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->text, "blocks");
  EXPECT_EQ(shown->tooltip, "The kind of file");
  // The record's own file type when the definition names no field of it.
  auto other = recordOf();
  other->fileType = "pdf";
  // The definition's name "kind" is no field that holds a value on this record, so the text comes
  // from the record's fileType, "pdf".
  EXPECT_EQ(displayOf("zq-metadata-viewer-file-type", viewerParameters(other, viewerDefinition("kind")), context)->text,
            "pdf");
}

}  // namespace
}  // namespace tavrix::testing
