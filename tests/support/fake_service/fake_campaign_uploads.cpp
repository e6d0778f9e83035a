/*
 * Answers the campaign's spreadsheet import, archive and download calls from the record store and
 * the storage's file map. Import and archive do all their work inside the handler and collect the
 * talkbacks in a list; send then plays that list back, so records and bytes have already changed
 * when the first progress message goes out. Both return null, which leaves the last talkback as
 * the place where a caller learns the outcome, while the download call answers directly. With a
 * talkback step set, delivery runs on a GLib timer and therefore needs a running main loop.
 */
#include "tests/support/fake_service/fake_campaign_uploads.h"

#include <glib.h>

#include <algorithm>

#include "tests/support/fake_service/fake_spreadsheets.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

// A record without an id gives 0, but an id that is present and null makes get throw. New items
// are built with a null id, so they may only come here as the record that insert returned.
std::int64_t uploadRecordId(const Json& record) { return record.value("id", Json(0)).get<std::int64_t>(); }

// Takes the first match in store order and compares the parent and name only, not the customer.
// The result is a copy: editing it does not touch the store until it is written back with change.
std::optional<Json> uploadChildNamed(FakeRecordStore& records, const Json& parentId, const std::string& name) {
  for (const auto& file : records.records("TavrixFile")) {
    if (file.value("parentId", Json(0)) == parentId && file.value("name", "") == name) return file;
  }
  return std::nullopt;
}

// An existing row keeps its type and definition and gets just the new text, so an "int" row stays
// "int" when a sheet sets it to "12". The type "String" applies only to rows that the sheet
// introduces.
void setUploadRow(Json& record, const std::string& key, const std::string& value) {
  if (!record.contains("metadata") || !record["metadata"].is_array()) record["metadata"] = Json::array();
  for (auto& row : record["metadata"]) {
    if (row.value("key", "") == key) {
      row["value"] = value;
      return;
    }
  }
  record["metadata"].push_back(Json{{"customerId", record.value("customerId", 0)}, {"belongsToId", 0},
                                    {"definitionId", 0}, {"key", key}, {"value", value}, {"type", "String"}});
}

// The counts are running totals up to this message, not the outcome of one row. Both callers pass
// the number of updated items as saved.
Json importTalkback(const std::string& address, std::int64_t created, std::int64_t saved, const std::string& message) {
  return Json{{"__className__", "TavrixSpreadsheetImportTalkback"},
              {"talkbackAddress", address}, {"invalid", 0}, {"created", created}, {"saved", saved},
              {"failed", 0}, {"unhandled", 0}, {"message", message}};
}

// The first progress pair counts the stages and the secondary pair the media within a stage. For a
// production package of four media, the second item of the second stage reports 2 of 3 and 2 of 4.
Json packageTalkback(const std::string& address, const std::string& message, const std::string& path,
                     std::int64_t current, std::int64_t maximum, std::int64_t secondary, std::int64_t secondaryMaximum) {
  return Json{{"__className__", "TavrixCampaignCreateProductionPackageTalkback"},
              {"talkbackAddress", address}, {"message", message}, {"path", path},
              {"progressCurrent", current}, {"progressMaximum", maximum},
              {"progressSecondaryCurrent", secondary}, {"progressSecondaryMaximum", secondaryMaximum}};
}

}  // namespace

FakeCampaignUploads::FakeCampaignUploads(FakeService& service, FakeRecordStore& records, FakeStorage& storage)
    : service_(service), records_(records), storage_(storage) {
  service_.handle("tavrixSpreadsheetProcessor", "import", [this](const CallRequest& r) { return import(r); });
  service_.handle("tavrixCampaign", "createProductionPackage", [this](const CallRequest& r) { return archive(r, true); });
  service_.handle("tavrixCampaign", "createCampaignManagerProductionReport",
                  [this](const CallRequest& r) { return archive(r, false); });
  service_.handle("tavrixStorage", "getDownloadDescription", [this](const CallRequest& r) -> Json {
    calls.push_back({"getDownloadDescription", r.arguments});
    const std::int64_t customerId = r.intArgument("customerId");
    auto file = uploadChildNamed(records_, r.arguments.at("parentId"), r.textArgument("name"));
    // A missing record and a record without stored bytes both answer null instead of failing the
    // call.
    if (!file) return nullptr;
    auto stored = storage_.files.find(storage_.filePath(customerId, uploadRecordId(*file)));
    if (stored == storage_.files.end()) return nullptr;
    return storage_.temporaryFile(customerId, 0, r.textArgument("name"), stored->second);
  });
}

