/*
 * Keeps a list of named records in memory and mirrors it to one named setting. load() fills the
 * list and saveField() changes it and writes it back whole, so a load has to be finished before a
 * save for earlier entries to be carried over. Conditions are turned into plain maps on the way in
 * and rebuilt from them by conditionsOf().
 */
#include "appkit/dialogs/zq_list_filter_saved_entries.h"

#include <algorithm>

#include "core/json/json_object_v2.h"
#include "core/reactive/i_application.h"
#include "core/text/text.h"
#include "engine/log/logger.h"
#include "protocol/records/tavrix_dummy_record.h"

namespace tavrix {

namespace {

const engine::log::Logger& savedLogger() { return engine::log::Logger::get("ZQListFilterEditSaveDialog"); }

}  // namespace

ZQListFilterSavedEntries::ZQListFilterSavedEntries(const std::string& settingsName, IApplication& application,
                                                   const std::string& prefix)
    : application_(application) {
  settings_.cookieSettingsName = prefix + settingsName;
}

engine::async::Future<void> ZQListFilterSavedEntries::load() {
  // Starts from an empty list, set before the read begins.
  settings_.cookieSettings()->set("definitions", Value::list({}));
  auto reading = settings_.doLoadCookieSettings(application_);
  co_await guard_.bind(reading);
  entries_.clear();
  for (const auto& object : settings_.cookieSettings()->getObjects("definitions")) {
    try {
      // One entry that cannot be parsed is logged and skipped; the rest still load.
      entries_.push_back(TavrixDummyRecord::fromJson(Value(object->toMap())));
    } catch (const std::exception& e) {
      savedLogger().warning(std::string("a saved filter is no record: ") + e.what());
    }
  }
}

std::vector<ZQListFilterSavedEntries::Entry> ZQListFilterSavedEntries::sorted() const {
  auto out = entries_;
  // Stable, so equal names stay in written order. "Zoo" comes before "apple", as Z is 90 and a is
  // 97.
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return text::compareUtf16(a->name, b->name) < 0; });
  return out;
}

void ZQListFilterSavedEntries::save(const std::string& name, const std::vector<ListFilterObject>& filters,
                                    const std::optional<std::string>& replaced) {
  std::vector<Value> conditions;
  for (const auto& f : filters) conditions.emplace_back(f.toJson()->toMap());
  saveField(name, "filters", Value::list(std::move(conditions)), "JsonObject", replaced);
}

void ZQListFilterSavedEntries::saveField(const std::string& name, const std::string& field, const Value& value,
                                         const std::string& type, const std::optional<std::string>& replaced) {
  // With A, B and C kept, saving as B with A replaced leaves C, then the new B.
  std::erase_if(entries_, [&](const Entry& e) { return e->name == name || (replaced && e->name == *replaced); });
  auto entry = IDatabaseObject::forClass<TavrixDummyRecord>(EntityClass::TavrixDummyRecord);
  entry->name = name;
  entry->setField(field, value, type);
  entries_.push_back(entry);
  std::vector<Value> written;
  for (const auto& e : entries_) written.emplace_back(e->toJson());
  settings_.cookieSettings()->set("definitions", Value::list(std::move(written)));
  settings_.doSaveCookieSettings(application_);
}

// Accepts the list bare or wrapped in a JSON object, and each item likewise. Anything but a list
// gives no conditions; items that are not maps are skipped.
std::vector<ListFilterObject> ZQListFilterSavedEntries::conditionsOf(const TavrixDummyRecord& entry) {
  std::vector<ListFilterObject> out;
  const Value filters = entry.getField("filters");
  Value list = filters;
  if (filters.isJsonObject()) list = filters.asJsonObject()->data();
  if (!list.isList()) return out;
  for (const auto& item : *list.asList()) {
    Value map = item.isJsonObject() ? item.asJsonObject()->data() : item;
    if (map.isMap()) out.push_back(ListFilterObject::fromMap(map));
  }
  return out;
}

}  // namespace tavrix
