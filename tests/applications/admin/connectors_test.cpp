// The user and user-group connectors against the fake service: captions by
// class, the single connectors' lists and saves (inactive links kept, a file
// written with its previews rebuilt, closing only on a write the service
// took), the users fetched when few are cached, and the batch runs.

#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "appkit/connectors/zq_user_connector_models.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_user.h"
#include "tests/applications/admin/admin_fixture.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix::testing {
namespace {

using Ids = std::vector<std::int64_t>;
using Strings = std::vector<std::string>;

// Tests of the user and user-group connectors. Records are seeded in the fake service, then cached
// through the stores, and a connector is built over those stores with linkList. Results are read
// back from the service's records, its call log and the list of stopped applications, so a test
// sees what was written and not only what the client believes.
class ConnectorsTest : public AdminFixture {
 public:
  // startAs numbers its own groups from 500 upwards, so these ids stay clear of the "admin" group
  // it seeds.
  static constexpr std::int64_t kA = 601, kOld = 602, kB = 603;
  static constexpr std::int64_t kFolder = 20, kOtherFolder = 21;

  ConnectorsTest() {
    // The id in the event is the second constructor argument of the connector or batch run, for
    // example "connector" or "batch", which is how a test tells which one asked to close.
    subscriptions.push_back(bus.on<ZQApplicationStopEvent>().listen(
        [this](const std::shared_ptr<const ZQApplicationStopEvent>& e) { stopped.push_back(e->id); }));
  }

  // Signed in as an administrator; groups A, B and the inactive "Old";
  // folders 20 and 21, both cached.
  void startAdmin(std::function<void(fake::Json&)> folder = nullptr) {
    // The groups must be seeded before startAs. Its last argument, 3, counts them, so start is
    // told of four groups: these three and "admin". Adding a group here means raising that number
    // too.
    seedGroup(kA, kCustomer, "A", "group A");
    seedGroup(kOld, kCustomer, "Old", "old group", false);
    seedGroup(kB, kCustomer, "B", "group B");
    seedFolder(kFolder, std::nullopt, "Shop");
    seedFolder(kOtherFolder, std::nullopt, "Office");
    // The edit is made to the service's record before the folders are fetched below, so the cached
    // folder carries it as well.
    if (folder) records.change("TavrixFolder", kFolder, folder);
    startAs({"admin"}, "Acme", 3);
    settle(folders->fetch());
  }
  // Seeds the service only. The users store learns of the user by a later fetch, either the test's
  // own or the connector's.
  void seedUser(std::int64_t id, const std::string& name, const std::string& email, bool active = true) {
    auto user = userRecord(id, kCustomer, std::nullopt, std::nullopt, active);
    user->name = name;
    // The e-mail address is what a user entry shows as its text, so the expected lists name
    // addresses and not names.
    user->setField("email", Value(email));
    records.seed("TavrixUser", json(*user));
  }
  // The client and the bus go in as raw pointers, so a list built from these services must not be
  // used once the fixture is gone.
  ZQConnectorServices linkServices() {
    return ZQConnectorServices{.client = &client,
                               .bus = busPtr().get(),
                               .user = model,
                               .customers = customers,
                               .files = files,
                               .folders = folders,
                               .users = users,
                               .userGroups = groups,
                               .definitions = definitions};
  }
  std::unique_ptr<ZQIdList> linkList(ZQUserLinkKind kind, EntityClass klass, bool batch = false) {
    return ZQUserConnectors::list(kind, linkServices(), klass, batch);
  }
  // The label stands in for the record's name: it fills the caption, and a refused save quotes it,
  // as in "'Shop' was not saved".
  std::shared_ptr<ZQConnectorParameters> single(EntityClass klass, std::int64_t id, const std::string& label) {
    auto p = std::make_shared<ZQConnectorParameters>();
    p->setEntityClass(klass);
    p->setRecordId(id);
    p->setLabel(label);
    return p;
  }
  std::shared_ptr<ZQBatchConnectorParameters> batch(EntityClass klass, Ids ids) {
    auto p = std::make_shared<ZQBatchConnectorParameters>();
    p->setEntityClass(klass);
    p->setIds(ids);
    return p;
  }
  // Reads the service's copy, not the client's cache. A record without the key gives an empty
  // list, so Ids{} matches both an absent and an empty list; the record itself must exist.
  Ids stored(const std::string& className, std::int64_t id, const std::string& key) {
    Ids out;
    for (const auto& v : records.find(className, id)->value(key, fake::Json::array())) out.push_back(v.get<std::int64_t>());
    return out;
  }
  std::vector<nlohmann::json> callsOf(const std::string& endpoint, const std::string& method) {
    std::vector<nlohmann::json> out;
    for (const auto& call : service.calls()) {
      // The endpoint is matched as a part of the path.
      if (call.path.find(endpoint) == std::string::npos) continue;
      // With exceptions off, a body that is not JSON parses to a discarded value, which is no
      // object and is skipped below.
      auto body = nlohmann::json::parse(call.body, nullptr, false);
      if (body.is_object() && body.value("method", "") == method) out.push_back(body);
    }
    return out;
  }
  // The condition is never true, so it cannot end the run early. This gives late calls time to
  // arrive before a test counts them, which matters most where it expects no second one.
  void settleAll() { runWithClock([] { return false; }, 400); }
  static Strings texts(ZQUserLinkKind kind, const ZQConnectorEntries& entries, bool batch = false) {
    Strings out;
    for (const auto& e : entries) out.push_back(ZQLinkRecords::entryText(kind, *e, batch));
    return out;
  }
  // Looks groups up by name, "B", whereas texts gives their shown text, "group B".
  ZQConnectorEntries groupsNamed(const Strings& names) {
    ZQConnectorEntries out;
    for (const auto& n : names) out.push_back(groups->findByName(n));
    return out;
  }

