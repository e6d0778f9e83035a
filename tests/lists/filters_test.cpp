// The list filters: the search box's match test and its timing, the rows of
// the condition filter, and the brand list's search.

#include <gmock/gmock.h>

#include "core/json/json_blob.h"
#include "core/models/shared/app_helpers.h"
#include "core/types/zq_uuid_factory.h"
#include "lists/brand/zq_brand_list.h"
#include "lists/filters/zq_list_filter_list.h"
#include "lists/filters/zq_list_filter_list_item.h"
#include "lists/filters/zq_list_filter_simple.h"
#include "protocol/records/tavrix_file.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/lists/list_fixture.h"
#include "ui/scaffold/desktop/zq_list_filter_sheet_model.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;

// The fixed date and id are relied on by tests below: the date is searched for as 2024-03-05, and
// the id becomes part of the cache key of a link text.
std::shared_ptr<TavrixFile> named(const std::string& name, std::int64_t id = 17) {
  auto f = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
  f->id = id;
  f->name = name;
  f->version = 3;
  f->createdAt = DateTime::utc(2024, 3, 5);
  return f;
}

// The caller normalises the typed text before matching, as the search box's filter below also
// expects of its shared search text. The record's own text is normalised by the match itself:
// "Café" is found by "cafe" and by "CAFE".
TEST(ListFilterSimpleMatchTest, TheSearchTextIsFoundWithoutDiacriticsOrCase) {
  struct Case {
    const char* name;
    const char* typed;
    bool found;
  };
  const Case cases[] = {
      {"cafe", "CAFE", true},   {"cafe", "Café", true},  {"Café", "cafe", true},   {"Café au lait", "AU L", true},
      {"poster", "flyer", false}, {"", "anything", true},  // a record without a name passes every search
      {"poster", "tavrixfile", true},                       // the class name is part of the text
      {"poster", "2024-03-05", true},                       // the wire form's dates
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQListFilterSimpleMatch::matches(*named(c.name), ZQListFilterSimpleMatch::normalise(c.typed), "", nullptr),
              c.found)
        << c.name << " / " << c.typed;
  }
}

TEST(ListFilterSimpleMatchTest, TheValueTextHoldsTheScalarFieldsOfTheWireFormInItsOrder) {
  auto file = named("Flyer A5");
  file->setField("colour", Value(std::string("Rood")));
  file->metadataDefinitionIds = std::vector<std::int64_t>{4, 5};
  // What the wire form's decoded map holds, key by key.
  std::vector<std::string> expected{"rood", "label", "flyer a5"};
  const auto wire = file->toMap();
  for (const auto& [key, value] : *wire) {
    // Lists, maps and the two metadata keys carry no searchable text of their own and are left
    // out.
    if (key == "metadata" || key == "metadataDefinitionIds" || value.isList() || value.isMap()) continue;
    const std::string text = ZQListFilterSimpleMatch::normalise(value.isString() ? value.asString() : value.toString());
    // A text that is already there is not repeated: when the loop reaches the name, "flyer a5" is
    // found and skipped.
    if (std::find(expected.begin(), expected.end(), text) == expected.end()) expected.push_back(text);
  }
  std::string joined;
  for (const auto& t : expected) joined += (joined.empty() ? "" : ",") + t;
  EXPECT_EQ(ZQListFilterSimpleMatch::itemValuesAsString(*file, "Label"), joined);
}

class ListFilterSimpleTest : public ListFixture {
 public:
  void SetUp() override { startSession(); }
};

TEST_F(ListFilterSimpleTest, AFilterReadsTheTextWhenItRunsAndTheCacheOfLinkTexts) {
  // The test and the filter hold the same Shared object, so a search text or cached link text set
  // later counts at the filter's next run, without a new filter.
  auto shared = std::make_shared<ZQListFilterSimpleFilter::Shared>();
  shared->cache = std::make_shared<SimpleCaching>(bus);
  ZQListFilterSimpleFilter filter(shared);
  std::vector<std::shared_ptr<TavrixFile>> files{named("poster", 1), named("flyer", 2)};
  // Without a search text both files pass.
  EXPECT_EQ(filter(files).size(), 2u);
  // Neither file says "bakkerij" itself, so nothing is found until the cache supplies it. The
  // cache key is the class name, an underscore and the record's id, so TavrixFile_2 reaches only
  // the flyer.
  shared->search = ZQListFilterSimpleMatch::normalise("Bakkerij");
  EXPECT_TRUE(filter(files).empty());
  // A link viewer showed the shop's name for the flyer.
  shared->cache->set("TavrixFile_2", Value(std::string("Bakkerij De Vries")));
  auto found = filter(files);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front()->name, "flyer");
}

// ---- The condition rows ----

