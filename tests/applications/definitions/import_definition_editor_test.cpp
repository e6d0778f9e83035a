// The import definition editor's round against the fake service: the
// general settings' made-up definitions, the entries written into the
// "fields" row on save, insert for a copy and update for a stored record
// (an update the service refuses keeps the editor open), and the
// announcement of a report whose errors have no path.

#include <gtest/gtest.h>

#include "applications/definitions/import_definition/zq_import_definition_editor_round.h"
#include "core/json/json_blob.h"
#include "core/events/app_events.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/types/i_uuid_factory.h"
#include "core/values/date_time.h"
#include "protocol/records/tavrix_import_definition.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"

namespace tavrix::testing {
namespace {

using Strings = std::vector<std::string>;

// Gives "u1", "u2" and so on. The fixture owns it, so the numbers run on when a test opens a
// second round.
class EditorUuids final : public IUuidFactory {
 public:
  std::string newUuid() const override { return "u" + std::to_string(++next_); }

 private:
  mutable int next_ = 0;
};

class ImportDefinitionEditorTest : public SlideoutsFixture {
 public:
  // The session comes first because the store is built from its client, bus and model. The store
  // in turn is made before the user event is fired and delivered, so that it is already there when
  // the event arrives.
  void SetUp() override {
    startSession();
    store = std::make_shared<ImportDefinitionsStore>(client, bus, model);
    bus.fire(UserInfoModelEvent(model));
    deliver();
  }
  // This body runs before the members are destroyed, so the round is disposed while its store and
  // uuid factory still exist. The pointer is null when a test never opened a round or has already
  // reset it.
  ~ImportDefinitionEditorTest() override {
    if (round) round->dispose();
  }
  // The id is left as forClass() made it, which is why saving such a record leads to an insert.
  std::shared_ptr<TavrixImportDefinition> blank() {
    auto r = std::static_pointer_cast<TavrixImportDefinition>(IDatabaseObject::forClass(EntityClass::TavrixImportDefinition));
    r->customerId = kCustomer;
    r->name = "Orders";
    return r;
  }
  // Edits made in the settings form are simulated through data, a copy of the record, so the
  // record passed in stays as it was. The returned reference belongs to the current round: opening
  // another replaces that round and ends the reference.
  ZQImportDefinitionEditorRound& open(std::shared_ptr<TavrixImportDefinition> record) {
    round = std::make_unique<ZQImportDefinitionEditorRound>(services(), info(), record, true, store, uuids);
    data = record->copyWith();
    round->setSettingsForm(form());
    return *round;
  }
  // Unwraps up to three layers: the row's value may be a text holding the blob, the blob holds
  // "value", and that may be a text holding the array. A definition sent without the row gives
  // null, whose size is 0, so a check on the size fails instead of throwing.
  static nlohmann::json savedFields(const nlohmann::json& call) {
    for (const auto& row : call["importDefinition"].value("metadata", nlohmann::json::array())) {
      if (row.value("key", "") != "fields") continue;
      nlohmann::json v = row["value"];
      if (v.is_string()) v = nlohmann::json::parse(v.get<std::string>());
      if (v.is_object()) v = v["value"];
      return v.is_string() ? nlohmann::json::parse(v.get<std::string>()) : v;
    }
    return nullptr;
  }

