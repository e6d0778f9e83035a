// The settings forms of the metadata input types in a window of their own,
// signed in to the fake service with the development service's demo content:
//   metadata_demo --section metadata-forms
// A list of the input types on the left; on the right the form of the one
// chosen, over a stack that holds one form per input type for the page's
// whole life (as the definition editor keeps them), and the "Validate"
// button, which shows what a host would save: the form's settings and its
// input-validation fragment. DEMO_FORM names the input type shown first
// (IntegerInput without one).

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "core/json/json_object_v2.h"
#include "engine/view/basic_views.h"
#include "engine/view/indexed_stack.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "metadata/forms/zq_metadata_form_rules.h"
#include "metadata/input_types/i_metadata_components.h"
#include "tests/metadata/demo/metadata_demo.h"
#include "tests/metadata/forms/metadata_forms_demo.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/components/demo/signed_in_scope.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;

// What each form opens with in the window.
std::string demoSettings(const std::string& inputType) {
  static const std::map<std::string, std::string> settings{
      {"IntegerInput", R"({"minimumValue":5,"maximumValue":0,"defaultValue":0,"withSteppers":false,"note":"kept"})"},
      {"TextInput", R"({"defaultValue":"Poster","minimumLength":2,"maximumLength":40,"pattern":"^[A-Z].*"})"},
      {"ComboBox",
       R"({"defaultValue":"a4","emptyAllowed":false,"objects":[)"
       R"({"key":"k-a4","id":"i-a4","sortKey":"000","active":true,"label":{"nl_NL":"A4 staand","en_US":"A4 portrait"},"value":"a4"}]})"},
      {"StockItem",
       R"({"defaultValue":"box","emptyAllowed":false,"withSteppers":true,"objects":[)"
       R"({"key":"k-box","id":"i-box","sortKey":"000","active":true,"label":{"nl_NL":"Doos","en_US":"Box"},"value":"box"}]})"},
      {"ProductionTypeGroup", R"({"fields":["formaat","kleur"]})"},
      {"FieldSyncGroup", R"({"fields":["regio"]})"},
      {"WorkflowSelect", R"({"script":"Examples/scripts/example.js"})"},
  };
  auto it = settings.find(inputType);
  return it == settings.end() ? "{}" : it->second;
}

class FormsHost final : public ev::StatefulView {
 public:
  FormsHost() : StatefulView(nullptr) {}
  std::unique_ptr<ev::StateBase> createState() const override;
};

class FormsHostState final : public ev::State<FormsHost> {
 public:
  void initState() override {
    const char* first = std::getenv("DEMO_FORM");
    const std::string shown = first && *first ? first : "IntegerInput";
    const ZQWidgetFactory registry;
    const auto& all = ZQMetadataFormRules::all();
    for (std::size_t i = 0; i < all.size(); ++i) {
      const auto& rules = all[i];
      if (rules.inputType == shown) index_ = i;
      auto key = std::make_shared<ev::GlobalKey>();
      keys_.push_back(key);
      auto parameters = ValueMap::make({{"settings", Value(JsonObjectV2::fromJsonString(demoSettings(rules.inputType)))},
                                        {"debug", Value(false)}});
      auto p = MetadataFormParameters::fromMap(parameters);
      p.setOnValueChanged([type = rules.inputType](const IMetadataFormComponent&, IMetadataFormState&) {
        formChanges().push_back(type);
      });
      forms_.push_back(registry.create(rules.tag(), key, p.map()));
    }
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& all = ZQMetadataFormRules::all();
    std::vector<ev::ViewPtr> types;
    for (std::size_t i = 0; i < all.size(); ++i) {
      types.push_back(ev::Button({.label = all[i].inputType,
                                  .onPressed = lifetimeGuard().bind([this, i] { setState([&] { index_ = i; }); }),
                                  .flat = i != index_}));
    }
    auto list = ev::Wrap({.children = std::move(types)});
    auto page = ev::Column(
        {.children = {caption(all[index_].className),
                      ev::Expanded({.child = ev::ScrollView({.child = ev::IndexedStack({.children = forms_, .index = index_})})}),
                      ev::Row({.children = {ZQValidateButton::make({.onPressed = lifetimeGuard().bind([this] { validate(); }),
                                                                    .showLabel = true})}}),
                      // Wrapped, so that a long result never widens the window.
                      ev::Text(ev::TextParams{.text = result_, .wrap = true})},
         .spacing = 8});
    return ev::Padding({.padding = ev::EdgeInsets::all(8),
                        .child = ev::Column({.children = {list, ev::Expanded({.child = page})}, .spacing = 12})});
  }

 private:
  void validate() {
    auto* state = dynamic_cast<IMetadataFormState*>(keys_[index_]->currentStateBase());
    setState([&] {
      result_ = state ? "settings " + state->getSettings()->toString() + "\ninputValidation " +
                            state->getInputValidation()->toString()
                      : "no form";
    });
    shownResult() = result_;
  }

  std::vector<std::shared_ptr<ev::GlobalKey>> keys_;
  std::vector<ev::ViewPtr> forms_;
  std::size_t index_ = 0;
  std::string result_;
};

std::unique_ptr<ev::StateBase> FormsHost::createState() const { return std::make_unique<FormsHostState>(); }

const ComponentSection forms("metadata-forms", [](ev::BuildContext&) {
  return SignedInScope({.userGroups = true,
                        .users = true,
                        .cache = true,
                        .registry = std::make_shared<ZQWidgetFactory>(),
                        .prepare = [] { seedMetadataDemoContent(); },
                        .content = [](ev::BuildContext&) { return std::make_shared<const FormsHost>(); }});
}, 1100, 900);

}  // namespace

std::vector<std::string>& formChanges() {
  static std::vector<std::string> changes;
  return changes;
}
std::string& shownResult() {
  static std::string result;
  return result;
}

}  // namespace demo
