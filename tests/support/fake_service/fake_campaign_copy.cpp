/*
 * Answers two campaign calls that bring the files in shops' order folders in line with the week's
 * items, and seeds the demo data for them. A week folder holds item files and one order folder per
 * shop, named "#dna:<shop id>;"; an order's file belongs to the item of the same name. Both
 * handlers log the call, work on copies of the records, write changed metadata back and then send
 * their progress as talkbacks. The seeding order matters: orders are filled from the week before
 * its items get production fields, which leaves the second call something to copy.
 */
#include "tests/support/fake_service/fake_campaign_copy.h"

#include <glib.h>

#include <algorithm>
#include <optional>

#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_users.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// A record without an id counts as 0.
std::int64_t recordIdOf(const Json& record) { return record.value("id", Json(0)).get<std::int64_t>(); }

// Metadata is a list of rows, each with a key and a value. Null stands both for a missing row and
// for a row without a value, so callers can't tell these apart.
Json metadataValue(const Json& record, const std::string& key) {
  for (const auto& row : record.value("metadata", Json::array())) {
    if (row.value("key", "") == key) return row.value("value", Json(nullptr));
  }
  return nullptr;
}

// Sets the row of the key (made when missing); false when it held the value.
bool putRow(Json& record, const std::string& key, const Json& value, const std::string& type) {
  // Works on the caller's copy of the record; nothing reaches the store until the caller writes it
  // back. The type matters only for a new row, as an existing row keeps its own.
  if (!record.contains("metadata") || !record["metadata"].is_array()) record["metadata"] = Json::array();
  for (auto& row : record["metadata"]) {
    if (row.value("key", "") != key) continue;
    if (row["value"] == value) return false;
    row["value"] = value;
    return true;
  }
  // A new row starts with definitionId 0; callers that know the definition fill it in afterwards.
  record["metadata"].push_back(Json{{"customerId", record.value("customerId", 0)}, {"belongsToId", recordIdOf(record)},
                                    {"definitionId", 0}, {"key", key}, {"value", value}, {"type", type}});
  return true;
}

std::optional<Json> copyChildFolder(const FakeRecordStore& records, std::int64_t parentId, const std::string& name) {
  for (const auto& f : records.records("TavrixFolder")) {
    if (f.value("parentId", Json(0)) == parentId && f.value("name", "") == name) return f;
  }
  return std::nullopt;
}

// The list holds copies, so callers can change the files and write to the store while they walk
// it.
std::vector<Json> copyFilesIn(const FakeRecordStore& records, std::int64_t folderId) {
  std::vector<Json> out;
  for (const auto& f : records.records("TavrixFile")) {
    if (f.value("parentId", Json(0)) == folderId) out.push_back(f);
  }
  return out;
}

std::string copyShopName(const FakeRecordStore& records, std::int64_t shopId) {
  auto shop = records.find("TavrixFile", shopId);
  const Json name = shop ? metadataValue(*shop, "filiaalnaam") : Json(nullptr);
  // Without a shop record or a text name, shop 57 shows as "#dna:57;", the name of its order
  // folder.
  return name.is_string() ? name.get<std::string>() : "#dna:" + std::to_string(shopId) + ";";
}

Json genericTalkback(const std::string& address, std::optional<int> percent, const std::string& message, bool ready) {
  Json t{{"__className__", "TavrixGenericProgressTalkback"}, {"talkbackAddress", address}, {"message", message},
         {"ready", ready}};
  // Without a percentage the member is left out altogether, not sent as null.
  if (percent) t["percent"] = *percent;
  return t;
}

Json warmupTalkback(const std::string& address, std::int64_t current, std::int64_t maximum) {
  return Json{{"__className__", "TavrixWarmupFileCacheTalkback"},
              {"talkbackAddress", address},
              {"progressCurrent", current},
              {"progressMaximum", maximum}};
}

// Each row is the field's name, its English label and its Dutch label.
const char* const kProductionFields[][3] = {{"campaignItemMediaSize", "Media size", "Mediaformaat"},
                                            {"campaignItemMaterial", "Material", "Materiaal"}};

