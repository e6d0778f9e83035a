// The DNA history and files spreadsheet exports against the fake service on
// virtual time: the options, what the export asks of the service, the
// talkbacks of this export only, the download into the downloads folder and
// the answer each dialog closes with.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "appkit/dialogs/exports/zq_dna_history_export.h"
#include "appkit/dialogs/exports/zq_spreadsheet_export_files.h"
#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/service_message_event.h"
#include "core/services/file_io.h"
#include "core/values/date_time.h"
#include "protocol/messages/tavrix_dna_get_history_changes_talkback.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_folder.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"
#include "tests/support/fake_service/fake_exports.h"

namespace tavrix {
namespace {

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// In milliseconds, the unit of the start and end fields: 86,400,000.
constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;

// Gives the export dialogs a downloads folder of their own, a fixed clock and fake export calls.
// Closing answers and reported errors are both written to busEvents, so one list from takeEvents()
// shows what happened and in which order. The session is not started here; the derived fixtures do
// that at the point where their data is ready.
class ExportFixture : public testing::SlideoutsFixture {
 public:
  void SetUp() override {
    fs::create_directories(downloads);
    FileIo::instance().setDownloadsDirectory(downloads.string());
  }
  // The downloads folder is a setting of the shared FileIo instance, so it has to be put back or
  // later tests would save into a folder that is gone. It stays in force while the base fixture
  // tears down, and the folder itself goes last.
  void TearDown() override {
    SlideoutsFixture::TearDown();
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    fs::remove_all(downloads);
  }
  // The service's pushes of the history export reach the bus, as the
  // session forwards them.
  void followTalkbacks() {
    subscriptions.push_back(client.tavrixDnaUtilities.notifications().listen(
        [this](const ModelPtr& message) { bus.fireEvent(wrapServiceMessage(message)); }));
    // Settled here so that the subscription is in place before a test starts an export or pushes a
    // talkback.
    settleCalls();
  }
  // The dutch flag changes the texts of the dialog only; the locale sent to the service is "nl_NL"
  // in both cases. The clock is read through the fixture at each call, not copied when the dialog
  // is made.
  ZQExportServices services(bool dutch = false) {
    return ZQExportServices{.client = &client,
                            .bus = &bus,
                            .user = model,
                            .locale = [] { return std::string("nl_NL"); },
                            .texts = dutch ? &appTextNL() : &appTextEN(),
                            .reportError = [this](std::exception_ptr) { busEvents.push_back("reported"); },
                            .clock = [this] { return clock; }};
  }
  std::function<void(const std::string&)> closer() {
    return [this](const std::string& answer) { busEvents.push_back("close " + answer); };
  }
  // The files in the downloads folder with their contents.
  std::map<std::string, std::string> saved() const {
    // Sorted by file name, and each file is read whole, so a test can compare names and contents
    // directly. The folder has to exist, as directory_iterator throws otherwise.
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(downloads)) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      out[entry.path().filename().string()] = text.str();
    }
    return out;
  }
  // Runs the loop until it rests, with time going on.
  void rest() {
    // Ten rounds of 100 ms make one second of virtual time, which is past the half second a dialog
    // waits before it closes on cancel. The condition is never true, so each round also gives the
    // loop its full 20 ms for work such as saving the file.
    for (int i = 0; i < 10; ++i) {
      advance(100);
      settleCalls();
      fake::runLoopUntil([] { return false; }, std::chrono::milliseconds(20));
    }
  }

  // The process id keeps test programs that run at the same time out of each other's folder, which
  // matters because saved() lists everything in it and TearDown removes it.
  fs::path downloads = fs::temp_directory_path() / ("export-dialogs-" + std::to_string(getpid()));
  fake::FakeExports exports{service, records, storage};
  // Has milliseconds and microseconds so that the six last digits of a file name can be checked:
  // 123 and 456 become "123456".
  DateTime clock = DateTime::local(2024, 5, 1, 13, 45, 12, 123, 456);
};

