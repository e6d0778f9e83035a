/*
 * Answers which users are linked to a shop by joining two sources: the ids fixed in the storage
 * object and the link rows of the stored users. The stream handler reads both again on each call,
 * so a link written to the record store shows in the next answer. It keeps references to the
 * record store and the storage, so both must outlive the service's use of the handler. The seeding
 * function writes link rows in the shape that the handler's reader takes apart.
 */
#include "tests/support/fake_service/fake_dna_users.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// The ids a "userShopDnaLinks" row holds: a list, or its JSON text.
std::set<std::int64_t> linksOf(const Json& user) {
  std::set<std::int64_t> ids;
  for (const auto& row : user.value("metadata", Json::array())) {
    if (row.value("key", "") != "userShopDnaLinks") continue;
    Json value = row.value("value", Json(nullptr));
    // With exceptions off, a text that is no JSON gives a discarded value. That is no array, so
    // the row is skipped and the call goes on.
    if (value.is_string()) value = Json::parse(value.get<std::string>(), nullptr, false);
    if (!value.is_array()) continue;
    for (const auto& id : value) {
      if (id.is_number_integer()) ids.insert(id.get<std::int64_t>());
    }
  }
  return ids;
}

Json row(std::int64_t customerId, std::int64_t userId, const Json& definitionId, const char* key, Json value,
         const char* type) {
  return Json{{"customerId", customerId}, {"belongsToId", userId}, {"definitionId", definitionId},
              {"key", key},               {"value", std::move(value)}, {"type", type}};
}

}  // namespace

FakeDnaUsers::FakeDnaUsers(FakeService& service, FakeRecordStore& records, FakeStorage& storage) {
  service.handleStream("tavrixDnaUtilities", "findUserIdsLinkedToDnaRecord",
                       [&records, &storage](const std::shared_ptr<ServerStream>& stream) {
                         const auto& args = stream->arguments();
                         const std::int64_t customerId = args.value("customerId", 0);
                         const std::int64_t shop = args.value("dnaFileId", 0);
                         // A set, so a user found in both sources is sent once, and the ids go out
                         // in rising order.
                         std::set<std::int64_t> sent;
                         if (auto it = storage.dnaLinkedUsers.find(shop); it != storage.dnaLinkedUsers.end()) {
                           sent.insert(it->second.begin(), it->second.end());
                         }
                         for (const auto& user : records.records("TavrixUser")) {
                           if (user.value("customerId", std::int64_t{0}) != customerId) continue;
                           if (linksOf(user).contains(shop)) sent.insert(user.value("id", std::int64_t{0}));
                         }
                         for (auto id : sent) stream->send("int", Json(id));
                         stream->close();
                       });
}

void seedDnaUsersDemo(FakeRecordStore& records, std::int64_t customerId, std::int64_t shopFileId) {
  // Seeds one definition and gives back the id from the stored record, which the link rows below
  // carry as their definitionId.
  auto definition = [&](const char* name, const char* inputType, const char* valueType, const char* en,
                        const char* nl) {
    return records.seed("TavrixMetadataDefinition",
                        Json{{"customerId", customerId},
                             {"name", name},
                             {"active", true},
                             {"createdAt", "2025-09-01T08:00:00.000Z"},
                             {"description", ""},
                             {"sortKey", std::string("90_") + name},
                             {"label", Json{{"en_US", en}, {"nl_NL", nl}}},
                             {"valueType", valueType},
                             {"inputType", inputType},
                             {"inputValidation", Json::object()},
                             {"batchEditable", false},
                             {"private", false},
                             {"settings", Json::object()},
                             {"userGroupIds", Json::array()},
                             {"metadataDefinitionIds", Json::array()},
                             {"metadata", Json::array()}})["id"];
  };
  const Json main = definition("userShopDnaLink", "DnaLink", "int", "Main shop", "Hoofdwinkel");
  const Json all = definition("userShopDnaLinks", "DnaLinks", "List<int>", "Shops", "Winkels");
  // The loop works on a copy of the user: its lists are extended here, and the changed record,
  // still with its id, is then handed to the store as a whole.
  for (auto user : records.records("TavrixUser")) {
    if (user.value("customerId", std::int64_t{0}) != customerId || user.value("name", "") != "Winkel Utrecht") continue;
    const std::int64_t id = user.value("id", std::int64_t{0});
    user["metadataDefinitionIds"].push_back(main);
    user["metadataDefinitionIds"].push_back(all);
    // Both values are texts: shop 42 is stored as "42" in the single link and as "[42]" in the
    // list. linksOf parses the list and passes over the single link, whose key differs.
    user["metadata"].push_back(row(customerId, id, main, "userShopDnaLink", std::to_string(shopFileId), "int"));
    user["metadata"].push_back(
        row(customerId, id, all, "userShopDnaLinks", "[" + std::to_string(shopFileId) + "]", "List<int>"));
    records.seed("TavrixUser", user);
  }
}

}  // namespace tavrix::fake