FakeCampaignUploads::~FakeCampaignUploads() {
  for (unsigned source : sources_) g_source_remove(source);
}

Json FakeCampaignUploads::last(const std::string& method) const {
  for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
    if (it->method == method) return it->arguments;
  }
  return nullptr;
}

Json FakeCampaignUploads::import(const CallRequest& r) {
  // Logged before the arguments are checked, so an import that fails below still shows up in
  // calls.
  calls.push_back({"import", r.arguments});
  const std::string address = r.textArgument("talkbackAddress");
  const Json& upload = r.arguments.at("uploadResult");
  const std::int64_t customerId = r.intArgument("customerId");
  const Json parentId = r.arguments.at("parentId");
  const std::string sheet = upload.is_object() ? upload.value("name", "") : "";
  // The upload result has to be an object whose pathFragment is a key of the file map. A null
  // result and an unknown path both end in the exception, before any record is changed.
  auto stored = upload.is_object() ? storage_.files.find(upload.value("pathFragment", "")) : storage_.files.end();
  if (stored == storage_.files.end()) throw ServiceFailure::exception(3, "No spreadsheet uploaded");
  const SheetRows rows = spreadsheetRows(sheet, stored->second, 10000);
  std::vector<Json> steps;
  Json ids = Json::array();
  std::int64_t created = 0, updated = 0, skipped = 0;
  const std::vector<std::string> header = rows.empty() ? std::vector<std::string>{} : rows.front();
  // Without a "name" heading this equals header.size(), so rows no longer than the header yield an
  // empty name and are counted as skipped.
  const auto nameColumn = static_cast<std::size_t>(
      std::find(header.begin(), header.end(), "name") - header.begin());
  // The heading row is not counted. An empty sheet needs its own case, as subtracting one from its
  // size would report -1 rows.
  const std::int64_t total = rows.empty() ? 0 : static_cast<std::int64_t>(rows.size()) - 1;
  // Row 0 holds the headings, so the index doubles as the number of the data row: a sheet of five
  // rows reports "Row 1 of 4" to "Row 4 of 4".
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const std::string name = nameColumn < row.size() ? row[nameColumn] : "";
    if (name.empty()) {
      ++skipped;
    } else {
      // Looked up anew for each row, after earlier rows have been stored. A name that occurs twice
      // in the sheet is thus created once and then updated, and its id is listed twice in the
      // result.
      auto existing = uploadChildNamed(records_, parentId, name);
      Json item = existing ? *existing
                           : Json{{"id", nullptr}, {"customerId", customerId}, {"parentId", parentId}, {"name", name},
                                  {"active", true}, {"createdAt", nowText()}, {"version", 1},
                                  {"fileType", name.ends_with(".pdf") ? "pdf" : ""},
                                  {"metadataDefinitionIds", Json::array()}, {"metadata", Json::array()}};
      // Bounded by both lengths: a short row leaves the fields it does not reach as they were, and
      // cells beyond the headings are ignored. An empty cell within the row does overwrite its
      // field with empty text.
      for (std::size_t c = 0; c < header.size() && c < row.size(); ++c) {
        if (c != nameColumn && !header[c].empty()) setUploadRow(item, header[c], row[c]);
      }
      if (existing) {
        // Only the metadata is written back, so the other fields of the stored item, such as its
        // active flag, survive the import.
        records_.change("TavrixFile", uploadRecordId(item), [&item](Json& stored) { stored["metadata"] = item["metadata"]; });
        ++updated;
      } else {
        item = records_.insert("TavrixFile", item);
        ++created;
      }
      ids.push_back(uploadRecordId(item));
    }
    // Skipped rows report too, with unchanged counts, which keeps the number of progress messages
    // equal to total.
    steps.push_back(importTalkback(address, created, updated, "Row " + std::to_string(i) + " of " + std::to_string(total)));
  }
  // Withholding affects the message alone; the items have been stored by now. The last talkback is
  // the only one with a "result" key, so that key marks the end of the import.
  if (!withholdImportResults) {
    Json last = importTalkback(address, created, updated, "Ready: " + sheet);
    last["result"] = Json{{"__className__", "TavrixSpreadsheetImportResult"},
                          {"ids", ids}, {"created", created}, {"skipped", skipped}, {"updated", updated},
                          {"rows", total}, {"messages", Json::array({"Sheet: " + sheet})}, {"errors", Json::array()}};
    steps.push_back(last);
  }
  send("tavrixSpreadsheetProcessor", std::move(steps));
  return nullptr;
}

