/*
 * Works on two kinds of form settings: the option list under "objects" and the chosen definitions
 * under "fields". Options are read into a vector, changed there and written back as a whole list,
 * except when identify fills in fields on the option objects themselves. Chosen definitions are
 * stored by name but handled by id while the form is open, so names are resolved through the store
 * on opening and ids are turned back into names when the settings are produced.
 */
#include "metadata/forms/zq_metadata_form_lists.h"

#include <algorithm>

#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/text/text.h"
#include "core/types/i_uuid_factory.h"
#include "protocol/records/tavrix_metadata_definition.h"

namespace tavrix {

namespace ZQMetadataFormOptions {

std::vector<JsonObjectPtr> of(const JsonObjectV2& settings) { return settings.getObjects("objects"); }

// Fills the field only where it is null or an empty string; other values are kept, so a second run
// changes nothing. The list is not stored again, which relies on the objects from of() being those
// the settings hold.
void identify(JsonObjectV2& settings, std::string_view field, const IUuidFactory& uuids) {
  for (const auto& option : of(settings)) {
    const Value id = option->getField(field);
    if (id.isNull() || (id.isString() && id.toString().empty())) option->set(field, Value(uuids.newUuid()));
  }
}

std::string sortKey(std::size_t count) {
  std::string digits = std::to_string(count);
  // Pads to three digits so that text order matches number order up to 999: 7 gives "007", 42
  // gives "042", and 1000 stays as it is. The size test also keeps the unsigned subtraction from
  // wrapping.
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

namespace {
void store(JsonObjectV2& settings, const std::vector<JsonObjectPtr>& options) {
  std::vector<Value> items;
  items.reserve(options.size());
  for (const auto& o : options) items.emplace_back(o);
  settings.set("objects", Value::list(std::move(items)));
}
}  // namespace

// The sort key is the count before the new option is added, so the first gets "000" and the third
// "002". The returned pointer is the one put in the list, and no label is set yet.
JsonObjectPtr add(JsonObjectV2& settings, const IUuidFactory& uuids) {
  auto options = of(settings);
  auto option = JsonObjectV2::create();
  option->addEntries({{"active", Value(true)},
                      {"sortKey", Value(sortKey(options.size()))},
                      {"id", Value(uuids.newUuid())},
                      {"key", Value(uuids.newUuid())},
                      {"value", Value("")}});
  options.push_back(option);
  store(settings, options);
  return option;
}

// Matches by the field's value and not by pointer, so all options with an equal value go. The
// field must therefore differ between options, and missing ones should be filled by identify
// first.
void remove(JsonObjectV2& settings, const JsonObjectV2& option, std::string_view field) {
  auto options = of(settings);
  const Value identity = option.getField(field);
  std::erase_if(options, [&](const JsonObjectPtr& o) { return o->getField(field) == identity; });
  store(settings, options);
}

// Sort key and label form one lowercase text, such as "002.red", so the label decides between
// equal sort keys. Keys compare as text: "10" comes before "9", while "1." comes before "10."
// because the dot precedes the digits.
std::vector<JsonObjectPtr> sorted(std::vector<JsonObjectPtr> options, std::string_view locale) {
  auto text = [&](const JsonObjectPtr& o) {
    return text::toLower(o->getString("sortKey", "") + "." + translationFromJsonString(o->getField("label"), locale));
  };
  std::vector<std::pair<std::u16string, JsonObjectPtr>> keyed;
  keyed.reserve(options.size());
  // Each key is computed once here instead of at every comparison. Comparing UTF-16 units orders
  // characters beyond the basic plane differently from UTF-8 bytes.
  for (auto& o : options) keyed.emplace_back(text::toUtf16(text(o)), std::move(o));
  // Compares the keys alone, as comparing whole pairs would fall back on pointer values; stability
  // keeps options with equal keys in their list order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<JsonObjectPtr> out;
  out.reserve(keyed.size());
  for (auto& [key, o] : keyed) out.push_back(std::move(o));
  return out;
}

}  // namespace ZQMetadataFormOptions

// Strings are looked up as names and integers as ids. Other entries, and those the store does not
// find, are dropped; order and duplicates are kept.
std::vector<std::int64_t> metadataFormDefinitionIds(const Value& entries, const MetadataDefinitionsStore& store) {
  std::vector<std::int64_t> ids;
  if (!entries.isList()) return ids;
  for (const Value& entry : *entries.asList()) {
    std::shared_ptr<TavrixMetadataDefinition> found;
    if (entry.isString()) {
      found = store.findByName(entry.toString());
    } else if (entry.isInt()) {
      found = store.findById(entry.asInt());
    }
    if (found && found->id) ids.push_back(*found->id);
  }
  return ids;
}

ZQMetadataFormDefinitionChoice ZQMetadataFormDefinitionChoice::open(const JsonObjectV2& settings,
                                                                    const MetadataDefinitionsStore& store) {
  std::vector<Value> names;
  const Value fields = settings.getField("fields");
  if (fields.isList()) {
    for (const Value& v : *fields.asList()) {
      // Only names count when opening, so an integer in "fields" is skipped even though the lookup
      // would accept it.
      if (v.isString()) names.push_back(v);
    }
  }
  return ZQMetadataFormDefinitionChoice(metadataFormDefinitionIds(Value::list(std::move(names)), store));
}

namespace {
bool chosenIn(const std::vector<std::int64_t>& ids, const TavrixMetadataDefinition& d) {
  return std::find(ids.begin(), ids.end(), d.id.value_or(0)) != ids.end();
}
}  // namespace

// Together with chosen(), splits the active definitions by whether their id is held. Inactive ones
// appear in neither result, though their ids stay in ids_.
MetadataFormDefinitions ZQMetadataFormDefinitionChoice::available(const MetadataFormDefinitions& forFiles) const {
  MetadataFormDefinitions out;
  for (const auto& d : forFiles) {
    if (d->active && !chosenIn(ids_, *d)) out.push_back(d);
  }
  return out;
}

// The result follows the order of the given list, not that of ids_, and an id held twice does not
// repeat its definition.
MetadataFormDefinitions ZQMetadataFormDefinitionChoice::chosen(const MetadataFormDefinitions& all) const {
  MetadataFormDefinitions out;
  for (const auto& d : all) {
    if (d->active && chosenIn(ids_, *d)) out.push_back(d);
  }
  return out;
}

void ZQMetadataFormDefinitionChoice::keep(const std::vector<std::shared_ptr<IDatabaseObject>>& chosen) {
  ids_.clear();
  for (const auto& d : chosen) {
    if (d->id) ids_.push_back(*d->id);
  }
}

// Names come from the store by id, so items without an id or unknown to the store are left out.
// With nothing left, "fields" is an empty list.
JsonObjectPtr ZQMetadataFormDefinitionChoice::settingsOf(const std::vector<std::shared_ptr<IDatabaseObject>>& chosen,
                                                         const MetadataDefinitionsStore& store) {
  std::vector<std::string> names;
  for (const auto& item : chosen) {
    if (!item->id) continue;
    if (auto d = store.findById(*item->id)) names.push_back(d->name);
  }
  auto out = JsonObjectV2::create();
  out->set("fields", Value::stringList(names));
  return out;
}

}  // namespace tavrix
