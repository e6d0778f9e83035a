// The formatter, the two export dialogs, the fall-backs and the workflow
// executor dialog in GTK, signed in to the fake service, driven through the
// display server: the formatter works through its records on the stand-in
// canvas and closes; the history export shows the service's progress and
// can be left while it waits; the files export counts what it would send
// and saves the produced file; the fall-back slide-out shows the missing
// one's description as a tree and closes; the workflow executor dialog
// closes by its Close button only.

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "appkit/dialogs/exports/zq_export_dialogs.h"
#include "appkit/dialogs/lettrix_formatter/zq_lettrix_formatter_dialog.h"
#include "appkit/slideouts/zq_unknown_slideout.h"
#include "applications/unknown/zq_unknown_app.h"
#include "core/events/app_events.h"
#include "core/json/json_blob.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/services/file_io.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_lettrix_definition.h"
#include "tests/appkit/dialogs/fake_lettrix_canvas.h"
#include "tests/appkit/dialogs_gtk/dialog_gtk_host.h"
#include "tests/support/fake_service/fake_exports.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/fake_service/fake_storage.h"
#include "ui/components/buttons/zq_record_dialog_buttons.h"
#include "ui/kit/common/default_locale.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/applications/zq_application_info.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
namespace fs = std::filesystem;
using namespace engine::view::gtk::test_support;

// The service's answers that the frame's service lacks, once per program.
struct Answers {
  fake::FakeExports exports{::demo::frame().service(), ::demo::frame().records(), ::demo::frame().storage()};
  fake::FakeRecordEditing editing{::demo::frame().service(), ::demo::frame().records(), &::demo::frame().storage()};
};
// The static is built on the first call and then shared by every test in the program, so a switch
// one test sets on the fakes stays set for the next. That is why the files export test turns
// holdFileExport off again at its end.
Answers& answers() {
  static Answers instance;
  return instance;
}

// Three sources write into answersGiven in order of arrival: the future of the dialog a page's
// button opened, and the error and stop events of the bus. A test opens a page, clicks its button
// and reads the outcome there. The pages share one bus and, within a test, one files store.
class RecordDialogsGtkTest : public testing::DialogGtkHost {
 protected:
  void SetUp() override {
    DialogGtkHost::SetUp();
    // Called for its effect: the first call builds the fakes, so they exist before a page is
    // opened.
    answers();
    testing::FakeLettrixCanvasView::install();
    // The directory has to exist even if nothing is saved, since savedCount() iterates over it and
    // would throw on a missing one.
    fs::create_directories(downloads);
    FileIo::instance().setDownloadsDirectory(downloads.string());
    // The history export's talkbacks reach the dialogs' bus, as the session
    // forwards them.
    talkbacks = ::demo::frame().client()->tavrixDnaUtilities.notifications().listen(
        [bus = bus](const ModelPtr& message) { bus->fireEvent(wrapServiceMessage(message)); });
    // The callbacks of errors and stops capture this, so TearDown cancels both subscriptions
    // before the fixture goes away.
    errors = bus->on<SimpleErrorEvent>().listen(
        [this](const std::shared_ptr<const SimpleErrorEvent>& e) { answersGiven.push_back("error " + e->message); });
    stops = bus->on<ZQApplicationStopEvent>().listen(
        [this](const std::shared_ptr<const ZQApplicationStopEvent>& e) { answersGiven.push_back("stop " + e->id); });
  }
  // The order matters: the subscriptions end first, so closing the window adds no more answers;
  // the host's part comes next, and the store the page used is disposed only after it.
  void TearDown() override {
    talkbacks.cancel();
    stops.cancel();
    errors.cancel();
    DialogGtkHost::TearDown();
    // Null when the test opened no page that asked for the store, as it is created on demand.
    if (files) files->dispose();
    // The default locale and the downloads directory are set through process-wide objects and
    // would otherwise leak into the next test.
    DefaultLocale::resetDefaultLocale();
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    fs::remove_all(downloads);
  }

