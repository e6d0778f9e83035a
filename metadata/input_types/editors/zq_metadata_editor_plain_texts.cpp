// The editors of plain texts beside the text input: the field sync group
// (an identifier with a generator), the JSON property (an object edited as
// text), the read-only JSON property, and the dummy editors.

#include <optional>
#include <string>

#include "core/reactive/zq_provider.h"
#include "core/tracing/zq_tracer_mixin.h"
#include "core/types/i_uuid_factory.h"
#include "core/translations/tavrix_text.h"
#include "core/types/zq_uuid_factory.h"
#include "engine/view/layout_views.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/input_types/editors/zq_text_editor_values.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_monospace_font.h"
#include "ui/kit/material/zq_text.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Reads the live text through the key instead of a copy kept in the state. Gives nullopt when no
// input is mounted under the key, for example while the editor is drawn as a label. An input the
// user has emptied gives an empty string instead, so the value classes can tell "no input" from
// "cleared".
std::optional<std::string> textOfInput(const std::shared_ptr<ev::GlobalKey>& key) {
  auto* input = key->currentState<material::ZQTextInputState>();
  return input ? std::optional<std::string>(input->text()) : std::nullopt;
}

// Holds no text of its own: the input behind inputKey_ owns it, and getValue, setValue and the
// generator button all reach it there.
class FieldSyncGroupEditorState final : public ZQMetadataEditorState<ZQMetadataEditorFieldSyncGroup> {
 public:
  // A factory provided by the context takes precedence. Null is accepted here, as the button then
  // falls back on the shared ZQUuidFactory instance.
  void initState() override { uuids_ = context().maybeRead<IUuidFactory>(); }

  ViewPtr build(ev::BuildContext& context) override {
    const ZQFieldSyncGroupValue values(field());
    // The value object is made anew from the field at each build. When it asks for the disabled
    // drawing, no input is built, so inputKey_ has no state and textOfInput gives nullopt.
    if (values.drawnDisabled()) {
      // The label's key is made from the text it shows, so another text also means another key.
      return metadataEditorLabel(field(), [values] { return values.labelText(); },
                                 ev::key(field().shownText(Value("--"))));
    }
    // Copied into a string that the tooltip closure below owns, because the closure is called
    // after this build has returned.
    const std::string tooltip(TavrixText::of(context, TextLanguage::en).generateANewIdentifier());
    // The change handler ignores the text it is given and only reports. Whoever then asks for the
    // value gets it from getValue, which reads the input again.
    auto input = material::ZQTextInput::make({.key = inputKey_,
                                              .text = values.firstText(),
                                              .onChanged = [this](const std::string&) { reportChange(); },
                                              .border = field().viewtype == ViewType::list});
    return ev::Row({.children = {ev::Expanded({.child = input}),
                                 material::ZQIconButton::make({.onPressed = [this] { ON_IdGeneratorClick(); },
                                                               .icon = material::ZQIcons::settings,
                                                               .tooltip = [tooltip] { return tooltip; }})},
                    .spacing = 10,
                    .crossAlign = ev::CrossAlign::Center});
  }

  Value getValue() const override { return ZQFieldSyncGroupValue(field()).value(textOfInput(inputKey_)); }

  // Notes the change but does not report it. A null value becomes empty text, not the word for
  // null.
  void setValue(const Value& value) override {
    this->noteChanged();
    if (auto* input = inputKey_->currentState<material::ZQTextInputState>()) {
      input->setText(value.isNull() ? std::string() : value.toString());
    }
  }

 private:
  // The new identifier must be in the input before reportChange runs, as a listener that calls
  // getValue reads it from there. If no input is mounted the click has no effect and nothing is
  // reported.
  void ON_IdGeneratorClick() {
    ZQTracerMixin::trace(engine::log::Logger::get("ZQMetadataEditorFieldSyncGroup"));
    auto* input = inputKey_->currentState<material::ZQTextInputState>();
    if (!input) return;
    input->setText(uuids_ ? uuids_->newUuid() : ZQUuidFactory::instance().newUuid());
    reportChange();
  }

  // Made once with the state, so each build passes the same key and the lookups above find the
  // same input.
  std::shared_ptr<ev::GlobalKey> inputKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<IUuidFactory> uuids_;
};