class DnaHistoryExportTest : public ExportFixture {
 public:
  void SetUp() override {
    ExportFixture::SetUp();
    startSession();
    followTalkbacks();
  }
  std::unique_ptr<ZQDnaHistoryExport> dialog(bool dutch = false) {
    // Comes back already started, with three records selected and the talkback address "tb-1";
    // tests that need a second listener make one with another address.
    auto d = std::make_unique<ZQDnaHistoryExport>(services(dutch), std::vector<std::int64_t>{41, 42, 43}, "tb-1",
                                                  closer());
    d->start();
    return d;
  }
  // The form's copy of the options with the dates given.
  static std::shared_ptr<TavrixDummyRecord> form(std::int64_t start, std::int64_t end, std::string extension = "tsv") {
    // Start and end are milliseconds since the epoch, and 0 stands for a date that was not filled
    // in.
    auto data = IDatabaseObject::forClass<TavrixDummyRecord>(EntityClass::TavrixDummyRecord);
    data->setField("start", Value(start));
    data->setField("end", Value(end));
    data->setField("fileExtension", Value(extension));
    return data;
  }
};

TEST_F(DnaHistoryExportTest, ItOpensOnTodayWithTheSelectionCountedAndNoDayCount) {
  auto d = dialog();
  EXPECT_EQ(d->options()->getField("start"), Value(clock.millisecondsSinceEpoch()));
  EXPECT_EQ(d->options()->getField("end"), Value(clock.millisecondsSinceEpoch()));
  EXPECT_EQ(d->options()->getField("fileExtension"), Value("tsv"));
  // The text ends after the comma because no days have been counted before the first change of the
  // options.
  EXPECT_EQ(d->footerText(), "3 Selected, ");
  EXPECT_TRUE(d->canExport());
  EXPECT_TRUE(d->canCancel());
}

TEST_F(DnaHistoryExportTest, ARangeGivenBackwardsIsSwappedAndItsDaysCounted) {
  const std::int64_t now = clock.millisecondsSinceEpoch();
  struct Case {
    std::string what;
    std::int64_t start, end;
    bool dutch;
    std::int64_t shownStart, shownEnd;
    std::string days;
  };
  // Both end days count: from three days ago until now gives 3 + 1 = 4 days, and the same moment
  // twice gives 1. The 5 ms on top of three days in the Dutch row do not add a day. A start of 0
  // is replaced by now before the counting, so one day ahead gives 2.
  const std::vector<Case> cases{
      {"an end three days before the start", now, now - 3 * kDay, false, now - 3 * kDay, now, "4 Days"},
      {"the same day", now, now, false, now, now, "1 Day"},
      {"in Dutch", now, now + 3 * kDay + 5, true, now, now + 3 * kDay + 5, "4 Dagen"},
      {"a date left at 0 counts as now", 0, now + kDay, false, now, now + kDay, "2 Days"},
  };
  for (const auto& c : cases) {
    // The language is fixed when the dialog is made, so each row needs a new one, which is
    // disposed at the end of the row.
    auto d = dialog(c.dutch);
    d->optionsChanged(*form(c.start, c.end));
    // Read back from the dialog's own options: the swap has to be visible there, not just in the
    // count.
    EXPECT_EQ(d->options()->getField("start"), Value(c.shownStart)) << c.what;
    EXPECT_EQ(d->options()->getField("end"), Value(c.shownEnd)) << c.what;
    EXPECT_EQ(d->dayCountText(), c.days) << c.what;
    d->dispose();
  }
}

