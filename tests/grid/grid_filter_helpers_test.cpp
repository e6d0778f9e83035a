/*
 * Checks the helpers around the grid: filters, column sizing, column groups, clipboard text, key
 * events and row differences. Most of the filter tests compare two ways to one answer, testing
 * cell by cell as the yardstick and reading a search text kept with each row as the fast way.
 * Large grids bring in the threads that make those texts on a first filter, so such tests switch
 * the filter off between searches. Edited cells and changed columns must show in the next filter.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <mutex>
#include <set>
#include <thread>

#include "grid/helper/mosla_auto_size.h"
#include "grid/helper/mosla_column_group_helper.h"
#include "grid/helper/mosla_filter_helper.h"
#include "grid/helper/mosla_key_event_helper.h"
#include "grid/helper/mosla_row_diff.h"
#include "grid/helper/slices.h"
#include "grid/helper/mosla_platform_helper.h"
#include "grid_test_support.h"

namespace tavrix {
namespace {

using testing::GridHarness;
using testing::GridSpec;
using Strings = std::vector<std::string>;
using Kind = MoslaFilterType::Kind;

TEST(GridFilterTypeTest, TypesCompareTextsLiterallyOrByTheColumnType) {
  MoslaColumn text({.title = "T", .field = "t"});
  struct Case {
    Kind kind;
    const char* base;
    const char* search;
    bool match;
  };
  // The column holds text, so order is by characters: 10 comes before 9, and a comes after 9. The
  // dot in a.b is an ordinary character except for the regex type. Blanks alone count as empty.
  // The regex type heeds letter case, and a pattern that does not parse, such as a lone bracket,
  // matches nothing instead of throwing.
  const std::vector<Case> cases = {
      {Kind::contains, "xA.Bx", "a.b", true},   {Kind::contains, "axb", "a.b", false},
      {Kind::equals, "ABC", "abc", true},       {Kind::equals, "abc ", "abc", false},
      {Kind::startsWith, "Apple", "ap", true},  {Kind::endsWith, "Apple", "LE", true},
      {Kind::greaterThan, "10", "9", false},    {Kind::lessThan, "10", "9", true},
      {Kind::greaterThanOrEqualTo, "9", "9", true}, {Kind::lessThanOrEqualTo, "a", "9", false},
      {Kind::isEmpty, "", "", true},            {Kind::isEmpty, "   ", "", true},
      {Kind::isEmpty, "null", "", false},       {Kind::isNotEmpty, " x ", "", true},
      {Kind::regex, "Apple", "^A", true},       {Kind::regex, "apple", "^A", false},
      {Kind::regex, "(a", "(", false},
      // Letters beyond ASCII by the full case mapping; the Kelvin sign
      // lower-cases to an ASCII k.
      {Kind::contains, "GROẞE ÇAFÉ", "çafé", true}, {Kind::equals, "Zoë", "ZOË", true},
      {Kind::startsWith, "Éclair", "é", true},      {Kind::endsWith, "Łódź", "ÓDŹ", true},
      {Kind::contains, "5 kg", "\u212A", true},     {Kind::contains, "5 kg", "é", false},
  };
  for (const auto& c : cases) {
    const auto type = MoslaFilterType::of(c.kind);
    EXPECT_EQ(type->compare(c.base, c.search, text), c.match) << type->title() << " " << c.base << " / " << c.search;
  }
}

// Four rows with two cities of Delft, so that a filter on name and one on city pick different,
// overlapping rows.
GridSpec people() {
  return {.fields = {"name", "city"},
          .values = {{"Anna", "Delft"}, {"Bram", "Leiden"}, {"Carla", "Delft"}, {"Anton", "Gouda"}}};
}

TEST(GridFilterTest, FilterRowsJoinByAndAndAllColumnsByOr) {
  struct Case {
    const char* name;
    std::vector<MoslaFilterRowParams> rows;
    Strings shown;
  };
  // The name filter alone would show Anna and Anton and the city filter Anna and Carla; joined,
  // they leave Anna. Without a column field the search goes through the columns and one hit is
  // enough: le is found in Leiden, which shows Bram.
  const std::vector<Case> cases = {
      {"two columns must both hold",
       {{.columnField = "name", .filterValue = "an"},
        {.columnField = "city", .filterType = MoslaFilterType::of(Kind::equals), .filterValue = "delft"}},
       {"Anna"}},
      {"any column of an all-columns row", {{.filterValue = "le"}}, {"Bram"}},
      {"an empty value filters nothing", {{.columnField = "name", .filterValue = ""}}, {"Anna", "Bram", "Carla", "Anton"}},
  };
  for (const auto& c : cases) {
    GridHarness grid(people());
    std::vector<MoslaRowPtr> filterRows;
    for (const auto& row : c.rows) filterRows.push_back(MoslaFilterHelper::createFilterRow(row));
    grid.state->setFilterWithFilterRows(filterRows);
    EXPECT_EQ(grid.shownColumn("name"), c.shown) << c.name;
  }
}

TEST(GridFilterTest, UnfilterableColumnsAndEditedRows) {
  GridHarness grid(people());
  // Each of the four cities contains a d, so the empty result can come only from the switched-off
  // column, not from the search.
  grid.column(1)->enableFilterMenuItem = false;
  grid.state->setFilterWithFilterRows({MoslaFilterHelper::createFilterRow({.columnField = "city", .filterValue = "D"})});
  EXPECT_TRUE(grid.state->rows().empty()) << "a filter row on a column that cannot filter shows nothing";

  GridHarness edited(people());
  edited.state->setFilterWithFilterRows(
      {MoslaFilterHelper::createFilterRow({.columnField = "name", .filterValue = "an"})});
  ASSERT_EQ(edited.shownColumn("name"), (Strings{"Anna", "Anton"}));
  edited.current(0);
  edited.state->changeCellValue(edited.state->cellAt(0, *edited.column(0)), Value("Zoe"));
  // The same filter rows are set again. Zoe holds no an and would drop out if the edited row were
  // tested anew.
  edited.state->setFilterRows(edited.state->filterRows());
  EXPECT_EQ(edited.shownColumn("name"), (Strings{"Zoe", "Anton"})) << "an edited row stays until the next filter";
  // A null filter also clears the filter rows and the current cell, besides showing the four rows
  // again.
  edited.state->setFilter(nullptr);
  EXPECT_TRUE(edited.state->filterRows().empty());
  EXPECT_EQ(edited.state->rows().size(), 4u);
  EXPECT_EQ(edited.state->currentCell(), nullptr);
}

// A text filter over all columns reads each row's kept search text; it
// answers as testing cell by cell does, for every type, texts beyond
// ASCII, empty cells, a NUL inside a cell, texts of eight bytes and more
// and rows without such cells.
TEST(GridFilterTest, KeptSearchTextsAnswerAsTheCellsDo) {
  // The cell with the NUL is built with its length of 3, because a string made from the bare
  // literal would end at the a.
  GridHarness grid({.fields = {"name", "city"},
                    .values = {{"Anna", "Delft"},
                               {"ZOË", "Łódź"},
                               {"", "Gouda"},
                               {std::string("a\0b", 3), "x"},
                               {"Delft", "delft"},
                               {"AMSTERDAM Centraal", "ZUID-HOLLAND \u00C9\u00C9N"},
                               {"ABCDEFGH", "1234567"}}});
  // A row with no cells at all, not even empty ones, must also give the same answer both ways.
  MoslaRowPtr noCells = std::make_shared<MoslaRow>(MoslaCellMap{});
  grid.state->appendRows({noCells});
  std::vector<MoslaRowPtr> rows(grid.state->rows().begin(), grid.state->rows().end());
  const std::vector<MoslaColumnPtr> columns = grid.state->enabledFilterColumns();
  const std::vector<std::string> searches = {"a", "delft", "DELFT", "zoë", "łó", "", "b", "gouda", "x", "ft", "e", "centraal", "m c", "\u00E9\u00E9n", "abcdefgh", "7"};
  for (const auto& type : MoslaFilterType::all()) {
    for (const auto& search : searches) {
      const std::vector<MoslaRowPtr> filterRows = {
          MoslaFilterHelper::createFilterRow({.filterType = type, .filterValue = search})};
      // The two filters differ only in the third argument: without it the cells are tested, with
      // it the kept texts are used. The number passed is 7 here and 9 in a later test, and the
      // answers must not depend on it.
      auto byCells = MoslaFilterHelper::convertRowsToFilter(filterRows, columns);
      auto byTexts = MoslaFilterHelper::convertRowsToFilter(filterRows, columns, 7);
      for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(byTexts(rows[r]), byCells(rows[r])) << type->name() << " '" << search << "' row " << r;
      }
    }
  }
}

// The rows whose cells match the filter rows, tested cell by cell.
std::vector<MoslaRowPtr> matchingCells(const std::vector<MoslaRowPtr>& rows, const std::vector<MoslaRowPtr>& filterRows,
                                       const std::vector<MoslaColumnPtr>& columns) {
  // Called without the third argument, so this never reads kept texts and can judge the filters
  // that do. The result keeps the order of the given rows, so comparing with it checks the order
  // shown as well.
  auto byCells = MoslaFilterHelper::convertRowsToFilter(filterRows, columns);
  std::vector<MoslaRowPtr> matching;
  for (const auto& row : rows) {
    if (byCells(row)) matching.push_back(row);
  }
  return matching;
}

// The first filter over all columns of a large grid makes the rows' search
// texts on a few threads, leaving rows of other cells (numbers, here) to the
// loop; it shows the rows that testing cell by cell does: letter case in and
// beyond ASCII, empty and missing cells, a search that would span two cells.
TEST(GridFilterTest, FirstFilterOfManyRowsShowsWhatTheCellsMatch) {
  const std::vector<Strings> kinds = {
      {"Anna", "Delft", "4711"},         {"ZOË", "Łódź", "x"},  {"", "Gouda", ""},
      {"ab", "cd", "ef"},                {"GROẞE", "Straße 12", "\u00C9\u00C9N"},
      {"AMSTERDAM Centraal", "ZUID-HOLLAND", "1234567"}, {"Kelvin \u212A", "a", "b"}};
  std::vector<Strings> values;
  // The seven kinds repeat, so each kind occurs more than 1,400 times, spread over the whole
  // length of the grid.
  for (std::size_t r = 0; r < 10'000; ++r) values.push_back(kinds[r % kinds.size()]);
  GridHarness grid({.fields = {"name", "city", "code"}, .values = values});
  for (std::size_t r = 0; r < grid.rows->size(); ++r) {
    MoslaRow& row = *(*grid.rows)[r];
    // The steps 11 and 13 share no factor with the seven kinds, so numbers and missing cities fall
    // on rows of each kind. Row 5, for example, gets the number 5 as its code.
    if (r % 11 == 5) row.cells.find("code")->setValue(Value(static_cast<std::int64_t>(r % 100)));
    if (r % 13 == 6) {
      row.cells.remove("city");
      row.cellsChanged();
    }
  }
  // A copy of the row pointers, taken before filtering, gives the yardstick the full list whatever
  // the grid shows.
  const std::vector<MoslaRowPtr> rows = *grid.rows;
  const std::vector<MoslaColumnPtr> columns = grid.state->enabledFilterColumns();
  // The search bc must not find the row of ab, cd, ef: its letters meet only where two cells join.
  // The ß and ss searches check that folding the case does not turn one into the other in one way
  // of searching only.
  const Strings searches = {"a", "DELFT", "zoë", "ŁÓ", "bc", "5", "ss", "ß", "k", "één", "ab", "ef", "gouda 1", "x"};
  for (const Kind kind : {Kind::contains, Kind::equals, Kind::startsWith, Kind::endsWith}) {
    for (const std::string& search : searches) {
      const std::vector<MoslaRowPtr> filterRows = {
          MoslaFilterHelper::createFilterRow({.filterType = MoslaFilterType::of(kind), .filterValue = search})};
      // Off first, so that each filter is a first one.
      grid.state->setFilter(nullptr);
      grid.state->setFilterWithFilterRows(filterRows);
      const std::vector<MoslaRowPtr> expected = matchingCells(rows, filterRows, columns);
      const std::vector<MoslaRowPtr> shown(grid.state->rows().begin(), grid.state->rows().end());
      // Comparing inside EXPECT_TRUE makes a failure report the two counts instead of lists of
      // pointers.
      EXPECT_TRUE(shown == expected) << MoslaFilterType::of(kind)->name() << " '" << search << "': " << shown.size()
                                     << " rows shown, " << expected.size() << " match";
    }
  }
}

// The texts that the first filter made on threads, each in a block shared
// with other rows', serve the changes after it; a row whose cell changes
// makes its text anew, and the others keep theirs.
TEST(GridFilterTest, TextsOfTheFirstFilterServeTheChangesAfterIt) {
  const std::vector<Strings> kinds = {{"Anna", "Delft", "4711"}, {"Bram", "Gouda", "12"}, {"Carla", "Breda", "ab"}};
  std::vector<Strings> values;
  for (std::size_t r = 0; r < 10'000; ++r) values.push_back(kinds[r % kinds.size()]);
  GridHarness grid({.fields = {"name", "city", "code"}, .values = values});
  const std::vector<MoslaRowPtr> rows = *grid.rows;
  const std::vector<MoslaColumnPtr> columns = grid.state->enabledFilterColumns();
  // Filters the grid and compares it with the cells. The search has to match something, or two
  // empty lists would agree and prove nothing. Here the filter is not switched off first, so the
  // texts made earlier stay in use.
  auto shows = [&](const std::string& search) {
    const std::vector<MoslaRowPtr> filterRows = {MoslaFilterHelper::createFilterRow({.filterValue = search})};
    grid.state->setFilterWithFilterRows(filterRows);
    const std::vector<MoslaRowPtr> expected = matchingCells(rows, filterRows, columns);
    const std::vector<MoslaRowPtr> shown(grid.state->rows().begin(), grid.state->rows().end());
    EXPECT_FALSE(expected.empty()) << search;
    return shown == expected;
  };
  EXPECT_TRUE(shows("a"));
  // Every seventh row gets a new city. Seven shares no factor with the three kinds, so rows of
  // each kind change: row 0 had Delft, row 7 Gouda and row 14 Breda.
  for (std::size_t r = 0; r < rows.size(); r += 7) {
    rows[r]->cells.find("city")->setValue(Value(std::string("Zwolle ") + std::to_string(r)));
    rows[r]->cellsChanged();
  }
  // The search zwolle must find the new texts, while delft and gouda must find just the rows that
  // kept their city. An old text left on a changed row would show it under delft.
  for (const char* search : {"zwolle", "delft", "a", "zwolle 7", "gouda"}) EXPECT_TRUE(shows(search)) << search;
}

// Row texts are gathered, lower-cased and searched sixteen bytes at a time:
// texts of every length around those steps, capitals and letters beyond
// ASCII on either side of a step, the bytes next to the capitals, numbers,
// empty cells, a NUL deep in a long text, and cells longer than the room
// that rows share, both as the loop makes the texts and as the first
// filter does on its threads.
TEST(GridFilterTest, SearchTextsOfEveryLengthAnswerAsTheCellsDo) {
  // The marks @ and [ are the characters just before A and just after Z, so a range test that is
  // off by one while lower-casing would alter them.
  const std::string letters = "AbCdEfGhIjKlMnOpQrStUvWxYZ@[`{~0123456789";
  std::vector<Strings> values;
  // The first cell runs from no characters to all 41, which gives 42 rows.
  for (std::size_t n = 0; n <= letters.size(); ++n) values.push_back({letters.substr(0, n), "x", ""});
  // Each É takes two bytes in UTF-8 and the first one starts at byte n of its cell. At n = 15 it
  // lies across the sixteen-byte step. The number of Y after it varies from none, at n = 14, to
  // six.
  for (std::size_t n = 10; n <= 20; ++n) {
    values.push_back({std::string(n, 'x') + "\u00C9\u00C9N" + std::string(n % 7, 'Y'), "Zo\u00EB", "1234"});
  }
  // Taken before the long rows are added, so that the filling below repeats the 53 short rows and
  // not the long ones.
  const std::size_t shortRows = values.size();
  values.push_back({std::string(70'000, 'A') + "NEEDLE", "b", "c"});
  // The NUL is at byte 5,000 with a b behind it. A search for b must look past it, and one for qb
  // must fail because the NUL lies between the two letters.
  values.push_back({std::string(5'000, 'Q') + std::string("\0b", 2), "q", "\u0141\u00F3d\u017A"});
  values.push_back({std::string(3'000, 'y') + "\u00C9", "", std::string(17, 'Z')});
  // Enough rows for two threads; the long ones once.
  std::vector<Strings> many = values;
  for (std::size_t r = 0; many.size() < 8'500; ++r) many.push_back(values[r % shortRows]);
  GridHarness grid({.fields = {"a", "b", "c"}, .values = many});
  // Numbers: their text forms, read by the loop.
  for (std::size_t r = 1; r < grid.rows->size(); r += 5) {
    (*grid.rows)[r]->cells.find("c")->setValue(Value(static_cast<std::int64_t>(r)));
  }
  const std::vector<MoslaRowPtr> rows = *grid.rows;
  const std::vector<MoslaColumnPtr> columns = grid.state->enabledFilterColumns();
  // The searches of sixteen and seventeen letters differ by one byte around the step: the first
  // matches from the row of length 16 on, the second from 17. The 40 is found in the numbers, for
  // example in row 401.
  const Strings searches = {"a",  "ab", "bcd", "abcdefghijklmnop", "abcdefghijklmnopq", "@[", "`{~0", "yz@[`{~0123456789",
                            "x",  "xé", "xéén", "één", "éény", "zoë", "1234", "ZZZZZZZZZZZZZZZZZ", "aneedle",
                            "needle", "b", "q", "qb", "łódź", "yé", "40", "x\u00C9"};
  for (const auto& type : MoslaFilterType::all()) {
    for (const std::string& search : searches) {
      const std::vector<MoslaRowPtr> filterRows = {
          MoslaFilterHelper::createFilterRow({.filterType = type, .filterValue = search})};
      auto byCells = MoslaFilterHelper::convertRowsToFilter(filterRows, columns);
      auto byTexts = MoslaFilterHelper::convertRowsToFilter(filterRows, columns, 9);
      // The first 56 rows hold each length and the three long texts; the rows after them repeat
      // the short ones and are left to the filters of the grid below.
      for (std::size_t r = 0; r < values.size(); ++r) {
        EXPECT_EQ(byTexts(rows[r]), byCells(rows[r])) << type->name() << " '" << search << "' row " << r;
      }
    }
  }
  for (const Kind kind : {Kind::contains, Kind::equals, Kind::startsWith, Kind::endsWith}) {
    for (const std::string& search : searches) {
      const std::vector<MoslaRowPtr> filterRows = {
          MoslaFilterHelper::createFilterRow({.filterType = MoslaFilterType::of(kind), .filterValue = search})};
      // Without this the texts made for the previous search would be used again, and the threads
      // would make them only once in the whole loop.
      grid.state->setFilter(nullptr);
      grid.state->setFilterWithFilterRows(filterRows);
      const std::vector<MoslaRowPtr> expected = matchingCells(rows, filterRows, columns);
      const std::vector<MoslaRowPtr> shown(grid.state->rows().begin(), grid.state->rows().end());
      EXPECT_TRUE(shown == expected) << MoslaFilterType::of(kind)->name() << " '" << search << "': " << shown.size()
                                     << " rows shown, " << expected.size() << " match";
    }
  }
}

// A thread's share of the rows: no more threads than the processors that
// the process may run on, whatever the machine has.
TEST(GridSlicesTest, ThreadsAreNoMoreThanTheProcessorsTheProcessMayUse) {
  cpu_set_t mask;
  // The mask is kept for two uses: to find a processor that is allowed, and to put things back
  // afterwards.
  ASSERT_EQ(sched_getaffinity(0, sizeof(mask), &mask), 0);
  // Processor 0 may be outside the mask, for instance in a container, so the first one that is set
  // is looked up.
  int first = 0;
  while (!CPU_ISSET(first, &mask)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  // The limit applies to the calling thread, and threads started from it inherit it.
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  EXPECT_EQ(usableProcessors(), 1u);
  // The callback may run on several threads at once, so both containers are filled under a lock.
  std::mutex lock;
  std::set<std::thread::id> threads;
  std::vector<std::pair<std::size_t, std::size_t>> slices;
  // Slices of at least 16 would allow 100,000 rows to be split thousands of times, so one slice
  // can only come from the processor limit.
  forEachSlice(100'000, {.minSlice = 16}, [&](std::size_t from, std::size_t to) {
    std::lock_guard held(lock);
    threads.insert(std::this_thread::get_id());
    slices.emplace_back(from, to);
  });
  // Restored before the checks below, so that a failing one cannot leave later tests in this
  // process on a single processor.
  ASSERT_EQ(sched_setaffinity(0, sizeof(mask), &mask), 0);
  // The one slice ran on the calling thread itself; no other thread was used.
  EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(slices, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 100'000}}));
  // The count follows the restored mask, which shows that the earlier answer of 1 was not kept.
  EXPECT_EQ(usableProcessors(), static_cast<std::size_t>(CPU_COUNT(&mask)));
}

// What the grid filters by follows its rows and columns: an edited cell,
// a hidden and an inserted column.
TEST(GridFilterTest, KeptSearchTextsFollowCellsAndColumns) {
  GridHarness grid(people());
  auto filterBy = [&](const char* search) {
    grid.state->setFilterWithFilterRows({MoslaFilterHelper::createFilterRow({.filterValue = search})});
    return grid.shownColumn("name");
  };
  EXPECT_EQ(filterBy("delft"), (Strings{"Anna", "Carla"}));
  // With the filter off, row 1 is Bram again; under the filter the second row shown was Carla.
  grid.state->setFilter(nullptr);
  grid.state->changeCellValue(grid.state->cellAt(1, *grid.column(1)), Value("Delfzijl"));
  EXPECT_EQ(filterBy("delf"), (Strings{"Anna", "Bram", "Carla"}));
  // A hidden column no longer takes part in a search over the columns, so delf finds nothing
  // although the cells still hold it.
  grid.state->hideColumn(grid.column(1), true);
  EXPECT_EQ(filterBy("delf"), Strings{});
  grid.state->hideColumn(grid.column(1), false);
  auto street = std::make_shared<MoslaColumn>(MoslaColumnParams{.title = "Street", .field = "street"});
  grid.state->insertColumns(2, {street});
  grid.state->setFilter(nullptr);
  // The new column has a cell in the rows that existed before it. Row 3 is Anton, and delftw is
  // found in this cell alone.
  grid.state->changeCellValue(grid.state->cellAt(3, *street), Value("Delftweg"));
  EXPECT_EQ(filterBy("delftw"), (Strings{"Anton"}));
}

TEST(GridFilterTest, TypingIntoAColumnFilterReplacesTheFirstRowOfItsColumn) {
  GridHarness grid(people());
  auto first = MoslaFilterHelper::createFilterRow({.columnField = "name", .filterValue = "a"});
  auto second = MoslaFilterHelper::createFilterRow({.columnField = "name", .filterValue = "n"});
  grid.state->setFilterWithFilterRows({first, second});
  // The text goes into the first filter row of the column in place, so the pointer held here sees
  // ant. The second row still applies and is joined by and: Anton holds both ant and n.
  grid.state->applyColumnFilterText(grid.column(0), MoslaFilterType::contains(), "ant");
  EXPECT_EQ(first->cells.find("value")->value(), Value("ant"));
  EXPECT_EQ(second->cells.find("value")->value(), Value("n"));
  EXPECT_EQ(grid.shownColumn("name"), (Strings{"Anton"}));
}

TEST(GridAutoSizeTest, EqualAndScaleKeepTheMinimums) {
  struct Case {
    MoslaAutoSizeMode mode;
    double maxSize;
    std::vector<double> widths, minimums, expected;
  };
  // Equal: 300 over three is 100, but the third needs 150, and the 75 left for each of the others
  // is under their 80. Scale: half of 200, 200, 100 would put the third at 50; it is held at 80,
  // and the remaining 170 gives 85 each. Minimums win even when the total then exceeds the size,
  // as 160 does over 100.
  const std::vector<Case> cases = {
      {MoslaAutoSizeMode::equal, 300, {200, 200, 200}, {80, 80, 150}, {80, 80, 150}},
      {MoslaAutoSizeMode::scale, 250, {200, 200, 100}, {80, 80, 80}, {85, 85, 80}},
      {MoslaAutoSizeMode::scale, 100, {200, 200}, {80, 80}, {80, 80}},
  };
  for (const auto& c : cases) {
    std::vector<MoslaColumnPtr> columns;
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
      columns.push_back(std::make_shared<MoslaColumn>(
          MoslaColumnParams{.title = "c", .field = std::to_string(i), .width = c.widths[i], .minWidth = c.minimums[i]}));
    }
    MoslaAutoSize::update(c.mode, c.maxSize, columns);
    std::vector<double> widths;
    for (const auto& column : columns) widths.push_back(column->width);
    EXPECT_EQ(widths.size(), c.expected.size());
    for (std::size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.expected[i], 1e-9) << toString(c.mode);
  }
  // The mode none is refused even when there are no columns to size.
  EXPECT_THROW(MoslaAutoSize::update(MoslaAutoSizeMode::none, 100, {}), std::invalid_argument);
}

TEST(GridHelpersTest, GroupsRunsAndClipboardLines) {
  auto group = std::make_shared<MoslaColumnGroup>(MoslaColumnGroup{.title = "A", .fields = {"a", "c"}, .key = "A"});
  std::vector<MoslaColumnPtr> columns;
  for (const char* field : {"a", "b", "c"}) {
    columns.push_back(std::make_shared<MoslaColumn>(MoslaColumnParams{.title = field, .field = field}));
  }
  Strings keys;
  // The group names a and c, but b stands between them, so it is split in two runs, each with its
  // own key from the group's key and the field. A column without a group forms a run of its own,
  // here b-b.
  for (const auto& pair : MoslaColumnGroupHelper::separateLinkedGroup({group}, columns)) keys.push_back(pair.key());
  EXPECT_EQ(keys, (Strings{"A-a", "b-b", "A-c"}));

  using Lines = std::vector<Strings>;
  struct Case {
    const char* text;
    Lines lines;
  };
  // A carriage return with a line feed is one break, and a break at the very end starts another
  // row with one empty text.
  for (const Case& c : std::vector<Case>{{"a\tb\tc\nd\te\tf", {{"a", "b", "c"}, {"d", "e", "f"}}},
                                         {"x\r\ny", {{"x"}, {"y"}}},
                                         {"x\n", {{"x"}, {""}}}}) {
    EXPECT_EQ(MoslaClipboardTransformation::stringToList(c.text), c.lines) << c.text;
  }
  EXPECT_EQ(MoslaPlatformHelper::lineTerminator(), "\n");
}

TEST(GridHelpersTest, ToolkitKeyEventsBecomeLogicalKeys) {
  using K = MoslaLogicalKey;
  struct Case {
    engine::view::KeyEvent event;
    K key;
    std::string character;
    bool isCharacter;
  };
  // The key comes from the name and the character from the code point: exclam is the key digit1
  // but types an exclamation mark. Control codes such as 0x0D give no character. The é is passed
  // on as text, yet it does not count as a character key because its key is unknown.
  const std::vector<Case> cases = {
      {{"Page_Down", 0}, K::pageDown, "", false},
      {{"ISO_Left_Tab", 0, false, true}, K::tab, "", false},
      {{"Return", 0x0D}, K::enter, "", false},
      {{"A", 'A', false, true}, K::keyA, "A", true},
      {{"exclam", '!', false, true}, K::digit1, "!", true},
      {{"eacute", 0xE9}, K::unknown, "\u00E9", false},
      {{"KP_Next", 0}, K::numpadPageDown, "", false},
      {{"c", 'c', false, false, false, true}, K::keyC, "c", true},
  };
  for (const auto& c : cases) {
    const MoslaKeyManagerEvent event = MoslaKeyEventHelper::fromKeyEvent(c.event);
    EXPECT_EQ(event.key, c.key) << c.event.name;
    EXPECT_EQ(event.character, c.character) << c.event.name;
    EXPECT_EQ(event.isCharacter(), c.isCharacter) << c.event.name;
  }
  const auto superC = MoslaKeyEventHelper::fromKeyEvent({"c", 'c', false, false, false, true});
  EXPECT_TRUE(superC.isCtrlPressed()) << "Super counts as Control";
  EXPECT_TRUE(MoslaKeyEventHelper::fromKeyEvent({"KP_Page_Up", 0}).needsThrottle());
}

TEST(GridHelpersTest, RowDiffsFollowIdentity) {
  auto rows = testing::makeRows({"a"}, 5);
  // The snapshot remembers the rows and their versions at this moment, so the later change to row
  // 2 can be told from it.
  const auto before = MoslaRowSnapshot::of(rows);
  auto fresh = testing::makeRows({"a"}, 1);
  // Remove row 1, move row 4 to the front, insert a new row at the end,
  // change row 2.
  std::vector<MoslaRowPtr> after = {rows[4], rows[0], rows[2], rows[3], fresh[0]};
  // Has to come after the snapshot; a version raised before it would not count as a change.
  rows[2]->incrementVersion();
  // Removed positions count in the old list and inserted ones in the new; a move is a pair of old
  // and new. Rows 0, 2 and 3 keep their order among themselves, so just row 4 counts as moved. The
  // fresh row is inserted because it is another object, whatever its text.
  const MoslaRowDiff diff = MoslaRowDiff::between(before, after);
  EXPECT_EQ(diff.removed, (std::vector<int>{1}));
  EXPECT_EQ(diff.inserted, (std::vector<int>{4}));
  EXPECT_EQ(diff.moved, (std::vector<std::pair<int, int>>{{4, 0}}));
  EXPECT_EQ(diff.changed, (std::vector<int>{2}));
  // A snapshot compared with the very rows it was taken from gives no difference.
  EXPECT_TRUE(MoslaRowDiff::between(MoslaRowSnapshot::of(after), after).empty());
}

}  // namespace
}  // namespace tavrix
