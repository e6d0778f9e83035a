// The definitions administration against the fake service: the metadata
// definition editor's input types, built-in fields, data and saves, the
// editor's page of an input type without a settings form, the picker's
// lists, and the single and batch metadata connectors.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "appkit/connectors/zq_metadata_connector_models.h"
#include "applications/definitions/zq_metadata_definition_editor_round.h"
#include "applications/definitions/zq_metadata_definition_slideouts.h"
#include "appkit/dialogs/pickers/zq_metadata_definitions_picker_dialog.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/customers_store.h"
#include "metadata/input_types/input_types.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/appkit/slideouts/slideouts_fixture.h"
#include "tests/support/provide_value.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix::testing {
namespace {

using Strings = std::vector<std::string>;
using Ids = std::vector<std::int64_t>;

// A settings form as the editor reads it.
class FormStateStub final : public IMetadataFormState {
 public:
  // Both values are fixed here. Note that emplace on the forms map leaves an existing stub as it
  // is, so a test cannot replace form data that way.
  FormStateStub(Value settings, Value validation) : settings_(std::move(settings)), validation_(std::move(validation)) {}
  JsonObjectPtr getSettings() const override { return JsonObjectV2::fromMap(settings_); }
  JsonObjectPtr getInputValidation() const override { return JsonObjectV2::fromMap(validation_); }

 private:
  Value settings_, validation_;
};

// Holds what the editor, picker and connector tests share: five seeded definitions, the record
// being edited in data, and the stub settings forms by input type. A test usually prepares its
// records, starts an operation, calls finish to let the pending service calls complete and then
// reads the events and the service's records. The events are taken out by takeEvents, so a later
// check sees just the newer ones.
class DefinitionsTest : public SlideoutsFixture {
 public:
  // 3 is the one with a value type and settings set here, and 4 is the inactive one. The session
  // starts last, after which def finds the seeded definitions without a fetch of their own. Folder
  // 10 is the folder that cachedFile gives its files.
  void SetUp() override {
    addDefinition(1, "name", "TextInput", "01");
    addDefinition(2, "active", "CheckBox", "02");
    auto stored = definition(3, "colour", "TextInput", "10");
    stored->valueType = "String";
    stored->settings = JsonBlob::fromMap(Value::map({{"maxLength", Value(12)}}));
    seed(stored);
    addDefinition(4, "retired", "TextInput", "11", false);
    addDefinition(5, "price", "IntegerInput", "12");
    seedFolder(10, std::nullopt, "Shop");
    startSession();
  }

  // Makes an editor round on the payload and puts a copy of the payload in data, where a test
  // plays the user by changing fields. A second call replaces data, so work with one round at a
  // time.
  std::unique_ptr<ZQMetadataDefinitionEditorRound> editor(std::shared_ptr<TavrixMetadataDefinition> payload) {
    auto r = std::make_unique<ZQMetadataDefinitionEditorRound>(services(), info(), payload);
    r->setDefinitionForm(form());
    // The form is looked up when the round asks for it, so a test can add stubs after making the
    // editor. The pointer into the map stays valid when others are added, because std::map does
    // not move its elements. Null stands for a type without a form.
    r->setFormStates([this](const std::string& type) -> IMetadataFormState* {
      auto it = forms.find(type);
      return it == forms.end() ? nullptr : &it->second;
    });
    // Editing a copy leaves the payload alone, which is often the very record that the store
    // holds.
    data = payload->copyWith();
    return r;
  }
  // Has no id, which is what makes the editor treat it as new and insert it on save.
  std::shared_ptr<TavrixMetadataDefinition> newDefinition() {
    auto d = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    d->customerId = kCustomer;
    d->name = "weight";
    return d;
  }
  // The cast is unchecked: data must hold a definition, as it does once editor has been called.
  std::shared_ptr<TavrixMetadataDefinition> data_() { return std::static_pointer_cast<TavrixMetadataDefinition>(data); }

