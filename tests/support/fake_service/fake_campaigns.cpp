/*
 * Answers the campaign endpoint from the record store and seeds a demo campaign year to run it
 * against. The campaign handlers log each call in calls before acting, and those that need an
 * order folder share userOrderFolder, which finds or makes it. Order folders are tied to a shop
 * purely by their name, "#dna:<id>;", so the seeding and the handlers must spell it alike. The
 * folder persister's update handler is wrapped rather than replaced, which makes the order of
 * construction matter. Flags are stored as the texts "true" and "false" in metadata rows, and the
 * helpers here read and write them in that form.
 */
#include "tests/support/fake_service/fake_campaigns.h"

#include <glib.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// The value of a metadata row of the record, or null.
Json rowValue(const Json& record, const std::string& key) {
  // The first row with the key wins. A missing row and a row without a value both give null, which
  // callers take as not set; an empty text is a value and is returned as such.
  for (const auto& row : record.value("metadata", Json::array())) {
    if (row.value("key", "") == key) return row.value("value", Json(nullptr));
  }
  return nullptr;
}

// The type is used only when the row is new; an existing row keeps its own. Values are text
// whatever the type says, so an amount is stored as "25".
void setRow(Json& record, const std::string& key, const std::string& value, const std::string& type) {
  if (!record.contains("metadata") || !record["metadata"].is_array()) record["metadata"] = Json::array();
  for (auto& row : record["metadata"]) {
    if (row.value("key", "") == key) {
      row["value"] = value;
      return;
    }
  }
  record["metadata"].push_back(Json{{"customerId", record.value("customerId", 0)},
                                    {"belongsToId", 0},
                                    {"definitionId", 0},
                                    {"key", key},
                                    {"value", value},
                                    {"type", type}});
}

// A root folder gets no parentId key at all, and the root searches below rely on that by reading a
// missing parent as null. The id stays null until the store assigns one.
Json folderJson(std::int64_t customerId, std::optional<std::int64_t> parentId, const std::string& name,
                bool active = true) {
  Json folder{{"id", nullptr},     {"customerId", customerId}, {"name", name}, {"active", active},
              {"createdAt", nowText()}, {"version", 1},         {"metadataDefinitionIds", Json::array()},
              {"metadata", Json::array()}};
  if (parentId) folder["parentId"] = *parentId;
  return folder;
}

// For stored records only: a missing id gives 0, but the null id of a folder or copy that is not
// yet inserted makes get throw.
std::int64_t idOf(const Json& record) { return record.value("id", Json(0)).get<std::int64_t>(); }

// Calls without any effect beyond a log entry and a null answer. The constructor registers
// whatever is listed, so a further call of this kind needs only its name here.
const char* const kRecorded[] = {
    "mailCampaignWeekPublishedToAllManagers",    "mailCampaignWeekUnpublishedToAllManagers",
    "mailCampaignWeekApprovedToAllManagers",     "mailCampaignWeekDisapprovedToAllManagers",
    "mailCampaignWeekPublishedToAllDnaShops",    "mailCampaignWeekUnpublishedToAllDnaShops",
    "mailCampaignWeekApprovedToAllDnaShops",     "mailCampaignWeekDisapprovedToAllDnaShops",
    "mailCampaignUserOrderApproved",             "mailCampaignUserOrderDisapproved",
};