Json FakeCampaignUploads::archive(const CallRequest& r, bool production) {
  calls.push_back({production ? "createProductionPackage" : "createCampaignManagerProductionReport", r.arguments});
  const std::string address = r.textArgument("talkbackAddress");
  const std::int64_t customerId = r.intArgument("customerId");
  const Json weekId = r.arguments.at("weekFolderId"), dataId = r.arguments.at("dataFolderId");
  std::string week = "week";
  // The folder's name goes into the paths, the member names and the archive's file name; "week"
  // stands in when the folder is not found or has no name.
  if (auto folder = records_.find("TavrixFolder", weekId.get<std::int64_t>())) week = folder->value("name", week);
  std::vector<std::string> media;
  std::vector<std::pair<std::string, std::string>> members;
  for (const auto& file : records_.records("TavrixFile")) {
    if (file.value("parentId", Json(0)) != weekId) continue;
    // Every file of the week counts as media, but only those with stored bytes become zip members.
    // Progress and the sheet can therefore list more names than the zip holds.
    media.push_back(file.value("name", ""));
    auto bytes = storage_.files.find(storage_.filePath(customerId, uploadRecordId(file)));
    if (bytes != storage_.files.end()) members.emplace_back(week + "/" + media.back(), bytes->second);
  }
  std::vector<Json> steps;
  const auto count = static_cast<std::int64_t>(media.size());
  for (std::int64_t i = 1; i <= count; ++i) {
    steps.push_back(Json{{"__className__", "TavrixWarmupFileCacheTalkback"}, {"talkbackAddress", address},
                         {"progressCurrent", i}, {"progressMaximum", count}});
  }
  const std::vector<std::string> stages = production
      ? std::vector<std::string>{"Collecting media", "Writing top sheets", "Writing distribution spreadsheets"}
      : std::vector<std::string>{"Counting orders", "Writing package distributions"};
  const auto stageCount = static_cast<std::int64_t>(stages.size());
  // Each stage runs over all media again. Four media in a production package give 4 warm-up
  // messages, 3 times 4 stage messages and the last one, 17 in all; a week without media gives
  // just the last one.
  for (std::int64_t s = 0; s < stageCount; ++s) {
    for (std::int64_t i = 0; i < count; ++i) {
      steps.push_back(packageTalkback(address, stages[s], "Campagnes/" + week + "/" + media[i], s + 1, stageCount, i + 1, count));
    }
  }
  Json last = packageTalkback(address, failArchives ? "The archive could not be written" : "Ready", week, stageCount,
                              stageCount, count, count);
  // A failing archive still sends its full progress and differs only in the last message and the
  // id 0; no file record or bytes are stored.
  if (failArchives) {
    last["zipFileId"] = 0;
  } else {
    const std::string name = std::string(production ? "production-" : "manager-reports-") + week + ".zip";
    // An archive of the same name in the data folder is reused, so building it again replaces the
    // bytes but keeps the file id.
    auto file = uploadChildNamed(records_, dataId, name);
    if (!file) {
      file = records_.insert("TavrixFile", Json{{"id", nullptr}, {"customerId", customerId}, {"parentId", dataId},
                                                {"name", name}, {"active", true}, {"createdAt", nowText()},
                                                {"version", 1}, {"fileType", "zip"},
                                                {"metadataDefinitionIds", Json::array()}, {"metadata", Json::array()}});
    }
    // A zip archive as the service writes it: the week's media and a sheet
    // of what it holds.
    std::string sheet = "name\n";
    for (const auto& m : media) sheet += m + "\n";
    // Added after the media, so even a week without stored bytes yields a zip with one member.
    members.emplace_back(week + "/" + (production ? "distribution.csv" : "package-distributions.csv"), sheet);
    storage_.files[storage_.filePath(customerId, uploadRecordId(*file))] = zipStored(members);
    last["zipFileId"] = uploadRecordId(*file);
  }
  steps.push_back(last);
  send("tavrixCampaign", std::move(steps));
  return nullptr;
}