  // The client and bus are passed as plain pointers to the fixture's members, so a connector made
  // with these services must not outlive the fixture.
  ZQConnectorServices connectorServices() {
    return ZQConnectorServices{.client = &client,
                               .bus = &bus,
                               .user = model,
                               .customers = customers,
                               .files = files,
                               .folders = folders,
                               .userGroups = groups,
                               .definitions = definitions};
  }
  // Puts the file in the service and then fetches it, so that the store has it as well. The
  // returned record is the store's one; compare it with storedIds to tell a change in the cache
  // from a change at the service.
  std::shared_ptr<TavrixFile> cachedFile(std::int64_t id, Ids definitionIds) {
    seedFile(file(id, std::move(definitionIds), 10));
    settle(files->fetchById(Value(id)));
    return files->findById(id);
  }
  // Reads the service's side, not the cache. The file must have been seeded, since the found
  // record is dereferenced at once. A record without the field gives an empty list, the same as
  // one with an empty list.
  Ids storedIds(std::int64_t fileId) {
    Ids out;
    for (const auto& id : records.find("TavrixFile", fileId)->value("metadataDefinitionIds", fake::Json::array())) {
      out.push_back(id.get<std::int64_t>());
    }
    return out;
  }
  std::shared_ptr<TavrixMetadataDefinition> def(std::int64_t id) { return definitions->findById(id); }

