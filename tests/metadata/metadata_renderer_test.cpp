// What the metadata renderer decides for a record: the fields, their order,
// the component of each with its parameters, the rows of tables and grids,
// the errors and the visibility each field follows.

#include <gmock/gmock.h>

#include "core/models/config/zq_customer_configuration.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/values/value_object.h"
#include "grid/model/mosla_cell.h"
#include "core/json/json_text.h"
#include "core/translations/tavrix_text.h"
#include "metadata/zq_metadata_not_implemented.h"
#include "metadata/zq_metadata_unreadable.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/tavrix_file.h"
#include "metadata/zq_metadata_renderer.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/messages/tavrix_validation_result.h"
#include "protocol/records/tavrix_user.h"
#include "tests/metadata/metadata_fixture.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

// Tag of the viewer used for a field the record does not carry; having it registered lets tagsMade
// tell it apart from the field's own viewer.
constexpr const char* kDummy = "zq-metadata-viewer-system-dummy";

class MetadataRendererTest : public MetadataFixture {
 public:
  MetadataRendererTest() {
    // A tag ends in the input type, in lower case and split at its capitals: "TextInput" is looked
    // up as "text-input". "EMailInput" becomes "e-mail-input", which is deliberately absent from
    // this list, so tests can use it as a type without a component.
    for (const char* type : {"text-input", "check-box", "brand-list", "dna-link"}) {
      registry->viewer(std::string("zq-metadata-viewer-") + type);
      registry->editor(std::string("zq-metadata-editor-") + type);
    }
    registry->viewer(kDummy);
    // The renderer adds the file type to a file by itself, without a seeded definition, so its
    // components are needed even in tests that never mention it.
    registry->viewer("zq-metadata-viewer-file-type");
    registry->editor("zq-metadata-editor-file-type");
  }

  // Takes the settings by value and freezes them, so changing the test's own settings afterwards
  // has no effect on a renderer already made. That is why the tests build a new one for each
  // variation. The record inside is shared, though, and its changes do come through.
  std::unique_ptr<ZQMetadataRenderer> renderer(ZQMetadataSettings settings,
                                               std::shared_ptr<ZQMetadataCallbackProviders> providers = nullptr) {
    return std::make_unique<ZQMetadataRenderer>(
        ZQMetadataRendererParams{.settings = std::make_shared<const ZQMetadataSettings>(std::move(settings)),
                                 .customerConfiguration = customerConfiguration,
                                 .callbackProviders = std::move(providers),
                                 .userInfo = model,
                                 .definitions = definitions});
  }
  // Carries the registry alone; a test that needs form measurements builds its own context.
  ZQMetadataRenderContext place() { return {.registry = registry}; }
  static std::vector<std::string> names(const ZQMetadataRenderer::Definitions& definitions) {
    std::vector<std::string> out;
    for (const auto& d : definitions) out.push_back(d->name);
    return out;
  }
  static std::vector<std::string> cellNames(const ZQMetadataTableRow& row) {
    std::vector<std::string> out;
    for (const auto& c : row.cells) out.push_back(c.name());
    return out;
  }
};

TEST_F(MetadataRendererTest, FieldsComeInTextOrderOfTheirSortKeysAfterThoseWithout) {
  // Keys are compared as text, so "10" comes before "9" because '1' sorts below '9'; compared as
  // numbers, the two would swap.
  addDefinition(1, "ten", "TextInput", "10");
  addDefinition(2, "nine", "TextInput", "9");
  addDefinition(3, "plain", "TextInput");
  // Inactive, so it is left out until showInactive is set.
  addDefinition(4, "gone", "TextInput", "1", false);
  addDefinition(5, "secret", "TextInput");
  startSession();
  auto record = file(100, {1, 2, 3, 4, 5});
  auto settings = settingsFor(record);
  // Switched off so that the lists below hold the seeded definitions only.
  settings.showFileType = false;
  settings.excludedFields = {"secret"};
  EXPECT_THAT(names(renderer(settings)->getSortedFields()), ElementsAre("plain", "ten", "nine"));
  settings.showInactive = true;
  // "gone" has the key "1", which as a prefix of "10" sorts just before it. "plain" has no key and
  // stays in front, and "secret" stays excluded although it is active.
  EXPECT_THAT(names(renderer(settings)->getSortedFields()), ElementsAre("plain", "gone", "ten", "nine"));
  // Unsorted: the record's order, and a file's file type last.
  settings.showFileType = true;
  settings.showInactive = false;
  // Passing true skips the sorting, so ids 1, 2 and 3 keep the order of the record's list; the
  // exclusion still holds.
  EXPECT_THAT(names(renderer(settings)->getSortedFields(true)), ElementsAre("ten", "nine", "plain", "fileType"));
}

