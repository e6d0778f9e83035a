// The record administration frame on the user groups application, against
// the fake service: the list settings per customer, the drawer's gates, the
// record actions with their locks and payloads, and the JSON export.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/admin/user_groups/zq_user_groups_app.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "protocol/messages/tavrix_entity_deleted.h"
#include "protocol/records/tavrix_user_group.h"
#include "tests/applications/admin/admin_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

// The fixture opens the frame on a small set of groups. Tests drive it through its ON_ methods and
// run(), then read what came out: the slide-outs launched, the locks on the service, the errors
// told and the files saved.
class RecordAdminFrameTest : public AdminFixture {
 public:
  // Groups 501 "Alpha", 502 "Beta" and 503 "Gamma" beside the user's own
  // "admin" (500); the definitions "active" and "name".
  ZQRecordAdminState& openGroups(const std::string& customer = "Acme") {
    seedDefinitionNamed(901, "active", "BooleanInput");
    seedDefinitionNamed(902, "name");
    seedGroup(501, kCustomer, "Alpha", "first");
    seedGroup(502, kCustomer, "Beta", "second");
    seedGroup(503, kCustomer, "Gamma", "third");
    // Groups and definitions are seeded before the session starts, so that they are there when the
    // frame opens.
    startAs({"admin"}, customer, 3);
    return open(userGroupsAppConfig(), groups);
  }
  // The ids keep the drawer's order, so the tests check the order of the buttons as well as their
  // presence.
  std::vector<std::string> drawerIds() const {
    std::vector<std::string> ids;
    for (const auto* e : state->drawerEntries()) ids.push_back(e->id);
    return ids;
  }
  // The group is deleted on the service and the store hears of it.
  void forget(std::int64_t id) {
    // Removing the row alone would leave the store as it was. The store drops the group when it
    // handles the pushed message, so a test has to run the loop before it relies on that.
    records.remove("TavrixUserGroup", id);
    push(TavrixEntityDeleted::create({.id = id, .customerId = kCustomer, .className = "TavrixUserGroup"}));
  }
  // Reading a payload that was never launched throws through at() and fails the test.
  nlohmann::json payloadOf(std::size_t i) const { return nlohmann::json::parse(launched.at(i)->payload); }
};

TEST_F(RecordAdminFrameTest, ACustomerWithoutSettingsStartsWithTheDefaultsAndTheFirstChangeStoresAllFive) {
  auto& s = openGroups();
  // The customer's name is part of the settings name, so each customer has its own list settings.
  EXPECT_EQ(s.cookieSettingsName(), "zq-user-groups-app-Acme");
  EXPECT_TRUE(s.cookieSettingsLoaded());
  EXPECT_EQ(s.viewtype(), ViewType::table);
  EXPECT_THAT(s.fields(), ElementsAre("name", "description", "version"));
  EXPECT_TRUE(s.showInactive());
  EXPECT_TRUE(s.multipleSelect());
  // Falling back on the defaults must not store them; the first real change does.
  EXPECT_EQ(settings->writes, 0);
  s.ON_ViewTypeChanged(ViewType::tile);
  ASSERT_EQ(settings->writes, 1);
  // The stored key has "-gtk" behind the settings name. A test that prepares settings must use the
  // full key too.
  const auto stored = nlohmann::json::parse(settings->cookies.at("zq-user-groups-app-Acme-gtk"));
  // A change of one setting writes all five, so that a later start finds a complete set.
  for (const char* key : {"showInactive", "multipleSelect", "viewtype", "fields", "filters"}) {
    EXPECT_TRUE(stored.contains(key)) << key;
  }
  EXPECT_EQ(stored["viewtype"], "tile");
  // The filters are stored as a text that holds JSON, not as a JSON array, so this compares with a
  // string.
  EXPECT_EQ(stored["filters"], "[]");
}

