#include "metadata/input_types/editors/zq_text_editor_values.h"

#include <algorithm>

#include "core/formatters/zq_formatters_mixin.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/value_checks.h"
#include "core/labels/label_translations.h"
#include "core/models/shared/app_helpers.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "core/values/record_ids.h"
#include "protocol/records/i_database_object.h"
#include "ui/forms/zq_validators.h"

namespace tavrix {

namespace {

struct TextEditorFormatters : ZQFormattersMixin {};

Value textOrNone(std::optional<std::string> text) { return text ? Value(std::move(*text)) : Value(); }

// The value a field without an input gives: its stored value when the
// editor is a label, else none.
Value textValueWithoutInput(const ZQMetadataEditorField& field, bool drawnDisabled) {
  return drawnDisabled ? field.recordValue() : Value();
}

}  // namespace

std::optional<ZQMetadataInputtypesEditorsTextInputMode> textInputModeByName(std::string_view name) {
  using Mode = ZQMetadataInputtypesEditorsTextInputMode;
  if (name == "text") return Mode::text;
  if (name == "password") return Mode::password;
  if (name == "uuid") return Mode::uuid;
  if (name == "json") return Mode::json;
  return std::nullopt;
}

std::string_view name(ZQMetadataInputtypesEditorsTextInputMode mode) {
  using Mode = ZQMetadataInputtypesEditorsTextInputMode;
  switch (mode) {
    case Mode::text: return "text";
    case Mode::password: return "password";
    case Mode::uuid: return "uuid";
    case Mode::json: return "json";
  }
  return "text";
}

// ---- Shared rules ----

Value ZQTextEditorRules::fromInput(std::string_view typed, bool emptyAllowed) {
  std::string text = text::trim(typed);
  if (text == "--") text.clear();
  if (emptyAllowed && (text.empty() || text == "null")) return Value();
  return textOrNone(TextEditorFormatters{}.nullForEmpty(text));
}

Value ZQTextEditorRules::fromTypeAhead(std::string_view typed, bool emptyAllowed) {
  std::string text = text::trim(typed);
  if (text == "--") text.clear();
  if (emptyAllowed && (text.empty() || text == "null")) return Value();
  return Value(std::move(text));
}

std::string ZQTextEditorRules::indentedWhenJson(const std::string& text) {
  if (!looksLikeJson(text)) return text;
  return JsonObjectV2::fromJsonString(text)->toString(2);
}

std::string ZQTextEditorRules::transformValue(std::string_view text, ViewType viewtype, std::string_view fieldName) {
  if ((viewtype != ViewType::shop && viewtype != ViewType::orderLine) || fieldName != "name") return std::string(text);
  const auto dot = text.rfind('.');
  if (dot == std::string_view::npos) return std::string(text);
  if (FilesWithPreview::getMappedType(text.substr(dot)).empty()) return std::string(text);
  return std::string(text.substr(0, dot));
}

std::string ZQTextEditorRules::formatEmpty(std::string_view text) { return TextEditorFormatters{}.formatEmpty(text); }

// ---- Text input ----

ZQTextInputValue::ZQTextInputValue(ZQMetadataEditorField field, std::optional<Mode> modeParameter)
    : field_(std::move(field)), modeParameter_(modeParameter) {}

ZQTextInputValue::Mode ZQTextInputValue::mode() const {
  if (modeParameter_) return *modeParameter_;
  // Only an object: the JSON editor's value is one, and a stored list or a
  // text that does not read would otherwise be replaced by an empty object.
  const std::string stored = field_.recordValue().toString();
  return looksLikeJsonObject(stored) && isJsonParsable(stored) ? Mode::json : Mode::text;
}

bool ZQTextInputValue::withSuggestions(bool callbackGiven) const { return callbackGiven && !shownLooksLikeJson(); }

bool ZQTextInputValue::shownLooksLikeJson() const { return looksLikeJson(field_.shownText(Value("--"))); }

std::string ZQTextInputValue::firstText() const {
  // A stored password (or its hash) never reaches the input: it would be
  // shown, revealed and copied.
  if (mode() == Mode::password) return {};
  return field_.shownText(Value(""));
}

JsonBlobPtr ZQTextInputValue::jsonStart() const {
  const std::string shown = field_.shownText(Value("--"));
  auto blob = JsonBlob::create();
  if (!looksLikeJsonObject(shown)) return blob;
  auto parsed = JsonObjectV2::fromJsonString(shown);
  if (parsed->isMapWrapper()) {
    for (const auto& [key, value] : parsed->entries()) blob->set(key, value);
  }
  return blob;
}

std::string ZQTextInputValue::labelText() const {
  if (mode() == Mode::password) return std::string(kHiddenPassword);
  return ZQTextEditorRules::formatEmpty(
      ZQTextEditorRules::transformValue(field_.shownText(Value("--")), field_.viewtype, field_.name()));
}

Value ZQTextInputValue::value(std::optional<std::string> inputText, bool suggestions) const {
  if (!inputText) return textValueWithoutInput(field_, drawnDisabled());
  const bool emptyAllowed = field_.booleanSetting("emptyAllowed");
  return suggestions ? ZQTextEditorRules::fromTypeAhead(*inputText, emptyAllowed)
                     : ZQTextEditorRules::fromInput(*inputText, emptyAllowed);
}

std::string ZQTextInputValue::passwordHint(bool signedIn, const Value& recordId, const TavrixText& texts) {
  if (!signedIn) return {};
  if (isRecordId(recordId)) return std::string(texts.leaveBlankForCurrentPasswordLabel());
  return std::string(texts.pleaseProvideAPasswordLabel());
}

// ---- Text area and e-mail input ----

std::string ZQTextAreaValue::firstText() const {
  return ZQTextEditorRules::indentedWhenJson(field_.shownText(Value("")));
}

int ZQTextAreaValue::maxLines() const {
  const Value lines = field_.setting("maxLines");
  return lines.isInt() ? static_cast<int>(lines.asInt()) : 5;
}

bool ZQTextAreaValue::autoFocus() const { return field_.booleanSetting("autoFocus"); }

std::string ZQTextAreaValue::labelText() const { return ZQTextEditorRules::formatEmpty(field_.shownText(Value("--"))); }

Value ZQTextAreaValue::value(std::optional<std::string> inputText) const {
  if (!inputText) return field_.recordValue();
  return ZQTextEditorRules::fromInput(*inputText, field_.booleanSetting("emptyAllowed"));
}

std::string ZQEMailInputValue::labelText() const { return ZQTextEditorRules::formatEmpty(field_.shownText(Value("--"))); }

Value ZQEMailInputValue::value(std::optional<std::string> inputText) const {
  return inputText ? Value(std::move(*inputText)) : field_.recordValue();
}

bool ZQEMailInputValue::isValid(std::optional<std::string> inputText) const {
  return forms::isEmailAddress(inputText ? *inputText : firstText());
}

// ---- Field sync group ----

std::string ZQFieldSyncGroupValue::labelText() const {
  return ZQTextEditorRules::formatEmpty(
      ZQTextEditorRules::transformValue(field_.shownText(Value("--")), field_.viewtype, field_.name()));
}

Value ZQFieldSyncGroupValue::value(std::optional<std::string> inputText) const {
  if (!inputText) return textValueWithoutInput(field_, drawnDisabled());
  return ZQTextEditorRules::fromInput(*inputText, field_.booleanSetting("emptyAllowed"));
}

// ---- JSON properties ----

std::string ZQJsonPropertyValue::labelText() const {
  return ZQTextEditorRules::formatEmpty(field_.shownText(Value("--")));
}

Value ZQJsonPropertyValue::value(std::optional<std::string> inputText) const {
  if (!inputText) return field_.recordValue();
  std::string text = text::trim(*inputText);
  if (text == "--") text.clear();
  if (field_.booleanSetting("emptyAllowed") && (text.empty() || text == "null")) return Value();
  if (looksLikeJson(text) && isJsonParsable(text)) return Value(JsonObjectV2::fromJsonString(text));
  return Value(std::move(text));
}

std::string ZQJsonPropertyValue::textOf(const Value& value) {
  if (value.isJsonObject()) return value.asJsonObject()->toString(2);
  return value.toString();
}

std::string ZQReadOnlyJsonPropertyValue::itemValue() const {
  const Value list = field_.defaultValue();
  const std::string names = list.isString() ? list.asString() : list.toString();
  if (names.empty()) return {};
  std::vector<std::string> kept;
  std::size_t start = 0;
  while (start <= names.size()) {
    const std::size_t end = std::min(names.find_first_of(",;", start), names.size());
    kept.push_back(names.substr(start, end - start));
    start = end + 1;
  }
  Value object = field_.recordValue();
  if (object.isNull()) object = field_.defaultValue();
  std::string text = "{}";
  if (object.isMap()) {
    text = JsonObjectV2::fromMap(object)->toString();
  } else if (!object.isNull() && object.toString().starts_with('{')) {
    text = object.toString();
  }
  auto parsed = JsonObjectV2::fromJsonString(text);
  parsed->removeWhere([&kept](const std::string& key, const Value&) {
    return std::find(kept.begin(), kept.end(), key) == kept.end();
  });
  return parsed->toString();
}

// ---- Dummies ----

// The dummies show the value's text as it is, in the shop as anywhere: they
// stand for fields of no known kind, whose value need not be a file name.
std::string ZQDummyValue::plainText() const {
  const Value value = field_.recordValue();
  return value.isNull() ? std::string() : value.toString();
}

std::string ZQDummyValue::labelText() const { return ZQTextEditorRules::formatEmpty(field_.shownText(Value("--"))); }

// ---- Locale texts ----

std::string ZQLocaleTextValue::firstText() const { return field_.shownText(Value(getLabelString(""))); }

JsonObjectPtr ZQLocaleTextValue::labelValue() const {
  const std::string shown = field_.shownText(Value("--"));
  if (!looksLikeJsonObject(shown)) return JsonObjectV2::create();
  auto parsed = JsonObjectV2::fromJsonString(shown);
  return parsed->isMapWrapper() ? parsed : JsonObjectV2::create();
}

Value ZQLocaleTextValue::value(std::optional<std::string> inputText) const {
  if (!inputText) return field_.recordValue();
  if (looksLikeJson(*inputText)) {
    auto blob = JsonBlob::fromString(*inputText);
    // No text in any language is no value.
    const Value data = blob->data();
    bool empty = data.isMap();
    if (empty) {
      for (const auto& [locale, text] : *data.asMap()) empty = empty && text.isString() && text.asString().empty();
    }
    return empty ? Value() : Value(blob);
  }
  return Value(std::move(*inputText));
}

}  // namespace tavrix