// The record has no id yet; productionDefinitionId passes it to seed and reads the id from what
// comes back.
Json definitionRecord(std::int64_t customerId, const std::string& name, const char* inputType, const char* valueType,
                const char* english, const char* dutch, Json settings) {
  return Json{{"customerId", customerId}, {"name", name}, {"active", true}, {"createdAt", nowText()},
              {"description", ""}, {"sortKey", "p" + name}, {"label", Json{{"en_US", english}, {"nl_NL", dutch}}},
              {"valueType", valueType}, {"inputType", inputType}, {"inputValidation", Json::object()},
              {"batchEditable", false}, {"private", false}, {"settings", std::move(settings)},
              {"userGroupIds", Json::array()}, {"metadataDefinitionIds", Json::array()}, {"metadata", Json::array()}};
}

// The id of the customer's definition of that name, made when missing.
std::int64_t productionDefinitionId(FakeRecordStore& records, const Json& wanted) {
  // wanted must hold customerId and name, the only members compared. A definition that exists is
  // used as it stands, even if its labels or settings differ, so seeding twice makes no
  // duplicates.
  for (const auto& d : records.records("TavrixMetadataDefinition")) {
    if (d.value("customerId", Json(0)) == wanted["customerId"] && d.value("name", "") == wanted["name"]) return recordIdOf(d);
  }
  return recordIdOf(records.seed("TavrixMetadataDefinition", wanted));
}

// The shops' orders of the published weeks hold a copy of every item (an
// order that holds files is left as it is).
void fillDemoOrders(FakeRecordStore& records, std::int64_t customerId) {
  for (const auto& order : records.records("TavrixFolder")) {
    if (order.value("customerId", Json(0)) != customerId || !order.value("name", "").starts_with("#dna:")) continue;
    const Json weekId = order.value("parentId", Json(0));
    // Skipping orders with files lets this run twice, as seedDemoShopCustomer makes it do, without
    // doubling their contents. An order folder with a null parent has no week to copy from.
    if (!copyFilesIn(records, recordIdOf(order)).empty() || !weekId.is_number_integer()) continue;
    for (auto item : copyFilesIn(records, weekId.get<std::int64_t>())) {
      // The copy must not go in under the week item's id, so the id is cleared.
      item["id"] = nullptr;
      item["parentId"] = recordIdOf(order);
      records.seed("TavrixFile", std::move(item));
    }
  }
}

}  // namespace

