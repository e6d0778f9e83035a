// The administration record editors' rounds against the fake service: the
// user's password (checked on its typed length, sent as "x"s on Validate
// and as Base64 on Save, never kept in the record), the count of invalid
// fields, insert against update, and a customer saved without the
// effective customer's definitions.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/admin/slideouts/zq_admin_record_editor_round.h"
#include "applications/admin/slideouts/zq_admin_record_kinds.h"
#include "applications/admin/slideouts/zq_admin_own_definitions.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_user.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_user_group.h"
#include "protocol/records/tavrix_user_setting.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"

namespace tavrix::testing {
namespace {

using Strings = std::vector<std::string>;

// The fixture holds one round at a time. open() builds it around a record and a store, and the
// test then calls check() or store() and lets finish() run the calls to their end. What the user
// would see comes from takeEvents(), what the service was sent from callsOf().
class AdminEditorRoundTest : public SlideoutsFixture {
 public:
  void SetUp() override {
    addDefinition(901, "name", "TextInput");
    startSession();
    users = std::make_shared<UsersStore>(client, bus, model);
  }
  void TearDown() override {
    // The round goes first because it works with the store, and the store goes before the base
    // fixture takes down what both were built on.
    if (round) round->dispose();
    users->dispose();
    SlideoutsFixture::TearDown();
  }
  // The returned reference belongs to the round member: it ends at the next open() or at
  // round.reset(). The form's data is a copy, so edits in the form do not touch the record passed
  // in.
  ZQAdminRecordEditorRound& open(ZQAdminRecordKind kind, std::shared_ptr<IDatabaseObject> record,
                                 std::shared_ptr<RecordStoreBase> store) {
    round = std::make_unique<ZQAdminRecordEditorRound>(kind, services(), info(), record, store);
    round->setForm(form());
    data = ZQSlideoutRecords::copyOf(*record);
    return *round;
  }
  std::shared_ptr<TavrixUser> newUser(const std::string& name) {
    auto user = IDatabaseObject::forClass<TavrixUser>(EntityClass::TavrixUser);
    user->name = name;
    user->customerId = kCustomer;
    return user;
  }
  // The "password" row of the user in the last call of the method.
  std::string sentPassword(const std::string& method) {
    // Three results must be kept apart: "(no call)" when the method was never called, an empty
    // text when the user went out without a password, and otherwise the value sent. Only the last
    // call counts.
    auto calls = callsOf("tavrixUserPersister", method);
    if (calls.empty()) return "(no call)";
    const auto& user = calls.back()["user"];
    for (const auto& row : user.value("metadata", nlohmann::json::array())) {
      if (row.value("key", "") == "password") return row.value("value", "");
    }
    return "";
  }
  static bool holdsPassword(const IDatabaseObject& record) { return !record.getField("password").isNull(); }

