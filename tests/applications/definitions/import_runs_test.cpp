// The spreadsheet and JSON imports against the fake service, which reads the
// uploaded sheets, maps their rows through the import definition and answers
// with talkbacks: one import per file in upload order, the log, the record
// ids, the status line and table, the PDF rebuild and the second run of the
// JSON import.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include <sys/resource.h>

#include "appkit/imports/zq_import_runs.h"
#include "applications/definitions/zq_import_definition_document.h"
#include "core/json/json_object_v2.h"
#include "protocol/records/tavrix_import_definition.h"
#include "app/controller/session_notifications.h"
#include "core/events/app_events.h"
#include "protocol/messages/tavrix_storage_description_result.h"
#include "tests/applications/zq_file_system_app/file_system_fixture.h"
#include "tests/support/fake_service/fake_campaign_uploads.h"
#include "tests/support/fake_service/fake_imports.h"
#include "tests/support/fake_service/fake_spreadsheets.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix::testing {
namespace {

using Strings = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

// Runs the spreadsheet and JSON imports on a signed-in file system fixture and checks what they
// leave in the fake records, the log and the events. SetUp() signs in, seeds the target folder and
// the demo definition, and connects the service's notifications to the bus. A test then opens a
// run, places uploads between browseStart() and browseEnd(), starts the import and pumps until
// processing() is false. The bus listeners gather status lines and stops, while the service
// callbacks gather snack bar texts and formatted ids, so that tests can compare them afterwards.
class ImportRunsTest : public FileSystemFixture {
 public:
  // A status entry joins the application id and the message with a space, so a cleared message is
  // seen as "fs-app " with nothing behind the space.
  ImportRunsTest() {
    subscriptions.push_back(bus.on<StatusMessageEvent>().listen(
        [this](const std::shared_ptr<const StatusMessageEvent>& e) { status.push_back(e->applicationId + " " + e->message); }));
    subscriptions.push_back(bus.on<ZQApplicationStopEvent>().listen(
        [this](const std::shared_ptr<const ZQApplicationStopEvent>& e) { stopped.push_back(e->id); }));
  }
  // A test opens at most one of the two runs, hence the null checks. The runs are disposed while
  // the notifications that feed the bus still exist.
  ~ImportRunsTest() override {
    if (sheetRun) sheetRun->dispose();
    if (jsonRun) jsonRun->dispose();
    notifications.reset();
  }
  void SetUp() override {
    startAs({"admin"});
    target = records.seedFolder(kCustomer, "Shops")["id"].get<std::int64_t>();
    definitionId = fake::seedImportDemo(records, kCustomer);
    // The service's talkbacks reach the bus as in a session.
    notifications = std::make_unique<SessionNotifications>(client, bus);
    notifications->subscribe();
    settleCalls();
  }
  ZQImportServices importServices() {
    // The client belongs to the fixture and the run only borrows it. The empty deleter keeps the
    // last shared pointer from deleting an object that was not allocated for it.
    return {.client = std::shared_ptr<Client>(&client, [](Client*) {}),
            .bus = busPtr(),
            .user = model,
            .files = files,
            .configuration = config,
            .locale = [] { return std::string("nl_NL"); },
            .newUuid = [this] { return uuids.newUuid(); },
            .snackBar = [this](const std::string& text) { snacks.push_back(text); },
            .formatter = [this](const std::vector<std::int64_t>& ids) {
              // Notes the ids and answers with a future that is already complete, so a run that
              // waits for the formatter goes on at once.
              formatted.push_back(ids);
              return engine::async::Future<void>::value();
            }};
  }
  // An upload of the bytes to the volatile storage, as the upload button reports it.
  UploadResponse uploaded(const std::string& name, const std::string& bytes) {
    // The bytes are stored under the same path that the description carries as pathFragment, which
    // is how the service finds them at import time. A second upload of the same name replaces the
    // first one's bytes.
    const std::string path = "volatile/" + name;
    storage.files[path] = bytes;
    UploadResponse r;
    r.success = true;
    r.name = name;
    r.size = static_cast<std::int64_t>(bytes.size());
    r.description = TavrixStorageDescriptionResult::create({.name = name, .customerId = kCustomer, .folderId = 0,
                                                            .storageId = TavrixFileStorageEnum::volatile_,
                                                            .pathFragment = path, .fileSize = r.size,
                                                            .uploadDescriptionData = "{}"});
    return r;
  }
  ZQSpreadsheetImportRun& openSheets(std::int64_t targetId) {
    sheetRun = std::make_shared<ZQSpreadsheetImportRun>(
        importServices(), ZQSpreadsheetImportRun::Parameters{.targetId = targetId, .applicationId = "fs-app"},
        "import-1", "fs-app");
    sheetRun->start();
    // The run learns the upload limit after start(). Waiting for a value above zero hands the test
    // a run that already knows its limit.
    pumpWithClock([&] { return sheetRun->maximumContentLength() > 0; });
    return *sheetRun;
  }
  void pumpUntil(const std::function<bool()>& done) { pumpWithClock(done); }
  std::vector<nlohmann::json> filesIn(std::int64_t folder) const {
    std::vector<nlohmann::json> out;
    // A file without a parentId counts as lying in folder 0. The records keep the order in which
    // the store lists them, which the tests rely on when they index the result.
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("parentId", nlohmann::json(0)) == folder) out.push_back(f);
    }
    return out;
  }
  // Gives a metadata value as text: a string as it is, anything else as its JSON, so the number 10
  // reads "10" and false reads "false". A missing row also gives "", so the result alone does not
  // tell an absent row from an empty one.
  static std::string row(const nlohmann::json& record, const std::string& key) {
    for (const auto& r : record.value("metadata", nlohmann::json::array())) {
      if (r.value("key", "") == key) return r["value"].is_string() ? r["value"].get<std::string>() : r["value"].dump();
    }
    return "";
  }

  // Shares the fixture's service, records and storage, so an import sees the seeded definitions
  // and uploaded bytes, and its new records show up in filesIn().
  fake::FakeImports imports{service, records, storage};
  std::unique_ptr<SessionNotifications> notifications;
  std::shared_ptr<ZQSpreadsheetImportRun> sheetRun;
  std::shared_ptr<ZQJsonImportRun> jsonRun;
  std::int64_t target = 0, definitionId = 0;
  Strings status, stopped, snacks;
  std::vector<std::vector<std::int64_t>> formatted;
};