TEST_F(MetadataRendererTest, ADefinitionOfUndefinedGroupsIsNotShownToAnOrdinaryUser) {
  auto restricted = definition(1, "restricted", "TextInput");
  // Group 999 is in no group list here, since the session starts without groups. It is set before
  // seed, which serializes the definition as it is at that moment.
  restricted->userGroupIds = std::vector<std::int64_t>{999};
  seed(restricted);
  addDefinition(2, "open", "TextInput");
  startSession();
  auto settings = settingsFor(file(100, {1, 2}));
  settings.showFileType = false;
  EXPECT_THAT(names(renderer(settings)->getSortedFields()), ElementsAre("open"));
}

TEST_F(MetadataRendererTest, TheShopLeavesOutAFieldTheRecordDoesNotCarryAndTheListShowsItAsTheDummy) {
  addDefinition(1, "carried", "TextInput");
  addDefinition(2, "other", "TextInput");
  startSession();
  auto record = file(100, {1});
  auto shop = settingsFor(record, ZQMetadataContainerMode::view, ViewType::shop);
  // Both fields are asked for, but the record lists only definition 1, so "other" exists for the
  // customer without being carried by this file.
  shop.fields = {"carried", "other"};
  EXPECT_THAT(names(renderer(shop)->getSortedFields()), ElementsAre("carried"));

  auto list = shop;
  // The same settings apart from the view type, so that alone decides whether "other" is kept.
  list.viewtype = ViewType::list;
  auto r = renderer(list);
  EXPECT_THAT(names(r->getSortedFields()), ElementsAre("carried", "other"));
  r->render(place());
  // Exactly two entries: working out the sorted fields builds no components, so the log holds what
  // this one render made.
  EXPECT_THAT(registry->tagsMade(), ElementsAre("zq-metadata-viewer-text-input", kDummy));
}

TEST_F(MetadataRendererTest, OnARecordTheSystemDummyStandsForAFieldItDoesNotCarryButNeverForNameOrADefinitionMadeInCode) {
  addDefinition(1, "shopCode", "TextInput");
  addDefinition(2, "name", "TextInput");
  startSession();
  // A user and not a file, so no list of definition ids is given, and no file type is added to the
  // fields.
  auto user = IDatabaseObject::forClass<TavrixUser>(EntityClass::TavrixUser);
  user->id = 5;
  auto settings = settingsFor(user, ZQMetadataContainerMode::view, ViewType::list);
  settings.fields = {"shopCode", "name"};
  // "note" is not among the fields asked for but is added anyway. The second "shopCode" has the
  // name of a seeded definition, to see which of the two counts.
  settings.fakeMetadataDefinitions = {fakeDefinition("note", "TextInput"), fakeDefinition("shopCode", "TextInput")};
  auto r = renderer(settings);
  // "shopCode" appears once, in the place the fields list gives it. Since it also gets the dummy
  // below, the seeded definition is the one kept; a definition made in code would have had its own
  // viewer.
  EXPECT_THAT(names(r->getSortedFields(true)), ElementsAre("shopCode", "name", "note"));
  r->render(place());
  // Laid out in sort order: name, note, shopCode.
  EXPECT_THAT(registry->tagsMade(), ElementsAre("zq-metadata-viewer-text-input", "zq-metadata-viewer-text-input", kDummy));
}

