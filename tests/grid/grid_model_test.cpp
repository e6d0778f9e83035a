/*
 * Checks the grid's columns, cells and rows by themselves, with no state manager around them. A
 * cell takes part in sorting through its column: it must be linked to one before it can give a
 * sort value, and the column's type decides how two values compare.
 */
#include <gtest/gtest.h>

#include "core/values/errors.h"
#include "grid/model/mosla_column.h"
#include "grid/model/mosla_row.h"

namespace tavrix {
namespace {

TEST(GridModelTest, AColumnBuiltWithTheRequiredValuesHasTheDefaults) {
  MoslaColumn a({.title = "A", .field = "a", .type = MoslaColumnType::text()});
  MoslaColumn b({.title = "B", .field = "b", .type = MoslaColumnType::text()});
  EXPECT_EQ(a.width, 200);
  EXPECT_EQ(a.minWidth, 80);
  EXPECT_EQ(a.textAlign, MoslaColumnTextAlign::start);
  EXPECT_EQ(a.sort, MoslaColumnSort::none);
  EXPECT_EQ(a.frozen, MoslaColumnFrozen::none);
  EXPECT_FALSE(a.hide || a.readOnly || a.enableRowChecked);
  EXPECT_TRUE(a.enableSorting && a.enableContextMenu && a.enableDropToResize && a.enableEditingMode);
  EXPECT_NE(a.key, b.key);
  EXPECT_EQ(toString(a.sort), "MoslaColumnSort.none");
}

TEST(GridModelTest, ColumnTypesCompareWithAbsentValuesFirst) {
  auto text = MoslaColumnType::text();
  auto select = MoslaColumnType::select({Value("b"), Value("a")});
  struct Case {
    // Held by reference, so the column types above must outlive the cases.
    const MoslaColumnType& type;
    Value a, b;
    int expected;
  };
  // Texts compare by character, so "10" goes before "9". A select type follows its own list {"b",
  // "a"}: "b" goes before "a", and "z", which is not in the list, before both.
  const std::vector<Case> cases = {
      {*text, Value(), Value("x"), -1}, {*text, Value("x"), Value(), 1}, {*text, Value(), Value(), 0},
      {*text, Value("10"), Value("9"), -1}, {*select, Value("b"), Value("a"), -1},
      {*select, Value("z"), Value("b"), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.type.compare(c.a, c.b), c.expected) << c.a.toString() << " " << c.b.toString();
  EXPECT_THROW(text->asSelect(), TypeError);
}

TEST(GridModelTest, ACellKeepsItsValueAndItsSortValue) {
  MoslaColumn column({.title = "A", .field = "a"});
  auto cell = std::make_shared<MoslaCell>(Value(12));
  EXPECT_THROW(cell->column(), std::logic_error);
  cell->linkColumn(column);
  // The number 12 gives the text "12" here, while the cell's own value stays a number.
  EXPECT_EQ(cell->valueForSorting(), Value("12"));
  const Value* before = &cell->value();
  cell->setValue(Value(12));
  EXPECT_EQ(before, &cell->value());
}

TEST(GridModelTest, RowsCheckVersionAndInitialise) {
  MoslaRow row(MoslaCellMap{{"a", std::make_shared<MoslaCell>(Value("x"))}});
  row.setChecked(true);
  EXPECT_FALSE(row.checkedViaSelect());
  // The row is already checked, but the second argument must still be taken in.
  row.setChecked(true, true);
  EXPECT_TRUE(row.checkedViaSelect());
  // Returns the version before the step: 0 comes back and 1 is kept.
  EXPECT_EQ(row.incrementVersion(), 0);
  EXPECT_EQ(row.version(), 1);
  EXPECT_FALSE(row.initialized());
  // A row without cells has nothing left to prepare, so it counts as initialised from the start.
  EXPECT_TRUE(MoslaRow(MoslaCellMap{}).initialized());
  EXPECT_EQ(MoslaRow(MoslaCellMap{}, {.key = MoslaRowKey::of(Value(7))}).key, MoslaRowKey::of(Value(7)));
}

}  // namespace
}  // namespace tavrix
