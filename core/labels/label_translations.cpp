/*
 * Picks the text of a two-language label for a locale and cleans it for display. A label may come
 * as JSON text, blob or wrapper; translate brings these to one wrapper form, looks up the locale
 * and its fall-backs, and follows a result that is itself a label. Print annotations and soft
 * hyphens are dealt with last, on the text finally chosen.
 */
#include "core/labels/label_translations.h"

#include <iostream>
#include <optional>

#include "core/extensions/string_extension.h"
#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/text/reg_exp.h"
#include "core/translations/tavrix_text.h"
#include "core/values/data_object.h"

namespace tavrix {

namespace {

bool inBraces(std::string_view text) { return text.size() >= 2 && text.front() == '{' && text.back() == '}'; }

bool hasNoText(const std::optional<std::string>& text) { return !text || text->empty() || *text == "--"; }

// The entry for a locale: the key itself, else its parts split at "_".
std::optional<std::string> lookUp(const JsonObjectV2& label, std::string_view locale) {
  // A key present with null gives an empty text and ends the search here, so the caller moves on
  // to the next locale. Without the full key, "nl_NL" is tried as "nl" and then "NL".
  if (label.containsKey(locale)) {
    Value v = label.getField(locale);
    return v.isNull() ? std::string() : v.toString();
  }
  std::size_t start = 0;
  while (start <= locale.size()) {
    std::size_t end = locale.find('_', start);
    if (end == std::string_view::npos) end = locale.size();
    std::string_view part = locale.substr(start, end - start);
    if (label.containsKey(part)) {
      Value v = label.getField(part);
      return v.isNull() ? std::string() : v.toString();
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::string translate(const Value& label, std::string_view locale, int depth) {
  Value current = label;
  if (current.isString()) {
    const std::string& text = current.asString();
    // Plain text is returned as it stands, before any clean-up.
    if (!inBraces(text)) return text;
    current = Value(JsonObjectV2::fromJsonString(text));
  } else if (current.isJsonBlob()) {
    current = Value(JsonObjectV2::fromMap(Value(current.asJsonBlob()->toMap())));
  }
  if (current.isNull() || !current.isJsonObject()) return "";
  const JsonObjectV2& object = *current.asJsonObject();
  std::optional<std::string> found;
  try {
    found = lookUp(object, locale);
    // Each further lookup replaces the unusable result before it. {"en_US": "--", "nl_NL": "Huis"}
    // read for "en_US" gives "Huis".
    if (hasNoText(found) && locale != "nl_NL") found = lookUp(object, "nl_NL");
    if (hasNoText(found) && locale != "en_US") found = lookUp(object, "en_US");
  } catch (const std::exception& e) {
    std::clog << "translationFromJsonString: " << e.what() << '\n';
    return "";
  }
  std::string text = found.value_or("");
  // The depth limit stops labels nested in labels from recursing without end; past it, the text in
  // braces is returned like any other.
  if (inBraces(text) && depth < 8) return translate(Value(text), locale, depth + 1);
  return StringExtension::resolveSoftHyphen(removePdflibAnnotations(text));
}

}  // namespace

std::vector<std::string> supportedLocales() { return {"en_US", "nl_NL"}; }

const TavrixText& appTextEN() { return TavrixText::in(TextLanguage::en); }

const TavrixText& appTextNL() { return TavrixText::in(TextLanguage::nl); }

JsonObjectPtr getLabelObject(std::string_view english, std::string_view dutch) {
  auto label = JsonObjectV2::create();
  label->set("nl_NL", Value(dutch));
  label->set("en_US", Value(english));
  return label;
}

JsonObjectPtr getLabelObjectFromString(std::string_view text) {
  return JsonObjectV2::fromMap(Value::map({{"en_US", Value(text)}, {"nl_NL", Value(text)}}));
}

std::string getLabelString(std::string_view text) { return DataObject::getLabelString(text); }

std::string translationFromJsonString(const Value& label, std::string_view locale) {
  return translate(label, locale, 0);
}

std::string removePdflibAnnotations(std::string_view text) {
  // Lazy: the text between two blocks of a line stays.
  static const text::RegExp annotation("<\\?.*?\\?>");
  // A block that is opened but not closed on its line does not match and stays.
  return annotation.replaceAll(text, "");
}

}  // namespace tavrix