TEST(ListFilterRowTest, AnEditChangesTheRowsConditionAndAClearedValueIsTheEmptyText) {
  using Editing = ZQListFilterListItem::Editing;
  // Each edit answers whether it changed the row. Clearing "abc" is a change; giving the empty
  // text straight after it is not, as the row already holds that text.
  Editing row(ListFilterObject(std::string("name"), "contains", Value(std::string("abc")), "id-1"));
  // A cleared editor gives no value: the empty text, which every record passes.
  EXPECT_TRUE(row.valueEdited(Value()));
  EXPECT_EQ(row.filter().value, Value(std::string("")));
  EXPECT_FALSE(row.filter().isValid());
  EXPECT_FALSE(row.valueEdited(Value(std::string(""))));
  EXPECT_TRUE(row.valueEdited(Value(std::string("flyer"))));
  EXPECT_EQ(row.filter().value, Value(std::string("flyer")));

  EXPECT_FALSE(row.conditionSelected(std::string("contains")));
  EXPECT_TRUE(row.conditionSelected(std::string("startsWith")));
  // No chosen condition means going back to "contains", which is a change here because the row was
  // at "startsWith".
  EXPECT_TRUE(row.conditionSelected(std::nullopt));
  EXPECT_EQ(row.filter().condition, "contains");

  // Another field clears the value; its definition's default takes its place.
  EXPECT_TRUE(row.fieldSelected("colour"));
  // The value is null here and not the empty text that a cleared editor leaves, so a row awaiting
  // a default can be told from one the user emptied.
  EXPECT_TRUE(row.filter().value.isNull());
  auto colour = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
  colour->name = "colour";
  colour->settings = JsonBlob::fromMap(Value::map({{"defaultValue", Value(std::string("rood"))}}));
  EXPECT_TRUE(row.defaultTaken(*colour));
  EXPECT_EQ(row.filter().value, Value(std::string("rood")));
  // With "rood" already in place a second call changes nothing and says so.
  EXPECT_FALSE(row.defaultTaken(*colour));

  row.fieldSearched();
  EXPECT_FALSE(row.filter().field);
}

TEST(ListFilterRowTest, ARowsReportReplacesItsConditionByIdAndAGoneRowIsDropped) {
  const std::vector<ListFilterObject> filters{ListFilterObject(std::string("name"), "contains", Value(std::string("a")), "1"),
                                              ListFilterObject(std::string("name"), "equals", Value(std::string("b")), "2")};
  // The copy keeps id "2" while its value changes, so it can only be found again by id, not by
  // comparing whole conditions.
  auto edited = filters[1];
  edited.value = Value(std::string("c"));
  auto changed = ZQListFilterList::changed(filters, edited);
  ASSERT_TRUE(changed);
  // The result is a new list with the one entry replaced at its old position; the list passed in
  // is const and stays as it was.
  EXPECT_EQ((*changed)[1].value, Value(std::string("c")));
  EXPECT_EQ((*changed)[0], filters[0]);
  auto gone = edited;
  gone.id = "3";
  // An id that is not in the list gives no result instead of an added condition, so a late report
  // from a removed row cannot bring it back. An empty list behaves the same.
  EXPECT_FALSE(ZQListFilterList::changed(filters, gone));
  EXPECT_FALSE(ZQListFilterList::changed({}, edited));
  EXPECT_THAT(ZQListFilterList::removed(filters, filters[0]), ElementsAre(filters[1]));
}

class ConditionSheetTest : public ListFixture {
 public:
  void SetUp() override { startSession(); }
  // A fixture member outlives the locals of the test body, and so the sheet that is given these
  // settings.
  MemorySettings settings;
};

TEST_F(ConditionSheetTest, RemovingTheLastConditionLeavesAnEmptyNameConditionUnderANewId) {
  ZQListFilterSheetModel sheet({.applicationSettingsName = "zq-users-app"}, settings, ZQUuidFactory::instance());
  // The result of open() is kept while the loop advances 10 ms, and the conditions are read only
  // after that.
  auto opening = sheet.open();
  advance(10);
  ASSERT_EQ(sheet.conditions().size(), 1u);
  // Taken by value on purpose: the removal changes the sheet's conditions, and the old id is still
  // needed for the comparison at the end.
  const auto only = sheet.conditions().front();
  sheet.removed(ZQListFilterList::removed(sheet.conditions(), only));
  // The sheet is given an empty list yet holds one condition afterwards, so there is always a row
  // to edit.
  ASSERT_EQ(sheet.conditions().size(), 1u);
  const auto& left = sheet.conditions().front();
  EXPECT_EQ(left.field, std::optional<std::string>("name"));
  EXPECT_EQ(left.condition, "contains");
  EXPECT_EQ(left.value, Value(std::string("")));
  EXPECT_NE(left.id, only.id);
  EXPECT_FALSE(left.id.empty());
}

// ---- The brand list ----

TEST(BrandListTest, ARowMatchesByItsNameWithoutDiacriticsOrCaseAfterTheBlanksAreTidied) {
  // The values play no part in matching; only the name does.
  BrandListItem row({.name = "Café Noir", .total = 12, .values = std::vector<std::int64_t>{1, 2}});
  struct Case {
    const char* typed;
    bool matches;
  };
  // The typed text is sought as one piece, not word by word. "  CAFÉ   noir " is tidied to "cafe
  // noir" and found, while "noir café" has the words in another order and is not.
  const Case cases[] = {{"", true}, {"cafe", true}, {"  CAFÉ   noir ", true}, {"noir café", false}, {"thee", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZQBrandList::ON_FilterMatch(row, ZQBrandList::filterText(c.typed)), c.matches) << c.typed;
  }
  // Tabs count as blanks, and a run of them becomes one space.
  EXPECT_EQ(ZQBrandList::filterText("  a \t  b  "), "a b");
  EXPECT_EQ(ZQBrandList::areaHeight(0, 160), 0);
  EXPECT_EQ(ZQBrandList::areaHeight(1, 160), 160);
  // The area grows with its rows up to three: five rows of 160 would take 800, but the height
  // stops at 480.
  EXPECT_EQ(ZQBrandList::areaHeight(5, 160), 480);
  // Items that are not a list give no result; nothing is thrown.
  EXPECT_FALSE(ZQBrandList::itemsOf(JsonBlob::fromMap(Value::map({{"items", Value(std::string("no list"))}}))));
}

}  // namespace
}  // namespace tavrix::testing
