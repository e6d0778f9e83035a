#pragma once

// What the batch record editor is launched with, as the JSON text under
// "payload" of its description: the record class ("@class", an EntityClass
// name such as "TavrixFile"), the ids of the locked records in the order
// rows are shown and records saved ("recordIds"), and the field names the
// opener's list shows ("fields", optional).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_object_v2.h"
#include "core/values/entity_class.h"

namespace tavrix {

class ZQBatchRecordEditorParameters final : public JsonObjectV2 {
 public:
  using JsonObjectV2::JsonObjectV2;
  ZQBatchRecordEditorParameters() = default;

  // The entries of a JSON object text; anything else gives an empty object.
  static std::shared_ptr<ZQBatchRecordEditorParameters> fromText(std::string_view text);

  // Throws std::invalid_argument for a missing or unknown class name.
  EntityClass entityClass() const;
  std::string className() const { return getString("@class", ""); }
  std::vector<std::int64_t> recordIds() const { return getIntegers("recordIds"); }
  std::vector<std::string> fields() const { return getStrings("fields"); }

  void setEntityClass(EntityClass entityClass);
  void setRecordIds(const std::vector<std::int64_t>& ids);
  void setFields(const std::vector<std::string>& fields);
};

// Which definitions the field list offers, and how values are entered. Their
// text forms are "ZQBatchRecordEditorFields.all" and so on; the settings keep
// the member names.
enum class ZQBatchRecordEditorFields { all, selected };
enum class ZQBatchRecordEditorMode { uniform, unique };
std::string toString(ZQBatchRecordEditorFields fields);
std::string toString(ZQBatchRecordEditorMode mode);

}  // namespace tavrix
