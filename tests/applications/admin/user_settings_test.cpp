// The user settings application against the fake service: the acting
// user's settings at start, choosing another user, the drawer's gates,
// Add and Duplicate for the chosen user, Delete with its question and its
// locks (a failed deletion leaves none) and the export.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/admin/user_settings/zq_user_settings_app.h"
#include "applications/admin/user_settings/zq_user_settings_app_state.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "protocol/records/tavrix_user_setting.h"
#include "tests/applications/admin/admin_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Each test starts with openSettings, which seeds the service, signs in an administrator and opens
// the application on the shared state. The test then acts through the ON_ handlers and run, and
// reads the outcome from the store, the launched editors, the asked questions and the fake's
// records and locks.
class UserSettingsAppTest : public AdminFixture {
 public:
  static constexpr std::int64_t kOtherUser = 602;

  // Writes the row straight into the fake's records, past the persister. The version of 1 and the
  // creation stamp matter later: a duplicate must go back to version 0, and an export must keep
  // the stamp.
  void seedSetting(std::int64_t id, std::int64_t userId, const std::string& name) {
    records.seed("TavrixUserSetting", fake::Json{{"id", id},
                                                 {"customerId", kCustomer},
                                                 {"userId", userId},
                                                 {"name", name},
                                                 {"setting", "{\"w\":1}"},
                                                 {"active", true},
                                                 {"version", 1},
                                                 {"createdAt", "2024-01-02T03:04:05.000Z"}});
  }
  // The signed-in user's settings 11, 12 and 13, another user's 21.
  ZQUserSettingsAppState& openSettings() {
    // These three ids come back as the metadataDefinitionIds of an added setting, so a change here
    // has to be followed in the Add test.
    seedDefinitionNamed(901, "active", "BooleanInput");
    seedDefinitionNamed(902, "name");
    seedDefinitionNamed(903, "setting");
    seedSetting(11, kUser, "window");
    seedSetting(12, kUser, "locale");
    seedSetting(13, kUser, "zq-users-app-Acme");
    seedSetting(21, kOtherUser, "other window");
    startAs({"admin"});
    store = std::make_shared<UserSettingsStore>(client, bus, model);
    open(userSettingsAppConfig(), store);
    // Four settings are seeded but the wait is for three: 21 belongs to kOtherUser and must not
    // reach the store yet.
    runWithClock([&] { return store->length() == 3; });
    // The cast is unchecked; it holds because open was given the configuration of this same
    // application.
    return static_cast<ZQUserSettingsAppState&>(*state);
  }
  std::vector<std::string> drawerIds() const {
    std::vector<std::string> ids;
    for (const auto* e : state->drawerEntries()) ids.push_back(e->id);
    return ids;
  }
  // The names the list shows through the filter slots.
  std::vector<std::string> listed() const {
    // Names come in the store's order, so a test that expects several compares them unordered.
    auto records = store->findAll();
    records = ZQListFilteringMixin::listFilter(state->filtering()->asList(), records);
    std::vector<std::string> names;
    for (const auto& r : records) names.push_back(r->name);
    return names;
  }
  // An index past the launched editors throws from at, and a malformed payload throws from parse,
  // so either one fails the test at once.
  nlohmann::json payloadOf(std::size_t i) const { return nlohmann::json::parse(launched.at(i)->payload); }

  std::shared_ptr<UserSettingsStore> store;
};

TEST_F(UserSettingsAppTest, TheActingUsersSettingsFirstThenTheChosenUsersInANewList) {
  auto& s = openSettings();
  EXPECT_EQ(s.selectedUserId(), kUser);
  EXPECT_TRUE(s.shouldRenderUserPicker());
  EXPECT_THAT(listed(), UnorderedElementsAre("window", "locale", "zq-users-app-Acme"));
  // Kept as a copy, since the key is compared again after the state has changed.
  const std::string firstKey = s.listKey();
  s.ON_UserSelect(kUser);
  EXPECT_EQ(s.listKey(), firstKey) << "the chosen user again changes nothing";
  s.ON_UserSelect(kOtherUser);
  // The length drops from three to one because kOtherUser owns only setting 21; the name checked
  // below shows it is the right one.
  runWithClock([&] { return store->length() == 1; });
  EXPECT_NE(s.listKey(), firstKey);
  EXPECT_THAT(listed(), ElementsAre("other window"));
}

// ElementsAre compares the whole drawer in order, so a metadata entry would fail any of the three
// checks. Duplicate shows for one selected setting only and goes when a second is selected.
TEST_F(UserSettingsAppTest, TheDrawerFollowsTheSelectionAndNeverOffersMetadata) {
  auto& s = openSettings();
  EXPECT_THAT(drawerIds(), ElementsAre("add"));
  s.ON_SelectionChanged({11});
  EXPECT_THAT(drawerIds(), ElementsAre("edit", "add", "duplicate", "delete", "export"));
  s.ON_SelectionChanged({11, 12});
  EXPECT_THAT(drawerIds(), ElementsAre("edit", "add", "delete", "export"));
}