// The definitions of the campaign's item and week fields, made once per
// customer: name, input type, value type, English and Dutch label, settings.
struct CampaignField {
  const char* name;
  const char* inputType;
  const char* valueType;
  const char* english;
  const char* dutch;
  // JSON text, parsed when the definition is seeded; a malformed literal shows up as an exception
  // then, not at compile time.
  const char* settings;
};
// The position in the table becomes the sort key, "c0" to "c8". The keys are text, so an eleventh
// entry would get "c10" and sort before "c2".
constexpr CampaignField kItemFields[] = {
    {"campaignItemDescription", "TextInput", "String", "Description", "Omschrijving", "{}"},
    {"campaignItemOrder", "CheckBox", "bool", "Order", "Bestellen", R"({"defaultValue": true})"},
    {"campaignItemOrderAmount", "IntegerInput", "int", "Amount", "Aantal", R"({"defaultValue": 10, "maximumValue": 50})"},
    {"campaignItemOrderAmountFixed", "CheckBox", "bool", "Fixed", "Vast", "{}"},
    {"campaignItemOrderAmountMaximum", "IntegerInput", "int", "Maximum", "Maximum", R"({"defaultValue": 50})"},
    {"campaignItemOrderAmountOriginalViewer", "IntegerInput", "int", "Given", "Gegeven", "{}"},
    {"campaignItemKind", "TextInput", "String", "Kind", "Soort", "{}"},
    {"campaignProductionSize", "TextInput", "String", "Size", "Formaat", "{}"},
    {"campaignWinkeltypes", "MultiComboBox", "List<String>", "Shop types", "Winkeltypes",
     R"({"objects": [{"active": true, "key": "super", "value": "supermarkt", "label": "Supermarkt", "sortKey": "1"},
                     {"active": true, "key": "express", "value": "express", "label": "Express", "sortKey": "2"}]})"},
};
// The sort keys start at "c0" again for this table. The published, approved and lock flags that
// seedDemoCampaigns puts on the weeks have no entry here; their rows are stored without a
// definition from this table.
constexpr CampaignField kWeekFields[] = {
    {"campaignWeekDeadlineMailDateTime", "DateTimeInput", "int", "Deadline mail", "Deadline mail", "{}"},
    {"campaignWeekAbroadToggle", "CheckBox", "bool", "Shops abroad may order", "Winkels in het buitenland mogen bestellen", "{}"},
};

// The ids of the fields' definitions of the customer, made where missing.
std::vector<std::int64_t> campaignDefinitions(FakeRecordStore& records, std::int64_t customerId,
                                              const CampaignField* fields, std::size_t count) {
  std::vector<std::int64_t> ids;
  // The ids come back in the order of the table. Definitions are matched by customer and name, so
  // seeding a second time reuses them, with their present settings, instead of adding duplicates.
  for (std::size_t i = 0; i < count; ++i) {
    const auto& f = fields[i];
    std::optional<std::int64_t> found;
    for (const auto& d : records.records("TavrixMetadataDefinition")) {
      if (d.value("customerId", Json(0)) == customerId && d.value("name", "") == f.name) found = d["id"].get<std::int64_t>();
    }
    if (!found) {
      found = records.seed("TavrixMetadataDefinition",
                           Json{{"customerId", customerId}, {"name", f.name}, {"active", true}, {"createdAt", nowText()},
                                {"description", ""}, {"sortKey", "c" + std::to_string(i)},
                                {"label", Json{{"en_US", f.english}, {"nl_NL", f.dutch}}}, {"valueType", f.valueType},
                                {"inputType", f.inputType}, {"inputValidation", Json::object()}, {"batchEditable", false},
                                {"private", false}, {"settings", Json::parse(f.settings)}, {"userGroupIds", Json::array()},
                                {"metadataDefinitionIds", Json::array()}, {"metadata", Json::array()}})["id"]
                          .get<std::int64_t>();
    }
    ids.push_back(*found);
  }
  return ids;
}

}  // namespace