TEST_F(DnaHistoryExportTest, TheExportAsksForWholeDaysThenFollowsItsTalkbacksAndSavesTheFile) {
  auto d = dialog();
  // Listens on the same bus under another address and uses the same closer, so any reaction to the
  // talkbacks of "tb-1" would show up in the shared events.
  auto other = std::make_unique<ZQDnaHistoryExport>(services(), std::vector<std::int64_t>{9}, "tb-2", closer());
  other->start();
  d->optionsChanged(*form(clock.millisecondsSinceEpoch(), clock.millisecondsSinceEpoch(), "xlsx"));
  d->exportNow();
  // Checked before the loop has run: the dialog must be blocked from the call itself on, so that a
  // second press cannot start the export twice.
  EXPECT_TRUE(d->processing());
  EXPECT_FALSE(d->canExport());
  rest();

  ASSERT_EQ(exports.historyExports.size(), 1U);
  const auto& call = exports.historyExports[0];
  // Start and end were the same moment, 13:45:12, and are widened to the whole day: 00:00 until
  // 23:59:59.999999. Comparing microseconds since the epoch makes the test independent of how the
  // time is written in the call.
  EXPECT_EQ(DateTime::parse(call["startDate"].get<std::string>()).microsecondsSinceEpoch(),
            DateTime::local(2024, 5, 1).microsecondsSinceEpoch());
  EXPECT_EQ(DateTime::parse(call["endDate"].get<std::string>()).microsecondsSinceEpoch(),
            DateTime::local(2024, 5, 1, 23, 59, 59, 999, 999).microsecondsSinceEpoch());
  // The dialog was given no field names, so these two are its own choice.
  EXPECT_EQ(call["fields"], nlohmann::json({"name", "filiaalnaam"}));
  EXPECT_EQ(call["ids"], nlohmann::json({41, 42, 43}));
  // Customer name, "DNA", date, time and the six digits below the second, in that order; the
  // extension is the one chosen in the form.
  EXPECT_EQ(call["fileName"], "Bakery_DNA_2024-05-01_13-45-12-123456.xlsx");
  EXPECT_EQ(call["fileExtension"], "xlsx");
  EXPECT_EQ(call["locale"], "nl_NL");
  EXPECT_EQ(call["talkbackAddress"], "tb-1");
  EXPECT_EQ(call["customerId"], kCustomer);

  EXPECT_EQ(takeEvents(), Strings{"close yes"}) << "the other dialog heard nothing of it";
  EXPECT_EQ(d->message(), "Ready");
  // One step for each of the three selected records.
  EXPECT_EQ(d->progressCurrent(), 3);
  EXPECT_EQ(d->progressMaximum(), 3);
  EXPECT_FALSE(other->message());
  const auto files = saved();
  ASSERT_EQ(files.size(), 1U);
  EXPECT_EQ(files.begin()->first, "Bakery_DNA_2024-05-01_13-45-12-123456.xlsx");
  // A heading and one line per record. Each line has four columns, so an empty record still has
  // its three tabs.
  EXPECT_EQ(files.begin()->second, "id\tname\tfiliaalnaam\tchanged\n41\t\t\t\n42\t\t\t\n43\t\t\t\n");
}

TEST_F(DnaHistoryExportTest, ATalkbackWithoutAResultOnlyMovesTheProgressAndCancelStillLeaves) {
  // The fake reports its progress but never delivers a file.
  exports.historyWithoutResult = true;
  auto d = dialog();
  // Pushed by hand with the address of nobody here, while the customer and user do match, so the
  // address alone has to keep it out.
  push(std::make_shared<TavrixDnaGetHistoryChangesTalkback>(TavrixDnaGetHistoryChangesTalkback::Fields{
      .talkbackAddress = "someone-else", .message = "elsewhere", .progressCurrent = 1, .progressMaximum = 9,
      .customerId = kCustomer, .userId = kUser}));
  deliver();
  EXPECT_FALSE(d->message()) << "a talkback of another address changes nothing";
  d->exportNow();
  rest();
  EXPECT_EQ(d->message(), "Reading history 3 of 3");
  EXPECT_TRUE(d->processing());
  EXPECT_TRUE(takeEvents().empty()) << "still open";
  ASSERT_TRUE(d->canCancel()) << "the user can leave an export whose file never comes";
  d->cancel();
  // 499 ms and then 1 ms fix the delay at exactly half a second; a dialog that closed at once or
  // later would fail one of the two checks.
  advance(499);
  EXPECT_TRUE(takeEvents().empty());
  advance(1);
  EXPECT_EQ(takeEvents(), Strings{"close no"});
  EXPECT_TRUE(saved().empty());
}

TEST_F(DnaHistoryExportTest, AFailedExportIsReportedAndClosesWithNo) {
  exports.failHistory = 12;
  auto d = dialog();
  d->exportNow();
  rest();
  // The order matters too: the error is reported before the dialog closes.
  EXPECT_EQ(takeEvents(), (Strings{"reported", "close no"}));
}

TEST_F(DnaHistoryExportTest, CancelClosesWithNoHalfASecondLaterAndOnlyOnce) {
  auto d = dialog();
  d->cancel();
  EXPECT_FALSE(d->canCancel());
  EXPECT_FALSE(d->canExport());
  // The second cancel falls inside the delay of the first. It must not queue another closing,
  // which the single "close no" below confirms.
  d->cancel();
  advance(500);
  EXPECT_EQ(takeEvents(), Strings{"close no"});
  EXPECT_TRUE(exports.historyExports.empty());
}