  std::shared_ptr<UsersStore> users;
  std::unique_ptr<ZQAdminRecordEditorRound> round;
};

TEST_F(AdminEditorRoundTest, APasswordGoesOutAsXsOnValidateAndAsBase64OnSave) {
  auto& r = open(ZQAdminRecordKind::user, newUser("Ann"), users);
  // Eight typed characters, so Validate must send eight "x"s: the service can check the length
  // without seeing the password.
  r.setPassword("geheim12");
  r.check(en);
  finish();
  EXPECT_EQ(sentPassword("validate"), "xxxxxxxx");
  EXPECT_EQ(takeEvents(), Strings{"ok All fields are valid"});
  EXPECT_FALSE(holdsPassword(*r.record())) << "the record keeps no password after Validate";
  r.store(en);
  finish();
  // Saving validates again before it inserts, and this time with the real value, so both calls
  // carry the same Base64 text.
  EXPECT_EQ(sentPassword("validate"), "Z2VoZWltMTI=");
  EXPECT_EQ(sentPassword("insert"), "Z2VoZWltMTI=");
  EXPECT_EQ(takeEvents(), Strings{"stop editor"});
  // The password may exist only in the record that is sent; the round's own record must not have
  // it after a save either.
  EXPECT_FALSE(holdsPassword(*r.record()));
}

// The length rule counts the typed characters, not the Base64 text.
TEST_F(AdminEditorRoundTest, AShortPasswordIsRefusedBeforeAnythingIsSaved) {
  auto& r = open(ZQAdminRecordKind::user, newUser("Ann"), users);
  // Four characters are too few, yet their Base64 text "YWJjZA==" has eight, as many as the
  // accepted "geheim12" has typed. Counting after encoding would let this password through.
  r.setPassword("abcd");
  r.store(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"error 1 invalid field"});
  EXPECT_TRUE(callsOf("tavrixUserPersister", "insert").empty());
  // The text has eleven characters but thirteen bytes in UTF-8, since ö and é take two each.
  // Counting bytes would give the wrong length.
  EXPECT_EQ(ZQAdminRecordEditorRound::characters("wachtwoördé"), 11u);
  // Two bytes end in one "=" and a single byte in two, which covers both kinds of padding.
  EXPECT_EQ(ZQAdminRecordEditorRound::base64("ab"), "YWI=");
  EXPECT_EQ(ZQAdminRecordEditorRound::base64("a"), "YQ==");
}

TEST_F(AdminEditorRoundTest, AnEmptyPasswordIsNeverSent) {
  auto& r = open(ZQAdminRecordKind::user, newUser("Ann"), users);
  r.setPassword("");
  r.store(en);
  finish();
  // The empty text also shows that the insert took place, since without a call the helper gives
  // "(no call)". An empty password is thus no length error: it is left out and the user is saved.
  EXPECT_EQ(sentPassword("insert"), "");
}

TEST_F(AdminEditorRoundTest, InvalidFieldsAreCountedByPathAndPathlessErrorsCount) {
  // The paths are what the service reports, the text is the one event the round must give for
  // them.
  struct Case {
    std::vector<std::string> paths;
    std::string said;
  };
  // Both fields stand in the form: the count alone marks them.
  editors.emplace("name", FormEditor(Value()));
  editors.emplace("description", FormEditor(Value()));
  // Three errors on two paths count as two fields, because "/name" is counted once. An error with
  // an empty path belongs to no field but still counts as one, so that the record is not called
  // valid.
  for (const auto& c : std::vector<Case>{{{"/name", "/name", "/description"}, "error 2 invalid fields"},
                                         {{""}, "error 1 invalid field"},
                                         {{}, "ok All fields are valid"}}) {
    // Each pass replaces the handler, and the paths are captured by value so that the handler does
    // not depend on the loop's case.
    service.handle("tavrixUserGroupPersister", "validate", [paths = c.paths](const fake::CallRequest&) -> fake::Json {
      auto report = fake::Json::array();
      for (const auto& p : paths) {
        report.push_back({{"__className__", "TavrixValidationError"}, {"instancePath", p}, {"message", "bad"}});
      }
      return fake::Json{{"__className__", "TavrixValidationResult"}, {"report", report}};
    });
    auto group = IDatabaseObject::forClass<TavrixUserGroup>(EntityClass::TavrixUserGroup);
    group->name = "Alpha";
    auto& r = open(ZQAdminRecordKind::userGroup, group, groups);
    r.check(en);
    finish();
    EXPECT_EQ(takeEvents(), Strings{c.said});
    // The round is taken down before the next pass opens another on the same form.
    round->dispose();
    round.reset();
  }
}

TEST_F(AdminEditorRoundTest, ANewGroupIsInsertedAndAStoredOneUpdated) {
  seedGroup(501, kCustomer, "Alpha", "first");
  settle(groups->fetch());
  auto fresh = IDatabaseObject::forClass<TavrixUserGroup>(EntityClass::TavrixUserGroup);
  fresh->name = "New";
  // A new record's caption is the kind alone, even though the group already has the name "New"; a
  // stored record's caption adds its name in quotes.
  EXPECT_EQ(zqAdminRecordKind(ZQAdminRecordKind::userGroup).caption(fresh.get(), TextLanguage::en, false), "User-group");
  // The group has no id from the service yet, and that decides for insert.
  open(ZQAdminRecordKind::userGroup, fresh, groups).store(en);
  finish();
  EXPECT_EQ(callsOf("tavrixUserGroupPersister", "insert").size(), 1u);
  round->dispose();
  // This record came from the store with id 501, so the same call now has to end in an update.
  auto stored = groups->findById(501);
  EXPECT_EQ(zqAdminRecordKind(ZQAdminRecordKind::userGroup).caption(stored.get(), TextLanguage::nl, false),
            "Gebruikersgroep 'Alpha'");
  open(ZQAdminRecordKind::userGroup, stored, groups).store(en);
  finish();
  EXPECT_EQ(callsOf("tavrixUserGroupPersister", "update").size(), 1u);
}

TEST_F(AdminEditorRoundTest, AnotherCustomerIsSavedWithoutTheEffectiveCustomersDefinitions) {
  // Definition 901 belongs to the session's effective customer, 4242 does not. Saving customer 8
  // drops 901 and sends [4242]; saving the effective customer itself sends both.
  for (const bool own : {false, true}) {
    auto customer = customerRecord(own ? kCustomer : 8, own ? "Bakery" : "Other");
    customer->metadataDefinitionIds = std::vector<std::int64_t>{901, 4242};
    records.seed("TavrixCustomer", json(*customer));
    // The customer has to be in the store, as it would be when an editor opens on it.
    settle(customers->fetchById(Value(*customer->id)));
    open(ZQAdminRecordKind::customer, customer, customers).store(en);
    finish();
    // The calls of both passes pile up in one list, so the last one is this pass's.
    const auto sent = callsOf("tavrixCustomerPersister", "update").back()["customer"]["metadataDefinitionIds"];
    EXPECT_EQ(sent, own ? nlohmann::json::parse("[901,4242]") : nlohmann::json::parse("[4242]")) << own;
    round->dispose();
    round.reset();
  }
}

// An editor or viewer of another customer lays its form out by that
// customer's own definitions: its buttons wait for their fetch, and the store
// goes with the slide-out. Every other record uses the session's
// definitions, and the editor's save still leaves out the effective
// customer's ones.
TEST_F(AdminEditorRoundTest, AnotherCustomerIsShownByItsOwnDefinitionsWhileBusy) {
  // The definition is seeded for customer 8 on the service only. Finding "region" therefore proves
  // that a store was fetched for that customer.
  auto region = definition(4242, "region", "TextInput");
  region->customerId = 8;
  records.seed("TavrixMetadataDefinition", json(*region));
  // The bus belongs to the fixture, so the shared pointer gets a deleter that does nothing; the
  // default one would delete an object it does not own.
  const std::shared_ptr<EventBus> sharedBus(&bus, [](EventBus*) {});
  struct Case {
    ZQAdminRecordKind kind;
    std::int64_t id;
    bool editor;
    bool own;
  };
  // Own definitions are wanted only for a customer record with an id that is not the effective
  // customer's. Id 0 is a new customer with nothing to fetch, and a user group with id 8 shows
  // that the kind counts and not the number alone.
  for (const Case& c : {Case{ZQAdminRecordKind::customer, 8, false, true},
                        Case{ZQAdminRecordKind::customer, kCustomer, false, false},
                        Case{ZQAdminRecordKind::customer, 0, false, false},
                        Case{ZQAdminRecordKind::userGroup, 8, false, false},
                        Case{ZQAdminRecordKind::customer, 8, true, true},
                        Case{ZQAdminRecordKind::customer, kCustomer, true, false},
                        Case{ZQAdminRecordKind::customer, 0, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.id << (c.editor ? " editor" : " viewer"));
    auto record = customerRecord(c.id, "Other");
    if (c.editor) {
      record->metadataDefinitionIds = std::vector<std::int64_t>{901, 4242};
      // A new customer has no row on the service, so only stored ones are seeded and fetched.
      if (c.id > 0) {
        records.seed("TavrixCustomer", json(*record));
        settle(customers->fetchById(Value(c.id)));
      }
      open(c.kind, record, customers);
    }
    int changed = 0;
    // For an editor the record is the one the round holds, as in the application's slide-out; for
    // a viewer it is the record itself. The callback counts how often the definitions are reported
    // as changed.
    ZQAdminOwnDefinitions own(c.kind, c.editor ? *round->record() : *record, &client, sharedBus, model, definitions,
                              [&] { ++changed; });
    // This must be checked before finish() runs the loop: the fetch is still open here, and
    // afterwards busy() is false in every case.
    EXPECT_EQ(own.busy(), c.own);
    EXPECT_EQ(own.ownStore(), c.own);
    finish();
    EXPECT_FALSE(own.busy());
    // The callback comes once when the own definitions have arrived, and not at all when the
    // session's are used.
    EXPECT_EQ(changed, c.own ? 1 : 0);
    EXPECT_EQ(own.store()->findByName("region") != nullptr, c.own);
    EXPECT_EQ(own.store() == definitions, !c.own);
    if (c.editor && c.id == 8) {
      // Saved while the customer's own store is still alive, to show that the save goes by the
      // session's definitions: 901 is dropped and 4242 stays, although the form was laid out by
      // 4242.
      round->store(en);
      finish();
      const auto updates = callsOf("tavrixCustomerPersister", "update");
      ASSERT_FALSE(updates.empty());
      EXPECT_EQ(updates.back()["customer"]["metadataDefinitionIds"], nlohmann::json::parse("[4242]"));
    }
    if (round) round->dispose();
    round.reset();
    own.dispose();
    // After dispose() the session's store is given again, so a late caller does not get the store
    // that has gone.
    EXPECT_EQ(own.store(), definitions);
  }
  // Customer 8's definition must never have leaked into the session's store.
  EXPECT_FALSE(definitions->findByName("region"));
}

// Two customers with one e-mail domain would put new users into either: a
// copy that keeps its source's domain is refused on Validate and on Save.
TEST_F(AdminEditorRoundTest, ACustomerWithAnotherCustomersDomainIsRefused) {
  auto other = customerRecord(8, "Other");
  other->emailDomain = "other.nl";
  records.seed("TavrixCustomer", json(*other));
  // The check compares with customers in the store, so the other customer has to be fetched first.
  settle(customers->fetchById(Value(8)));
  // Without an editor of the field the message names the field and says why.
  const std::string refused =
      "error 1 invalid field, not on the form: emailDomain: The e-mail domain 'other.nl' is already the domain of "
      "customer 'Other'";
  // "Other.NL" clashes with "other.nl", so case does not count. With an editor for the field the
  // message is only the count, as the field itself can show the error; without one it has to name
  // the field.
  for (const auto& [domain, shown, said] : std::vector<std::tuple<std::string, bool, std::string>>{
           {"Other.NL", false, refused},
           {"Other.NL", true, "error 1 invalid field"},
           {"new.nl", false, "ok All fields are valid"}}) {
    auto copy = customerRecord(0, "Customer");
    copy->emailDomain = domain;
    // The editors stay from one pass to the next, and one left over would turn the long message
    // into the short one.
    editors.clear();
    if (shown) editors.emplace("emailDomain", FormEditor(Value(domain)));
    auto& r = open(ZQAdminRecordKind::customer, copy, customers);
    r.check(en);
    finish();
    EXPECT_EQ(takeEvents(), Strings{said}) << domain;
    round->dispose();
    round.reset();
  }
  // The same refusal on Save must stop the insert, and the whole message, reason included, follows
  // the language passed in.
  auto copy = customerRecord(0, "Customer");
  copy->emailDomain = "other.nl";
  open(ZQAdminRecordKind::customer, copy, customers).store(nl);
  finish();
  EXPECT_TRUE(callsOf("tavrixCustomerPersister", "insert").empty());
  EXPECT_EQ(takeEvents(), Strings{"error 1 foutief veld, niet in het formulier: emailDomain: Het e-mail domein "
                                  "'other.nl' is al het domein van klant 'Other'"});
}

// An administrator's session: the users store holds the customer's users.
class AdminEditorRoundAsAdministratorTest : public AdminEditorRoundTest {
 public:
  // The base SetUp is not called, because it would start the session without the group; the
  // "admin" group must be seeded before the session that names it.
  void SetUp() override {
    addDefinition(901, "name", "TextInput");
    seedGroup(500, kCustomer, "admin", "Administrators");
    startSession(1, std::vector<std::int64_t>{500});
    users = std::make_shared<UsersStore>(client, bus, model);
  }
};

// A user signs in by e-mail address: a new user or an edited one that takes
// another user's address is refused, whatever its case and blanks; the
// user's own address and a free one pass.
TEST_F(AdminEditorRoundAsAdministratorTest, AUserWithAnotherUsersEmailAddressIsRefused) {
  auto bea = userRecord(41, kCustomer, std::nullopt);
  bea->name = "Bea";
  bea->setField("email", Value(std::string("bea@example.nl")));
  records.seed("TavrixUser", json(*bea));
  // The users the application's store holds.
  struct HeldUsers final : UsersStore {
    using UsersStore::UsersStore;
    using RecordStoreBase::putQuietly;
  };
  // The subclass only makes putQuietly() public, so that the test can place Bea in the store
  // directly, without a fetch.
  auto held = std::make_shared<HeldUsers>(client, bus, model);
  held->putQuietly(bea);
  // TearDown disposes just the store the member points to, so the old one has to be disposed
  // before it is replaced.
  users->dispose();
  users = held;
  // Without Bea in the store there would be no address to clash with, and the refusals below would
  // fail for the wrong reason.
  ASSERT_TRUE(users->findModelById(41));
  editors.emplace("email", FormEditor(Value()));
  struct Case {
    std::int64_t id;
    std::string email;
    std::string said;
  };
  // Id 0 is a new user and 42 another existing one; both are refused Bea's address. Id 41 is Bea
  // herself, so her own address passes. An empty address is no clash.
  for (const auto& c : std::vector<Case>{
           {0, " Bea@Example.NL ", "error 1 invalid field"},
           {42, "bea@example.nl", "error 1 invalid field"},
           {41, "bea@example.nl", "ok All fields are valid"},
           {0, "ann@example.nl", "ok All fields are valid"},
           {0, "", "ok All fields are valid"}}) {
    auto user = newUser("Ann");
    user->id = c.id;
    user->setField("email", Value(c.email));
    auto& r = open(ZQAdminRecordKind::user, user, users);
    r.check(en);
    finish();
    EXPECT_EQ(takeEvents(), Strings{c.said}) << c.id << " " << c.email;
    if (c.said.starts_with("error")) {
      ASSERT_TRUE(r.report() && !r.report()->report.empty());
      EXPECT_EQ(r.report()->report.back()->message,
                "The e-mail address 'bea@example.nl' is already the address of user 'Bea'");
    }
    round->dispose();
    round.reset();
  }
  // Save makes the same check as Validate, so the insert must not be reached.
  auto user = newUser("Ann");
  user->setField("email", Value(std::string("bea@example.nl")));
  open(ZQAdminRecordKind::user, user, users).store(en);
  finish();
  EXPECT_TRUE(callsOf("tavrixUserPersister", "insert").empty());
}

// The user settings application hands its editor the setting's JSON text,
// a class the record model helper does not build: the slide-out reads it
// through the setting's own reader rather than failing to build.
TEST_F(AdminEditorRoundTest, AUserSettingsJsonPayloadGivesTheSetting) {
  ValueMap parameters;
  parameters.set("payload", Value(std::string(R"({"__className__":"TavrixUserSetting","id":44,"customerId":1,)"
                                              R"("userId":7,"name":"zq-demo","setting":"{}","active":true,"version":3,)"
                                              R"("createdAt":"2025-09-01T08:00:00.000Z"})")));
  auto store = std::make_shared<UserSettingsStore>(client, bus, model);
  // The payload is text rather than a record, so the class name passed along tells which reader
  // has to build it.
  auto read = ZQSlideoutRecords::payloadRecord(&parameters, *store, "TavrixUserSetting");
  auto setting = std::dynamic_pointer_cast<TavrixUserSetting>(read);
  ASSERT_TRUE(setting);
  EXPECT_EQ(setting->id, 44);
  EXPECT_EQ(setting->name, "zq-demo");
  EXPECT_EQ(setting->userId, 7);
  auto copy = std::dynamic_pointer_cast<TavrixUserSetting>(ZQSlideoutRecords::copyOf(*setting));
  ASSERT_TRUE(copy);
  // The editor must work on an object of its own: a shared one would let unsaved edits show in the
  // original.
  EXPECT_NE(copy.get(), setting.get());
  EXPECT_EQ(copy->version, 3);
  store->dispose();
}

}  // namespace
}  // namespace tavrix::testing