// The first row holds the column names. The tests follow two cells through the demo definition:
// the city "Utrecht" ends as "UTRECHT" and the branch "305" as "0305".
const Rows kShops = {{"Name", "Branch", "City", "Manager"},
                     {"Shop Utrecht", "12", "Utrecht", "Anna"},
                     {"Shop Zwolle", "305", "Zwolle", "Carla"}};

// A workbook of a single member, deflated from nothing, whose directory
// claims it unpacks to `declared` bytes: some 150 bytes in all.
std::string workbookClaiming(std::uint32_t declared) {
  const std::string name = "xl/worksheets/sheet1.xml";
  // The length is given because the second byte is zero; without it the string would end after the
  // first byte.
  const std::string data("\x03\x00", 2);
  // Appends the lowest byte first, as the ZIP format stores its numbers: the value 20 in 2 bytes
  // becomes 0x14, 0x00.
  auto put = [](std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  std::string zip;
  // The local file header as pairs of value and width, 30 bytes together. The packed size is the
  // true 2, while the unpacked size is whatever the caller declares. With the 24 bytes of the name
  // and the 2 of data the member takes 56 bytes.
  for (auto [value, bytes] : std::initializer_list<std::pair<std::uint32_t, int>>{
           {0x04034b50, 4}, {20, 2}, {0, 2}, {8, 2}, {0, 2}, {0x21, 2}, {0, 4}, {2, 4}, {declared, 4},
           {static_cast<std::uint32_t>(name.size()), 2}, {0, 2}}) {
    put(zip, value, bytes);
  }
  zip += name + data;
  // The offset must be taken before the directory entry is appended, since the end record points
  // back to it; here it is 56.
  const auto directory = static_cast<std::uint32_t>(zip.size());
  // The directory entry repeats the declared size, so the header and the directory agree on the
  // false claim. Its last number is the offset of the member, 0, as the member opens the file.
  for (auto [value, bytes] : std::initializer_list<std::pair<std::uint32_t, int>>{
           {0x02014b50, 4}, {20, 2}, {20, 2}, {0, 2}, {8, 2}, {0, 2}, {0x21, 2}, {0, 4}, {2, 4}, {declared, 4},
           {static_cast<std::uint32_t>(name.size()), 2}, {0, 2}, {0, 2}, {0, 2}, {0, 2}, {0, 4}, {0, 4}}) {
    put(zip, value, bytes);
  }
  zip += name;
  // The entry's 46 bytes and the 24 of the name make 70.
  const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directory;
  // The end record counts one entry, then gives the directory's size and offset, 70 and 56. Its
  // own 22 bytes bring the workbook to 148, below the 200 the test allows.
  for (auto [value, bytes] : std::initializer_list<std::pair<std::uint32_t, int>>{
           {0x06054b50, 4}, {0, 2}, {0, 2}, {1, 2}, {1, 2}, {directorySize, 4}, {directory, 4}, {0, 2}}) {
    put(zip, value, bytes);
  }
  return zip;
}

// This is the highest resident size the process has reached, in KiB on Linux. It does not go down
// when memory is released, so a difference between two calls shows growth beyond the earlier peak,
// even if the memory was freed in between.
long peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// A workbook of some 150 bytes that claims to unpack to a gigabyte is refused
// before anything is unpacked, by the importer and by the sample rows,
// with a message that says so; the memory of the process stays where it was.
TEST(ImportSheetsTest, AWorkbookThatClaimsAGigabyteIsRefusedBeforeItIsUnpacked) {
  const std::string zip = workbookClaiming(1u << 30);
  ASSERT_LT(zip.size(), 200u);
  // Has to be read before the first attempt to open the workbook, or the growth would be part of
  // the baseline.
  const long before = peakResidentKiB();
  std::string refusal;
  EXPECT_TRUE(fake::readImportSheets("orders.xlsx", zip, &refusal).empty());
  EXPECT_NE(refusal.find("too large to import"), std::string::npos) << refusal;
  EXPECT_TRUE(fake::spreadsheetRows("orders.xlsx", zip, 10).empty());
  // Allows 100 MiB, about a tenth of the claimed gigabyte: enough for ordinary noise, too little
  // for the unpacked sheet.
  EXPECT_LT(peakResidentKiB() - before, 100 * 1024) << "KiB more at the peak";

  // A text sheet of more columns than an import reads is refused too.
  std::string wide;
  // Some 2000 cells in one row, well past the limit of 1024 that the message names.
  for (int c = 0; c < 2000; ++c) wide += "x,";
  refusal.clear();
  EXPECT_TRUE(fake::readImportSheets("wide.csv", wide + "\n", &refusal).empty());
  EXPECT_NE(refusal.find("1024 columns"), std::string::npos) << refusal;
}

TEST(ImportSheetsTest, EveryFormatReadsItsCellsAndTheTransformationsRunInOrder) {
  // The rows differ in what could shift a cell: quotes inside an unquoted cell, a separator inside
  // a quoted one, semicolons for commas, and an extension in capitals. In each case "Utrecht" must
  // still be the second cell of the second row.
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"a.csv", "Name,City\nShop \"A\",Utrecht\n"},
           {"a.csv", "Name;City\n\"Shop; A\";Utrecht\n"},
           {"a.TSV", "Name\tCity\nShop A\tUtrecht\n"},
           {"a.xlsx", fake::xlsxWorkbook({{"Name", "City"}, {"Shop A", "Utrecht"}})}}) {
    const auto sheets = fake::readImportSheets(name, bytes);
    ASSERT_EQ(sheets.size(), 1u) << name;
    ASSERT_EQ(sheets[0].size(), 2u) << name;
    EXPECT_EQ(sheets[0][1].at(1), "Utrecht") << name;
  }
  // Bytes that are no workbook give an empty result and not an exception.
  EXPECT_TRUE(fake::readImportSheets("a.xlsx", "not a workbook").empty());
  EXPECT_EQ(fake::readImportSheets("n.xlsx", fake::xlsxWorkbook({{"7"}}))[0][0][0], "7");
  // Traced for "bar": replace gives "bor", and its pair with an empty search changes nothing;
  // padding fills up to the seven characters of the template, "0000bor"; the suffix gives
  // "0000bor.txt"; the capitals come last and so reach the suffix too. The function names are
  // matched whatever their case.
  const auto t = nlohmann::json::parse(R"([
      {"function": "replace", "params": [{"search": "a", "replace": "o"}, {"search": "", "replace": "x"}]},
      {"function": "Padding", "params": [{"template": "0000000"}]},
      {"function": "suffix", "params": [{"text": ".txt"}]},
      {"function": "UPPERCASE", "params": []}])");
  EXPECT_EQ(fake::applyTransformations(t, "bar"), "0000BOR.TXT");
  // An entry without params is accepted, and the result is the JSON boolean true and not a text.
  EXPECT_EQ(fake::applyTransformations(nlohmann::json::parse(R"([{"function": "isempty"}])"), ""), true);
  EXPECT_EQ(Spreadsheet::getSupportedFileExtensions(), (Strings{"xlsx", "xlsm", "ods", "csv", "tsv"}));
}

