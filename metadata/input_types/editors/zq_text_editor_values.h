#pragma once

// The value rules of the editors of texts, tested without a screen: the text
// input in its four modes, the text area, the e-mail input, the field sync
// group, the two JSON property editors, the dummy editors and the two locale
// text editors. Each class is made from the editor's field (its record and
// definition) and answers what the editor shows first, what it shows when it
// is drawn as a label, and what getValue gives for the text of its input
// (none: the input is not shown).
//
//   ZQTextInputValue text(field);
//   text.firstText();                 // the empty text for a field without value (never "--")
//   text.value("  hello  ");          // "hello"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/value.h"
#include "metadata/input_types/editors/zq_metadata_editor_field.h"

namespace tavrix {

class TavrixText;

enum class ZQMetadataInputtypesEditorsTextInputMode { text, password, uuid, json };
// "text", "password", "uuid", "json"; none for any other name.
std::optional<ZQMetadataInputtypesEditorsTextInputMode> textInputModeByName(std::string_view name);
std::string_view name(ZQMetadataInputtypesEditorsTextInputMode mode);

// What the text editors share.
class ZQTextEditorRules {
 public:
  // The typed text trimmed; "--" is the empty text; with emptyAllowed the
  // empty text and "null" are none; then the empty text, "--" and "null" are
  // none.
  static Value fromInput(std::string_view text, bool emptyAllowed);
  // The same, but without emptyAllowed the empty text stays the empty text
  // and "null" stays "null".
  static Value fromTypeAhead(std::string_view text, bool emptyAllowed);
  // A text that looks like JSON written again with an indent of 2 blanks
  // (one that does not parse gives {}); any other text unchanged.
  static std::string indentedWhenJson(const std::string& text);
  // The label's text of a value in the shop and order-line view types: the
  // field "name" without a known file extension ("flyer.pdf" shows "flyer").
  static std::string transformValue(std::string_view text, ViewType viewtype, std::string_view fieldName);
  // The text of a disabled label: "--" for an empty text.
  static std::string formatEmpty(std::string_view text);
};

class ZQTextInputValue {
 public:
  using Mode = ZQMetadataInputtypesEditorsTextInputMode;
  // The text a password field shows when it is drawn as a label: never the
  // stored value.
  static constexpr std::string_view kHiddenPassword = "//";

  explicit ZQTextInputValue(ZQMetadataEditorField field, std::optional<Mode> modeParameter = std::nullopt);

  // The parameter "mode"; else json when the record's value (as text) looks
  // like JSON; else text.
  Mode mode() const;
  bool drawnDisabled() const { return field_.shouldRenderDisabled(true); }
  // The suggestions are used: a callback is given and the shown value does
  // not look like JSON (text mode).
  bool withSuggestions(bool callbackGiven) const;
  // The shown value looks like JSON: the plain input then has five lines.
  bool shownLooksLikeJson() const;
  // The first text of the input: the shown value, or the empty text (a
  // display placeholder such as "--" never enters an input); in password
  // mode the empty text, whatever the record holds.
  std::string firstText() const;
  // The start value of the JSON mode: the shown value parsed (bad JSON: {}).
  JsonBlobPtr jsonStart() const;
  // The disabled label's text.
  std::string labelText() const;
  // getValue of the text, password and identifier modes: the text of the
  // shown input (with or without suggestions), or, with no input shown, the
  // record's stored value when drawn disabled, else none.
  Value value(std::optional<std::string> inputText, bool withSuggestions = false) const;

  // The hint of the password input: none while signed out, "Leave blank for
  // current password" for a saved record, else "Please provide a password".
  static std::string passwordHint(bool signedIn, const Value& recordId, const TavrixText& texts);

  const ZQMetadataEditorField& field() const { return field_; }

 private:
  ZQMetadataEditorField field_;
  std::optional<Mode> modeParameter_;
};

// The text area and the e-mail input.
class ZQTextAreaValue {
 public:
  explicit ZQTextAreaValue(ZQMetadataEditorField field) : field_(std::move(field)) {}
  bool drawnDisabled() const { return field_.shouldRenderDisabled(true); }
  // The shown value, re-written with indents when it looks like JSON.
  std::string firstText() const;
  // "maxLines" (5 when absent) and "autoFocus".
  int maxLines() const;
  bool autoFocus() const;
  std::string labelText() const;
  // The input's text by the rules of fromInput; with no input the record's
  // stored value.
  Value value(std::optional<std::string> inputText) const;

