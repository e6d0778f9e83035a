#include "tests/support/fake_store/fake_record_store.h"

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace tavrix::fake {

std::string nowText() {
  GDateTime* now = g_date_time_new_now_utc();
  gchar* seconds = g_date_time_format(now, "%Y-%m-%dT%H:%M:%S");
  char millis[4] = {'0', '0', '0', '\0'};
  const int ms = g_date_time_get_microsecond(now) / 1000;
  char digits[4];
  auto end = std::to_chars(digits, digits + 3, ms).ptr;
  const auto length = end - digits;
  std::copy(digits, end, millis + (3 - length));
  std::string text = std::string(seconds) + "." + millis + "Z";
  g_free(seconds);
  g_date_time_unref(now);
  return text;
}

namespace {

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

bool sameParent(const Json& record, const Json& parentId) {
  auto it = record.find("parentId");
  const Json parent = it == record.end() ? Json(nullptr) : *it;
  return parent == parentId;
}

std::string asciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool ownedBy(const Json& record, std::optional<std::int64_t> customerId) {
  if (!customerId) return true;
  auto it = record.find("customerId");
  return it != record.end() && *it == *customerId;
}

}  // namespace

FakeRecordStore::FakeRecordStore(FakeService& service) : service_(service) {
  for (const auto& p : kPersisters) registerPersister(p.endpoint, p.className, p.argument);
}

Json FakeRecordStore::seed(std::string_view className, Json record) { return store(std::string(className), std::move(record)); }

std::optional<Json> FakeRecordStore::find(std::string_view className, std::int64_t id) const {
  auto t = tables_.find(className);
  if (t == tables_.end()) return std::nullopt;
  auto it = t->second.records.find(id);
  if (it == t->second.records.end()) return std::nullopt;
  return it->second;
}

std::optional<Json> FakeRecordStore::remove(std::string_view className, std::int64_t id) {
  auto table = tables_.find(className);
  if (table == tables_.end()) return std::nullopt;
  auto it = table->second.records.find(id);
  if (it == table->second.records.end()) return std::nullopt;
  Json record = it->second;
  table->second.records.erase(it);
  notify("TavrixEntityDeleted", record, false);
  return record;
}

std::size_t FakeRecordStore::count(std::string_view className) const {
  auto t = tables_.find(className);
  return t == tables_.end() ? 0 : t->second.records.size();
}

std::optional<Json> FakeRecordStore::change(std::string_view className, std::int64_t id,
                                            const std::function<void(Json&)>& edit) {
  auto table = tables_.find(className);
  if (table == tables_.end()) return std::nullopt;
  auto it = table->second.records.find(id);
  if (it == table->second.records.end()) return std::nullopt;
  keepHistory(it->second);
  Json changed = it->second;
  edit(changed);
  changed["version"] = it->second.value("version", 0) + 1;
  replace(className, it->second, std::move(changed));
  notify("TavrixEntityChanged", it->second, true);
  return it->second;
}

void FakeRecordStore::replace(std::string_view className, Json& stored, Json replacement) {
  for (const auto& hook : replacing_) hook(className, stored, replacement);
  stored = std::move(replacement);
}

std::vector<Json> FakeRecordStore::records(std::string_view className) const {
  std::vector<Json> out;
  auto t = tables_.find(className);
  if (t == tables_.end()) return out;
  for (const auto& [id, record] : t->second.records) out.push_back(record);
  return out;
}

const Json& FakeRecordStore::store(const std::string& className, Json record) {
  // Room for the keys given here: an object that grows copies its members
  // (their keys are constant).
  if (auto* members = record.get_ptr<Json::object_t*>()) members->reserve(members->size() + 3);
  if (!record.contains("id") || record["id"].is_null()) record["id"] = nextId_++;
  if (!record.contains("version") || record["version"].is_null()) record["version"] = 1;
  record["__className__"] = className;
  Json& stored = tables_[className].records[record["id"].get<std::int64_t>()];
  stored = std::move(record);
  return stored;
}

void FakeRecordStore::keepHistory(const Json& old) {
  if (!old.value("withHistory", false)) return;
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
  if (messageClass != "TavrixEntityCreated" && record.contains("parentId") && !record["parentId"].is_null()) {
    message["parentId"] = record["parentId"];
  }
  message["className"] = record.value("__className__", "");
  if (withVersion) message["force"] = false;
  service_.pushNotification("tavrixEntityNotifier", message);
}

void FakeRecordStore::registerPersister(std::string_view endpointView, std::string_view classView,
                                        std::string_view argumentView) {
  const std::string endpoint(endpointView), className(classView), argument(argumentView);
  const bool isCustomer = className == "TavrixCustomer";
  auto customerOf = [isCustomer](const CallRequest& r) -> std::optional<std::int64_t> {
    if (isCustomer || !r.arguments.contains("customerId")) return std::nullopt;
    return r.intArgument("customerId");
  };
  auto table = [this, className]() -> Table& { return tables_[className]; };

  service_.handle(endpoint, "findById", [table, customerOf](const CallRequest& r) -> Json {
    // The template definition of a file is looked up by the file it belongs to.
    const char* key = r.arguments.contains("belongsToId") ? "belongsToId" : "id";
    auto customer = customerOf(r);
    const std::int64_t wanted = r.intArgument(key);
    for (const auto& [id, record] : table().records) {
      if (!ownedBy(record, customer)) continue;
      if (std::string_view(key) == "id" ? id == wanted : record.value("belongsToId", Json(nullptr)) == wanted) return record;
    }
    return nullptr;
  });
  service_.handle(endpoint, "findIdsByParentId", [table, customerOf](const CallRequest& r) -> Json {
    Json ids = Json::array();
    for (const auto& [id, record] : table().records) {
      if (ownedBy(record, customerOf(r)) && sameParent(record, r.arguments.at("parentId"))) ids.push_back(id);
    }
    return ids;
  });
  service_.handle(endpoint, "findByName", [table, customerOf](const CallRequest& r) -> Json {
    for (const auto& [id, record] : table().records) {
      if (!ownedBy(record, customerOf(r)) || record.value("name", "") != r.arguments.at("name")) continue;
      if (r.arguments.contains("parentId") && !sameParent(record, r.arguments.at("parentId"))) continue;
      // A user's setting is found only for that user.
      if (r.arguments.contains("userId") && record.value("userId", Json(nullptr)) != r.arguments.at("userId")) continue;
      return record;
    }
    return nullptr;
  });
  if (className == "TavrixUser") {
    // The user record of an account of the authentication module.
    service_.handle(endpoint, "findByAuthId", [table](const CallRequest& r) -> Json {
      const std::int64_t authId = r.intArgument("authId");
      for (const auto& [id, record] : table().records) {
        if (record.value("userInfo", Json(nullptr)) == authId) return record;
      }
      return nullptr;
    });
  }
  if (className == "TavrixShopCart") {
    // The user's open cart.
    service_.handle(endpoint, "exists", [table, customerOf](const CallRequest& r) -> Json {
      for (const auto& [id, record] : table().records) {
        if (ownedBy(record, customerOf(r)) && record.value("userId", Json(nullptr)) == r.arguments.at("userId") &&
            !record.value("finalized", false)) {
          return record;
        }
      }
      return nullptr;
    });
  }
  if (className == "TavrixShopCartItem") {
    // The line of a cart that refers to a record.
    service_.handle(endpoint, "exists", [table, customerOf](const CallRequest& r) -> Json {
      for (const auto& [id, record] : table().records) {
        if (ownedBy(record, customerOf(r)) && sameParent(record, r.arguments.at("parentId")) &&
            record.value("belongsToId", Json(nullptr)) == r.arguments.at("belongsToId") &&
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
      for (const auto& [id, record] : table().records) {
        if (ownedBy(record, customerOf(r)) && record.value("userId", Json(nullptr)) == r.arguments.at("userId")) {
          settings.push_back(record);
        }
      }
      return settings;
    });
  }
  if (isCustomer) {
    service_.handle(endpoint, "findByNameIgnoreCase", [table](const CallRequest& r) -> Json {
      const Json& name = r.arguments.at("name");
      if (!name.is_string()) throw ServiceFailure{400, "Bad request: name"};
      const std::string wanted = asciiLower(name.get<std::string>());
      for (const auto& [id, record] : table().records) {
        const Json& own = record.value("name", Json(nullptr));
        if (own.is_string() && asciiLower(own.get<std::string>()) == wanted) return record;
      }
      return nullptr;
    });
  }
  service_.handle(endpoint, "insert", [this, className, argument](const CallRequest& r) -> Json {
    Json record = r.arguments.at(argument);
    if (!record.is_object()) throw ServiceFailure{400, "Bad request"};
    return insert(className, std::move(record))["id"];
  });
  service_.handle(endpoint, "update", [this, table, className, argument](const CallRequest& r) -> Json {
    Json record = r.arguments.at(argument);
    if (!record.is_object() || !record.contains("id") || !record["id"].is_number_integer()) return false;
    auto it = table().records.find(record["id"].get<std::int64_t>());
    if (it == table().records.end()) return false;
    record["version"] = it->second.value("version", 0) + 1;
    record["__className__"] = className;
    keepHistory(it->second);
    replace(className, it->second, record);
    notify("TavrixEntityChanged", record, true);
    return true;
  });
  auto removeRecord = [this, className](std::int64_t id) -> Json {
    auto removed = remove(className, id);
    return removed ? *removed : Json();
  };
  service_.handle(endpoint, "delete", [removeRecord, argument](const CallRequest& r) -> Json {
    const Json& record = r.arguments.at(argument);
    if (!record.is_object() || !record.contains("id") || !record["id"].is_number_integer()) return false;
    return !removeRecord(record["id"].get<std::int64_t>()).is_null();
  });
  service_.handle(endpoint, "deleteById", [table, removeRecord, customerOf](const CallRequest& r) -> Json {
    auto it = table().records.find(r.intArgument("id"));
    if (it == table().records.end() || !ownedBy(it->second, customerOf(r))) return nullptr;
    return removeRecord(it->first);
  });
  service_.handle(endpoint, "validate", [argument](const CallRequest& r) -> Json {
    Json report = Json::array();
    const Json& record = r.arguments.at(argument);
    if (!record.is_object() || record.value("name", "").empty()) {
      report.push_back({{"__className__", "TavrixValidationError"},
                        {"instancePath", "/name"},
                        {"schemaPath", "/properties/name"},
                        {"message", "A name is required"}});
    }
    return Json{{"__className__", "TavrixValidationResult"}, {"report", report}};
  });

  auto streamWhere = [this, table, className](std::function<bool(const Json&, const Json&)> keep) {
    return [table, className, keep](const std::shared_ptr<ServerStream>& stream) {
      for (const auto& [id, record] : table().records) {
        if (keep(record, stream->arguments())) stream->send(className, record);
      }
      stream->close();
    };
  };
  auto customerMatches = [isCustomer](const Json& record, const Json& args) {
    return isCustomer || !args.contains("customerId") || record.value("customerId", Json(nullptr)) == args["customerId"];
  };
  service_.handleStream(endpoint, "find", streamWhere(customerMatches));
  service_.handleStream(endpoint, "findByParentId", streamWhere([customerMatches](const Json& record, const Json& args) {
                          return customerMatches(record, args) && sameParent(record, args.at("parentId"));
                        }));
  service_.handleStream(endpoint, "findByIds", streamWhere([customerMatches](const Json& record, const Json& args) {
                          if (!customerMatches(record, args)) return false;
                          for (const auto& id : args.at("ids")) {
                            if (id == record["id"]) return true;
                          }
                          return false;
                        }));
  service_.handleStream(endpoint, "findByCustomerId", streamWhere(customerMatches));
}

const Json& FakeRecordStore::inserted(std::string_view className, Json record) {
  record.erase("id");
  record["version"] = 1;
  if (!record.contains("createdAt")) record["createdAt"] = nowText();
  const Json& stored = store(std::string(className), std::move(record));
  notify("TavrixEntityCreated", stored, false);
  return stored;
}

Json FakeRecordStore::insert(std::string_view className, Json record) { return inserted(className, std::move(record)); }

std::int64_t FakeRecordStore::insertForId(std::string_view className, Json record) {
  return inserted(className, std::move(record))["id"].get<std::int64_t>();
}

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
  if (parentId) folder["parentId"] = *parentId;
  folder["version"] = 1;
  return seed("TavrixFolder", std::move(folder));
}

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

}  // namespace tavrix::fake
