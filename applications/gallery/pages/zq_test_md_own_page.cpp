/*
 * Builds a metadata type page from a list of rows that the page supplies itself. The state owns
 * one settings model, filled from the member's settings and start value, and provides it to the
 * rows. Each component row sits in a consumer, so it is created again from the model's settings
 * and value when the model notifies. Reports from the editors and the settings form go through the
 * two handlers back into that model, which closes the loop. Records, definitions, the settings box
 * and the ordinary keys come from ZQTestMdPage.
 */
#include "applications/gallery/pages/zq_test_md_own_page.h"

#include <optional>
#include <string_view>

#include "core/json/json_object_v2.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/i_metadata_components.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// A key equal to nothing but itself.
class FreshKey final : public ev::Key {
 public:
  bool equals(const Key& other) const override { return this == &other; }
  // Hashing the address agrees with equals: a key equals only itself, so equal keys have equal
  // hashes.
  std::size_t hash() const override { return std::hash<const void*>{}(this); }
};

// "<component>.<method>" and the message in parentheses, at INFO on the
// page component's logger.
void traceOwnPage(const ZQTestMdMember& member, std::string_view method, std::optional<std::string_view> message = {}) {
  const auto& logger = engine::log::Logger::get(member.component);
  // Checked first so that no text is put together when INFO is off.
  if (!logger.isLoggable(engine::log::Level::INFO)) return;
  std::string line = std::string(member.component) + "." + std::string(method);
  if (message) line += "(" + std::string(*message) + ")";
  logger.info(line);
}

ev::ViewPtr ownEntry(const ZQTestMdMember& member, const ZQTestMdOwnRow& row, MetadataValueChangedCallback onChanged) {
  const auto& entry = row.entry;
  // Only the row's own fixedText counts here; the one inside the entry is not read.
  if (!row.fixedText.empty()) {
    return ZQTavrixFormField::make({.label = [label = entry.label] { return label; },
                                    .child = ev::Text(row.fixedText),
                                    .dividerLines = entry.dividerLines});
  }
  // The builder outlives this call, so it keeps a pointer to the member, which must live as long
  // as the page, and a copy of the row.
  const ZQTestMdMember* shown = &member;
  auto control = ZQConsumer<ZQTestSettingsModel>(
      {.builder = [shown, row, onChanged](ev::BuildContext& context, ZQTestSettingsModel& model) -> ev::ViewPtr {
        const auto& entry = row.entry;
        MetadataEditorParameters parameters;
        parameters.setEntity(ZQTestMdPage::record(model.value()));
        parameters.setMetadataDefinition(ZQTestMdPage::definition(*model.settings(), entry.active));
        if (entry.viewtype) parameters.setViewtype(*entry.viewtype);
        // A viewer never gets the callback, even if its entry sets handler.
        if (entry.editor && entry.handler) parameters.setOnValueChanged(onChanged);
        // Runs after the standard parameters are set, so a member can add to them with the row's
        // context at hand.
        if (shown->extendParameters) shown->extendParameters(context, entry, parameters);
        const auto& tag = entry.editor ? shown->editor : shown->viewer;
        return ZQWidgetFactory().create(std::string(tag), ZQTestMdOwnPage::keyOf(row, model), parameters.map());
      }});
  return ZQTavrixFormField::make(
      {.label = [label = entry.label] { return label; }, .child = std::move(control), .dividerLines = entry.dividerLines});
}

class OwnPageState final : public ev::State<ZQTestMdOwnPage> {
 public:
  void initState() override {
    const auto& member = *view().own().member;
    model_ = std::make_shared<ZQTestSettingsModel>();
    // The settings must be in the model before the value, because initialValue reads them from
    // there. makeSettings takes precedence over the settings text.
    model_->setSettings(member.makeSettings ? member.makeSettings(context())
                                            : JsonObjectV2::fromJsonString(member.settings));
    model_->setValue(member.initialValue ? member.initialValue(*model_->settings()) : Value());
  }

  ev::ViewPtr build(ev::BuildContext& context) override {
    const auto& member = *view().own().member;
    auto onValueChanged = guard().bind(
        [this](const IMetadataEditorComponent&, IMetadataEditorState& state) { ON_ValueChanged(state); });
    auto onFormChanged =
        guard().bind([this](const IMetadataFormComponent&, IMetadataFormState& state) { ON_FormChanged(state); });
    std::vector<ev::ViewPtr> entries;
    // There are no standard rows to fall back on: an empty list gives an empty column, and the
    // member's own entries are not used.
    for (const auto& row : view().own().rows) entries.push_back(ownEntry(member, row, onValueChanged));
    std::vector<ev::ViewPtr> right{ZQTestMdPage::settingsBox(context, member, *model_, onFormChanged)};
    if (member.belowSettings) right.push_back(member.belowSettings(context, *model_));
    auto row = ev::Row({.children = {ev::Column({.children = std::move(entries), .crossAlign = ev::CrossAlign::Start}),
                                     ev::Column({.children = std::move(right), .crossAlign = ev::CrossAlign::Start})},
                        .spacing = 20,
                        .crossAlign = ev::CrossAlign::Start});
    auto model = model_;
    // The provider hands out the state's model instead of making one, so value and settings
    // survive a rebuild of the page.
    ev::ViewPtr page =
        ZQProvider<ZQTestSettingsModel>::make({.create = [model](ev::BuildContext&) { return model; }, .child = row});
    return member.around ? member.around(context, std::move(page)) : page;
  }

  void dispose() override {
    if (model_) model_->dispose();
  }

 private:
  void ON_FormChanged(IMetadataFormState& state) {
    const auto& member = *view().own().member;
    traceOwnPage(member, "ON_FormChanged");
    model_->setSettings(state.getSettings());
    // Reads the new settings, hence after setSettings. A member without a reader keeps its value.
    if (member.readValue) model_->setValue(member.readValue(*model_->settings()));
    if (member.logSettings) traceOwnPage(member, "ON_FormChanged", model_->settings()->toString(2));
  }

  void ON_ValueChanged(IMetadataEditorState& state) {
    const auto& member = *view().own().member;
    traceOwnPage(member, member.changeHandler);
    const Value value = state.getValue();
    model_->setValue(member.takeValue ? member.takeValue(value) : value);
  }

  std::shared_ptr<ZQTestSettingsModel> model_;
};

}  // namespace

ev::KeyPtr ZQTestMdOwnPage::keyOf(const ZQTestMdOwnRow& row, const ZQTestSettingsModel& model) {
  switch (row.key) {
    case ZQTestMdOwnKey::valueHash:
      return ev::key(ZQTestMdPage::hashOf(model.value()));
    case ZQTestMdOwnKey::fresh:
      return std::make_shared<FreshKey>();
    case ZQTestMdOwnKey::entry:
      break;
  }
  // Reached for ZQTestMdOwnKey::entry only; the other two cases have returned.
  return ZQTestMdPage::keyOf(row.entry.key, model);
}

std::unique_ptr<ev::StateBase> ZQTestMdOwnPage::createState() const { return std::make_unique<OwnPageState>(); }

}  // namespace tavrix