// The handlers capture this and are not taken back on destruction, so the object has to live for
// as long as the service may dispatch calls to it.
FakeCampaigns::FakeCampaigns(FakeService& service, FakeRecordStore& records) : service_(service), records_(records) {
  for (const char* method : kRecorded) {
    // Captures the pointer by value; it refers to a string literal and stays valid after the loop.
    service_.handle("tavrixCampaign", method, [this, method](const CallRequest& r) -> Json {
      calls.push_back({method, r.arguments});
      return nullptr;
    });
  }
  // Creating is the same find-or-make as checking: a second call for the same week and name
  // returns the id of the first folder, and the two differ only in the logged method.
  service_.handle("tavrixCampaign", "createUserOrderFolder", [this](const CallRequest& r) -> Json {
    calls.push_back({"createUserOrderFolder", r.arguments});
    return idOf(userOrderFolder(r.intArgument("customerId"), r.intArgument("weekFolderId"), r.textArgument("name")));
  });
  service_.handle("tavrixCampaign", "checkUserOrderFolder", [this](const CallRequest& r) -> Json {
    calls.push_back({"checkUserOrderFolder", r.arguments});
    return idOf(userOrderFolder(r.intArgument("customerId"), r.intArgument("weekFolderId"), r.textArgument("name")));
  });
  service_.handle("tavrixCampaign", "isDnaRecordValidForCampaignWeek", [this](const CallRequest& r) -> Json {
    calls.push_back({"isDnaRecordValidForCampaignWeek", r.arguments});
    // Comes after the logging, so a failed check is still seen in calls.
    if (failValidity) throw ServiceFailure::exception(3, "validity unknown");
    // Every shop is valid unless its id was put into closedShops.
    return !closedShops.contains(r.intArgument("dnaRecordId"));
  });
  service_.handle("tavrixCampaign", "updateWeekDeadlineEmailFutureCall", [this](const CallRequest& r) -> Json {
    calls.push_back({"updateWeekDeadlineEmailFutureCall", r.arguments});
    // The scheduled mail is represented by nothing more than the week's id in deadlineJobs.
    // Removal erases by that id, so a week without a job is no error.
    deadlineJobs.insert(r.intArgument("weekFolderId"));
    return true;
  });
  service_.handle("tavrixCampaign", "removeWeekDeadlineEmailFutureCall", [this](const CallRequest& r) -> Json {
    calls.push_back({"removeWeekDeadlineEmailFutureCall", r.arguments});
    deadlineJobs.erase(r.intArgument("weekFolderId"));
    return nullptr;
  });
  // Registers one lookup per archive kind. It returns the first file of the data folder whose name
  // starts with the prefix, so "production" finds "production-Week 06.zip", the name
  // FakeCampaignUploads gives its archives; null means that there is no archive yet.
  auto archive = [this](const char* method, const char* prefix) {
    service_.handle("tavrixCampaign", method, [this, method, prefix](const CallRequest& r) -> Json {
      calls.push_back({method, r.arguments});
      for (const auto& file : records_.records("TavrixFile")) {
        if (file.value("parentId", Json(0)) == r.arguments.at("dataFolderId") &&
            file.value("name", "").starts_with(prefix)) {
          return idOf(file);
        }
      }
      return nullptr;
    });
  };
  archive("getProductionArchiveId", "production");
  archive("getSheetsZipId", "manager-reports");
  // The number of files in a folder (the week tiles show it).
  service_.handle("tavrixFolderPersister", "getFileCount", [this](const CallRequest& r) -> Json {
    // A call without parentId leaves this null and so counts the files that have no parent.
    // Inactive files are counted as well.
    const Json folder = r.arguments.value("parentId", Json());
    std::int64_t count = 0;
    for (const auto& f : records_.records("TavrixFile")) count += f.value("parentId", Json()) == folder ? 1 : 0;
    return count;
  });
  service_.handle("tavrixCampaign", "exportCampaignToShop", [this](const CallRequest& r) -> Json {
    calls.push_back({"exportCampaignToShop", r.arguments});
    return 0;
  });
  // How many files of the folder hold each value of the field.
  service_.handle("tavrixCampaign", "getMediaDistribution", [this](const CallRequest& r) -> Json {
    calls.push_back({"getMediaDistribution", r.arguments});
    Json counts = Json::object();
    const std::string field = r.textArgument("metaFieldName");
    for (const auto& f : records_.records("TavrixFile")) {
      if (f.value("parentId", Json(0)) != r.arguments.at("folderId")) continue;
      const Json value = rowValue(f, field);
      // Unset, empty and non-text values are left out. A list counts as one value by its whole
      // text: in a demo week "campaignWinkeltypes" gives two keys with 2 files each, not a count
      // per shop type.
      if (value.is_string() && !value.get<std::string>().empty()) counts[value.get<std::string>()] = counts.value(value.get<std::string>(), 0) + 1;
    }
    return counts;
  });
  // The service locks a week by its approval: a stored week's approved flag
  // carries the lock of the customer's definition of the locking kind with it.
  if (auto update = service_.handler("tavrixFolderPersister", "update")) {
    service_.handle("tavrixFolderPersister", "update", [this, update](const CallRequest& r) -> Json {
      // The request is const, so the lock goes into a copy. It is set before the real update runs,
      // which stores approval and lock in one step.
      CallRequest locked = r;
      if (locked.arguments.contains("folder") && locked.arguments["folder"].is_object()) lockByApproval(locked.arguments["folder"]);
      return update(locked);
    });
  }
  service_.handle("tavrixCampaign", "createAllUserOrderFolders", [this](const CallRequest& r) -> Json {
    calls.push_back({"createAllUserOrderFolders", r.arguments});
    const std::int64_t customerId = r.intArgument("customerId"), weekId = r.intArgument("weekFolderId");
    const Json dnaId = r.arguments.at("dnaFolderId");
    std::vector<Json> shops;
    for (const auto& file : records_.records("TavrixFile")) {
      // Shops are the active files directly in the DNA folder; a file without an active flag
      // counts as active.
      if (file.value("parentId", Json(0)) == dnaId && file.value("active", true)) shops.push_back(file);
    }
    const std::string address = r.textArgument("talkbackAddress");
    std::vector<Json> steps;
    const auto total = static_cast<std::int64_t>(shops.size());
    std::string path = "Campagnes";
    if (auto week = records_.find("TavrixFolder", weekId)) path += "/" + week->value("name", "");
    // Shops that already have a folder are passed over by userOrderFolder but still report
    // progress. Three shops always give three messages with ready false and then the ready one;
    // without shops only the ready one is sent, with 0 of 0.
    for (std::int64_t i = 0; i < total; ++i) {
      // The lookup compares the whole name, including the closing semicolon, so this must stay the
      // same text as in seedDemoCampaigns or shops would get a second folder.
      const std::string link = "#dna:" + std::to_string(idOf(shops[i])) + ";";
      userOrderFolder(customerId, weekId, link);
      steps.push_back(Json{{"__className__", "TavrixCampaignCreateAllUserOrderFoldersTalkback"},
                           {"talkbackAddress", address},
                           {"message", "Creating user order folders"},
                           {"path", path + "/" + link},
                           {"progressCurrent", i + 1},
                           {"progressMaximum", total},
                           {"ready", false}});
    }
    // Withholding leaves the folders in place; the caller merely never hears that the job is done.
    if (!withholdReady) {
      steps.push_back(Json{{"__className__", "TavrixCampaignCreateAllUserOrderFoldersTalkback"},
                           {"talkbackAddress", address},
                           {"message", "Ready: " + std::to_string(total) + " user order folders"},
                           {"path", path},
                           {"progressCurrent", total},
                           {"progressMaximum", total},
                           {"ready", true}});
    }
    sendTalkbacks(address, std::move(steps));
    return nullptr;
  });
}