  std::map<std::string, FormStateStub> forms;
};

// ---- The editor ----

TEST_F(DefinitionsTest, InputTypesFollowTheValueTypeOfAStoredDefinition) {
  // The number is fixed on purpose in the check below: adding or removing an input type has to be
  // matched here.
  const auto all = InputTypes::instance().all().size();
  ASSERT_EQ(all, 36u);
  struct Case {
    const char* name;
    std::optional<std::int64_t> id;
    std::string valueType;
    bool filtered;
  };
  // The list is narrowed when the definition has both an id and a value type. With id 3 and "" the
  // full list is offered, with id 3 and "int" just the types whose value type is "int".
  for (const auto& c : std::vector<Case>{{"a new definition", std::nullopt, "String", false},
                                         {"a stored one without a value type", 3, "", false},
                                         {"a stored String", 3, "String", true},
                                         {"a stored int", 3, "int", true}}) {
    auto d = newDefinition();
    d->id = c.id;
    d->valueType = c.valueType;
    const auto allowed = ZQMetadataDefinitionEditorRound::allowedInputTypes(*d);
    if (!c.filtered) {
      EXPECT_EQ(allowed.size(), all) << c.name;
      EXPECT_EQ(allowed.front(), "BrandList") << c.name;
      continue;
    }
    EXPECT_LT(allowed.size(), all) << c.name;
    // Without this check an empty list would pass the loop below with nothing compared.
    EXPECT_FALSE(allowed.empty()) << c.name;
    for (const auto& type : allowed) {
      EXPECT_EQ(InputTypes::instance().valueTypeOf(type), c.valueType) << c.name << " " << type;
    }
  }
  // Names two types outright, so the test does not rest on valueTypeOf alone: "TextInput" yields a
  // String and is offered, "CheckBox" yields a bool and is not.
  auto stringDefinition = newDefinition();
  stringDefinition->id = 3;
  stringDefinition->valueType = "String";
  const auto strings = ZQMetadataDefinitionEditorRound::allowedInputTypes(*stringDefinition);
  EXPECT_NE(std::find(strings.begin(), strings.end(), "TextInput"), strings.end());
  EXPECT_EQ(std::find(strings.begin(), strings.end(), "CheckBox"), strings.end());
}

TEST_F(DefinitionsTest, BuiltInFieldsAndTheInputTypeChoices) {
  // The names given here become the choices of the "inputType" field, the last of the five
  // definitions.
  const auto builtIn = ZQMetadataDefinitionEditorRound::makeBuiltInDefinitions({"CheckBox", "TextInput"});
  Strings names, keys, types;
  for (const auto& d : builtIn) {
    names.push_back(d->name);
    keys.push_back(d->sortKey.value_or(""));
    types.push_back(d->inputType + ":" + d->valueType);
  }
  EXPECT_EQ(names, (Strings{"label", "help", "private", "batchEditable", "inputType"}));
  EXPECT_EQ(keys, (Strings{"Z01", "Z02", "Z03", "Z04", "Z05"}));
  EXPECT_EQ(types, (Strings{"LocaleTextAreaInput:String", "LocaleTextAreaInput:String", "CheckBox:bool",
                            "CheckBox:bool", "ComboBox:String"}));
  // Index 2 is "private". Going through toString compares the JSON as text, key order included.
  EXPECT_EQ(JsonObjectV2::fromMap(Value(builtIn[2]->label->data()))->toString(),
            R"({"en_US":"Private","nl_NL":"Verborgen"})");
  // A choice's sort key is its position in three digits, "000" and then "001". The type name
  // serves as value and as Dutch label, while the English label stays null.
  EXPECT_EQ(JsonObjectV2::fromMap(Value(builtIn[4]->settings->data()))->toString(),
            R"({"objects":[{"sortKey":"000","active":true,"label":{"en_US":null,"nl_NL":"CheckBox"},)"
            R"("value":"CheckBox","selected":false,"key":""},{"sortKey":"001","active":true,)"
            R"("label":{"en_US":null,"nl_NL":"TextInput"},"value":"TextInput","selected":false,"key":""}]})");
  // A capital starts a new word even right after another one, so "EMail" becomes "e-mail".
  EXPECT_EQ(ZQMetadataDefinitionEditorRound::formTag("EMailInput"), "zq-metadata-form-e-mail-input");
  EXPECT_EQ(ZQMetadataDefinitionEditorRound::formTag("ShopMetadataFieldComboBox"),
            "zq-metadata-form-shop-metadata-field-combo-box");
}

TEST_F(DefinitionsTest, TheSentDataTakesTheChosenTypesFormValueTypeAndKeepsAnAbsentSortKey) {
  auto round = editor(def(3));
  EXPECT_EQ(round->currentInputType(), "TextInput");
  // The stored settings are offered for the record's own input type; another type starts with an
  // empty object, since a "maxLength" of 12 means nothing to it.
  EXPECT_EQ(round->initialSettings("TextInput")->toString(), R"({"maxLength":12})");
  EXPECT_EQ(round->initialSettings("TextArea")->toString(), "{}");
  // Both forms exist at once, with different contents, to show that the data comes from the form
  // of the chosen type.
  forms.emplace("TextArea", FormStateStub(Value::map({{"rows", Value(4)}}), Value::map({{"type", Value("string")}})));
  forms.emplace("TextInput", FormStateStub(Value::map({{"maxLength", Value(3)}}), Value::map({})));
  // The user picks another input type of the same value type.
  data_()->inputType = "TextArea";
  data_()->sortKey.reset();
  // Has to follow the change of data: the round picks up the new input type from there and then
  // empties the settings of its own definition.
  round->valueChanged("inputType", en);
  EXPECT_EQ(round->currentInputType(), "TextArea");
  EXPECT_EQ(JsonObjectV2::fromMap(Value(round->definition()->settings->data()))->toString(), "{}");
  // A copy is handed over, so data_ keeps its "maxLength" of 12 for the last part of this test.
  auto sent = std::static_pointer_cast<TavrixMetadataDefinition>(round->dataOf(data_()->copyWith()));
  EXPECT_EQ(sent->valueType, "String");
  EXPECT_EQ(sent->sortKey, std::nullopt) << "a stored definition without a sort key is saved without one";
  auto fresh = data_()->copyWith();
  // Dropping the id is all that turns the same data into a new definition, and with it the missing
  // sort key into "".
  fresh->id.reset();
  EXPECT_EQ(std::static_pointer_cast<TavrixMetadataDefinition>(round->dataOf(fresh))->sortKey, "")
      << "a new one gets the empty sort key";
  // "rows" comes from the "TextArea" form. Neither the record's 12 nor the 3 of the "TextInput"
  // form gets through.
  EXPECT_EQ(JsonObjectV2::fromMap(Value(sent->settings->data()))->toString(), R"({"rows":4})");
  EXPECT_EQ(JsonObjectV2::fromMap(Value(sent->inputValidation->data()))->toString(), R"({"type":"string"})");
  // No form for the type (none shown, or none made): the record's own stay.
  data_()->inputType = "CheckBox";
  sent = std::static_pointer_cast<TavrixMetadataDefinition>(round->dataOf(data_()->copyWith()));
  // The value type follows the input type even without a form, while the settings stay those of
  // the record.
  EXPECT_EQ(sent->valueType, "bool");
  EXPECT_EQ(JsonObjectV2::fromMap(Value(sent->settings->data()))->toString(), R"({"maxLength":12})");
}

TEST_F(DefinitionsTest, SaveUpdatesACachedDefinitionAndInsertsANewOne) {
  auto stored = editor(def(3));
  data_()->description = "The colour";
  stored->save(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"stop editor"});
  // A definition with an id goes to update, not to insert. The second half shows the opposite for
  // one without.
  EXPECT_EQ(callsOf("tavrixMetadataDefinitionPersister", "update").size(), 1u);
  EXPECT_EQ(records.find("TavrixMetadataDefinition", 3)->value("description", ""), "The colour");
  stored->dispose();