// Uses functions that need no dialog, hence no fixture, session or service.
TEST(ZQDnaHistoryExportTest, TheDefinitionsOfTheFormAndTheFileName) {
  Strings names;
  // The sort key is dereferenced, so each definition must have one; Z01 to Z03 follow the order in
  // which the fields are listed.
  for (const auto& d : ZQDnaHistoryExport::definitions()) names.push_back(d->name + " " + d->inputType + " " + *d->sortKey);
  EXPECT_EQ(names, (Strings{"start DateInput Z01", "end DateInput Z02", "fileExtension ComboBox Z03"}));
  // Index 2 is the file extension. Its choices sit in the settings under "objects", each with a
  // label per locale.
  auto formats = ZQDnaHistoryExport::definitions()[2]->settings->toMap()->get("objects");
  ASSERT_TRUE(formats.isList());
  EXPECT_EQ(formats.asList()->items[1].asMap()->get("label").asMap()->get("nl_NL"), Value("HTML (html)"));
  // Without a customer name the file name starts with "default".
  EXPECT_EQ(ZQDnaHistoryExport::exportFilename(std::nullopt, DateTime::local(2024, 5, 1, 13, 45, 12, 123, 456), "ods"),
            "default_DNA_2024-05-01_13-45-12-123456.ods");
}

// The users sheet is named by the customer; a name with separators, blanks
// or quotes still gives one safe file name that keeps the whole name.
TEST(ZQSpreadsheetExportUsersTest, TheFileNameIsSafeForEveryCustomerName) {
  const DateTime at = DateTime::local(2025, 3, 1, 14, 5, 9, 123, 456);
  // Each slash, backslash or blank becomes one underscore while dots stay: "../A\B" gives
  // ".._A_B". With no separator left, the result is one name and not a path.
  for (const auto& [customer, name] : std::vector<std::pair<std::optional<std::string>, std::string>>{
           {"Acme", "Acme_users_2025-03-01_14-05-09-123456.xlsx"},
           {std::nullopt, "default_users_2025-03-01_14-05-09-123456.xlsx"},
           {"Bakkerij Noord/Zuid", "Bakkerij_Noord_Zuid_users_2025-03-01_14-05-09-123456.xlsx"},
           {"../A\\B", ".._A_B_users_2025-03-01_14-05-09-123456.xlsx"}}) {
    // The dash stands for the row without a customer in a failure message.
    EXPECT_EQ(ZQSpreadsheetExportFiles::usersExportFilename(customer, at, "xlsx"), name) << customer.value_or("-");
  }
}