// The service's import writes a row's values in the order of their field
// names, a later mapping entry of a name taking the place of an earlier one;
// a record that is there already takes its description beside its rows.
TEST(ImportSheetsTest, RowsComeInNameOrderAndALaterEntryOfANameWins) {
  using Json = nlohmann::ordered_json;
  // The fakes are built on one another, the service first, so they go away in the reverse order.
  // No client or session takes part in this test.
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  fake::FakeStorage storage{service, records};
  fake::FakeImports imports{service, records, storage};
  const std::int64_t folder = records.seedFolder(7, "Shops")["id"].get<std::int64_t>();
  auto entry = [](const char* column, const char* field) {
    return Json{{"column", column}, {"fieldname", field}, {"type", "string"}, {"value", ""}, {"use", true}};
  };
  // City and Branch both map to "city", and Branch comes later, so "Shop A" must end with "12" and
  // not "Utrecht". The name and description entries fill the record itself, which leaves two
  // metadata rows, city and manager.
  const Json fields = Json::array({entry("Name", "name"), entry("City", "city"), entry("Note", "description"),
                                   entry("Manager", "manager"), entry("Branch", "city")});
  // The entries are nested as text: dump() turns the list into a string, and that string is the
  // "value" inside the row's value object.
  const Json setting = {{"customerId", 7}, {"key", "fields"}, {"value", {{"value", fields.dump()}}}, {"type", "JsonBlob"}};
  const Json definition =
      records.seed("TavrixImportDefinition", {{"customerId", 7}, {"name", "Shops"}, {"metadata", Json::array({setting})}});
  // Has the name of the first sheet row and lies in the same folder, so the import must find and
  // update it. Only "Shop B" is new.
  const std::int64_t existing =
      records.seed("TavrixFile", {{"customerId", 7}, {"parentId", folder}, {"name", "Shop A"}, {"active", true}})["id"]
          .get<std::int64_t>();
  storage.files["volatile/shops.csv"] = "Name,City,Note,Manager,Branch\nShop A,Utrecht,Corner,Anna,12\nShop B,Zwolle,,Bram,305\n";
  fake::CallRequest request;
  request.arguments = {{"customerId", 7}, {"parentId", folder}, {"dryRun", false}, {"importDefinitionId", definition["id"]},
                       {"uploadResult", {{"name", "shops.csv"}, {"pathFragment", "volatile/shops.csv"}}},
                       {"talkbackAddress", "import-address"}};
  // Calls the handler directly, so the import has finished when it returns and the records can be
  // read without pumping.
  service.handler("tavrixSpreadsheetProcessor", "import")(request);

  const auto files = records.records("TavrixFile");
  ASSERT_EQ(files.size(), 2u);
  const struct {
    const char* name;
    const char* description;
    const char* city;
    const char* manager;
  } cases[] = {{"Shop A", "Corner", "12", "Anna"}, {"Shop B", "", "305", "Bram"}};
  for (const auto& c : cases) {
    // Looked up by name, so this check does not depend on the order of the stored files.
    const auto file = std::find_if(files.begin(), files.end(), [&](const Json& f) { return f["name"] == c.name; });
    ASSERT_NE(file, files.end()) << c.name;
    EXPECT_EQ((*file)["description"], c.description) << c.name;
    const Json& rows = (*file)["metadata"];
    ASSERT_EQ(rows.size(), 2u) << c.name;
    EXPECT_EQ(rows[0]["key"], "city") << c.name;
    EXPECT_EQ(rows[0]["value"], c.city) << c.name;
    EXPECT_EQ(rows[1]["key"], "manager") << c.name;
    EXPECT_EQ(rows[1]["value"], c.manager) << c.name;
  }
  EXPECT_EQ(records.find("TavrixFile", existing)->at("version"), 2) << "the record there is updated, not made again";
}

