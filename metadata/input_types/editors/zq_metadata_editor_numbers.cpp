// The number editors: the integer input on the common whole-number input,
// the float and currency inputs on the common decimal input. The inputs
// filter what is typed and say what is wrong with the number; the editors
// hand them the first text and the bounds and read the text back.

#include <optional>
#include <string>

#include "core/reactive/zq_provider.h"
#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/input_types/editors/zq_number_editor_values.h"
#include "ui/components/input/zq_float_input.h"
#include "ui/components/input/zq_integer_input.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// One state serves the integer, decimal and currency editors; kKind chooses the input and its
// state class at compile time. The number isn't kept here: the text lives in the input, and a
// fresh ZQNumberEditorValue turns it into a value when getValue is called.
template <class V, ZQNumberEditorKind kKind>
class NumberEditorState final : public ZQMetadataEditorState<V> {
 public:
  void initState() override { locale_ = this->context().template maybeRead<material::ZQLocaleModel>(); }

  ViewPtr build(ev::BuildContext&) override {
    const ZQNumberEditorValue values = this->values();
    const ZQMetadataEditorField f = this->field();
    // The label's function holds its own copy of the values, so it stays valid after build
    // returns.
    if (values.drawnDisabled()) return metadataEditorLabel(f, [values] { return values.labelText(); });
    // The typed text is ignored here: the callback only reports that something changed, and
    // getValue reads the text from the input.
    auto changed = [this](const std::string&) { this->reportChange(); };
    auto empty = [] { return std::string(); };
    // The integer input takes whole 64-bit bounds, hence the casts; the float input gets the
    // bounds as the value class returns them. Both have a border only in the list view.
    if constexpr (kKind == ZQNumberEditorKind::integer) {
      return ZQIntegerInput::make({.key = inputKey_,
                                   .name = f.name(),
                                   .text = values.firstText(),
                                   .label = empty,
                                   .hint = empty,
                                   .decoration = material::ZQInputDecoration{},
                                   .onChanged = changed,
                                   .bordered = f.viewtype == ViewType::list,
                                   .withSteppers = values.withSteppers(),
                                   .minimumValue = static_cast<std::int64_t>(values.minimumValue()),
                                   .maximumValue = static_cast<std::int64_t>(values.maximumValue())});
    } else {
      return ZQFloatInput::make({.key = inputKey_,
                                 .name = f.name(),
                                 .text = values.firstText(),
                                 .label = empty,
                                 .hint = empty,
                                 .onChanged = changed,
                                 .bordered = f.viewtype == ViewType::list,
                                 .withSteppers = values.withSteppers(),
                                 .minimumValue = values.minimumValue(),
                                 .maximumValue = values.maximumValue()});
    }
  }

  Value getValue() const override { return values().value(inputText()); }

  void setValue(const Value& value) override {
    this->noteChanged();
    // With an input on screen only its text is replaced, and the record isn't written here. Null
    // becomes an empty text, because its text form would put the word "null" in the input.
    if (auto* input = inputState()) {
      input->setText(value.isNull() ? std::string() : value.toString());
      return;
    }
    // Without an input the editor is a label that draws from the record, so the value is written
    // there first and the redraw follows; in the other order the redraw wouldn't be asked for
    // after the new value is in place.
    this->field().write(value);
    this->setState();
  }

 private:
  using InputState = std::conditional_t<kKind == ZQNumberEditorKind::integer, ZQIntegerInputState, ZQFloatInputState>;

  ZQNumberEditorValue values() const {
    // Made anew for each call, so it follows the current field and the locale model's current
    // currency locale. Without a locale model, "nl_NL" is used.
    return ZQNumberEditorValue(this->field(), kKind, locale_ ? locale_->currencyLocale() : std::string("nl_NL"));
  }
  // Null when no input is on screen, so callers must test it. InputState has to match the input
  // that build makes for the same kind.
  InputState* inputState() const { return inputKey_->currentState<InputState>(); }
  std::optional<std::string> inputText() const {
    auto* input = inputState();
    // No input gives no text, which the value class can tell apart from an input left empty.
    return input ? std::optional<std::string>(input->text()) : std::nullopt;
  }

  // Kept for the life of the state, so rebuilds use the same key and the input stays reachable.
  std::shared_ptr<ev::GlobalKey> inputKey_ = std::make_shared<ev::GlobalKey>();
  std::shared_ptr<material::ZQLocaleModel> locale_;
};

const ZQWidgetFactory::Registration kIntegerInputRegistration("zq-metadata-editor-integer-input",
                                                              metadataEditorCreate<ZQMetadataEditorIntegerInput>());
const ZQWidgetFactory::Registration kFloatInputRegistration("zq-metadata-editor-float-input",
                                                            metadataEditorCreate<ZQMetadataEditorFloatInput>());
const ZQWidgetFactory::Registration kCurrencyInputRegistration("zq-metadata-editor-currency-input",
                                                               metadataEditorCreate<ZQMetadataEditorCurrencyInput>());

}  // namespace

std::unique_ptr<ev::StateBase> ZQMetadataEditorIntegerInput::createState() const {
  return std::make_unique<NumberEditorState<ZQMetadataEditorIntegerInput, ZQNumberEditorKind::integer>>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorFloatInput::createState() const {
  return std::make_unique<NumberEditorState<ZQMetadataEditorFloatInput, ZQNumberEditorKind::decimal>>();
}

// Currency uses the same float input as the decimal editor; the kind handed to ZQNumberEditorValue
// is what sets them apart.
std::unique_ptr<ev::StateBase> ZQMetadataEditorCurrencyInput::createState() const {
  return std::make_unique<NumberEditorState<ZQMetadataEditorCurrencyInput, ZQNumberEditorKind::currency>>();
}

}  // namespace tavrix
