/*
 * Runs a test page for one metadata type from a table row, the member, that names its editor,
 * viewer and settings form. The page state owns a settings model and provides it to a column of
 * entries, with the settings form beside them. Each component entry consumes the model and wraps
 * the value in a dummy record and the settings in a definition before asking the widget factory
 * for the component. Changes come back through ON_ValueChanged and ON_FormChanged, which write to
 * the model and so renew the entries. The keys decide whether a component keeps its state through
 * such a renewal.
 */
#include "applications/gallery/pages/zq_test_md_page.h"

#include <cstdint>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/editors/zq_metadata_editor.h"
#include "metadata/input_types/i_metadata_components.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_border_decoration.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// A key equal to nothing but itself.
class FreshKey final : public ev::Key {
 public:
  // Identity is the whole comparison, so a key made at one rebuild never matches the key of the
  // next.
  bool equals(const Key& other) const override { return this == &other; }
  std::size_t hash() const override { return std::hash<const void*>{}(this); }
};

const engine::log::Logger& loggerOf(const ZQTestMdMember& member) { return engine::log::Logger::get(member.component); }

// "<component>.<method>" and the message in parentheses, at INFO.
void traceAs(const ZQTestMdMember& member, std::string_view method, std::optional<std::string_view> message = {}) {
  const auto& logger = loggerOf(member);
  if (!logger.isLoggable(engine::log::Level::INFO)) return;
  // Without a message the parentheses are left out too: a check box change gives
  // "ZQTestMdCheckBox.ON_CheckboxChanged".
  std::string line = std::string(member.component) + "." + std::string(method);
  if (message) line += "(" + std::string(*message) + ")";
  logger.info(line);
}

}  // namespace

std::vector<ZQTestMdEntry> ZQTestMdMember::shownEntries() const {
  // A member's own entries replace the standard rows entirely; disabledKey, disabledHandler and
  // the two viewer labels then have no effect.
  if (!entries.empty()) return entries;
  using Lines = ZQFormFieldDividerLines;
  // The first editor is keyed by the settings alone, so its own edits do not change its key while
  // the user types. The disabled editor follows the member's choice of key and callback.
  return {
      {.label = "plain input", .editor = true, .key = ZQTestMdKey::frame, .handler = true, .dividerLines = Lines::both},
      {.label = std::string(viewerLabel)},
      {.label = "plain input (disabled)", .editor = true, .active = false, .key = disabledKey,
       .handler = disabledHandler},
      {.label = std::string(disabledViewerLabel), .active = false},
  };
}

// ---- Pieces ----

std::shared_ptr<IDatabaseObject> ZQTestMdPage::record(const Value& value) {
  // A new record at each call, holding the value under kField. definition() uses the same name,
  // and the two must stay equal for a component to find the value through its definition.
  auto record = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
  record->setField(kField, value);
  return record;
}

std::shared_ptr<TavrixMetadataDefinition> ZQTestMdPage::definition(const JsonObjectV2& settings, bool active) {
  auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  definition->name = std::string(kField);
  definition->settings = JsonBlob::fromMap(Value(settings.toMap()));
  definition->active = active;
  return definition;
}

long long ZQTestMdPage::hashOf(const Value& value) {
  // A JSON object hashes as what it wraps, a map or a list as null.
  const Value plain = value.isJsonObject() ? value.asJsonObject()->value() : value;
  return static_cast<long long>(plain.hash());
}

// Depends on the settings only, so a change of the value leaves this key as it was.
long long ZQTestMdPage::frameKeyValue(const JsonObjectV2& settings) {
  return static_cast<long long>(settings.value().hash());
}

long long ZQTestMdPage::valueKeyValue(const JsonObjectV2& settings, const Value& value) {
  // Added as unsigned numbers, because signed overflow would be undefined while this wraps around.
  // The factor 2 makes the two hashes count differently: a settings hash of 10 and a value hash of
  // 7 give 24, the reverse gives 27.
  const auto sum = static_cast<std::uint64_t>(frameKeyValue(settings)) + 2 * static_cast<std::uint64_t>(hashOf(value));
  return static_cast<long long>(sum);
}

ev::KeyPtr ZQTestMdPage::keyOf(ZQTestMdKey key, const ZQTestSettingsModel& model) {
  switch (key) {
    case ZQTestMdKey::frame:
      return ev::key(frameKeyValue(*model.settings()));
    case ZQTestMdKey::value:
      return ev::key(valueKeyValue(*model.settings(), model.value()));
    case ZQTestMdKey::valueHash:
      return ev::key(hashOf(model.value()));
    case ZQTestMdKey::fresh:
      // Allocated at each call, so the component is made anew at every rebuild, even when neither
      // settings nor value changed.
      return std::make_shared<FreshKey>();
    case ZQTestMdKey::none:
      break;
  }
  // No key at all: the component is then created without one, as the settings form is.
  return nullptr;
}

