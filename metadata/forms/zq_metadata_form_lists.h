#pragma once

// The lists that some settings forms edit besides their fields, without a
// view:
// - the options of a choice list (combo boxes, the packing units of a stock
//   item): added with their sort key and ids, removed by identity, shown in
//   the order of sort key and label;
// - the metadata definitions that a form names by name or id (the order
//   buttons' extra fields) and saves by id;
// - the chooser of definitions of the field sync and production type group
//   forms: which definitions it offers and has chosen, and the choice kept
//   across changes of the definitions store.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/value.h"

namespace tavrix {

class IDatabaseObject;
class IUuidFactory;
class JsonObjectV2;
class MetadataDefinitionsStore;
class TavrixMetadataDefinition;

using MetadataFormDefinitions = std::vector<std::shared_ptr<TavrixMetadataDefinition>>;

namespace ZQMetadataFormOptions {
// The JSON-object elements of the settings' "objects", the very objects.
std::vector<JsonObjectPtr> of(const JsonObjectV2& settings);
// Gives every option without a non-empty `field` ("key" or "id") a new UUID.
void identify(JsonObjectV2& settings, std::string_view field, const IUuidFactory& uuids);
// Appends a new option (active, the next sort key, new id and key, empty
// value); "objects" then holds only the JSON-object elements.
JsonObjectPtr add(JsonObjectV2& settings, const IUuidFactory& uuids);
// Removes every option whose `field` equals the option's.
void remove(JsonObjectV2& settings, const JsonObjectV2& option, std::string_view field);
// The options ordered by sort key, a full stop and the label in the locale,
// in lower case.
std::vector<JsonObjectPtr> sorted(std::vector<JsonObjectPtr> options, std::string_view locale);
// The sort key of the option after `count` others: at least three digits.
std::string sortKey(std::size_t count);
}  // namespace ZQMetadataFormOptions

// The ids of the definitions that the entries name: a text by name, any
// other entry by id; entries naming no definition are dropped.
std::vector<std::int64_t> metadataFormDefinitionIds(const Value& entries, const MetadataDefinitionsStore& store);

// What the chooser of definitions shows, from the chosen ids.
class ZQMetadataFormDefinitionChoice {
 public:
  // From the settings' "fields" (texts, by name; other entries ignored).
  static ZQMetadataFormDefinitionChoice open(const JsonObjectV2& settings, const MetadataDefinitionsStore& store);
  explicit ZQMetadataFormDefinitionChoice(std::vector<std::int64_t> ids) : ids_(std::move(ids)) {}

  // Of the definitions for files: the active ones not chosen.
  MetadataFormDefinitions available(const MetadataFormDefinitions& forFiles) const;
  // Of all definitions: the active chosen ones, in the given order.
  MetadataFormDefinitions chosen(const MetadataFormDefinitions& all) const;
  // Takes the chooser's current chosen list as the choice.
  void keep(const std::vector<std::shared_ptr<IDatabaseObject>>& chosen);
  const std::vector<std::int64_t>& ids() const { return ids_; }

  // {"fields": the names of the chosen items that the store holds, in order}.
  static JsonObjectPtr settingsOf(const std::vector<std::shared_ptr<IDatabaseObject>>& chosen,
                                  const MetadataDefinitionsStore& store);

 private:
  std::vector<std::int64_t> ids_;
};

}  // namespace tavrix
