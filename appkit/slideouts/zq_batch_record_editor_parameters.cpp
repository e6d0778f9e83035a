/*
 * Moves the batch editor's launch values between typed C++ and JSON entries, and gives the two
 * switch enums their text forms. The setters write under the same keys that the header's getters
 * read, so a key has to change in both places.
 */
#include "appkit/slideouts/zq_batch_record_editor_parameters.h"

#include <stdexcept>

namespace tavrix {

std::shared_ptr<ZQBatchRecordEditorParameters> ZQBatchRecordEditorParameters::fromText(std::string_view text) {
  return fromJsonStringAs<ZQBatchRecordEditorParameters>(text);
}

EntityClass ZQBatchRecordEditorParameters::entityClass() const {
  const std::string name = className();
  if (name.empty()) throw std::invalid_argument("The batch has no record class (\"@class\")");
  try {
    return entityClassByName(name);
  } catch (...) {
    // Whatever the lookup throws is replaced, so callers have one exception type to catch and a
    // message with the name in it: "Foo" gives No record class is named "Foo".
    throw std::invalid_argument("No record class is named \"" + name + "\"");
  }
}

void ZQBatchRecordEditorParameters::setEntityClass(EntityClass entityClass) {
  set("@class", Value(std::string(entityClassName(entityClass))));
}
void ZQBatchRecordEditorParameters::setRecordIds(const std::vector<std::int64_t>& ids) {
  set("recordIds", Value::intList(ids));
}
void ZQBatchRecordEditorParameters::setFields(const std::vector<std::string>& fields) {
  set("fields", Value::stringList(fields));
}

std::string toString(ZQBatchRecordEditorFields fields) {
  return fields == ZQBatchRecordEditorFields::all ? "ZQBatchRecordEditorFields.all" : "ZQBatchRecordEditorFields.selected";
}
std::string toString(ZQBatchRecordEditorMode mode) {
  return mode == ZQBatchRecordEditorMode::uniform ? "ZQBatchRecordEditorMode.uniform" : "ZQBatchRecordEditorMode.unique";
}

}  // namespace tavrix
