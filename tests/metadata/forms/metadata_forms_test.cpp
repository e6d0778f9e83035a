// The settings forms as components, signed in to the fake service and
// mounted on the recording back end with the real registry: every tag makes
// its own form, the forms read back what their editors hold, keep what they
// do not show, give what the host saves, and the choosers of definitions
// keep the user's choice when the definitions store changes.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "core/json/json_object_v2.h"
#include "core/reactive/zq_validation_report_model.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "engine/view/element.h"
#include "engine/view/key.h"
#include "metadata/forms/zq_metadata_form.h"
#include "metadata/forms/zq_metadata_form_rules.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "tests/metadata/metadata_fixture.h"
#include "ui/components/picklist/zq_picklist.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix::testing {
namespace {

class MetadataFormsTest : public MetadataFixture {
 public:
  void SetUp() override {
    addDefinition(1, "size", "TextInput", "1");
    addDefinition(2, "colour", "TextInput", "2");
    addDefinition(3, "old", "TextInput", "3", false);
    addDefinition(4, "stock", "StockItem", "4");
    startSession();
  }

  // The form of the input type through the real registry, with the settings.
  void open(const std::string& inputType, const std::string& settings, bool debug = false) {
    const auto* rules = ZQMetadataFormRules::find(inputType);
    ASSERT_TRUE(rules);
    // The host keeps one key per input type.
    key = std::make_shared<engine::view::GlobalKey>();
    auto parameters = ValueMap::make({{"settings", Value(JsonObjectV2::fromJsonString(settings))},
                                      {"debug", Value(debug)}});
    MetadataFormParameters p = MetadataFormParameters::fromMap(parameters);
    p.setOnValueChanged([this](const IMetadataFormComponent&, IMetadataFormState&) { ++hostCalls; });
    auto form = ZQWidgetFactory().create(rules->tag(), key, p.map());
    ASSERT_TRUE(form);
    show(test_support::provide<IWidgetFactory>(std::make_shared<ZQWidgetFactory>(), form));
    advance(0);
    frame();
  }
  IMetadataFormState& form() {
    auto* state = dynamic_cast<IMetadataFormState*>(key->currentStateBase());
    if (!state) throw std::logic_error("no form state");
    return *state;
  }
  std::string settings() { return form().getSettings()->toString(); }
  // The first state of the type in the tree.
  template <class S>
  S* stateOf() {
    S* found = nullptr;
    std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
      if (!found) found = dynamic_cast<S*>(e.stateBase());
      if (!found) e.visitChildren(visit);
    };
    if (auto* root = owner.rootElement()) visit(*root);
    return found;
  }
  std::string fragment() { return form().getInputValidation()->toString(); }

  std::shared_ptr<engine::view::GlobalKey> key = std::make_shared<engine::view::GlobalKey>();
  int hostCalls = 0;
};

TEST_F(MetadataFormsTest, EveryTagMakesTheFormOfItsInputType) {
  for (const auto& rules : ZQMetadataFormRules::all()) {
    auto made = ZQWidgetFactory().create(rules.tag(), nullptr, ValueMap::make({{"settings", Value(JsonObjectV2::create())}}));
    const auto* form = dynamic_cast<const ZQMetadataForm*>(made.get());
    ASSERT_NE(form, nullptr) << rules.tag();
    EXPECT_EQ(&form->rules(), &rules);
  }
  EXPECT_FALSE(ZQWidgetFactory().factory("zq-metadata-form-shop-metadata-field-combo-box"));
}

TEST_F(MetadataFormsTest, EachFormOpensAndAnswersWhatTheHostSaves) {
  for (const auto& rules : ZQMetadataFormRules::all()) {
    SCOPED_TRACE(rules.inputType);
    open(rules.inputType, "{}", true);
    EXPECT_NO_THROW(form().getSettings());
    EXPECT_EQ(fragment(), rules.inputValidation(*form().getSettings())->toString());
  }
}

TEST_F(MetadataFormsTest, AFormReadsItsEditorsBackAndKeepsWhatItDoesNotShow) {
  open("IntegerInput", R"({"minimumValue":"5","maximumValue":"","unknown":"kept"})");
  EXPECT_THAT(settings(), ::testing::HasSubstr(R"("unknown":"kept")"));
  EXPECT_THAT(settings(), ::testing::HasSubstr(R"("minimumValue":5)"));
  EXPECT_THAT(fragment(), ::testing::HasSubstr(R"("minimum":5)"));
  EXPECT_THAT(fragment(), ::testing::Not(::testing::HasSubstr(R"("maximum")")));
}

