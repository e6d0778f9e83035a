// What a record list decides without a screen: its fields and their titles,
// the records it lists, how a record is prepared for showing, the sort
// order, the status line and save and next.

#include <gmock/gmock.h>

#include <algorithm>

#include "core/labels/label_translations.h"
#include "core/models/lists/zq_paging_model.h"
#include "lists/zq_record_list_model.h"
#include "lists/zq_record_list_table.h"
#include "protocol/records/tavrix_file.h"
#include "tests/lists/list_fixture.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Three definitions are in place before the session starts, and the lists under test run over the
// fixture's files store. The tests play the part of the frame themselves: they hand a list its
// page reports through pageRecordsChanged and then ask what it decides.
class RecordListModelTest : public ListFixture {
 public:
  // The ids matter beyond this method: the transform test expects exactly 11, 12 and 13 among a
  // shown record's metadataDefinitionIds.
  void SetUp() override {
    addDefinition(11, "name", "TextInput");
    addDefinition(12, "active", "CheckBox");
    addDefinition(13, "description", "TextInput");
    startSession();
  }
  // fileList fills in the parent and the application id only where a test left them unset. The bus
  // in services() is a shared_ptr that owns nothing, so a list must not outlive the fixture.
  std::unique_ptr<ZQRecordListModel> listOf(ZQRecordListParams p) {
    return std::make_unique<ZQRecordListModel>(fileList(std::move(p)), services());
  }
};

TEST_F(RecordListModelTest, FieldsComeInTheirOrderOnceWithTheSystemFieldsFoundLastAndTheExcludedOnesLeftOut) {
  // This definition reaches the list only through its parameters, and no row below names it among
  // its fields. It is still expected in every result, after the configured fields.
  auto version = fakeDefinition("version", "TextInput");
  struct Case {
    std::vector<std::string> leading, fields, excluded;
    bool system;
    std::vector<std::string> shown;
  };
  // Row one names "name" both as leading and as field, and it is shown once. In row two the
  // exclusion wins over the leading place. In row three "fileType" is configured, so it keeps that
  // place and is not repeated among the system fields; in row four it is not, and comes at the
  // very end.
  const Case cases[] = {
      {{"name"}, {"name", "description"}, {}, false, {"name", "description", "version"}},
      {{"name"}, {"name", "description"}, {"name"}, false, {"description", "version"}},
      {{"name"}, {"description", "fileType"}, {}, true, {"name", "description", "fileType", "version", "_loginTime", "_persistTime"}},
      {{"name"}, {"description"}, {}, true, {"name", "description", "version", "_loginTime", "_persistTime", "fileType"}},
  };
  // The two active records carry one system field each, so finding both shows that the fields are
  // gathered over the records and not read from the first one.
  auto a = file(1001, {}, kFolder);
  a->setField("_persistTime", Value(std::string("2024-03-05")));
  auto b = file(1002, {}, kFolder);
  b->setField("_loginTime", Value(std::string("2024-03-06")));
  // The rows of an inactive record are not looked at.
  auto c = file(1003, {}, kFolder);
  c->active = false;
  c->setField("_fileDrop", Value(std::string("x")));
  for (const auto& f : {a, b, c}) records.seed("TavrixFile", json(*f));
  settle(files->fetch(Value(kFolder)));
  for (const auto& row : cases) {
    auto list = listOf({.leadingFields = row.leading, .fields = row.fields, .fakeMetadataDefinitions = {version},
                        .excludedFields = row.excluded, .showSystemFields = row.system});
    // Only the unfiltered ids are given. The system fields are found all the same, so they do not
    // depend on what a search or the page shows.
    list->pageRecordsChanged({.unfiltered = {1001, 1002, 1003}, .filtered = {}, .page = {}});
    EXPECT_EQ(list->fieldsToRender(), row.shown) << ::testing::PrintToString(row.fields);
    // Without a chosen order the list sorts by its first shown field, which is "description" in
    // row two, where "name" is excluded.
    EXPECT_EQ(list->orderBy(), row.shown.front());
  }
}