  // A page with a button that opens what open() opens; the answers are kept.
  void openPage(const std::string& locale, bool dark,
                std::function<engine::async::Future<std::string>(ev::BuildContext&)> show, int width = 1100,
                int height = 760) {
    // The Builder supplies a context from inside the page, below the providers that openPageAsIs()
    // wraps around it, so the dialog is opened from a place where the bus and the files store can
    // be found.
    ev::ViewPtr page = ev::Builder({.builder = [this, show](ev::BuildContext& context) {
      return ev::Center(ev::Button({.label = "Open", .onPressed = [this, &context, show] {
        // Runs when the dialog's future completes, not when it opens: until then answersGiven
        // holds nothing from the dialog.
        show(context).then([this](const std::string& answer) { answersGiven.push_back(answer); });
      }}));
    }});
    openPageAsIs(page, locale, dark, width, height);
  }
  void openPageAsIs(ev::ViewPtr page, const std::string& locale, bool dark, int width = 1100, int height = 760) {
    window.set_default_size(width, height);
    // As the locale picker sets it: the form's labels follow it.
    DefaultLocale::setDefaultLocale(locale);
    // The local copy lets the lambdas hold the shared pointer itself, so each provider keeps its
    // own reference to the bus.
    auto bus = this->bus;
    open(::demo::frame().around(page, locale, dark, [this, bus](ev::ViewPtr inner) -> ev::ViewPtr {
      // The frame keeps no files.
      inner = ZQProvider<FilesStore>::make({.create = [this, bus](ev::BuildContext& c) {
                                              // The store is made at the first request and kept in
                                              // the fixture. A test that opens a second page, as
                                              // the English and Dutch rounds do, gets the same
                                              // store back, and the event below is fired only
                                              // once, after the store exists to hear it.
                                              if (!files) {
                                                files = std::make_shared<FilesStore>(*::demo::frame().client(), *bus,
                                                                                     c.maybeRead<ZQUserInfoModel>());
                                                // The user is signed in already: the store learns its customer.
                                                bus->fire(UserInfoModelEvent(nullptr));
                                              }
                                              return files;
                                            },
                                            .child = inner});
      // The bus goes around the files store's provider, so that the store's provider and the page
      // are both below it.
      return ZQProvider<EventBus>::make({.create = [bus](ev::BuildContext&) { return bus; }, .child = inner});
    }));
  }

  // Looks the customer up by name, because its id is given out when the records are seeded.
  // Returns 0 if no customer is called "Demo".
  std::int64_t customerId() {
    for (const auto& c : ::demo::frame().records().records("TavrixCustomer")) {
      if (c.value("name", "") == "Demo") return c.value("id", std::int64_t{0});
    }
    return 0;
  }
  // A file of the demo customer in a folder of its own.
  std::int64_t seedFile(std::int64_t folder, const std::string& name, const std::string& shop) {
    auto f = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    // The id is left empty for the fake records to assign; the one they assign is read from the
    // seeded record and returned.
    f->id = std::nullopt;
    f->customerId = customerId();
    f->parentId = folder;
    f->name = name;
    f->version = 1;
    f->fileType = "lettrix";
    f->createdAt = DateTime::utc(2024, 3, 5);
    // The formatter puts this value in place of {filiaalnaam}: with "Bakery North" the text "Shop
    // {filiaalnaam}" becomes "Shop Bakery North".
    f->setField("filiaalnaam", Value(shop));
    return ::demo::frame().records().seed("TavrixFile", nlohmann::ordered_json::parse(f->toString()))["id"];
  }
  void seedDefinition(std::int64_t fileId) {
    auto d = IDatabaseObject::forClass<TavrixLettrixDefinition>(EntityClass::TavrixLettrixDefinition);
    d->id = std::nullopt;
    d->customerId = customerId();
    // Ties the definition to its file, so each file given to the formatter needs a call of its
    // own.
    d->belongsToId = fileId;
    d->version = 1;
    d->createdAt = DateTime::utc(2024, 3, 5);
    d->definition = JsonBlob::fromMap(Value(testing::lettrixDocument({"Shop {filiaalnaam}", "{name}"})));
    ::demo::frame().records().seed("TavrixLettrixDefinition", nlohmann::ordered_json::parse(d->toString()));
  }
  // The small widget nearest right of a form label on its row: the check
  // box of that field.
  Gtk::Widget* boxBeside(const std::string& text) {
    // Null when the label is not shown or no widget fits, so callers check the result before using
    // it.
    Gtk::Label* row = label(text);
    if (row == nullptr) return nullptr;
    int rowX = 0, rowY = 0;
    // Measured from the middle of the label's right edge, in window coordinates, so widgets in
    // different containers can be compared.
    row->translate_coordinates(window, row->get_allocated_width(), row->get_allocated_height() / 2, rowX, rowY);
    Gtk::Widget* best = nullptr;
    // 1048576, further right than any widget in the window, so the first one that fits is taken.
    int bestX = 1 << 20;
    for (auto* w : find<Gtk::Widget>(window)) {
      // The size limit drops the rows and containers around the box, which also cross the label's
      // height.
      if (!w->get_mapped() || w->get_allocated_width() > 48 || w->get_allocated_height() > 48) continue;
      int x = 0, y = 0;
      w->translate_coordinates(window, 0, w->get_allocated_height() / 2, x, y);
      // With the label ending at x 300 and its middle at y 200, a widget at x 320, y 206 fits and
      // one at y 213 does not. Among those that fit the leftmost wins; at an equal x the one found
      // first stays.
      if (x <= rowX || std::abs(y - rowY) > 12 || x >= bestX) continue;
      bestX = x;
      best = w;
    }
    return best;
  }
  std::size_t savedCount() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(downloads)) ++n;
    return n;
  }
  // Compares the last answer only. The list has to be cleared before each round, or the "yes" of
  // the round before would satisfy the wait at once.
  bool answered(const std::string& answer) {
    return pumpUntil([&] { return !answersGiven.empty() && answersGiven.back() == answer; });
  }

  // Declared before files: the store is built on a reference to this bus, and members are
  // destroyed in reverse order.
  std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
  std::shared_ptr<FilesStore> files;
  engine::async::StreamSubscription talkbacks;
  engine::async::StreamSubscription stops;
  engine::async::StreamSubscription errors;
  std::vector<std::string> answersGiven;
  // The process id keeps test programs running side by side out of each other's directory, which
  // matters because the saved files are counted and the directory is removed.
  fs::path downloads = fs::temp_directory_path() / ("record-dialogs-gtk-" + std::to_string(getpid()));
};