// A new record of a row reads back as the tree of that row: its own keys,
// its rows in name order (each value as its text, typed by its kind), its description,
// then the keys the store gives, with texts that need escapes or go beyond
// ASCII as they were; a dry run stores nothing.
// The service reads an import definition as the client writes it: the
// settings rows hold texts, and the "fields" row the JSON text of {"value":
// the entries' JSON text}; an import through it makes a record of each row.
TEST(ImportSheetsTest, ADefinitionAsTheClientWritesItMapsTheSheet) {
  using Json = nlohmann::ordered_json;
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  fake::FakeStorage storage{service, records};
  fake::FakeImports imports{service, records, storage};
  const std::int64_t folder = records.seedFolder(7, "Shops")["id"].get<std::int64_t>();
  // Built with the client's own record class and not as handwritten JSON, so the test breaks when
  // the client's form and the service's reading drift apart.
  auto written = IDatabaseObject::forClass<TavrixImportDefinition>(EntityClass::TavrixImportDefinition);
  written->customerId = 7;
  written->name = "Shops";
  written->setField("targetclass", "File");
  ZQImportDefinitionDocument::Entries entries;
  for (const auto& [column, field] : {std::pair{"Name", "name"}, std::pair{"City", "city"}}) {
    auto entry = JsonObjectV2::create();
    entry->set("column", column);
    entry->set("fieldname", field);
    entry->set("type", "string");
    entry->set("value", "");
    entry->set("use", true);
    entry->set("mandatory", true);
    entries.push_back(entry);
  }
  // Must come before toString(), as the record is serialised there and entries written later would
  // not reach the service.
  ZQImportDefinitionDocument::writeFields(*written, entries);
  // The definition goes through its JSON text on the way to the store, and the seeded copy
  // supplies the id that the request names.
  const Json definition = records.seed("TavrixImportDefinition", Json::parse(written->toString()));
  storage.files["volatile/shops.csv"] = "Name,City\nShop A,Utrecht\nShop B,Zwolle\nShop C,Delft\nShop D,Breda\n";
  fake::CallRequest request;
  request.arguments = {{"customerId", 7}, {"parentId", folder}, {"dryRun", false}, {"importDefinitionId", definition["id"]},
                       {"uploadResult", {{"name", "shops.csv"}, {"pathFragment", "volatile/shops.csv"}}},
                       {"talkbackAddress", "import-address"}};
  service.handler("tavrixSpreadsheetProcessor", "import")(request);
  const auto files = records.records("TavrixFile");
  ASSERT_EQ(files.size(), 4u);
  // The fourth file is the fourth sheet row, which shows that the records are made in sheet order.
  // Its first metadata row is the city, as the name went to the record itself.
  EXPECT_EQ(files[3]["name"], "Shop D");
  EXPECT_EQ(files[3]["metadata"][0]["value"], "Breda");
}