TEST(RecordListTitlesTest, AFieldWithoutDefinitionIsTitledByItsSystemNameOrMarkedUnknown) {
  struct Case {
    const char* field;
    const char* english;
    const char* dutch;
  };
  // The file type has the same title with and without the underscore. A name that is not known is
  // put between asterisks in either language, so it stands out in the header.
  const Case cases[] = {
      {"_loginTime", "Last login", "Laatste login"},
      {"_persistTime", "Last modified", "Laatste bewerking"},
      {"fileType", "Filetype", "Bestandstype"},
      {"_fileType", "Filetype", "Bestandstype"},
      {"_fileDrop", "FileDrop", "FileDrop"},
      {"_systemDummy", "", ""},
      {"x", "** x **", "** x **"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQRecordListModel::translateSystemField(appTextEN(), c.field), c.english) << c.field;
    EXPECT_EQ(ZQRecordListModel::translateSystemField(appTextNL(), c.field), c.dutch) << c.field;
  }
}

TEST_F(RecordListModelTest, TheStatusLineCountsAMultipleSelection) {
  auto multiple = listOf({.multipleSelect = true});
  auto single = listOf({.multipleSelect = false});
  // Both lists hold the same three ids, so the missing count of the single list comes from its
  // mode and not from an empty selection.
  for (auto* list : {multiple.get(), single.get()}) list->selectionChanged({1001, 1002, 1003});
  EXPECT_EQ(multiple->statusMessage("5 Files", appTextEN()), "5 Files, 3 Selected");
  EXPECT_EQ(multiple->statusMessage("5 Bestanden", appTextNL()), "5 Bestanden, 3 Geselecteerd");
  EXPECT_EQ(single->statusMessage("5 Files", appTextEN()), "5 Files");
  // An emptied selection drops the whole suffix; it does not read "0 Selected".
  multiple->selectionChanged({});
  EXPECT_EQ(multiple->statusMessage("5 Files", appTextEN()), "5 Files");
}

// A selected record leaves the selection when it leaves the list: saved
// inactive (unless inactive ones are shown), or gone from the parent since
// the report before. One the store has not brought yet (a default
// selection) and one that a search hides stay selected.
TEST_F(RecordListModelTest, SelectedRecordsThatLeaveTheListAreNamedToLeaveTheSelection) {
  for (std::int64_t id : {1001, 1002, 1003}) {
    auto f = file(id, {}, kFolder);
    f->active = id != 1002;
    records.seed("TavrixFile", json(*f));
  }
  settle(files->fetch(Value(kFolder)));
  auto list = listOf({.multipleSelect = true});
  auto shown = listOf({.showInactive = true, .multipleSelect = true});
  // 9999 is never seeded, so it plays the selected record that the store has not brought yet.
  const RecordIds selected{1001, 1002, 1003, 9999};
  for (auto* l : {list.get(), shown.get()}) {
    // The search leaves only 1003. 1001 is hidden but still among the unfiltered ids, so it stays
    // selected, while 1002 is named because it is inactive.
    l->pageRecordsChanged({.unfiltered = {1001, 1002, 1003}, .filtered = {1003}, .page = {1003}});
  }
  EXPECT_THAT(list->selectedThatLeft(selected), ElementsAre(1002));
  EXPECT_THAT(shown->selectedThatLeft(selected), ::testing::IsEmpty());

  // 1003 moved to another folder.
  for (auto* l : {list.get(), shown.get()}) {
    // A record counts as gone only by comparison with the report before: 1003 was unfiltered there
    // and is missing here. 9999 was in neither report, so it is still not named.
    l->pageRecordsChanged({.unfiltered = {1001, 1002}, .filtered = {1001}, .page = {1001}});
  }
  EXPECT_THAT(list->selectedThatLeft(selected), ElementsAre(1002, 1003));
  EXPECT_THAT(shown->selectedThatLeft(selected), ElementsAre(1003));
  EXPECT_THAT(list->selectedThatLeft({}), ::testing::IsEmpty());
}