TEST_F(MetadataRendererTest, AFieldWithoutAComponentShowsTheRedNotImplementedLabel) {
  addDefinition(1, "group", "ProductionTypeGroup");
  addDefinition(2, "mail", "EMailInput");
  startSession();
  auto edit = settingsFor(file(100, {1, 2}), ZQMetadataContainerMode::edit);
  edit.showFileType = false;
  // Both fields keep their place in the form although neither has a registered component.
  auto collection = renderer(edit)->collectFormFields(place());
  ASSERT_THAT(collection.names(), ElementsAre("group", "mail"));
  // Their components are labels whose displays say what is missing.
  auto r = renderer(edit);
  auto group = definitions->findByName("group");
  // Built directly, because the collection above is only asked for its names. The tag comes from
  // the renderer, as it would in a render.
  auto component = r->instantiateComponent(group, r->tagOf(*group), registry.get());
  const auto* missing = dynamic_cast<const ZQMetadataNotImplemented*>(component.get());
  ASSERT_NE(missing, nullptr);
  // The text ends in the tag followed by the view type in brackets. Nothing stands before "(form)"
  // because this input type has no tag, while the mail field's tag shows in full further down.
  EXPECT_EQ(missing->text(), "Not implemented yet (1): (form)");
  auto shown = missing->display({});
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->color, engine::view::Color::rgb(0xDC3545));
  EXPECT_EQ(shown->tooltip, shown->text);
  EXPECT_EQ(ZQMetadataNotImplemented::textFor("zq-metadata-editor-e-mail-input", ViewType::table),
            "Not implemented yet (1): zq-metadata-editor-e-mail-input(table)");
}

TEST_F(MetadataRendererTest, EditorsAndViewersAreGivenTheirParameterMaps) {
  auto colour = addDefinition(1, "colour", "TextInput");
  startSession();
  auto record = file(100, {1});
  auto edit = settingsFor(record, ZQMetadataContainerMode::edit);
  edit.disabledFields = {"colour"};
  int changes = 0;
  edit.valueChangedCallback = [&changes](const IMetadataEditorComponent&, IMetadataEditorState&) { ++changes; };
  auto r = renderer(edit);
  r->collectFormFields(place());
  auto map = registry->parametersOf("colour");
  ASSERT_TRUE(map);
  // ElementsAre checks the order as well as the names, so adding, dropping or moving a parameter
  // breaks this. Editors have "disabled" before "entity"; for viewers it comes after.
  EXPECT_THAT(map->keys(), ElementsAre("id", "key", "viewtype", "hidden", "disabled", "entity", "metadataDefinitionId",
                                       "valueChangedCallback", "suggestionsCallback", "container"));
  auto parameters = MetadataEditorParameters::fromMap(map);
  // The key in the map and the one the renderer hands out must be the same, or looking up a
  // field's editor by editorKey would miss the one that was made.
  EXPECT_EQ(parameters.key(), r->editorKey("colour"));
  EXPECT_TRUE(parameters.disabled());
  EXPECT_FALSE(parameters.hidden());
  EXPECT_EQ(parameters.entity(), record);
  EXPECT_EQ(parameters.metadataDefinition()->name, "colour");
  ASSERT_TRUE(parameters.onValueChanged());
  // The colour editor is the last one built, because an edit form leaves the file type out unless
  // showSystemFields is set.
  EXPECT_EQ(registry->made.back().key, r->editorKey("colour"));

  auto view = settingsFor(record);
  view.showFileType = false;
  auto v = renderer(view);
  v->collectFormFields(place());
  // The registry is shared with the edit renderer above, and parametersOf returns the latest
  // build, so this is now the viewer's map.
  auto viewed = MetadataViewerParameters::fromMap(registry->parametersOf("colour"));
  EXPECT_THAT(viewed.keys(), ElementsAre("id", "key", "viewtype", "hidden", "entity", "disabled",
                                         "metadataDefinitionId", "container"));
  // Compared by content, as the expected key is a separate object; the editor keys above are
  // compared as pointers.
  EXPECT_TRUE(viewed.key()->equals(*engine::view::key("colour_1_0")));
}

