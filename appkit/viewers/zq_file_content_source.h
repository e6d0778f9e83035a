#pragma once

// The file a content viewer shows for the record it was opened for, and the
// record itself from the viewer's payload:
// - the payload names the record by its id (the files store's cached record,
//   else an empty record) or is the record's wire JSON;
// - a record whose definitions include a file link used as its item
//   thumbnail, with a value, shows the linked file (a template, for the PDF
//   viewer, shows its own PDF when the storage holds one);
// - a record that belongs to another file shows that owner file, whose
//   failures the viewer reports;
// - any other record shows itself.
// The version shown is always the current version of the file shown.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/values/value.h"
#include "engine/async/future.h"

namespace tavrix {

class Client;
class FilesStore;
class MetadataDefinitionsStore;
class TavrixFile;
class TavrixMetadataDefinition;

struct ZQFileContentChoice {
  std::shared_ptr<TavrixFile> file;
  std::int64_t version = 0;
  // The owner file of the record: failures in showing it are reported.
  bool owner = false;
};

struct ZQFileContentSourceArgs {
  Client& client;
  const MetadataDefinitionsStore* definitions = nullptr;
  // The signed-in user's effective customer.
  std::optional<std::int64_t> customerId{};
  // The PDF viewer's rule: a template ("lettrix", "blocks") with a stored
  // PDF of its own shows that instead of its thumbnail file.
  bool templatesShowTheirOwnPdf = false;
};

class ZQFileContentSource {
 public:
  // A new empty file record: id 0, customer 0, name "", version 0.
  static std::shared_ptr<TavrixFile> emptyRecord();
  // The record the parameters' "payload" names (its fields of an odd kind
  // kept as they came, the rest read); throws when the payload is
  // neither a record id nor a record's JSON.
  static std::shared_ptr<TavrixFile> resolvePayload(const ValueMapPtr& parameters, const FilesStore* store);
  // The version of the record when the payload is a record id, else 0.
  static std::int64_t versionOf(const ValueMapPtr& parameters, const FilesStore* store);

  // The first of the record's definitions that is a file link used as the
  // item's thumbnail.
  static std::shared_ptr<TavrixMetadataDefinition> thumbnailLink(const TavrixFile& record,
                                                                 const MetadataDefinitionsStore& definitions);

  // What to show for the record (as the store holds it). None when a linked
  // or owner file is not found; a failed look-up of the linked file (or of
  // the template's PDF) gives none as well, while a failed look-up of the
  // owner file fails.
  static engine::async::Future<std::optional<ZQFileContentChoice>> choose(ZQFileContentSourceArgs args,
                                                                          std::shared_ptr<TavrixFile> record);
};

}  // namespace tavrix
