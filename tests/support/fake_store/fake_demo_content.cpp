/*
 * Fills the fake record store and file storage with demo folders, files and metadata for one
 * customer. seedDemoContent is the main path: it seeds groups, definitions, a shop record and its
 * media, then passes the same content struct to seedEveryType and seedEditorShowcase, which read
 * the ids gathered so far and add their own. The field tables give definitions and stored values,
 * with marks in place of ids known only after seeding. A record with metadata is seeded once for
 * its id and again with its rows. seedFileSystemDemoTree needs the finished content, for its shop
 * definitions and viewer examples.
 */
#include "tests/support/fake_store/fake_demo_content.h"

#include <cstdio>
#include <string_view>
#include <tuple>
#include <utility>

#include "tests/support/fake_service/fake_imposition.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/fake_store/fake_viewer_examples.h"

namespace tavrix::fake {

namespace {

// A fixed time, so the records that use it do not depend on the clock of the machine that seeds
// them.
constexpr const char* kCreatedAt = "2025-09-01T08:00:00.000Z";

// English comes first and Dutch second; both are plain strings, so swapped arguments would
// compile. Each inner pair starts with a string, which is what makes the JSON library build an
// object here rather than an array.
Json label(const std::string& english, const std::string& dutch) { return Json{{"en_US", english}, {"nl_NL", dutch}}; }

// A metadata definition as the service stores it.
Json definitionJson(std::int64_t customerId, const std::string& name, const std::string& sortKey, Json label,
                    const std::string& valueType, const std::string& inputType, Json settings) {
  // Names, types, sort key and settings come from the caller; the rest is the same for each
  // definition built here. settings must already be parsed JSON, because a string passed here
  // would be stored as text and not as an object.
  return Json{{"customerId", customerId},
              {"name", name},
              {"active", true},
              {"createdAt", kCreatedAt},
              {"description", ""},
              {"sortKey", sortKey},
              {"label", std::move(label)},
              {"valueType", valueType},
              {"inputType", inputType},
              {"inputValidation", Json::object()},
              {"batchEditable", false},
              {"private", false},
              {"settings", std::move(settings)},
              {"userGroupIds", Json::array()},
              {"metadataDefinitionIds", Json::array()},
              {"metadata", Json::array()}};
}

// One row of a plain field table: the definition and the value a shop record keeps for it. The
// tables set the members by position, so a member put in between would shift the values of each
// row.
struct DemoField {
  const char* name;
  const char* inputType;
  const char* valueType;
  const char* english;
  const char* dutch;
  const char* sortKey;
  // Text whatever valueType says: the house number is "158" and the check box "true", because the
  // metadata rows store their values as strings.
  const char* value;
};

// The values are empty because seedStandardDefinitions writes definitions only, no metadata rows.
// Both fields have sort key "00", so the key alone does not settle which comes first.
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

// A field of every input type that has a viewer, its settings and its value
// as the record's row keeps it ("{shop}" and the like stand for the ids of
// seeded records).
struct TypeField {
  // Serves as the definition's name and as the key of the metadata row. Other rows refer to it by
  // text, so a rename must be carried through: productiecode lists "formaat" and "kleur" in its
  // settings, and voorraad_stand names "voorraad".
  const char* name;
  const char* inputType;
  // Written both to the definition's valueType and to the metadata row's type, so that the two
  // agree.
  const char* valueType;
  const char* english;
  const char* dutch;
  // JSON text or, in kTypeFields only, the bare word "objects", which seedEveryType replaces by
  // the list in kOptions. Rows of kShowcase must spell out their JSON, since seedEditorShowcase
  // parses the text as it stands.
  const char* settings;
  // Only kTypeFields may use nullptr, because seedEveryType tests for it. seedEditorShowcase
  // builds a std::string from the value without a test, so each kShowcase row needs a text, if
  // only "[]".
  const char* value;  // nullptr: no value
};

// Shared by the rows whose settings are the word "objects". Option "d" is inactive, yet the field
// kleuren stores ["a","d"], so the demo has a stored value whose option is switched off.
constexpr const char* kOptions = R"([
  {"key":"1","value":"a","label":{"en_US":"Red","nl_NL":"Rood"},"active":true,"sortKey":"1","selected":false},
  {"key":"2","value":"b","label":{"en_US":"Green","nl_NL":"Groen"},"active":true,"sortKey":"2","selected":false},
  {"key":"3","value":"c","label":{"en_US":"Blue","nl_NL":"Blauw"},"active":true,"sortKey":"3","selected":false},
  {"key":"4","value":"d","label":{"en_US":"Grey","nl_NL":"Grijs"},"active":false,"sortKey":"4","selected":false}])";