TEST_F(RecordAdminFrameTest, StoredSettingsAreAppliedAndAnEmptyFilterListGivesOneInvalidDefault) {
  // Must be in place before the frame opens, since the settings are read then.
  settings->cookies["zq-user-groups-app-Acme-gtk"] =
      R"({"showInactive":false,"multipleSelect":false,"viewtype":"tile","fields":["name","version"],"filters":"[]"})";
  auto& s = openGroups();
  EXPECT_FALSE(s.showInactive());
  EXPECT_FALSE(s.multipleSelect());
  EXPECT_EQ(s.viewtype(), ViewType::tile);
  EXPECT_THAT(s.fields(), ElementsAre("name", "version"));
  // The stored list is empty, yet the sheet gets one filter to start from. It has a field and a
  // condition but is not active, so it hides no records.
  ASSERT_EQ(s.filters().size(), 1u);
  EXPECT_EQ(s.filters()[0].field, "name");
  EXPECT_EQ(s.filters()[0].condition, "contains");
  EXPECT_FALSE(s.sheetFilterActive());
  // The options follow the stored values; choosing one negates it and stores.
  EXPECT_FALSE(s.dropdownOptions().at(0).checked);
  s.ON_OptionChosen(AdminOption::Kind::showInactive);
  EXPECT_TRUE(s.showInactive());
  EXPECT_TRUE(s.dropdownOptions().at(1).checked);
  EXPECT_EQ(settings->writes, 1);
}

TEST_F(RecordAdminFrameTest, TheDrawerOffersWhatTheSelectionAllows) {
  auto& s = openGroups();
  EXPECT_THAT(drawerIds(), ElementsAre("add"));
  s.ON_SelectionChanged({501});
  // Duplicate works from one record and disappears again with two selected; the other actions take
  // several.
  EXPECT_THAT(drawerIds(), ElementsAre("edit", "add", "duplicate", "metadata", "export"));
  s.ON_SelectionChanged({501, 502});
  EXPECT_THAT(drawerIds(), ElementsAre("edit", "add", "metadata", "export"));
}

TEST_F(RecordAdminFrameTest, EditOfThreeChecksTheFirstLocksAllInOneCallAndOpensTheBatchEditor) {
  auto& s = openGroups();
  // The visible fields are changed first because the batch editor's payload takes them over.
  s.ON_FieldsChanged({"name", "description"}, false);
  s.ON_SelectionChanged({502, 501, 503});
  // The counts so far are kept and subtracted below, so calls made before the edit do not matter.
  const auto isLocked = calls("tavrixEntityLocks", "isLocked");
  const auto lockMultiple = calls("tavrixEntityLocks", "lockMultiple");
  run(s.ON_EditClick(en()));
  // Only the first of the three is checked before the lock; the others are covered by the one
  // multiple lock.
  EXPECT_EQ(calls("tavrixEntityLocks", "isLocked") - isLocked, 1u);
  EXPECT_EQ(calls("tavrixEntityLocks", "lockMultiple") - lockMultiple, 1u);
  EXPECT_EQ(calls("tavrixEntityLocks", "lock"), 0u);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-batch-record-editor-slideout");
  EXPECT_EQ(launched[0]->parentId, kAppId);
  EXPECT_TRUE(launched[0]->modal);
  // The ids stay in the order of selection, 502 first, and are not sorted.
  EXPECT_EQ(launched[0]->payload, R"({"@class":"TavrixUserGroup","recordIds":[502,501,503],"fields":["name","description"]})");
  // All three locks stay after the action has ended, because the editor that was opened still
  // needs them.
  EXPECT_EQ(locksHeld(), 3u);
}