  std::vector<std::string> stopped;
};

TEST_F(ConnectorsTest, CaptionsByKindAndRecordClass) {
  struct Case {
    ZQUserLinkKind kind;
    EntityClass klass;
    const char* english;
    const char* dutch;
  };
  // Within this test, users is a link kind and hides the fixture's users store.
  const auto users = ZQUserLinkKind::users, groupsKind = ZQUserLinkKind::userGroups;
  for (const auto& c : std::vector<Case>{
           {users, EntityClass::TavrixMetadataDefinition, "Edit metadata-definition 'X' users",
            "Bewerk metadata-definitie 'X' gebruikers"},
           {users, EntityClass::TavrixFolder, "Edit folder 'X' users", "Bewerk map 'X' gebruikers"},
           {users, EntityClass::TavrixFile, "Edit file 'X' users", "Bewerk bestand 'X' gebruikers"},
           {groupsKind, EntityClass::TavrixUser, "Edit user-groups of user 'X'", "Bewerk gebruikersgroepen van 'X'"},
           {groupsKind, EntityClass::TavrixMetadataDefinition, "Edit metadata-definition 'X' user-groups",
            "Bewerk metadata-definitie 'X' gebruikersgroepen"},
           {groupsKind, EntityClass::TavrixFolder, "Edit folder 'X' user-groups", "Bewerk map 'X' gebruikersgroepen"},
           {groupsKind, EntityClass::TavrixFile, "Edit file 'X' user-groups", "Bewerk bestand 'X' gebruikersgroepen"}}) {
    // No sign-in is needed: a caption comes from the kind, the parameters and the text alone.
    auto p = single(c.klass, 1, "X");
    EXPECT_EQ(ZQUserConnectors::caption(c.kind, *p, en()), c.english);
    EXPECT_EQ(ZQUserConnectors::caption(c.kind, *p, nl()), c.dutch);
  }
  // The user connector has no caption for a user, nor any connector for a card.
  EXPECT_THROW(ZQUserConnectors::caption(users, *single(EntityClass::TavrixUser, 1, "X"), en()), std::exception);
  EXPECT_THROW(ZQUserConnectors::caption(groupsKind, *single(EntityClass::TavrixCard, 1, "X"), en()),
               std::exception);
  EXPECT_EQ(ZQUserConnectors::batchCaption(users, en()), "User");
  EXPECT_EQ(ZQUserConnectors::batchCaption(groupsKind, nl()), "Gebruikersgroep");
  EXPECT_EQ(ZQUserConnectors::modeText(groupsKind, ZQBatchConnectorRun::Mode::add, en()),
            "Add selected usergroups");
  EXPECT_EQ(ZQUserConnectors::modeText(users, ZQBatchConnectorRun::Mode::remove, nl()),
            "Geselecteerde gebruikers verwijderen");
}

TEST_F(ConnectorsTest, AUserGroupConnectorOnAFileKeepsHiddenLinksAndRebuildsThePreviews) {
  startAdmin();
  // Linked: active A, inactive Old, 99 that the store does not hold.
  auto f = shopFile(700, kCustomer, kFolder, "poster.pdf");
  // One link of each sort: shown, hidden because inactive, and unknown. Only the first can be
  // dropped by the user; the other two must survive the save.
  f->userGroupIds = Ids{kA, kOld, 99};
  seedFile(f);
  settle(files->fetchById(Value(std::int64_t{700})));
  auto cached = files->findById(700);
  ASSERT_TRUE(cached);
  ZQConnectorModel connector(linkList(ZQUserLinkKind::userGroups, EntityClass::TavrixFile), "connector",
                             single(EntityClass::TavrixFile, 700, "poster.pdf"));
  connector.start();
  EXPECT_EQ(texts(ZQUserLinkKind::userGroups, connector.chosen()), Strings{"group A"});
  // "Old" is missing here too, so an inactive group can be neither seen nor picked.
  EXPECT_EQ(texts(ZQUserLinkKind::userGroups, connector.available()), (Strings{"admin", "group B"}));
  // The user drops A and picks B.
  run(connector.save(groupsNamed({"B"}), en()));
  settleAll();
  // The chosen ids come first, followed by the hidden links in their old order: A goes, B enters,
  // and 602 and 99 stay.
  EXPECT_EQ(stored("TavrixFile", 700, "userGroupIds"), (Ids{kB, kOld, 99}));
  const auto updates = callsOf("tavrixFilePersister", "update");
  ASSERT_EQ(updates.size(), 1u);
  // An update of a file has to ask for its thumbnails and previews, even when only its links
  // changed.
  EXPECT_TRUE(updates[0].value("withThumbnailsAndPreviews", false)) << updates[0].dump();
  EXPECT_EQ(stopped, Strings{"connector"});
  // The unlock is checked after dispose and another settling, as the call needs time to reach the
  // service.
  connector.dispose();
  settleAll();
  const auto unlocks = callsOf("tavrixEntityLocks", "unlock");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].value("className", ""), "TavrixFile");
}

