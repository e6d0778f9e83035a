// The table of the brand list editor: reading and repairing a stored value,
// the order of the rows, adding and removing rows and columns, the typed
// numbers and the questions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/json_object_v2.h"
#include "core/labels/label_translations.h"
#include "metadata/input_types/editors/zq_brand_list_model.h"

namespace tavrix {
namespace {

std::vector<std::string> rowNames(const ZQBrandListModel& table) {
  std::vector<std::string> names;
  for (const auto& row : table.rows()) names.push_back(row.name);
  return names;
}

std::string stored(const ZQBrandListModel& table) { return table.toJson().asJsonObject()->toString(); }

TEST(BrandListModelTest, AFieldWithoutValueIsTheEmptyTable) {
  const ZQBrandListModel table = ZQBrandListModel::read(Value());
  EXPECT_TRUE(table.rows().empty());
  EXPECT_TRUE(table.canAddColumn());
  // The whole text is compared, so the order of the keys, the class name and the five empty column
  // slots all belong to the stored format.
  EXPECT_EQ(stored(table), R"({"__className__":"BrandListItems","items":[],"names":["","","","",""],)"
                           R"("actives":[false,false,false,false,false]})");
}

TEST(BrandListModelTest, AStoredValueIsRepairedAndSortedWithoutDiacritics) {
  const auto value = JsonObjectV2::fromJsonString(
      R"({"items":[{"name":"b","total":1},{"name":"Á","total":2,"values":[4]},{"name":"a","total":3}],"names":["x"],"actives":[true]})");
  const ZQBrandListModel table = ZQBrandListModel::read(Value(value));
  // Á and a count as equal in the sort, so they keep their stored order, while b moves from first
  // to last.
  EXPECT_EQ(rowNames(table), (std::vector<std::string>{"Á", "a", "b"}));
  // The one stored value 4 stays in slot 0 and the list is filled up with zeros to five. Names and
  // actives are filled up the same way, with empty texts and false.
  EXPECT_EQ(table.rows().front().values, (std::vector<std::int64_t>{4, 0, 0, 0, 0}));
  EXPECT_EQ(table.names(), (std::vector<std::string>{"x", "", "", "", ""}));
  EXPECT_EQ(table.activeSlots(), (std::vector<std::size_t>{0}));
  // setValue takes the rows in their given order.
  EXPECT_EQ(rowNames(ZQBrandListModel::parse(R"({"items":[{"name":"b"},{"name":"a"}]})")),
            (std::vector<std::string>{"b", "a"}));
  // Valid JSON that is no object is refused with an exception instead of being repaired to an
  // empty table.
  EXPECT_THROW(ZQBrandListModel::parse("[1]"), std::exception);
}

TEST(BrandListModelTest, ANewRowGoesBehindTheOtherRowsWithoutAName) {
  ZQBrandListModel table = ZQBrandListModel::parse(R"({"items":[{"name":"b"},{"name":""},{"name":"a"}]})");
  const std::size_t at = table.addRow();
  // The parsed order b, empty, a is sorted by addRow, and index 1 is the new row, behind the
  // nameless row that was there already.
  EXPECT_EQ(at, 1u);
  EXPECT_EQ(rowNames(table), (std::vector<std::string>{"", "", "a", "b"}));
  // replaceRow sorts again: the row now named c leaves index 1 for the end, so the index from
  // addRow no longer points at it.
  table.replaceRow(at, {.name = "c", .total = 7, .values = {1, 2}});
  EXPECT_EQ(rowNames(table), (std::vector<std::string>{"", "a", "b", "c"}));
  EXPECT_EQ(table.rows().back().values, (std::vector<std::int64_t>{1, 2, 0, 0, 0}));
  table.deleteRow(0);
  EXPECT_EQ(rowNames(table), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(BrandListModelTest, AFreedColumnSlotIsTakenFirstAndItsNameKept) {
  ZQBrandListModel table = ZQBrandListModel::parse(
      R"({"items":[{"name":"a","values":[1,2,3,4,5]}],"names":["q1","q2","q3","q4","q5"],"actives":[true,true,true,true,true]})");
  EXPECT_FALSE(table.canAddColumn());
  EXPECT_FALSE(table.addColumn().has_value());
  // Freeing slot 1 turns the row's 2 into 0 and leaves the other columns in their slots. The name
  // q2 stays until addColumn takes the slot again and blanks it.
  table.removeColumn(1);
  EXPECT_TRUE(table.canAddColumn());
  EXPECT_EQ(table.names()[1], "q2");
  EXPECT_EQ(table.rows().front().values, (std::vector<std::int64_t>{1, 0, 3, 4, 5}));
  EXPECT_EQ(table.addColumn(), 1u);
  EXPECT_EQ(table.names()[1], "");
  EXPECT_EQ(table.activeSlots().size(), 5u);
  table.renameColumn(1, "Q2");
  EXPECT_EQ(table.names()[1], "Q2");
}

TEST(BrandListModelTest, TypedNumbersAreWholeAndWithinTheTable) {
  struct Case {
    const char* typed;
    std::int64_t number;
  };
  // Fractions are cut off, not rounded (12.7 gives 12), a number that is too large becomes 9999,
  // and negative or unreadable text becomes 0.
  const Case cases[] = {{"12.7", 12}, {"abc", 0}, {"123456", 9999}, {"-5", 0}, {"", 0}, {"42", 42}};
  for (const auto& c : cases) EXPECT_EQ(ZQBrandListModel::number(c.typed), c.number) << c.typed;
}

TEST(BrandListModelTest, TheQuestionOfARowWithoutANameHasNoQuotes) {
  EXPECT_EQ(ZQBrandListModel::removeRowQuestion("Acme", appTextEN()), "Remove row 'Acme'");
  EXPECT_EQ(ZQBrandListModel::removeRowQuestion("", appTextEN()), "Remove row");
  EXPECT_EQ(ZQBrandListModel::removeRowQuestion("", appTextNL()), "Rij verwijderen");
  // A column without a name keeps its empty quotes, unlike a row.
  EXPECT_EQ(ZQBrandListModel::removeColumnQuestion("", appTextEN()), "Remove column ''");
  EXPECT_EQ(ZQBrandListModel::removeColumnQuestion("Q1", appTextNL()), "Kolom 'Q1' verwijderen");
}

}  // namespace
}  // namespace tavrix