// Compares each record as one serialised text, so the order of the keys and the kind of each value
// count as much as the contents. A key added to new records must be added to the expected tree as
// well, at its right place.
TEST(ImportSheetsTest, ANewRecordReadsBackAsTheTreeOfItsRow) {
  using Json = nlohmann::ordered_json;
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  fake::FakeStorage storage{service, records};
  fake::FakeImports imports{service, records, storage};
  const std::int64_t folder = records.seedFolder(7, "Shops")["id"].get<std::int64_t>();
  // An entry with no column takes its fixed value for every row, which is how both records get the
  // same description.
  auto entry = [](const char* column, const char* field, const char* type, const char* fixed = "") {
    return Json{{"column", column}, {"fieldname", field}, {"type", type}, {"value", fixed}, {"use", true}};
  };
  // Covers a line break, quotes, a backslash, a tab, a control character and texts beyond ASCII.
  // The space after \x01 is needed: a hex escape runs on over hex digits, so the "ca" of the next
  // word would become part of it.
  const char* note = "line 1\nline \"2\" \\ tab\t\x01 caf\u00e9 \u6771\u4eac";
  // A second entry on the City column, under another field name, so both are kept. It turns the
  // cell into whether it is filled: "Utrecht" gives true, the empty cell of "Plain" gives false.
  Json flagged = entry("City", "filled", "boolean");
  flagged["transformations"] = Json::array({{{"function", "isnotempty"}}});
  const Json fields = Json::array({entry("Name", "name", "string"), entry("", "description", "string", note),
                                   entry("City", "city", "string"), entry("Count", "count", "integer"),
                                   entry("Ratio", "ratio", "float"), entry("Open", "open", "boolean"),
                                   entry("Empty", "empty", "string"), flagged});
  const Json setting = {{"customerId", 7}, {"key", "fields"}, {"value", {{"value", fields.dump()}}}, {"type", "JsonBlob"}};
  const Json definition =
      records.seed("TavrixImportDefinition", {{"customerId", 7}, {"name", "Shops"}, {"metadata", Json::array({setting})}});
  // Doubled quotes inside a quoted cell stand for one quote. The second row holds the cells that
  // do not convert: "x" as an integer becomes 0, an empty ratio 0.0, and "0" as a boolean false.
  storage.files["volatile/shops.csv"] =
      "Name,City,Count,Ratio,Open,Empty\n"
      "\"Caf\u00e9 \"\"\u00d8\"\" \\ \u6771\u4eac.PDF\",Utrecht,42,2.5,TRUE,\n"
      "Plain,,x,,0,\n";
  // Both runs send the same request apart from dryRun. Had the dry run stored anything, the real
  // run would update those records, and the expected version 1 would not hold.
  auto import = [&](bool dryRun) {
    fake::CallRequest request;
    request.arguments = {{"customerId", 7}, {"parentId", folder}, {"dryRun", dryRun},
                         {"importDefinitionId", definition["id"]},
                         {"uploadResult", {{"name", "shops.csv"}, {"pathFragment", "volatile/shops.csv"}}},
                         {"talkbackAddress", "import-address"}};
    service.handler("tavrixSpreadsheetProcessor", "import")(request);
  };
  import(true);
  EXPECT_EQ(records.count("TavrixFile"), 0u) << "a dry run stores nothing";
  import(false);

  const auto files = records.records("TavrixFile");
  ASSERT_EQ(files.size(), 2u);
  // Rows as the protocol has them: the record they belong to (0 while it
  // had no id) and the value as its text, typed by its kind.
  auto row = [](const char* key, const char* value, const char* type) {
    return Json{{"customerId", 7}, {"belongsToId", 0}, {"key", key}, {"value", value}, {"type", type}};
  };
  // The file type follows from the name: ".PDF" gives "pdf" in small letters, and a name without
  // an extension gives "data". The rows stand in name order, so "filled", mapped last, comes
  // before "open" and "ratio".
  const struct {
    const char* name;
    const char* fileType;
    Json rows;
  } cases[] = {
      {"Caf\u00e9 \"\u00d8\" \\ \u6771\u4eac.PDF", "pdf",
       Json::array({row("city", "Utrecht", "String"), row("count", "42", "int"), row("empty", "", "String"),
                    row("filled", "true", "bool"), row("open", "true", "bool"), row("ratio", "2.5", "double")})},
      {"Plain", "data",
       Json::array({row("city", "", "String"), row("count", "0", "int"), row("empty", "", "String"),
                    row("filled", "false", "bool"), row("open", "false", "bool"), row("ratio", "0.0", "double")})},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const Json& file = files[i];
    // The id and createdAt are taken from the record itself, as the test cannot predict them. A
    // record that lacked one would still fail, because the expected tree would have a key that the
    // record does not.
    Json expected = {{"customerId", 7},
                     {"name", c.name},
                     {"active", true},
                     {"createdAt", file.value("createdAt", "")},
                     {"parentId", folder},
                     {"fileType", c.fileType},
                     {"metadata", c.rows},
                     {"description", note},
                     {"version", 1},
                     {"id", file.value("id", Json())},
                     {"__className__", "TavrixFile"}};
    EXPECT_EQ(file.dump(), expected.dump()) << c.name;
  }
}