// Row order decides the sort keys: seedEveryType numbers the rows as it goes, so the first gets
// "v01" and a row put in between renumbers those below it. The marks filled in for this table are
// {shop}, {shop2}, {media}, {picture}, {template} and {user}; another one would be stored as it
// stands. The braces of JSON values are left alone, because a mark is matched whole.
const TypeField kTypeFields[] = {
    {"titel", "LocaleTextInput", "String", "Title", "Titel", "{}",
     R"({"en_US":"Spring poster","nl_NL":"Voorjaarsaffiche"})"},
    {"omschrijving", "LocaleTextAreaInput", "String", "Description", "Omschrijving", "{}",
     R"({"en_US":"A poster for the spring campaign","nl_NL":"Een affiche voor de voorjaarscampagne"})"},
    {"formaat", "TextInput", "String", "Size", "Formaat", "{}", "A2"},
    {"kleur", "TextInput", "String", "Colour", "Kleur", "{}", "Rood wit"},
    {"toelichting", "TextArea", "String", "Remark", "Toelichting", "{}",
     "Hang at the entrance <?font=bold?>before 1 March<?font=normal?>."},
    {"email", "EMailInput", "String", "E-mail", "E-mail", "{}", "winkel@demo.test"},
    {"aantal", "IntegerInput", "int", "Number", "Aantal", "{}", "42"},
    {"gewicht", "FloatInput", "double", "Weight", "Gewicht", "{}", "2.5"},
    {"prijs", "CurrencyInput", "double", "Price", "Prijs", "{}", "1234.5"},
    {"startdatum", "DateInput", "int", "Start date", "Startdatum", "{}", "1709251200000"},
    {"publicatie", "DateTimeInput", "int", "Published", "Gepubliceerd", "{}", "1719835200000"},
    {"akkoord", "CheckBox", "bool", "Agreed", "Akkoord", "{}", "true"},
    {"actief_getal", "IntegerCheckBox", "int", "Active (number)", "Actief (getal)", "{}", "1"},
    {"goedgekeurd_slot", "LockedByApprovalCheckBox", "bool", "Locked by approval", "Vergrendeld door goedkeuring",
     "{}", "false"},
    {"notitie", "Dummy", "String", "Fixed text", "Vaste tekst", "{}", "As the printer delivers it"},
    {"synchronisatie", "FieldSyncGroup", "String", "Sync group", "Synchronisatiegroep", "{}", "group-a"},
    {"stap", "WorkflowSelect", "String", "Workflow", "Workflow", "{}", "approve,Approve artwork"},
    {"beoordelaars", "ParallelReviewers", "List<int>", "Reviewers", "Beoordelaars", R"({"requiredReviewers":2})",
     "[{user}]"},
    {"kleur_keuze", "ComboBox", "String", "Colour choice", "Kleurkeuze", "objects", "b"},
    {"kleuren", "MultiComboBox", "List<String>", "Colours", "Kleuren", "objects", R"(["a","d"])"},
    {"gevelfoto", "FileLink", "int", "Front picture", "Gevelfoto", R"({"downloadAllowed":true})", "{picture}"},
    {"mediamap", "FolderLink", "int", "Media folder", "Mediamap", R"({"downloadAllowed":true})", "{media}"},
    {"sjabloon", "PdflibBlocksTemplateLink", "int", "Template", "Sjabloon", "{}", "{template}"},
    {"veldkoppeling", "PdflibBlocksFieldMapping", "JsonBlob", "Field mapping", "Veldkoppeling", "{}",
     R"({"_source_":["formaat","name"],"Titel":["titel"],"Logo":[]})"},
    {"winkel", "DnaLink", "int", "Shop", "Winkel", "{}", "{shop}"},
    {"winkels", "DnaLinks", "List<int>", "Shops", "Winkels", "{}", "[{shop},{shop2}]"},
    {"bestellen", "ShopItemOrderButton", "int", "Order", "Bestellen", R"({"maximumValue":10})", "1"},
    {"eigen_bestelling", "ShopUserItemOrderButton", "int", "Own order", "Eigen bestelling", "{}", "2"},
    {"koffer", "ShopTrunkOrderButton", "int", "Trunk", "Koffer", "{}", "{media}"},
    {"merken", "BrandList", "JsonBlob", "Brands", "Merken", "{}",
     R"({"__className__":"BrandListItems","items":[
       {"__className__":"BrandListItem","name":"Albert","total":12,"values":[5,7,0,0,0]},
       {"__className__":"BrandListItem","name":"Bakkerij Bas","total":3,"values":[1,2,0,0,0]}],
       "names":["Posters","Flyers","","",""],"actives":[true,true,false,false,false]})"},
    {"productiecode", "ProductionTypeGroup", "String", "Production code", "Productiecode",
     R"({"fields":["formaat","kleur"]})", nullptr},
    {"voorraad", "StockItem", "JsonBlob", "Stock item", "Voorraadartikel", "{}", nullptr},
    {"voorraad_stand", "StockItemViewer", "JsonBlob", "Stock", "Voorraad", R"({"value":"voorraad"})", nullptr},
    {"adres", "JsonProperty", "JsonBlob", "Address", "Adres", R"({"query":"address/city;name"})",
     R"({"name":"Centrum","address":{"city":"Utrecht","street":"Oudegracht"}})"},
    {"kenmerken", "ReadOnlyJsonProperty", "JsonBlob", "Properties", "Kenmerken", R"({"defaultValue":"a,b"})",
     R"({"a":"one","b":"two","c":"three"})"},
};

