#include "tests/support/fake_store/fake_demo_content.h"

#include <cstdio>
#include <string_view>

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

// A field of the showcase record: an input type with its settings and
// value (texts as the metadata rows keep them).
struct ShowcaseField {
  const char* name;
  const char* inputType;
  const char* valueType;
  const char* english;
  const char* dutch;
  const char* settings;
  const char* value;
};

// Every input type that has an editor, in the order of the form; "<dna>",
// "<folder>", "<template>" and "<dnafolder>" stand for the ids of the
// records the links name.
constexpr ShowcaseField kShowcase[] = {
    {"titel", "TextInput", "String", "Title", "Titel", "{}", "Poster spring campaign"},
    {"omschrijving", "TextArea", "String", "Description", "Omschrijving", R"({"maxLines": 3})",
     "Two sizes for the shop window and the counter."},
    {"contact", "EMailInput", "String", "Contact e-mail", "Contact e-mail", "{}", "studio@tavrix.test"},
    {"onderschrift", "LocaleTextInput", "String", "Caption", "Onderschrift", "{}",
     R"({"nl_NL":"Lente in de winkel","en_US":"Spring in the shop"})"},
    {"toelichting", "LocaleTextAreaInput", "String", "Notes per language", "Toelichting per taal", "{}",
     R"({"nl_NL":"Hang op ooghoogte.","en_US":"Hang at eye level."})"},
    {"groep", "FieldSyncGroup", "String", "Sync group", "Synchronisatiegroep", "{}",
     "6f2c1e4a-93b7-4d0e-8a51-27c9d3b6e0f1"},
    {"drukopties", "JsonProperty", "JsonBlob", "Print options", "Drukopties", "{}",
     R"({"paper":"silk","grams":170})"},
    {"papier_kort", "ReadOnlyJsonProperty", "JsonBlob", "Paper in short", "Papier in het kort",
     R"({"defaultValue": "paper;grams"})", R"({"paper":"silk","grams":170,"coating":"matt"})"},
    {"importcode", "Dummy", "String", "Imported code", "Importcode", "{}", "IMP-2291"},
    {"oplage", "IntegerInput", "int", "Copies", "Oplage",
     R"({"minimumValue": 1, "maximumValue": 5000, "withSteppers": true})", "250"},
    {"breedte", "FloatInput", "double", "Width (cm)", "Breedte (cm)", R"({"roundToHalves": true})", "42.5"},
    {"prijs", "CurrencyInput", "double", "Price", "Prijs", "{}", "1234.5"},
    {"in_winkel", "DateInput", "int", "In the shop from", "In de winkel vanaf", "{}", "1743458400000"},
    {"deadline", "DateTimeInput", "int", "Deadline", "Deadline", R"({"emptyAllowed": true})", "1742299200000"},
    {"papier", "ComboBox", "String", "Paper", "Papier",
     R"({"objects": [
       {"active": true, "key": "silk", "value": "silk", "sortKey": "1", "label": {"en_US": "Silk", "nl_NL": "Zijdemat"}},
       {"active": true, "key": "gloss", "value": "gloss", "sortKey": "2", "label": {"en_US": "Gloss", "nl_NL": "Glanzend"}},
       {"active": true, "key": "matt", "value": "matt", "sortKey": "3", "label": {"en_US": "Matt", "nl_NL": "Mat"}}]})",
     "silk"},
    {"formaten", "MultiComboBox", "List<String>", "Sizes", "Formaten",
     R"({"objects": [
       {"active": true, "key": "A1", "value": "A1", "sortKey": "1", "label": "A1"},
       {"active": true, "key": "A2", "value": "A2", "sortKey": "2", "label": "A2"},
       {"active": true, "key": "A3", "value": "A3", "sortKey": "3", "label": "A3"},
       {"active": true, "key": "A4", "value": "A4", "sortKey": "4", "label": "A4"}]})",
     R"(["A2","A3"])"},
    {"gelamineerd", "CheckBox", "bool", "Laminated", "Gelamineerd", "{}", "true"},
    {"dubbelzijdig", "IntegerCheckBox", "int", "Double-sided", "Dubbelzijdig", "{}", "1"},
    {"merken", "BrandList", "JsonBlob", "Brands", "Merken", "{}",
     R"({"items":[{"name":"Zonnig","total":40,"values":[25,15,0,0,0]},{"name":"Appelhof","total":12,"values":[12,0,0,0,0]}],)"
     R"("names":["Noord","Zuid","","",""],"actives":[true,true,false,false,false]})"},
    {"voorraad", "StockItem", "JsonBlob", "Stock", "Voorraad",
     R"({"objects": [
       {"active": true, "key": "box", "value": "box", "sortKey": "1", "label": {"en_US": "Box", "nl_NL": "Doos"}},
       {"active": true, "key": "pallet", "value": "pallet", "sortKey": "2", "label": {"en_US": "Pallet", "nl_NL": "Pallet"}}]})",
     R"({"actual":120,"minimum":20,"contents":50,"packing":"box"})"},
    {"bestelmap", "ShopTrunkOrderButton", "String", "Order folder", "Bestelmap", "{}", "<folder>"},
    {"eigen_bestelling", "ShopUserItemOrderButton", "int", "Own order folder", "Eigen bestelmap", "{}", "<dnafolder>"},
    {"winkel", "DnaLink", "int", "Shop", "Winkel", "{}", "<dna>"},
    {"winkels", "DnaLinks", "List<int>", "Shops", "Winkels", "{}", "[<dna>]"},
    {"bijlage", "FileLink", "int", "Attachment", "Bijlage", "{}", "<template>"},
    {"map", "FolderLink", "int", "Folder", "Map", "{}", "<folder>"},
    {"sjabloon", "PdflibBlocksTemplateLink", "int", "Template", "Sjabloon", "{}", "<template>"},
    {"veldvertaling", "PdflibBlocksFieldMapping", "JsonBlob", "Field mapping", "Veldvertaling", "{}",
     R"({"_source_":["prijs"],"Titel":["titel"],"Logo":[]})"},
    {"workflow", "WorkflowSelect", "String", "Workflow", "Workflow", R"({"script": "poster.js"})", "Imposition,poster.js"},
    {"beoordeling", "ParallelReviewers", "List<int>", "Reviews", "Beoordelingen", R"({"requiredReviewers": 2})", "[]"},
};

