#pragma once

// Two-language labels: a JSON object {"en_US": English, "nl_NL": Dutch}.
// "--" is the empty mark. A label is read for a locale with the fall-back
// order: the asked locale, "nl_NL", "en_US".

#include <string>
#include <string_view>
#include <vector>

#include "core/values/value.h"

namespace tavrix {

class TavrixText;

std::vector<std::string> supportedLocales();

// The translation sets for the system's own texts, made on first use.
const TavrixText& appTextEN();
const TavrixText& appTextNL();

// {"nl_NL": dutch, "en_US": english}, in this key order.
JsonObjectPtr getLabelObject(std::string_view english, std::string_view dutch);
// {"en_US": text, "nl_NL": text}.
JsonObjectPtr getLabelObjectFromString(std::string_view text);
// A text in braces unchanged; any other text the label that holds it in
// both languages ("--" gives {"en_US":"--","nl_NL":"--"}).
std::string getLabelString(std::string_view text);

// The text of a label for a locale. The label is a JsonObjectV2, a JsonBlob,
// the JSON text of an object, or a plain text (the same in every language);
// null and anything else give "". Never fails.
std::string translationFromJsonString(const Value& label, std::string_view locale);

// Removes the print engine's inline option blocks "<?...?>", each from its
// "<?" to the next "?>" on its line: "a <?x?> b <?y?> c" gives "a  b  c".
std::string removePdflibAnnotations(std::string_view text);

}  // namespace tavrix