ev::ViewPtr ZQTestMdPage::settingsBox(ev::BuildContext& context, const ZQTestMdMember& member,
                                      ZQTestSettingsModel& model, MetadataFormValueChangedCallback onChanged) {
  const ev::ColorRef primary = ZQMaterialTheme::of(context).colors.primary;
  auto parameters = MetadataFormParameters();
  parameters.setDebug(true);
  parameters.setSettings(model.settings());
  parameters.setOnValueChanged(std::move(onChanged));
  // Created outside any consumer of the settings model, unlike the entries, and given the settings
  // as they stand at this call.
  ev::ViewPtr form = ZQWidgetFactory().create(std::string(member.form), nullptr, parameters.map());
  const bool narrow = member.narrowSettingsForm;
  const double radius = member.settingsRadius;
  return withFormFieldModel(context, [form, narrow, radius, primary](const ZQFormFieldModel& fields) {
    // The same sum as entryWidth(), so the box is exactly as wide as one entry of the left column.
    const double width = fields.leftPadding() + fields.labelWidth() + fields.betweenPadding() + fields.dataWidth() +
                         fields.rightPadding();
    ev::ViewPtr content = form;
    if (narrow) {
      // Made once, when the provider is first built (within this call).
      const ZQFormFieldModel* source = &fields;
      // The box pads its content by 20 on both sides, so the form's data column gives up 40. With
      // widths 10, 150, 10, 300 and 10 the box is 480 wide, 440 remain inside, and a data width of
      // 260 fills them exactly. The copied metrics belong to this provider, which is told to
      // dispose of them.
      content = ZQProvider<ZQFormFieldModel>::make(
          {.create = [source](ev::BuildContext&) { return source->copyWith({.dataWidth = source->dataWidth() - 40}); },
           .child = form,
           .disposeValue = true});
    }
    auto box = ZQBorderDecoration::all({.borderColor = primary, .borderRadius = radius})
                   .decorate(std::move(content), ev::EdgeInsets::all(20));
    return ev::SizedBox({.width = width, .child = std::move(box)});
  });
}

ev::ViewPtr ZQTestMdPage::entry(const ZQTestMdMember& member, const ZQTestMdEntry& entry,
                                MetadataValueChangedCallback onChanged,
                                std::function<void(MetadataEditorParameters&)> extra) {
  // A fixed text needs no model, so this row has no consumer and ignores the entry's key, handler
  // and active flag.
  if (!entry.fixedText.empty()) {
    return ZQTavrixFormField::make({.label = [label = entry.label] { return label; },
                                    .child = ev::Text(entry.fixedText),
                                    .dividerLines = entry.dividerLines});
  }
  // The builder runs long after this call. It holds the member by pointer, so the member must
  // outlive the page, but copies the entry, which may come from a temporary list.
  const ZQTestMdMember* row = &member;
  auto control = ZQConsumer<ZQTestSettingsModel>(
      {.builder = [row, entry, onChanged, extra](ev::BuildContext& context, ZQTestSettingsModel& model) -> ev::ViewPtr {
        MetadataEditorParameters parameters;
        parameters.setEntity(record(model.value()));
        parameters.setMetadataDefinition(definition(*model.settings(), entry.active));
        if (entry.viewtype) parameters.setViewtype(*entry.viewtype);
        if (entry.editor && entry.handler) parameters.setOnValueChanged(onChanged);
        if (row->extendParameters) row->extendParameters(context, entry, parameters);
        // Runs last, after the member's extendParameters, so the caller of entry() can still
        // adjust what both steps before it have set.
        if (extra) extra(parameters);
        // The editor flag alone picks the tag; an entry for a viewer needs the member to name one.
        const auto& tag = entry.editor ? row->editor : row->viewer;
        return ZQWidgetFactory().create(std::string(tag), keyOf(entry.key, model), parameters.map());
      }});
  return ZQTavrixFormField::make(
      {.label = [label = entry.label] { return label; }, .child = std::move(control), .dividerLines = entry.dividerLines});
}

Value ZQTestMdPage::numberOrZero(const Value& value) {
  // Integers pass unchanged and are not converted to double: 5 stays 5, while null, a text or a
  // boolean becomes 0.0.
  return value.isInt() || value.isDouble() ? value : Value(0.0);
}

