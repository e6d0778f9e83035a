#pragma once

// One selectable option: a key, the value stored when it is chosen, a label
// per language and a sort key.

#include <string>
#include <string_view>

#include "core/json/json_object_v2.h"
#include "core/values/value.h"

namespace tavrix {

class DataObject {
 public:
  bool active = true;
  bool selected = false;
  std::string key;
  std::string value;
  // One text per locale code ("en_US", "nl_NL").
  JsonObjectPtr label;
  std::string sortKey;

  // All fields at their defaults; the label holds the empty text in both languages.
  DataObject();

  // From a map (a wrapper counts): "active" must be a boolean and "key",
  // "value" and "sortKey" texts (TypeError otherwise); "selected" is true only
  // for the boolean true; "label" may be absent, a text (plain or the JSON
  // text of an object) or a map; anything else throws ArgumentError
  // "Unhandled string '...' in DataObject.fromJson".
  static DataObject fromJson(const Value& map);
  // A text that begins with "{" and ends with "}" unchanged, else the JSON
  // text of {"en_US": text, "nl_NL": text}.
  static std::string getLabelString(std::string_view text);

  // "active", "key", "value", "label", "sortKey", "selected", in this order.
  ValueMapPtr toMap() const;
  JsonObjectPtr toJson() const;
  std::string toString() const;

  // "*" sortKey "*" followed by the label's text for the locale ("null" when none).
  std::string sortString(std::string_view localeCode) const;
  // Compares the sort strings by UTF-16 code units.
  int compareTo(const DataObject& other, std::string_view localeCode = "nl_NL") const;
};

}  // namespace tavrix