FakeCampaigns::~FakeCampaigns() = default;

std::vector<std::string> FakeCampaigns::methods() const {
  std::vector<std::string> out;
  for (const auto& c : calls) out.push_back(c.method);
  return out;
}

Json FakeCampaigns::last(const std::string& method) const {
  // Searches from the end, so a repeated call answers with its newest arguments.
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    if (it->method == method) return it->arguments;
  }
  return nullptr;
}

// Changes the folder in place, before it is stored. It copies the state of the approved flag to
// the lock flag and makes sure that the folder names the lock's definition.
void FakeCampaigns::lockByApproval(Json& folder) const {
  const Json approved = rowValue(folder, "campaignWeekApproved");
  // Only folders that carry the approved flag are touched; other folders, such as order folders,
  // pass through unchanged.
  if (approved.is_null()) return;
  std::optional<std::int64_t> lock;
  for (const auto& d : records_.records("TavrixMetadataDefinition")) {
    // The definition has to belong to the folder's customer, be active and be of the locking input
    // type. If several match, the last one is used; if none does, the folder gets no lock flag
    // either.
    if (d.value("customerId", Json(0)) == folder.value("customerId", Json(0)) && d.value("name", "") == kApprovalLock &&
        d.value("inputType", "") == "LockedByApprovalCheckBox" && d.value("active", false)) {
      lock = idOf(d);
    }
  }
  if (!lock) return;
  // The flag may arrive as a JSON boolean or as text. Anything else, "1" for example, counts as
  // not approved.
  const bool on = approved == true || approved == "true";
  // Written in both directions, so withdrawing the approval also releases the lock.
  setRow(folder, kApprovalLock, on ? "true" : "false", "bool");
  if (!folder.contains("metadataDefinitionIds") || !folder["metadataDefinitionIds"].is_array()) {
    folder["metadataDefinitionIds"] = Json::array();
  }
  auto& ids = folder["metadataDefinitionIds"];
  // The id is added once, however often the week is saved, and stays on the folder after the
  // approval is withdrawn.
  if (std::find(ids.begin(), ids.end(), Json(*lock)) == ids.end()) ids.push_back(*lock);
}

