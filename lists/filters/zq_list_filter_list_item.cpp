/*
 * Keeps a private copy of one condition in an Editing object, draws the row from it and sends it
 * to the owner through a delayed report. The copy is taken from the params in initState, and the
 * handlers work on that copy from then on. A handler changes the copy, rebuilds the row where its
 * look depends on the change, and calls report() if the condition really changed. report() starts
 * a pause and also registers the same work with the shared reports object; whichever of the two
 * runs first takes the other away.
 */
#include "lists/filters/zq_list_filter_list_item.h"

#include "core/json/json_blob.h"
#include "core/json/type_helper.h"
#include "core/models/record_stores/folders_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/translations/tavrix_text.h"
#include "engine/async/debounce_registry.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "lists/zq_record_list_labels.h"
#include "metadata/zq_metadata_container.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_dropdown.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_label.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

const engine::log::Logger& itemLogger() { return engine::log::Logger::get("ZQListFilterListItem"); }

// Null gives the empty text, a string passes unchanged and anything else takes its toString()
// form, so that values of different kinds can be compared as text.
std::string textOf(const Value& value) {
  if (value.isNull()) return {};
  return value.isString() ? value.asString() : value.toString();
}

}  // namespace

// ---- Editing ----

bool ZQListFilterListItem::Editing::fieldSelected(const std::string& name) {
  // Choosing the current field again must end here, or the lines below would wipe the value
  // already entered for it.
  if (filter_.field && *filter_.field == name) return false;
  filter_.field = name;
  // Null rather than the empty text: defaultTaken() fills in only a null value, so this is what
  // lets the new field's default in.
  filter_.value = Value();
  return true;
}

bool ZQListFilterListItem::Editing::conditionSelected(const std::optional<std::string>& name) {
  // No name counts as "contains". A cleared choice therefore changes "equals" to "contains", but
  // changes nothing when the condition is already "contains".
  const std::string chosen = name.value_or("contains");
  if (chosen == filter_.condition) return false;
  filter_.condition = chosen;
  return true;
}

bool ZQListFilterListItem::Editing::valueEdited(const Value& value) {
  // Cleared, the editor gives no value: the empty text, which every record
  // passes (the text "null" would keep almost none).
  const std::string text = textOf(value);
  // A null value and the empty text read the same through textOf(), so null is tested on its own.
  // The first edit to "" is thus stored and reported, and from then on defaultTaken() leaves the
  // condition alone; a second "" changes nothing.
  if (!filter_.value.isNull() && textOf(filter_.value) == text) return false;
  filter_.value = Value(text);
  return true;
}

bool ZQListFilterListItem::Editing::defaultTaken(const TavrixMetadataDefinition& definition) {
  // Only a null value is open to the default. The empty text left by a cleared editor is a value,
  // so the default does not come back over it.
  if (!filter_.value.isNull() || !definition.settings) return false;
  const Value fallback = definition.settings->getField("defaultValue");
  if (fallback.isNull()) return false;
  filter_.value = fallback;
  return true;
}

// ---- The row ----

namespace {

class ZQListFilterListItemState final : public ev::State<ZQListFilterListItem> {
 public:
  void initState() override {
    // Editing has no default constructor, hence the optional. It must be filled before the first
    // build, since filter() reads it without a check.
    editing_.emplace(view().params.filter);
    // Either store may be missing. Without the definitions the field drop-down offers only "--"
    // and the row shows no value editor.
    definitions_ = ZQProvider<MetadataDefinitionsStore>::maybeOf(context());
    folders_ = ZQProvider<FoldersStore>::maybeOf(context());
    formFields_ = std::make_shared<ZQFormFieldModel>(ZQFormFieldModelParams{.dataWidth = 275, .labelWidth = 75});
  }
  void dispose() override {
    // A report still waiting is dropped here, not sent, so onChanged is not called for a row that
    // is gone.
    engine::async::cancelDebounce({this, "report"});
    // The entry is filed under this state's address and must not outlive it.
    if (const auto& reports = view().params.reports) reports->remove(this);
    formFields_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const TavrixText& texts = TavrixText::of(context);
    ViewPtr search = ZQListFilterSimple::make(
        {.key = searchKey_, .onFilter = [this](ZQListFilterSimpleFilter f) { ON_ListFilterSimple(std::move(f)); }, .width = 200});
    ViewPtr fieldBlock = ev::Column(
        {.children = {search,
                      ev::Row({.children = {material::ZQLabel::make({.text = [text = std::string(texts.fieldLabel())] { return text; }}),
                                            fieldDropdown(context)},
                               .spacing = 20,
                               .crossAlign = ev::CrossAlign::Center})},
         .spacing = 8,
         .crossAlign = ev::CrossAlign::Start});
    ViewPtr conditionBlock =
        ev::Row({.children = {material::ZQLabel::make({.text = [text = std::string(texts.conditionLabel())] { return text; }}),
                              conditionDropdown()},
                 .spacing = 20,
                 .crossAlign = ev::CrossAlign::Center});
    ViewPtr top = ev::Row({.children = {fieldBlock, ev::SizedBox({.width = 40}), conditionBlock},
                           .crossAlign = ev::CrossAlign::End});
    ViewPtr bottom = ev::Row({.children = {inputContainer(), ev::SizedBox({.width = 40}), ev::Spacer(),
                                           material::ZQIconButton::make({.onPressed = [this] { ON_Remove(); },
                                                                         .icon = material::ZQIcons::trash})},
                              .crossAlign = ev::CrossAlign::End});
    ViewPtr row = ZQBorderDecoration::bottom().decorate(
        ev::Column({.children = {top, bottom}, .spacing = 12, .crossAlign = ev::CrossAlign::Stretch}), ev::EdgeInsets::all(20));
    // The provider's closure holds its own shared pointer, so it needs nothing from this state,
    // and each build hands out the same model.
    auto fields = formFields_;
    return ZQProvider<ZQFormFieldModel>::make({.create = [fields](BuildContext&) { return fields; }, .child = row});
  }

