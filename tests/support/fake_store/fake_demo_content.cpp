#include "tests/support/fake_store/fake_demo_content.h"

#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix::fake {

namespace {

constexpr const char* kCreatedAt = "2025-09-01T08:00:00.000Z";

Json label(const std::string& english, const std::string& dutch) { return Json{{"en_US", english}, {"nl_NL", dutch}}; }

struct DemoField {
  const char* name;
  const char* inputType;
  const char* valueType;
  const char* english;
  const char* dutch;
  const char* sortKey;
  const char* value;
};

constexpr DemoField kStandardFields[] = {
    {"name", "TextInput", "String", "Name", "Naam", "00", ""},
    {"active", "CheckBox", "bool", "Active", "Actief", "00", ""},
};

// The shop record's fields: the region and branch name, the address
// sections of key 01, the regional opening hours, the till (key 04) and two
// fields of the common tab.
constexpr DemoField kFields[] = {
    {"regio", "TextInput", "String", "Region", "Regio", "01", "noord"},
    {"filiaalnaam", "TextInput", "String", "Branch name", "Filiaalnaam", "02", "Utrecht Centrum"},
    {"dna_01_02_05_straat", "TextInput", "String", "Street", "Straat", "10", "Oudegracht"},
    {"dna_01_02_05_huisnummer", "IntegerInput", "int", "House number", "Huisnummer", "11", "158"},
    {"dna_01_02_06_plaats", "TextInput", "String", "Town", "Plaats", "12", "Utrecht"},
    {"dna_01_02_postcode", "TextInput", "String", "Postal code", "Postcode", "13", "3511 AZ"},
    {"noord_01_03_openingstijden", "TextArea", "String", "Opening hours", "Openingstijden", "20",
     "Mon-Sat 9:00-18:00"},
    {"dna_04_kassa_nummer", "IntegerInput", "int", "Till number", "Kassanummer", "30", "3"},
    {"dna_04_kassa_contactloos", "CheckBox", "bool", "Contactless payment", "Contactloos betalen", "31", "true"},
    {"opmerking", "TextArea", "String", "Remark", "Opmerking", "40", "Entrance at the canal side"},
    {"actief_sinds", "DateInput", "int", "Active since", "Actief sinds", "41", "1709251200000"},
};

Json folder(std::int64_t customerId, Json parentId, const std::string& name, Json groups = Json::array()) {
  return Json{{"customerId", customerId}, {"parentId", std::move(parentId)}, {"name", name},
              {"active", true},           {"createdAt", kCreatedAt},         {"userGroupIds", std::move(groups)}};
}

Json file(std::int64_t customerId, std::int64_t parentId, const std::string& name, const std::string& fileType) {
  return Json{{"customerId", customerId}, {"parentId", parentId}, {"name", name},
              {"active", true},           {"createdAt", kCreatedAt}, {"fileType", fileType}};
}

}  // namespace

const char* FakeDemoContent::dnaLabels() {
  return R"({
  "xx": {"_text": "Algemeen", "_sortKey": "#1"},
  "ff": {"_text": "Media", "_sortKey": "#2"},
  "01": {"_text": "Winkel", "_sortKey": "10",
         "02": {"_text": "Adres", "_sortKey": "1",
                "05": {"_text": "Straat", "_sortKey": "1", "_footnote": "Zoals op de gevel"},
                "06": {"_text": "Plaats", "_sortKey": "2"}}},
  "01noord": {"_text": "Winkel noord", "_sortKey": "11",
              "03": {"_text": "Openingstijden", "_sortKey": "1"}},
  "01zuid": {"_text": "Winkel zuid", "_sortKey": "12"},
  "04": {"_text": "Kassa", "_sortKey": "20"}
})";
}