// The JSON is edited as free text and turned into a value only when getValue is asked for it. Text
// goes the other way through ZQJsonPropertyValue::textOf, so setValue and the refresh button share
// one way of writing it.
class JsonPropertyEditorState final : public ZQMetadataEditorState<ZQMetadataEditorJsonProperty> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    const ZQJsonPropertyValue values(field());
    if (values.drawnDisabled()) {
      return metadataEditorLabel(field(), [values] { return values.labelText(); });
    }
    // At most 15 lines are shown. The refresh button lies over the input's top right corner, as
    // the second child of the stack below, and so takes no width from the text.
    auto input = material::ZQTextInput::make({.key = inputKey_,
                                              .text = values.firstText(),
                                              .onChanged = [this](const std::string&) { reportChange(); },
                                              .fontFamily = material::ZQMonospaceFont::kFamily,
                                              .border = field().viewtype == ViewType::list,
                                              .maxLines = 15});
    // The input scrolls its lines itself (see the text area).
    return ev::Stack({.children = {material::ZQMonospaceFont::make({.child = input}),
                                   ev::Positioned({.top = 0,
                                                   .right = 0,
                                                   .child = ZQRefreshButton::make({.onPressed = [this] { ON_Refresh(); }})})}});
  }

  Value getValue() const override { return ZQJsonPropertyValue(field()).value(textOfInput(inputKey_)); }

  // There are two ways to take a value. With an input mounted, its text is replaced and the field
  // is left alone, since getValue reads the input. Without one, the field is written and the view
  // is built again, so that the label shows the new value.
  void setValue(const Value& value) override {
    this->noteChanged();
    if (auto* input = inputKey_->currentState<material::ZQTextInputState>()) {
      // Refreshing passes through here with the value just read from the same input, which is how
      // the text gets its indents again.
      input->setText(ZQJsonPropertyValue::textOf(value));
      return;
    }
    field().write(value);
    setState();
  }

 private:
  // Valid JSON is written again with indents; no change is reported.
  void ON_Refresh() { setValue(getValue()); }

  std::shared_ptr<ev::GlobalKey> inputKey_ = std::make_shared<ev::GlobalKey>();
};

// Shows the value as a label and takes no input: getValue answers from the field alone, and
// setValue has no effect.
class ReadOnlyJsonPropertyEditorState final : public ZQMetadataEditorState<ZQMetadataEditorReadOnlyJsonProperty> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    const ZQReadOnlyJsonPropertyValue values(field());
    // The closure owns a copy of the values, so the label can ask for its text after this build.
    // The label is drawn in the form manner whatever the field's own view type is.
    return material::ZQLabel::make(
        {.text = [values] { return values.itemValue(); }, .viewType = ViewType::form, .disabled = values.greyed()});
  }
  Value getValue() const override { return ZQReadOnlyJsonPropertyValue(field()).value(); }
  void setValue(const Value&) override {}
};

// One state class serves both dummy editors. kError is fixed at compile time and handed to each
// ZQDummyValue, so the drawing and the returned value follow the same choice.
template <class V, bool kError>
class DummyEditorState final : public ZQMetadataEditorState<V> {
 public:
  // The base class depends on V, so its members have to be reached through "this->": a plain
  // field() would not be looked up there and would not compile.
  ViewPtr build(ev::BuildContext&) override {
    const ZQDummyValue values(this->field(), kError);
    if (values.drawnDisabled()) {
      // The empty third argument stands where the field sync group passes a key. It is needed to
      // reach the fourth, which says whether the label is greyed.
      return metadataEditorLabel(this->field(), [values] { return values.labelText(); }, {}, values.labelGreyed());
    }
    return material::ZQText::make({.text = values.plainText()});
  }
  Value getValue() const override { return ZQDummyValue(this->field(), kError).value(); }
  void setValue(const Value&) override {}
};

// These constants do their work in their constructors, during static initialization. Nothing
// refers to them by name, yet removing one takes its editor out of the factory. The string is the
// name the editor is registered under, so it must match the name used to ask for it.
const ZQWidgetFactory::Registration kFieldSyncGroupRegistration(
    "zq-metadata-editor-field-sync-group", metadataEditorCreate<ZQMetadataEditorFieldSyncGroup>());
const ZQWidgetFactory::Registration kJsonPropertyRegistration("zq-metadata-editor-json-property",
                                                              metadataEditorCreate<ZQMetadataEditorJsonProperty>());
const ZQWidgetFactory::Registration kReadOnlyJsonPropertyRegistration(
    "zq-metadata-editor-read-only-json-property", metadataEditorCreate<ZQMetadataEditorReadOnlyJsonProperty>());
const ZQWidgetFactory::Registration kDummyRegistration("zq-metadata-editor-dummy",
                                                       metadataEditorCreate<ZQMetadataEditorDummy>());
const ZQWidgetFactory::Registration kDummyErrorRegistration("zq-metadata-editor-dummy-error",
                                                            metadataEditorCreate<ZQMetadataEditorDummyError>());

}  // namespace

// The createState methods stand outside the unnamed namespace because they belong to the public
// view classes. The state classes stay local to this file and are seen elsewhere only as
// StateBase.
std::unique_ptr<ev::StateBase> ZQMetadataEditorFieldSyncGroup::createState() const {
  return std::make_unique<FieldSyncGroupEditorState>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorJsonProperty::createState() const {
  return std::make_unique<JsonPropertyEditorState>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorReadOnlyJsonProperty::createState() const {
  return std::make_unique<ReadOnlyJsonPropertyEditorState>();
}

// The flag must differ between this and the error variant below, as nothing else sets the two
// apart in the state class.
std::unique_ptr<ev::StateBase> ZQMetadataEditorDummy::createState() const {
  return std::make_unique<DummyEditorState<ZQMetadataEditorDummy, false>>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorDummyError::createState() const {
  return std::make_unique<DummyEditorState<ZQMetadataEditorDummyError, true>>();
}

}  // namespace tavrix
