/*
 * Splits a stock item into a nested form of four fields and joins them again. definitions
 * describes the fields, record lays the stored value out as a record the form can edit, and
 * valueOf collects the edited fields into one blob. All three hold no state; the part keys tie
 * them together.
 */
#include "metadata/input_types/editors/zq_stock_item_values.h"

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/value_checks.h"
#include "core/labels/label_translations.h"
#include "core/values/errors.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

struct StockPart {
  const char* key;
  const char* english;
  const char* dutch;
  const char* sortKey;
  const char* inputType;
  const char* valueType;
};

// One table serves both definitions and valueOf, so a part added here appears in the form and in
// the saved value alike. The sort keys rise in the same order as the rows and should keep doing
// so.
constexpr StockPart kStockParts[] = {
    {"actual", "Quantity", "Aantal", "Z01", "IntegerInput", "int"},
    {"minimum", "Minimum value", "Minimum waarde", "Z02", "IntegerInput", "int"},
    {"contents", "Packing contents", "Verpakking/inhoud", "Z03", "IntegerInput", "int"},
    {"packing", "Packing unit", "Verpakkings--eenheid", "Z04", "ComboBox", "String"},
};

}  // namespace

std::vector<std::shared_ptr<TavrixMetadataDefinition>> ZQStockItemValue::definitions(
    const TavrixMetadataDefinition& stockItem) {
  std::vector<std::shared_ptr<TavrixMetadataDefinition>> parts;
  for (const auto& part : kStockParts) {
    auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
    definition->name = part.key;
    definition->sortKey = part.sortKey;
    definition->inputType = part.inputType;
    definition->valueType = part.valueType;
    definition->active = true;
    definition->label = JsonBlob::fromMap(Value(getLabelObject(part.english, part.dutch)));
    // The key is a plain character pointer, so it is wrapped in a view to compare the text and not
    // the address.
    if (std::string_view(part.key) == "packing" && stockItem.settings) {
      definition->settings = stockItem.settings->copyWith();
    }
    parts.push_back(std::move(definition));
  }
  return parts;
}

std::shared_ptr<IDatabaseObject> ZQStockItemValue::record(const Value& stored) {
  auto record = IDatabaseObject::forClass(EntityClass::TavrixDummyRecord);
  if (stored.isNull()) return record;
  Value map = stored;
  if (stored.isJsonBlob()) {
    map = Value(stored.asJsonBlob()->data());
  } else if (stored.isString() && looksLikeJsonObject(stored.asString())) {
    map = Value(JsonObjectV2::fromJsonString(stored.asString()));
  }
  // Has to come before asMapLike. A string that does not look like a JSON object, or a number,
  // ends here.
  if (!map.isMapLike()) {
    throw TypeError("type '" + stored.typeName() + "' is not a subtype of type 'Map<String, dynamic>'");
  }
  record->attach(map.asMapLike());
  return record;
}

// Only the parts in the table are carried over: from a stored object with "actual" and "note",
// "note" is not in the result.
Value ZQStockItemValue::valueOf(const IDatabaseObject& record) {
  auto blob = JsonBlob::create();
  for (const auto& part : kStockParts) blob->set(part.key, record.getField(part.key));
  return Value(blob);
}

}  // namespace tavrix