std::string replaced(std::string text, std::string_view mark, std::int64_t id) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    text.replace(at, mark.size(), std::to_string(id));
  }
  return text;
}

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
  seedEditorShowcase(records, storage, customerId, content);
  return content;
}

void seedEditorShowcase(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                        FakeDemoContent& content) {
  auto showcase = records.seed("TavrixFolder", folder(customerId, nullptr, "Voorbeelden"));
  content.showcaseFolderId = showcase["id"].get<std::int64_t>();
  auto record = records.seed("TavrixFile", file(customerId, content.showcaseFolderId, "alle-velden.pdf", "blocks"));
  content.showcaseFileId = record["id"].get<std::int64_t>();
  Json rows = Json::array();
  int order = 0;
  for (const auto& field : kShowcase) {
    char sortKey[8];
    std::snprintf(sortKey, sizeof sortKey, "S%02d", ++order);
    auto definition = records.seed("TavrixMetadataDefinition",
                                   Json{{"customerId", customerId},
                                        {"name", field.name},
                                        {"active", true},
                                        {"createdAt", kCreatedAt},
                                        {"description", ""},
                                        {"sortKey", sortKey},
                                        {"label", label(field.english, field.dutch)},
                                        {"valueType", field.valueType},
                                        {"inputType", field.inputType},
                                        {"inputValidation", Json::object()},
                                        {"batchEditable", false},
                                        {"private", false},
                                        {"settings", Json::parse(field.settings)},
                                        {"userGroupIds", Json::array()},
                                        {"metadataDefinitionIds", Json::array()},
                                        {"metadata", Json::array()}});
    const std::int64_t id = definition["id"].get<std::int64_t>();
    content.showcaseDefinitionIds.push_back(id);
    std::string value = replaced(field.value, "<dnafolder>", content.dnaFolderId);
    value = replaced(value, "<dna>", content.shopFileId);
    value = replaced(value, "<folder>", content.showcaseFolderId);
    value = replaced(value, "<template>", content.showcaseFileId);
    rows.push_back(Json{{"customerId", customerId},
                        {"belongsToId", content.showcaseFileId},
                        {"definitionId", id},
                        {"key", field.name},
                        {"value", value},
                        {"type", field.valueType}});
  }
  record["metadataDefinitionIds"] = content.showcaseDefinitionIds;
  record["metadata"] = std::move(rows);
  records.seed("TavrixFile", std::move(record));
  storage.files[storage.filePath(customerId, content.showcaseFileId)] = "%PDF-1.7 demo template";
  storage.templateBlocks[content.showcaseFileId] = {{"Titel", "Text"}, {"Logo", "Image"}, {"Achterkant", "PDF"}};
}

}  // namespace tavrix::fake
