// The users spreadsheet export against the fake service: the columns of
// the cached users' definitions, the users and fields sent, the file in the
// downloads folder named by the customer, and "yes" after a failure too;
// the users application hands it the selection or the filtered list.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "applications/admin/users/zq_users_app.h"
#include "applications/admin/users/zq_users_app_state.h"
#include "appkit/dialogs/exports/zq_spreadsheet_export_files.h"
#include "core/services/file_io.h"
#include "core/values/date_time.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_user.h"
#include "tests/applications/admin/admin_fixture.h"
#include "tests/support/fake_service/fake_user_exports.h"

namespace tavrix::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Runs the export dialog against the fake service and a real downloads folder. SetUp caches three
// users with differing definitions; answers then records reported errors and the closing in one
// list, so a test can check their order as well as their presence.
class UsersExportTest : public AdminFixture {
 public:
  void SetUp() override {
    fs::create_directories(downloads);
    // FileIo is one instance for the whole process, so this setting outlasts the test unless
    // TearDown takes it back.
    FileIo::instance().setDownloadsDirectory(downloads.string());
    seedDefinitionNamed(1, "name");
    seedDefinitionNamed(2, "email");
    // The false makes this definition inactive: user 61 refers to it, but it must not become a
    // column.
    seedDefinition(3, kCustomer, "colour", "TextInput", false);
    ++seededDefinitions;
    for (std::int64_t id : {61, 62, 63}) {
      auto user = userRecord(id, kCustomer, std::nullopt, std::nullopt);
      user->name = "User " + std::to_string(id);
      // Together the users refer to 1, 2, 3 and 99. With 3 inactive and 99 never defined, name and
      // email remain as columns.
      user->metadataDefinitionIds = id == 61 ? std::vector<std::int64_t>{1, 3} : std::vector<std::int64_t>{1, 2, 99};
      records.seed("TavrixUser", json(*user));
    }
    startAs({"admin"});
    // The dialog takes its columns from the cached users, so the store has to be filled before a
    // dialog is made.
    settle(users->fetch());
  }
  void TearDown() override {
    // The setting is cleared before the folder is removed, so FileIo does not keep pointing at a
    // deleted directory.
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    fs::remove_all(downloads);
  }
  // The default fields include "missing", which has no definition, to tell the list's fields from
  // those sent. The clock is fixed so that the stamp in the file name can be compared exactly.
  std::unique_ptr<ZQSpreadsheetExportFiles> dialog(std::vector<std::string> fields = {"name", "email", "missing"}) {
    return std::make_unique<ZQSpreadsheetExportFiles>(
        ZQExportServices{.client = &client,
                         .bus = &bus,
                         .user = model,
                         .locale = [] { return std::string("nl_NL"); },
                         .reportError = [this](std::exception_ptr) { answers.push_back("reported"); },
                         .clock = [] { return DateTime::local(2025, 3, 1, 14, 5, 9, 123, 456); }},
        ZQSpreadsheetExportFilesSources{.definitions = definitions, .regionField = "regio", .users = users},
        ZQSpreadsheetExportFilesParams{.kind = ZQSpreadsheetExportKind::users,
                                       .filteredRecordIds = {62},
                                       .unfilteredRecordIds = {61, 62, 63},
                                       .fields = std::move(fields)},
        [this](const std::string& answer) { answers.push_back("close " + answer); });
  }
  // Builds the options as the dialog's form would hand them over: filtered picks the filtered ids
  // over all ids, and selected picks the given fields over the columns of the definitions.
  static std::shared_ptr<TavrixDummyRecord> form(bool filtered, bool selected, std::string extension = "tsv") {
    auto data = IDatabaseObject::forClass<TavrixDummyRecord>(EntityClass::TavrixDummyRecord);
    data->setField("filtered", Value(filtered));
    data->setField("selected", Value(selected));
    data->setField("fileExtension", Value(extension));
    return data;
  }
  // Reads the downloads folder from disk, by file name. In this class the name hides the fixture's
  // own saved, which the other tests use for exports.
  std::map<std::string, std::string> saved() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(downloads)) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      out[entry.path().filename().string()] = text.str();
    }
    return out;
  }
  // Waits until the last answer starts with "close". A "reported" alone does not end the wait, so
  // a failed export also runs to its closing. The empty check comes first because back needs an
  // element.
  void finish(ZQSpreadsheetExportFiles& d) {
    d.exportNow();
    runWithClock([&] { return !answers.empty() && answers.back().rfind("close", 0) == 0; });
  }

  // The process id keeps test processes that run side by side out of each other's folder.
  fs::path downloads = fs::temp_directory_path() / ("users-export-" + std::to_string(getpid()));
  fake::FakeUserExports userExports{service, records, storage};
  std::vector<std::string> answers;
};

