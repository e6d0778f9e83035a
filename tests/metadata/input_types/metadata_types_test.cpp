// The input-type and system-type registries and the parameter maps of the
// metadata components.

#include <gmock/gmock.h>

#include "core/json/json_object_v2.h"
#include "core/values/errors.h"
#include "metadata/input_types/i_metadata_components.h"
#include "metadata/input_types/input_types.h"
#include "metadata/input_types/metadata_parameters.h"
#include "metadata/system_types/system_types.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {
namespace {

using ::testing::ElementsAre;

TEST(MetadataInputTypesTest, OnlyTheRegisteredNamesAreTypes) {
  const auto& types = InputTypes::instance();
  // The count is checked together with the first and last entry, so a type that is added, dropped
  // or moved to either end of the registry has to be entered here too.
  EXPECT_EQ(types.all().size(), 36u);
  EXPECT_EQ(types.all().front().inputType(), "BrandList");
  EXPECT_EQ(types.all().back().inputType(), "WorkflowSelect");
  // Lookup needs the exact name, upper and lower case included: "textinput" misses although
  // "TextInput" is registered. "FileType" misses because it belongs to SystemTypes, where a later
  // test finds it.
  for (const char* name : {"UserLink", "", "textinput", "FileType"}) {
    EXPECT_EQ(types.find(name), nullptr) << name;
  }
  const IMetadataType* stock = types.find("StockItem");
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->inputTagName(), "zq-metadata-editor-stock-item");
  EXPECT_EQ(stock->viewerTagName(), "zq-metadata-viewer-dummy");
  EXPECT_EQ(types.find("ProductionTypeGroup")->inputTagName(), "");
  EXPECT_EQ(types.find("ShopMetadataFieldComboBox")->viewerTagName(), "");
}

TEST(MetadataInputTypesTest, ATypeIsAllowedOnTheClassesItNames) {
  const auto& types = InputTypes::instance();
  // The answer depends on type and class together: the same type is refused for TavrixUser here
  // and accepted for TavrixFile on the next line.
  EXPECT_FALSE(types.find("ParallelReviewers")->isAllowedOn("TavrixUser"));
  EXPECT_TRUE(types.find("ParallelReviewers")->isAllowedOn("TavrixFile"));
  EXPECT_TRUE(types.find("TextInput")->isAllowedOn("TavrixUser"));
  EXPECT_TRUE(types.find("ShopOrderAmountLimitInput")->isAllowedOn("TavrixFolder"));
}

TEST(MetadataInputTypesTest, ADefinitionStoresTheValueTypeOfItsInputType) {
  const auto& types = InputTypes::instance();
  EXPECT_EQ(types.valueTypeOf("DnaLinks"), "List<int>");
  // For an unregistered name valueTypeOf gives an empty text, where find gives nullptr, so it may
  // be called without a lookup first.
  EXPECT_EQ(types.valueTypeOf("UserLink"), "");
  std::vector<std::string_view> doubles;
  for (const auto* type : types.withValueType("double")) doubles.push_back(type->inputType());
  EXPECT_THAT(doubles, ElementsAre("CurrencyInput", "FloatInput"));
}

// The mode matters for the field mapping alone among these cases: it is vertical in edit and not
// in view, while BrandList is vertical in both and TextArea stays horizontal even in edit.
TEST(MetadataInputTypesTest, BrandListsAndEditedFieldMappingsHaveTheirLabelAbove) {
  struct Case {
    ZQMetadataContainerMode mode;
    const char* type;
    bool vertical;
  };
  const Case cases[] = {
      {ZQMetadataContainerMode::view, "BrandList", true},
      {ZQMetadataContainerMode::edit, "BrandList", true},
      {ZQMetadataContainerMode::view, "PdflibBlocksFieldMapping", false},
      {ZQMetadataContainerMode::edit, "PdflibBlocksFieldMapping", true},
      {ZQMetadataContainerMode::edit, "TextArea", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InputTypes::isVerticalFormField(c.mode, c.type), c.vertical) << c.type;
  }
}

