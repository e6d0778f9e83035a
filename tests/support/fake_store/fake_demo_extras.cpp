/*
 * Builds a folder of three files that share three definitions, then a second customer with a
 * folder of its own, and returns the ids. The order follows the references: the files need the
 * folder's id as parent, and their metadata rows need the definition ids. The edits to the history
 * file come after its rows are stored, since they rewrite those rows.
 */
#include "tests/support/fake_store/fake_demo_extras.h"

#include <string>

#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

constexpr const char* kMadeAt = "2025-09-01T08:00:00.000Z";

// The settings are taken by value and moved in, so a caller's const object such as the paper list
// is copied once for the call.
Json definition(std::int64_t customerId, const char* name, const char* sortKey, const char* english, const char* dutch,
                const char* valueType, const char* inputType, bool batchEditable, Json settings) {
  return Json{{"customerId", customerId},       {"name", name},
              {"active", true},                 {"createdAt", kMadeAt},
              {"description", ""},              {"sortKey", sortKey},
              {"label", Json{{"en_US", english}, {"nl_NL", dutch}}},
              {"valueType", valueType},         {"inputType", inputType},
              {"inputValidation", Json::object()}, {"batchEditable", batchEditable},
              {"private", false},               {"settings", std::move(settings)},
              {"userGroupIds", Json::array()},  {"metadataDefinitionIds", Json::array()},
              {"metadata", Json::array()}};
}

// The value is always text, whatever the type says: 500 copies are stored as "500" with the type
// "int".
Json row(std::int64_t customerId, std::int64_t fileId, std::int64_t definitionId, const char* key, std::string value,
         const char* type) {
  return Json{{"customerId", customerId}, {"belongsToId", fileId}, {"definitionId", definitionId},
              {"key", key},               {"value", std::move(value)}, {"type", type}};
}

}  // namespace

FakeDemoExtras seedDemoExtras(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                              std::int64_t userId) {
  FakeDemoExtras extras;
  extras.folderId = records.seedFolder(customerId, "Voorbeelden")["id"].get<std::int64_t>();
  const Json papers = Json{{"objects", Json::array({Json{{"active", true}, {"key", "silk"}, {"value", "silk"}, {"sortKey", "1"},
                                                         {"label", Json{{"en_US", "Silk"}, {"nl_NL", "Zijdemat"}}}},
                                                    Json{{"active", true}, {"key", "gloss"}, {"value", "gloss"}, {"sortKey", "2"},
                                                         {"label", Json{{"en_US", "Gloss"}, {"nl_NL", "Glanzend"}}}}})}};
  const Json copies = Json{{"minimumValue", 1}, {"maximumValue", 10000}};
  // The list's order fixes the order of batchDefinitionIds: copies first, then paper.
  for (const Json& d : {definition(customerId, "flyer_oplage", "V01", "Copies", "Oplage", "int", "IntegerInput", true, copies),
                        definition(customerId, "flyer_papier", "V02", "Paper", "Papier", "String", "ComboBox", true, papers)}) {
    extras.batchDefinitionIds.push_back(records.seed("TavrixMetadataDefinition", d)["id"].get<std::int64_t>());
  }
  // Not batch-editable, so its id is kept apart from batchDefinitionIds.
  extras.userLinkDefinitionId =
      records.seed("TavrixMetadataDefinition", definition(customerId, "behandelaar", "V03", "Handled by", "Behandelaar",
                                                           "String", "TextInput", false, Json::object()))["id"]
          .get<std::int64_t>();
  // Positions matter here: 0 is copies, 1 is paper and 2 is the user link. The rows in seedFile
  // pick their definition by these indexes, so another order would tie a value to the wrong
  // definition.
  std::vector<std::int64_t> fields = extras.batchDefinitionIds;
  fields.push_back(extras.userLinkDefinitionId);

  auto seedFile = [&](const char* name, int copiesValue, const char* paper, bool history) {
    Json file{{"customerId", customerId}, {"parentId", extras.folderId}, {"name", name},
              {"active", true},           {"createdAt", kMadeAt},         {"fileType", "--"},
              {"withHistory", history},   {"metadataDefinitionIds", fields}};
    // The first of two seeds: it yields the id that each metadata row must carry in belongsToId,
    // so the rows can't be part of the record yet.
    auto stored = records.seed("TavrixFile", std::move(file));
    const std::int64_t id = stored["id"].get<std::int64_t>();
    // A user link is text that holds the id between fixed marks: user 7 gives "#user:7;".
    stored["metadata"] = Json::array({row(customerId, id, fields[0], "flyer_oplage", std::to_string(copiesValue), "int"),
                                      row(customerId, id, fields[1], "flyer_papier", paper, "String"),
                                      row(customerId, id, fields[2], "behandelaar",
                                          "#user:" + std::to_string(userId) + ";", "String")});
    // The record goes in again with its id from the first seed, now with its rows.
    records.seed("TavrixFile", std::move(stored));
    // The stored bytes are a short text, for example "demo flyer-a5.pdf", and not a real PDF.
    storage.files[storage.filePath(customerId, id)] = std::string("demo ") + name;
    return id;
  };
  // A braced list is evaluated from left to right, so the A5 flyer is stored first and its id is
  // the first in flyerIds.
  extras.flyerIds = {seedFile("flyer-a5.pdf", 500, "silk", false), seedFile("flyer-a6.pdf", 1000, "gloss", false)};
  extras.historyFileId = seedFile("jaarplan.pdf", 100, "silk", true);
  // Saved twice: the versions before each save are kept.
  for (auto [copiesValue, paper] : {std::pair{250, "silk"}, std::pair{400, "gloss"}}) {
    // The file starts at 100 and silk, becomes 250 and silk, and ends at 400 and gloss, so the two
    // earlier versions differ in copies and the current one differs in paper as well.
    records.change("TavrixFile", extras.historyFileId, [copiesValue, paper](Json& json) {
      // Rows are matched by key and not by position, and the user link row stays as it was.
      for (auto& r : json["metadata"]) {
        if (r["key"] == "flyer_oplage") r["value"] = std::to_string(copiesValue);
        if (r["key"] == "flyer_papier") r["value"] = paper;
      }
    });
  }
  // The folder below belongs to this new customer, so its id has to be known first.
  extras.noEditionCustomerId = records.seedCustomer("Drukkerij Noord", "drukkerij-noord.example")["id"].get<std::int64_t>();
  records.seedFolder(extras.noEditionCustomerId, "Shop");
  return extras;
}

}  // namespace tavrix::fake
