// The stock item's four parts: their definitions, the nested record made
// of a stored value (none for a new record), and the value read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/json_blob.h"
#include "core/labels/label_translations.h"
#include "metadata/input_types/editors/zq_stock_item_values.h"
#include "protocol/records/i_database_object.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "tests/metadata/input_types/editors/editor_field_fixture.h"

namespace tavrix {
namespace {

// Checks how a stock item, kept as one stored object, is split into parts that ordinary editors
// can handle and put together again. The definitions derived from the stock item's own say which
// editors draw the parts. A nested record made of the stored value holds their contents, and
// reading that record back must give the same object. The order of the parts counts, both in the
// list and in the JSON text.
TEST(StockItemValueTest, FourPartsInTheirOrderThePackingWithTheStockItemsSettings) {
  // Both settings are meant for the choice of packing; the number parts must not inherit them,
  // which is why the first part is checked for having none.
  auto stock = testing::editorDefinition("stock", {{"objects", Value::list()}, {"emptyAllowed", Value(true)}}, "StockItem");
  const auto parts = ZQStockItemValue::definitions(*stock);
  ASSERT_EQ(parts.size(), 4u);
  std::vector<std::string> names, types, dutch;
  for (const auto& part : parts) {
    names.push_back(part->name);
    types.push_back(part->inputType);
    dutch.push_back(translationFromJsonString(Value(part->label), "nl_NL"));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"actual", "minimum", "contents", "packing"}));
  EXPECT_EQ(types, (std::vector<std::string>{"IntegerInput", "IntegerInput", "IntegerInput", "ComboBox"}));
  // The last label holds a soft hyphen, an invisible mark where the long word may break, so a
  // comparison with the plain word would fail.
  EXPECT_EQ(dutch, (std::vector<std::string>{"Aantal", "Minimum waarde", "Verpakking/inhoud", "Verpakkings\u00ADeenheid"}));
  EXPECT_EQ(translationFromJsonString(Value(parts[1]->label), "en_US"), "Minimum value");
  EXPECT_EQ(parts[3]->settings->toString(), stock->settings->toString());
  EXPECT_TRUE(parts[0]->settings == nullptr || parts[0]->settings->isEmpty());
  EXPECT_EQ(parts[2]->sortKey, "Z03");
}

TEST(StockItemValueTest, ANewRecordGivesFourEmptyParts) {
  const auto record = ZQStockItemValue::record(Value());
  // Absent parts are written as null rather than left out, so the object has the same four keys
  // for a new record as for a filled one.
  EXPECT_EQ(ZQStockItemValue::valueOf(*record).toString(),
            R"({"actual":null,"minimum":null,"contents":null,"packing":null})");
}

TEST(StockItemValueTest, AStoredObjectFillsThePartsAndReadsBack) {
  const std::string stored = R"({"actual":5,"minimum":2,"contents":10,"packing":"box"})";
  // The same object arrives in three forms: a JSON blob, the data inside it, and plain text. All
  // must fill the record alike and read back to the same text.
  for (const Value& value : {Value(JsonBlob::fromString(stored)), Value(JsonBlob::fromString(stored)->data()),
                             Value(stored)}) {
    const auto record = ZQStockItemValue::record(value);
    EXPECT_EQ(record->getField("actual").toString(), "5");
    EXPECT_EQ(ZQStockItemValue::valueOf(*record).toString(), stored) << value.typeName();
  }
  // A bare number cannot be split into parts, so it is refused with an exception instead of being
  // treated as a new record.
  EXPECT_THROW(ZQStockItemValue::record(Value(12)), std::exception);
}

}  // namespace
}  // namespace tavrix