TEST_F(MetadataRendererTest, AnEditFormShowsItsSortedFieldsThenSystemFieldsThenSuffixEntries) {
  // The sort keys run against the ids, so "a" leading shows that the form is sorted and not in
  // record order.
  addDefinition(1, "b", "TextInput", "2");
  addDefinition(2, "a", "TextInput", "1");
  startSession();
  auto record = file(100, {1, 2});
  // A real editor component, unlike the plain text below it. It is created without a key and with
  // an empty parameter map, as only its kind matters here.
  auto extraEditor = registry->create("zq-metadata-editor-text-input", nullptr,
                                      MetadataEditorParameters{}.map());
  auto plain = engine::view::Text("context");
  auto edit = settingsFor(record, ZQMetadataContainerMode::edit);
  // Needed for the file type to show while editing.
  edit.showSystemFields = true;
  // Both entries are marked as editors, but only the second has a component that is one. The form
  // tells them apart by name, "$sfx_" and "$ext_", each with its own count from 0.
  edit.suffixFields = {{.editor = true, .key = "context", .component = plain},
                       {.editor = true, .key = "extra", .component = extraEditor}};
  EXPECT_THAT(renderer(edit)->collectFormFields(place()).names(), ElementsAre("a", "b", "fileType", "$sfx_0", "$ext_0"));

  // Viewing, the file type shows without the system fields being asked for;
  // every entry is counted on.
  auto view = settingsFor(record);
  view.suffixFields = {{.key = "context", .component = plain}};
  EXPECT_THAT(renderer(view)->collectFormFields(place()).names(), ElementsAre("a", "b", "fileType", "$sfx_0"));
  view.showFileType = false;
  // Dropping the file type leaves the suffix entry its number, so the count does not depend on the
  // fields before it.
  EXPECT_THAT(renderer(view)->collectFormFields(place()).names(), ElementsAre("a", "b", "$sfx_0"));

  // The shop also keeps an editor marked as one among the others.
  auto shop = edit;
  shop.viewtype = ViewType::shop;
  // The two suffix entries give three names here, where the form above gives two.
  EXPECT_THAT(renderer(shop)->collectFormFields(place()).names(),
              ElementsAre("a", "b", "fileType", "$sfx_0", "$ext_0", "$ext_1"));
}

TEST_F(MetadataRendererTest, OnlyErrorsAtExactlyTheFieldsPathReachTheField) {
  addDefinition(1, "size", "TextInput");
  addDefinition(2, "list", "TextInput");
  startSession();
  auto settings = settingsFor(file(100, {1, 2}), ZQMetadataContainerMode::edit);
  // Has no definition id and is not in the record's list, yet errors must reach it by name like
  // the others.
  settings.fakeMetadataDefinitions = {fakeDefinition("made", "TextInput")};
  auto r = renderer(settings);
  // Nothing is rendered in this test, so the fields that can receive errors are set up here,
  // before the first report is handed out.
  r->doUpdateValidationReportTargets();
  auto error = [](std::string path, std::string message) {
    return TavrixValidationError::create({.instancePath = std::move(path), .message = std::move(message)});
  };
  // A path is a slash and the field's name. "/list/0" points at an item inside "list", so it
  // matches no field, and "list" itself stays without errors instead of taking over its item's.
  auto result = TavrixValidationResult::create(
      {.report = ZQValidationErrors{error("/size", "too big"), error("/list/0", "bad item"), error("/made", "wrong")}});
  r->doUpdateValidationReport(*result);
  ASSERT_EQ(r->errorsNotifier("size")->value().size(), 1u);
  EXPECT_EQ(r->errorsNotifier("size")->value().front()->message, "too big");
  EXPECT_TRUE(r->errorsNotifier("list")->value().empty());
  EXPECT_EQ(r->errorsNotifier("made")->value().size(), 1u);
  // A report without the field's errors clears them.
  r->doUpdateValidationReport(*TavrixValidationResult::create({.report = ZQValidationErrors{}}));
  // Each report replaces the one before it, so errors do not pile up over successive validations.
  EXPECT_TRUE(r->errorsNotifier("size")->value().empty());
}