  // Members are destroyed in reverse order, so the round goes first and the factory and store it
  // was given outlive it.
  EditorUuids uuids;
  std::shared_ptr<ImportDefinitionsStore> store;
  std::unique_ptr<ZQImportDefinitionEditorRound> round;
};

TEST(ImportDefinitionFormsTest, TheElevenGeneralSettingsInTheirOrderWithTheirOptions) {
  // The definitions are built from a customer and a moment alone, so this test needs no session or
  // service. The order matters, as the checks below pick settings by index: 6 is "needsparentid"
  // and 10 is "recursive".
  const auto defs = ZQImportDefinitionForms::generalDefinitions(7, DateTime::utc(2025, 1, 1));
  Strings names;
  for (const auto& d : defs) names.push_back(d->name);
  EXPECT_EQ(names, (Strings{"targetclass", "existing", "sheetindex", "headerrow", "startrow", "hasheader",
                            "needsparentid", "update", "newonly", "existingonly", "recursive"}));
  EXPECT_EQ(defs[10]->sortKey, "Z12") << "there is no Z11";
  EXPECT_EQ(defs[0]->customerId, 7);
  EXPECT_EQ(defs[0]->settings->getObjects("objects").size(), 3u);
  EXPECT_EQ(defs[1]->settings->getField("defaultValue"), Value(std::string("nothing")));
  EXPECT_EQ(defs[6]->settings->getField("defaultValue"), Value(true));
  EXPECT_EQ(defs[2]->settings->getField("minimumValue"), Value(std::int64_t{-1}));
}

TEST_F(ImportDefinitionEditorTest, ACopyIsInsertedWithItsEntriesAndTheirTransformations) {
  auto record = blank();
  auto& r = open(record);
  ASSERT_EQ(r.entries().size(), 3u) << "the new definition's three sample entries";
  r.addTransformation(0, "uppercase", DateTime::now());
  r.addTransformation(0, "prefix", DateTime::now());
  // With sample entries s0, s1 and s2, the list becomes s0, copy of s1, s1, s2. Removing index 3
  // drops s2, which leaves three entries with the equal names at 1 and 2.
  r.duplicateEntry(1);
  ASSERT_EQ(r.entries().size(), 4u);
  r.removeEntry(3);
  r.save(en);
  finish();
  const auto inserts = callsOf("tavrixImportDefinitionPersister", "insert");
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_TRUE(callsOf("tavrixImportDefinitionPersister", "update").empty());
  const auto fields = savedFields(inserts[0]);
  ASSERT_EQ(fields.size(), 3u);
  // Transformations are stored inside their entry, so they travel within the "fields" row, in the
  // order in which they were added.
  EXPECT_EQ(fields[0]["transformations"].size(), 2u);
  EXPECT_EQ(fields[0]["transformations"][1]["function"], "prefix");
  EXPECT_EQ(fields[1].value("fieldname", ""), fields[2].value("fieldname", "")) << "the copy before its source";
  EXPECT_EQ(takeEvents(), Strings{"stop editor"});
}

// The record type's box shows "File" for a value that is none of its
// options, and the definition is saved as shown; a chosen type stays.
TEST_F(ImportDefinitionEditorTest, ARecordTypeThatIsNoOptionIsSavedAsTheShownFile) {
  // The first three are a placeholder, an empty value and a number, none of which the box can
  // show. The last two are real options and must come through unchanged.
  for (const auto& [stored, saved] : std::vector<std::pair<Value, std::string>>{
           {Value(std::string("--classname--")), "File"},
           {Value(), "File"},
           {Value(std::int64_t{3}), "File"},
           {Value(std::string("Folder")), "Folder"},
           {Value(std::string("User")), "User"}}) {
    auto record = blank();
    record->setField("targetclass", stored);
    open(record).save(en);
    finish();
    const auto inserts = callsOf("tavrixImportDefinitionPersister", "insert");
    ASSERT_FALSE(inserts.empty());
    // The marker has no quotation marks, unlike a dumped JSON string, so it can never equal an
    // expected value. A definition sent without the row therefore fails the check.
    std::string sent = "(none)";
    // The recorded calls add up over the turns of the loop, so the last one belongs to this
    // record.
    for (const auto& row : inserts.back()["importDefinition"].value("metadata", nlohmann::json::array())) {
      if (row.value("key", "") == "targetclass") sent = row["value"].dump();
    }
    EXPECT_EQ(sent, nlohmann::json(saved).dump()) << saved;
    // Taking the events clears them, so that one turn does not leave its events to the next.
    takeEvents();
    round->dispose();
    round.reset();
  }
}

TEST_F(ImportDefinitionEditorTest, AStoredDefinitionIsUpdated) {
  auto json = nlohmann::json::parse(blank()->toString());
  // Seeding then gives the record an id of its own, which is read back from the result.
  json.erase("id");
  const auto stored = records.seed("TavrixImportDefinition", json);
  // The choice for an update depends on the store knowing the id, so the store has to be filled
  // before the editor is opened.
  settle(store->fetch());
  auto cached = store->findById(stored["id"].get<std::int64_t>());
  ASSERT_NE(cached, nullptr);
  open(cached).save(en);
  finish();
  EXPECT_EQ(callsOf("tavrixImportDefinitionPersister", "update").size(), 1u);
  EXPECT_TRUE(callsOf("tavrixImportDefinitionPersister", "insert").empty());
  EXPECT_EQ(takeEvents(), Strings{"stop editor"});

  // The service keeps the definition as it was: the editor stays open with the edits.
  service.handle("tavrixImportDefinitionPersister", "update", [](const fake::CallRequest&) -> fake::Json { return false; });
  // The service now answers false, without an exception. The round has to take that answer as a
  // failed save.
  open(cached).save(en);
  finish();
  const auto events = takeEvents();
  ASSERT_EQ(events.size(), 1u);
  // There is one event, an error naming the definition, and no "stop editor". As the round is no
  // longer busy either, the user can try again.
  EXPECT_EQ(events[0].rfind("error ", 0), 0u) << events[0];
  EXPECT_NE(events[0].find("Orders"), std::string::npos) << events[0];
  EXPECT_FALSE(round->busy());
}

TEST_F(ImportDefinitionEditorTest, AMappingThatCannotBeReadIsNotSavedOverUntilStartedAnew) {
  auto record = blank();
  // The sample row is removed so that the row under test is made wholly from the text and type
  // given here. Its list holds a number beside a good entry, which makes the whole mapping
  // unreadable.
  record->removeField("fields");
  record->setField("fields", Value(std::string(R"({"value":"[1,{\"column\":\"A\"}]"})")), std::string("JsonBlob"));
  const std::string stored = record->getField("fields").asJsonBlob()->toString();
  auto& r = open(record);
  EXPECT_EQ(r.mapping().state(), ZQStoredDocument::State::unreadable);
  EXPECT_TRUE(r.entries().empty());
  r.addEntry(DateTime::now());
  EXPECT_TRUE(r.entries().empty()) << "the list takes no changes";
  // The rest of the record is saved; the mapping row stays as it came.
  data->name = "Orders renamed";
  // An unreadable mapping does not block saving. The entry list is empty at this point, and
  // writing it out would replace the stored list by "[]", so the row has to be sent untouched.
  r.save(en);
  finish();
  auto inserts = callsOf("tavrixImportDefinitionPersister", "insert");
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0]["importDefinition"].value("name", ""), "Orders renamed");
  // The part searched for contains no quotation marks, so it is found however often the list was
  // escaped on its way into the call.
  EXPECT_NE(inserts[0].dump().find("[1,{"), std::string::npos) << "the stored list as it came: " << inserts[0].dump();
  EXPECT_EQ(r.mapping().state(), ZQStoredDocument::State::unreadable) << stored;

  // This opens the same record again, still with its unreadable row. Starting anew is the explicit
  // step that gives up the stored list and lets entries be added.
  auto& anew = open(record);
  anew.startMappingAnew();
  anew.addEntry(DateTime::now());
  anew.save(en);
  finish();
  inserts = callsOf("tavrixImportDefinitionPersister", "insert");
  // The count includes the insert of the first save, so the new one is at index 1.
  ASSERT_EQ(inserts.size(), 2u);
  // The single entry is the one just added: the well-formed entry of the old list is not carried
  // over.
  EXPECT_EQ(savedFields(inserts[1]).size(), 1u) << "the new list replaces the stored one";
}

TEST_F(ImportDefinitionEditorTest, ErrorsWithoutAPathCountAsInvalidFieldsAndNothingIsStored) {
  service.handle("tavrixImportDefinitionPersister", "validate", [](const fake::CallRequest&) -> fake::Json {
    fake::Json error{{"__className__", "TavrixValidationError"}, {"message", "no fields"}};
    return fake::Json{{"__className__", "TavrixValidationResult"}, {"report", fake::Json::array({error})}};
  });
  // Saving asks the service to validate first, and a report with errors ends it there. The one
  // error has a message but no path, so it cannot be tied to a field, yet it is counted as one.
  auto& r = open(blank());
  r.save(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"error 1 invalid field"});
  EXPECT_TRUE(callsOf("tavrixImportDefinitionPersister", "insert").empty());
  // Validating without saving reports in the same way. The language comes with the call, so the
  // same round gives its message in Dutch here.
  r.validate(nl);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"error 1 foutief veld"});
}

}  // namespace
}  // namespace tavrix::testing
