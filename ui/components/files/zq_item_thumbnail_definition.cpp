/*
 * Walks the file's definition ids in order and returns the first that passes each test, so the
 * order of the list decides between several candidates.
 */
#include "ui/components/files/zq_item_thumbnail_definition.h"

#include <cstdint>

#include "core/json/json_blob.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/values/value.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

std::shared_ptr<TavrixMetadataDefinition> itemThumbnailDefinition(const TavrixFile& file,
                                                                  const MetadataDefinitionsStore& definitions) {
  if (!file.metadataDefinitionIds) return nullptr;
  for (const std::int64_t id : *file.metadataDefinitionIds) {
    auto definition = definitions.findById(id);
    // Ids the store does not know are skipped like definitions of another type; they do not end
    // the search.
    if (!definition || definition->inputType != "FileLink" || !definition->settings) continue;
    // Only a real boolean counts: the text "true" is passed over.
    const Value flag = definition->settings->getField("useAsItemThumbnail");
    if (flag.isBool() && flag.asBool()) return definition;
  }
  return nullptr;
}

}  // namespace tavrix