TEST(MetadataSystemTypesTest, SystemFieldsAreFoundByTypeAndByFieldName) {
  const auto& types = SystemTypes::instance();
  // "fileType" has no leading underscore, so a system field can't be recognised by its prefix; it
  // has to be looked up in this list.
  EXPECT_THAT(types.fieldNames(), ElementsAre("_systemDummy", "_fileDrop", "fileType", "_loginTime", "_persistTime"));
  EXPECT_EQ(types.findByFieldName("fileType"), types.find("FileType"));
  EXPECT_EQ(types.find("FileDrop")->inputTagName(), "zq-metadata-editor-file-drop");
  EXPECT_EQ(types.find("LoginTime")->inputTagName(), "");
  EXPECT_TRUE(types.isSystemField("_persistTime"));
  // isSystemField takes field names, not type names: "_persistTime" is known, while its type name
  // "PersistTime" is not.
  EXPECT_FALSE(types.isSystemField("PersistTime"));
  EXPECT_FALSE(types.isSystemField("name"));
  EXPECT_TRUE(types.find("PersistTime")->isAllowedOn("TavrixShopCartItem"));
  EXPECT_TRUE(types.find("PersistTime")->isAllowedOn("TavrixShopCart")) << "an order shows when it was last changed";
  EXPECT_FALSE(types.find("LoginTime")->isAllowedOn("TavrixFile"));
}

// A viewer made of a parameter map, as the registry's create function makes it.
class PlainViewer final : public engine::view::StatelessView, public IMetadataViewerComponent {
 public:
  PlainViewer(engine::view::KeyPtr key, MetadataViewerParameters parameters)
      : StatelessView(std::move(key)), parameters_(std::move(parameters)) {}
  // The reference leads into this component, so it may be used only as long as the component
  // lives.
  const MetadataViewerParameters& parameters() const override { return parameters_; }
  // Null is enough because the tests below read the component's parameters and never mount it.
  engine::view::ViewPtr build(engine::view::BuildContext&) const override { return nullptr; }

 private:
  MetadataViewerParameters parameters_;
};

// Same shape as PlainViewer. The callbacks onValueChanged and onTypeahead that the tests call on
// it are not defined here; they come from its bases and work from the map that parameters()
// returns.
class PlainEditor final : public engine::view::StatelessView, public IMetadataEditorComponent {
 public:
  PlainEditor(engine::view::KeyPtr key, MetadataEditorParameters parameters)
      : StatelessView(std::move(key)), parameters_(std::move(parameters)) {}
  const MetadataEditorParameters& parameters() const override { return parameters_; }
  engine::view::ViewPtr build(engine::view::BuildContext&) const override { return nullptr; }

 private:
  MetadataEditorParameters parameters_;
};

TEST(MetadataParametersTest, AViewerWithoutParametersShowsAVisibleEnabledFormFieldOfAnEmptyRecord) {
  // The key comes first, then the parameter map. Both are null here, so the values expected below
  // are the getters' own defaults.
  auto made = metadataViewerCreate<PlainViewer>()(nullptr, nullptr);
  const auto* viewer = asMetadataViewer(made);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->viewtype(), ViewType::form);
  EXPECT_FALSE(viewer->hidden());
  EXPECT_FALSE(viewer->disabled());
  // An entity that was not given is answered with an empty record of the dummy class and not with
  // null, which is why the getters can be dereferenced here without a check.
  EXPECT_EQ(viewer->entity()->klass(), EntityClass::TavrixDummyRecord);
  EXPECT_EQ(viewer->metadataDefinition()->name, "");
  // With value_or an absent id and an id of 0 both pass; the test doesn't tell them apart.
  EXPECT_EQ(viewer->metadataDefinition()->id.value_or(0), 0);
  EXPECT_EQ(viewer->parameters().id(), "");
  EXPECT_EQ(viewer->parameters().key(), nullptr);
}