TEST_F(RecordListModelTest, SaveAndNextOpensTheRecordAfterTheSavedOneOnItsPage) {
  auto list = listOf({.applicationId = "files-app"});
  auto paging = std::make_shared<ZQPagingModel>(5, ZQPagingModelParams{.take = 2});
  const RecordIds five{1, 2, 3, 4, 5};
  // With two to a page the pages are 1 2, 3 4 and 5, numbered from 0.
  paging->setData(five, {1, 1, 1, 1, 1}, five);
  // The move comes before pageIds is read below, so the report describes the last page, with
  // record 5 alone on it.
  paging->gotoLastPage();
  list->setPagingModel(paging);
  list->pageRecordsChanged({.unfiltered = five, .filtered = five, .page = paging->pageIds()});

  // After the last record the walk wraps round to the first, so the answer names page 0 although
  // the paging model stands on page 2.
  auto last = list->nextForEdit("files-app", 5);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->id, 1);
  EXPECT_EQ(last->page, 0);
  // Record 4 has index 3 in the filtered order, and 3 / 2 gives page 1.
  auto third = list->nextForEdit("files-app", 3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->id, 4);
  EXPECT_EQ(third->page, 1);
  // A save from another application is not this list's business, and a record that is not listed
  // has no successor. Both give an empty result.
  EXPECT_FALSE(list->nextForEdit("other-app", 3));
  EXPECT_FALSE(list->nextForEdit("files-app", 9));

  // With a single record, wrapping round would open the one just saved again, so there is no next.
  list->pageRecordsChanged({.unfiltered = {7}, .filtered = {7}, .page = {7}});
  EXPECT_FALSE(list->nextForEdit("files-app", 7));
}

// The frame's first report sets what it lists; later reports of other
// records, or of another order, open the first page (the frame and its
// selection stay).
TEST_F(RecordListModelTest, OtherFilteredIdsOpenTheFirstPageAfterTheFramesFirstReport) {
  auto list = listOf({});
  auto paging = std::make_shared<ZQPagingModel>(5, ZQPagingModelParams{.take = 2});
  const RecordIds five{1, 2, 3, 4, 5}, reversed{5, 4, 3, 2, 1};
  list->setPagingModel(paging);
  paging->setData(five, {1, 1, 1, 1, 1}, five);
  // The page is moved away from 0 first; otherwise a jump to the first page could not be told from
  // staying put.
  paging->gotoPage(2);
  list->pageRecordsChanged({.unfiltered = five, .filtered = five, .page = paging->pageIds()});
  EXPECT_EQ(paging->currentPage(), 2) << "the first report of a frame";
  list->pageRecordsChanged({.unfiltered = five, .filtered = five, .page = paging->pageIds()});
  EXPECT_EQ(paging->currentPage(), 2) << "the same records";
  paging->setData(reversed, {1, 1, 1, 1, 1}, five);
  // The same five records are reported and the unfiltered ids are unchanged. The order of the
  // filtered ids alone is enough to go back to page 0.
  list->pageRecordsChanged({.unfiltered = five, .filtered = reversed, .page = paging->pageIds()});
  EXPECT_EQ(paging->currentPage(), 0) << "another order";

  // A new frame's paging model starts over.
  auto next = std::make_shared<ZQPagingModel>(5, ZQPagingModelParams{.take = 2});
  // Setting a paging model makes the next report count as a first one. The order differs again
  // from the reversed one reported last, yet page 1 is kept.
  list->setPagingModel(next);
  next->setData(five, {1, 1, 1, 1, 1}, five);
  next->gotoPage(1);
  list->pageRecordsChanged({.unfiltered = five, .filtered = five, .page = next->pageIds()});
  EXPECT_EQ(next->currentPage(), 1);
}