  // Taken as a difference, so the check does not depend on how many definitions SetUp seeds.
  const auto before = records.count("TavrixMetadataDefinition");
  auto fresh = editor(newDefinition());
  data_()->inputType = "IntegerInput";
  forms.emplace("IntegerInput", FormStateStub(Value::map({{"minimumValue", Value(1)}}), Value::map({})));
  fresh->save(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"stop editor"});
  EXPECT_EQ(callsOf("tavrixMetadataDefinitionPersister", "insert").size(), 1u);
  ASSERT_EQ(records.count("TavrixMetadataDefinition"), before + 1);
  // Relies on the fake service adding a new record at the end.
  const auto inserted = records.records("TavrixMetadataDefinition").back();
  // The test sets no value type; "int" is derived from "IntegerInput" during the save.
  EXPECT_EQ(inserted.value("valueType", ""), "int");
  EXPECT_EQ(inserted["settings"].dump(), R"({"minimumValue":1})");
}

TEST_F(DefinitionsTest, AnUpdateTheServiceRefusesKeepsTheEditorOpen) {
  // A refusal is an ordinary answer of false, not an exception, so the editor has to look at the
  // result.
  service.handle("tavrixMetadataDefinitionPersister", "update", [](const fake::CallRequest&) -> fake::Json {
    return false;
  });
  auto round = editor(def(3));
  round->save(en);
  finish();
  // The one event is the error naming the definition. A "stop editor" event would have closed the
  // editor and lost the user's input.
  EXPECT_EQ(takeEvents(), Strings{"error 'colour' was not saved"});
  // The round must be idle again, or the user could not retry.
  EXPECT_FALSE(round->busy());
}

TEST_F(DefinitionsTest, ErrorsWithoutAPathAreInvalidFieldsAndNothingIsSaved) {
  service.handle("tavrixMetadataDefinitionPersister", "validate", [](const fake::CallRequest&) -> fake::Json {
    fake::Json error{{"__className__", "TavrixValidationError"}, {"message", "settings do not fit"}};
    // The same error is reported twice and counts as two invalid fields, so errors without a path
    // are not merged.
    return fake::Json{{"__className__", "TavrixValidationResult"}, {"report", fake::Json::array({error, error})}};
  });
  auto round = editor(def(3));
  round->save(en);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"error 2 invalid fields"});
  // Validation comes before the write, and errors end the save there.
  EXPECT_TRUE(callsOf("tavrixMetadataDefinitionPersister", "update").empty());
  // Validating on its own gives the same message, here in Dutch.
  round->validate(nl);
  finish();
  EXPECT_EQ(takeEvents(), Strings{"error 2 foutieve velden"});
}

TEST_F(DefinitionsTest, DisposingReleasesTheLockOfTheDefinition) {
  auto round = editor(def(3));
  round->dispose();
  // Dispose just starts the unlock; finish lets the call reach the service.
  finish();
  const auto unlocks = callsOf("tavrixEntityLocks", "unlock");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].value("className", ""), "TavrixMetadataDefinition");
  // The default 0 makes a missing argument fail the check instead of throwing.
  EXPECT_EQ(unlocks[0].value("recordId", 0), 3);
}