// Follows two uploads through the whole run, from the choice of a definition to the release of the
// lock. The folder is locked for the user at the start, and after dispose() the test waits until
// no lock is left.
TEST_F(ImportRunsTest, TwoSheetsImportOneAfterTheOtherIntoTheFolder) {
  locks.lock(kCustomer, "TavrixFolder", target, kUser);
  auto& run = openSheets(target);
  EXPECT_FALSE(run.canBrowse()) << "no import definition chosen";
  run.selectDefinition(definitionId);
  // Switched off here because a dry run stores nothing, and the checks below need the records.
  run.setDryRun(false);
  run.browseStart();
  run.upload(uploaded("shops.csv", "Name,Branch,City,Manager\nShop Utrecht,12,Utrecht,Anna\n"), en());
  run.upload(uploaded("shops.xlsx", fake::xlsxWorkbook(kShops)), en());
  run.browseEnd();
  ASSERT_EQ(run.files().size(), 2u);
  ASSERT_TRUE(run.canImport());
  run.import(en());
  pumpUntil([&] { return !run.processing(); });

  // One call per file, in upload order. Each names the run's own talkback address, which ties the
  // answers to this run.
  ASSERT_EQ(imports.calls.size(), 2u);
  EXPECT_EQ(imports.calls[0]["uploadResult"]["name"], "shops.csv");
  EXPECT_EQ(imports.calls[1]["uploadResult"]["name"], "shops.xlsx");
  EXPECT_EQ(imports.calls[0]["parentId"], target);
  EXPECT_EQ(imports.calls[0]["locale"], "nl_NL");
  EXPECT_EQ(imports.calls[0]["talkbackAddress"], run.talkbackAddress());
  // The first file made "Shop Utrecht"; the second updated it and made "Shop Zwolle".
  const auto made = filesIn(target);
  // Two files and not three: the two sheets hold three rows, but "Shop Utrecht" is in both and is
  // matched by name the second time.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]["name"], "Shop Utrecht");
  EXPECT_EQ(row(made[0], "city"), "UTRECHT");
  EXPECT_EQ(row(made[1], "branch"), "0305");
  EXPECT_EQ(run.recordIds().size(), 2u) << "the repeated id once";
  const std::string dashes(80, '-');
  // The reports follow one another, each closed by a line of 80 dashes. The second counts two rows
  // read, one created and one updated, which matches the shop that the first sheet had already
  // made.
  EXPECT_EQ(run.log(), "Ok\nRows read: 1\nItems created: 1\nItems updated: 0\nItems skipped: 0\nshops.csv: imported\n\n" +
                           dashes + "\nOk\nRows read: 2\nItems created: 1\nItems updated: 1\nItems skipped: 0\n"
                           "shops.xlsx: imported\n\n" + dashes + "\n");
  // Each burst of talkbacks reached the status line once, with its last message.
  pumpUntil([&] { return !status.empty() && status.back() == "fs-app Ready: shops.xlsx"; });
  // (The two files' bursts come one per file, or as one when the second
  // file's talkbacks follow within 30 ms.)
  EXPECT_LE(status.size(), 2u);
  // rfind with position 0 looks only at the start of the text, so this tests the prefix.
  for (const auto& s : status) EXPECT_EQ(s.rfind("fs-app Ready: ", 0), 0u) << s;
  EXPECT_TRUE(stopped.empty()) << "no template files: the slide-out stays open";
  run.dispose();
  // Disposing the run clears the status line, seen as the application id with an empty message.
  pumpUntil([&] { return status.back() == "fs-app "; });
  pumpUntil([&] { return locks.locks().empty(); });
}

// The report counts in the language of the slide-out the import started in.
TEST_F(ImportRunsTest, TheReportCountsInTheLanguageTheImportStartedIn) {
  locks.lock(kCustomer, "TavrixFolder", target, kUser);
  auto& run = openSheets(target);
  run.selectDefinition(definitionId);
  run.setDryRun(false);
  run.browseStart();
  run.upload(uploaded("shops.csv", "Name,Branch,City,Manager\nShop Utrecht,12,Utrecht,Anna\n"), appTextNL());
  run.browseEnd();
  run.import(appTextNL());
  pumpUntil([&] { return !run.processing(); });
  // Only the count lines are translated; "Ok" and the line with the file name read the same as in
  // the English report.
  EXPECT_EQ(run.log(), "Ok\nRijen gelezen: 1\nItems aangemaakt: 1\nItems bijgewerkt: 0\nItems overgeslagen: 0\n"
                       "shops.csv: imported\n\n" + std::string(80, '-') + "\n");
  run.dispose();
  pumpUntil([&] { return locks.locks().empty(); });
}