TEST_F(RecordDialogsGtkTest, TheFormatterWorksThroughItsRecordsOnTheCanvasAndCloses) {
  const std::int64_t folder = ::demo::frame().records().seedFolder(customerId(), "Templates")["id"];
  const std::int64_t north = seedFile(folder, "flyer-north.pdf", "Bakery North");
  const std::int64_t south = seedFile(folder, "flyer-south.pdf", "Bakery South");
  seedDefinition(north);
  seedDefinition(south);
  // Both rounds use the same two files and definitions; dark also stands for Dutch in the checks
  // below.
  for (const auto& [locale, dark] : std::vector<std::pair<std::string, bool>>{{"en_US", false}, {"nl_NL", true}}) {
    answersGiven.clear();
    openPage(locale, dark, [north, south](ev::BuildContext& context) {
      return ZQLettrixFormatterDialog::show(context, LettrixFormatterDialogPayload("page", {north, south}, true));
    });
    click("Open");
    ASSERT_TRUE(pumpUntil([&] { return shows("PDF Formatter"); })) << shownTexts();
    EXPECT_TRUE(shows(dark ? "ANNULEREN" : "CANCEL")) << shownTexts();
    ASSERT_TRUE(pumpUntil([&] { return shows("Shop Bakery North"); })) << shownTexts() << ::testing::PrintToString(answersGiven);
    screenshot(dark ? "formatter-nl-dark" : "formatter-en-light");
    ASSERT_TRUE(answered("yes")) << "closes by itself after the last record";
    EXPECT_TRUE(pumpUntil([&] { return !shows("PDF Formatter"); }));
  }
  // The last record's texts, with both placeholders filled in: {filiaalnaam} from the field seeded
  // for the shop, {name} from the file's name.
  EXPECT_EQ(answers().editing.pdfTokens[south]["texts"], nlohmann::json({"Shop Bakery South", "flyer-south.pdf"}));
}