 private:
  ZQMetadataEditorField field_;
};

class ZQEMailInputValue {
 public:
  explicit ZQEMailInputValue(ZQMetadataEditorField field) : field_(std::move(field)) {}
  // "readOnly" leaves the e-mail input editable.
  bool drawnDisabled() const { return field_.shouldRenderDisabled(false); }
  std::string firstText() const { return field_.shownText(""); }
  std::string labelText() const;
  // The text exactly as typed; with no input the record's stored value.
  Value value(std::optional<std::string> inputText) const;
  // The text (or the shown value) is a valid address.
  bool isValid(std::optional<std::string> inputText) const;

 private:
  ZQMetadataEditorField field_;
};

// The field sync group: the identifier mode of the text input.
class ZQFieldSyncGroupValue {
 public:
  explicit ZQFieldSyncGroupValue(ZQMetadataEditorField field) : field_(std::move(field)) {}
  bool drawnDisabled() const { return field_.shouldRenderDisabled(true); }
  std::string firstText() const { return field_.shownText(""); }
  std::string labelText() const;
  Value value(std::optional<std::string> inputText) const;

 private:
  ZQMetadataEditorField field_;
};

class ZQJsonPropertyValue {
 public:
  explicit ZQJsonPropertyValue(ZQMetadataEditorField field) : field_(std::move(field)) {}
  bool drawnDisabled() const { return field_.shouldRenderDisabled(true); }
  std::string firstText() const { return ZQTextEditorRules::indentedWhenJson(field_.shownText("")); }
  std::string labelText() const;
  // The trimmed text: a JSON object or list when it is one, else the text
  // ("--" the empty text, and with emptyAllowed the empty text and "null"
  // none); with no input the record's stored value.
  Value value(std::optional<std::string> inputText) const;
  // The text a value is put into the input as: JSON with indents for a
  // JSON value, else its text form ("null" for none).
  static std::string textOf(const Value& value);

 private:
  ZQMetadataEditorField field_;
};

class ZQReadOnlyJsonPropertyValue {
 public:
  explicit ZQReadOnlyJsonPropertyValue(ZQMetadataEditorField field) : field_(std::move(field)) {}
  // Greyed: disabled, or an inactive record or definition.
  bool greyed() const { return field_.shouldRenderDisabled(false); }
  // The properties of the record's object that "defaultValue" names
  // (separated by "," or ";"), as compact JSON.
  std::string itemValue() const;
  Value value() const { return field_.recordValue(); }

 private:
  ZQMetadataEditorField field_;
};

// The dummy editor and the dummy error editor.
class ZQDummyValue {
 public:
  ZQDummyValue(ZQMetadataEditorField field, bool error) : field_(std::move(field)), error_(error) {}
  bool drawnDisabled() const { return field_.shouldRenderDisabled(false); }
  // Enabled: the record's value as text, or the empty text.
  std::string plainText() const;
  // Disabled: the shown value, "--" for none.
  std::string labelText() const;
  // The dummy greys its label only for the parameter "disabled"; the error
  // editor always.
  bool labelGreyed() const { return error_ || field_.disabled; }
  Value value() const { return field_.recordValue(); }

 private:
  ZQMetadataEditorField field_;
  bool error_;
};

// The locale text input and the locale text area input.
class ZQLocaleTextValue {
 public:
  explicit ZQLocaleTextValue(ZQMetadataEditorField field) : field_(std::move(field)) {}
  bool drawnDisabled() const { return field_.shouldRenderDisabled(false); }
  // The record's value, else "defaultValue", else the empty text in both
  // languages, as JSON text.
  std::string firstText() const;
  // The label's object: the shown value parsed ("--" gives {}).
  JsonObjectPtr labelValue() const;
  // The input's JSON text as a blob (a text that is no JSON as it is), none
  // when no language has a text; with no input the record's stored value.
  Value value(std::optional<std::string> inputText) const;

 private:
  ZQMetadataEditorField field_;
};

}  // namespace tavrix