// The campaign's list goes through its definition's mapping as every sheet
// does: a field the list has no column for keeps its value.
TEST_F(ImportRunsTest, ACampaignListGoesThroughItsDefinitionsMapping) {
  fake::seedCampaignUploadDemo(records, kCustomer);
  fake::mapCampaignLists(records, kCustomer);
  std::int64_t campaign = 0;
  // The definition is found by its name. If none matches, the id stays 0 and the assertion below
  // stops the test before an import starts without a definition.
  for (const auto& d : records.records("TavrixImportDefinition")) {
    if (d.value("name", "") == "Campagne") campaign = d["id"].get<std::int64_t>();
  }
  ASSERT_GT(campaign, 0);
  // This row is seeded on the existing file and has no column in the list, so its 10 must survive
  // the update.
  const nlohmann::json amount = {{"customerId", kCustomer}, {"key", "campaignItemOrderAmount"}, {"value", 10}, {"type", "int"}};
  records.seed("TavrixFile", {{"customerId", kCustomer}, {"parentId", target}, {"name", "Kassabon.pdf"}, {"active", true},
                              {"fileType", "pdf"}, {"metadata", nlohmann::json::array({amount})}});
  auto& run = openSheets(target);
  run.selectDefinition(campaign);
  run.setDryRun(false);
  run.browseStart();
  run.upload(uploaded("list.csv", "name;campaignItemDescription;campaignItemOrder\nFlyer A5.pdf;Bij de kassa;false\n"
                                  "Kassabon.pdf;Bon;true\n"),
             en());
  run.browseEnd();
  run.import(en());
  pumpUntil([&] { return !run.processing(); });
  const auto items = filesIn(target);
  ASSERT_EQ(items.size(), 2u);
  // The seeded file comes first although the list names it second, because the import makes the
  // flyer only afterwards.
  EXPECT_EQ(items[0]["name"], "Kassabon.pdf");
  EXPECT_EQ(row(items[0], "campaignItemDescription"), "Bon");
  EXPECT_EQ(row(items[0], "campaignItemOrderAmount"), "10") << "no column, no change";
  EXPECT_EQ(items[1]["fileType"], "pdf");
  EXPECT_EQ(row(items[1], "campaignItemDescription"), "Bij de kassa");
  EXPECT_EQ(row(items[1], "campaignItemOrder"), "false") << "typed as the mapping says";
  // The new file has no amount to keep, so row() finds nothing and gives the empty text.
  EXPECT_EQ(row(items[1], "campaignItemOrderAmount"), "");
}

// The shops exist beforehand as "lettrix" files, so the import updates them and each needs its PDF
// made again. The test waits for the stop event and not for processing(), because it checks what
// happens after the import proper: one rebuild per file, a single message for both, then the
// close.
TEST_F(ImportRunsTest, TemplateFilesAreRebuiltOnTheServiceOncePerFileThenTheSlideOutCloses) {
  for (const char* name : {"Shop Utrecht", "Shop Zwolle"}) {
    records.seed("TavrixFile", {{"customerId", kCustomer}, {"parentId", target}, {"name", name},
                                {"active", true}, {"createdAt", "2025-01-01T00:00:00.000Z"}, {"fileType", "lettrix"}});
  }
  editing.consumers["lettrixGenerator"] = 1;
  auto& run = openSheets(target);
  run.selectDefinition(definitionId);
  run.setDryRun(false);
  run.browseStart();
  run.upload(uploaded("shops.xlsx", fake::xlsxWorkbook(kShops)), en());
  run.browseEnd();
  run.import(en());
  pumpUntil([&] { return !stopped.empty(); });
  EXPECT_EQ(stopped, Strings{"import-1"});
  Strings rebuilt;
  // Only entries that start with "lettrix " are counted, so other recorded calls do not disturb
  // the number.
  for (const auto& c : editing.calls) {
    if (c.rfind("lettrix ", 0) == 0) rebuilt.push_back(c);
  }
  EXPECT_EQ(rebuilt.size(), 2u);
  EXPECT_EQ(snacks, Strings{"Rebuilding PDF files on the server..."});
}

TEST_F(ImportRunsTest, TheStatusModelHoldsTheLatestCountsOfItsAddressOnly) {
  ZQSpreadsheetImportStatusModel model(bus, "mine");
  int notified = 0;
  model.addListener([&] { ++notified; });
  EXPECT_EQ(model.get().created, 0);
  // The foreign address goes first on purpose. When the model reports the second message, the
  // first has already been sent, so a single notification and a count of 2 instead of 9 show that
  // it was passed over.
  service.pushNotification("tavrixSpreadsheetProcessor",
                           {{"__className__", "TavrixSpreadsheetImportTalkback"}, {"talkbackAddress", "other"},
                            {"invalid", 0}, {"created", 9}, {"saved", 0}, {"failed", 0}, {"unhandled", 0}, {"message", ""}});
  service.pushNotification("tavrixSpreadsheetProcessor",
                           {{"__className__", "TavrixSpreadsheetImportTalkback"}, {"talkbackAddress", "mine"},
                            {"invalid", 1}, {"created", 2}, {"saved", 3}, {"failed", 4}, {"unhandled", 5}, {"message", "x"}});
  pumpUntil([&] { return notified > 0; });
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(model.get().created, 2);
  EXPECT_EQ(model.get().unhandled, 5);
  model.dispose();
}