// The text with every mark replaced by the id.
std::string replaced(std::string text, std::string_view mark, std::int64_t id) {
  // The search goes on from the spot just replaced. The marks in use start with a bracket, so the
  // digits written there cannot match again and the loop comes to an end. The mark must not be
  // empty, since an empty text is found at every position.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    // With id 57 and the mark "{shop}", the text "[{shop},{shop2}]" becomes "[57,{shop2}]": the
    // closing brace keeps the shorter mark from matching inside the longer one.
    text.replace(at, mark.size(), std::to_string(id));
  }
  // A text without the mark comes back unchanged, so callers can run each mark over each value
  // without looking first.
  return text;
}

// Every input type that has an editor, in the order of the form; "<dna>",
// "<folder>", "<template>" and "<dnafolder>" stand for the ids of the
// records the links name.
const TypeField kShowcase[] = {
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

// parentId is Json rather than a number so that nullptr can be passed for a folder at the top
// level. The group list is empty unless the caller gives one, as seedDemoContent does for the
// media folder.
Json folder(std::int64_t customerId, Json parentId, const std::string& name, Json groups = Json::array()) {
  return Json{{"customerId", customerId}, {"parentId", std::move(parentId)}, {"name", name},
              {"active", true},           {"createdAt", kCreatedAt},         {"userGroupIds", std::move(groups)}};
}

// The result has no id yet; callers read it from the record that seed returns. parentId is a plain
// number here, so unlike a folder a file cannot be given a null parent.
Json file(std::int64_t customerId, std::int64_t parentId, const std::string& name, const std::string& fileType) {
  return Json{{"customerId", customerId}, {"parentId", parentId}, {"name", name},
              {"active", true},           {"createdAt", kCreatedAt}, {"fileType", fileType}};
}

}  // namespace

