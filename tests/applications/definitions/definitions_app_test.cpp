// The metadata definitions application on the record administration frame,
// against the fake service: its drawer, Add with and without the joker
// definition, Edit of the definition named "active", the user connectors'
// payloads and the JSON export with link paths.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "applications/definitions/zq_metadata_definitions_app.h"
#include "core/json/json_blob.h"
#include "core/models/record_stores/metadata_definitions_store.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/applications/admin/admin_fixture.h"

namespace tavrix::testing {
namespace {

// Runs the definitions app's commands against a fake service and checks what reaches the user:
// drawer entries, launched slideouts with their JSON payloads, saved exports and reports. A test
// first seeds definitions, then calls openDefinitions, which adds the user groups, starts the
// session and opens the app. Selection changes and commands go to the state it returns, and the
// outcome is read from lists that the fixture shares, such as launched and saved. The export tests
// seed their own link definitions and answer the path look-ups themselves.
class MetadataDefinitionsAppTest : public AdminFixture {
 public:
  // The definitions of a definition's own fields; 910 "colour" a plain one.
  void seedFieldDefinitions() {
    // 901 is kept out of the list that Add sends and of the list for editing 901 itself, but is in
    // the list for editing 910.
    seedDefinitionNamed(901, "active", "CheckBox");
    seedDefinitionNamed(902, "name");
    seedDefinitionNamed(903, "inputType");
    seedDefinitionNamed(904, "batchEditable", "CheckBox");
    seedDefinitionNamed(905, "sortKey");
    seedDefinitionNamed(906, "settings", "JsonProperty");
    seedDefinitionNamed(910, "colour");
  }
  void seedJoker() {
    // The joker is recognised by its name "*". Its metadataDefinitionIds name the fields a new
    // definition takes over: 903 is "inputType" and 906 is "settings". The sort key "zz" is the
    // counter-example, since 905 is not listed.
    auto joker = definition(920, "*", "TextArea", "zz");
    joker->settings = JsonBlob::fromMap(Value::map({{"rows", Value(3)}}));
    joker->metadataDefinitionIds = std::vector<std::int64_t>{903, 906};
    joker->userGroupIds = std::vector<std::int64_t>{501, 502};
    seed(joker);
    // Counted by hand because the record goes in through seed and not through seedDefinitionNamed.
    ++seededDefinitions;
  }
  // Call it after the definitions are seeded. The customer name "Acme" given here returns in the
  // name of the export file.
  ZQRecordAdminState& openDefinitions() {
    seedGroup(501, kCustomer, "Alpha", "first");
    seedGroup(502, kCustomer, "Beta", "second");
    startAs({"admin"}, "Acme", 2);
    return open(metadataDefinitionsAppConfig(), definitions);
  }
  std::vector<std::string> drawerIds() const {
    std::vector<std::string> ids;
    for (const auto* e : state->drawerEntries()) ids.push_back(e->id);
    return ids;
  }
  // With at, a slideout that was not launched ends the test with an exception instead of an
  // invalid read.
  nlohmann::json payloadOf(std::size_t i) const { return nlohmann::json::parse(launched.at(i)->payload); }
};

TEST_F(MetadataDefinitionsAppTest, TheDrawerOffersWhatTheSelectionAllows) {
  seedFieldDefinitions();
  auto& s = openDefinitions();
  EXPECT_EQ(drawerIds(), std::vector<std::string>{"add"});
  s.ON_SelectionChanged({910});
  // The parentheses around the braced list keep the macro from taking its commas as argument
  // separators.
  EXPECT_EQ(drawerIds(), (std::vector<std::string>{"edit", "add", "duplicate", "users", "userGroups", "export"}));
  s.ON_SelectionChanged({910, 902});
  // "duplicate" goes away as soon as two records are selected; the other entries stay.
  EXPECT_EQ(drawerIds(), (std::vector<std::string>{"edit", "add", "users", "userGroups", "export"}));
}

TEST_F(MetadataDefinitionsAppTest, AddWithoutAJokerNamesTheDefinitionAndCarriesItsFieldDefinitions) {
  seedFieldDefinitions();
  auto& s = openDefinitions();
  run(s.run("add", nl()));
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched[0]->componentTag, "zq-metadata-definition-record-editor-slideout");
  EXPECT_TRUE(launched[0]->fullWidth);
  EXPECT_TRUE(launched[0]->modal);
  auto added = payloadOf(0);
  EXPECT_EQ(added["name"], "Metadata-definitie");
  EXPECT_EQ(added["customerId"], kCustomer);
  // 901 "active", 906 "settings" and the plain 910 are seeded as well and must stay out.
  EXPECT_EQ(added["metadataDefinitionIds"], nlohmann::json::parse("[902,903,904,905]"));
}

TEST_F(MetadataDefinitionsAppTest, AddWithAJokerTakesOverItsListedFieldsAndGroupsWithAnEmptyName) {
  seedFieldDefinitions();
  seedJoker();
  auto& s = openDefinitions();
  run(s.run("add", en()));
  ASSERT_EQ(launched.size(), 1u);
  auto added = payloadOf(0);
  EXPECT_EQ(added["name"], "");
  EXPECT_EQ(added["active"], true);
  EXPECT_EQ(added["inputType"], "TextArea");
  EXPECT_EQ(added["settings"], nlohmann::json::parse(R"({"rows":3})"));
  EXPECT_EQ(added["userGroupIds"], nlohmann::json::parse("[501,502]"));
  // Not connected to the joker: its own.
  EXPECT_EQ(added["sortKey"], nullptr);
  // The joker's own list, 903 and 906, selects what is copied and does not become the list of the
  // new definition.
  EXPECT_EQ(added["metadataDefinitionIds"], nlohmann::json::parse("[902,903,904,905]"));
}

TEST_F(MetadataDefinitionsAppTest, EditOfTheDefinitionNamedActiveShowsNoActiveField) {
  seedFieldDefinitions();
  auto& s = openDefinitions();
  s.ON_SelectionChanged({901});
  run(s.run("edit", en()));
  s.ON_SelectionChanged({910});
  run(s.run("edit", en()));
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_TRUE(launched[0]->fullWidth);
  EXPECT_EQ(payloadOf(0)["metadataDefinitionIds"], nlohmann::json::parse("[902,903,904,905]"));
  // 901 comes second, after 902, so the list is not in id order.
  EXPECT_EQ(payloadOf(1)["metadataDefinitionIds"], nlohmann::json::parse("[902,901,903,904,905]"));
}

TEST_F(MetadataDefinitionsAppTest, UsersAndUserGroupsOpenTheirConnectors) {
  seedFieldDefinitions();
  auto& s = openDefinitions();
  s.ON_SelectionChanged({910});
  run(s.run("users", en()));
  // 910 stays locked while its connector is open.
  s.ON_SelectionChanged({902, 903, 904});
  run(s.run("userGroups", en()));
  ASSERT_EQ(launched.size(), 2u);
  EXPECT_EQ(launched[0]->componentTag, "zq-user-connector-slideout");
  // Compared as text, so the order of the keys counts too. One record travels with its label and
  // "@rid", several with an "ids" list.
  EXPECT_EQ(launched[0]->payload, R"({"@class":"TavrixMetadataDefinition","label":"colour","@rid":910})");
  EXPECT_FALSE(launched[0]->fullWidth);
  EXPECT_EQ(launched[1]->componentTag, "zq-batch-user-group-connector-slideout");
  EXPECT_EQ(launched[1]->payload, R"({"@class":"TavrixMetadataDefinition","ids":[902,903,904]})");
  EXPECT_EQ(calls("tavrixEntityLocks", "isLocked"), 2u);
  // The three records are locked with one call, not one by one.
  EXPECT_EQ(calls("tavrixEntityLocks", "lockMultiple"), 1u);
}

class DefinitionsExportTest : public MetadataDefinitionsAppTest {
 public:
  void SetUp() override {
    auto logo = definition(930, "logo", "FileLink", "30");
    logo->settings = JsonBlob::fromMap(Value::map({{"defaultValue", Value(42)}}));
    logo->inputValidation = JsonBlob::fromMap(Value::map({{"type", Value("integer")}, {"default", Value(42)}}));
    // Group 777 and definition 999 have no record, which tests that the export drops references it
    // cannot name.
    logo->userGroupIds = std::vector<std::int64_t>{501, 777};
    logo->metadataDefinitionIds = std::vector<std::int64_t>{902, 999};
    seed(logo);
    auto archive = definition(931, "archive", "FolderLink", "31", false);
    archive->settings = JsonBlob::fromMap(Value::map({{"defaultValue", Value(7)}}));
    seed(archive);
    seededDefinitions += 2;
    seedDefinitionNamed(902, "name");
    // The id is noted before the failure is thrown, so a failed look-up is listed too. The flag
    // failPaths is read at the time of the call, so a test may set it after SetUp.
    service.handle("tavrixFilePersister", "getPathFragment", [this](const fake::CallRequest& r) -> fake::Json {
      lookedUp.push_back(r.intArgument("fileId"));
      if (failPaths) throw fake::ServiceFailure{500, "gone"};
      return "/Beeldbank/logo.png";
    });
  }
  std::vector<std::int64_t> lookedUp;
  bool failPaths = false;
};

TEST_F(DefinitionsExportTest, LinkDefaultsBecomePathsAndReferencesNames) {
  auto& s = openDefinitions();
  s.ON_SelectionChanged({930, 931});
  run(s.run("export", en()));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].first, "Acme_metadata_definitions_2024-03-05_14-07-09-123456.json");
  // File 42 is the default in both settings and inputValidation, yet its path is asked for once.
  EXPECT_EQ(lookedUp, std::vector<std::int64_t>{42});
  EXPECT_EQ(calls("tavrixFolderPersister", "getPathFragment"), 0u) << "an inactive folder link is not looked up";
  const auto document = nlohmann::json::parse(saved[0].second);
  ASSERT_EQ(document.size(), 2u);
  const auto& logo = document[0];
  EXPECT_EQ(logo["settings"]["defaultValue"], "/Beeldbank/logo.png");
  EXPECT_EQ(logo["inputValidation"]["default"], "/Beeldbank/logo.png");
  // 501 becomes "Alpha" and the unknown 777 disappears; below, 902 becomes "name" and 999
  // disappears.
  EXPECT_EQ(logo["userGroupIds"], nlohmann::json::parse(R"(["Alpha"])"));
  EXPECT_EQ(logo["metadataDefinitionIds"], nlohmann::json::parse(R"(["name"])"));
  EXPECT_EQ(logo["@class"], "TavrixMetadataDefinition");
  EXPECT_TRUE(logo.contains("createdAt"));
  for (const char* key : {"id", "version", "customerId", "createdBy", "copyOfId"}) EXPECT_FALSE(logo.contains(key)) << key;
  // The inactive folder link's default 7 is written as null, not as the bare id.
  EXPECT_TRUE(document[1]["settings"]["defaultValue"].is_null());
  // Shows that the document is indented by two spaces.
  EXPECT_NE(saved[0].second.find("\n  {"), std::string::npos);
}

TEST_F(DefinitionsExportTest, AFailingPathLookUpEndsTheExportWithAReport) {
  failPaths = true;
  auto& s = openDefinitions();
  s.ON_SelectionChanged({930});
  run(s.run("export", en()));
  // One failing path gives up the whole export: no partial file is saved, and the user gets a
  // single report.
  EXPECT_TRUE(saved.empty());
  EXPECT_EQ(reported, 1);
}

}  // namespace
}  // namespace tavrix::testing
