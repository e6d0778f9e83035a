/*
 * Decides whether a record passes a set of filter rows. passesListFilter skips the rows that
 * isValid refuses and stops at the first remaining row that fails. A row reads its field from the
 * record as text, and passesText compares that with the row's value, both in lower case. toJson
 * and fromMap carry a row out and back under the same four keys.
 */
#include "core/models/lists/list_filter_object.h"

#include "core/json/json_object_v2.h"
#include "core/text/text.h"
#include "core/types/i_uuid_factory.h"
#include "protocol/records/i_database_object.h"

namespace tavrix {

// These strings must stay equal to the ones compared in passesText; a name without a branch there
// would let every record through.
std::vector<std::string> ListFilterConditions::toList() {
  return {"contains", "endsWith",   "equals",    "greaterThan",   "isEmpty",   "lessThan",
          "notContains", "notEmpty", "notEndsWith", "notEquals", "notStartsWith", "startsWith"};
}

ListFilterObject ListFilterObject::create(const IUuidFactory& uuids) {
  return ListFilterObject("name", "contains", Value(""), uuids.newUuid());
}

// Takes a JSON object or a plain map; anything else is treated as a map without keys, so the value
// becomes null.
ListFilterObject ListFilterObject::fromMap(const Value& map) {
  auto textOf = [&](std::string_view key) -> std::string {
    Value v = map.isJsonObject() ? map.asJsonObject()->getField(key) : (map.isMap() ? map.asMap()->get(key) : Value());
    return v.toString();
  };
  Value value = map.isJsonObject() ? map.asJsonObject()->getField("value") : (map.isMap() ? map.asMap()->get("value") : Value());
  return ListFilterObject(textOf("field"), textOf("condition"), value, textOf("id"));
}

bool ListFilterObject::isEmpty() const {
  return !field || field->empty() || condition.empty() || value.isNull() || value.toString().empty();
}

// Stricter than the negation of isEmpty by one case: the text "n_v_t" also makes a row invalid,
// and passesListFilter then ignores the row.
bool ListFilterObject::isValid() const {
  if (!field || field->empty() || condition.empty() || value.isNull()) return false;
  const std::string text = value.toString();
  return !text.empty() && text != "n_v_t";
}

JsonObjectPtr ListFilterObject::toJson() const {
  auto json = JsonObjectV2::create();
  json->set("field", Value(field.value_or("")));
  json->set("condition", Value(condition));
  json->set("value", value);
  json->set("id", Value(id));
  return json;
}

std::string ListFilterObject::toString() const { return toJson()->toString(); }

bool ListFilterObject::operator==(const ListFilterObject& other) const {
  return field == other.field && condition == other.condition && value == other.value && id == other.id;
}

bool ListFilterObject::passesText(const std::string& fieldText) const {
  const std::string f = text::toLower(fieldText);
  const std::string v = text::toLower(value.isNull() ? std::string("null") : value.toString());
  const auto contains = [&] { return f.find(v) != std::string::npos; };
  const auto starts = [&] { return f.starts_with(v); };
  const auto ends = [&] { return f.ends_with(v); };
  if (condition == "contains") return contains();
  if (condition == "endsWith") return ends();
  if (condition == "equals") return f == v;
  // Compares text, not numbers: "10" sorts before "9", so it is not greater.
  if (condition == "greaterThan") return text::compareUtf16(f, v) > 0;
  if (condition == "isEmpty") return f.empty();
  if (condition == "lessThan") return text::compareUtf16(f, v) < 0;
  if (condition == "notContains") return !contains();
  if (condition == "notEmpty") return !f.empty();
  if (condition == "notEndsWith") return !ends();
  if (condition == "notEquals") return f != v;
  if (condition == "notStartsWith") return !starts();
  if (condition == "startsWith") return starts();
  return true;
}

bool ListFilterObject::passes(const IDatabaseObject& record) const {
  Value v = record.getField(field.value_or(""));
  return passesText(v.isNull() ? std::string("null") : v.toString());
}

bool passesListFilter(const std::vector<ListFilterObject>& rows, const IDatabaseObject& record) {
  for (const auto& row : rows) {
    if (!row.isValid()) continue;
    if (!row.passes(record)) return false;
  }
  return true;
}

}  // namespace tavrix
