/*
 * Edits one choice option by presenting it as a record with four fixed fields inside a metadata
 * container. Initialization turns the field rules into definitions, and each build hands these to
 * the container together with a record made from the option. When a value changes, the container's
 * whole record is read back and copied into the same option object, after which the owner is told
 * through onChanged. The option object is therefore shared state: the form that holds it sees the
 * edits without receiving them as arguments.
 */
#include "metadata/forms/zq_metadata_form_combo_box_option.h"

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/view/layout_views.h"
#include "metadata/forms/zq_metadata_form_rules.h"
#include "metadata/forms/zq_metadata_form_texts.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/small/zq_circular_buttons.h"
#include "ui/components/small/zq_small_views.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

const engine::log::Logger& logger() { return engine::log::Logger::get("ZQMetadataFormComboBoxOption"); }

// The label as a JSON object of texts by locale: the editor's value may be
// a blob (written as its JSON text, not as an object, were it kept so) or
// a JSON text.
Value labelObjectOf(const Value& label) {
  // A blob is unpacked into an object here, so the option holds the texts by locale as structure
  // and not as a string of JSON.
  if (label.isJsonBlob()) return Value(JsonObjectV2::fromMap(Value(label.asJsonBlob()->toMap())));
  if (label.isMapLike()) return label;
  // Null is turned into an empty text before parsing, so a label that was never filled in takes
  // the same path as a typed one.
  return Value(JsonObjectV2::fromJsonString(label.isNull() ? std::string() : label.toString()));
}

// The option's four fields, as the fields of a settings form.
const ZQMetadataFormRules& optionRules() {
  // Built once, on the first call, and shared by all option editors; the returned reference stays
  // valid because the object is static.
  static const ZQMetadataFormRules rules = [] {
    ZQMetadataFormRules r;
    using T = ZQMetadataFormTexts;
    // ON_ValueChanged reads the record back under these same four names, so a renamed field has to
    // be renamed there too.
    r.fields = {{"sortKey", "Z01", "TextInput", "String", &T::sortKey},
                {"active", "Z02", "CheckBox", "bool", &T::active},
                {"label", "Z03", "LocaleTextInput", "String", &T::label},
                {"value", "Z04", "TextInput", "String", &T::value}};
    return r;
  }();
  return rules;
}

class OptionState final : public ev::State<ZQMetadataFormComboBoxOption> {
 public:
  // Whatever the context lacks stays null. The definitions store needs both the client and the
  // bus, so without either one store_ is null and the container is built without it. The
  // definitions are made once here and reused by every build; with no user, or a user without a
  // customer id, they are made for customer 0.
  void initState() override {
    ZQTracerMixin::trace(logger());
    client_ = context().maybeRead<Client>();
    bus_ = context().maybeRead<EventBus>();
    user_ = context().maybeRead<ZQUserInfoModel>();
    folders_ = context().maybeRead<FoldersStore>();
    if (client_ && bus_) store_ = std::make_shared<MetadataDefinitionsStore>(*client_, *bus_, user_);
    definitions_ = optionRules().definitions(user_ ? user_->customerId().value_or(0) : 0);
  }
  // Only the store was created by this state, so only it is disposed; the other members were read
  // from the context.
  void dispose() override {
    if (store_) store_->dispose();
  }

  // The option parameter must be set, since it is dereferenced here and again on each change. The
  // settings are made anew at each build, while containerKey_ is a member and stays the same,
  // which lets ON_ValueChanged find the container's state.
  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params;
    auto settings = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
        .entity = metadataFormRecordOf(*p.option),
        .metadataDefinitionsStore = store_,
        .foldersStore = folders_,
        .mode = p.mode,
        .viewtype = ViewType::form,
        .fakeMetadataDefinitions = definitions_,
        .showInactive = true,
        .valueChangedCallback = ZQMetadataSettings::ValueChanged::bind(this, &OptionState::ON_ValueChanged)});
    std::vector<ev::ViewPtr> layers{components::ZQCard::make(
        {.child = ev::Padding({.padding = ev::EdgeInsets{0, 16, 0, 8},
                               .child = ZQMetadataContainer::make({.key = containerKey_, .settings = settings})})})};
    if (p.mode == ZQMetadataContainerMode::edit) {
      const auto texts = ZQMetadataFormTexts::of(context);
      // Copied into a string that the tooltip lambda captures by value, so the text does not
      // depend on the local texts object after build returns.
      std::string tooltip(texts.removeOption());
      layers.push_back(ev::Positioned(
          {.top = 0,
           .right = 0,
           .child = ZQCircularRemoveButton::make(
               {.onPressed = p.onRemove, .tooltip = [tooltip] { return tooltip; }})}));
    }
    return ev::Padding({.padding = ev::EdgeInsets{0, 4, 0, 4}, .child = ev::Stack({.children = std::move(layers)})});
  }

 private:
  // Ignores which editor changed and copies all fields from the container's record. If the key has
  // no container state, the option stays untouched and onChanged is not called.
  void ON_ValueChanged(const IMetadataEditorComponent&, IMetadataEditorState&) {
    ZQTracerMixin::trace(logger());
    auto* container = containerKey_->currentState<ZQMetadataContainerState>();
    if (!container) return;
    const auto record = container->fetchData();
    auto& option = *view().params.option;
    option.set("name", Value(record->name));
    option.set("active", record->getField("active"));
    option.set("sortKey", record->getField("sortKey"));
    // The label alone is converted, because its editor may deliver a blob or a text; the other
    // values are stored as they come.
    option.set("label", labelObjectOf(record->getField("label")));
    option.set("value", record->getField("value"));
    // Called last, so that a listener reading the option finds all the new values. The check
    // matters because calling an empty std::function throws.
    if (view().params.onChanged) view().params.onChanged();
  }

  std::shared_ptr<ev::GlobalKey> containerKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<Client> client_;
  std::shared_ptr<EventBus> bus_;
  std::shared_ptr<ZQUserInfoModel> user_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<MetadataDefinitionsStore> store_;
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataFormComboBoxOption::createState() const {
  return std::make_unique<OptionState>();
}

}  // namespace tavrix
