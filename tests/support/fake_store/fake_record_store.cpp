/*
 * Keeps JSON records in one table per class name and serves them through a set of persister
 * endpoints. The constructor registers the same basic methods for every class, plus a few that
 * only some classes have, and the handlers work on the same tables as the store's own methods.
 * Seeding writes a record silently, while inserting, changing and removing also send a message to
 * the open notification streams. Changing a record first stores its old state as history if the
 * record asks for that. Writes of user records that come in through the endpoints first pass the
 * checks at the end of the file.
 */
#include "tests/support/fake_store/fake_record_store.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/rpc/json_reading.h"

namespace tavrix::fake {

// Gives the current UTC time with exactly three digits of milliseconds and a Z. GLib allocates the
// time and the formatted text, so both are released here after the text is copied.
std::string nowText() {
  GDateTime* now = g_date_time_new_now_utc();
  gchar* seconds = g_date_time_format(now, "%Y-%m-%dT%H:%M:%S");
  char millis[4] = {'0', '0', '0', '\0'};
  const int ms = g_date_time_get_microsecond(now) / 1000;
  char digits[4];
  auto end = std::to_chars(digits, digits + 3, ms).ptr;
  const auto length = end - digits;
  // Sets the digits against the right end of "000": 7 ms has length 1 and is copied to position 2,
  // giving "007". The value is at most 999, so three places are enough.
  std::copy(digits, end, millis + (3 - length));
  std::string text = std::string(seconds) + "." + millis + "Z";
  g_free(seconds);
  g_date_time_unref(now);
  return text;
}

namespace {

// One endpoint, the class it stores, and the name of the call argument that carries the record in
// insert, update, delete and validate.
struct Persister {
  const char* endpoint;
  const char* className;
  const char* argument;
};

constexpr Persister kPersisters[] = {
    {"tavrixFilePersister", "TavrixFile", "file"},
    {"tavrixFolderPersister", "TavrixFolder", "folder"},
    {"tavrixUserPersister", "TavrixUser", "user"},
    {"tavrixUserSettingPersister", "TavrixUserSetting", "userSetting"},
    {"tavrixCustomerPersister", "TavrixCustomer", "customer"},
    {"tavrixUserGroupPersister", "TavrixUserGroup", "userGroup"},
    {"tavrixMetadataDefinitionPersister", "TavrixMetadataDefinition", "metadataDefinition"},
    {"tavrixImportDefinitionPersister", "TavrixImportDefinition", "importDefinition"},
    {"tavrixShopCartPersister", "TavrixShopCart", "shopCart"},
    {"tavrixShopCartItemPersister", "TavrixShopCartItem", "shopCartItem"},
    {"tavrixHistoryPersister", "TavrixHistory", "history"},
    {"tavrixCardPersister", "TavrixCard", "card"},
    {"tavrixLettrixDefinitionPersister", "TavrixLettrixDefinition", "lettrixDefinition"},
};

// Changes only A to Z. Other bytes, such as those of accented letters in UTF-8, stay as they are,
// so names that differ in the case of such letters remain different.
std::string asciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// With no customer wanted, every record passes. With one wanted, a record whose customer is null
// does not.
bool ownedBy(const FakeRecordTable::Entry& record, std::optional<std::int64_t> customerId) {
  return !customerId || (!record.customerId.is_null() && record.customerId == *customerId);
}

}  // namespace

FakeRecordStore::FakeRecordStore(FakeService& service) : service_(service) {
  for (const auto& p : kPersisters) registerPersister(p.endpoint, p.className, p.argument);
}

Json FakeRecordStore::seed(std::string_view className, Json record) { return store(className, std::move(record)); }

// Creates the table on first use, unlike the const lookups, which treat an unknown class as empty.
// The key string is built only when a table has to be added.
FakeRecordTable& FakeRecordStore::tableOf(std::string_view className) {
  auto t = tables_.find(className);
  if (t == tables_.end()) t = tables_.emplace(std::string(className), FakeRecordTable()).first;
  return t->second;
}

// Hands out a copy, so editing the result leaves the store untouched; change is the way to edit a
// stored record.
std::optional<Json> FakeRecordStore::find(std::string_view className, std::int64_t id) const {
  auto t = tables_.find(className);
  if (t == tables_.end()) return std::nullopt;
  const FakeRecordTable::Entry* record = t->second.find(id);
  if (!record) return std::nullopt;
  return record->json();
}

std::optional<Json> FakeRecordStore::remove(std::string_view className, std::int64_t id) {
  auto table = tables_.find(className);
  if (table == tables_.end()) return std::nullopt;
  auto record = table->second.erase(id);
  // The message is built from the erased record, since the table no longer holds it. An unknown id
  // sends nothing.
  if (record) notify("TavrixEntityDeleted", *record, false);
  return record;
}

std::size_t FakeRecordStore::count(std::string_view className) const {
  auto t = tables_.find(className);
  return t == tables_.end() ? 0 : t->second.size();
}

// Runs the edit on a copy, so an edit that throws leaves the record as it was. Returns the stored
// result, or nothing if the class or id is unknown; the edit is then never called.
std::optional<Json> FakeRecordStore::change(std::string_view className, std::int64_t id,
                                            const std::function<void(Json&)>& edit) {
  auto table = tables_.find(className);
  if (table == tables_.end()) return std::nullopt;
  const FakeRecordTable::Entry* entry = table->second.find(id);
  if (!entry) return std::nullopt;
  const Json current = entry->json();
  keepHistory(current);
  Json changed = current;
  edit(changed);
  // Set after the edit, so the edit cannot choose the version: a stored 3 becomes 4, and a record
  // without a version gets 1.
  changed["version"] = current.value("version", 0) + 1;
  Json stored = replace(table->second, className, id, current, std::move(changed));
  notify("TavrixEntityChanged", stored, true);
  return stored;
}

Json FakeRecordStore::replace(FakeRecordTable& table, std::string_view className, std::int64_t id, const Json& current,
                              Json replacement) {
  // The hooks run before the put, so a lookup from within a hook still finds the old record, and a
  // hook that throws keeps the new one out.
  for (const auto& hook : replacing_) hook(className, current, replacement);
  table.put(id, replacement);
  return replacement;
}

std::vector<Json> FakeRecordStore::records(std::string_view className) const {
  std::vector<Json> out;
  auto t = tables_.find(className);
  if (t == tables_.end()) return out;
  out.reserve(t->second.size());
  for (const auto& record : t->second.all()) out.push_back(record.json());
  return out;
}

// Reads one record at a time instead of collecting them all as records does.
void FakeRecordStore::visit(std::string_view className, const std::function<void(const Json&)>& each) const {
  auto t = tables_.find(className);
  if (t == tables_.end()) return;
  for (const auto& record : t->second.all()) each(record.json());
}

// Null means that nothing has created a table for the class. The classes with a persister have
// theirs from construction on, even while empty.
const FakeRecordTable* FakeRecordStore::table(std::string_view className) const {
  auto t = tables_.find(className);
  return t == tables_.end() ? nullptr : &t->second;
}

// The silent write beneath seeding, inserting and history. A null record counts as an empty
// object, and anything else that is not an object is refused. Fills in a missing or null id and
// version, and returns the record as stored.
Json FakeRecordStore::store(std::string_view className, Json record) {
  if (record.is_null()) record = Json::object();
  auto* members = record.get_ptr<Json::object_t*>();
  if (!members) throw ServiceFailure{400, "Bad request"};
  // Room for the keys given here, so that the members found stay where they
  // are; each key looked for in one pass.
  members->reserve(members->size() + 3);
  Json *id = nullptr, *version = nullptr, *ownClass = nullptr;
  for (auto& [key, value] : *members) {
    const std::string_view name(key);
    if (name == "id") id = &value;
    else if (name == "version") version = &value;
    else if (name == "__className__") ownClass = &value;
  }
  if (!id) id = &members->emplace_back("id", nullptr).second;
  // An id already given is kept, which lets a caller write the same record again under its id, as
  // seedCustomer does.
  if (id->is_null()) *id = nextId_++;
  if (!version) version = &members->emplace_back("version", nullptr).second;
  if (version->is_null()) *version = 1;
  // The class asked for wins over one the record brings along.
  if (ownClass) *ownClass = std::string(className);
  else members->emplace_back("__className__", std::string(className));
  const std::int64_t key = id->get<std::int64_t>();
  tableOf(className).put(key, record);
  return record;
}

// Stores the old state of a record as a TavrixHistory record, but only if that old state has
// withHistory set. It goes through store, so listeners get no message about the history record.
void FakeRecordStore::keepHistory(const Json& old) {
  if (!old.value("withHistory", false)) return;
  // The time at which the old state came into being: its last update, or its creation if it was
  // never updated.
  const Json at = old.contains("updatedAt") && !old["updatedAt"].is_null() ? old["updatedAt"] : old["createdAt"];
  Json history = Json::object();
  history["customerId"] = old.value("customerId", Json(0));
  history["active"] = true;
  history["version"] = 1;
  history["createdAt"] = at;
  history["updatedAt"] = at;
  history["parentId"] = old["id"];
  history["parentVersion"] = old.value("version", Json(0));
  history["parentClass"] = old.value("__className__", "");
  history["name"] = old.value("name", "");
  history["value"] = old;
  store("TavrixHistory", std::move(history));
}

// Tells the listeners of the entity notifier about a record that was created, changed or deleted.
// The callers write to the table first, so a listener that reads the record on receiving the
// message sees the new state.
void FakeRecordStore::notify(std::string_view messageClass, const Json& record, bool withVersion) {
  // Nobody to tell: no message is made.
  if (service_.openStreams("tavrixEntityNotifier", "notifications").empty()) return;
  Json message = Json::object();
  message["__className__"] = messageClass;
  message["id"] = record.value("id", Json(nullptr));
  if (messageClass == "TavrixEntityCreated" && record.contains("parentId") && !record["parentId"].is_null()) {
    message["parentId"] = record["parentId"];
  }
  message["customerId"] = record.value("customerId", Json(0));
  if (withVersion) message["version"] = record.value("version", Json(0));
  // The place of parentId depends on the message: straight after id for a created record, and
  // after customerId and any version for the others.
  if (messageClass != "TavrixEntityCreated" && record.contains("parentId") && !record["parentId"].is_null()) {
    message["parentId"] = record["parentId"];
  }
  message["className"] = record.value("__className__", "");
  if (withVersion) message["force"] = false;
  service_.pushNotification("tavrixEntityNotifier", message);
}

// Registers all calls of one endpoint. Handlers that answer with a single value parse the records
// they return, while the streams pass on the stored text.
void FakeRecordStore::registerPersister(std::string_view endpointView, std::string_view classView,
                                        std::string_view argumentView) {
  // Copied into strings because the handlers run long after the views passed in may have ended.
  const std::string endpoint(endpointView), className(classView), argument(argumentView);
  const bool isCustomer = className == "TavrixCustomer";
  // The customer a call is limited to. None for the customer class itself or when the argument is
  // missing, and ownedBy then lets every record through.
  auto customerOf = [isCustomer](const CallRequest& r) -> std::optional<std::int64_t> {
    if (isCustomer || !r.arguments.contains("customerId")) return std::nullopt;
    return r.intArgument("customerId");
  };
  // A table's place in the map stays while the store lives.
  FakeRecordTable* table = &tableOf(className);

  service_.handle(endpoint, "findById", [table, customerOf](const CallRequest& r) -> Json {
    // The template definition of a file is looked up by the file it belongs to.
    const char* key = r.arguments.contains("belongsToId") ? "belongsToId" : "id";
    auto customer = customerOf(r);
    const std::int64_t wanted = r.intArgument(key);
    // An id goes straight to the table's own lookup. Only the search by belongsToId has to read
    // through the records, and it returns the first match.
    if (std::string_view(key) == "id") {
      const FakeRecordTable::Entry* record = table->find(wanted);
      return record && ownedBy(*record, customer) ? record->json() : Json(nullptr);
    }
    for (const auto& entry : table->all()) {
      if (!ownedBy(entry, customer)) continue;
      Json record = entry.json();
      if (record.value("belongsToId", Json(nullptr)) == wanted) return record;
    }
    return nullptr;
  });
  service_.handle(endpoint, "findIdsByParentId", [table, customerOf](const CallRequest& r) -> Json {
    Json ids = Json::array();
    const auto customer = customerOf(r);
    for (const FakeRecordTable::Entry* record : table->children(r.arguments.at("parentId"))) {
      if (ownedBy(*record, customer)) ids.push_back(record->id);
    }
    return ids;
  });
  service_.handle(endpoint, "findByName", [table, customerOf](const CallRequest& r) -> Json {
    const auto customer = customerOf(r);
    auto matches = [&](const Json& record) {
      if (record.value("name", "") != r.arguments.at("name")) return false;
      // A user's setting is found only for that user.
      return !r.arguments.contains("userId") || record.value("userId", Json(nullptr)) == r.arguments.at("userId");
    };
    // A null result means no match. The owner is checked first, so the records of other customers
    // are not parsed.
    auto found = [&](const FakeRecordTable::Entry& entry) {
      if (!ownedBy(entry, customer)) return Json();
      Json record = entry.json();
      return matches(record) ? record : Json();
    };
    // A parentId argument limits the search to the children of that parent, even if its value is
    // null. Without the argument, the whole table is searched.
    if (r.arguments.contains("parentId")) {
      for (const FakeRecordTable::Entry* entry : table->children(r.arguments.at("parentId"))) {
        if (Json record = found(*entry); !record.is_null()) return record;
      }
      return nullptr;
    }
    for (const auto& entry : table->all()) {
      if (Json record = found(entry); !record.is_null()) return record;
    }
    return nullptr;
  });
  if (className == "TavrixUser") {
    // The user record of an account of the authentication module.
    service_.handle(endpoint, "findByAuthId", [table](const CallRequest& r) -> Json {
      const std::int64_t authId = r.intArgument("authId");
      for (const auto& entry : table->all()) {
        Json record = entry.json();
        // A record without userInfo yields null here, which equals no number, so it is never
        // found.
        if (record.value("userInfo", Json(nullptr)) == authId) return record;
      }
      return nullptr;
    });
  }
  if (className == "TavrixShopCart") {
    // The user's open cart.
    service_.handle(endpoint, "exists", [table, customerOf](const CallRequest& r) -> Json {
      for (const auto& entry : table->all()) {
        if (!ownedBy(entry, customerOf(r))) continue;
        Json record = entry.json();
        // A cart without a finalized member counts as open. If several are open, the first in
        // table order is returned.
        if (record.value("userId", Json(nullptr)) == r.arguments.at("userId") && !record.value("finalized", false)) {
          return record;
        }
      }
      return nullptr;
    });
  }
  if (className == "TavrixShopCartItem") {
    // The line of a cart that refers to a record.
    service_.handle(endpoint, "exists", [table, customerOf](const CallRequest& r) -> Json {
      for (const FakeRecordTable::Entry* entry : table->children(r.arguments.at("parentId"))) {
        if (!ownedBy(*entry, customerOf(r))) continue;
        Json record = entry->json();
        if (record.value("belongsToId", Json(nullptr)) == r.arguments.at("belongsToId") &&
            record.value("belongsToClass", Json(nullptr)) == r.arguments.at("belongsToClass")) {
          return record;
        }
      }
      return nullptr;
    });
  }
  if (className == "TavrixUserSetting") {
    // The settings of one user of a customer, as one list.
    service_.handle(endpoint, "findByUserId", [table, customerOf](const CallRequest& r) -> Json {
      Json settings = Json::array();
      for (const auto& entry : table->all()) {
        if (!ownedBy(entry, customerOf(r))) continue;
        Json record = entry.json();
        if (record.value("userId", Json(nullptr)) == r.arguments.at("userId")) settings.push_back(std::move(record));
      }
      return settings;
    });
  }
  if (isCustomer) {
    service_.handle(endpoint, "findByNameIgnoreCase", [table](const CallRequest& r) -> Json {
      const Json& name = r.arguments.at("name");
      if (!name.is_string()) throw ServiceFailure{400, "Bad request: name"};
      const std::string wanted = asciiLower(name.get<std::string>());
      for (const auto& entry : table->all()) {
        Json record = entry.json();
        const Json own = record.value("name", Json(nullptr));
        // A customer whose name is missing or is not a text is passed over instead of failing the
        // search.
        if (own.is_string() && asciiLower(own.get<std::string>()) == wanted) return record;
      }
      return nullptr;
    });
  }
  const bool isUser = className == "TavrixUser";
  // For users, both checks run before anything is stored, so a refused insert leaves no trace. The
  // record's own id is dropped by insert, and the caller gets the new one back.
  service_.handle(endpoint, "insert", [this, className, argument, isUser](const CallRequest& r) -> Json {
    Json record = r.arguments.at(argument);
    if (!record.is_object()) throw ServiceFailure{400, "Bad request"};
    if (isUser) {
      checkUserWrite(*this, r, nullptr, record);
      checkUserEmailFree(*this, record);
    }
    return insert(className, std::move(record))["id"];
  });
  service_.handle(endpoint, "update", [this, table, className, argument, isUser](const CallRequest& r) -> Json {
    Json record = r.arguments.at(argument);
    // An unusable record or an unknown id is answered with false, not with a failure. The handler
    // works on a copy of the argument, so it may change the record freely.
    if (!record.is_object() || !record.contains("id") || !record["id"].is_number_integer()) return false;
    const std::int64_t id = record["id"].get<std::int64_t>();
    const FakeRecordTable::Entry* entry = table->find(id);
    if (!entry) return false;
    // A copy of the old state, needed after the write for the version and the history as well as
    // for the user check.
    const Json current = entry->json();
    if (isUser) {
      checkUserWrite(*this, r, &current, record);
      checkUserEmailFree(*this, record);
    }
    // Counted from the stored version, whatever version the caller sent: stored 3 gives 4 even if
    // the call says 1.
    record["version"] = current.value("version", 0) + 1;
    record["__className__"] = className;
    keepHistory(current);
    notify("TavrixEntityChanged", replace(*table, className, id, current, std::move(record)), true);
    return true;
  });
  auto removeRecord = [this, className](std::int64_t id) -> Json {
    auto removed = remove(className, id);
    return removed ? *removed : Json();
  };
  // Answers whether a record was removed, whereas deleteById answers with the removed record
  // itself, or null.
  service_.handle(endpoint, "delete", [removeRecord, argument](const CallRequest& r) -> Json {
    const Json& record = r.arguments.at(argument);
    if (!record.is_object() || !record.contains("id") || !record["id"].is_number_integer()) return false;
    return !removeRecord(record["id"].get<std::int64_t>()).is_null();
  });
  service_.handle(endpoint, "deleteById", [table, removeRecord, customerOf](const CallRequest& r) -> Json {
    const std::int64_t id = r.intArgument("id");
    const FakeRecordTable::Entry* record = table->find(id);
    // A record of another customer is treated like a missing one: the answer is null and it stays
    // in the table.
    if (!record || !ownedBy(*record, customerOf(r))) return nullptr;
    return removeRecord(id);
  });
  service_.handle(endpoint, "validate", [argument](const CallRequest& r) -> Json {
    Json report = Json::array();
    const Json& record = r.arguments.at(argument);
    // Only the name is checked. An empty report means that the record is valid; a missing name
    // counts as empty.
    if (!record.is_object() || record.value("name", "").empty()) {
      report.push_back({{"__className__", "TavrixValidationError"},
                        {"instancePath", "/name"},
                        {"schemaPath", "/properties/name"},
                        {"message", "A name is required"}});
    }
    return Json{{"__className__", "TavrixValidationResult"}, {"report", report}};
  });

  // A record without a customer matches a wanted customer of null.
  auto customerMatches = [isCustomer](const FakeRecordTable::Entry& record, const Json& args) {
    if (isCustomer) return true;
    const auto wanted = args.find("customerId");
    return wanted == args.end() || record.customerId == *wanted;
  };
  // Sends the customer's records among those found, by id, as they are stored.
  auto sendOwn = [className, customerMatches](const std::shared_ptr<ServerStream>& stream,
                                              const std::vector<const FakeRecordTable::Entry*>& found) {
    for (const FakeRecordTable::Entry* record : found) {
      if (customerMatches(*record, stream->arguments())) stream->sendEncoded(className, record->text);
    }
    // Closed even when nothing was found, so that the receiver learns that the list has ended.
    stream->close();
  };
  auto every = [table, className, customerMatches](const std::shared_ptr<ServerStream>& stream) {
    for (const auto& record : table->all()) {
      if (customerMatches(record, stream->arguments())) stream->sendEncoded(className, record.text);
    }
    stream->close();
  };
  service_.handleStream(endpoint, "find", every);
  service_.handleStream(endpoint, "findByParentId",
                        [table, className, customerMatches, sendOwn](const std::shared_ptr<ServerStream>& stream) {
    const Json& parentId = stream->arguments().at("parentId");
    // Null, texts and fractions take the general lookup, and so does a whole number too large for
    // a signed 64-bit id. 9223372036854775808, one above the maximum, would otherwise turn
    // negative when converted.
    if (!parentId.is_number_integer() ||
        (parentId.is_number_unsigned() && parentId.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())) {
      sendOwn(stream, table->children(parentId));
      return;
    }
    // A whole number: the records are sent straight from the index.
    table->forEachChild(parentId.get<std::int64_t>(), [&](const FakeRecordTable::Entry& record) {
      if (customerMatches(record, stream->arguments())) stream->sendEncoded(className, record.text);
    });
    stream->close();
  });
  service_.handleStream(endpoint, "findByIds", [table, sendOwn](const std::shared_ptr<ServerStream>& stream) {
    sendOwn(stream, table->withIds(stream->arguments().at("ids")));
  });
  service_.handleStream(endpoint, "findByCustomerId", every);
}

// The common path of insert and insertForId. A new record starts at version 1 with an id from the
// store, whatever it brought along, but a createdAt of its own is kept.
Json FakeRecordStore::inserted(std::string_view className, Json record) {
  if (auto* members = record.get_ptr<Json::object_t*>()) {
    // The keys looked for in one pass; the new record's id is the store's.
    members->reserve(members->size() + 4);
    bool dated = false;
    Json* version = nullptr;
    auto id = members->end();
    for (auto it = members->begin(); it != members->end(); ++it) {
      const std::string_view name(it->first);
      if (name == "id") id = it;
      else if (name == "version") version = &it->second;
      else if (name == "createdAt") dated = true;
    }
    // Written before the erase below. Erasing id shifts the members behind it, after which this
    // pointer could refer to a different member; from then on it is only tested for null.
    if (version) *version = 1;
    if (id != members->end()) members->erase(id);
    if (!version) members->emplace_back("version", 1);
    if (!dated) members->emplace_back("createdAt", nowText());
  } else {
    // A null record becomes an object with this assignment, while a number, text or array makes it
    // throw.
    record["version"] = 1;
    record["createdAt"] = nowText();
  }
  Json stored = store(className, std::move(record));
  notify("TavrixEntityCreated", stored, false);
  return stored;
}

Json FakeRecordStore::insert(std::string_view className, Json record) { return inserted(className, std::move(record)); }

std::int64_t FakeRecordStore::insertForId(std::string_view className, Json record) {
  return inserted(className, std::move(record))["id"].get<std::int64_t>();
}

// The quick insert for records that are already text. members is the opening brace and the
// members, without the closing brace; it is not parsed, so it must not hold version, id or
// __className__, and customerId and parentId must agree with it. With id 7, {"name":"a" becomes
// {"name":"a","version":1,"id":7, followed by the class name and the closing brace. No createdAt
// is added.
std::int64_t FakeRecordStore::insertText(std::string_view className, std::string_view members, const Json& customerId,
                                         const Json& parentId) {
  // The table and the closing text of the last class are kept, so a run of inserts into one class
  // builds them once.
  if (!textClass_.table || textClass_.name != className) {
    textClass_.name = className;
    textClass_.table = &tableOf(className);
    textClass_.tail = R"(,"__className__":)";
    engine::rpc::appendJsonString(textClass_.tail, className);
    textClass_.tail += '}';
  }
  const std::int64_t id = nextId_++;
  // The longest signed 64-bit number takes 20 characters, so the conversion always fits.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
  // The keys insert and store add, in the order they add them.
  const std::string_view version = members.size() > 1 ? R"(,"version":1,"id":)" : R"("version":1,"id":)";
  std::string text;
  text.reserve(members.size() + version.size() + static_cast<std::size_t>(end - digits) + textClass_.tail.size());
  text.append(members).append(version).append(digits, end).append(textClass_.tail);
  FakeRecordTable& table = *textClass_.table;
  table.put(id, std::move(text), customerId, parentId);
  // The record's tree is read only when someone is told of it.
  if (!service_.openStreams("tavrixEntityNotifier", "notifications").empty()) {
    notify("TavrixEntityCreated", table.find(id)->json(), false);
  }
  return id;
}

// Stores the customer twice, because its customerId is its own id, which is known only after the
// first write. The second write carries that id and so replaces the first. Neither sends a
// message.
Json FakeRecordStore::seedCustomer(const std::string& name, const std::string& emailDomain) {
  Json customer = Json::object();
  customer["id"] = nullptr;  // given by the store
  customer["name"] = name;
  customer["active"] = true;
  customer["version"] = 1;
  customer["createdAt"] = nowText();
  if (!emailDomain.empty()) customer["emailDomain"] = emailDomain;
  customer["customerId"] = 0;
  customer = seed("TavrixCustomer", std::move(customer));
  // A stored customer owns itself.
  customer["customerId"] = customer["id"];
  return seed("TavrixCustomer", std::move(customer));
}

Json FakeRecordStore::seedFolder(std::int64_t customerId, const std::string& name, std::optional<std::int64_t> parentId) {
  Json folder = Json::object();
  folder["id"] = nullptr;
  folder["active"] = true;
  folder["createdAt"] = nowText();
  folder["customerId"] = customerId;
  folder["name"] = name;
  // A top folder has no parentId member at all, rather than a null one.
  if (parentId) folder["parentId"] = *parentId;
  folder["version"] = 1;
  return seed("TavrixFolder", std::move(folder));
}

// Creates a customer and its first user, tied to the sign-in account by userInfo. Returns the
// user; the customer's id is in its customerId.
Json FakeRecordStore::seedCustomerWithUser(const std::string& customerName, std::int64_t authId,
                                           const std::string& userName, const std::string& email) {
  const auto at = email.find('@');
  const Json customer =
      seedCustomer(customerName, at != std::string::npos && at + 1 < email.size() ? email.substr(at + 1) : std::string());
  Json user = Json::object();
  user["id"] = nullptr;
  user["active"] = true;
  user["createdAt"] = nowText();
  user["customerId"] = customer["id"];
  user["name"] = userName;
  user["userInfo"] = authId;
  user["version"] = 1;
  return seed("TavrixUser", std::move(user));
}

namespace {

// ---- What a signed-in user may write of the user records ----

constexpr const char* kUserRootCustomer = "TalvoMerisk";

// The metadata row of the key, or none.
const Json* userRowOf(const Json& record, const std::string& key) {
  // The first row with the key wins. The result points into the record, so it may not be used once
  // the record is gone or changed.
  const auto rows = record.find("metadata");
  if (rows == record.end() || !rows->is_array()) return nullptr;
  for (const auto& row : *rows) {
    if (row.is_object() && row.value("key", "") == key) return &row;
  }
  return nullptr;
}

// The shop ids a user's link rows name: a number, a list, or their text.
std::set<std::int64_t> userShopLinks(const Json& record) {
  std::set<std::int64_t> ids;
  for (const char* key : {"userShopDnaLink", "userShopDnaLinks"}) {
    const Json* row = userRowOf(record, key);
    if (!row || !row->contains("value")) continue;
    Json value = (*row)["value"];
    // A text holds the number or the list, perhaps once more as text.
    for (int i = 0; i < 2 && value.is_string(); ++i) value = Json::parse(value.get<std::string>(), nullptr, false);
    if (!value.is_array()) value = Json::array({value});
    // Text that is not JSON parses to a value that is no integer and so adds nothing. A list of 5,
    // "6" and 0 gives 5 and 6, since only ids above zero count.
    for (Json id : value) {
      if (id.is_string()) id = Json::parse(id.get<std::string>(), nullptr, false);
      if (id.is_number_integer() && id.get<std::int64_t>() > 0) ids.insert(id.get<std::int64_t>());
    }
  }
  return ids;
}

// Looks up the names behind a user's group ids. Ids that are not whole numbers and groups that are
// not in the store are left out.
std::set<std::string> userGroupNamesOf(const FakeRecordStore& records, const Json& user) {
  std::set<std::string> names;
  const auto ids = user.find("userGroupIds");
  if (ids == user.end() || !ids->is_array()) return names;
  for (const auto& id : *ids) {
    if (!id.is_number_integer()) continue;
    if (auto group = records.find("TavrixUserGroup", id.get<std::int64_t>())) names.insert(group->value("name", ""));
  }
  return names;
}

// A missing, null or empty value counts as not set, so sending an empty password row is not taken
// as setting a password.
bool userRowSet(const Json& record, const char* key) {
  const Json* row = userRowOf(record, key);
  return row && row->contains("value") && !(*row)["value"].is_null() &&
         !((*row)["value"].is_string() && (*row)["value"].get<std::string>().empty());
}

[[noreturn]] void refuseUserWrite() { throw ServiceFailure{403, ""}; }

// The e-mail address a user signs in with, trimmed and in lower case; "" for
// none.
std::string userAddressOf(const Json& record) {
  const Json* row = userRowOf(record, "email");
  if (!row || !row->contains("value") || !(*row)["value"].is_string()) return {};
  std::string address = (*row)["value"].get<std::string>();
  const auto first = address.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // A character that is not a blank is known to exist here, so the last one is found as well. For
  // " Ab " the first is 1 and the last 2, which gives length 2 and "ab".
  address = address.substr(first, address.find_last_not_of(" \t\r\n") - first + 1);
  return asciiLower(address);
}

}  // namespace

// Compares with the users of all customers. An empty address is never taken, so several users may
// have none.
void checkUserEmailFree(const FakeRecordStore& records, const Json& record) {
  const std::string address = userAddressOf(record);
  if (address.empty()) return;
  const Json id = record.value("id", Json(nullptr));
  bool taken = false;
  records.visit("TavrixUser", [&](const Json& other) {
    // Skips the stored record with the same id, so that an update which keeps its address does not
    // clash with itself. visit cannot be stopped early, so the flag spares the remaining
    // comparisons.
    if (!taken && !(id.is_number_integer() && other.value("id", Json(nullptr)) == id)) {
      taken = userAddressOf(other) == address;
    }
  });
  // TavrixExceptionEnum duplicateEmail.
  if (taken) throw ServiceFailure::exception(2, "A user with the e-mail address " + address + " exists");
}

// Returns if the signed-in user may write the record and throws a 403 if not. stored is the state
// before an update, or null for an insert. The rules go from the widest rights to the narrowest,
// and the first one that fits decides.
void checkUserWrite(const FakeRecordStore& records, const CallRequest& call, const Json* stored, const Json& record) {
  if (!call.user) return;
  std::optional<Json> caller;
  for (const auto& user : records.records("TavrixUser")) {
    // The account is matched to its user record through userInfo; if several records match, the
    // last one counts.
    if (user.value("userInfo", Json(nullptr)) == Json(call.user->userId)) caller = user;
  }
  if (!caller) return;
  const Json customerId = caller->value("customerId", Json(nullptr));
  if (customerId.is_number_integer()) {
    if (auto customer = records.find("TavrixCustomer", customerId.get<std::int64_t>())) {
      // Users of this one customer may write any user record.
      if (customer->value("name", "") == kUserRootCustomer) return;
    }
  }
  const auto groups = userGroupNamesOf(records, *caller);
  if (groups.contains("admin") || groups.contains("dev")) return;
  if (groups.contains("manager")) {
    // Looks at the groups before and after the write. A manager therefore cannot set an
    // administrator's password by taking the admin group away in the same update, nor set one
    // while granting that group.
    const bool administrator =
        userGroupNamesOf(records, record).contains("admin") || (stored && userGroupNamesOf(records, *stored).contains("admin"));
    if (administrator && userRowSet(record, "password")) refuseUserWrite();
    return;
  }
  // Anyone else: their own record, and no new shop.
  if (!stored || stored->value("id", Json(nullptr)) != caller->value("id", Json(nullptr))) refuseUserWrite();
  const auto had = userShopLinks(*stored);
  // Only added shops are refused. With links to 1 and 2 stored, sending just 2 passes, but sending
  // 2 and 3 fails on 3.
  for (const std::int64_t shop : userShopLinks(record)) {
    if (!had.contains(shop)) refuseUserWrite();
  }
}

}  // namespace tavrix::fake