// Both handlers hold this, so the object must stay in place while the service can call them.
FakeCampaignCopy::FakeCampaignCopy(FakeService& service, FakeRecordStore& records)
    : service_(service), records_(records) {
  service_.handle("tavrixCampaign", "syncItemsToUserOrderFolder", [this](const CallRequest& r) -> Json {
    // Logged before the failure check, so refused calls show up in arguments() too.
    calls.push_back({"syncItemsToUserOrderFolder", r.arguments});
    if (failCalls) throw ServiceFailure::exception(3, "copy refused");
    const std::string address = r.textArgument("genericTalkbackAddress");
    const std::int64_t target = r.intArgument("targetDnaFileId");
    // The shop's id leads to its order: target 57 means the folder "#dna:57;" directly under the
    // week.
    const auto order = copyChildFolder(records_, r.intArgument("weekFolderId"), "#dna:" + std::to_string(target) + ";");
    const std::string shop = copyShopName(records_, target);
    // A shop without an order is no failure: one ready message ends the job and the call returns
    // normally.
    if (!order) {
      sendTalkbacks({genericTalkback(address, 100, "No order of " + shop + " in this week", true)});
      return "";
    }
    const auto sources = r.arguments.value("sourceFileIds", Json::array());
    // The request may name its own metadata fields; these are the names used when it doesn't.
    const std::string orderField = r.arguments.value("metaCampaignItemOrder", "campaignItemOrder");
    const std::string amountField = r.arguments.value("metaCampaignItemOrderAmount", "campaignItemOrderAmount");
    std::vector<Json> steps;
    const auto total = static_cast<std::int64_t>(sources.size());
    std::int64_t copied = 0, step = 0;
    for (const auto& id : sources) {
      // Counts each source id, including those not found, so that the progress still reaches the
      // total.
      ++step;
      steps.push_back(warmupTalkback(address, step, total));
      auto source = id.is_number_integer() ? records_.find("TavrixFile", id.get<std::int64_t>()) : std::nullopt;
      if (!source) continue;
      for (auto file : copyFilesIn(records_, recordIdOf(*order))) {
        // The order's files are copies with ids of their own, so the name is what ties them to the
        // week's item.
        if (file.value("name", "") != source->value("name", "")) continue;
        bool changed = putRow(file, orderField, metadataValue(*source, orderField), "bool");
        // putRow stands left of the || so that it runs in any case; with changed first, a changed
        // order flag would keep the amount from being copied. A field the item lacks is written as
        // null here, whereas the production type handler skips it.
        changed = putRow(file, amountField, metadataValue(*source, amountField), "int") || changed;
        // Replaces the stored record's whole metadata list with that of the changed copy.
        if (changed) records_.change("TavrixFile", recordIdOf(file), [&file](Json& stored) { stored["metadata"] = file["metadata"]; });
        // Counts matching files, including those that already held the values.
        ++copied;
      }
      // Whole-number division: three sources give 33, 66 and 100. The last item thus reports 100
      // with ready still false, so only ready marks the end.
      steps.push_back(genericTalkback(address, static_cast<int>(step * 100 / std::max<std::int64_t>(total, 1)),
                              shop + ": " + source->value("name", ""), false));
    }
    // Without this message the client sees progress but never the end of the job.
    if (!withholdReady) {
      steps.push_back(genericTalkback(address, 100, shop + ": " + std::to_string(copied) + " items copied", true));
    }
    // The store is already up to date here; the collected messages tell the steps afterwards.
    sendTalkbacks(std::move(steps));
    return "";
  });
  service_.handle("tavrixCampaign", "syncProductionTypeFromWeekFilesToUserOrderFiles", [this](const CallRequest& r) -> Json {
    calls.push_back({"syncProductionTypeFromWeekFilesToUserOrderFiles", r.arguments});
    if (failCalls) throw ServiceFailure::exception(3, "synchronisation refused");
    const std::string address = r.textArgument("genericTalkbackAddress");
    const std::int64_t customerId = r.intArgument("customerId"), weekId = r.intArgument("weekFolderId");
    // A request that leaves dryRun out stores nothing.
    const bool dryRun = r.arguments.value("dryRun", true);
    const std::string typeName = r.textArgument("metaCampaignItemProductionType");
    std::vector<std::string> fields;
    // The fields to copy are listed in the settings of the customer's definition with this name.
    // If there is none, the list stays empty, no file changes and the report says "Fields: 0".
    for (const auto& d : records_.records("TavrixMetadataDefinition")) {
      if (d.value("customerId", Json(0)) != customerId || d.value("name", "") != typeName) continue;
      for (const auto& f : d.value("settings", Json::object()).value("fields", Json::array())) {
        if (f.is_string()) fields.push_back(f.get<std::string>());
      }
    }
    const auto items = copyFilesIn(records_, weekId);
    std::vector<Json> orders;
    for (const auto& f : records_.records("TavrixFolder")) {
      if (f.value("parentId", Json(0)) == weekId && f.value("name", "").starts_with("#dna:")) orders.push_back(f);
    }
    std::vector<Json> steps;
    std::vector<std::string> report;
    report.push_back(std::string(dryRun ? "Dry-run: nothing stored." : "Stored.") + " Fields: " +
                     std::to_string(fields.size()) + ", orders: " + std::to_string(orders.size()));
    const auto total = static_cast<std::int64_t>(orders.size());
    std::int64_t step = 0, changes = 0;
    for (const auto& order : orders) {
      ++step;
      std::int64_t changed = 0;
      for (auto file : copyFilesIn(records_, recordIdOf(order))) {
        // Takes the first item of that name; an order file without a matching item is left alone.
        auto item = std::find_if(items.begin(), items.end(), [&](const Json& i) { return i.value("name", "") == file.value("name", ""); });
        if (item == items.end()) continue;
        bool any = false;
        for (const auto& field : fields) {
          const Json value = metadataValue(*item, field);
          // Fields the item has no value for are skipped, so they don't wipe the order's value.
          // The comma makes both the flag and the count depend on the condition; a file that
          // differs in two fields adds 2.
          if (!value.is_null() && putRow(file, field, value, "String")) any = true, ++changed;
        }
        // In a dry run putRow has changed only the local copy, so the counts match those of a real
        // run while the store stays as it was.
        if (any && !dryRun) records_.change("TavrixFile", recordIdOf(file), [&file](Json& stored) { stored["metadata"] = file["metadata"]; });
      }
      changes += changed;
      // Cutting five characters turns "#dna:57;" into "57;", and stoll stops at the semicolon. The
      // name needs digits after the prefix, or stoll throws.
      report.push_back(copyShopName(records_, std::stoll(order.value("name", "#dna:0;").substr(5))) + ": " +
                       std::to_string(changed) + (dryRun ? " fields to change" : " fields changed"));
      steps.push_back(warmupTalkback(address, step, total));
      steps.push_back(genericTalkback(address, static_cast<int>(step * 100 / std::max<std::int64_t>(total, 1)),
                              order.value("name", ""), false));
    }
    report.push_back("Total: " + std::to_string(changes));
    std::string text;
    for (const auto& line : report) text += (text.empty() ? "" : "\n") + line;
    // The report travels only as the text of the ready message, one line per order between the
    // heading and the total.
    if (!withholdReady) steps.push_back(genericTalkback(address, 100, text, true));
    sendTalkbacks(std::move(steps));
    return "";
  });
}