TEST_F(ConnectorsTest, AConnectorClosesOnlyWhenTheServiceTookTheWrite) {
  startAdmin();
  seedUser(801, "Bo", "bo@acme.test");
  // Bo must be cached before the save, because the entry handed to it is taken from the users
  // store.
  settle(users->fetch());
  // The service answers normally but with false, so this covers a refused write and not a failed
  // call.
  service.handle("tavrixFolderPersister", "update", [](const fake::CallRequest&) -> fake::Json { return false; });
  ZQConnectorModel connector(linkList(ZQUserLinkKind::users, EntityClass::TavrixFolder), "connector",
                             single(EntityClass::TavrixFolder, kFolder, "Shop"));
  connector.start();
  ZQConnectorEntries bo{users->findById(801)};
  run(connector.save(bo, en()));
  settleAll();
  EXPECT_TRUE(stopped.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "'Shop' was not saved");
  EXPECT_EQ(stored("TavrixFolder", kFolder, "userIds"), Ids{});
  // The service takes the next try.
  service.handle("tavrixFolderPersister", "update", [this](const fake::CallRequest& r) -> fake::Json {
    const auto folder = r.arguments.value("folder", fake::Json());
    records.change("TavrixFolder", kFolder, [&](fake::Json& j) { j["userIds"] = folder["userIds"]; });
    return true;
  });
  // The same connector saves again, which shows that a refusal leaves it open and usable.
  run(connector.save(bo, en()));
  settleAll();
  EXPECT_EQ(stored("TavrixFolder", kFolder, "userIds"), Ids{801});
  EXPECT_EQ(stopped, Strings{"connector"});
}