void FakeCampaignUploads::send(const char* endpoint, std::vector<Json> steps) {
  // Without a step the messages are pushed before the calling handler has returned its null.
  if (talkbackStepMillis == 0) {
    for (const auto& step : steps) service_.pushNotification(endpoint, step);
    return;
  }
  // Lives on the heap because it outlasts send; the timer's destroy notify frees it.
  struct Pending {
    FakeCampaignUploads* self;
    const char* endpoint;
    std::vector<Json> steps;
    std::size_t next = 0;
    unsigned source = 0;
  };
  auto* pending = new Pending{this, endpoint, std::move(steps)};
  // The id is known only once the timer exists, and the destroy notify needs it to find the entry
  // in sources_.
  pending->source = g_timeout_add_full(
      G_PRIORITY_DEFAULT, talkbackStepMillis,
      +[](gpointer data) -> gboolean {
        auto* p = static_cast<Pending*>(data);
        // The list can be empty: an import without data rows whose result is withheld sends
        // nothing at all.
        if (p->next >= p->steps.size()) return G_SOURCE_REMOVE;
        p->self->service_.pushNotification(p->endpoint, p->steps[p->next++]);
        // Ends the timer together with the last message instead of one interval later. The destroy
        // notify then deletes p, so nothing may use it after this return.
        return p->next < p->steps.size() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
      },
      pending,
      +[](gpointer data) {
        auto* p = static_cast<Pending*>(data);
        std::erase(p->self->sources_, p->source);
        delete p;
      });
  sources_.push_back(pending->source);
}

// Meant to run once per customer, since each call seeds another import definition and another lock
// definition.
void seedCampaignUploadDemo(FakeRecordStore& records, std::int64_t customerId) {
  records.seed("TavrixImportDefinition", Json{{"customerId", customerId}, {"name", "Campagne"}, {"active", true},
                                              {"version", 1}, {"createdAt", nowText()}, {"value", "{}"}});
  // The approved weeks are locked by their approval: their lock flag has a
  // definition of the locking kind, so that the archives are offered there.
  const Json lock = records.seed(
      "TavrixMetadataDefinition",
      Json{{"customerId", customerId}, {"name", "campaignApprovedLock"}, {"active", true}, {"createdAt", nowText()},
           {"description", ""}, {"sortKey", "campaignApprovedLock"},
           {"label", Json{{"en_US", "Locked by approval"}, {"nl_NL", "Vergrendeld door goedkeuring"}}},
           {"valueType", "bool"}, {"inputType", "LockedByApprovalCheckBox"}, {"inputValidation", Json::object()},
           {"batchEditable", false}, {"private", false}, {"settings", Json::object()}, {"userGroupIds", Json::array()},
           {"metadataDefinitionIds", Json::array()}, {"metadata", Json::array()}});
  for (const auto& folder : records.records("TavrixFolder")) {
    if (folder.value("customerId", Json(0)) != customerId) continue;
    bool locked = false;
    for (const auto& row : folder.value("metadata", Json::array())) {
      // Matches the text "true" as seedDemoCampaigns writes it, not a JSON boolean. Among the demo
      // weeks these are "Week 51" and "Week 06".
      locked = locked || (row.value("key", "") == "campaignApprovedLock" && row.value("value", Json()) == "true");
    }
    if (!locked) continue;
    records.change("TavrixFolder", uploadRecordId(folder), [&lock](Json& f) {
      if (!f.contains("metadataDefinitionIds") || !f["metadataDefinitionIds"].is_array()) f["metadataDefinitionIds"] = Json::array();
      f["metadataDefinitionIds"].push_back(uploadRecordId(lock));
    });
  }
}

}  // namespace tavrix::fake