void FakeCampaigns::sendTalkbacks(std::string address, std::vector<Json> steps) {
  talkbacks_.send(std::move(steps), talkbackStepMillis);
}

// Finds the folder by week and exact name, or makes it and fills it. An existing folder is
// returned untouched, so items added to the week afterwards do not reach it.
Json FakeCampaigns::userOrderFolder(std::int64_t customerId, std::int64_t weekId, const std::string& name) {
  for (const auto& folder : records_.records("TavrixFolder")) {
    if (folder.value("parentId", Json(0)) == weekId && folder.value("name", "") == name) return folder;
  }
  // Inserted before the items are copied, as the copies need its id for their parent.
  Json order = records_.insert("TavrixFolder", folderJson(customerId, weekId, name));
  // A copy of every week item, ordered at its default amount.
  for (const auto& item : records_.records("TavrixFile")) {
    // Takes only direct children of the week. The copies belong to the order folder and so never
    // match themselves.
    if (item.value("parentId", Json(0)) != weekId) continue;
    Json copy = item;
    // A null id makes the copy a record of its own instead of a second one with the week item's
    // id.
    copy["id"] = nullptr;
    copy["parentId"] = idOf(order);
    copy["version"] = 1;
    // Values that the week item already has are kept, so the demo flyer is ordered 25 times. Only
    // an item without these rows falls back to "true" and "1".
    if (rowValue(copy, "campaignItemOrder").is_null()) setRow(copy, "campaignItemOrder", "true", "bool");
    if (rowValue(copy, "campaignItemOrderAmount").is_null()) setRow(copy, "campaignItemOrderAmount", "1", "int");
    records_.insert("TavrixFile", std::move(copy));
  }
  return order;
}

int currentYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900, so 125 stands for 2025. The local time zone decides which year it is
  // around New Year.
  return local.tm_year + 1900;
}

