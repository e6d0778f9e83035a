/*
 * Reads an option from a map, writes it back and orders options for a locale. Whatever form the
 * label arrives in, fromJson first brings it to JSON text and then parses that once, so the label
 * is built in a single place. The output methods all start from toMap, and compareTo works on the
 * strings that sortString makes.
 */
#include "core/values/data_object.h"

#include "core/json/json_text.h"
#include "core/text/text.h"
#include "core/values/errors.h"

namespace tavrix {

DataObject::DataObject() : label(JsonObjectV2::fromMap(Value::map({{"en_US", ""}, {"nl_NL", ""}}))) {}

std::string DataObject::getLabelString(std::string_view text) {
  // Only the outer braces are looked at; whether the text is valid JSON shows when fromJson parses
  // it.
  if (!text.empty() && text.front() == '{' && text.back() == '}') return std::string(text);
  return jsonEncode(Value::map({{"en_US", Value(text)}, {"nl_NL", Value(text)}}));
}

DataObject DataObject::fromJson(const Value& map) {
  const ValueMap& m = map.asMapLike();
  DataObject o;
  o.active = m.get("active").asBool();
  o.key = m.get("key").asString();
  o.value = m.get("value").asString();
  o.sortKey = m.get("sortKey").asString();
  const Value selected = m.get("selected");
  // The type is tested first, so an absent or non-boolean value gives false instead of a
  // TypeError.
  o.selected = selected.isBool() && selected.asBool();

  const Value l = m.get("label");
  std::string labelText;
  if (l.isNull()) {
    labelText = getLabelString("--");
  } else if (l.isString()) {
    labelText = getLabelString(l.asString());
  } else if (l.isMap()) {
    labelText = jsonEncode(l);
  } else if (l.isJsonObject() && l.asJsonObject()->isMapWrapper()) {
    labelText = l.asJsonObject()->toString();
  } else {
    throw ArgumentError("Unhandled string '" + l.toString() + "' in DataObject.fromJson");
  }
  o.label = JsonObjectV2::fromJsonString(labelText);
  return o;
}

ValueMapPtr DataObject::toMap() const {
  return ValueMap::make({
      {"active", active},
      {"key", key},
      {"value", value},
      {"label", Value(label->toMap())},
      {"sortKey", sortKey},
      {"selected", selected},
  });
}

JsonObjectPtr DataObject::toJson() const { return JsonObjectV2::fromMap(Value(toMap())); }

std::string DataObject::toString() const { return Value(toMap()).toString(); }

std::string DataObject::sortString(std::string_view localeCode) const {
  // The sort key decides first and the label breaks ties. Keys compare as text, so "*10*" comes
  // before "*9*".
  return "*" + sortKey + "*" + (*label)[Value(localeCode)].toString();
}

int DataObject::compareTo(const DataObject& other, std::string_view localeCode) const {
  return text::compareUtf16(sortString(localeCode), other.sortString(localeCode));
}

}  // namespace tavrix
