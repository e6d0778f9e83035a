/*
 * Reads a viewer's payload into a file record and decides which file is shown for a record. An id
 * is answered from the store alone, while other text is decoded as JSON. choose() is a coroutine
 * that tries the thumbnail link first, then the owner file, then the record itself; a rule that
 * applies but finds no file ends the search instead of passing on to the next. No state is kept
 * between calls.
 */
#include "appkit/viewers/zq_file_content_source.h"

#include <stdexcept>

#include "core/json/json_text.h"
#include "core/models/record_stores/files_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/values/record_ids.h"
#include "protocol/client/client.h"
#include "protocol/client/service_protocol.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_file_storage_enum.h"
#include "protocol/records/record_reading.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace {

// Turns a payload that is not a string into text, so that callers test one form only; null gives
// empty text.
std::string payloadText(const ValueMapPtr& parameters) {
  if (!parameters) return {};
  const Value payload = parameters->get("payload");
  return payload.isString() ? payload.asString() : payload.isNull() ? std::string() : payload.toString();
}

bool isTemplate(const TavrixFile& file) { return file.fileType == "lettrix" || file.fileType == "blocks"; }

}  // namespace

std::shared_ptr<TavrixFile> ZQFileContentSource::emptyRecord() {
  return IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
}

std::shared_ptr<TavrixFile> ZQFileContentSource::resolvePayload(const ValueMapPtr& parameters, const FilesStore* store) {
  if (!parameters) return emptyRecord();
  const std::string payload = payloadText(parameters);
  // Tested before decoding, since a bare number is valid JSON too. A store miss is not fetched: it
  // gives an empty record.
  if (isRecordId(Value(payload))) {
    auto cached = store ? store->findById(toRecordId(Value(payload))) : nullptr;
    return cached ? cached : emptyRecord();
  }
  // The record's wire map, or the envelope that names its class (as the
  // media tab sends it).
  const Value decoded = jsonDecode(payload);
  // Both keys must be there; a map with only one of them is read below as a plain record.
  if (decoded.isMapLike() && decoded.asMapLike().contains("className") && decoded.asMapLike().contains("data")) {
    auto record = std::dynamic_pointer_cast<TavrixFile>(ServiceProtocol::deserializeByClassName(decoded).asModel());
    if (!record) throw std::invalid_argument("The payload names no file record");
    return record;
  }
  // A stored record is read as the service's answers are: what reads is
  // read, and a field of an odd kind is kept as it came.
  return std::static_pointer_cast<TavrixFile>(readRecord(TavrixFile::desc(), decoded, nullptr));
}

// A JSON payload gives 0 even if its record carries, say, version 7.
std::int64_t ZQFileContentSource::versionOf(const ValueMapPtr& parameters, const FilesStore* store) {
  if (!isRecordId(Value(payloadText(parameters)))) return 0;
  return resolvePayload(parameters, store)->version;
}

std::shared_ptr<TavrixMetadataDefinition> ZQFileContentSource::thumbnailLink(const TavrixFile& record,
                                                                             const MetadataDefinitionsStore& definitions) {
  if (!record.metadataDefinitionIds) return nullptr;
  for (const std::int64_t id : *record.metadataDefinitionIds) {
    auto definition = definitions.findById(id);
    // Ids without a known definition are skipped, and the order of the record's own list decides
    // between several matches.
    if (definition && definition->inputType == "FileLink" && definition->settings &&
        definition->settings->getBoolean("useAsItemThumbnail")) {
      return definition;
    }
  }
  return nullptr;
}

// The arguments are held by value across the waits, but the client is only referenced and must
// outlive the future.
engine::async::Future<std::optional<ZQFileContentChoice>> ZQFileContentSource::choose(ZQFileContentSourceArgs args,
                                                                                      std::shared_ptr<TavrixFile> record) {
  // Written to the caller's shared record, not to a copy.
  if (!record->metadataDefinitionIds) record->metadataDefinitionIds = std::vector<std::int64_t>{};
  auto link = args.definitions ? thumbnailLink(*record, *args.definitions) : nullptr;
  if (link) {
    const Value linked = record->getField(link->name);
    // An empty link settles the choice: the owner rule below is not tried.
    if (linked.isNull()) co_return ZQFileContentChoice{record, record->version, false};
    std::shared_ptr<TavrixFile> file;
    try {
      auto finding = args.client.tavrixFilePersister.findById(args.customerId.value_or(0), record->getInteger(link->name));
      file = co_await finding;
      // Asked only once the linked file is found. With the record at version 3 and the linked file
      // at 8, a stored PDF gives the record and 3, otherwise the linked file and 8.
      if (file && args.templatesShowTheirOwnPdf && isTemplate(*record)) {
        auto asking = args.client.tavrixStorage.existsById(TavrixFileStorageEnum::persistent, record->customerId,
                                                           record->id.value_or(0));
        if (co_await asking) file = record;
      }
    } catch (...) {
      co_return std::nullopt;  // not reported: the body stays empty
    }
    if (!file) co_return std::nullopt;
    co_return ZQFileContentChoice{file, file->version, false};
  }
  // Goes one step up only: the owner's own thumbnail link or owner is not followed.
  if (record->belongsToId && record->belongsToClass == "TavrixFile") {
    auto finding = args.client.tavrixFilePersister.findById(record->customerId, *record->belongsToId);
    auto owner = co_await finding;
    if (!owner) co_return std::nullopt;
    co_return ZQFileContentChoice{owner, owner->version, true};
  }
  co_return ZQFileContentChoice{record, record->version, false};
}

}  // namespace tavrix