 private:
  const ListFilterObject& filter() const { return editing_->filter(); }

  ViewPtr fieldDropdown(ev::BuildContext& context) {
    std::vector<std::shared_ptr<TavrixMetadataDefinition>> items;
    auto placeholder = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    placeholder->name = "--";
    // Must be active, or the erase_if below would remove "--" together with the inactive
    // definitions.
    placeholder->active = true;
    items.push_back(placeholder);
    if (definitions_) {
      auto stored = definitions_->find();
      // The search narrows only the stored definitions; "--" is already in the list and stays on
      // offer whatever the text. The filter reads the search box's current text at each build.
      if (fieldFilter_) stored = (*fieldFilter_)(stored);
      items.insert(items.end(), stored.begin(), stored.end());
    }
    std::erase_if(items, [](const auto& d) { return !d || !d->active; });
    const std::string selected = filter().field.value_or("--");
    // Starts as the raw name, which stays on show when the chosen field is not among the options,
    // because it is inactive or the search leaves it out.
    std::string shown = selected;
    std::vector<material::ZQDropdownOption<std::string>> options;
    for (const auto& definition : items) {
      const std::string label = definition->name == "--" ? std::string("--") : ZQRecordListLabels::label(context, *definition);
      if (definition->name == selected) shown = label;
      options.push_back({.label = [label] { return label; },
                         .value = definition->name,
                         .onSelected = [this](std::optional<std::string> name) {
                           if (name) ON_FieldSelectionChanged(*name);
                         }});
    }
    return material::ZQDropdown<std::string>::make(
        {.options = std::move(options),
         .child = material::ZQDropdownSelectedItem::make({.label = [shown] { return shown; }, .width = 200})});
  }

  ViewPtr conditionDropdown() {
    std::vector<material::ZQDropdownOption<std::string>> options;
    for (const auto& name : ListFilterConditions::toList()) {
      // The missing name is passed on here, unlike in the field drop-down, because
      // conditionSelected() gives it a meaning.
      options.push_back({.label = [name] { return name; },
                         .value = name,
                         .onSelected = [this](std::optional<std::string> chosen) { ON_ConditionSelectionChanged(chosen); }});
    }
    const std::string current = filter().condition;
    return material::ZQDropdown<std::string>::make(
        {.options = std::move(options),
         .child = material::ZQDropdownSelectedItem::make({.label = [current] { return current; }, .width = 140})});
  }