TEST_F(ImportRunsTest, TwoJsonFilesImportInUploadOrderAndASecondImportSendsThemAgain) {
  // The run is held by the fixture, so the destructor disposes it even when an assertion ends the
  // test early.
  jsonRun = std::make_shared<ZQJsonImportRun>(importServices(), target, "json-1");
  auto& run = *jsonRun;
  run.start();
  // The log shows this placeholder until an import has reported.
  EXPECT_EQ(run.log(), "--");
  run.browseStart();
  run.upload(uploaded("a.json", R"([{"name": "Leiden", "city": "Leiden"}])"), en());
  // The second file has the other accepted form, an object with a "records" list instead of a bare
  // list. Its record without a name is the one counted invalid.
  run.upload(uploaded("b.json", R"({"records": [{"name": "Delft"}, {"city": "no name"}]})"), en());
  run.browseEnd();
  ASSERT_TRUE(run.canImport());
  auto first = run.import(en());
  // Waits for both the flag and the future, so that the log and the ids are complete before they
  // are compared and before a second import starts.
  pumpUntil([&] { return !run.processing() && first.isCompleted(); });
  ASSERT_EQ(imports.calls.size(), 2u);
  EXPECT_EQ(imports.calls[0]["storageDescription"]["name"], "a.json");
  EXPECT_EQ(imports.calls[1]["storageDescription"]["name"], "b.json");
  EXPECT_EQ(imports.calls[1]["targetId"], target);
  EXPECT_EQ(run.log(), "a.json: 1 created, 0 updated, 0 invalid\nb.json: 1 created, 0 updated, 1 invalid\n");
  EXPECT_EQ(run.files().size(), 2u) << "the uploads stay";
  auto second = run.import(en());
  pumpUntil([&] { return !run.processing() && second.isCompleted(); });
  ASSERT_EQ(imports.calls.size(), 4u);
  EXPECT_EQ(imports.calls[2]["storageDescription"]["name"], "a.json");
  // The second import replaces the log instead of adding to it. The same names now count as
  // updated, and the nameless record is invalid again.
  EXPECT_EQ(run.log(), "a.json: 0 created, 1 updated, 0 invalid\nb.json: 0 created, 1 updated, 1 invalid\n");
  // Four reports over two imports name only two records, so repeated ids are kept once.
  EXPECT_EQ(run.recordIds().size(), 2u);
  EXPECT_TRUE(stopped.empty()) << "the application stays open";
}

// Records of the wrong shape are counted invalid and named in the log; the
// service does not fail the import for them.
TEST_F(ImportRunsTest, AJsonFileWithValuesOfTheWrongTypeEndsWithTheInvalidRecordsNamed) {
  jsonRun = std::make_shared<ZQJsonImportRun>(importServices(), target, "json-1");
  auto& run = *jsonRun;
  run.start();
  run.browseStart();
  // Of the four records only "Gouda" is made, although its city is an object and its "open" a
  // number: the name alone decides. The 12, the bare 7 and the null name are the three invalid
  // ones.
  run.upload(uploaded("c.json", R"([{"name": 12}, {"name": "Gouda", "city": {"x": [1]}, "open": 9}, 7, {"name": null}])"),
             en());
  run.browseEnd();
  auto importing = run.import(en());
  pumpUntil([&] { return !run.processing() && importing.isCompleted(); });
  // Records are numbered from 1. The null name is counted but gets no line of its own, unlike the
  // number given as a name and the entry that is no object.
  EXPECT_EQ(run.log(),
            "c.json: 1 created, 0 updated, 3 invalid\nc.json, record 1: \"name\" is not a text\n"
            "c.json, record 3: not an object\n");
  EXPECT_EQ(run.recordIds().size(), 1u);
}

TEST_F(ImportRunsTest, AnUploadRefusedForItsSizeIsReportedAndNotListed) {
  auto& run = openSheets(0);
  run.selectDefinition(definitionId);
  run.browseStart();
  // Stands for an upload that the storage turned down: success is not set, there is no
  // description, and the size is one byte over the limit.
  UploadResponse refused;
  refused.name = "big.csv";
  refused.size = storage.maximumUploadContentLength + 1;
  run.upload(refused, en());
  run.browseEnd();
  EXPECT_TRUE(run.files().empty());
  // The report arrives through the event loop, so the test pumps for it, then checks that it came
  // exactly once.
  pumpUntil([&] { return !errors.empty(); });
  ASSERT_EQ(errors.size(), 1u);
  // Only the start is compared, as the text goes on after the bracket.
  EXPECT_EQ(errors[0].rfind("File too large (", 0), 0u) << errors[0];
}

}  // namespace
}  // namespace tavrix::testing