// An edition's rule: "secret" is hidden while "show" is not "yes".
class ShowRule final : public VisibilityProvider {
 public:
  // Only "secret" is ever hidden by the rule, so a field such as "plain" is no target.
  bool isVisibilityTarget(const std::string& field, const IDatabaseObject&, const std::string&,
                          const ZQCustomerConfiguration&) const override {
    return field == "secret";
  }
  bool isVisibilitySource(const std::string& field, const IDatabaseObject&, const std::string&) const override {
    return field == "show";
  }
  // Looks at the record alone and not at the field's name, so it relies on being asked only about
  // fields that isVisibilityTarget accepts.
  bool doCalculateHidden(const std::string&, const IDatabaseObject& record, const std::string&,
                         std::optional<std::int64_t>, const ZQCustomerConfiguration&,
                         ZQMetadataContainerMode) const override {
    // A record without a value for "show" hides the target too, which is how the files made in
    // these tests start out.
    return record.getString("show") != "yes";
  }
};

TEST_F(MetadataRendererTest, AnEditionsVisibilityRuleHidesATargetInTheFormAndFollowsTheEditedValues) {
  addDefinition(1, "secret", "TextInput");
  addDefinition(2, "show", "TextInput");
  startSession();
  auto providers = std::make_shared<ZQMetadataCallbackProviders>();
  auto record = file(100, {1, 2});
  auto settings = settingsFor(record, ZQMetadataContainerMode::edit);
  // The base provider hides nothing.
  auto base = renderer(settings, providers);
  // The hidden state is worked out while the form fields are collected, so this has to run before
  // the notifier is read.
  base->collectFormFields(place());
  EXPECT_FALSE(base->hiddenNotifier("secret")->value());

  // Both renderers share this providers object, so the rule is set only after the first one has
  // been checked.
  providers->visibilityProvider = std::make_shared<ShowRule>();
  auto r = renderer(settings, providers);
  r->collectFormFields(place());
  EXPECT_TRUE(r->hiddenNotifier("secret")->value());
  // The editor's own parameter agrees with the notifier, so it starts out hidden and needs no
  // later update for that.
  EXPECT_TRUE(MetadataEditorParameters::fromMap(registry->parametersOf("secret")).hidden());
  // Edited in a copy: the renderer's own record still has no "show", so the change below can only
  // come from the record passed in.
  auto edited = std::dynamic_pointer_cast<IDatabaseObject>(copyModel(*record));
  edited->setField("show", Value("yes"));
  r->doUpdateVisibilityTargets(*edited);
  EXPECT_FALSE(r->hiddenNotifier("secret")->value());

  // Outside the form only the system dummy is hidden.
  auto list = settings;
  list.viewtype = ViewType::list;
  list.mode = ZQMetadataContainerMode::view;
  auto l = renderer(list, providers);
  l->render(place());
  // The record still has no "show", so the rule would hide this field in a form; in the list it
  // stays visible.
  EXPECT_FALSE(MetadataViewerParameters::fromMap(registry->parametersOf("secret")).hidden());
}

// A file's form row gets markers for a field of a visibility rule, 10
// pixels into its data; without a data width, or for a field of no rule,
// the row has none.
TEST_F(MetadataRendererTest, AFormRowOfAVisibilityRulesFieldCarriesItsMarkersAtTheStartOfItsData) {
  addDefinition(1, "secret", "TextInput");
  addDefinition(2, "show", "TextInput");
  addDefinition(3, "plain", "TextInput");
  startSession();
  auto providers = std::make_shared<ZQMetadataCallbackProviders>();
  providers->visibilityProvider = std::make_shared<ShowRule>();
  auto record = file(100, {1, 2, 3});
  auto r = renderer(settingsFor(record, ZQMetadataContainerMode::edit), providers);
  // No registry is given, since decorationOf is asked directly and no component is built.
  ZQMetadataRenderContext context{.formFields = std::make_shared<ZQFormFieldModel>(ZQFormFieldModelParams{.dataWidth = 400})};
  // Hides the fixture's method of the same name: this one finds the definitions loaded by the
  // session and makes no new ones.
  auto definition = [&](const std::string& name) { return definitions->findByName(name); };
  const auto source = r->decorationOf(context, *definition("show"));
  ASSERT_TRUE(source);
  EXPECT_TRUE(source->visibilitySource);
  // With 400 pixels of data this is 10 - 400 = -390, so a wider column moves the marker further
  // back.
  EXPECT_DOUBLE_EQ(source->markerOffset, -390);
  const auto target = r->decorationOf(context, *definition("secret"));
  ASSERT_TRUE(target);
  EXPECT_TRUE(target->visibilityTarget);
  EXPECT_FALSE(r->decorationOf(context, *definition("plain")));
  context.formFields = std::make_shared<ZQFormFieldModel>(ZQFormFieldModelParams{.dataWidth = 0});
  // "show" had markers a moment ago, so the width of 0 alone takes them away.
  EXPECT_FALSE(r->decorationOf(context, *definition("show")));
}