TEST_F(DefinitionsTest, AnInputTypeWithoutSettingsFormShowsTheRedPanel) {
  using test_support::provide;
  auto payload = newDefinition();
  payload->inputType = "ShopMetadataFieldComboBox";
  // The definition travels as text in the payload of the application info, and the slideout is
  // created from the resulting map.
  auto parameters = ZQApplicationInfo::make({.componentId = "editor",
                                             .componentTag = "zq-metadata-definition-record-editor-slideout",
                                             .payload = payload->toString()})
                        ->toMap();
  auto view = ZQMetadataDefinitionRecordEditorSlideout::create(nullptr, parameters);
  view = provide(std::make_shared<ZQScaffoldModel>(), view);
  // These shared pointers are made from an empty owner, so they point at the fixture's bus and
  // client without ever deleting them. The fixture must therefore outlive the view.
  view = provide(std::shared_ptr<EventBus>(std::shared_ptr<void>(), &bus), view);
  view = provide(std::shared_ptr<Client>(std::shared_ptr<void>(), &client), view);
  backend.setLayoutSize({1600, 1000});
  show(view);
  frame();
  const auto shown = texts();
  // The tag in the message is the one formTag gives for this input type.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Not implemented yet: zq-metadata-form-shop-metadata-field-combo-box"),
            shown.end());
}

// ---- The picker ----

TEST_F(DefinitionsTest, PickerListsAndTheChosenOrder) {
  // 99 has no definition in the store and is left out of both lists.
  auto record = file(600, {4, 1, 99});
  auto names = [](const ZQMetadataDefinitionsPickerDialog::Definitions& list) {
    Strings out;
    for (const auto& d : list) out.push_back(d->name);
    return out;
  };
  // Inactive "retired" stays on the right, is not offered on the left.
  EXPECT_EQ(names(ZQMetadataDefinitionsPickerDialog::chosen(*definitions, *record)), (Strings{"name", "retired"}));
  EXPECT_EQ(names(ZQMetadataDefinitionsPickerDialog::available(*definitions, *record)),
            (Strings{"active", "colour", "price"}));
  // Repeats are dropped at their later place: 5, 1, 5 becomes 5, 1. The old ids 4 and 99 go as
  // well, since the choice replaces the whole list.
  ZQMetadataDefinitionsPickerDialog::applyChosen(*record, {def(5), def(1), def(5)});
  EXPECT_EQ(record->metadataDefinitionIds, (Ids{5, 1}));
  auto bare = file(601, {});
  // A record without a list at all gets one, which is a different start from an empty list.
  bare->metadataDefinitionIds.reset();
  ZQMetadataDefinitionsPickerDialog::applyChosen(*bare, {def(3)});
  EXPECT_EQ(bare->metadataDefinitionIds, (Ids{3}));
}

// ---- The metadata connector ----

std::shared_ptr<ZQConnectorParameters> single(EntityClass klass, std::int64_t id, const std::string& label) {
  // Parameters for a connector on one record. The label is the text that the captions quote.
  auto p = std::make_shared<ZQConnectorParameters>();
  p->setEntityClass(klass);
  p->setLabel(label);
  p->setRecordId(id);
  return p;
}

TEST_F(DefinitionsTest, ConnectorCaptionsByClass) {
  struct Case {
    EntityClass klass;
    const char* english;
    const char* dutch;
  };
  for (const auto& c : std::vector<Case>{
           {EntityClass::TavrixCustomer, "Edit metadata of customer 'X'", "Bewerk metadata van klant 'X'"},
           {EntityClass::TavrixFile, "Edit file 'X' metadata", "Bewerk bestand 'X' metadata"},
           {EntityClass::TavrixFolder, "Edit folder 'X' metadata", "Bewerk map 'X' metadata"},
           {EntityClass::TavrixUser, "Edit metadata of user 'X'", "Bewerk metadata van gebruiker 'X'"},
           {EntityClass::TavrixUserGroup, "Edit metadata of user-group 'X'", "Bewerk metadata van gebruikersgroep 'X'"}}) {
    auto p = single(c.klass, 1, "X");
    EXPECT_EQ(ZQMetadataIdList::caption(*p, en), c.english);
    EXPECT_EQ(ZQMetadataIdList::caption(*p, nl), c.dutch);
  }
  // A class without a caption is an error, not an empty title, so supporting another class means
  // adding its texts.
  EXPECT_THROW(ZQMetadataIdList::caption(*single(EntityClass::TavrixCard, 1, "X"), en), std::exception);
}