// Sets up one folder, two files and a set of definitions picked for their names. Names of four,
// five and six parts, another prefix and a region part test the heading rows; an inactive
// definition (7) and an id without any definition (99) test what is left out of the counts and the
// field lists.
class FilesExportTest : public ExportFixture {
 public:
  void SetUp() override {
    ExportFixture::SetUp();
    seedFolder(10, std::nullopt, "DNA");
    addDefinition(1, "filiaalnaam", "TextInput");
    addDefinition(2, "regio", "TextInput");
    addDefinition(3, "xx_xx_ab_cd_street", "TextInput");
    addDefinition(4, "xx_xx_ab_cd", "TextInput");
    addDefinition(5, "xx_xx_ab_cd_e_f", "TextInput");
    addDefinition(6, "yy_xx_ab_cd_street", "TextInput");
    addDefinition(7, "colour", "TextInput", std::nullopt, false);
    addDefinition(8, "xx_rs_ab_cd_city", "TextInput");
    addDefinition(9, "name", "TextInput");
    startSession();
    for (std::int64_t id : {41, 42}) {
      // Both files point to definitions 1, 3, 7 and 99, so the folder can show only two usable
      // columns: 1 and 3.
      auto f = file(id, {1, 3, 7, 99}, 10);
      f->setField("filiaalnaam", Value("Shop " + std::to_string(id)));
      seedFile(f);
      settle(files->fetchById(Value(id)));
    }
    // The folder must be in the store before dialog() runs, because findById there looks it up and
    // does not fetch it.
    settle(folders->fetchById(Value(10)));
  }
  // Record 41 is the filtered list and 41 and 42 the whole one, so the ids in a call tell which
  // was used. The default fields include the inactive "colour", which has to drop out.
  std::unique_ptr<ZQSpreadsheetExportFiles> dialog(std::vector<std::string> fields = {"name", "colour", "regio"},
                                                   std::shared_ptr<JsonObjectV2> labels = nullptr) {
    auto folder = folders->findById(10);
    return std::make_unique<ZQSpreadsheetExportFiles>(
        services(),
        ZQSpreadsheetExportFilesSources{.files = files,
                                        .folders = folders,
                                        .definitions = definitions,
                                        .labels = std::move(labels),
                                        .labelPrefixes = {"xx"},
                                        .regionField = "regio"},
        ZQSpreadsheetExportFilesParams{.folder = folder,
                                       .filteredRecordIds = {41},
                                       .unfilteredRecordIds = {41, 42},
                                       .fields = std::move(fields)},
        closer());
  }
  // The filtered flag chooses between the two record lists, the selected flag between all fields
  // and the ones given to the dialog.
  static std::shared_ptr<TavrixDummyRecord> form(bool filtered, bool selected, std::string extension = "tsv") {
    auto data = IDatabaseObject::forClass<TavrixDummyRecord>(EntityClass::TavrixDummyRecord);
    data->setField("filtered", Value(filtered));
    data->setField("selected", Value(selected));
    data->setField("fileExtension", Value(extension));
    return data;
  }
  // Nested by the parts of a field name, with the title of each level under "_text". The region
  // entry has the key "rsxx", the second name part followed by the prefix, and stops one level
  // earlier than "xx".
  static std::shared_ptr<JsonObjectV2> labelDocument() {
    return JsonObjectV2::fromJsonString(R"({"xx": {"_text": "General", "ab": {"_text": "Address",
                                               "cd": {"_text": "Street"}}},
                                            "rsxx": {"_text": "Region", "ab": {"_text": "Town"}}})");
  }
};

TEST_F(FilesExportTest, TheFooterCountsTheRowsAndTheActiveFieldsOfTheFolder) {
  auto d = dialog();
  EXPECT_EQ(d->maximumColumnCount(), 2) << "one each for definitions 1 and 3; 7 is inactive, 99 missing";
  EXPECT_EQ(d->footerText(), "2 Rows, 2 Fields");
  d->optionsChanged(*form(true, true));
  // Filtered leaves record 41. Of the fields name, colour and regio the inactive colour goes and
  // filiaalnaam is added, which makes three.
  EXPECT_EQ(d->footerText(), "1 Row, 3 Fields");
  auto none = dialog({});
  none->optionsChanged(*form(false, true));
  // With nothing selected the count is 0: the fields that normally lead the list are not counted
  // on their own.
  EXPECT_EQ(none->maximumColumnCount(), 0);
}

TEST_F(FilesExportTest, TheSelectedFieldsLeadWithTheShopFieldsAndKeepOnlyActiveDefinitions) {
  auto d = dialog({"street", "regio", "colour", "filiaalnaam", "name", "missing"});
  // "street" and "missing" have no definition of that name and "colour" is inactive. The other
  // three were given in another order and still come out once each, in the fixed leading order.
  EXPECT_EQ(d->fieldsToRender(), (Strings{"name", "filiaalnaam", "regio"}));
  auto other = dialog({"xx_xx_ab_cd_street", "colour"});
  // The leading fields are added even though none was asked for; the remaining selection follows
  // them.
  EXPECT_EQ(other->fieldsToRender(), (Strings{"name", "filiaalnaam", "regio", "xx_xx_ab_cd_street"}));
}