TEST_F(ConnectorsTest, AUserConnectorFetchesTheUsersWhenFewAreCachedAndKeepsInactiveOnes) {
  startAdmin([](fake::Json& j) { j["userIds"] = fake::Json::array({802}); });
  seedUser(801, "Bo", "bo@acme.test");
  seedUser(802, "Cy", "cy@acme.test", false);
  seedUser(803, "Di", "di@acme.test");
  // Guards the premise: at most the signed-in user is cached, so the connector has a reason to
  // fetch.
  ASSERT_LE(users->find().size(), 1u);
  ZQConnectorModel connector(linkList(ZQUserLinkKind::users, EntityClass::TavrixFolder), "connector",
                             single(EntityClass::TavrixFolder, kFolder, "Shop"));
  connector.start();
  // Four are Anna, Bo, Cy and Di. The inactive Cy counts in the store although the connector does
  // not list him.
  runWithClock([&] { return users->find().size() >= 4; });
  // Inactive Cy is linked but shown on neither side.
  EXPECT_EQ(texts(ZQUserLinkKind::users, connector.chosen()), Strings{});
  auto left = texts(ZQUserLinkKind::users, connector.available());
  EXPECT_NE(std::find(left.begin(), left.end(), "bo@acme.test"), left.end());
  EXPECT_EQ(std::find(left.begin(), left.end(), "cy@acme.test"), left.end());
  run(connector.save({users->findById(803)}, en()));
  settleAll();
  // Di was picked and comes first; the hidden link to Cy is appended, so saving does not silently
  // unlink him.
  EXPECT_EQ(stored("TavrixFolder", kFolder, "userIds"), (Ids{803, 802}));
  EXPECT_EQ(stopped, Strings{"connector"});
}

