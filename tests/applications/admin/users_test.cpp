// The users application against the fake service: the user-group filter,
// the role-bound drawer, deleting one and many users with their locks,
// adding from a template user, duplicating and impersonating.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "applications/admin/users/zq_deleting_users_dialog.h"
#include "applications/admin/users/zq_user_templates.h"
#include "applications/admin/users/zq_users_app.h"
#include "applications/admin/users/zq_users_app_state.h"
#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "appkit/dialogs/zq_deleting_files_progress.h"
#include "core/json/json_text.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/folders_store.h"
#include "protocol/records/serializable_model_helper.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/records/tavrix_user_group.h"
#include "tests/applications/admin/admin_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests seed users first and then call openUsers, which signs in, opens the application and waits
// for the store. Users seeded after that need a fetch before the application sees them. Actions go
// through the ON_ handlers and run; the dialogs are scripted by their answers, and results are
// read from launched, dialogs, records and the locks.
class UsersAppTest : public AdminFixture {
 public:
  static constexpr std::int64_t kA = 601, kB = 602;

  // A user of the customer with the groups given (none: no group list).
  void seedUser(std::int64_t id, const std::string& name, std::optional<std::vector<std::int64_t>> groupIds = {},
                std::function<void(TavrixUser&)> more = nullptr) {
    // No group list and an empty one are different cases: the group filter treats them
    // differently, so keep both possible here.
    auto user = userRecord(id, kCustomer, std::nullopt, std::move(groupIds));
    user->name = name;
    // Runs last before the record is stored, so it can also override the name or the groups.
    if (more) more(*user);
    records.seed("TavrixUser", json(*user));
  }
  // Signed in in the groups given; the groups A and B; definitions
  // "active", "name" and "email".
  ZQUsersAppState& openUsers(const std::vector<std::string>& groupNames = {"admin"}) {
    seedDefinitionNamed(901, "active", "BooleanInput");
    seedDefinitionNamed(902, "name");
    seedDefinitionNamed(903, "email");
    seedGroup(kA, kCustomer, "A", "group A");
    seedGroup(kB, kCustomer, "B", "group B");
    startAs(groupNames, "Acme", 2);
    open(usersAppConfig(), users);
    // The signed-in user is among the stored users too, so the list holds one more than a test has
    // seeded.
    runWithClock([&] { return users->length() >= records.count("TavrixUser"); });
    return static_cast<ZQUsersAppState&>(*state);
  }
  ZQUsersAppState& s() { return static_cast<ZQUsersAppState&>(*state); }
  std::vector<std::string> drawer() {
    std::vector<std::string> out;
    for (const auto* e : s().drawerEntries()) {
      out.push_back(e->id);
      // Two leading spaces mark an entry of a submenu, so one flat list shows both the order and
      // the nesting.
      for (const auto* sub : s().subEntries(*e)) out.push_back("  " + sub->id);
    }
    return out;
  }
  void chooseGroups(std::initializer_list<std::int64_t> ids) {
    auto groups = s().filterGroups();
    // Every group is marked true or false, so a new choice replaces the former one and an empty
    // list unmarks all.
    for (auto& g : groups) g->setField("__selected", Value(std::find(ids.begin(), ids.end(), *g->id) != ids.end()));
    s().ON_UserGroupsFilterChanged(groups);
  }
  std::vector<std::string> filtered() {
    std::vector<std::shared_ptr<IDatabaseObject>> all;
    for (const auto& u : users->findAll()) all.push_back(u);
    // With no filter set, all cached users pass. The names are sorted below so that the
    // expectations do not depend on the store's order.
    if (const auto& f = s().filtering()->listFilterImpl3()) all = (*f)(all);
    std::vector<std::string> names;
    for (const auto& u : all) names.push_back(u->name);
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(UsersAppTest, TheGroupFilterCombinesTheChosenGroups) {
  seedUser(1, "in A", std::vector<std::int64_t>{kA});
  seedUser(2, "in B", std::vector<std::int64_t>{kB});
  seedUser(3, "in both", std::vector<std::int64_t>{kA, kB});
  seedUser(4, "in none", std::vector<std::int64_t>{});
  seedUser(5, "no list");
  openUsers();
  chooseGroups({kA, kB});
  struct Case {
    BooleanOperation operation;
    std::vector<std::string> kept;
  };
  // With A and B chosen, any keeps whoever is in at least one, all only who is in both, and not_
  // who is in neither. Anna, the signed-in user, is in neither and shows up there. The user
  // without a group list passes any but not the other two.
  for (const auto& [operation, kept] : std::vector<Case>{
           {BooleanOperation::any, {"in A", "in B", "in both", "no list"}},
           {BooleanOperation::all, {"in both"}},
           {BooleanOperation::not_, {"Anna", "in none"}}}) {
    // Changing the operation is enough to filter anew; the chosen groups stay as they were.
    s().ON_UserGroupsBooleanOperationFilterChanged(operation);
    EXPECT_EQ(filtered(), kept) << name(operation);
  }
  // The marks live on copies; unmarking all removes the filter.
  EXPECT_FALSE(groups->findById(kA)->getField("__selected", Value(false)).asBool());
  chooseGroups({});
  EXPECT_FALSE(s().filtering()->listFilterImpl3());
}

TEST_F(UsersAppTest, TheDrawerFollowsTheRolesAndTheSelection) {
  seedUser(1, "Ann");
  seedUser(2, "Bob");
  openUsers({"manager"});
  // With nothing selected there is no edit, and the submenu lacks its plain export.
  EXPECT_THAT(drawer(), ElementsAre("add", "importExport", "  importSpreadsheet", "  exportSpreadsheet"));
  s().ON_SelectionChanged({1, 2});
  // Selecting two users gives a manager no deletion entry, where an administrator's drawer does
  // have one.
  EXPECT_THAT(drawer(), ElementsAre("edit", "add", "metadata", "userGroups", "importExport", "  importSpreadsheet",
                                    "  exportSpreadsheet", "  export"));
}

// The import takes no lock: it opens unless the first selected user is
// locked by someone else.
TEST_F(UsersAppTest, TheSpreadsheetImportOpensUnlessTheFirstSelectedUserIsLocked) {
  seedUser(1, "Ann");
  seedUser(2, "Bob");
  openUsers();
  run(s().run("importSpreadsheet", en()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-spreadsheet-import-slideout");
  EXPECT_TRUE(launched[0]->modal);
  // With no user selected the target is 0, and the application's id goes along.
  EXPECT_EQ(launched[0]->payload, std::string(R"({"targetId":0,"applicationId":")") + kAppId + R"("})");
  EXPECT_EQ(locksHeld(), 0u);
  // The lock is placed in the fake directly for another user, 4711, and stays until the end of the
  // test.
  locks.lock(kCustomer, "TavrixUser", 1, 4711);
  s().ON_SelectionChanged({1, 2});
  run(s().run("importSpreadsheet", en()));
  // Still one: the locked Ann comes first in the selection, so the second import did not open.
  EXPECT_EQ(launched.size(), 1u);
  EXPECT_THAT(errors, ElementsAre("Item is locked"));
  // The same two users in the other order. Bob is first now, and Ann's lock no longer matters.
  s().ON_SelectionChanged({2, 1});
  run(s().run("importSpreadsheet", en()));
  EXPECT_EQ(launched.size(), 2u);
  EXPECT_EQ(locksHeld(), 1u) << "only the other user's lock";
}

TEST_F(UsersAppTest, AnAdministratorDeletesOneUserOrSeveral) {
  seedUser(1, "Ann");
  seedUser(2, "Bob");
  seedUser(3, "Cas");
  seedUser(4, "Dirk");
  openUsers();
  s().ON_SelectionChanged({1});
  EXPECT_THAT(drawer(), ::testing::Contains("  deleteUser"));
  // Two answers for two runs: Ann survives the first and is deleted by the second. The selection
  // is not made again in between, so it has to outlast a "no".
  dialogs->answers = {"no", "yes"};
  run(s().run("deleteUser", en()));
  EXPECT_EQ(dialogs->questions.at(0).text, "Delete user 'Ann'");
  // The question mark is added only for display; the stored text has none.
  EXPECT_EQ(ZQYesNoDialog::questionText(dialogs->questions.at(0).text), "Delete user 'Ann'?");
  EXPECT_EQ(locksHeld(), 0u) << "no gives the lock back";
  run(s().run("deleteUser", nl()));
  EXPECT_EQ(dialogs->questions.at(1).text, "Verwijder gebruiker 'Ann'");
  EXPECT_FALSE(records.find("TavrixUser", 1).has_value());
  EXPECT_EQ(locksHeld(), 0u) << "the deleted user's lock goes back";
  s().ON_SelectionChanged({2, 3, 4});
  // The entry's id changes with the number selected: deleteUser for one, deleteUsers for several.
  EXPECT_THAT(drawer(), ::testing::Contains("  deleteUsers"));
  dialogs->answers = {"no"};
  run(s().run("deleteUsers", en()));
  EXPECT_EQ(dialogs->questions.at(2).text, "Delete 3 users");
  EXPECT_EQ(locksHeld(), 0u);
  // After a "no" the deleting dialog must not even open.
  EXPECT_THAT(dialogs->deleting, IsEmpty());
}

// Cancel during the fourth of ten deletions: that one completes, six stay,
// and no lock is left.
TEST_F(UsersAppTest, CancelDuringTheFourthOfTenDeletionsLeavesSixUsersNoneLocked) {
  AdminIds ids;
  for (int i = 1; i <= 10; ++i) {
    seedUser(i, "user " + std::to_string(i));
    ids.push_back(i);
  }
  openUsers();
  dialogs->answers = {"yes"};
  // Stands in for the deleting dialog but runs the application's real progress against the fake
  // service, so the deletions, the cancel and the unlocking are the real ones.
  dialogs->deletingAnswer = [this](const AdminIds& given) {
    auto progress = ZQDeletingUsersDialog::progress(client, kCustomer, given, [this](std::exception_ptr) { ++reported; });
    // The listener holds a plain pointer: a shared one, stored in the progress it points to, would
    // keep that object alive for good.
    progress->addListener([p = progress.get()] {
      // The cancelled check keeps this to one cancel, even if the listener is called again while
      // the count is still four.
      if (p->processed() == 4 && !p->cancelled()) p->cancel();
    });
    // The continuation holds the shared pointer, which keeps the progress alive until its run has
    // ended.
    return progress->run().then([progress](const std::string& answer) { return answer; });
  };
  s().ON_SelectionChanged(ids);
  run(s().run("deleteUsers", en()));
  ASSERT_EQ(dialogs->deleting.size(), 1u);
  // Only ids 1 to 10 are looked up, so Anna does not disturb the count: ten less the four
  // processed is six.
  std::size_t left = 0;
  for (int i = 1; i <= 10; ++i) left += records.find("TavrixUser", i).has_value() ? 1 : 0;
  EXPECT_EQ(left, 6u);
  EXPECT_EQ(locksHeld(), 0u);
  // A cancel counts as a normal end, not as an error.
  EXPECT_EQ(reported, 0);
}

TEST_F(UsersAppTest, AddStartsFromATemplateUser) {
  seedUser(1, "Ann");
  openUsers();
  run(s().run("add", en()));
  // With only Ann and Anna there is no user whose name starts with a star, so the choice is not
  // even offered.
  EXPECT_THAT(dialogs->templates, IsEmpty());
  EXPECT_TRUE(launched.empty()) << "without a template user nothing opens";

  // The template carries one definition, a group, an email and a sign-in account, to show which of
  // these a new user takes over.
  seedUser(2, "* Shop", std::vector<std::int64_t>{kB}, [](TavrixUser& u) {
    u.metadataDefinitionIds = std::vector<std::int64_t>{903};
    u.setField("email", Value("shop@acme.test"));
    u.userInfo = 77;
  });
  // Seeded after the application opened, so the store has to be read again before Add can find it.
  settle(users->fetch());
  EXPECT_EQ(ZQUserTemplates::displayName("* Shop"), "Shop");
  // Only the first star goes, together with a space right after it: "** Two" keeps its second
  // star.
  EXPECT_EQ(ZQUserTemplates::displayName("** Two"), "* Two");
  // A bare star stands for a plain user without a template. It gets the default name in the given
  // language and all three seeded definitions.
  dialogs->templateAnswer = "*";
  run(s().run("add", nl()));
  ASSERT_EQ(launched.size(), 1u);
  auto plain = nlohmann::json::parse(launched[0]->payload);
  EXPECT_EQ(plain["name"], "Gebruiker");
  EXPECT_EQ(plain["metadataDefinitionIds"], nlohmann::json::parse("[901,902,903]"));
  EXPECT_EQ(plain["customerId"], kCustomer);

  dialogs->templateAnswer = "* Shop";
  run(s().run("add", en()));
  ASSERT_EQ(launched.size(), 2u);
  // Ann is not offered, as her name has no star.
  EXPECT_THAT(dialogs->templates.back(), ElementsAre("* Shop"));
  auto made = SerializableModelHelper::fromJson<TavrixUser>(jsonDecode(launched[1]->payload));
  // The group and the email come from the template, but the name starts empty and the sign-in
  // account is dropped, so two users never share one.
  EXPECT_EQ(made->name, "");
  EXPECT_TRUE(made->active);
  EXPECT_EQ(made->userGroupIds, std::vector<std::int64_t>{kB});
  EXPECT_EQ(made->getField("email").toString(), "shop@acme.test");
  EXPECT_FALSE(made->userInfo.has_value());
  // No answer at all means that the choice was cancelled, which differs from the bare star.
  dialogs->templateAnswer.reset();
  run(s().run("add", en()));
  EXPECT_EQ(launched.size(), 2u) << "a cancelled choice adds nothing";
}

TEST_F(UsersAppTest, ADuplicateHasNoSignInAccount) {
  seedUser(1, "Ann", {}, [](TavrixUser& u) { u.userInfo = 55; });
  openUsers();
  s().ON_SelectionChanged({1});
  run(s().run("duplicate", en()));
  ASSERT_EQ(launched.size(), 1u);
  auto copy = nlohmann::json::parse(launched[0]->payload);
  EXPECT_EQ(copy["name"], "User");
  // Ann's account 55 must not go to the copy. Here it is sent as 0, while a user made from a
  // template has none at all.
  EXPECT_EQ(copy["userInfo"], 0);
  EXPECT_EQ(copy["copyOfId"], 1);
}

TEST_F(UsersAppTest, TheUserGroupsEntryOpensTheConnectors) {
  seedUser(1, "Ann");
  seedUser(2, "Bob");
  openUsers();
  s().ON_SelectionChanged({1});
  run(s().run("userGroups", en()));
  // The first connector holds Ann's lock while it is open.
  s().ON_SelectionChanged({2, kUser});
  // Ann is left out of this selection, so her lock cannot stand in the way of the second
  // connector.
  run(s().run("userGroups", en()));
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[0]->componentTag, "zq-user-group-connector-slideout");
  // One user is passed by label and id, several by their ids only. The payloads are compared as
  // text, so the order of the keys counts as well.
  EXPECT_EQ(launched[0]->payload, R"({"@class":"TavrixUser","label":"Ann","@rid":1})");
  EXPECT_EQ(launched[1]->componentTag, "zq-batch-user-group-connector-slideout");
  EXPECT_EQ(launched[1]->payload, R"({"@class":"TavrixUser","ids":[2,70]})");
}

TEST_F(UsersAppTest, ImpersonationAnnouncesTheUserAndGoesBack) {
  // Without a name, the announcement falls back on the id: "User '7'".
  seedUser(7, "");
  seedUser(8, "Bob", std::vector<std::int64_t>{500});
  openUsers();
  s().ON_ImpersonateUser(7, en());
  ASSERT_TRUE(model->impersonateUser());
  EXPECT_EQ(model->impersonateUser()->id, 7);
  // Impersonating also selects the user in the list.
  EXPECT_THAT(s().selectedRecordIds(), ElementsAre(7));
  s().ON_ImpersonateUser(7, en());  // the user already impersonated: only selected
  s().ON_ImpersonateUser(std::nullopt, nl());
  EXPECT_FALSE(model->impersonateUser());
  // The alerts arrive later, so the test waits for two. Had the repeated call been announced, its
  // alert would come second and break the order checked below.
  runWithClock([&] { return alerts.size() >= 2; });
  EXPECT_THAT(alerts, ElementsAre("Switching to user 'User '7''", "Omschakelen naar gebruiker 'Anna'"));
}

// A manager may take the place of users whose groups it holds itself, not
// of an administrator's.
TEST_F(UsersAppTest, AManagerCannotTakeAnAdministratorsPlace) {
  openUsers({"manager"});
  // Seeded after sign-in, so the manager is not a member of this administrators' group.
  seedGroup(700, kCustomer, "admin", "admin");
  seedUser(8, "Ada", std::vector<std::int64_t>{700});
  seedUser(9, "Mo", std::vector<std::int64_t>{500});
  settle(users->fetch());
  EXPECT_TRUE(s().shouldRenderImpersonateUserIcon());
  EXPECT_FALSE(s().mayImpersonate(8));
  EXPECT_TRUE(s().mayImpersonate(9));
  // The handler is called directly, past the check the icon would use, and has to refuse by
  // itself.
  s().ON_ImpersonateUser(8, en());
  EXPECT_FALSE(model->impersonateUser());
  s().ON_ImpersonateUser(9, en());
  ASSERT_TRUE(model->impersonateUser());
  EXPECT_EQ(model->impersonateUser()->id, 9);
}

TEST_F(UsersAppTest, TheExportWritesLinksAsPathsAndLeavesOutWhatTheServiceCannotPlace) {
  // The definition's type, not the field's name, tells the export that a value is a link to be
  // written as a path.
  seedDefinitionNamed(930, "userShopDnaLinks", "DnaLinks");
  seedDefinitionNamed(931, "userShopDnaLink", "DnaLink");
  seedDefinitionNamed(932, "homeFolder", "FolderLink");
  seedFolder(40, std::nullopt, "DNA");
  seedFile(shopFile(41, kCustomer, 40, "Centrum.dna"));
  seedFile(shopFile(42, kCustomer, 40, "Haven.dna"));
  seedUser(1, "Ann", {}, [](TavrixUser& u) {
    // No file has id 999, so it drops out of the list while 41 and 42 keep their order. Likewise
    // no folder has id 777.
    u.setField("userShopDnaLinks", Value::intList({41, 999, 42}));
    u.setField("userShopDnaLink", Value(std::int64_t{41}));
    u.setField("homeFolder", Value(std::int64_t{777}));
  });
  openUsers();
  s().ON_SelectionChanged({1});
  run(s().run("export", en()));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].first, "Acme_users_2024-03-05_14-07-09-123456.json");
  const auto document = nlohmann::json::parse(saved[0].second);
  ASSERT_EQ(document.size(), 1u);
  std::map<std::string, nlohmann::json> rows;
  // Indexed by key, so the checks do not depend on the order of the metadata rows.
  for (const auto& row : document[0]["metadata"]) rows[row.value("key", "")] = row;
  EXPECT_EQ(rows["userShopDnaLinks"]["value"], nlohmann::json::parse(R"(["DNA/Centrum.dna","DNA/Haven.dna"])"));
  // A single link becomes a plain text, not a list of one.
  EXPECT_EQ(rows["userShopDnaLink"]["value"], "DNA/Centrum.dna");
  // A folder the service cannot place keeps its value.
  EXPECT_EQ(rows["homeFolder"]["value"].dump().find("777") != std::string::npos, true) << rows["homeFolder"].dump();
  // The ids that tie a row to this customer's records are left out, as they mean nothing
  // elsewhere.
  for (const char* key : {"id", "customerId", "belongsToId", "definitionId"}) {
    EXPECT_FALSE(rows["userShopDnaLinks"].contains(key)) << key;
  }
  EXPECT_FALSE(document[0].contains("loginAt"));
}

TEST_F(UsersAppTest, TheShopsFilesArePreloadedWhenNoneAreCached) {
  seedFolder(40, std::nullopt, "DNA");
  seedFile(shopFile(41, kCustomer, 40, "Centrum.dna"));
  seedFile(shopFile(42, kCustomer, 40, "Haven.dna"));
  openUsers();
  // No test code fetches the files: opening the application has to load them. The assertion stops
  // the test if they do not arrive, since the lookups below rely on them.
  ASSERT_TRUE(runWithClock([&] { return files->length() == 2; }));
  auto dna = folders->findByName("DNA");
  ASSERT_TRUE(dna);
  // Both files are found through their parent folder, so the folders must have been loaded too.
  EXPECT_EQ(files->findIds({.parentId = Value(*dna->id)}).size(), 2u);
}

}  // namespace
}  // namespace tavrix::testing