TEST_F(FilesExportTest, TheHeaderRowsComeFromTheLabelDocument) {
  auto rows = dialog({}, labelDocument())->createExportHeaders();
  // The five-part name takes its cells from the prefix "xx", then the third part "ab", then the
  // fourth part "cd", one heading row for each level.
  EXPECT_EQ(rows[0]->get("xx_xx_ab_cd_street"), Value("General"));
  EXPECT_EQ(rows[1]->get("xx_xx_ab_cd_street"), Value("Address"));
  EXPECT_EQ(rows[2]->get("xx_xx_ab_cd_street"), Value("Street"));
  // Four or six parts, or another prefix: no cells.
  for (const char* name : {"xx_xx_ab_cd", "xx_xx_ab_cd_e_f", "yy_xx_ab_cd_street"}) {
    // Tests for the key and not for an empty value: these fields must have no cell at all.
    EXPECT_FALSE(rows[0]->contains(name)) << name;
  }
  // A region entry named by the part and the prefix; below it only what is there.
  EXPECT_EQ(rows[0]->get("xx_rs_ab_cd_city"), Value("Region"));
  EXPECT_EQ(rows[1]->get("xx_rs_ab_cd_city"), Value("Town"));
  // The region entry has nothing below "ab", so the third row gets no cell while the first two
  // keep theirs.
  EXPECT_FALSE(rows[2]->contains("xx_rs_ab_cd_city"));

  for (const auto& row : dialog()->createExportHeaders()) EXPECT_TRUE(row->empty()) << "no label documents";
}

TEST_F(FilesExportTest, TheExportSendsTheChosenRecordsAndFieldsAndSavesTheFile) {
  auto d = dialog({"name", "colour"}, labelDocument());
  d->optionsChanged(*form(true, true, "ods"));
  d->exportNow();
  EXPECT_TRUE(d->processing());
  rest();
  ASSERT_EQ(exports.fileExports.size(), 1U);
  const auto& call = exports.fileExports[0];
  EXPECT_EQ(call["customerId"], kCustomer);
  EXPECT_EQ(call["fileIds"], nlohmann::json({41}));
  EXPECT_EQ(call["fileExtension"], "ods");
  // As in the footer test, colour is dropped and the shop fields are added although the dialog was
  // given name and colour only.
  EXPECT_EQ(call["withSelectedFields"], nlohmann::json({"name", "filiaalnaam", "regio"}));
  EXPECT_EQ(call["locale"], "nl_NL");
  ASSERT_EQ(call["headers"].size(), 3U);
  EXPECT_EQ(call["headers"][2]["xx_xx_ab_cd_street"], "Street");
  EXPECT_EQ(takeEvents(), Strings{"close yes"});
  const auto files = saved();
  ASSERT_EQ(files.size(), 1U);
  // Here the folder's name, DNA, follows the word "files".
  EXPECT_EQ(files.begin()->first, "Bakery_files_DNA_2024-05-01_13-45-12-123456.ods");
  // Only file 41 is in the filtered list. Its regio was never set, so the line ends with a tab and
  // an empty cell.
  EXPECT_EQ(files.begin()->second, "name\tfiliaalnaam\tregio\nfile 41\tShop 41\t\n");

  // A second dialog whose form was never touched shows the defaults: the unfiltered list, and an
  // empty field list in place of a selection.
  auto whole = dialog();
  whole->exportNow();
  rest();
  EXPECT_EQ(exports.fileExports[1]["fileIds"], nlohmann::json({41, 42})) << "the whole list";
  EXPECT_EQ(exports.fileExports[1]["withSelectedFields"], nlohmann::json::array());
}

TEST_F(FilesExportTest, AFailedExportIsReportedAndClosesWithNo) {
  struct Case {
    std::string what;
    std::function<void(fake::FakeExports&)> spoil;
  };
  for (const auto& c : std::vector<Case>{{"a service failure", [](fake::FakeExports& e) { e.failFileExport = 3; }},
                                         {"no file", [](fake::FakeExports& e) { e.fileExportWithoutResult = true; }}}) {
    c.spoil(exports);
    auto d = dialog();
    d->exportNow();
    rest();
    // An answer without a file counts as a failure here, unlike in the history export, where the
    // dialog stays open and waits for a later talkback.
    EXPECT_EQ(takeEvents(), (Strings{"reported", "close no"})) << c.what;
    EXPECT_TRUE(saved().empty()) << c.what;
  }
}

TEST_F(FilesExportTest, CancelClosesWithNoHalfASecondLater) {
  auto d = dialog();
  d->cancel();
  // Cancel puts the dialog in the processing state for the half second until it closes.
  EXPECT_TRUE(d->processing());
  advance(499);
  EXPECT_TRUE(takeEvents().empty());
  advance(1);
  EXPECT_EQ(takeEvents(), Strings{"close no"});
}

}  // namespace
}  // namespace tavrix