TEST_F(DefinitionsTest, ConnectorSaveKeepsTheLinkedIdsItDoesNotShowAndClosesOnTrue) {
  // Linked: active "name", inactive "retired", 99 that the store lacks.
  cachedFile(700, {1, 4, 99});
  // The second argument is the id that returns in the "stop connector" event.
  ZQConnectorModel connector(ZQMetadataIdList::forRecord(connectorServices()), "connector", single(EntityClass::TavrixFile, 700, "a.pdf"));
  connector.start();
  finish();
  // The lists are usable once the start has completed; checking this first keeps a stuck start
  // from showing up as wrong lists.
  ASSERT_FALSE(connector.busy());
  Strings left, right;
  for (const auto& d : connector.available()) left.push_back(d->name);
  for (const auto& d : connector.chosen()) right.push_back(d->name);
  // Of the linked 1, 4 and 99 just 1 is shown. The other two can therefore not be among the ids
  // the user hands back, and save has to add them itself.
  EXPECT_EQ(right, Strings{"name"});
  EXPECT_EQ(std::count(left.begin(), left.end(), "retired"), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), "colour"), 1);
  // The user drops "name" and picks "colour" and "price".
  connector.save({def(3), def(5)}, en);
  finish();
  // The choice 3, 5 comes first, then the hidden 4 and 99. Id 1 was visible and not chosen, so it
  // goes.
  EXPECT_EQ(storedIds(700), (Ids{3, 5, 4, 99}));
  const auto updates = callsOf("tavrixFilePersister", "update");
  ASSERT_EQ(updates.size(), 1u);
  // The default false makes a missing argument fail; the batch test below uses true for the same
  // reason.
  EXPECT_TRUE(updates[0].value("withThumbnailsAndPreviews", false));
  EXPECT_EQ(takeEvents(), Strings{"stop connector"});
  connector.dispose();
  finish();
  // The record stays locked until dispose, and closing by a successful save must not unlock it
  // twice.
  EXPECT_EQ(callsOf("tavrixEntityLocks", "unlock").size(), 1u);
}

TEST_F(DefinitionsTest, ConnectorStaysOpenWhenTheServiceRefusesTheWrite) {
  cachedFile(701, {1});
  service.handle("tavrixFilePersister", "update", [](const fake::CallRequest&) -> fake::Json { return false; });
  ZQConnectorModel connector(ZQMetadataIdList::forRecord(connectorServices()), "connector", single(EntityClass::TavrixFile, 701, "b.pdf"));
  connector.start();
  finish();
  connector.save({def(3)}, en);
  finish();
  const auto events = takeEvents();
  ASSERT_EQ(events.size(), 1u);
  // The message uses the file's own name, not the label "b.pdf" from the parameters. As the single
  // event, it also shows that the connector did not close.
  EXPECT_EQ(events[0], "error 'file 701' was not saved");
}

// ---- The batch metadata connector ----

std::shared_ptr<ZQBatchConnectorParameters> batch(EntityClass klass, Ids ids) {
  // Parameters for a connector on several records of one class. The run handles them in the order
  // of the ids.
  auto p = std::make_shared<ZQBatchConnectorParameters>();
  p->setEntityClass(klass);
  p->setIds(ids);
  return p;
}