FakeDemoContent seedDemoContent(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId) {
  FakeDemoContent content;
  Json groups = Json::array();
  for (auto [name, description] : {std::pair{"dev", "Developers"}, std::pair{"admin", "Administrators"}}) {
    auto group = records.seed("TavrixUserGroup", Json{{"customerId", customerId},
                                                      {"name", name},
                                                      {"description", description},
                                                      {"active", true},
                                                      {"createdAt", kCreatedAt}});
    groups.push_back(group["id"]);
  }
  // Every customer has the definitions of a record's name and active flag,
  // which the record lists add to the records they show.
  for (const auto& field : kStandardFields) {
    records.seed("TavrixMetadataDefinition", Json{{"customerId", customerId},
                                                  {"name", field.name},
                                                  {"active", true},
                                                  {"createdAt", kCreatedAt},
                                                  {"description", ""},
                                                  {"sortKey", field.sortKey},
                                                  {"label", label(field.english, field.dutch)},
                                                  {"valueType", field.valueType},
                                                  {"inputType", field.inputType},
                                                  {"inputValidation", Json::object()},
                                                  {"batchEditable", false},
                                                  {"private", false},
                                                  {"settings", Json::object()},
                                                  {"userGroupIds", Json::array()},
                                                  {"metadataDefinitionIds", Json::array()},
                                                  {"metadata", Json::array()}});
  }
  Json rows = Json::array();
  for (const auto& field : kFields) {
    auto definition = records.seed("TavrixMetadataDefinition",
                                   Json{{"customerId", customerId},
                                        {"name", field.name},
                                        {"active", true},
                                        {"createdAt", kCreatedAt},
                                        {"description", ""},
                                        {"sortKey", field.sortKey},
                                        {"label", label(field.english, field.dutch)},
                                        {"valueType", field.valueType},
                                        {"inputType", field.inputType},
                                        {"inputValidation", Json::object()},
                                        {"batchEditable", false},
                                        {"private", false},
                                        {"settings", Json::object()},
                                        {"userGroupIds", Json::array()},
                                        {"metadataDefinitionIds", Json::array()},
                                        {"metadata", Json::array()}});
    const std::int64_t id = definition["id"].get<std::int64_t>();
    content.definitionIds.push_back(id);
    rows.push_back(Json{{"customerId", customerId},
                        {"belongsToId", 0},
                        {"definitionId", id},
                        {"key", field.name},
                        {"value", field.value},
                        {"type", field.valueType}});
  }

  auto dna = records.seed("TavrixFolder", folder(customerId, nullptr, "DNA"));
  content.dnaFolderId = dna["id"].get<std::int64_t>();
  auto shop = file(customerId, content.dnaFolderId, "0412", "json");
  shop["metadataDefinitionIds"] = content.definitionIds;
  auto stored = records.seed("TavrixFile", std::move(shop));
  content.shopFileId = stored["id"].get<std::int64_t>();
  for (auto& row : rows) row["belongsToId"] = content.shopFileId;
  stored["metadata"] = std::move(rows);
  records.seed("TavrixFile", std::move(stored));
  storage.files[storage.filePath(customerId, content.shopFileId)] = R"({"shop": "0412"})";

  auto labels = records.seed("TavrixFile", file(customerId, content.dnaFolderId, "dna_labels.json", "json"));
  storage.files[storage.filePath(customerId, labels["id"].get<std::int64_t>())] = FakeDemoContent::dnaLabels();

  // The media folder the DNA key tabs keep for the record, with its files.
  auto media = records.seed("TavrixFolder", folder(customerId, content.dnaFolderId,
                                                   "#" + std::to_string(content.shopFileId) + ";", groups));
  content.mediaFolderId = media["id"].get<std::int64_t>();
  for (auto [name, type] : {std::pair{"gevel.jpg", "jpg"}, std::pair{"interieur.jpg", "jpg"},
                            std::pair{"plattegrond.pdf", "pdf"}}) {
    auto picture = records.seed("TavrixFile", file(customerId, content.mediaFolderId, name, type));
    storage.files[storage.filePath(customerId, picture["id"].get<std::int64_t>())] = std::string("demo ") + name;
  }
  return content;
}

FakeFileSystemTree seedFileSystemDemoTree(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                                          const FakeDemoContent& content) {
  FakeFileSystemTree tree;
  auto root = [&](Json parent, const char* name) {
    return records.seed("TavrixFolder", folder(customerId, std::move(parent), name))["id"].get<std::int64_t>();
  };
  auto put = [&](std::int64_t parent, const std::string& name, const std::string& type, const std::string& bytes) {
    auto stored = records.seed("TavrixFile", file(customerId, parent, name, type));
    storage.files[storage.filePath(customerId, stored["id"].get<std::int64_t>())] = bytes;
  };
  tree.beeldbank = root(nullptr, "Beeldbank");
  tree.shop = root(nullptr, "Shop");
  tree.help = root(nullptr, "Help");
  tree.posters = root(tree.shop, "Posters");
  root(tree.shop, "Folders");
  for (auto name : {"strand.jpg", "bakkerij.jpg", "logo.png", "banner.svg"}) {
    put(tree.beeldbank, name, "", std::string("picture ") + name);
  }
  put(tree.shop, "Flyer A5.pdf", "blocks", "%PDF-1.4 flyer");
  put(tree.shop, "Poster weekaanbieding.ltx", "lettrix", "{\"pages\":[]}");
  put(tree.shop, "Nieuwsbrief.html", "email", "<p>Nieuws</p>");
  put(tree.shop, "Imposition 4-up.json", "imposition", "{\"sheets\":4}");
  put(tree.shop, "Prijslijst.xml", "", "<prices/>");
  put(tree.shop, "Lees mij.md", "", "# Shop\nThe shop's files.");
  put(tree.shop, "Instructie.mp4", "", "video");
  put(tree.shop, "Tarieven.json", "", "{\"tarief\":1}");
  put(tree.shop, "Opmerkingen.txt", "", "Notes");
  put(tree.shop, "Huisstijl.ttf", "", "font");
  put(tree.posters, "Poster lente.pdf", "blocks", "%PDF-1.4 spring");
  put(tree.posters, "Poster zomer.pdf", "blocks", "%PDF-1.4 summer");
  put(tree.help, "Handleiding.md", "", "# Help\nHow the files and folders work.");
  for (auto [name, city] : {std::pair{"0413", "Utrecht"}, std::pair{"0520", "Breda"}}) {
    auto shop = file(customerId, content.dnaFolderId, name, "json");
    shop["metadataDefinitionIds"] = content.definitionIds;
    auto stored = records.seed("TavrixFile", std::move(shop));
    Json rows = Json::array();
    for (const auto& field : kFields) {
      std::string value = field.value;
      if (std::string(field.name) == "filiaalnaam") value = std::string("Bakkerij ") + city;
      if (std::string(field.name) == "regio") value = std::string(name) == "0520" ? "zuid" : "noord";
      rows.push_back(Json{{"customerId", customerId},
                          {"belongsToId", stored["id"]},
                          {"key", field.name},
                          {"value", value},
                          {"type", field.valueType}});
    }
    stored["metadata"] = std::move(rows);
    records.seed("TavrixFile", std::move(stored));
  }
  return tree;
}

}  // namespace tavrix::fake
