#pragma once

// What the record slide-outs read from their creation parameters and show
// beside the record: the record named by the "payload" of the slide-out's
// description (a record id looked up in the store, or the record's JSON), the
// parent folder with its "context" text, and the system fields that the
// viewers add to a record's own definitions.
//
//   auto file = ZQSlideoutRecords::payload<TavrixFile>(parameters.get(), *files, {.acceptMap = true});
//   auto parent = ZQSlideoutRecords::parentWithContext(*folders, file->parentId);

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/values/value.h"

namespace tavrix {

class IDatabaseObject;
class MetadataDefinitionsStore;
class RecordStoreBase;
class TavrixFolder;
class FoldersStore;

namespace ZQSlideoutRecords {

struct PayloadOptions {
  // A payload that is already a map is read as the record's JSON (else only
  // a JSON text is).
  bool acceptMap = false;
};

// The record of the class that the parameters' "payload" names: a new empty
// record without parameters or without a readable payload; for a record id
// the record that the store holds (the empty record when it holds none, the
// store is not asked to fetch); otherwise the record read from its JSON.
std::shared_ptr<IDatabaseObject> payloadRecord(const ValueMap* parameters, const RecordStoreBase& store,
                                               std::string_view className, PayloadOptions options = {});

template <class R>
std::shared_ptr<R> payload(const ValueMap* parameters, const RecordStoreBase& store, PayloadOptions options = {}) {
  return std::static_pointer_cast<R>(payloadRecord(parameters, store, R::desc().className, options));
}

// The record of the class read from its JSON as the protocol reads records
// (what does not read is kept as it came): every class the model helper
// builds, and a user setting, which it does not. Throws for other classes.
std::shared_ptr<IDatabaseObject> recordOf(std::string_view className, const Value& json);

// A copy of the record that shares nothing with it, what it keeps unread
// included.
std::shared_ptr<IDatabaseObject> copyOf(const IDatabaseObject& record);

// ".../" and the folder's name when the folder has a parent itself, else "/"
// and the name.
std::string contextText(const TavrixFolder& folder);

// A copy of the folder the store holds for the parent id, or a new empty
// folder with an empty name, whose field "context" holds its context text.
std::shared_ptr<TavrixFolder> parentWithContext(const FoldersStore& folders, std::optional<std::int64_t> parentId);

// Appends to the record's metadata definition ids, in the order given, the
// id of each named definition that the store holds and the record lacks.
void addSystemFieldDefinitions(IDatabaseObject& record, const MetadataDefinitionsStore& definitions,
                               std::initializer_list<std::string_view> names);

// The push value's "readOnly" when the text looks like a JSON object holding
// that flag, else false.
bool readOnlyOfPushValue(const std::string& pushValue);

}  // namespace ZQSlideoutRecords
}  // namespace tavrix