namespace {

// Seeds a file with the fields of kTypeFields and their values, and a second file with the same
// fields and no values. It must run after the shop, the DNA and media folders and the pictures are
// seeded: it reads the ids from content and looks up gevel.jpg by name.
void seedEveryType(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId, FakeDemoContent& content) {
  // A second shop gives the field winkels two records to link to, through the marks {shop} and
  // {shop2}.
  auto second = file(customerId, content.dnaFolderId, "0057", "json");
  auto secondShop = records.seed("TavrixFile", std::move(second));
  content.secondShopFileId = secondShop["id"].get<std::int64_t>();
  // Index 1 is filiaalnaam because seedDemoContent fills definitionIds in the order of kFields.
  // Moving that row in kFields would tie this value to another definition, while the key written
  // here would still say filiaalnaam.
  secondShop["metadata"] = Json::array({Json{{"customerId", customerId},
                                             {"belongsToId", content.secondShopFileId},
                                             {"definitionId", content.definitionIds[1]},
                                             {"key", "filiaalnaam"},
                                             {"value", "Amersfoort Station"},
                                             {"type", "String"}}});
  // Only the branch name is attached, so this shop has one field where shop 0412 has all of
  // kFields.
  secondShop["metadataDefinitionIds"] = Json::array({content.definitionIds[1]});
  // The record goes in again with the id it got from the first seeding, now with its row, which
  // needed that id for belongsToId.
  records.seed("TavrixFile", std::move(secondShop));

  // nullptr becomes a JSON null as the parent, so Demo lies at the top level, as the DNA folder
  // does.
  auto demo = records.seed("TavrixFolder", folder(customerId, nullptr, "Demo"));
  content.demoFolderId = demo["id"].get<std::int64_t>();
  auto templates = records.seed("TavrixFolder", folder(customerId, content.demoFolderId, "Sjablonen"));
  // This is the file that {template} stands for, so it has to be seeded before the values are
  // filled in further down.
  auto poster = records.seed("TavrixFile", file(customerId, templates["id"].get<std::int64_t>(), "affiche.pdf", "blocks"));
  const std::int64_t templateId = poster["id"].get<std::int64_t>();
  // File contents are kept in storage under a path made from the customer and the file id, apart
  // from the record. They can therefore be stored only once the record has its id.
  storage.files[storage.filePath(customerId, templateId)] = FakeViewerExamples::pdfOfPages({"Poster"});

  // The first user of this customer becomes the reviewer in the field beoordelaars, so users must
  // be in the store by now. With none the id stays 0 and the stored value reads "[0]".
  std::int64_t userId = 0;
  for (const auto& user : records.records("TavrixUser")) {
    if (user.value("customerId", Json(0)) == customerId) {
      userId = user["id"].get<std::int64_t>();
      break;
    }
  }
  // Looked up by name because seedDemoContent puts the media folder's id in content, but not the
  // ids of the pictures. Without a match the id stays 0 and is written into gevelfoto as "0".
  std::int64_t pictureId = 0;
  for (const auto& media : records.records("TavrixFile")) {
    if (media.value("name", "") == "gevel.jpg") pictureId = media["id"].get<std::int64_t>();
  }

  // Collected once and attached to both files below, so that the filled and the empty one show the
  // same fields.
  Json ids = Json::array();
  // Each entry holds a field name, its definition id and a pointer into kTypeFields. The table
  // lives as long as the program, so the pointers stay valid until the metadata is written, which
  // has to wait for the file's id.
  std::vector<std::pair<std::string, std::pair<std::int64_t, const TypeField*>>> rows;
  int sort = 0;
  for (const auto& field : kTypeFields) {
    // The word "objects" becomes {"objects":[...]} with the shared options; other settings are
    // taken as written. Either way the text must be valid JSON, because Json::parse throws on
    // anything else.
    const std::string settings = std::string(field.settings) == "objects"
                                     ? std::string(R"({"objects":)") + kOptions + "}"
                                     : std::string(field.settings);
    char sortKey[8];
    // The zero padding keeps the order of the texts equal to the order of the table: without it
    // "v10" would sort before "v2". Two digits hold this up to 99, and such a key fits the buffer
    // with room for the final null.
    std::snprintf(sortKey, sizeof sortKey, "v%02d", ++sort);
    Json stored = definitionJson(customerId, field.name, sortKey, label(field.english, field.dutch), field.valueType,
                                 field.inputType, Json::parse(settings));
    // Added apart from definitionJson because the other definitions carry no help text. It names
    // the input type, so each field of the demo record tells which kind it is.
    stored["help"] = label(std::string("The field of type ") + field.inputType,
                           std::string("Het veld van het type ") + field.inputType);
    auto definition = records.seed("TavrixMetadataDefinition", std::move(stored));
    // The JSON list goes onto the records, while everyTypeFields keeps the names in the same order
    // for the caller.
    ids.push_back(definition["id"]);
    content.everyTypeFields.push_back(field.name);
    rows.push_back({field.name, {definition["id"].get<std::int64_t>(), &field}});
  }
  // A definition the records do not carry: a placeholder in their rows.
  records.seed("TavrixMetadataDefinition", definitionJson(customerId, "niet_gekoppeld", "v99",
                                                        label("Not connected", "Niet gekoppeld"), "String",
                                                        "TextInput", Json::object()));
  // The name is listed but its id is not in ids, so everyTypeFields is one longer than the list of
  // definitions attached to the file.
  content.everyTypeFields.push_back("niet_gekoppeld");

  // The definitions are attached before the first seeding, as their ids are known. The metadata
  // has to follow in a second one, because each row names the file's id in belongsToId.
  auto every = file(customerId, content.demoFolderId, "alle-typen.pdf", "blocks");
  every["metadataDefinitionIds"] = ids;
  auto stored = records.seed("TavrixFile", std::move(every));
  content.everyTypeFileId = stored["id"].get<std::int64_t>();
  Json metadata = Json::array();
  for (const auto& [name, entry] : rows) {
    const TypeField& field = *entry.second;
    // A field without a value, such as productiecode, keeps its definition on the file but gets no
    // metadata row, which differs from a row with an empty text.
    if (!field.value) continue;
    // Works on a copy, so the table keeps its marks for the next customer that is seeded.
    std::string value = field.value;
    value = replaced(value, "{shop}", content.shopFileId);
    // With shop ids 57 and 61 the value of winkels is now "[57,61]". The order of these calls does
    // not matter, since no mark is part of another and an id contains no braces.
    value = replaced(value, "{shop2}", content.secondShopFileId);
    value = replaced(value, "{media}", content.mediaFolderId);
    value = replaced(value, "{picture}", pictureId);
    value = replaced(value, "{template}", templateId);
    value = replaced(value, "{user}", userId);
    metadata.push_back(Json{{"customerId", customerId},
                            {"belongsToId", content.everyTypeFileId},
                            {"definitionId", entry.first},
                            {"key", name},
                            {"value", value},
                            {"type", field.valueType}});
  }
  // No definition is seeded for these keys, so their rows carry definitionId 0 and none of the
  // definitions attached to the file covers them.
  for (auto [key, value, type] : {std::tuple{"_persistTime", "1719835200000", "int"},
                                  std::tuple{"_loginTime", "1719838800000", "int"},
                                  std::tuple{"_fileDrop", "{}", "JsonBlob"}}) {
    metadata.push_back(Json{{"customerId", customerId},
                            {"belongsToId", content.everyTypeFileId},
                            {"definitionId", 0},
                            {"key", key},
                            {"value", value},
                            {"type", type}});
  }
  stored["metadata"] = std::move(metadata);
  records.seed("TavrixFile", std::move(stored));
  storage.files[storage.filePath(customerId, content.everyTypeFileId)] =
      FakeViewerExamples::pdfOfPages({"Spring poster", "Back of the poster"});
  // The mapping stored in veldkoppeling treats these blocks in three ways: Titel is linked to the
  // field titel, Logo has an empty list, and Achterkant is not mentioned.
  storage.templateBlocks[content.everyTypeFileId] = {{"Titel", "Text"}, {"Logo", "Image"}, {"Achterkant", "PDF"}};
  // Two history rows for the same file, 12 before 5. Both have the same createdAt, so the time
  // alone does not tell their order.
  for (std::int64_t value : {12, 5}) {
    records.seed("TavrixStockItemHistory", Json{{"customerId", customerId},
                                                {"parentId", content.everyTypeFileId},
                                                {"parentClass", "TavrixFile"},
                                                {"createdAt", kCreatedAt},
                                                {"value", value}});
  }

  // One seeding is enough here: without metadata rows nothing in the record depends on its own id.
  auto empty = file(customerId, content.demoFolderId, "leeg.pdf", "blocks");
  empty["metadataDefinitionIds"] = ids;
  content.emptyFileId = records.seed("TavrixFile", std::move(empty))["id"].get<std::int64_t>();
}

}  // namespace

