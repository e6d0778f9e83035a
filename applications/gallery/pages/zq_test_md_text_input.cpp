/*
 * Keeps five settings models in one page state: one that the settings form edits and one for each
 * editor variant. An edit travels from the editor's handler to changed(), which writes just that
 * variant's model. A form report goes through ON_FormChanged into the form's model first and is
 * then copied to the four variants, overwriting what was typed. The Variant enumerators index the
 * sample rows, the handler table and the model array alike, so these must keep the same order.
 * initState() has to run before build(), which dereferences the models made there.
 */
#include "applications/gallery/pages/zq_test_md_text_input.h"

#include "applications/gallery/pages/zq_test_md_page.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/json/json_object_v2.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/future.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/editors/zq_text_editor_values.h"
#include "metadata/input_types/i_metadata_components.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

using Variant = ZQTestMdTextInputState::Variant;
using Mode = ZQMetadataInputtypesEditorsTextInputMode;
using Lines = ZQFormFieldDividerLines;

// The component name doubles as the logger's name and as the prefix of each trace line. The
// settings text is parsed anew by every state in initState().
const ZQTestMdMember kTextInput{
    .component = "ZQTestMdTextInput",
    .editor = "zq-metadata-editor-text-input",
    .viewer = "zq-metadata-viewer-text-input",
    .form = "zq-metadata-form-text-input",
    .settings = R"({"defaultValue": ""})",
};

struct VariantRow {
  const char* value;
  // The labels of the enabled editor, enabled viewer, disabled editor and
  // disabled viewer.
  const char* labels[4];
};

// Rows are looked up by Variant, so they follow the order of its enumerators: kVariants[password]
// is the third row, and its value is what the password model starts with.
constexpr VariantRow kVariants[] = {
    {"Text", {"plain input", "text view", "plain input (disabled)", "text view (disabled)"}},
    {"Typeahead",
     {"plain input with type-ahead", "text view", "plain input with type-ahead (disabled)", "text view (disabled)"}},
    {"Secret 1234", {"password input", "password view", "password input (disabled)", "password view (disabled)"}},
    {"660e6f30-991f-11eb-8f0a-dbf23a9bd28c",
     {"uuid input", "uuid view", "uuid input (disabled)", "uuid view (disabled)"}},
};

// Returns before the line is put together when INFO is off. A call with the method "m" and the
// message "{}" logs "ZQTestMdTextInput.m({})"; without a message the parentheses are left out too.
void trace(std::string_view method, std::optional<std::string_view> message = {}) {
  const auto& logger = engine::log::Logger::get(kTextInput.component);
  if (!logger.isLoggable(engine::log::Level::INFO)) return;
  std::string line = std::string(kTextInput.component) + "." + std::string(method);
  if (message) line += "(" + std::string(*message) + ")";
  logger.info(line);
}

ev::ViewPtr spacing() { return ev::SizedBox({.height = 60}); }

}  // namespace

// One shared instance is enough because the view has no data of its own; the values live in the
// state that createState() makes.
ev::ViewPtr ZQTestMdTextInput::create() {
  static const ev::ViewPtr page = std::make_shared<const ZQTestMdTextInput>();
  return page;
}

std::unique_ptr<ev::StateBase> ZQTestMdTextInput::createState() const {
  return std::make_unique<ZQTestMdTextInputState>();
}

std::vector<std::string> ZQTestMdTextInput::suggestions(const std::vector<std::string>& names,
                                                        const std::string& pattern) {
  std::vector<std::string> found;
  for (const auto& name : names) {
    if (name.find(pattern) != std::string::npos) found.push_back(name);
  }
  // With the names "name" and "surname", the pattern "name" finds two and keeps both. With "name"
  // and "title" it finds only the text already typed, so nothing is left to suggest and the list
  // is emptied.
  if (found.size() == 1 && found.front() == pattern) found.clear();
  return found;
}

void ZQTestMdTextInputState::initState() {
  model_ = std::make_shared<ZQTestSettingsModel>();
  model_->setSettings(JsonObjectV2::fromJsonString(kTextInput.settings));
  // The default is read back out of the settings, so they have to be set on the model first.
  model_->setValue(ZQTestMdPage::textDefault(*model_->settings()));
  for (int v = plain; v <= uuid; ++v) {
    variants_[v] = std::make_shared<ZQTestSettingsModel>();
    // Each variant gets a clone, so a change to one model's settings object does not show in the
    // others. Their first values come from kVariants and not from the default, which is an empty
    // text here.
    variants_[v]->setSettings(model_->settings()->clone());
    variants_[v]->setValue(Value(std::string(kVariants[v].value)));
  }
  metadataDefinitionsStore_ = ZQProvider<MetadataDefinitionsStore>::maybeOf(context());
}

void ZQTestMdTextInputState::dispose() {
  for (auto& variant : variants_) variant->dispose();
  model_->dispose();
}

MetadataSuggestionsCallback ZQTestMdTextInputState::CB_Suggestions() {
  // The callback captures a copy of the pointer instead of this: it keeps the store alive and does
  // not depend on the state. The names are read on each call, so later changes to the store count;
  // without a store there are no suggestions.
  auto store = metadataDefinitionsStore_;
  return [store](const std::string& pattern) {
    const auto names = store ? store->findAllNames() : std::vector<std::string>{};
    return engine::async::Future<std::vector<std::string>>::value(ZQTestMdTextInput::suggestions(names, pattern));
  };
}