TEST_F(MetadataRendererTest, ATableRowIsDataThatTheListsPaint) {
  addDefinition(1, "b", "TextInput", "1");
  addDefinition(2, "a", "TextInput", "2");
  addDefinition(3, "odd", "EMailInput");
  startSession();
  auto record = file(100, {1, 2, 3});
  // Only "a" gets a value; "b" is left without one, to show the "--" of the fake viewer.
  record->setField("a", Value("alpha"));
  auto settings = settingsFor(record, ZQMetadataContainerMode::view, ViewType::table);
  // For a table this list sets the order: "a" comes before "b" although its sort key is the higher
  // one. "missing" has no definition and gets no cell.
  settings.fields = {"a", "b", "missing", "odd", "fileType"};
  settings.showSystemFields = true;
  settings.selected = true;
  bool selected = false;
  settings.onSelectChanged = [&selected](bool on) { selected = on; };
  auto lock = engine::view::Text("lock");
  settings.prefixFields = {{.key = "resourceLock", .component = lock}};
  settings.suffixFields = {{.key = "actions", .component = engine::view::Text("...")}};
  // Made by hand and not through renderer(), which has no parameter for a row colour.
  auto r = std::make_unique<ZQMetadataRenderer>(ZQMetadataRendererParams{
      .settings = std::make_shared<const ZQMetadataSettings>(settings),
      .userInfo = model,
      .definitions = definitions,
      .rowColorCallback = [](const IDatabaseObject&) { return std::optional(engine::view::Color::rgb(0xEEEEEE)); }});
  auto row = r->renderTableRow(place());
  // Everything below reads the row after its renderer is disposed of, so a row must hold all that
  // its cells need to display themselves.
  r->dispose();
  EXPECT_THAT(cellNames(row), ElementsAre("resourceLock", "a", "b", "odd", "fileType", "actions"));
  // Holds the record's id 100, its class and the fields as they were asked for, "missing"
  // included, so a different choice of fields gives a different key.
  EXPECT_EQ(row.keyText, "meta1_100_TavrixFile_[a, b, missing, odd, fileType]_true");
  EXPECT_TRUE(row.selected);
  EXPECT_EQ(row.color, engine::view::Color::rgb(0xEEEEEE));
  row.onSelectChanged(true);
  EXPECT_TRUE(selected);

  MetadataDisplayContext context;
  EXPECT_EQ(row.cell("a")->display(context)->text, "a=alpha");
  EXPECT_EQ(row.cell("b")->display(context)->text, "b=--");
  // A type without a viewer still gets its cell, which says what is missing instead of leaving a
  // gap in the row.
  const auto odd = row.cell("odd")->display(context);
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->text, "Not implemented yet (1): zq-metadata-viewer-e-mail-input(table)");
  EXPECT_EQ(odd->color, ZQMetadataNotImplemented::kColor);
  EXPECT_EQ(row.cell("fileType")->display(context)->text, "fileType=pdf");
  // Entries are components to mount.
  EXPECT_FALSE(row.cell("resourceLock")->display(context));
  EXPECT_EQ(row.cell("resourceLock")->component(), lock);
  // A name without a cell gives null, so a caller must check before using the result.
  EXPECT_EQ(row.cell("missing"), nullptr);

  // Without fields a table row has no metadata cells.
  settings.fields = {};
  // The file type goes as well, although showSystemFields is still on; only the prefix and suffix
  // entries are left.
  EXPECT_THAT(cellNames(renderer(settings)->renderTableRow(place())), ElementsAre("resourceLock", "actions"));
}