// What a user does in a field's editor: its value changes and it tells the
// container.
void edit(IMetadataEditorState* editor, const Value& value) {
  ASSERT_NE(editor, nullptr);
  editor->setValue(value);
  auto* state = dynamic_cast<engine::view::StateBase*>(editor);
  ASSERT_NE(state, nullptr);
  const auto* component = dynamic_cast<const IMetadataEditorComponent*>(state->viewPtr().get());
  ASSERT_NE(component, nullptr);
  component->onValueChanged()(*component, *editor);
}

TEST_F(MetadataFormsTest, AChangeRenewsTheReportAndTellsTheHostOnce) {
  open("IntegerInput", R"({"minimumValue":5,"maximumValue":0,"defaultValue":0})");
  auto* container = stateOf<ZQMetadataContainerState>();
  ASSERT_NE(container, nullptr);
  auto errors = [&] { return container->validationReportModel()->report() ? container->validationReportModel()->report()->dump() : std::string("none"); };
  edit(container->getEditor("defaultValue"), Value(3));
  frame();
  EXPECT_EQ(hostCalls, 1);
  EXPECT_THAT(settings(), ::testing::HasSubstr(R"("defaultValue":3)"));
  EXPECT_EQ(container, stateOf<ZQMetadataContainerState>());
  EXPECT_THAT(errors(), ::testing::HasSubstr(R"("instancePath":"/defaultValue","message":"Enter a number larger than 5")"));
  edit(container->getEditor("defaultValue"), Value(7));
  frame();
  EXPECT_EQ(hostCalls, 2);
  EXPECT_THAT(settings(), ::testing::HasSubstr(R"("defaultValue":7)"));
  EXPECT_THAT(errors(), ::testing::Not(::testing::HasSubstr("Enter a number")));
}

TEST_F(MetadataFormsTest, OrderButtonsSaveTheirDefinitionsAsIds) {
  open("ShopItemOrderButton", R"({"objects":["colour",99,1],"fields":["nothing"],"defaultValue":1})");
  EXPECT_THAT(settings(), ::testing::HasSubstr(R"("objects":[2,1],"fields":[])"));
  open("ShopOrderAmountLimitInput", R"({"objects":[1]})");
  EXPECT_THAT(settings(), ::testing::HasSubstr(R"("objects":[1],"fields":[])"));
}

TEST_F(MetadataFormsTest, TheStockItemViewerShowsTheFirstActiveStockItemField) {
  open("StockItemViewer", R"({"value":"other","x":1})");
  EXPECT_EQ(settings(), R"({"value":"stock"})");
  EXPECT_EQ(fragment(), R"({"type":["string","null"]})");
  open("BrandList", R"({"x":1})");
  EXPECT_EQ(settings(), "{}");
}

TEST_F(MetadataFormsTest, TheChooserKeepsOnlyFieldsAndDropsWhatTheStoreLacks) {
  open("FieldSyncGroup", R"({"fields":["colour","missing","old",5,"size","colour"],"other":true})");
  // In the store's order, active and known only.
  EXPECT_EQ(settings(), R"({"fields":["size","colour"]})");
  EXPECT_EQ(fragment(), R"({"anyOf":[{"type":"null"},{"type":"string"}]})");
}

// A change of a definition pushed by another user rebuilds the chooser with
// other records; the choice the user made and has not saved stays.
TEST_F(MetadataFormsTest, AStoreChangeKeepsTheUnsavedChoice) {
  for (const std::string type : {"FieldSyncGroup", "ProductionTypeGroup"}) {
    SCOPED_TRACE(type);
    open(type, R"({"fields":["size"]})");
    auto* chooser = stateOf<ZQPicklistState>();
    ASSERT_NE(chooser, nullptr);
    chooser->addAll();
    frame();
    EXPECT_EQ(settings(), R"({"fields":["size","colour","stock"]})");

    auto changed = definition(2, "colour", "TextInput", "2");
    changed->version = 2;
    records.seed("TavrixMetadataDefinition", json(*changed));
    push(TavrixEntityChanged::create({.id = 2, .customerId = kCustomer, .version = 2, .className = "TavrixMetadataDefinition"}));
    pump([&] { return definitions->findById(2)->version == 2; });
    advance(1000);
    frame();
    EXPECT_EQ(settings(), R"({"fields":["size","colour","stock"]})");
    EXPECT_EQ(hostCalls, 0);
  }
}

}  // namespace
}  // namespace tavrix::testing