TEST_F(RecordDialogsGtkTest, TheHistoryExportShowsTheServicesProgressAndCanBeLeftWhileItWaits) {
  auto& exports = answers().exports;
  for (const auto& [locale, dark] : std::vector<std::pair<std::string, bool>>{{"en_US", false}, {"nl_NL", true}}) {
    const bool nl = locale == "nl_NL";
    answersGiven.clear();
    // Five steps announced, two sent and no result: the dialog stays at "Reading history 2 of 5",
    // which leaves time to cancel it.
    exports.historySteps = 5;
    exports.historyStepsSent = 2;
    exports.historyWithoutResult = true;
    openPage(locale, dark, [](ev::BuildContext& context) {
      return ZQDnaHistoryExportDialog::show(context, {.recordIds = {41, 42}});
    });
    click("Open");
    ASSERT_TRUE(pumpUntil([&] {
      return shows(nl ? "Selecteer historie export opties" : "Select history export options");
    })) << shownTexts();
    EXPECT_TRUE(shows(nl ? "2 Geselecteerd, " : "2 Selected, ")) << shownTexts();
    if (!nl) screenshot("history-export-en-light");
    click(nl ? "EXPORTEREN" : "EXPORT");
    ASSERT_TRUE(pumpUntil([&] { return shows("Reading history 2 of 5"); })) << shownTexts();
    screenshot(nl ? "history-export-progress-nl-dark" : "history-export-progress-en-light");
    click(nl ? "ANNULEREN" : "CANCEL");
    ASSERT_TRUE(answered("no"));
    ASSERT_TRUE(pumpUntil([&] { return !shows("Reading history 2 of 5"); }));
  }
  // The whole export: the file is saved and the dialog says yes.
  exports.historyStepsSent = -1;
  exports.historyWithoutResult = false;
  answersGiven.clear();
  openPage("en_US", false, [](ev::BuildContext& context) {
    return ZQDnaHistoryExportDialog::show(context, {.recordIds = {41}});
  });
  click("Open");
  click("EXPORT");
  ASSERT_TRUE(answered("yes"));
  // Exactly one: the two cancelled rounds saved nothing, and each test starts with an empty
  // directory.
  EXPECT_EQ(savedCount(), 1U);
}

TEST_F(RecordDialogsGtkTest, TheFilesExportCountsWhatItSendsAndSavesTheProducedFile) {
  auto& exports = answers().exports;
  auto folder = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
  folder->id = 5;
  folder->name = "DNA";
  for (const auto& [locale, dark] : std::vector<std::pair<std::string, bool>>{{"en_US", false}, {"nl_NL", true}}) {
    const bool nl = locale == "nl_NL";
    answersGiven.clear();
    // Holds the export back after its request has arrived, so the progress can be captured before
    // the file is produced.
    exports.holdFileExport = true;
    openPage(locale, dark, [folder](ev::BuildContext& context) {
      return ZQSpreadsheetExportFilesDialog::show(
          context, {.folder = folder, .filteredRecordIds = {41}, .unfilteredRecordIds = {41, 42, 43}, .fields = {"name"}});
    });
    click("Open");
    ASSERT_TRUE(pumpUntil([&] { return shows(nl ? "Selecteer export opties" : "Select export options"); }))
        << shownTexts();
    // The dialog opens on the unfiltered ids, three of them, and counts no fields although "name"
    // is passed in.
    ASSERT_TRUE(shows(nl ? "3 Rijen, 0 Velden" : "3 Rows, 0 Fields")) << shownTexts();
    // "Filtered list contents" on: the filtered ids count. The ticked box
    // stays where it was drawn.
    const char* filtered = nl ? "Gefilterde lijst inhoud" : "Filtered list contents";
    Gtk::Widget* box = boxBeside(filtered);
    ASSERT_NE(box, nullptr) << shownTexts();
    // Where it was drawn once the dialog has slid in: its place may follow
    // the last step of the slide a frame late, so it is taken once two
    // frames in a row agree.
    ASSERT_TRUE(pumpUntil([&] { return shownInFull(*box); }));
    frame();
    auto drawn = placeOf(window, *box);
    // Stops at the first two frames that agree, and after 20 at the latest; drawn then holds the
    // last place seen.
    for (int frames = 0; frames < 20; ++frames) {
      frame();
      const auto next = placeOf(window, *box);
      if (next.x == drawn.x && next.y == drawn.y) break;
      drawn = next;
    }
    clickAt(*box);
    ASSERT_TRUE(pumpUntil([&] { return shows(nl ? "1 Rij, 0 Velden" : "1 Row, 0 Fields"); })) << shownTexts();
    frame();
    // Looked up again, as the dialog may have replaced the widget when the tick changed its
    // contents.
    Gtk::Widget* ticked = boxBeside(filtered);
    ASSERT_NE(ticked, nullptr);
    const auto now = placeOf(window, *ticked);
    // Within a pixel: the row can settle a pixel lower as the count's line
    // is laid out again; a box placed anew in its row moves by far more.
    EXPECT_EQ(now.x, drawn.x) << "the ticked box in its place";
    EXPECT_LE(std::abs(now.y - drawn.y), 1) << "the ticked box in its place";
    click(nl ? "EXPORTEREN" : "EXPORT");
    // The list of requests is not cleared between the rounds, so the Dutch one waits for the
    // second entry.
    ASSERT_TRUE(pumpUntil([&] { return exports.fileExports.size() == (nl ? 2U : 1U); }));
    pause(200);
    screenshot(nl ? "files-export-progress-nl-dark" : "files-export-progress-en-light");
    // Only the filtered id is sent, in line with the count of one row.
    EXPECT_EQ(exports.fileExports.back()["fileIds"], nlohmann::json({41}));
    exports.releaseFileExports();
    ASSERT_TRUE(answered("yes"));
    ASSERT_TRUE(pumpUntil([&] { return !shows(nl ? "Selecteer export opties" : "Select export options"); }));
  }
  exports.holdFileExport = false;
  // One file for each round: the second export must not overwrite the first.
  EXPECT_EQ(savedCount(), 2U);
}

