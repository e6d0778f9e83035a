// The text area and the e-mail input: the kit's plain text input, on several
// lines that scroll, or on one line coloured red while the address is
// not valid.

#include <optional>
#include <string>

#include "metadata/input_types/editors/zq_metadata_editors.h"
#include "metadata/input_types/editors/zq_text_editor_values.h"
#include "ui/components/input/zq_input_field.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// touched_ decides where the value comes from: the field until the user or setValue has changed
// something, the input afterwards. The second base class lets a caller replace the selected text
// without knowing this class.
class TextAreaEditorState final : public ZQMetadataEditorState<ZQMetadataEditorTextArea>, public ZQMetadataTextSelection {
 public:
  ViewPtr build(ev::BuildContext&) override {
    const ZQTextAreaValue values(field());
    if (values.drawnDisabled()) {
      return metadataEditorLabel(field(), [values] { return values.labelText(); });
    }
    auto input = material::ZQTextInput::make({.key = inputKey_,
                                              .text = values.firstText(),
                                              .onChanged =
                                                  [this](const std::string&) {
                                                    // Must come before reportChange: a listener that
                                                    // asks for the value at once would otherwise still
                                                    // get the stored text, without the character just
                                                    // typed.
                                                    touched_ = true;
                                                    reportChange();
                                                  },
                                              .autofocus = values.autoFocus(),
                                              .border = field().viewtype == ViewType::list,
                                              .maxLines = values.maxLines()});
    // The input scrolls its lines itself, with its own scroll bar: a scroll
    // view around it would show it a line and a half high.
    return input;
  }

  Value getValue() const override {
    auto* input = inputKey_->currentState<material::ZQTextInputState>();
    // Untouched, the stored text stays as it is (not indented, no "--").
    const bool typed = input && touched_;
    // nullopt tells the value class that there is no typed text. An emptied input that was touched
    // passes an empty string instead, so clearing the text counts as an edit.
    return ZQTextAreaValue(field()).value(typed ? std::optional<std::string>(input->text()) : std::nullopt);
  }

  // A value set from outside counts as touched, otherwise getValue would go on answering with the
  // stored text while the input shows the new one.
  void setValue(const Value& value) override {
    this->noteChanged();
    touched_ = true;
    // With an input mounted only its text is replaced, and the field is not written. No rebuild is
    // asked for, as nothing else drawn here depends on the text.
    if (auto* input = inputKey_->currentState<material::ZQTextInputState>()) {
      input->setText(value.isNull() ? std::string() : value.toString());
      return;
    }
    // Drawn as a label there is no input to hold the text. The field takes it, and getValue then
    // answers from the field, as it passes nullopt without an input.
    field().write(value);
    setState();
  }

  // Has no effect while no input is mounted, for example when the text is drawn as a label.
  void replaceSelection(const std::string& text) override {
    if (auto* input = inputKey_->currentState<material::ZQTextInputState>()) input->replaceSelection(text);
  }

 private:
  std::shared_ptr<ev::GlobalKey> inputKey_ = std::make_shared<ev::GlobalKey>();
  bool touched_ = false;
};

// Works like the text area with one addition: the colour depends on the text, so each change of
// the text also needs a rebuild.
class EMailInputEditorState final : public ZQMetadataEditorState<ZQMetadataEditorEMailInput> {
 public:
  ViewPtr build(ev::BuildContext&) override {
    const ZQEMailInputValue values(field());
    if (values.drawnDisabled()) {
      return metadataEditorLabel(field(), [values] { return values.labelText(); });
    }
    // Worked out at each build from the text now in the input. At the first build the input is not
    // mounted yet, so isValid is given nullopt and not the text about to be shown.
    const bool valid = values.isValid(text());
    return material::ZQTextInput::make({.key = inputKey_,
                                        .text = values.firstText(),
                                        .onChanged =
                                            [this](const std::string&) {
                                              // The flag goes up first, so that getValue already
                                              // answers with the typed text. setState then brings
                                              // the colour up to date, and the report comes last.
                                              touched_ = true;
                                              setState();
                                              reportChange();
                                            },
                                        .border = field().viewtype == ViewType::list,
                                        .color = valid ? std::nullopt
                                                       : std::optional<ev::ColorRef>(kInputErrorColor)});
  }

  // Untouched, the stored address stays as it is ("--" is only shown).
  Value getValue() const override { return ZQEMailInputValue(field()).value(touched_ ? text() : std::nullopt); }

  // Differs from the text area in the mounted case: the view is rebuilt after setText, as the
  // colour would otherwise still be that of the old address. A null value becomes empty text.
  void setValue(const Value& value) override {
    this->noteChanged();
    touched_ = true;
    if (auto* input = inputKey_->currentState<material::ZQTextInputState>()) {
      input->setText(value.isNull() ? std::string() : value.toString());
      setState();
      return;
    }
    field().write(value);
    setState();
  }

  // Whether the address shown is a valid one.
  bool isValid() const { return ZQEMailInputValue(field()).isValid(text()); }

 private:
  // Gives nullopt when no input is mounted, which is not the same as an empty address.
  std::optional<std::string> text() const {
    auto* input = inputKey_->currentState<material::ZQTextInputState>();
    return input ? std::optional<std::string>(input->text()) : std::nullopt;
  }

  std::shared_ptr<ev::GlobalKey> inputKey_ = std::make_shared<ev::GlobalKey>();
  // Goes up at the first edit and is not lowered again in this class, so typing the old address
  // back still counts as typed text.
  bool touched_ = false;
};

// Constructed during static initialization, which is what makes the two editors known to the
// factory under these names.
const ZQWidgetFactory::Registration kTextAreaRegistration("zq-metadata-editor-text-area",
                                                          metadataEditorCreate<ZQMetadataEditorTextArea>());
const ZQWidgetFactory::Registration kEMailInputRegistration("zq-metadata-editor-e-mail-input",
                                                            metadataEditorCreate<ZQMetadataEditorEMailInput>());

}  // namespace

// The state classes are local to this file, so their views hand them out here as StateBase.
std::unique_ptr<ev::StateBase> ZQMetadataEditorTextArea::createState() const {
  return std::make_unique<TextAreaEditorState>();
}

std::unique_ptr<ev::StateBase> ZQMetadataEditorEMailInput::createState() const {
  return std::make_unique<EMailInputEditorState>();
}

}  // namespace tavrix