TEST_F(RecordAdminFrameTest, EditOfOneLocksItAndOpensTheEditorWithTheTransformedRecord) {
  auto& s = openGroups();
  s.ON_SelectionChanged({501});
  run(s.ON_EditClick(en()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-user-group-record-editor-slideout");
  const auto payload = payloadOf(0);
  EXPECT_EQ(payload["name"], "Alpha");
  // The seeded group names no definitions; the two known ones are added on the way to the editor.
  // This must happen on a copy, as the last check shows.
  EXPECT_EQ(payload["metadataDefinitionIds"], nlohmann::json::parse("[901,902]"));
  EXPECT_EQ(locks.locks().count({kCustomer, "TavrixUserGroup", 501}), 1u);
  // The cached record stays as the service sent it.
  EXPECT_TRUE(groups->findById(501)->metadataDefinitionIds.value_or(std::vector<std::int64_t>{}).empty());
}

// A refused multiple lock (false) is a failure: nothing opens, the records
// go back and the user is told.
TEST_F(RecordAdminFrameTest, ARefusedMultipleLockOpensNothingAndGivesTheRecordsBack) {
  auto& s = openGroups();
  service.handle("tavrixEntityLocks", "lockMultiple", [](const fake::CallRequest&) { return fake::Json(false); });
  s.ON_SelectionChanged({501, 502});
  run(s.ON_EditClick(en()));
  EXPECT_TRUE(launched.empty());
  // The records are given back although the lock was refused as a whole, in case some of them had
  // been locked.
  EXPECT_EQ(calls("tavrixEntityLocks", "unlockMultiple"), 1u);
  EXPECT_THAT(errors, ElementsAre("Not all records could be locked"));
}

// A record that leaves the cache while it is being locked opens nothing,
// and its lock goes back.
TEST_F(RecordAdminFrameTest, ARecordGoneFromTheCacheAfterItsLockGivesTheLockBack) {
  auto& s = openGroups();
  // The original handler is kept, so that the replacement can still take a real lock before it
  // holds back the answer.
  auto lock = service.handler("tavrixEntityLocks", "lock");
  // The deletion's notification reaches the store before the lock's answer.
  std::optional<fake::Reply> pending;
  fake::Json answer;
  service.handleAsync("tavrixEntityLocks", "lock", [&](const fake::CallRequest& r, fake::Reply reply) {
    answer = lock(r);
    forget(501);
    pending = reply;
  });
  s.ON_SelectionChanged({501});
  // Not run to its end here: the lock's reply is being held, so the action cannot finish yet.
  auto running = s.run("metadata", en());
  // The answer may go out only after the store has dropped group 501; sent earlier, the action
  // would still find the record and open the slide-out.
  ASSERT_TRUE(runWithClock([&] { return pending && !groups->findById(501); }));
  pending->result(answer);
  run(running);
  EXPECT_TRUE(launched.empty());
  // The service did lock the group, so zero here means that the action unlocked it.
  EXPECT_EQ(locksHeld(), 0u);
}

TEST_F(RecordAdminFrameTest, ARecordGoneFromTheCacheBeforeItsLockIsNotLocked) {
  auto& s = openGroups();
  forget(501);
  ASSERT_TRUE(runWithClock([&] { return !groups->findById(501); }));
  // The selection can still name an id that has left the store, so the action has to look the
  // record up again.
  s.ON_SelectionChanged({501});
  run(s.run("metadata", en()));
  EXPECT_TRUE(launched.empty());
  EXPECT_EQ(locksHeld(), 0u);
}

TEST_F(RecordAdminFrameTest, ALockedFirstRecordStopsEdit) {
  auto& s = openGroups();
  locks.lock(kCustomer, "TavrixUserGroup", 502, 4711);
  // The locked group comes first on purpose, since edit checks only the first of the selection.
  s.ON_SelectionChanged({502, 501});
  run(s.ON_EditClick(nl()));
  EXPECT_TRUE(launched.empty());
  EXPECT_THAT(errors, ElementsAre("Element is vergrendeld"));
  // An empty selection has its own message; the errors are kept from the step before, so both are
  // listed.
  s.ON_SelectionChanged({});
  run(s.ON_EditClick(en()));
  EXPECT_THAT(errors, ElementsAre("Element is vergrendeld", "Select something first"));
}

TEST_F(RecordAdminFrameTest, MetadataOpensTheConnectorsWithTheirPayloads) {
  auto& s = openGroups();
  s.ON_SelectionChanged({502});
  run(s.run("metadata", en()));
  s.ON_SelectionChanged({501, 503});
  run(s.run("metadata", en()));
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[0]->componentTag, "zq-metadata-connector-slideout");
  // One record goes out with its label and a single id under "@rid"; several go to the batch
  // connector with a list under "ids" and no label.
  EXPECT_EQ(launched[0]->payload, R"({"@class":"TavrixUserGroup","label":"Beta","@rid":502})");
  EXPECT_EQ(launched[1]->componentTag, "zq-batch-metadata-connector-slideout");
  EXPECT_EQ(launched[1]->payload, R"({"@class":"TavrixUserGroup","ids":[501,503]})");
}

TEST_F(RecordAdminFrameTest, DuplicateAndAddOpenTheEditorWithANewRecordWithoutLocking) {
  auto& s = openGroups();
  s.ON_SelectionChanged({502});
  run(s.run("duplicate", nl()));
  ASSERT_EQ(launched.size(), 1u);
  auto copy = payloadOf(0);
  // The copy takes the name of its kind in the user's language instead of "Beta", while the
  // description is taken over.
  EXPECT_EQ(copy["name"], "Gebruikersgroep");
  // Id and version 0 make the copy a new record, so saving it cannot overwrite group 502; only
  // copyOfId still points there.
  EXPECT_EQ(copy["id"], 0);
  EXPECT_EQ(copy["version"], 0);
  EXPECT_EQ(copy["copyOfId"], 502);
  EXPECT_EQ(copy["description"], "second");
  // Neither action changes a stored record, so there is nothing to lock.
  EXPECT_EQ(locksHeld(), 0u);
  s.ON_SelectionChanged({});
  run(s.run("add", en()));
  ASSERT_EQ(launched.size(), 2u);
  auto added = payloadOf(1);
  EXPECT_EQ(added["name"], "User-group");
  // A new record gets the session's customer and the known definitions at once, so the editor can
  // lay out its form.
  EXPECT_EQ(added["customerId"], kCustomer);
  EXPECT_EQ(added["metadataDefinitionIds"], nlohmann::json::parse("[901,902]"));
  EXPECT_EQ(calls("tavrixEntityLocks", "lock"), 0u);
}

TEST_F(RecordAdminFrameTest, TheExportOfTwoGroupsIsNamedByCustomerKindAndTimeAndHoldsNoIds) {
  auto& s = openGroups();
  s.ON_SelectionChanged({501, 502});
  run(s.run("export", en()));
  ASSERT_EQ(saved.size(), 1u);
  // The whole name can be compared because the fixture's time is fixed; it runs down to the
  // microseconds.
  EXPECT_EQ(saved[0].first, "Acme_user_groups_2024-03-05_14-07-09-123456.json");
  const auto document = nlohmann::json::parse(saved[0].second);
  ASSERT_EQ(document.size(), 2u);
  for (const auto& group : document) {
    EXPECT_EQ(group["@class"], "TavrixUserGroup");
    // These fields tie a record to its place on the service, so they must not go into a file meant
    // to stand apart from it.
    for (const char* key : {"id", "version", "customerId", "createdAt", "updatedAt", "createdBy", "copyOfId"}) {
      EXPECT_FALSE(group.contains(key)) << key;
    }
    EXPECT_TRUE(group["metadataDefinitionIds"].is_array());
    EXPECT_TRUE(group["userGroupIds"].is_array());
  }
  EXPECT_EQ(document[0]["name"], "Alpha");
  // The line break and two blanks show that the document is written indented.
  EXPECT_NE(saved[0].second.find("\n  {"), std::string::npos);
}

// A customer name that is no file name gives a file name all the same.
TEST_F(RecordAdminFrameTest, TheExportFileNameIsSafe) {
  auto& s = openGroups("../Acme/Noord");
  // Called without a selection, and a file is still saved, which is enough to check its name.
  run(s.run("export", en()));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].first.find('/'), std::string::npos);
  // The slash inside the name becomes an underscore, so "../Acme/Noord" still gives a readable
  // "Acme_Noord" and no path.
  EXPECT_NE(saved[0].first.find("Acme_Noord_user_groups_"), std::string::npos);
}

TEST_F(RecordAdminFrameTest, ItemInfoOpensTheViewerBesideTheList) {
  auto& s = openGroups();
  run(s.ON_ItemInfo(503, en()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-user-group-record-viewer-slideout");
  // The viewer leaves the list usable beside it, unlike the batch editor, which opens modal.
  EXPECT_FALSE(launched[0]->modal);
  EXPECT_EQ(payloadOf(0)["name"], "Gamma");
}

}  // namespace
}  // namespace tavrix::testing