FakeCampaignCopy::~FakeCampaignCopy() = default;

// Keeps the order in which the calls came in; a method that was not called gives an empty list.
std::vector<Json> FakeCampaignCopy::arguments(const std::string& method) const {
  std::vector<Json> out;
  for (const auto& c : calls) {
    if (c.method == method) out.push_back(c.arguments);
  }
  return out;
}

void FakeCampaignCopy::sendTalkbacks(std::vector<Json> steps) {
  // The step time is read at each send, so a change to it applies from the next call on.
  talkbacks_.send(std::move(steps), talkbackStepMillis);
}

// Needs the customer's top-level "DNA" folder with its shop files and the user "Winkel Utrecht" to
// exist already. If something is missing it returns early: without the folder only the address is
// set, and without the user or the shops no sign-in is made.
DemoShopUser seedDemoShopUser(FakeService& service, FakeRecordStore& records, std::int64_t customerId,
                              const std::string& password) {
  DemoShopUser out;
  out.email = "utrecht@winkels.example";
  std::optional<Json> dna;
  for (const auto& f : records.records("TavrixFolder")) {
    if (f.value("customerId", Json(0)) == customerId && f.value("name", "") == "DNA" && f.value("parentId", Json(nullptr)).is_null()) dna = f;
  }
  if (!dna) return out;
  // The outer loop runs over the names, so the shops come out in this order whatever the store's
  // order is. The first one found becomes the user's own shop.
  for (const char* name : {"0412", "0057", "0413", "0520"}) {
    for (const auto& shop : copyFilesIn(records, recordIdOf(*dna))) {
      if (shop.value("name", "") == name) out.shops.push_back(recordIdOf(shop));
    }
  }
  const std::int64_t link = productionDefinitionId(records, definitionRecord(customerId, "userShopDnaLink", "DnaLink", "int", "Shop", "Winkel", Json::object()));
  const std::int64_t links = productionDefinitionId(records, definitionRecord(customerId, "userShopDnaLinks", "DnaLinks", "List<int>", "Shops", "Winkels", Json::object()));
  std::optional<Json> user;
  for (const auto& u : records.records("TavrixUser")) {
    if (u.value("customerId", Json(0)) == customerId && u.value("name", "") == "Winkel Utrecht") user = u;
  }
  if (!user || out.shops.empty()) return out;
  Json& u = *user;
  // Makes the sign-in account and ties the user record to it by its id.
  u["userInfo"] = service.auth().addUser("Winkel Utrecht", out.email, password);
  if (!u.contains("metadataDefinitionIds") || !u["metadataDefinitionIds"].is_array()) u["metadataDefinitionIds"] = Json::array();
  u["metadataDefinitionIds"].push_back(link);
  u["metadataDefinitionIds"].push_back(links);
  // Both values are stored as text: shops 31, 12 and 40 give "31" here and "[31,12,40]" in the row
  // below.
  putRow(u, "userShopDnaLink", std::to_string(out.shops.front()), "int");
  putRow(u, "userShopDnaLinks", Json(out.shops).dump(), "List<int>");
  // putRow left definitionId at 0 in new rows; this points them at the definitions made above.
  for (auto& row : u["metadata"]) {
    if (row.value("key", "") == "userShopDnaLink") row["definitionId"] = link;
    if (row.value("key", "") == "userShopDnaLinks") row["definitionId"] = links;
  }
  out.userId = recordIdOf(records.seed("TavrixUser", std::move(u)));
  // The user's own shop keeps a brand list, which the amount dialog offers.
  if (auto shop = records.find("TavrixFile", out.shops.front())) {
    const std::int64_t brands = productionDefinitionId(
        records, definitionRecord(customerId, "merken", "BrandList", "JsonBlob", "Brands", "Merken", Json::object()));
    Json& s = *shop;
    if (!s.contains("metadataDefinitionIds") || !s["metadataDefinitionIds"].is_array()) s["metadataDefinitionIds"] = Json::array();
    s["metadataDefinitionIds"].push_back(brands);
    // The value is JSON kept as text. Each brand has five amounts, matching the five names and
    // five flags at the end, and its total is their sum: 5 + 7 = 12 for the first. Only the first
    // two columns are active.
    putRow(s, "merken",
           R"({"__className__":"BrandListItems","items":[)"
           R"({"__className__":"BrandListItem","name":"Albert","total":12,"values":[5,7,0,0,0]},)"
           R"({"__className__":"BrandListItem","name":"Bakkerij Hélène","total":14,"values":[6,8,0,0,0]},)"
           R"({"__className__":"BrandListItem","name":"Café Noord","total":9,"values":[4,5,0,0,0]}],)"
           R"("names":["Posters","Flyers","","",""],"actives":[true,true,false,false,false]})",
           "JsonBlob");
    for (auto& row : s["metadata"]) {
      if (row.value("key", "") == "merken") row["definitionId"] = brands;
    }
    records.seed("TavrixFile", std::move(s));
  }
  // An early return above skips this step; seedDemoProductionType fills the orders itself.
  fillDemoOrders(records, customerId);
  return out;
}

