// JSON export: the selected records (all of them without a selection) as a
// JSON document in the downloads folder.

#include <algorithm>
#include <map>

#include "appkit/record_admin/commands/admin_command.h"
#include "appkit/record_admin/zq_record_admin_config.h"
#include "appkit/record_admin/zq_record_admin_state.h"
#include "appkit/slideouts/zq_slideout_records.h"
#include "appkit/dialogs/exports/zq_json_export.h"
#include "core/json/json_text.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/models/user/zq_user_info_model.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/outcome.h"
#include "engine/log/logger.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user_group.h"

namespace tavrix {

using engine::async::Future;

namespace {

// Turns ids into names in the order of the ids. Entries that are not integers and ids without a
// known name are dropped, and a value that is no list gives an empty list. With names {3: "A", 5:
// "A"}, the ids [3, 9, 5] give ["A", "A"], or ["A"] when unique is set.
Value adminNamesOf(const Value& ids, const AdminNames& names, bool unique = false) {
  std::vector<Value> out;
  if (ids.isList()) {
    for (const auto& id : *ids.asList()) {
      if (!id.isInt()) continue;
      auto it = names.find(id.asInt());
      if (it == names.end()) continue;
      if (unique && std::ranges::any_of(out, [&](const Value& v) { return v.asString() == it->second; })) continue;
      out.emplace_back(it->second);
    }
  }
  return Value::list(std::move(out));
}

// Without a store the result is empty, which makes adminNamesOf drop every id it is given. Records
// without an id are left out.
template <class Store>
AdminNames adminNamesIn(const Store* store) {
  AdminNames names;
  if (!store) return names;
  for (const auto& r : store->findAll()) {
    if (r && r->id) names[*r->id] = r->name;
  }
  return names;
}

// Declared ahead because the command below calls it; the body stands in the reopened unnamed
// namespace further down, which is the same namespace within this file.
std::vector<Value> adminExportMaps(const AdminCommandContext& c,
                                   const std::vector<std::shared_ptr<IDatabaseObject>>& records,
                                   const AdminNames* definitionNames);

// Every metadata row whose key names a link definition gets its value as a
// readable path, one service call after the other.
Future<void> adminLinkPaths(const AdminCommandContext& c, const std::vector<Value>& maps) {
  const std::int64_t customerId = c.services.user ? c.services.user->customerId().value_or(0) : 0;
  for (const auto& map : maps) {
    const Value rows = map.isMap() ? map.asMap()->get("metadata") : Value();
    if (!rows.isList()) continue;
    for (const auto& row : *rows.asList()) {
      if (!row.isMap()) continue;
      const Value key = row.asMap()->get("key");
      auto definition =
          key.isString() && c.services.definitions ? c.services.definitions->findByName(key.asString()) : nullptr;
      if (!definition) continue;
      // Any row with a known definition comes through here; the input type is passed along instead
      // of being tested first.
      auto rewriting = rewriteLinkValue(*c.services.client, customerId, definition->inputType, *row.asMap());
      co_await c.guard.bind(rewriting);
    }
  }
}

class AdminJsonExportCommand final : public AdminCommand {
 public:
  const char* name() const override { return "_ON_JsonExportClick"; }
  Future<void> run(AdminCommandContext c) const override {
    std::vector<std::shared_ptr<IDatabaseObject>> records;
    if (c.services.store) {
      for (const auto& model : c.services.store->findAll()) {
        // An empty selection lets every record through. With ids {4, 7} a record with id 5 is
        // skipped, and a record without an id is compared as 0.
        if (!model || (!c.ids.empty() && std::ranges::find(c.ids, model->id.value_or(0)) == c.ids.end())) continue;
        records.push_back(ZQSlideoutRecords::copyOf(*model));
      }
    }
    std::string fileName;
    try {
      // The name is settled before any map is built because this call can throw; stopping here
      // means no link is looked up and nothing is saved.
      fileName = c.launches.exportFileName();
    } catch (const std::exception&) {
      c.log.warning("JSON export without a customer name");
      co_return;
    }
    if (!c.services.saveText) co_return;
    auto maps = adminExportMaps(c, records, nullptr);
    if (c.config.exportLinkPaths && c.services.client) {
      // A link the service cannot look up ends the export before anything is written.
      auto rewriting = adminLinkPaths(c, maps);
      // adminLinkPaths works on references to c and maps, so both have to stay in place until this
      // wait ends; maps is moved only afterwards, into the saved document.
      const auto rewritten = co_await engine::async::outcomeOf(c.guard, rewriting);
      if (rewritten.failed()) {
        if (c.services.reportError) c.services.reportError(rewritten.failure());
        co_return;
      }
    }
    auto saving = c.services.saveText(jsonEncode(Value::list(std::move(maps)), 2), fileName);
    co_await c.guard.bind(saving);
  }
};

}  // namespace

// Gives the same document as text, for records the caller chooses, without looking up link paths
// and without saving a file.
std::string zqAdminJsonExport(const AdminCommandContext& c, const std::vector<std::shared_ptr<IDatabaseObject>>& records,
                              const AdminNames* definitionNames) {
  return jsonEncode(Value::list(adminExportMaps(c, records, definitionNames)), 2);
}

namespace {

std::vector<Value> adminExportMaps(const AdminCommandContext& c,
                                   const std::vector<std::shared_ptr<IDatabaseObject>>& records,
                                   const AdminNames* definitionNames) {
  // A map passed in wins even when it is empty, and then every definition id is dropped; only a
  // null pointer falls back to the store.
  const AdminNames definitions = definitionNames ? *definitionNames : adminNamesIn(c.services.definitions.get());
  const AdminNames groups = adminNamesIn(c.services.userGroups.get());
  std::vector<Value> maps;
  for (const auto& record : records) {
    auto map = record->toMap();
    map->set("@class", Value(c.config.className));
    for (const auto& key : c.config.exportCommonKeys) map->remove(key);
    for (const auto& key : c.config.exportRemovedKeys) map->remove(key);
    // Runs after the removals, so these three keys are always present at this point: a
    // "userGroupIds" listed in exportRemovedKeys comes back as an empty list.
    for (const char* key : {"metadata", "metadataDefinitionIds", "userGroupIds"}) {
      if (!map->contains(key) || map->get(key).isNull()) map->set(key, Value::list({}));
    }
    if (auto rows = map->get("metadata"); rows.isList()) {
      for (const auto& row : *rows.asList()) {
        if (!row.isMap()) continue;
        // adminLinkPaths later finds each row's definition by its "key", so exportRowKeys must not
        // name "key" where link paths are exported.
        for (const auto& key : c.config.exportRowKeys) row.asMap()->remove(key);
      }
    }
    map->set("metadataDefinitionIds",
             adminNamesOf(map->get("metadataDefinitionIds"), definitions, c.config.exportUniqueNames));
    // exportUniqueNames reaches the definitions alone; two groups that share a name are both
    // written.
    if (c.config.exportGroupNames) map->set("userGroupIds", adminNamesOf(map->get("userGroupIds"), groups));
    // Comes last, so the application's step sees names instead of ids and can still drop or
    // replace any key set above.
    if (c.config.completeExport) c.config.completeExport(*map);
    maps.emplace_back(map);
  }
  return maps;
}

}  // namespace

const AdminCommand& AdminCommands::jsonExport() {
  static const AdminJsonExportCommand command;
  return command;
}

}  // namespace tavrix
