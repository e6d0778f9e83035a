/*
 * Seeds a customer's users, together with the groups and the e-mail definition that they refer to
 * and a setting for the first of them. Groups and definition are looked up by name and made only
 * when absent, so content seeded earlier is reused. The users follow because they store those ids,
 * and the setting comes last because it needs a user's id. Users and setting have no such lookup,
 * so each call seeds them anew.
 */
#include "tests/support/fake_store/fake_demo_users.h"

#include <map>
#include <string>
#include <vector>

#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

constexpr const char* kSince = "2025-06-02T08:00:00.000Z";

// The id of the customer's record of the class with this name, or null.
Json demoIdNamed(FakeRecordStore& records, const char* className, std::int64_t customerId, const std::string& name) {
  // The fallbacks let a record without a customer or name simply not match. The customer fallback
  // is a Json value, so the stored number is compared as it is and not first converted to int. The
  // first match is returned.
  for (const auto& r : records.records(className)) {
    if (r.value("customerId", Json(0)) == customerId && r.value("name", "") == name) return r["id"];
  }
  return nullptr;
}

}  // namespace

void seedDemoUsers(FakeRecordStore& records, std::int64_t customerId) {
  // A null entry means that the customer has no group of that name yet; the next loop fills those
  // entries, so afterwards each of the six names has an id.
  std::map<std::string, Json> groups;
  for (const char* name : {"admin", "dev", "manager", "uploader", "campaign", "shop"}) {
    groups[name] = demoIdNamed(records, "TavrixUserGroup", customerId, name);
  }
  // A customer without the demo content has no administrators' and
  // developers' groups yet either.
  for (auto [name, description] : {std::pair{"admin", "Administrators"}, std::pair{"dev", "Developers"},
                                   std::pair{"manager", "Managers"}, std::pair{"uploader", "Uploaders"},
                                   std::pair{"campaign", "Campaign shops"}, std::pair{"shop", "Shops"}}) {
    // A group that exists keeps its own description and creation time.
    if (!groups[name].is_null()) continue;
    groups[name] = records.seed("TavrixUserGroup", Json{{"customerId", customerId},
                                                        {"name", name},
                                                        {"description", description},
                                                        {"active", true},
                                                        {"createdAt", kSince}})["id"];
  }
  // The users' e-mail field, for a customer that has none yet.
  if (demoIdNamed(records, "TavrixMetadataDefinition", customerId, "email").is_null()) {
    records.seed("TavrixMetadataDefinition", Json{{"customerId", customerId},
                                                  {"name", "email"},
                                                  {"active", true},
                                                  {"createdAt", kSince},
                                                  {"description", ""},
                                                  {"sortKey", "00"},
                                                  {"label", Json{{"en_US", "E-mail"}, {"nl_NL", "E-mail"}}},
                                                  {"valueType", "String"},
                                                  {"inputType", "EMailInput"},
                                                  {"inputValidation", Json::object()},
                                                  {"batchEditable", false},
                                                  {"private", false},
                                                  {"settings", Json::object()},
                                                  {"userGroupIds", Json::array()},
                                                  {"metadataDefinitionIds", Json::array()},
                                                  {"metadata", Json::array()}});
  }
  // Collected after the step above, so that an e-mail definition made there is found as well. A
  // name the customer lacks is left out: without "active" and "name" the list holds just the
  // e-mail id.
  Json definitions = Json::array();
  for (const char* name : {"active", "name", "email"}) {
    if (auto id = demoIdNamed(records, "TavrixMetadataDefinition", customerId, name); !id.is_null()) {
      definitions.push_back(id);
    }
  }
  const Json email = demoIdNamed(records, "TavrixMetadataDefinition", customerId, "email");
  // An empty email means that the user gets no e-mail row, and a null loginAt means that the user
  // has never signed in.
  struct DemoUser {
    const char* name;
    const char* email;
    std::vector<const char*> groups;
    bool active;
    const char* loginAt;
  };
  // The first entry also becomes the owner of the setting seeded at the end, so moving another
  // user to the top moves the setting too.
  const DemoUser users[] = {
      {"Anouk de Vries", "anouk@talvo-merisk.example", {"admin", "dev"}, true, "2025-12-18T09:12:00.000Z"},
      {"Bram Jansen", "bram@talvo-merisk.example", {"admin"}, true, "2025-12-20T14:40:00.000Z"},
      {"Carla Smit", "carla@talvo-merisk.example", {"manager"}, true, "2025-12-21T08:05:00.000Z"},
      {"Daan Bakker", "daan@talvo-merisk.example", {"manager", "campaign"}, true, nullptr},
      {"Winkel Utrecht", "utrecht@winkels.example", {"shop", "campaign"}, true, "2025-12-22T07:30:00.000Z"},
      {"Winkel Zwolle", "zwolle@winkels.example", {"shop", "campaign"}, true, "2025-12-19T07:45:00.000Z"},
      {"Winkel Breda", "breda@winkels.example", {"shop"}, false, "2025-03-01T10:00:00.000Z"},
      {"Eva Mulder", "eva@drukkerij.example", {"uploader"}, true, "2025-12-15T16:20:00.000Z"},
      {"* Winkel", "", {"shop", "campaign"}, true, nullptr},
      {"* Kantoor", "", {"manager"}, true, nullptr},
  };
  // Zero marks that no user has been stored yet.
  std::int64_t first = 0;
  for (const auto& u : users) {
    Json groupIds = Json::array();
    for (const char* g : u.groups) {
      // Indexing the map with an unknown name would add a null entry, so a group name in the table
      // that is not among the six is skipped and no null id gets into the list.
      if (!groups[g].is_null()) groupIds.push_back(groups[g]);
    }
    Json metadata = Json::array();
    // Tests the first character, so "" counts as no address: "* Kantoor" is stored with an empty
    // metadata list.
    if (*u.email && !email.is_null()) {
      // The row is built before its user is stored, when there is no id to name yet, hence the 0.
      metadata.push_back(Json{{"customerId", customerId}, {"belongsToId", 0}, {"definitionId", email},
                              {"key", "email"}, {"value", u.email}, {"type", "String"}});
    }
    // All users share the same definition list, also those without an e-mail row. Both branches
    // for loginAt are Json, because a string must not be built from a null pointer.
    auto user = records.seed("TavrixUser", Json{{"customerId", customerId},
                                                {"name", u.name},
                                                {"active", u.active},
                                                {"createdAt", kSince},
                                                {"loginAt", u.loginAt ? Json(u.loginAt) : Json(nullptr)},
                                                {"userGroupIds", groupIds},
                                                {"metadataDefinitionIds", definitions},
                                                {"metadata", metadata}});
    if (!first) first = user["id"].get<std::int64_t>();
  }
  // The setting's value is a string that contains JSON text, not a nested object.
  records.seed("TavrixUserSetting", Json{{"customerId", customerId},
                                         {"userId", first},
                                         {"name", "zq-users-app-TalvoMerisk-gtk"},
                                         {"setting", R"({"viewtype":"table"})"},
                                         {"active", true},
                                         {"createdAt", kSince}});
}

}  // namespace tavrix::fake