// Returns a literal, so the pointer stays valid and is not to be freed. The nesting follows the
// numbers in the field names of kFields: "01", "02", "05" leads to Straat, as in
// dna_01_02_05_straat, and "01noord" with "03" goes with noord_01_03_openingstijden. Keys with a
// leading underscore describe the level they are in instead of opening a deeper one.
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

// Needs only the store and a customer, so it can run without the rest of the demo content. The new
// ids are not handed back, and the shop record therefore does not list these fields among its
// definitions.
void seedStandardDefinitions(FakeRecordStore& records, std::int64_t customerId) {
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
}

// The steps build on each other: the definitions come before the shop that lists them, and the
// shop before the media folder that has its id in its name. All of these must be there before
// seedEveryType and seedEditorShowcase fill in their links.
FakeDemoContent seedDemoContent(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId) {
  FakeDemoContent content;
  // Both group ids end up in the userGroupIds of the media folder; the other folders seeded here
  // get an empty list.
  Json groups = Json::array();
  for (auto [name, description] : {std::pair{"dev", "Developers"}, std::pair{"admin", "Administrators"}}) {
    auto group = records.seed("TavrixUserGroup", Json{{"customerId", customerId},
                                                      {"name", name},
                                                      {"description", description},
                                                      {"active", true},
                                                      {"createdAt", kCreatedAt}});
    groups.push_back(group["id"]);
  }
  seedStandardDefinitions(records, customerId);
  // The rows are made along with the definitions, before the shop file exists, so belongsToId
  // starts at 0 and is set once the file has its id.
  Json rows = Json::array();
  for (const auto& field : kFields) {
    auto definition = records.seed("TavrixMetadataDefinition",
                                   definitionJson(customerId, field.name, field.sortKey, label(field.english, field.dutch),
                                                  field.valueType, field.inputType, Json::object()));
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
  // Without this step the rows would keep pointing to record 0 instead of the shop.
  for (auto& row : rows) row["belongsToId"] = content.shopFileId;
  stored["metadata"] = std::move(rows);
  records.seed("TavrixFile", std::move(stored));
  // These are only the contents of the file itself; the values of the shop's fields are in the
  // metadata of its record.
  storage.files[storage.filePath(customerId, content.shopFileId)] = R"({"shop": "0412"})";

  auto labels = records.seed("TavrixFile", file(customerId, content.dnaFolderId, "dna_labels.json", "json"));
  storage.files[storage.filePath(customerId, labels["id"].get<std::int64_t>())] = FakeDemoContent::dnaLabels();

  // The media folder the DNA key tabs keep for the record, with its files.
  auto media = records.seed("TavrixFolder", folder(customerId, content.dnaFolderId,
                                                   "#" + std::to_string(content.shopFileId) + ";", groups));
  // The folder's name is built from the shop's id, so shop id 57 gives "#57;". This is why the
  // shop has to be seeded first.
  content.mediaFolderId = media["id"].get<std::int64_t>();
  for (auto [name, type] : {std::pair{"gevel.jpg", "jpg"}, std::pair{"interieur.jpg", "jpg"},
                            std::pair{"plattegrond.pdf", "pdf"}}) {
    auto picture = file(customerId, content.mediaFolderId, name, type);
    // Set here because file() gives a record no version.
    picture["version"] = 1;
    auto stored = records.seed("TavrixFile", std::move(picture));
    // Short text such as "demo gevel.jpg" and not picture data, whatever the file type says.
    storage.files[storage.filePath(customerId, stored["id"].get<std::int64_t>())] = std::string("demo ") + name;
  }
  // The pictures above must be in the store by now, as this call searches for gevel.jpg among the
  // files.
  seedEveryType(records, storage, customerId, content);
  seedEditorShowcase(records, storage, customerId, content);
  // Kept in content because seedFileSystemDemoTree copies the bytes of these examples into its own
  // files.
  content.viewerExamples = seedViewerExamples(records, storage, customerId);
  return content;
}

// Seeds one file with the fields and values of kShowcase. content must already hold dnaFolderId
// and shopFileId, and the ids made here are written back into it. Unlike the shop, the file is
// seeded before its definitions, so the rows can name its id at once.
void seedEditorShowcase(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                        FakeDemoContent& content) {
  auto showcase = records.seed("TavrixFolder", folder(customerId, nullptr, "Formulieren"));
  content.showcaseFolderId = showcase["id"].get<std::int64_t>();
  auto record = records.seed("TavrixFile", file(customerId, content.showcaseFolderId, "alle-velden.pdf", "blocks"));
  content.showcaseFileId = record["id"].get<std::int64_t>();
  Json rows = Json::array();
  int order = 0;
  for (const auto& field : kShowcase) {
    char sortKey[8];
    // Numbered in table order from "S01" on; the letter keeps these keys apart from the "v" keys
    // of seedEveryType.
    std::snprintf(sortKey, sizeof sortKey, "S%02d", ++order);
    auto definition = records.seed("TavrixMetadataDefinition",
                                   definitionJson(customerId, field.name, sortKey, label(field.english, field.dutch),
                                                  field.valueType, field.inputType, Json::parse(field.settings)));
    const std::int64_t id = definition["id"].get<std::int64_t>();
    content.showcaseDefinitionIds.push_back(id);
    // A value without marks passes through these four calls unchanged, while "[<dna>]" becomes
    // "[57]" for shop id 57. "<dna>" does not match inside "<dnafolder>", because its closing
    // bracket is part of the mark.
    std::string value = replaced(field.value, "<dnafolder>", content.dnaFolderId);
    value = replaced(value, "<dna>", content.shopFileId);
    // The folder links of this file point to the folder it lies in.
    value = replaced(value, "<folder>", content.showcaseFolderId);
    // The file serves as its own attachment and template, which works because it already has an id
    // when the loop starts.
    value = replaced(value, "<template>", content.showcaseFileId);
    rows.push_back(Json{{"customerId", customerId},
                        {"belongsToId", content.showcaseFileId},
                        {"definitionId", id},
                        {"key", field.name},
                        {"value", value},
                        {"type", field.valueType}});
  }
  // record still has the id from its first seeding; the definitions and rows are added to it
  // before it is seeded again.
  record["metadataDefinitionIds"] = content.showcaseDefinitionIds;
  record["metadata"] = std::move(rows);
  records.seed("TavrixFile", std::move(record));
  storage.files[storage.filePath(customerId, content.showcaseFileId)] = FakeViewerExamples::pdfOfPages({"Every field"});
  // The blocks are stored under the showcase file's own id, because that is the file its field
  // sjabloon points to.
  storage.templateBlocks[content.showcaseFileId] = {{"Titel", "Text"}, {"Logo", "Image"}, {"Achterkant", "PDF"}};
}

// content must come from seedDemoContent for the same customer, since the DNA folder, the shop
// definitions and the viewer examples are taken from it. Folders that exist are used again, but
// files are seeded at each call without a look for earlier ones.
FakeFileSystemTree seedFileSystemDemoTree(FakeRecordStore& records, FakeStorage& storage, std::int64_t customerId,
                                          const FakeDemoContent& content) {
  FakeFileSystemTree tree;
  // A folder of that name under the parent, the one there is when there is one.
  auto root = [&](Json parent, const char* name) {
    // Customer, name and parent must all match, so a folder of the same name elsewhere is not
    // taken. A record without a parentId compares as null and so counts as a top-level folder.
    for (const auto& f : records.records("TavrixFolder")) {
      if (f.value("customerId", 0) == customerId && f.value("name", "") == name &&
          f.value("parentId", Json()) == parent) {
        return f["id"].get<std::int64_t>();
      }
    }
    // parent is moved only here, after the last comparison that needs it.
    return records.seed("TavrixFolder", folder(customerId, std::move(parent), name))["id"].get<std::int64_t>();
  };
  // The record is seeded before its bytes are stored, because the storage path contains the new
  // id.
  auto put = [&](std::int64_t parent, const std::string& name, const std::string& type, const std::string& bytes) {
    auto stored = records.seed("TavrixFile", file(customerId, parent, name, type));
    storage.files[storage.filePath(customerId, stored["id"].get<std::int64_t>())] = bytes;
  };
  tree.beeldbank = root(nullptr, "Beeldbank");
  tree.shop = root(nullptr, "Shop");
  tree.help = root(nullptr, "Help");
  // The id of Shop is the parent here, so that folder has to be found or made first.
  tree.posters = root(Json(tree.shop), "Posters");
  // The id is not kept: nothing is put into this folder, so it stays empty.
  root(Json(tree.shop), "Folders");
  // The stored bytes of an example of the viewers, so that each file of the
  // tree opens in its viewer with real content.
  auto example = [&](const char* type) {
    // A type without an example, or one whose bytes are not in storage, gives an empty text, so
    // the file is still seeded but has no contents.
    const auto id = content.viewerExamples.files.find(type);
    if (id == content.viewerExamples.files.end()) return std::string();
    const auto bytes = storage.files.find(storage.filePath(customerId, id->second));
    // Returns a copy of the bytes, so put can add entries to the same map without disturbing them.
    return bytes == storage.files.end() ? std::string() : bytes->second;
  };
  put(tree.beeldbank, "strand.jpg", "", FakeViewerExamples::jpegPicture(960, 640, "Strand"));
  put(tree.beeldbank, "bakkerij.jpg", "", FakeViewerExamples::jpegPicture(800, 800, "Bakkerij"));
  put(tree.beeldbank, "logo.png", "", example("png"));
  put(tree.beeldbank, "banner.svg", "", example("svg"));
  // The same example serves this flyer and both posters; each of them stores its own copy under
  // its own path.
  put(tree.shop, "Flyer A5.pdf", "blocks", example("pdf"));
  put(tree.shop, "Poster weekaanbieding.ltx", "lettrix", "{\"pages\":[]}");
  put(tree.shop, "Nieuwsbrief.html", "email", "<p>Nieuws</p>");
  put(tree.shop, "Imposition 4-up.json", "imposition", "{\"sheets\":4}");
  // put returns no record, so the new file is found again by its name. The loop variable is a
  // copy, so the template reaches the store only through the seed call below.
  for (auto record : records.records("TavrixFile")) {
    if (record.value("name", "") != "Imposition 4-up.json") continue;
    giveImpositionTemplate(record);
    records.seed("TavrixFile", std::move(record));
  }
  // The file type is left empty, so the extension in the name is all that the record says about
  // the kind of file.
  put(tree.shop, "Prijslijst.xml", "", "<prices/>");
  put(tree.shop, "Lees mij.md", "", "# Shop\nThe shop's files.");
  put(tree.shop, "Instructie.mp4", "", example("video"));
  put(tree.shop, "Tarieven.json", "", "{\"tarief\":1}");
  put(tree.shop, "Opmerkingen.txt", "", "Notes");
  put(tree.shop, "Huisstijl.ttf", "", example("font"));
  put(tree.posters, "Poster lente.pdf", "blocks", example("pdf"));
  put(tree.posters, "Poster zomer.pdf", "blocks", example("pdf"));
  put(tree.help, "Handleiding.md", "", "# Help\nHow the files and folders work.");
  // Adds a shop for each of two regions: 0413 becomes "Bakkerij Utrecht" in noord and 0520 becomes
  // "Bakkerij Breda" in zuid.
  for (auto [name, city] : {std::pair{"0413", "Utrecht"}, std::pair{"0520", "Breda"}}) {
    auto shop = file(customerId, content.dnaFolderId, name, "json");
    // Attaches the definitions that seedDemoContent made, so none are seeded a second time.
    shop["metadataDefinitionIds"] = content.definitionIds;
    auto stored = records.seed("TavrixFile", std::move(shop));
    Json rows = Json::array();
    for (const auto& field : kFields) {
      std::string value = field.value;
      // Only the branch name and the region differ from kFields; the other values, the street
      // included, equal those of shop 0412. The comparisons go through std::string because two
      // char pointers would be compared by address.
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