TEST_F(UsersExportTest, TheColumnsAreTheActiveDefinitionsOfEveryCachedUser) {
  auto d = dialog();
  // Before any options are given, all three unfiltered ids count.
  EXPECT_EQ(d->footerText(), "3 Rows, 2 Fields") << "name and email; colour is inactive, 99 missing";
  d->optionsChanged(*form(true, true));
  // The filtered list holds only user 62. The footer counts the three given fields as they are,
  // "missing" included.
  EXPECT_EQ(d->footerText(), "1 Row, 3 Fields") << "the list's fields, metadata fields or not";
}

TEST_F(UsersExportTest, TheExportSendsTheUsersAndSavesTheFileNamedByTheCustomer) {
  auto d = dialog();
  d->optionsChanged(*form(true, true, "xlsx"));
  finish(*d);
  ASSERT_EQ(userExports.calls.size(), 1U);
  const auto& call = userExports.calls[0];
  EXPECT_EQ(call["customerId"], kCustomer);
  EXPECT_EQ(call["userIds"], nlohmann::json({62}));
  EXPECT_EQ(call["fileExtension"], "xlsx");
  // "missing" is counted in the footer but not sent, as no definition bears that name.
  EXPECT_EQ(call["withSelectedFields"], nlohmann::json({"name", "email"}));
  EXPECT_THAT(answers, ElementsAre("close yes"));
  const auto files = saved();
  ASSERT_EQ(files.size(), 1U);
  // Customer, kind and the dialog's clock down to the microseconds make the name; the extension is
  // the one chosen in the form, not the default tsv.
  EXPECT_EQ(files.begin()->first, "Acme_users_2025-03-01_14-05-09-123456.xlsx");
  // User 62 has no email, so the tab is followed by an empty cell. The text is what the fake
  // produced; only its unchanged arrival on disk is checked.
  EXPECT_EQ(files.begin()->second, "name\temail\nUser 62\t\n");
}

TEST_F(UsersExportTest, AFailedExportIsReportedAndStillClosesWithYes) {
  // Replaces the fake's export with one that fails as a service exception.
  service.handle("tavrixUserPersister", "export", [](const fake::CallRequest&) -> fake::Json {
    throw fake::ServiceFailure::exception(3, "export failed");
  });
  auto d = dialog();
  finish(*d);
  // The error comes before the closing, and the answer is "yes" although nothing was saved.
  EXPECT_THAT(answers, ElementsAre("reported", "close yes"));
  EXPECT_TRUE(saved().empty());
}

// With nothing selected the filtered list goes, with a selection the selection.
TEST_F(UsersExportTest, TheUsersApplicationHandsTheSelectionOrTheFilteredList) {
  open(usersAppConfig(), users);
  auto& s = static_cast<ZQUsersAppState&>(*state);
  // The first list holds all users, the second those left by the filter.
  s.ON_UsersPagingChanged({61, 62, 63, kUser}, {62, 63});
  run(s.run("exportSpreadsheet", en()));
  // User 61 is outside the filtered list, so the second export can only have got it from the
  // selection.
  s.ON_SelectionChanged({61});
  run(s.run("exportSpreadsheet", en()));
  ASSERT_EQ(dialogs->exports.size(), 2U);
  EXPECT_EQ(dialogs->exports[0].first, (AdminIds{62, 63}));
  EXPECT_EQ(dialogs->exports[1].first, (AdminIds{61}));
  // The full list goes along unchanged even when a selection replaces the filtered one.
  EXPECT_EQ(dialogs->exports[1].second, (AdminIds{61, 62, 63, kUser}));
}

}  // namespace
}  // namespace tavrix::testing