TEST_F(RecordListModelTest, TheTransformAddsTheStandardDefinitionsToACopyOnce) {
  seedFiles({{1001, "a.pdf"}});
  auto stored = files->findById(1001);
  // The record already has 13, one of the standard definitions, so the test can see that it is not
  // added twice.
  stored->metadataDefinitionIds = std::vector<std::int64_t>{13};
  auto list = listOf({});
  auto shown = list->transformRecord(stored);
  ASSERT_TRUE(shown);
  EXPECT_NE(shown.get(), stored.get());
  EXPECT_THAT(*shown->metadataDefinitionIds, ElementsAre(13, 12, 11));
  // The store keeps the service's record, however often the list shows it.
  EXPECT_THAT(*stored->metadataDefinitionIds, ElementsAre(13));
  // Transforming a record that was already transformed adds nothing, because ids that are present
  // are skipped.
  EXPECT_THAT(*list->transformRecord(list->transformRecord(stored))->metadataDefinitionIds, ElementsAre(13, 12, 11));

  // A made-up definition joins by its id that is no record id.
  auto version = fakeDefinition("version", "TextInput");
  version->id = -4;
  // The names given here replace the standard ones: 12 and 11 are not added, 13 is already there,
  // and only -4 joins.
  auto made = listOf({.fakeMetadataDefinitions = {version}, .appendedDefinitionNames = {"version", "description"}});
  EXPECT_THAT(*made->transformRecord(stored)->metadataDefinitionIds, ElementsAre(13, -4));
  // A null record gives null back, so the result needs a check before use.
  EXPECT_FALSE(list->transformRecord(nullptr));
}

// The filter judges the record it is handed: these files are never seeded, and no page report
// comes first.
TEST_F(RecordListModelTest, InactiveRecordsAreListedOnlyWhenShown) {
  auto inactive = file(1001, {}, kFolder);
  inactive->active = false;
  auto active = file(1002, {}, kFolder);
  EXPECT_FALSE(listOf({.showInactive = false})->itemFilter(*inactive));
  EXPECT_TRUE(listOf({.showInactive = false})->itemFilter(*active));
  EXPECT_TRUE(listOf({.showInactive = true})->itemFilter(*inactive));
}

// A user of the group "print" (41) beside the group "sales" (42).
class RecordListGroupsTest : public ListFixture {
 public:
  void SetUp() override {
    seedGroup(41, kCustomer, "print", "Print");
    seedGroup(42, kCustomer, "sales", "Sales");
    startSession(2, std::vector<std::int64_t>{41});
  }
};

TEST_F(RecordListGroupsTest, ARecordWithUserGroupsIsListedForAMemberOfOneOfThem) {
  struct Case {
    const char* what;
    std::optional<std::vector<std::int64_t>> groups;
    bool listed;
  };
  // No groups and an empty list both mean that the record is open to everyone. Otherwise one
  // shared group is enough, at whatever place it stands in the list.
  const Case cases[] = {{"no groups", std::nullopt, true},
                        {"an empty list of groups", std::vector<std::int64_t>{}, true},
                        {"the user's group", std::vector<std::int64_t>{41}, true},
                        {"the user's group among others", std::vector<std::int64_t>{42, 41}, true},
                        {"another group only", std::vector<std::int64_t>{42}, false}};
  ZQRecordListModel list(fileList({}), services());
  for (const auto& c : cases) {
    auto f = file(1001, {}, kFolder);
    f->userGroupIds = c.groups;
    EXPECT_EQ(list.itemFilter(*f), c.listed) << c.what;
  }
}