void seedDemoProductionType(FakeRecordStore& records, std::int64_t customerId) {
  // The orders are filled first, so that they lack the week's production fields.
  fillDemoOrders(records, customerId);
  Json fields = Json::array();
  std::vector<std::int64_t> ids;
  for (const auto& [name, english, dutch] : kProductionFields) {
    // The same names go into the settings' field list and into definitions of their own; the ids
    // are kept to link the items to them.
    fields.push_back(name);
    ids.push_back(productionDefinitionId(records, definitionRecord(customerId, name, "TextInput", "String", english, dutch, Json::object())));
  }
  // Under the default name and the chain editions' name.
  for (const char* name : {"campaignItemProductionType", "campaignProductionType"}) {
    productionDefinitionId(records, definitionRecord(customerId, name, "TextInput", "String", "Production type",
                                                     "Productietype", Json{{"fields", fields}}));
  }
  const std::pair<const char*, const char*> sizes[] = {{"Poster A1", "A1"}, {"Flyer A5", "A5"}, {"Raambiljet A2", "A2"},
                                                       {"Schapstrook", "1000x30"}};
  for (auto item : records.records("TavrixFile")) {
    if (item.value("customerId", Json(0)) != customerId) continue;
    const Json parent = item.value("parentId", Json(0));
    auto week = parent.is_number_integer() ? records.find("TavrixFolder", parent.get<std::int64_t>()) : std::nullopt;
    // Only files directly in a week folder go on. The copies in the orders keep lacking these
    // fields, which is the difference the production type call finds.
    if (!week || !week->value("name", "").starts_with("Week ")) continue;
    for (const auto& [prefix, size] : sizes) {
      // Matches the start of the name, so a longer name that begins with "Poster A1" gets size A1
      // too.
      if (!item.value("name", "").starts_with(prefix)) continue;
      putRow(item, "campaignItemMediaSize", Json(size), "String");
      putRow(item, "campaignItemMaterial", Json(std::string(size) == "1000x30" ? "karton" : "papier 170 g"), "String");
      for (std::int64_t id : ids) item["metadataDefinitionIds"].push_back(id);
      records.seed("TavrixFile", std::move(item));
      // The item was moved into the store just above, so the loop must not look at it again.
      break;
    }
  }
}

