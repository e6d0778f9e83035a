// The locale text input and the locale text area input: one field per
// language, read back as the JSON object of locale code to text.

#include <optional>
#include <string>

#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/input_types/editors/zq_text_editor_values.h"
#include "ui/components/input/zq_locale_label.h"
#include "ui/components/input/zq_locale_text_input.h"
#include "ui/components/registry/zq_widget_factory.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// The two differ in their lines and in whether they take a value from
// outside.
template <class V, int kLines, bool kSetsValue>
class LocaleTextEditorState final : public ZQMetadataEditorState<V> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    // A value object is made from the field for each build and each getValue, and the state keeps
    // no text itself: what the user types lives in the input and is reached through inputKey_.
    const ZQLocaleTextValue values(this->field());
    if (values.drawnDisabled()) {
      return ZQLocaleLabel::make({.value = values.labelValue(), .viewType = ViewType::form, .disabled = true});
    }
    // The input has a border in the form and the list and none in other view types.
    const ViewType type = this->field().viewtype;
    return ZQLocaleTextInput::make({.key = inputKey_,
                                    .name = this->field().name(),
                                    .text = values.firstText(),
                                    .onChanged = [this](const std::string&) { this->reportChange(); },
                                    .bordered = type == ViewType::form || type == ViewType::list,
                                    .lines = kLines});
  }

  Value getValue() const override {
    // There is no input state while the editor is drawn as a label. The value class then gets no
    // text at all, which differs from the empty text of an input that the user cleared.
    auto* input = inputKey_->currentState<ZQLocaleTextInputState>();
    return ZQLocaleTextValue(this->field()).value(input ? std::optional<std::string>(input->text()) : std::nullopt);
  }

  void setValue(const Value& value) override {
    this->noteChanged();
    // With kSetsValue false, as for the text area, the given value is dropped and only the change
    // is noted.
    if constexpr (kSetsValue) {
      if (auto* input = inputKey_->currentState<ZQLocaleTextInputState>()) input->setText(value.toString());
    }
  }

 private:
  // One key for the life of the state, so getValue and setValue find the input that build placed;
  // a new key for each build would lose track of it.
  std::shared_ptr<ev::GlobalKey> inputKey_ = std::make_shared<ev::GlobalKey>();
};

const ZQWidgetFactory::Registration kLocaleTextInputRegistration(
    "zq-metadata-editor-locale-text-input", metadataEditorCreate<ZQMetadataEditorLocaleTextInput>());
const ZQWidgetFactory::Registration kLocaleTextAreaInputRegistration(
    "zq-metadata-editor-locale-text-area-input", metadataEditorCreate<ZQMetadataEditorLocaleTextAreaInput>());

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataEditorLocaleTextInput::createState() const {
  // One line, and it takes values from outside; the text area below has five lines and doesn't.
  return std::make_unique<LocaleTextEditorState<ZQMetadataEditorLocaleTextInput, 1, true>>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorLocaleTextAreaInput::createState() const {
  return std::make_unique<LocaleTextEditorState<ZQMetadataEditorLocaleTextAreaInput, 5, false>>();
}

}  // namespace tavrix