TEST_F(DefinitionsTest, BatchAddSkipsRecordsThatHaveTheDefinitionAndCountsThem) {
  // Three starting points for adding 3: a file that has it, one with another definition and one
  // with none.
  cachedFile(801, {3});
  auto cached = cachedFile(802, {1});
  cachedFile(803, {});
  ZQBatchConnectorRun run(ZQMetadataIdList::forBatch(connectorServices()), "batch",
                          batch(EntityClass::TavrixFile, {801, 802, 803}));
  // Without a selected definition there is nothing to write, so saving is not possible yet.
  EXPECT_FALSE(run.canSave());
  run.setSelected({def(3)});
  run.setRebuildThumbnails(false);
  EXPECT_TRUE(run.canSave());
  run.save();
  EXPECT_TRUE(run.running());
  // The cached record is changed only by the service's notification.
  EXPECT_EQ(cached->metadataDefinitionIds, Ids{1});
  finish();
  // Skipped records count as done too: done reaches 3 while the service gets two updates.
  // Otherwise the progress would stop short of the total.
  EXPECT_EQ(run.done(), 3u);
  EXPECT_EQ(run.total(), 3u);
  const auto updates = callsOf("tavrixFilePersister", "update");
  ASSERT_EQ(updates.size(), 2u);
  EXPECT_FALSE(updates[0].value("withThumbnailsAndPreviews", true));
  EXPECT_EQ(storedIds(801), Ids{3});
  // The new id is put after the existing ones.
  EXPECT_EQ(storedIds(802), (Ids{1, 3}));
  EXPECT_EQ(storedIds(803), Ids{3});
  EXPECT_EQ(takeEvents(), Strings{"stop batch"});
}

TEST_F(DefinitionsTest, BatchRemoveAndTheListRule) {
  auto record = file(900, {1, 3, 5, 3});
  using Mode = ZQBatchConnectorRun::Mode;
  const auto list = ZQMetadataIdList::forBatch(connectorServices());
  // The result tells whether the list changed, and thereby whether the record needs a write. One
  // hit is enough: 3 is found, 2 is not.
  EXPECT_TRUE(ZQBatchConnectorRun::update(*list, *record, Mode::remove, {def(3), def(2)}));
  // Removing takes out the first occurrence, so from 1, 3, 5, 3 the second 3 remains.
  EXPECT_EQ(record->metadataDefinitionIds, (Ids{1, 5, 3}));
  EXPECT_FALSE(ZQBatchConnectorRun::update(*list, *record, Mode::remove, {def(2)}));
  auto unsaved = definition(0, "draft", "TextInput");
  // Neither changes the list: the draft has id 0 and is passed over, and 1 is already in it.
  EXPECT_FALSE(ZQBatchConnectorRun::update(*list, *record, Mode::add, {unsaved, def(1)}));
  EXPECT_EQ(ZQMetadataIdList::modeText(Mode::remove, nl),
            "Geselecteerde velden verwijderen");
}

TEST_F(DefinitionsTest, CancelDuringABatchFinishesTheRecordInHandClosesAndUnlocksEveryId) {
  for (std::int64_t id : {811, 812, 813, 814}) cachedFile(id, {});
  auto run = std::make_unique<ZQBatchConnectorRun>(ZQMetadataIdList::forBatch(connectorServices()), "batch",
                                                   batch(EntityClass::TavrixFile, {811, 812, 813, 814}));
  run->setSelected({def(5)});
  run->save();
  // The first record is counted before finish has run, while its write is still open.
  EXPECT_EQ(run->done(), 1u);
  run->cancel();
  // Cancel does not break off a started write. The run stays active until that record is finished,
  // then closes without starting the next one.
  EXPECT_TRUE(run->running());
  finish();
  EXPECT_EQ(run->done(), 1u);
  EXPECT_EQ(callsOf("tavrixFilePersister", "update").size(), 1u);
  EXPECT_EQ(storedIds(811), Ids{5});
  // 812 was next in line and must be untouched.
  EXPECT_EQ(storedIds(812), Ids{});
  EXPECT_EQ(takeEvents(), Strings{"stop batch"});
  run->dispose();
  finish();
  const auto unlocks = callsOf("tavrixEntityLocks", "unlockMultiple");
  ASSERT_EQ(unlocks.size(), 1u);
  // The unlock names the whole selection, including the three files that the run did not reach.
  // Unlocking just the handled ones would leave the others locked.
  EXPECT_EQ(unlocks[0]["recordIds"].dump(), "[811,812,813,814]");
  EXPECT_EQ(unlocks[0].value("className", ""), "TavrixFile");
}

}  // namespace
}  // namespace tavrix::testing