// A field whose stored value cannot be read says so, in the error colour,
// where it would show its value; its neighbour shows its own.
TEST_F(MetadataRendererTest, AStoredValueThatCannotBeReadIsSaidSoNeverShownAsEmpty) {
  addDefinition(1, "a", "TextInput");
  addDefinition(2, "b", "TextInput");
  startSession();
  // Read from JSON, the way a stored record arrives. The entry for "a" has a bare number as its
  // value where "b" has a string. The record must load all the same, so that one bad entry costs
  // only its own field.
  auto record = std::dynamic_pointer_cast<IDatabaseObject>(ServiceProtocol::deserializeModel(
      TavrixFile::desc(),
      jsonDecode(R"({"__className__":"TavrixFile","id":100,"customerId":1,"name":"a.pdf","active":true,"version":1,)"
                 R"("createdAt":"2024-03-05T14:07:09.123Z","metadataDefinitionIds":[1,2],"metadata":[)"
                 R"({"__className__":"TavrixFileMetadata","customerId":1,"belongsToId":100,"key":"a","value":5,)"
                 R"("type":"int"},{"__className__":"TavrixFileMetadata","customerId":1,"belongsToId":100,)"
                 R"("key":"b","value":"beta","type":"String"}]})")));
  auto settings = settingsFor(record, ZQMetadataContainerMode::view, ViewType::table);
  settings.fields = {"a", "b"};
  auto r = renderer(settings);
  auto row = r->renderTableRow(place());
  r->dispose();
  // One row answers in both languages, after its renderer is gone, so the text is chosen when it
  // is displayed and not when the row is made. The loop variable hides the fixture's flag, which
  // plays no part here.
  for (const bool dutch : {false, true}) {
    MetadataDisplayContext context{.locale = dutch ? "nl_NL" : "en_US", .texts = &TavrixText::in(dutch ? TextLanguage::nl : TextLanguage::en)};
    const auto shown = row.cell("a")->display(context);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text, dutch ? "De opgeslagen waarde is niet leesbaar" : "The stored value cannot be read");
    EXPECT_EQ(shown->color, ZQMetadataUnreadableViewer::kColor);
    // The neighbour is checked in each pass, as an error in "a" must not spread to it.
    EXPECT_EQ(row.cell("b")->display(context)->text, "b=beta");
  }
}

TEST_F(MetadataRendererTest, AGridRowKeysItsCellsByFieldAndALaterCellOfANameTakesItsPlace) {
  addDefinition(1, "a", "TextInput");
  startSession();
  auto record = file(100, {1});
  auto settings = settingsFor(record, ZQMetadataContainerMode::view, ViewType::grid);
  settings.fields = {"a"};
  settings.selected = true;
  // This entry has the name of the field "a", so three cells are made under two names.
  settings.prefixFields = {{.key = "a", .component = engine::view::Text("entry")},
                           {.key = "thumbnail", .component = engine::view::Text("picture")}};
  auto row = renderer(settings)->renderGridRow(place());
  ASSERT_EQ(row->cells.size(), 2u);
  // The entry came first and the field's cell replaced it: the place is the entry's, the content
  // below, "a=--", is the field's. "thumbnail" therefore stays second.
  EXPECT_EQ(row->cells.at(0).first, "a");
  EXPECT_EQ(row->cells.at(1).first, "thumbnail");
  const MyDataCell* cell = MyDataCell::of(*row->cells.find("a"));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->display({})->text, "a=--");
  EXPECT_TRUE(row->checked);
  // The key comes from the record's id alone, unlike a table row's key text, which also names the
  // fields.
  EXPECT_EQ(row->key, MoslaRowKey::of(Value(100)));
}