// The shops must be stored before this runs, because published weeks get an order folder for each
// shop found now. The root folder, the manager group and the field definitions are reused when
// present, but the year folders and weeks are seeded anew on every call.
DemoCampaigns seedDemoCampaigns(FakeRecordStore& records, std::int64_t customerId, int year) {
  DemoCampaigns out;
  std::optional<Json> root;
  for (const auto& folder : records.records("TavrixFolder")) {
    // The parent is checked as well as the name, since seedDemoCampaignHelp makes another folder
    // "Campagnes" below "Help".
    if (folder.value("customerId", Json(0)) == customerId && folder.value("name", "") == "Campagnes" &&
        folder.value("parentId", Json(nullptr)).is_null()) {
      root = folder;
    }
  }
  if (!root) root = records.seed("TavrixFolder", folderJson(customerId, std::nullopt, "Campagnes"));
  out.rootId = idOf(*root);
  // The campaign managers' group of the customer.
  bool managers = false;
  for (const auto& group : records.records("TavrixUserGroup")) {
    managers = managers || (group.value("customerId", Json(0)) == customerId && group.value("name", "") == "manager");
  }
  if (!managers) {
    records.seed("TavrixUserGroup", Json{{"customerId", customerId}, {"name", "manager"},
                                         {"description", "Campaign managers"}, {"active", true},
                                         {"createdAt", nowText()}});
  }
  const Json previous = records.seed("TavrixFolder", folderJson(customerId, out.rootId, std::to_string(year - 1)));
  const Json current = records.seed("TavrixFolder", folderJson(customerId, out.rootId, std::to_string(year)));
  out.yearId = idOf(current);
  // The year here is the id of the year's folder, used as the week's parent, not a calendar
  // number. The state is the key under which the week's id is returned in out.weeks.
  struct Week {
    const char* state;
    std::int64_t year;
    const char* name;
    bool published, approved, active;
  };
  // Each row is a different stage of a week, and an approved week is also a published one. With
  // the year 2025, "Week 51" lies under "2024" and the other four under "2025".
  const Week weeks[] = {{"older", idOf(previous), "Week 51", true, true, true},
                        {"archived", out.yearId, "Week 05", false, false, false},
                        {"approved", out.yearId, "Week 06", true, true, true},
                        {"published", out.yearId, "Week 07", true, false, true},
                        {"open", out.yearId, "Week 08", false, false, true}};
  std::vector<Json> shops;
  for (const auto& file : records.records("TavrixFile")) {
    if (file.value("customerId", Json(0)) != customerId) continue;
    const Json parent = file.value("parentId", Json(nullptr));
    // A file counts as a shop when its direct parent is the root folder "DNA". Reading a missing
    // or null parent as a number would throw, so such files are looked up under 0 instead.
    if (auto dna = records.find("TavrixFolder", parent.is_number_integer() ? parent.get<std::int64_t>() : 0)) {
      if (dna->value("name", "") == "DNA" && dna->value("parentId", Json(nullptr)).is_null()) shops.push_back(file);
    }
  }
  // Name, amount, description, kind, size and the shop types it is meant for.
  const char* const items[][6] = {
      {"Poster A1 voorjaar.pdf", "4", "Poster voor de etalage", "Poster", "A1", R"(["supermarkt","express"])"},
      {"Flyer A5 actie.pdf", "25", "Flyer bij de kassa", "Flyer", "A5", R"(["supermarkt","express"])"},
      {"Raambiljet A2.pdf", "2", "Raambiljet", "Raambiljet", "A2", R"(["supermarkt"])"},
      {"Schapstrook.pdf", "10", "Strook langs het schap", "Schapstrook", "1000x30", R"(["supermarkt"])"}};
  const auto itemDefinitions = campaignDefinitions(records, customerId, kItemFields, std::size(kItemFields));
  const auto weekDefinitions = campaignDefinitions(records, customerId, kWeekFields, std::size(kWeekFields));
  for (const auto& w : weeks) {
    Json folder = folderJson(customerId, w.year, w.name, w.active);
    folder["metadataDefinitionIds"] = weekDefinitions;
    // Stored as text, also when false, so that lockByApproval finds a row on every demo week and
    // can set or release the lock.
    setRow(folder, "campaignWeekPublished", w.published ? "true" : "false", "bool");
    setRow(folder, "campaignWeekApproved", w.approved ? "true" : "false", "bool");
    // seedCampaignUploadDemo looks for this very row to decide which weeks get the lock's
    // definition.
    if (w.approved) setRow(folder, "campaignApprovedLock", "true", "bool");
    const Json week = records.seed("TavrixFolder", std::move(folder));
    out.weeks[w.state] = idOf(week);
    // The folder for the week's archives, which are looked up and stored by its id as
    // dataFolderId. It is not a file, so it does not count among the week's items.
    records.seed("TavrixFolder", folderJson(customerId, idOf(week), "data"));
    // The names are bound to the columns by position, so a change in the order of the table's
    // columns has to be made here too.
    for (const auto& [name, amount, description, kind, size, shopTypes] : items) {
      Json item{{"customerId", customerId}, {"parentId", idOf(week)}, {"name", name},
                {"active", true},           {"createdAt", nowText()},  {"fileType", "pdf"},
                {"version", 1},             {"metadata", Json::array()}, {"metadataDefinitionIds", itemDefinitions}};
      setRow(item, "campaignItemOrder", "true", "bool");
      setRow(item, "campaignItemOrderAmount", amount, "int");
      // Starts equal to the ordered amount, 25 for the flyer, and is a separate row, so it keeps
      // the given amount when the order is changed.
      setRow(item, "campaignItemOrderAmountOriginalViewer", amount, "int");
      setRow(item, "campaignItemOrderAmountMaximum", "50", "int");
      setRow(item, "campaignItemDescription", description, "String");
      setRow(item, "campaignItemKind", kind, "String");
      setRow(item, "campaignProductionSize", size, "String");
      setRow(item, "campaignWinkeltypes", shopTypes, "List<String>");
      records.seed("TavrixFile", std::move(item));
    }
    // Unpublished weeks have no orders yet. With three shops, the older, approved and published
    // weeks get three folders each, nine in all. They are seeded without copies of the items, and
    // userOrderFolder returns them that way because they already exist.
    if (w.published) {
      for (const auto& shop : shops) {
        Json order = folderJson(customerId, idOf(week), "#dna:" + std::to_string(idOf(shop)) + ";");
        // Approval closes the orders of the week, so only the merely published week has open ones.
        if (w.approved) setRow(order, "campaignOrderClosed", "true", "bool");
        records.seed("TavrixFolder", std::move(order));
      }
    }
  }
  return out;
}