void seedDemoCampaignFilters(FakeRecordStore& records, std::int64_t customerId) {
  // The settings are JSON text, parsed when the definition is made, so each must be valid JSON.
  struct Field {
    const char* name;
    const char* inputType;
    const char* valueType;
    const char* english;
    const char* dutch;
    const char* settings;
  };
  const Field fields[] = {{"sortCampaign", "TextInput", "String", "Campaign", "Campagne", "{}"},
                          {"sortItem", "TextInput", "String", "Kind of item", "Soort item", "{}"},
                          {"campaignSortItemsOrdered", "CheckBox", "bool", "Ordered", "Besteld", "{}"},
                          {"campaignItemReviewers", "TextInput", "List<int>", "Reviewers", "Beoordelaars",
                           R"({"requiredReviewers": 2})"}};
  std::vector<std::int64_t> ids;
  // All four ids are later linked to the items, though only three of the fields get a value;
  // campaignSortItemsOrdered is defined and linked without one.
  for (const auto& f : fields) {
    ids.push_back(productionDefinitionId(records, definitionRecord(customerId, f.name, f.inputType, f.valueType, f.english,
                                                                   f.dutch, Json::parse(f.settings))));
  }
  // Per item: campaign, kind and reviewers (two reviews are needed).
  const char* const values[][4] = {{"Poster A1", "voorjaar", "Poster", "[12, 31]"},
                                   {"Flyer A5", "Actie", "flyer", "[12, 0, \"x\"]"},
                                   {"Raambiljet A2", "actie", "Poster", "[]"},
                                   {"Schapstrook", "voorjaar", "strook", "[7, 9]"}};
  for (auto item : records.records("TavrixFile")) {
    if (item.value("customerId", Json(0)) != customerId) continue;
    const Json parent = item.value("parentId", Json(0));
    auto folder = parent.is_number_integer() ? records.find("TavrixFolder", parent.get<std::int64_t>()) : std::nullopt;
    const std::string folderName = folder ? folder->value("name", "") : "";
    // Covers both the week's items and the copies already in orders. A file whose folder is not
    // found has an empty folder name and is skipped.
    if (!folderName.starts_with("Week ") && !folderName.starts_with("#dna:")) continue;
    // The values are uneven: "Actie" and "actie" differ in case, one reviewer list is empty and
    // another holds 0 and a text. Code that groups or reads them meets these cases.
    for (const auto& v : values) {
      if (!item.value("name", "").starts_with(v[0])) continue;
      putRow(item, "sortCampaign", Json(v[1]), "String");
      putRow(item, "sortItem", Json(v[2]), "String");
      putRow(item, "campaignItemReviewers", Json(v[3]), "List<int>");
      if (!item.contains("metadataDefinitionIds") || !item["metadataDefinitionIds"].is_array()) item["metadataDefinitionIds"] = Json::array();
      for (std::int64_t id : ids) item["metadataDefinitionIds"].push_back(id);
      records.seed("TavrixFile", std::move(item));
      // Needed because item has been moved from; the first matching prefix settles it.
      break;
    }
  }
}

// The steps build on each other. The shop user is looked up among records seeded earlier, so it
// follows the content and the users. The filter fields go in before the orders are first filled,
// so the copies carry them; the production fields come last, so the copies lack them.
DemoShopUser seedDemoShopCustomer(FakeService& service, FakeRecordStore& records, FakeStorage& storage,
                                  const std::string& name, const std::string& password, int year) {
  const std::int64_t customerId = records.seedCustomer(name, "winkels.example")["id"].get<std::int64_t>();
  for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(customerId, folder);
  const auto content = seedDemoContent(records, storage, customerId);
  seedFileSystemDemoTree(records, storage, customerId, content);
  seedDemoCampaigns(records, customerId, year);
  seedDemoUsers(records, customerId);
  seedDemoCampaignFilters(records, customerId);
  auto user = seedDemoShopUser(service, records, customerId, password);
  seedDemoProductionType(records, customerId);
  return user;
}

}  // namespace tavrix::fake
