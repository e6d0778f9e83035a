/*
 * Turns records into JSON text that names things instead of numbering them. It first collects the
 * names of definitions and user groups, then strips each record of its ids and bookkeeping fields,
 * replaces id lists by names and rewrites link values in the metadata rows as folder or file
 * paths. Those paths are asked from the service one at a time while the rows are walked, so the
 * output keeps the order of the input.
 */
#include "appkit/dialogs/exports/zq_json_export.h"

#include <cmath>
#include <map>

#include "core/extensions/number_extension.h"
#include "core/extensions/string_extension.h"
#include "core/json/json_text.h"
#include "core/json/type_helper.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "core/models/record_stores/customers_store.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "core/services/checked_call.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_file_stack_result.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_customer.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_folder.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "protocol/records/tavrix_user_group.h"

namespace tavrix {

using engine::async::Future;

// Tries the strictest reading first: "12" is taken as an integer, "12.7" goes through the double
// and is cut to 12, and other text is tried as bytes. 0 means that no id was found.
std::int64_t linkedIdOf(const std::string& text) {
  if (auto i = parseIntStrict(text)) return *i;
  if (StringExtension::isNotBlank(text)) {
    // NaN as the fallback tells text without a number apart from a real 0.
    const double d = StringExtension::toDouble(text, std::nan(""));
    if (!std::isnan(d)) return static_cast<std::int64_t>(d);
  }
  if (auto bytes = IntExtension::tryParseBytes(text)) return *bytes;
  return 0;
}

namespace {

// Ids that are not integers or have no known name are left out, so the result can be shorter than
// the input: [3, 9] with only 3 known as "Brand" gives ["Brand"]. Anything but a list gives an
// empty list.
Value namesOf(const Value& ids, const std::map<std::int64_t, std::string>& names) {
  std::vector<Value> out;
  if (ids.isList()) {
    for (const auto& id : *ids.asList()) {
      if (!id.isInt()) continue;
      if (auto it = names.find(id.asInt()); it != names.end()) out.emplace_back(it->second);
    }
  }
  return Value::list(std::move(out));
}

Future<std::string> filePath(Client& client, std::int64_t customerId, std::int64_t fileId) {
  auto asking = client.tavrixFilePersister.getFileStack(customerId, fileId);
  auto stack = co_await asking;
  // An empty path tells the callers that the file was not found.
  if (!stack || !stack->file) co_return std::string();
  std::string path;
  // Each folder adds its own slash, so "Shop" and "Sale" with file "a.pdf" give "Shop/Sale/a.pdf".
  for (const auto& folder : stack->folders) path += (folder ? folder->name : "") + "/";
  co_return path + stack->file->name;
}

}  // namespace

// Changes the row in place, and only for the link types below; other input types pass untouched.
// Client, input type and row are references and must live until the future completes.
Future<void> rewriteLinkValue(Client& client, std::int64_t customerId, const std::string& inputType, ValueMap& row) {
  const std::string value = row.get("value").isNull() ? "" : row.get("value").toString();
  if (inputType == "FolderLink") {
    auto asking = client.tavrixFolderPersister.getFolderStack(customerId, linkedIdOf(value));
    const auto stack = co_await asking;
    // For an unknown folder the original value stays in the row.
    if (stack.empty()) co_return;
    std::string path;
    for (std::size_t i = 0; i < stack.size(); ++i) path += (i ? "/" : "") + (stack[i] ? stack[i]->name : "");
    row.set("value", Value(path));
  } else if (inputType == "FileLink" || inputType == "DnaLink" || inputType == "PdflibBlocksTemplateLink") {
    auto asking = filePath(client, customerId, linkedIdOf(value));
    const std::string path = co_await asking;
    if (!path.empty()) row.set("value", Value(path));
  } else if (inputType == "DnaLinks") {
    // The value is text that holds a list, and the row's own type tells how to read it.
    const Value type = row.get("type");
    const Value ids = TypeHelper().unstringify(type.isString() ? std::optional<std::string>(type.asString()) : std::nullopt,
                                               value);
    std::vector<Value> paths;
    if (ids.isList()) {
      for (const auto& id : *ids.asList()) {
        auto asking = filePath(client, customerId, id.isInt() ? id.asInt() : linkedIdOf(id.toString()));
        const std::string path = co_await asking;
        if (!path.empty()) paths.emplace_back(path);
      }
    }
    // Unlike a single link, this value is always replaced: files not found are missing from the
    // list, and a value that is no list becomes an empty one.
    row.set("value", Value::list(std::move(paths)));
  }
}

Future<std::string> buildJsonExport(std::vector<std::shared_ptr<IDatabaseObject>> records, std::string className,
                                    JsonExportContext context) {
  Client& client = *context.client;
  // The names of the definitions of every cached customer, asked side by side.
  std::vector<Future<std::vector<std::shared_ptr<TavrixMetadataDefinition>>>> asking;
  // All requests are made before the first is awaited, so the waits overlap. Customers without an
  // id are skipped.
  if (context.customers) {
    for (const auto& customer : context.customers->find()) {
      if (customer && customer->id) asking.push_back(collectStream(client.tavrixMetadataDefinitionPersister.find(*customer->id)));
    }
  }
  std::map<std::int64_t, std::string> definitionNames;
  for (auto& pending : asking) {
    for (const auto& d : co_await pending) {
      // One map serves all customers; if an id came twice, the later name would win.
      if (d && d->id) definitionNames[*d->id] = d->name;
    }
  }
  std::map<std::int64_t, std::string> groupNames;
  if (context.userGroups) {
    for (const auto& g : context.userGroups->find()) {
      if (g && g->id) groupNames[*g->id] = g->name;
    }
  }
  std::vector<Value> out;
  for (const auto& record : records) {
    auto map = record->toJson();
    map->set("@class", Value(className));
    for (const char* key : {"id", "version", "customerId", "userInfo", "createdBy", "updatedBy", "createdAt",
                            "updatedAt", "copyOfId", "parentId"}) {
      map->remove(key);
    }
    // Missing or null lists become empty ones, because the loop below reads "metadata" as a list
    // and the output should carry all three keys.
    for (const char* key : {"metadata", "metadataDefinitionIds", "userGroupIds"}) {
      const Value* present = map->find(key);
      if (!present || present->isNull()) map->set(key, Value::list());
    }
    std::vector<Value> rows;
    for (const auto& row : *map->get("metadata").asList()) {
      if (!row.isMap()) continue;
      // The row is copied, so removing keys and rewriting the value work on the copy.
      auto cleaned = std::make_shared<ValueMap>(*row.asMap());
      for (const char* key : {"id", "customerId", "belongsToId", "definitionId"}) cleaned->remove(key);
      const Value key = cleaned->get("key");
      auto definition =
          key.isString() && context.definitions ? context.definitions->findByName(key.asString()) : nullptr;
      // Without a definitions store, a text key or a matching definition, the link type is unknown
      // and the value is exported as it stands.
      if (definition) {
        auto rewriting = rewriteLinkValue(client, context.customerId, definition->inputType, *cleaned);
        co_await rewriting;
      }
      rows.emplace_back(cleaned);
    }
    map->set("metadata", Value::list(std::move(rows)));
    // Only now do the ids turn into names; the definition ids of the rows themselves were removed
    // above, where the row's key identifies the definition.
    map->set("metadataDefinitionIds", namesOf(map->get("metadataDefinitionIds"), definitionNames));
    map->set("userGroupIds", namesOf(map->get("userGroupIds"), groupNames));
    out.emplace_back(map);
  }
  co_return jsonEncode(Value::list(std::move(out)), 2);
}

}  // namespace tavrix