TEST_F(UserSettingsAppTest, AddAndDuplicateOpenTheEditorForTheChosenUserWithoutALock) {
  auto& s = openSettings();
  s.ON_UserSelect(kOtherUser);
  runWithClock([&] { return store->length() == 1; });
  // The texts handed to run decide the default name: Dutch here, English for the duplicate below.
  run(s.run("add", nl()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-user-setting-record-editor-slideout");
  EXPECT_TRUE(launched[0]->modal);
  auto added = payloadOf(0);
  EXPECT_EQ(added["name"], "Gebruiker instelling");
  // The owner is the chosen user, not the signed-in administrator.
  EXPECT_EQ(added["userId"], kOtherUser);
  EXPECT_EQ(added["customerId"], kCustomer);
  EXPECT_EQ(added["metadataDefinitionIds"], nlohmann::json::parse("[901,902,903]"));
  s.ON_SelectionChanged({21});
  run(s.run("duplicate", en()));
  ASSERT_EQ(launched.size(), 2u);
  auto copy = payloadOf(1);
  // The copy takes the default name instead of "other window". Its id and version are 0, as for a
  // record not yet stored, and copyOfId keeps the link to 21.
  EXPECT_EQ(copy["name"], "User setting");
  EXPECT_EQ(copy["id"], 0);
  EXPECT_EQ(copy["version"], 0);
  EXPECT_EQ(copy["copyOfId"], 21);
  // Counts the lock calls, not the locks held, so a lock taken and given back would fail here too.
  EXPECT_EQ(calls("tavrixEntityLocks", "lock"), 0u);
}

TEST_F(UserSettingsAppTest, DeleteAsksThenDeletesAndGivesEveryLockBack) {
  auto& s = openSettings();
  s.ON_SelectionChanged({11, 12});
  // The answers are replaced before each run while the questions pile up, which is why the later
  // checks read questions 1 and 2.
  dialogs->answers = {"no"};
  run(s.run("delete", en()));
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_EQ(dialogs->questions[0].text, "Delete 2 user settings");
  EXPECT_EQ(records.count("TavrixUserSetting"), 4u);
  EXPECT_EQ(locksHeld(), 0u);
  s.ON_SelectionChanged({13});
  dialogs->answers = {"no"};
  run(s.run("delete", nl()));
  // One selected setting is named in the question; several are only counted.
  EXPECT_EQ(dialogs->questions[1].text, "Verwijder gebruikers instelling 'zq-users-app-Acme'");

  // The second of three deletions fails: it is reported, and no lock stays.
  const auto deleting = service.handler("tavrixUserSettingPersister", "delete");
  // The handler fetched above is the fake's own deletion. The replacement throws for setting 12
  // and passes the others on, so 11 and 13 are really deleted. Fetching it after this call would
  // give the wrapper itself.
  service.handle("tavrixUserSettingPersister", "delete", [deleting](const fake::CallRequest& r) -> fake::Json {
    if (r.arguments["userSetting"].value("id", 0) == 12) throw fake::ServiceFailure::exception(1, "refused");
    return deleting(r);
  });
  s.ON_SelectionChanged({11, 12, 13});
  dialogs->answers = {"yes"};
  run(s.run("delete", en()));
  settleCalls();
  EXPECT_EQ(dialogs->questions[2].text, "Delete 3 user settings");
  EXPECT_EQ(reported, 1);
  // Of 11, 12, 13 and 21, the refused 12 and the unselected 21 remain. A count of 2 therefore also
  // shows that the run went on to 13 after the failure.
  EXPECT_EQ(records.count("TavrixUserSetting"), 2u);
  EXPECT_EQ(locksHeld(), 0u);
}

TEST_F(UserSettingsAppTest, TheExportWritesTheSelectedSettingsWithTheirStamps) {
  auto& s = openSettings();
  s.ON_SelectionChanged({11, 13});
  run(s.run("export", en()));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].first, "Acme_user_settings_2024-03-05_14-07-09-123456.json");
  const auto document = nlohmann::json::parse(saved[0].second);
  ASSERT_EQ(document.size(), 2u);
  for (const auto& setting : document) {
    EXPECT_EQ(setting["@class"], "TavrixUserSetting");
    // Keys that mean something only inside this service's data are left out, while the creation
    // stamp stays.
    for (const char* key : {"id", "version", "customerId", "userId", "copyOfId"}) EXPECT_FALSE(setting.contains(key)) << key;
    EXPECT_TRUE(setting.contains("createdAt"));
    // The seeded rows have no userGroupIds, yet the export writes a list for them.
    EXPECT_TRUE(setting["userGroupIds"].is_array());
  }
}

}  // namespace
}  // namespace tavrix::testing
