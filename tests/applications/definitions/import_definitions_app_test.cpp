// The import definitions application on the record administration frame,
// against the fake service: its drawer, Add with the definitions of its own
// fields, Duplicate, the full-width slide-outs and the JSON export.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/definitions/zq_import_definitions_app.h"
#include "core/json/json_blob.h"
#include "core/events/app_events.h"
#include "core/json/json_text.h"
#include "core/models/record_stores/customer_scoped_stores.h"
#include "protocol/records/tavrix_import_definition.h"
#include "tests/applications/admin/admin_fixture.h"

namespace tavrix::testing {
namespace {

using Strings = std::vector<std::string>;

// Seeds two import definitions, three field definitions and one group, then drives the application
// through drawer runs and selections, reading the outcome from the recorded launches and saves.
// Each test begins with openImports(), since the state and the imports store exist only after it.
// It seeds the records, signs in, makes the store and only then fires the user event, so that the
// store is there to hear it. The frame is opened last, on that store.
class ImportDefinitionsAppTest : public AdminFixture {
 public:
  // The frame state was opened on the imports store, so it is disposed and let go first. The null
  // checks cover a test that ends before openImports() has set both.
  ~ImportDefinitionsAppTest() override {
    if (state) state->dispose();
    state.reset();
    if (imports) imports->dispose();
  }
  void seedImport(std::int64_t id, const std::string& name) {
    auto r = std::static_pointer_cast<TavrixImportDefinition>(
        IDatabaseObject::forClass(EntityClass::TavrixImportDefinition));
    r->id = id;
    r->customerId = kCustomer;
    r->name = name;
    r->version = 3;
    // Only group 501 is seeded, so 777 has no name to resolve to; the export test expects just
    // "Alpha" for this pair.
    r->userGroupIds = std::vector<std::int64_t>{501, 777};
    // The id 4 and customerId 9 are deliberately not zero: the export test can then tell cleared
    // values from ones that were never set.
    r->value = JsonBlob::fromMap(
        Value::map({{"fields", jsonDecode(R"([{"id": 4, "customerId": 9, "fieldname": "a"}])")}}));
    records.seed("TavrixImportDefinition", json(*r));
  }
  ZQRecordAdminState& openImports() {
    seedDefinitionNamed(901, "active", "CheckBox");
    seedDefinitionNamed(902, "name");
    seedDefinitionNamed(903, "value", "JsonProperty");
    seedGroup(501, kCustomer, "Alpha", "first");
    seedImport(41, "Orders");
    seedImport(42, "Products");
    startAs({"admin"}, "Acme", 1);
    imports = std::make_shared<ImportDefinitionsStore>(client, bus, model);
    // Made after the sign-in: told of the customer as the session's stores are.
    bus.fire(UserInfoModelEvent(model));
    return open(importDefinitionsAppConfig(), imports);
  }
  // Keeps the drawer's own order, so the comparisons check the position of the entries as well as
  // their presence.
  Strings drawerIds() const {
    Strings ids;
    for (const auto* e : state->drawerEntries()) ids.push_back(e->id);
    return ids;
  }
  // at() throws for a launch that did not happen, which fails the test instead of reading past the
  // end.
  nlohmann::json payloadOf(std::size_t i) const { return nlohmann::json::parse(launched.at(i)->payload); }

  std::shared_ptr<ImportDefinitionsStore> imports;
};

TEST_F(ImportDefinitionsAppTest, TheDrawerHasNoMetadataEntry) {
  auto& s = openImports();
  ASSERT_EQ(imports->length(), 2u);
  EXPECT_EQ(drawerIds(), Strings{"add"});
  s.ON_SelectionChanged({41});
  EXPECT_EQ(drawerIds(), (Strings{"edit", "add", "duplicate", "export"}));
  s.ON_SelectionChanged({41, 42});
  // A second selected record removes "duplicate" alone; edit and export still take several.
  EXPECT_EQ(drawerIds(), (Strings{"edit", "add", "export"}));
}

TEST_F(ImportDefinitionsAppTest, AddOpensANewDefinitionWithoutTheValueDefinition) {
  auto& s = openImports();
  run(s.run("add", nl()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-import-definition-record-editor-slideout");
  EXPECT_TRUE(launched[0]->fullWidth);
  EXPECT_TRUE(launched[0]->modal);
  const auto added = payloadOf(0);
  EXPECT_EQ(added["name"], "Import definitie");
  EXPECT_EQ(added["customerId"], kCustomer);
  // Definition 903, named "value", is left out for a new record, while the duplicate below does
  // list it.
  EXPECT_EQ(added["metadataDefinitionIds"], nlohmann::json::parse("[901,902]"));
  bool hasFields = false;
  for (const auto& row : added["metadata"]) hasFields = hasFields || row["key"] == "fields";
  EXPECT_TRUE(hasFields) << "the document's default rows";
}

TEST_F(ImportDefinitionsAppTest, DuplicateAndItemInfoOpenAtTheFullWidth) {
  auto& s = openImports();
  s.ON_SelectionChanged({42});
  run(s.run("duplicate", en()));
  // Asks for record 41 while 42 is selected: the viewer opens by the id passed in, and not as a
  // modal.
  run(s.ON_ItemInfo(41, en()));
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_TRUE(launched[0]->fullWidth);
  const auto copy = payloadOf(0);
  EXPECT_EQ(copy["name"], "Import definition");
  EXPECT_EQ(copy["id"], 0);
  // The source was seeded with version 3, so a 0 here shows that the copy starts over and keeps
  // its origin only in copyOfId.
  EXPECT_EQ(copy["version"], 0);
  EXPECT_EQ(copy["copyOfId"], 42);
  EXPECT_EQ(copy["metadataDefinitionIds"], nlohmann::json::parse("[901,902,903]"));
  EXPECT_FALSE(copy["metadata"].empty());
  EXPECT_EQ(launched[1]->componentTag, "zq-import-definition-record-viewer-slideout");
  EXPECT_TRUE(launched[1]->fullWidth);
  EXPECT_FALSE(launched[1]->modal);
}

TEST_F(ImportDefinitionsAppTest, TheExportClearsTheFieldListsBookkeeping) {
  auto& s = openImports();
  s.ON_SelectionChanged({41});
  run(s.run("export", en()));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].first, "Acme_import_definitions_2024-03-05_14-07-09-123456.json");
  const auto document = nlohmann::json::parse(saved[0].second);
  ASSERT_EQ(document.size(), 1u);
  EXPECT_EQ(document[0]["name"], "Orders");
  EXPECT_EQ(document[0]["value"]["fields"], nlohmann::json::parse(R"([{"id": 0, "customerId": 0, "fieldname": "a"}])"));
  EXPECT_EQ(document[0]["userGroupIds"], nlohmann::json::parse(R"(["Alpha"])"));
  EXPECT_EQ(document[0]["@class"], "TavrixImportDefinition");
  for (const char* gone : {"id", "version", "customerId", "createdAt", "copyOfId"}) {
    EXPECT_FALSE(document[0].contains(gone)) << gone;
  }
  // Without this check an empty list would pass the loop below untested.
  ASSERT_FALSE(document[0]["metadata"].empty());
  for (const auto& row : document[0]["metadata"]) {
    Strings keys;
    for (const auto& [k, v] : row.items()) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (Strings{"__className__", "key", "type", "value"}));
  }
  // The export must clear a copy: the record held by the store still has its field id 4
  // afterwards.
  EXPECT_EQ(imports->findById(41)->value->getObjects("fields")[0]->get("id").asInt(), 4);
}

}  // namespace
}  // namespace tavrix::testing
