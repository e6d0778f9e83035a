#pragma once

// The stock item field, tested without a screen: a JSON object of the
// quantity in stock ("actual"), the minimum quantity ("minimum"), the
// contents of a package ("contents") and the packing unit ("packing"),
// edited as a nested form of four fields of their own. The packing unit is
// a combo box with the settings of the stock item's own definition.
//
// A record without a stored value (a new record) shows four empty fields.

#include <memory>
#include <vector>

#include "core/values/value.h"

namespace tavrix {

class IDatabaseObject;
class TavrixMetadataDefinition;

class ZQStockItemValue {
 public:
  // The four definitions, in their order; "packing" takes the settings.
  static std::vector<std::shared_ptr<TavrixMetadataDefinition>> definitions(const TavrixMetadataDefinition& stockItem);
  // A new blank record holding the stored value's four parts as its fields:
  // a blob, a map or the JSON text of an object; none gives no parts.
  // Another kind is a data error (TypeError).
  static std::shared_ptr<IDatabaseObject> record(const Value& stored);
  // The four parts of the record's fields, in their order (none for a part
  // without value).
  static Value valueOf(const IDatabaseObject& record);
};

}  // namespace tavrix
