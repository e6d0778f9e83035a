// The saved condition filters of a list: what the setting holds, what a
// save writes back, and what a load gives.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "appkit/dialogs/zq_list_filter_saved_entries.h"
#include "protocol/records/tavrix_dummy_record.h"
#include "tests/lists/list_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

// Works on one in-memory settings object that outlives the filter objects. Each call of opened()
// builds a new one over it, so a later step sees what an earlier save has written, as after
// closing and reopening the dialog.
class SavedFiltersTest : public ListFixture {
 public:
  // The key under which the entries are stored: the name given to the constructor in opened(),
  // with "zq-list-filter-edit-saved-" before it and "-gtk" after it.
  static constexpr const char* kName = "zq-list-filter-edit-saved-zq-list-filter-zq-users-app-gtk";
  void SetUp() override { startSession(); }

  std::unique_ptr<ZQListFilterSavedEntries> opened() {
    auto saved = std::make_unique<ZQListFilterSavedEntries>("zq-list-filter-zq-users-app", settings);
    // The load finishes on virtual time, so the clock is moved before the object is handed out; a
    // save made earlier would not know the stored entries.
    auto loading = saved->load();
    advance(10);
    return saved;
  }
  std::vector<std::string> storedNames() {
    std::vector<std::string> names;
    const auto stored = nlohmann::json::parse(settings.cookies[kName]);
    for (const auto& entry : stored["definitions"]) names.push_back(entry["name"]);
    return names;
  }
  // One condition whose id is derived from its value, for example "id-third" for "third", so a
  // test can tell which save a loaded condition came from.
  static std::vector<ListFilterObject> conditions(const std::string& value) {
    return {ListFilterObject(std::string("name"), "contains", Value(value), "id-" + value)};
  }
  static std::vector<std::string> names(const std::vector<ZQListFilterSavedEntries::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e->name);
    return out;
  }
  MemorySettings settings;
};

TEST_F(SavedFiltersTest, SavingAsABAndAAgainReplacesAAndPutsItLast) {
  opened()->save("A", conditions("first"));
  opened()->save("B", conditions("second"));
  EXPECT_THAT(storedNames(), ElementsAre("A", "B"));
  opened()->save("A", conditions("third"));
  // The stored order is that of saving: replacing "A" removes its old entry and appends the new
  // one. sorted() orders by name independently of this, which gives "A" first again below.
  EXPECT_THAT(storedNames(), ElementsAre("B", "A"));

  auto saved = opened();
  EXPECT_THAT(names(saved->sorted()), ElementsAre("A", "B"));
  const auto& a = *saved->sorted().front();
  auto loaded = ZQListFilterSavedEntries::conditionsOf(a);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded.front().value, Value(std::string("third")));
  EXPECT_EQ(loaded.front().field, std::optional<std::string>("name"));
  EXPECT_EQ(loaded.front().id, "id-third");
}

TEST_F(SavedFiltersTest, AnEntryIsADummyRecordWithItsConditionsAsJsonText) {
  opened()->save("Open", conditions("pdf"));
  const auto stored = nlohmann::json::parse(settings.cookies[kName]);
  const auto entry = stored["definitions"][0];
  EXPECT_EQ(entry["__className__"], "TavrixDummyRecord");
  EXPECT_EQ(entry["id"], 0);
  EXPECT_EQ(entry["name"], "Open");
  EXPECT_EQ(entry["metadataDefinitionIds"], nlohmann::json::array());
  // The conditions are JSON text inside a string of the outer JSON, so they are encoded twice. The
  // exact text is compared, which fixes the order of the keys too.
  const auto row = entry["metadata"][0];
  EXPECT_EQ(row["__className__"], "TavrixDummyRecordMetadata");
  EXPECT_EQ(row["key"], "filters");
  EXPECT_EQ(row["type"], "JsonObject");
  EXPECT_EQ(row["value"], R"([{"field":"name","condition":"contains","value":"pdf","id":"id-pdf"}])");
}

TEST_F(SavedFiltersTest, ClickingAnEntryAndSavingUnderAnotherNameRenamesIt) {
  opened()->save("A", conditions("a"));
  opened()->save("B", conditions("b"));
  // The third argument names the entry that was clicked. It is removed and the new name is
  // appended, so "A", "B" becomes "B", "C".
  opened()->save("C", conditions("c"), std::string("A"));
  EXPECT_THAT(storedNames(), ElementsAre("B", "C"));
  // Names differing in case or by blanks are other entries.
  opened()->save("c ", conditions("d"));
  // Before this save the list is "B", "C", "c ". Only the exact match "C" is replaced and moved to
  // the end, and "c " keeps its place.
  opened()->save("C", conditions("e"));
  EXPECT_THAT(storedNames(), ElementsAre("B", "c ", "C"));
}

TEST_F(SavedFiltersTest, WhatCannotBeReadShowsNothingAndASaveKeepsTheOthersAsTheyWere) {
  for (const char* stored : {"", "not json", R"({"definitions": "none"})"}) {
    settings.cookies[kName] = stored;
    EXPECT_TRUE(opened()->entries().empty()) << stored;
  }
  // The first entry has text where "active" is a boolean in the second, and it carries no name. It
  // is left out on loading without taking the readable entry along, and the save below does not
  // write it back.
  settings.cookies[kName] =
      R"({"definitions":[{"__className__":"TavrixDummyRecord","active":"yes"},)"
      R"({"__className__":"TavrixDummyRecord","id":0,"active":true,"createdAt":"2025-09-01T08:00:00.000Z","customerId":0,)"
      R"("metadata":[],"metadataDefinitionIds":[],"name":"kept","userGroupIds":[],"version":0}]})";
  auto saved = opened();
  EXPECT_THAT(names(saved->entries()), ElementsAre("kept"));
  // An entry without metadata rows is still a valid entry; it simply has no conditions.
  EXPECT_TRUE(ZQListFilterSavedEntries::conditionsOf(*saved->entries().front()).empty());
  saved->save("new", conditions("x"));
  EXPECT_THAT(storedNames(), ElementsAre("kept", "new"));
}

}  // namespace
}  // namespace tavrix::testing