TEST(MetadataParametersTest, AComponentKeepsACopyOfTheMapItWasGiven) {
  auto record = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  definition->name = "colour";
  MetadataViewerParameters given;
  given.setId("colour");
  auto key = engine::view::key("colour_0_0");
  given.setKey(key);
  given.setViewtype(ViewType::table);
  given.setHidden(true);
  given.setEntity(record);
  given.setMetadataDefinition(definition);
  // Called without an argument this enters the key "container" with a null value. The key is then
  // listed by keys() although get() gives null, so a null entry differs from a missing one.
  given.setContainer();
  auto copy = MetadataViewerParameters::fromMap(given.map());
  // The source is changed after copying: had fromMap shared the entries, the copy would now say
  // grid and have lost its entity. The records themselves are not cloned, as the copy still
  // returns the same pointers.
  given.setViewtype(ViewType::grid);
  given.remove("entity");
  EXPECT_EQ(copy.viewtype(), ViewType::table);
  EXPECT_TRUE(copy.hidden());
  EXPECT_EQ(copy.entity(), record);
  EXPECT_EQ(copy.metadataDefinition(), definition);
  EXPECT_EQ(copy.key(), key);
  // Keys come in the order in which they were set. The definition is kept under
  // "metadataDefinitionId", although the entry holds the record itself and not its id.
  EXPECT_THAT(copy.keys(), ElementsAre("id", "key", "viewtype", "hidden", "entity", "metadataDefinitionId", "container"));
  EXPECT_TRUE(copy.get("container").isNull());
}

TEST(MetadataParametersTest, AValueOfAnotherKindIsATypeError) {
  MetadataEditorParameters parameters;
  // set() accepts a value of another kind without complaint. The kind is checked when a typed
  // getter reads the entry, so a wrong value stays unnoticed until then.
  parameters.set("hidden", Value("yes"));
  parameters.set("entity", Value(12));
  parameters.set("viewtype", Value("sideways"));
  parameters.set("valueChangedCallback", Value("call me"));
  EXPECT_THROW(parameters.hidden(), TypeError);
  EXPECT_THROW(parameters.entity(), TypeError);
  EXPECT_THROW(parameters.viewtype(), TypeError);
  EXPECT_THROW(parameters.onValueChanged(), TypeError);
  // This value is a record, as the getter wants, but of another class: the class is checked too,
  // not just that a record is there.
  parameters.set("metadataDefinitionId", Value(IDatabaseObject::forClass(EntityClass::TavrixFile)));
  EXPECT_THROW(parameters.metadataDefinition(), TypeError);
}

TEST(MetadataParametersTest, AnEditorWithoutCallbacksReportsChangesToNobody) {
  auto made = metadataEditorCreate<PlainEditor>()(nullptr, ValueMap::make({{"id", Value("size")}}));
  const auto* editor = asMetadataEditor(made);
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->parameters().onValueChanged());
  EXPECT_FALSE(editor->onTypeahead());
  struct NoState final : IMetadataEditorState {
    Value getValue() const override { return {}; }
    void setValue(const Value&) override {}
  } state;
  // The parameter's callback is empty, yet the component's own onValueChanged() must still give
  // something that can be called. If it passed on an empty std::function, this line would throw.
  editor->onValueChanged()(*editor, state);

  int calls = 0;
  MetadataEditorParameters parameters;
  parameters.setOnValueChanged([&calls](const IMetadataEditorComponent&, IMetadataEditorState&) { ++calls; });
  // The callback travels through the map and back, so it has to survive as an ordinary entry. It
  // captures the counter by reference, and both live to the end of the test.
  PlainEditor withCallback(nullptr, MetadataEditorParameters::fromMap(parameters.map()));
  withCallback.onValueChanged()(withCallback, state);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(MetadataEditorParameters().onTypeAhead(), nullptr);
}

TEST(MetadataParametersTest, AFormEditsUnlessToldOtherwiseAndShowsNoDebugging) {
  MetadataFormParameters parameters;
  EXPECT_EQ(parameters.mode(), ZQMetadataContainerMode::edit);
  EXPECT_FALSE(parameters.debug());
  EXPECT_TRUE(parameters.settings()->isEmpty());
  parameters.setMode(ZQMetadataContainerMode::view);
  parameters.setDebug(true);
  auto copy = MetadataFormParameters::fromMap(parameters.map());
  EXPECT_EQ(copy.mode(), ZQMetadataContainerMode::view);
  EXPECT_TRUE(copy.debug());
  EXPECT_EQ(toString(ZQMetadataContainerMode::edit), "ZQMetadataContainerMode.edit");
}

}  // namespace
}  // namespace tavrix