// Writes to this variant's model only; the form's model and its default stay as they are until the
// next form report.
void ZQTestMdTextInputState::changed(Variant v, std::string_view handler, IMetadataEditorState& state) {
  trace(handler);
  variants_[v]->setValue(state.getValue());
}

void ZQTestMdTextInputState::ON_TextInputChanged(const IMetadataEditorComponent&, IMetadataEditorState& state) {
  changed(plain, "ON_TextInputChanged", state);
}
void ZQTestMdTextInputState::ON_TextInputTypeaheadChanged(const IMetadataEditorComponent&,
                                                          IMetadataEditorState& state) {
  changed(typeahead, "ON_TextInputTypeaheadChanged", state);
}
void ZQTestMdTextInputState::ON_TextInputPasswordChanged(const IMetadataEditorComponent&,
                                                         IMetadataEditorState& state) {
  changed(password, "ON_TextInputPasswordChanged", state);
}
void ZQTestMdTextInputState::ON_TextInputUuidChanged(const IMetadataEditorComponent&, IMetadataEditorState& state) {
  changed(uuid, "ON_TextInputUuidChanged", state);
}

void ZQTestMdTextInputState::ON_FormChanged(const IMetadataFormComponent&, IMetadataFormState& state) {
  trace("ON_FormChanged");
  // The order matters: the new default is read from the settings just stored, and the loop below
  // copies both from the form's model.
  model_->setSettings(state.getSettings());
  model_->setValue(ZQTestMdPage::textDefault(*model_->settings()));
  for (Variant v : {plain, password, typeahead, uuid}) {
    variants_[v]->setSettings(model_->settings()->clone());
    variants_[v]->setValue(model_->value());
  }
  trace("ON_FormChanged", model_->settings()->toString(2));
}

ev::ViewPtr ZQTestMdTextInputState::group(Variant v, bool enabled) {
  using Handler = void (ZQTestMdTextInputState::*)(const IMetadataEditorComponent&, IMetadataEditorState&);
  static constexpr Handler kHandlers[] = {&ZQTestMdTextInputState::ON_TextInputChanged,
                                          &ZQTestMdTextInputState::ON_TextInputTypeaheadChanged,
                                          &ZQTestMdTextInputState::ON_TextInputPasswordChanged,
                                          &ZQTestMdTextInputState::ON_TextInputUuidChanged};
  // The table is indexed by Variant. The member pointer is captured by value, so the callback
  // still has it after group() returns.
  const Handler handler = kHandlers[v];
  auto onChanged = guard().bind([this, handler](const IMetadataEditorComponent& editor, IMetadataEditorState& state) {
    (this->*handler)(editor, state);
  });
  std::function<void(MetadataEditorParameters&)> extra;
  // The plain variant leaves extra empty, so its editor gets no added parameters. Password and
  // UUID share one editor with plain and differ from it by the "mode" parameter.
  if (v == typeahead) {
    extra = [suggest = CB_Suggestions()](MetadataEditorParameters& p) { p.setOnTypeAhead(suggest); };
  } else if (v == password || v == uuid) {
    const std::string mode(name(v == password ? Mode::password : Mode::uuid));
    extra = [mode](MetadataEditorParameters& p) { p.set("mode", Value(mode)); };
  }
  const auto& labels = kVariants[v].labels;
  // Steps over the two enabled labels: a disabled password group takes labels[2], "password input
  // (disabled)", for the editor and labels[3] for the viewer.
  const int offset = enabled ? 0 : 2;
  const ZQTestMdEntry editor{.label = labels[offset],
                             .editor = true,
                             .active = enabled,
                             .key = ZQTestMdKey::frame,
                             .handler = true,
                             .dividerLines = Lines::both};
  const ZQTestMdEntry viewer{.label = labels[offset + 1], .active = enabled};
  // The viewer takes none of the editor's parameters.
  auto column = ev::Column({.children = {ZQTestMdPage::entry(kTextInput, editor, onChanged, extra),
                                         ZQTestMdPage::entry(kTextInput, viewer, {})},
                            .crossAlign = ev::CrossAlign::Start});
  // The enabled and the disabled group of a variant provide this same model. It belongs to the
  // state, which disposes of it in dispose().
  auto model = variants_[v];
  return ZQProvider<ZQTestSettingsModel>::make(
      {.create = [model](ev::BuildContext&) { return model; }, .child = std::move(column)});
}

ev::ViewPtr ZQTestMdTextInputState::build(ev::BuildContext& context) {
  std::vector<ev::ViewPtr> groups;
  for (bool enabled : {true, false}) {
    for (Variant v : {plain, typeahead, password, uuid}) {
      // A gap goes before each group except the first, so the eight groups give a column of 15
      // children.
      if (!groups.empty()) groups.push_back(spacing());
      groups.push_back(group(v, enabled));
    }
  }
  auto onFormChanged = guard().bind(
      [this](const IMetadataFormComponent& form, IMetadataFormState& state) { ON_FormChanged(form, state); });
  return ev::Row({.children = {ev::Column({.children = std::move(groups), .crossAlign = ev::CrossAlign::Start}),
                               ZQTestMdPage::settingsBox(context, kTextInput, *model_, onFormChanged)},
                  .spacing = 20,
                  .crossAlign = ev::CrossAlign::Start});
}

namespace {
// Hands over the function and not a view, so no page is made during static initialisation; the
// first call of create() makes it.
const ZQTestPages::Registration kTextInputPage("MD textInput", &ZQTestMdTextInput::create);
}  // namespace

}  // namespace tavrix
