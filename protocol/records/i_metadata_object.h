#pragma once

// The common base of the metadata row classes: one extra field of a record,
// its value held as text beside the name of the value's type.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "protocol/records/model_desc.h"

namespace tavrix {

class IMetadataObject : public DescribedModel {
 public:
  std::optional<std::int64_t> id;
  std::int64_t customerId = 0;
  std::int64_t belongsToId = 0;
  std::optional<std::int64_t> definitionId;
  std::string key;
  std::optional<std::string> value;
  std::optional<std::string> type;

  // Orders rows by key, code unit by code unit: negative, 0 or positive.
  int compareTo(const IMetadataObject& other) const;
  // The value converted back from its text by its type (the text itself when
  // the row has no type).
  Value realValue() const;
  std::pair<std::string, Value> toMapEntry() const { return {key, realValue()}; }
  // Sets the value's text and type name, replacing a value or type that did
  // not read.
  void setValue(std::optional<std::string> text, std::optional<std::string> typeName);
  // The row's value or type was stored but did not read (model_desc.h's
  // KeptEntries) and has not been replaced.
  bool valueUnread() const;
};

}  // namespace tavrix