TEST_F(ConnectorsTest, BatchRunsChangeCopiesSkipUnchangedRecordsAndCloseAtOnceWithoutIds) {
  // The first folder already has group B, which makes it the unchanged record of the batch.
  startAdmin([](fake::Json& j) { j["userGroupIds"] = fake::Json::array({kB}); });
  ASSERT_EQ(folders->findById(kFolder)->userGroupIds, Ids{kB});
  auto cached = folders->findById(kOtherFolder);
  // The ids cover three cases: 20 needs no change, 21 does, and 999 is a record that was not
  // seeded.
  ZQBatchConnectorRun run(linkList(ZQUserLinkKind::userGroups, EntityClass::TavrixFolder, true), "batch",
                          batch(EntityClass::TavrixFolder, {kFolder, kOtherFolder, 999}));
  EXPECT_FALSE(run.canSave());
  // A batch offers every active group, B included, although folder 20 already has it: the list
  // does not depend on one record's links.
  EXPECT_EQ(texts(ZQUserLinkKind::userGroups, run.available()), (Strings{"admin", "group A", "group B"}));
  run.setSelected(groupsNamed({"B"}));
  auto saving = run.save();
  // The cached record changes only by the service's notification.
  EXPECT_FALSE(cached->userGroupIds.has_value() && !cached->userGroupIds->empty());
  // The local batch run hides the fixture's method of the same name, hence the explicit this.
  this->run(saving);
  settleAll();
  // All three ids count as done, also the unchanged and the unknown one, while only folder 21
  // causes an update.
  EXPECT_EQ(run.done(), 3u);
  EXPECT_EQ(callsOf("tavrixFolderPersister", "update").size(), 1u);
  EXPECT_EQ(stored("TavrixFolder", kOtherFolder, "userGroupIds"), Ids{kB});
  EXPECT_EQ(stopped, Strings{"batch"});
  run.dispose();
  settleAll();
  const auto unlocks = callsOf("tavrixEntityLocks", "unlockMultiple");
  ASSERT_EQ(unlocks.size(), 1u);
  // The locks are released in a single call that names the ids as they were given, 999 included.
  EXPECT_EQ(unlocks[0]["recordIds"].dump(), "[20,21,999]");

  // Clears the "batch" entry so that the next check sees only the run without ids.
  stopped.clear();
  ZQBatchConnectorRun empty(linkList(ZQUserLinkKind::users, EntityClass::TavrixUser, true), "empty",
                            batch(EntityClass::TavrixUser, {}));
  empty.setSelected({users->findById(kUser)});
  this->run(empty.save());
  // There is no settling before this check: with nothing to write, the run has closed by the time
  // its save completes.
  EXPECT_EQ(stopped, Strings{"empty"});
  EXPECT_EQ(callsOf("tavrixUserPersister", "update").size(), 0u);
}

TEST_F(ConnectorsTest, TheListRuleAddsRecordIdsOnceAndRemovesTheFirstOccurrence) {
  auto record = IDatabaseObject::forClass<TavrixFolder>(EntityClass::TavrixFolder);
  // The repeated 3 shows which occurrence a removal takes.
  record->userIds = Ids{1, 3, 5, 3};
  auto entry = [](std::optional<std::int64_t> id) {
    auto u = IDatabaseObject::forClass<TavrixUser>(EntityClass::TavrixUser);
    u->id = id;
    return std::shared_ptr<IDatabaseObject>(u);
  };
  using M = ZQBatchConnectorRun::Mode;
  const auto usersList = linkList(ZQUserLinkKind::users, EntityClass::TavrixFolder, true);
  const auto groupsList = linkList(ZQUserLinkKind::userGroups, EntityClass::TavrixFolder, true);
  // Removing 3 turns 1, 3, 5, 3 into 1, 5, 3. The 2 is not in the list and is passed over; the
  // result is true because the list changed.
  EXPECT_TRUE(ZQBatchConnectorRun::update(*usersList, *record, M::remove, {entry(3), entry(2)}));
  EXPECT_EQ(record->userIds, (Ids{1, 5, 3}));
  // A missing id, 0 and -4 are not taken as record ids, and 5 is already linked. Nothing changes,
  // so the result is false and a batch has no reason to write.
  EXPECT_FALSE(ZQBatchConnectorRun::update(*usersList, *record, M::add,
                                           {entry(std::nullopt), entry(0), entry(-4), entry(5)}));
  // The record had no group list yet; adding creates it. The list's kind decides which field is
  // changed, so userIds is not involved.
  EXPECT_TRUE(ZQBatchConnectorRun::update(*groupsList, *record, M::add, {entry(8)}));
  EXPECT_EQ(record->userGroupIds, Ids{8});
  // A class that cannot carry the links is refused when the list is built, for a batch and for a
  // single connector alike.
  EXPECT_THROW(linkList(ZQUserLinkKind::users, EntityClass::TavrixAddress, true), std::exception);
  EXPECT_THROW(linkList(ZQUserLinkKind::users, EntityClass::TavrixCard), std::exception);
}

}  // namespace
}  // namespace tavrix::testing