TEST_F(RecordDialogsGtkTest, TheFallBacksShowWhatWasAskedForAndTheSlideOutCloses) {
  auto info = ZQApplicationInfo::make({.parentId = std::string("fs"),
                                       .componentId = "gone-1",
                                       .componentTag = "zq-gone-slideout",
                                       .payload = R"({"recordIds":[4,5],"readOnly":true})"});
  for (const auto& [locale, dark] : std::vector<std::pair<std::string, bool>>{{"en_US", false}, {"nl_NL", true}}) {
    answersGiven.clear();
    ev::ViewPtr page = ev::Row({.children = {ev::Expanded({.child = ZQUnknownApp::fromMap(ev::key("app-1"), nullptr)}),
                                             ev::SizedBox({.width = 560,
                                                           .child = ZQUnknownSlideout::fromMap(ev::key("gone-1"),
                                                                                               info->toMap())})}});
    openPageAsIs(page, locale, dark, 1200, 700);
    ASSERT_TRUE(pumpUntil([&] { return shows(locale == "nl_NL" ? "SLUITEN" : "CLOSE"); })) << shownTexts();
    std::string texts = shownTexts();
    EXPECT_NE(texts.find("componentTag: \"zq-gone-slideout\""), std::string::npos) << texts;
    // The tree shows a list by its length: [4,5] appears as [2].
    EXPECT_NE(texts.find("recordIds: [2]"), std::string::npos) << "the payload as a tree: " << texts;
    screenshot(dark ? "fallbacks-nl-dark" : "fallbacks-en-light");
    click(locale == "nl_NL" ? "SLUITEN" : "CLOSE");
    ASSERT_TRUE(pumpUntil([&] { return !answersGiven.empty(); }));
    // The whole list is compared: closing fires one stop event with the component's id, and no
    // error comes with it.
    EXPECT_EQ(answersGiven, std::vector<std::string>{"stop gone-1"});
  }
}

TEST_F(RecordDialogsGtkTest, TheWorkflowExecutorDialogClosesByItsCloseButtonOnly) {
  // The button opens the dialog itself, so no answer is recorded and the test goes by the shown
  // texts alone.
  ev::ViewPtr page = ev::Center(ZQWorkflowExecutorButton::make({.value = "flow", .showLabel = true}));
  openPageAsIs(page, "en_US", false, 900, 600);
  click("EXECUTE");
  ASSERT_TRUE(pumpUntil([&] { return shows("TODO"); })) << shownTexts();
  pause(400);
  screenshot("workflow-executor-en-light");
  // A point near the window's corner, outside the centred dialog, so the click lands on the
  // barrier.
  clickAt(window, 1, Point{20, 20});
  // There is no change to wait for when the dialog stays, so a fixed pause gives a wrongly closing
  // one time to disappear before the check.
  pause(300);
  EXPECT_TRUE(shows("TODO")) << "the barrier closes nothing";
  click("CLOSE");
  EXPECT_TRUE(pumpUntil([&] { return !shows("TODO"); }));
}

}  // namespace
}  // namespace tavrix