TEST(RecordListSortTest, AFieldSortsByItsTextsByCodeUnitWithEmptyValuesAsAnAtSign) {
  std::vector<ModelPtr> records;
  for (const char* name : {"b", "", "10", "B", "9", "--"}) {
    auto f = IDatabaseObject::forClass<TavrixFile>(EntityClass::TavrixFile);
    f->name = name;
    records.push_back(f);
  }
  auto namesSortedBy = [&records](const RecordSorter& sorter) {
    // Each call sorts a fresh copy, so both directions start from the same input order and ties
    // can be compared.
    auto sorted = records;
    // The sorter answers with a signed number, and only a negative one means "before". Equal texts
    // answer 0, and the stable sort then leaves them in input order.
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return (*sorter)(a, b) < 0; });
    std::vector<std::string> names;
    for (const auto& r : sorted) names.push_back(std::static_pointer_cast<TavrixFile>(r)->name);
    return names;
  };
  // Empty and "--" read as "@": after the digits, before the capitals; "10" before "9".
  EXPECT_THAT(namesSortedBy(ZQRecordListModel::fieldSorter("name", true)), ElementsAre("10", "9", "", "--", "B", "b"));
  // Descending turns the comparison round and not the finished list, so the two records that read
  // as "@" keep their input order here too.
  EXPECT_THAT(namesSortedBy(ZQRecordListModel::fieldSorter("name", false)), ElementsAre("b", "B", "", "--", "9", "10"));
}

TEST(RecordListSortTest, ASecondClickOnATitleSortsDescendingAndAnotherTitleAscending) {
  struct Case {
    int clicked, sorted;
    bool ascending, expected;
  };
  // Clicking the sorted title flips the direction, so a third click is ascending again. The last
  // row shows that another title does not take over a descending order.
  const Case cases[] = {{1, 0, true, true}, {0, 0, true, false}, {0, 0, false, true}, {2, 0, false, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZQRecordListTable::ascendingAfterClick(c.clicked, c.sorted, c.ascending), c.expected)
        << c.clicked << " " << c.sorted << " " << c.ascending;
  }
}

// The keys that walk a table's rows: 12 rows, 5 of them in view.
TEST(RecordListCursorTest, TheKeysMoveTheCursorWithinTheRows) {
  struct Case {
    const char* key;
    std::optional<std::size_t> cursor;
    std::optional<std::size_t> expected;
  };
  // Without a cursor, End goes to the last row and the other moving keys tried go to the first,
  // even Page_Down. With one, a page is the 5 rows in view: 3 goes to 8, while 9 + 5 = 14 stops at
  // 11. Page_Up from 3 must stop at 0, since an unsigned 3 - 5 would wrap. A cursor of 40, beyond
  // the rows, is brought back to 11. Keys that do not move the cursor give no value, which differs
  // from staying on the same row.
  const Case cases[] = {{"Down", std::nullopt, 0},  {"Up", std::nullopt, 0},   {"Home", std::nullopt, 0},
                        {"End", std::nullopt, 11},  {"Page_Down", std::nullopt, 0},
                        {"Down", 3, 4},             {"KP_Down", 3, 4},         {"Down", 11, 11},
                        {"Up", 3, 2},               {"Up", 0, 0},              {"Home", 7, 0},
                        {"End", 2, 11},             {"Page_Down", 3, 8},       {"Page_Down", 9, 11},
                        {"Page_Up", 9, 4},          {"Page_Up", 3, 0},         {"Down", 40, 11},
                        {"Left", 3, std::nullopt},  {"space", 3, std::nullopt}, {"Tab", 3, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZQRecordListModel::cursorAfterKey(c.key, c.cursor, 12, 5), c.expected)
        << c.key << " from " << (c.cursor ? std::to_string(*c.cursor) : std::string("none"));
  }
  // An empty table has no row to name, and a last index of 0 - 1 would wrap to a huge number.
  EXPECT_EQ(ZQRecordListModel::cursorAfterKey("Down", std::nullopt, 0, 5), std::nullopt) << "no rows";
}

}  // namespace
}  // namespace tavrix::testing