TEST_F(MetadataRendererTest, EachFieldKeepsItsEditorKeyAcrossRendersAndAFieldMadeTwiceInOneRenderGetsANewOne) {
  addDefinition(1, "size", "TextInput");
  startSession();
  auto settings = settingsFor(file(100, {1}), ZQMetadataContainerMode::edit);
  auto r = renderer(settings);
  r->render(place());
  // Taken after the first render, which is when the field's editor is made and its key with it.
  auto first = r->editorKey("size");
  ASSERT_TRUE(first);
  r->render(place());
  // The very same key object, not merely an equal one.
  EXPECT_EQ(r->editorKey("size"), first);
  // Made again within the same render: the later one wins a key of its own.
  auto again = r->instantiateComponent(definitions->findByName("size"), "zq-metadata-editor-text-input", registry.get());
  EXPECT_NE(r->editorKey("size"), first);
  // Once a field has been made twice, editorKey answers with the key of the later component; the
  // earlier one can no longer be found through it.
  EXPECT_EQ(again->key(), r->editorKey("size"));
  // Another renderer (another configuration) makes its own.
  auto other = renderer(settings);
  other->render(place());
  // The settings, record and field are all the same, so a key belongs to its renderer and cannot
  // be worked out from the field's name.
  EXPECT_NE(other->editorKey("size"), r->editorKey("size"));
}

TEST_F(MetadataRendererTest, NotifiersOfAFieldThatIsGoneAreDroppedAtTheNextRender) {
  addDefinition(1, "kept", "TextInput");
  addDefinition(2, "dropped", "TextInput");
  startSession();
  auto record = file(100, {1, 2});
  auto settings = settingsFor(record, ZQMetadataContainerMode::edit);
  settings.fakeMetadataDefinitions = {fakeDefinition("made", "TextInput")};
  auto r = renderer(settings);
  r->render(place());
  // Checked first, so that its absence later is known to come from the second render.
  ASSERT_TRUE(r->errorsNotifier("dropped"));
  // The renderer shares this record, so the change is seen without making a new renderer. The
  // definition itself stays in the store; only the record stops carrying it.
  record->metadataDefinitionIds = std::vector<std::int64_t>{1};
  r->render(place());
  EXPECT_FALSE(r->errorsNotifier("dropped"));
  EXPECT_FALSE(r->hiddenNotifier("dropped"));
  EXPECT_TRUE(r->errorsNotifier("kept"));
  // Not in the record's list of ids either, but the settings still name it, so it is kept.
  EXPECT_TRUE(r->errorsNotifier("made"));
}

TEST_F(MetadataRendererTest, SystemFieldsHaveTheirLabelsInBothLanguages) {
  struct Case {
    const char* field;
    const char* english;
    const char* dutch;
  };
  // The last case is no system field: its name comes back unchanged in both languages.
  const Case cases[] = {{"_fileDrop", "FileDrop", "FileDrop"},
                        {"fileType", "Filetype", "Bestandstype"},
                        {"_loginTime", "Last login", "Laatste login"},
                        {"_persistTime", "Last modified", "Laatste bewerking"},
                        {"_systemDummy", "", ""},
                        {"other", "other", "other"}};
  for (const auto& c : cases) {
    // Static and given its texts, so no session is started for this test.
    EXPECT_EQ(ZQMetadataRenderer::systemFieldLabel(c.field, appTextEN()), c.english);
    EXPECT_EQ(ZQMetadataRenderer::systemFieldLabel(c.field, appTextNL()), c.dutch);
  }
}

TEST_F(MetadataRendererTest, AnOrderLinesNameLeavesRoomForTheAmountAndTheDeleteButton) {
  // 800 less 42, 24, 60 and 40 leaves 634. The widths are whole numbers, so comparing them exactly
  // is sound.
  const double view = ZQMetadataRenderer::orderLineNameWidth(800, true, false);
  EXPECT_EQ(view, 800 - 42 - 24 - 60 - 40);
  // Turning on the third argument takes another 180: 634 - 180 = 454.
  EXPECT_EQ(ZQMetadataRenderer::orderLineNameWidth(800, true, true), view - 180);
  // Turning off the second argument gives its 24 back: 454 + 24 = 478.
  EXPECT_EQ(ZQMetadataRenderer::orderLineNameWidth(800, false, true), view - 180 + 24);
}

}  // namespace
}  // namespace tavrix::testing
