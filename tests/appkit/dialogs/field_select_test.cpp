// The field selection dialog without a screen: which definitions it offers
// and in which order, what a change hands over, and the column sets kept
// under names.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "appkit/dialogs/field_select/zq_field_select_dialog.h"
#include "appkit/dialogs/field_select/zq_field_select_lists.h"
#include "appkit/dialogs/zq_list_filter_saved_entries.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/lists/list_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each definition seeded here stands for one reason to be offered or left out, and the tests
// compare names instead of records. lists() builds a new object per call with "name" as the fixed
// column, so a change made through one object can't reach the next case.
class FieldSelectTest : public ListFixture {
 public:
  void SetUp() override {
    addDefinition(11, "name", "TextInput");
    addDefinition(12, "description", "TextInput");
    addDefinition(13, "B", "CheckBox");
    // "B" and "a" differ in case so that the order tells two sortings apart: by character code the
    // list reads B, a, description, while ignoring case it would read a, B, description.
    addDefinition(14, "a", "IntegerInput");
    addDefinition(15, "retired", "TextInput", std::nullopt, false);
    // Registered without a viewer; unknown; on folders only.
    addDefinition(16, "shopField", "ShopMetadataFieldComboBox");
    addDefinition(17, "unknown", "NoSuchInput");
    addDefinition(18, "approved", "LockedByApprovalCheckBox");
    startSession();
  }
  static std::vector<std::string> names(const std::vector<ZQFieldSelectLists::Definition>& definitions) {
    std::vector<std::string> out;
    for (const auto& d : definitions) out.push_back(d->name);
    return out;
  }
  ZQFieldSelectLists lists(std::vector<std::string> fields) {
    return ZQFieldSelectLists(*definitions, "TavrixFile", {"name"}, std::move(fields));
  }
};

// "approved" turns up in no expected available list, though it is accepted as a chosen name in the
// last case: the two lists apply different tests to the same definition.
TEST_F(FieldSelectTest, OffersTheClassesShowableDefinitionsByNameAndTheChosenInColumnOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> fields;
    std::vector<std::string> available;
    std::vector<std::string> chosen;
  } cases[] = {
      {"nothing chosen: capitals before small letters", {}, {"B", "a", "description"}, {}},
      {"chosen in their order, not offered again", {"description", "B"}, {"a"}, {"description", "B"}},
      // An excluded, inactive, viewerless, unknown or missing name is not shown
      // among the chosen; a folder-only field is (the class is not asked there).
      {"only showable chosen names are shown",
       {"name", "retired", "shopField", "unknown", "gone", "approved", "a"},
       {"B", "description"},
       {"approved", "a"}},
  };
  for (const auto& c : cases) {
    auto l = lists(c.fields);
    EXPECT_EQ(names(l.available()), c.available) << c.what;
    EXPECT_EQ(names(l.chosen()), c.chosen) << c.what;
    // The names given in are kept raw: in the last case fields() still returns all seven although
    // chosen() shows two.
    EXPECT_EQ(l.fields(), c.fields) << c.what << ": the names stay until a change";
  }
}

TEST_F(FieldSelectTest, AChangeHandsOverTheChosenNamesOnlyAndTheStartStaysForCancel) {
  auto l = lists({"name", "description"});
  // "name" is fixed, so chosen() holds description alone, and available() holds B and a. Adding
  // the front one therefore hands over description and B, and "name" drops out because it was
  // never among the shown records.
  auto chosen = l.chosen();
  auto added = l.available();
  std::vector<std::shared_ptr<IDatabaseObject>> items{chosen.begin(), chosen.end()};
  items.push_back(added.front());
  l.setChosen(items);
  EXPECT_THAT(l.fields(), ElementsAre("description", "B")) << "the fixed name given in is gone";
  EXPECT_THAT(l.originalFields(), ElementsAre("name", "description"));
  EXPECT_THAT(names(l.available()), ElementsAre("a"));
  // setFields() replaces the whole choice and doesn't add to it: description and B are gone
  // afterwards.
  l.setFields({"a"});
  EXPECT_THAT(names(l.chosen()), ElementsAre("a"));
}

class FieldSetsTest : public ListFixture {
 public:
  // The middle of this key is the name opened() passes to the saved entries, so the two must be
  // changed together.
  static constexpr const char* kName = "zq-list-field-select-saved-zq-file-system-app-Bakery-gtk";
  void SetUp() override { startSession(); }
  // Every call reads the stored text anew through a fresh object, so what a test sees has gone
  // through the settings and not through memory left from the save.
  std::unique_ptr<ZQListFilterSavedEntries> opened() {
    auto saved =
        std::make_unique<ZQListFilterSavedEntries>("zq-file-system-app-Bakery", settings, ZQFieldSelectSets::kPrefix);
    // The load finishes on the fixture's clock, so time has to move before the entries are read.
    auto loading = saved->load();
    advance(10);
    return saved;
  }
  // Goes through opened() so that the sets stored earlier are loaded before the new one is
  // written; a replaced name takes that set out in the same save.
  void save(const std::string& name, std::vector<std::string> fields, std::optional<std::string> replaced = {}) {
    opened()->saveField(name, "names", Value::stringList(fields), "List<String>", replaced);
  }
  // The one state the separate opened() objects share.
  MemorySettings settings;
};

TEST_F(FieldSetsTest, ASetIsADummyRecordWhoseNamesComeBackAndASavedNameReplacesTheClickedSet) {
  save("Short", {"description", "regio"});
  const auto stored = nlohmann::json::parse(settings.cookies[kName]);
  const auto row = stored["definitions"][0]["metadata"][0];
  EXPECT_EQ(stored["definitions"][0]["__className__"], "TavrixDummyRecord");
  EXPECT_EQ(row["key"], "names");
  EXPECT_EQ(row["type"], "List<String>");
  // The list is stored as JSON text inside the JSON document, hence the comparison with a string
  // and not with an array.
  EXPECT_EQ(row["value"], R"(["description","regio"])");

  save("a", {"x"});
  // Short and a are stored at this point. Saving Long in place of Short leaves two sets, not
  // three, and Long sorts before a because capitals come first.
  save("Long", {"regio"}, std::string("Short"));
  auto saved = opened();
  std::vector<std::string> names;
  for (const auto& e : saved->sorted()) names.push_back(e->name);
  EXPECT_THAT(names, ElementsAre("Long", "a"));
  EXPECT_THAT(saved->sorted().front()->getStrings("names"), ElementsAre("regio"));
}

TEST_F(FieldSetsTest, NothingStoredListsNoSets) { EXPECT_THAT(opened()->entries(), IsEmpty()); }

}  // namespace
}  // namespace tavrix::testing