void seedDemoCampaignHelp(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId) {
  std::int64_t help = 0;
  for (const auto& folder : records.records("TavrixFolder")) {
    if (folder.value("customerId", Json(0)) == customerId && folder.value("name", "") == "Help" &&
        folder.value("parentId", Json(nullptr)).is_null()) {
      help = idOf(folder);
    }
  }
  // The help root is reused, with 0 as the mark for not found, but the "Campagnes" folder below it
  // and its manual are added on every call.
  if (help == 0) help = idOf(records.seed("TavrixFolder", folderJson(customerId, std::nullopt, "Help")));
  const std::int64_t area = idOf(records.seed("TavrixFolder", folderJson(customerId, help, "Campagnes")));
  const Json file = records.seed("TavrixFile", Json{{"customerId", customerId}, {"parentId", area},
                                                    {"name", "Handleiding campagnes.md"}, {"active", true},
                                                    {"createdAt", nowText()}, {"fileType", ""},
                                                    {"version", 1}, {"metadata", Json::array()}});
  // The path is made from the file's id, so the record has to be seeded before its text can be
  // stored.
  storage.files[storage.filePath(customerId, idOf(file))] =
      "# Campagnes\nKies een week, vul de aantallen in en keur de bestelling goed.";
}

}  // namespace tavrix::fake