  // The editor of the chosen field's definition over a record that carries
  // the condition's value.
  ViewPtr inputContainer() {
    // Without a chosen field the empty name is looked up; if that finds no definition, the row has
    // no editor.
    std::shared_ptr<TavrixMetadataDefinition> definition =
        definitions_ ? definitions_->findByName(filter().field.value_or("")) : nullptr;
    if (definition) {
      try {
        // This runs during a build, so it relies on report() only starting the pause. It happens
        // once per chosen field: after it the value is no longer null, and later builds pass by. A
        // default that throws is logged and the row is built without it.
        if (editing_->defaultTaken(*definition)) report();
      } catch (const std::exception& e) {
        ZQTracerMixin::error(itemLogger(), std::string("defaultValue: ") + e.what());
      }
    }
    if (!definition) {
      carrier_.reset();
      return ev::Empty();
    }
    // The settings are reused while the definition is the same object, so a rebuild for another
    // reason, such as a new condition name, does not give the editor a fresh record. The
    // comparison is by pointer: a definition replaced by a new object with the same id gets new
    // settings.
    if (!carrier_ || carrierOf_ != definition) {
      carrierOf_ = definition;
      std::string text = textOf(filter().value);
      if (text.empty() && definition->settings) text = textOf(definition->settings->getField("defaultValue"));
      auto carrier = IDatabaseObject::forClass<TavrixDummyRecord>(EntityClass::TavrixDummyRecord);
      carrier->metadataDefinitionIds = std::vector<std::int64_t>{definition->id.value_or(0)};
      Value value;
      try {
        // The condition holds text, while the editor works on a record field of the definition's
        // type. Text that cannot be converted is put into the field as it is.
        value = ClientTypeHelper::instance().unstringify(definition->valueType, text);
      } catch (const std::exception&) {
        value = Value(text);
      }
      carrier->setField(definition->name, value);
      carrier_ = std::make_shared<const ZQMetadataSettings>(ZQMetadataSettings{
          .entity = carrier,
          .metadataDefinitionsStore = definitions_,
          .foldersStore = folders_,
          .mode = ZQMetadataContainerMode::edit,
          .viewtype = ViewType::list,
          .disabled = false,
          .valueChangedCallback = ZQMetadataSettings::ValueChanged::bind(this, &ZQListFilterListItemState::ON_FieldValueChanged),
          .withBorders = false});
    }
    return ev::SizedBox({.width = 480, .child = ZQMetadataContainer::make({.key = valueKey_, .settings = carrier_})});
  }

  void ON_FieldSelectionChanged(const std::string& name) {
    if (!editing_->fieldSelected(name)) return;
    // Dropped before the rebuild, so that inputContainer() makes a record with the new field's
    // value.
    carrier_.reset();
    setState();
    report();
  }
  void ON_ConditionSelectionChanged(const std::optional<std::string>& name) {
    if (!editing_->conditionSelected(name)) return;
    setState();
    report();
  }
  // There is no setState() here: the editor already shows what was entered, and only the owner has
  // to hear of it. If the value cannot be read, the condition keeps its earlier one.
  void ON_FieldValueChanged(const IMetadataEditorComponent&, IMetadataEditorState& state) {
    Value value;
    try {
      value = state.getValue();
    } catch (const std::exception& e) {
      ZQTracerMixin::error(itemLogger(), e.what());
      return;
    }
    if (editing_->valueEdited(value)) report();
  }
  void ON_ListFilterSimple(ZQListFilterSimpleFilter filter) {
    fieldFilter_ = std::move(filter);
    // Clears the field but keeps the value until a field is chosen. Since the field is now empty,
    // even the one chosen before counts as a change and starts again from a null value.
    editing_->fieldSearched();
    carrier_.reset();
    setState();
  }
  void ON_Remove() {
    // Hands over the edited copy, including changes not yet reported.
    if (view().params.onRemove) view().params.onRemove(filter());
  }
  void report() {
    // Each call restarts the pause under the same key, and filter() is read only when it ends.
    // Changes at 0, 300 and 600 ms thus give one report at 1350 ms, with the last state.
    engine::async::debounce({this, "report"}, engine::async::Millis(ZQListFilterListItem::kReportDelay),
                            guard().bind([this] { reportNow(); }));
    if (const auto& reports = view().params.reports) {
      reports->add(this, guard().bind([this] {
        // On this early path the timer has to be stopped first, or the same condition would be
        // reported a second time when the pause ends.
        engine::async::cancelDebounce({this, "report"});
        reportNow();
      }));
    }
  }
  void reportNow() {
    // The entry goes before onChanged is called, so an owner that runs the waiting reports from
    // inside that call does not meet this one again.
    if (const auto& reports = view().params.reports) reports->remove(this);
    if (view().params.onChanged) view().params.onChanged(filter());
  }

  std::optional<ZQListFilterListItem::Editing> editing_;
  std::shared_ptr<MetadataDefinitionsStore> definitions_;
  std::shared_ptr<FoldersStore> folders_;
  std::shared_ptr<ZQFormFieldModel> formFields_;
  std::optional<ZQListFilterSimpleFilter> fieldFilter_;
  ZQMetadataSettingsPtr carrier_;
  // The definition carrier_ was made for. It has a meaning only while carrier_ is set; the resets
  // clear carrier_ alone.
  std::shared_ptr<TavrixMetadataDefinition> carrierOf_;
  ev::KeyPtr searchKey_ = ev::key("field-search");
  ev::KeyPtr valueKey_ = ev::key("value-editor");
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQListFilterListItem::createState() const {
  return std::make_unique<ZQListFilterListItemState>();
}

}  // namespace tavrix
