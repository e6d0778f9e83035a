// The import definition document as the definitions editor opens it: any
// JSON reads as an import definition record or fails with one of the
// record's documented failures (TypeError, FormatException, ArgumentError);
// its field mapping opens (entries repaired and stamped, each started as the
// mapping form starts it, its transformations read), and what the editor
// writes back reads as the same mapping.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "applications/definitions/zq_import_definition_document.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/types/i_uuid_factory.h"
#include "core/values/errors.h"
#include "protocol/records/tavrix_import_definition.h"

using namespace tavrix;
namespace doc = ZQImportDefinitionDocument;

namespace {

class CountingUuids final : public IUuidFactory {
 public:
  std::string newUuid() const override { return "uuid-" + std::to_string(++count_); }

 private:
  mutable std::int64_t count_ = 0;
};

std::string textOf(const doc::Entries& entries) {
  std::string out;
  for (const auto& e : entries) out += e->toString() + "\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Value json;
  try {
    json = jsonDecode(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const FormatException&) {
    return 0;
  }
  std::shared_ptr<TavrixImportDefinition> record;
  try {
    record = TavrixImportDefinition::fromJson(json);
  } catch (const TypeError&) {
    return 0;
  } catch (const FormatException&) {
    return 0;
  } catch (const ArgumentError&) {
    return 0;
  }
  if (!record) return 0;
  const CountingUuids uuids;
  doc::needsParentId(*record);
  doc::Entries entries = doc::openFields(*record, 7, uuids);
  for (const auto& entry : entries) {
    doc::startEntry(*entry);
    doc::missingKinds(*entry);
    doc::showsTransformButton(*entry);
  }
  doc::writeFields(*record, entries);
  const std::string written = textOf(entries);
  if (textOf(doc::readFields(*record)) != written) std::abort();
  // The record as saved reads back with the same mapping.
  const auto saved = TavrixImportDefinition::fromJson(jsonDecode(record->toString()));
  if (textOf(doc::readFields(*saved)) != written) std::abort();
  return 0;
}