Value ZQTestMdPage::textDefault(const JsonObjectV2& settings) {
  // A missing or null default becomes an empty text, so the value is never null here.
  return settings.getField("defaultValue").isNull() ? Value(std::string()) : Value(settings.getString("defaultValue"));
}

Value ZQTestMdPage::integerDefault(const JsonObjectV2& settings) {
  const Value value = settings.getField("defaultValue");
  // Nothing is rounded or parsed: a default of 2.5 or "3" gives 0.
  return value.isInt() ? value : Value(0);
}

Value ZQTestMdPage::doubleDefault(const JsonObjectV2& settings) {
  const Value value = settings.getField("defaultValue");
  // JSON may carry a whole number as an integer, so 3 is widened to 3.0 and the value is a double
  // in every case.
  if (value.isInt()) return Value(static_cast<double>(value.asInt()));
  return value.isDouble() ? value : Value(0.0);
}

std::unique_ptr<ev::StateBase> ZQTestMdPage::createState() const { return std::make_unique<ZQTestMdPageState>(); }

// ---- The page state ----

void ZQTestMdPageState::initState() {
  const auto& member = view().member();
  model_ = std::make_shared<ZQTestSettingsModel>();
  // Settings go in before the value, since initialValue is called with the model's settings.
  // Without an initialValue the page starts with an empty Value.
  model_->setSettings(member.makeSettings ? member.makeSettings(context())
                                          : JsonObjectV2::fromJsonString(member.settings));
  model_->setValue(member.initialValue ? member.initialValue(*model_->settings()) : Value());
}

ev::ViewPtr ZQTestMdPageState::build(ev::BuildContext& context) {
  const auto& member = view().member();
  auto onValueChanged = guard().bind(
      [this](const IMetadataEditorComponent& editor, IMetadataEditorState& state) { ON_ValueChanged(editor, state); });
  auto onFormChanged = guard().bind(
      [this](const IMetadataFormComponent& form, IMetadataFormState& state) { ON_FormChanged(form, state); });

  std::vector<ev::ViewPtr> entries;
  // shownEntries() returns its list by value; the list is gone after the loop, and the entries
  // live on as copies in the builders.
  for (const auto& entry : member.shownEntries()) entries.push_back(ZQTestMdPage::entry(member, entry, onValueChanged));
  std::vector<ev::ViewPtr> right{ZQTestMdPage::settingsBox(context, member, *model_, onFormChanged)};
  if (member.belowSettings) right.push_back(member.belowSettings(context, *model_));

  auto row = ev::Row({.children = {ev::Column({.children = std::move(entries), .crossAlign = ev::CrossAlign::Start}),
                                   ev::Column({.children = std::move(right), .crossAlign = ev::CrossAlign::Start})},
                      .spacing = 20,
                      .crossAlign = ev::CrossAlign::Start});
  auto model = model_;
  ev::ViewPtr page =
      ZQProvider<ZQTestSettingsModel>::make({.create = [model](ev::BuildContext&) { return model; }, .child = row});
  // around is applied outside the provider, so the rows lie below both whatever it adds and the
  // model.
  return member.around ? member.around(context, std::move(page)) : page;
}

void ZQTestMdPageState::dispose() {
  // The state created the model in initState and ends it here; if that never ran there is nothing
  // to dispose.
  if (model_) model_->dispose();
}

void ZQTestMdPageState::ON_FormChanged(const IMetadataFormComponent&, IMetadataFormState& state) {
  const auto& member = view().member();
  traceAs(member, "ON_FormChanged");
  model_->setSettings(state.getSettings());
  // Must follow setSettings, as the reader takes the new settings from the model. The value the
  // user entered is replaced by what the reader finds; without a reader it stays.
  if (member.readValue) model_->setValue(member.readValue(*model_->settings()));
  if (member.logSettings) traceAs(member, "ON_FormChanged", model_->settings()->toString(2));
}

void ZQTestMdPageState::ON_ValueChanged(const IMetadataEditorComponent&, IMetadataEditorState& state) {
  const auto& member = view().member();
  traceAs(member, member.changeHandler);
  const Value value = state.getValue();
  // Only the value is written, never the settings, so keys built from the settings alone hold
  // while value keys change with it. takeValue may replace the reported value first, as
  // numberOrZero does for the float page.
  model_->setValue(member.takeValue ? member.takeValue(value) : value);
}

}  // namespace tavrix
