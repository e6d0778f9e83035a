/*
 * Checks reading, writing and ordering of DataObject options, and the size and JSON form of
 * PdfRect. Option tests start from a helper that supplies the required fields and lets a test
 * override or add entries. The options are read with fromJson and then compared field by field or
 * through their text. Rectangles hold corner coordinates in points and report their size in
 * millimetres, snapped to halves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/values/data_object.h"
#include "core/values/errors.h"
#include "core/values/pdf_rect.h"

namespace tavrix {
namespace {

// Builds a valid input without a label or "selected", so tests can see what their absence does.
// Entries in extra are set last and replace a base field of the same key: passing {"key", 1}
// yields an otherwise valid map with one field of the wrong kind.
Value option(std::initializer_list<std::pair<std::string, Value>> extra) {
  auto m = ValueMap::make({{"active", true}, {"key", "k"}, {"value", "v"}, {"sortKey", ""}});
  for (const auto& [k, v] : extra) m->set(k, v);
  return Value(m);
}

TEST(DataObjectTest, Defaults) {
  DataObject o;
  EXPECT_TRUE(o.active);
  EXPECT_FALSE(o.selected);
  EXPECT_EQ(o.label->toString(), R"({"en_US":"","nl_NL":""})");
}

TEST(DataObjectTest, LabelFromTextObjectTextMapOrNothing) {
  struct Case {
    Value label;
    std::string en;
    std::string nl;
  } cases[] = {
      {Value("Blue"), "Blue", "Blue"},
      {Value(R"({"en_US":"Blue","nl_NL":"Blauw"})"), "Blue", "Blauw"},
      {Value::map({{"en_US", "Red"}, {"nl_NL", "Rood"}}), "Red", "Rood"},
      {Value(JsonObjectV2::fromJsonString(R"({"en_US":"A","nl_NL":"B"})")), "A", "B"},
      {Value(), "--", "--"},
  };
  for (const auto& c : cases) {
    // Plain text fills both languages, while text holding a JSON object is parsed into its
    // separate ones. A null label gives "--" in both, unlike the empty strings of a
    // default-constructed object.
    const DataObject o = DataObject::fromJson(option({{"label", c.label}}));
    EXPECT_EQ(o.label->getString("en_US"), c.en) << c.label.toString();
    EXPECT_EQ(o.label->getString("nl_NL"), c.nl) << c.label.toString();
  }
  EXPECT_EQ(DataObject::fromJson(option({})).label->getString("en_US"), "--");
  try {
    DataObject::fromJson(option({{"label", 5}}));
    // Reached only if no exception was thrown; without it the test would pass silently.
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "Unhandled string '5' in DataObject.fromJson");
  }
}

TEST(DataObjectTest, FieldsMustHaveTheirKinds) {
  EXPECT_FALSE(DataObject::fromJson(option({})).selected);
  // "selected" is lenient and turns a value of another kind into false, whereas a wrong or missing
  // required field throws.
  EXPECT_FALSE(DataObject::fromJson(option({{"selected", "true"}})).selected);
  EXPECT_TRUE(DataObject::fromJson(option({{"selected", true}})).selected);
  EXPECT_THROW(DataObject::fromJson(option({{"active", "true"}})), TypeError);
  EXPECT_THROW(DataObject::fromJson(option({{"key", 1}})), TypeError);
  EXPECT_THROW(DataObject::fromJson(Value::map({{"active", true}})), TypeError);
  EXPECT_THROW(DataObject::fromJson(Value(1)), TypeError);
}

TEST(DataObjectTest, MapFormAndText) {
  const DataObject o = DataObject::fromJson(option({{"label", "Blue"}, {"sortKey", "a"}}));
  // The order is fixed by toMap, not by the input, where sortKey came before label.
  EXPECT_EQ(o.toMap()->keys(), (std::vector<std::string>{"active", "key", "value", "label", "sortKey", "selected"}));
  EXPECT_EQ(o.toJson()->toString(),
            R"({"active":true,"key":"k","value":"v","label":{"en_US":"Blue","nl_NL":"Blue"},"sortKey":"a","selected":false})");
  EXPECT_EQ(o.toString(), R"({active: true, key: k, value: v, label: {en_US: Blue, nl_NL: Blue}, sortKey: a, selected: false})");
  // Reading the map form back must lose nothing that the text shows.
  EXPECT_EQ(DataObject::fromJson(Value(o.toMap())).toString(), o.toString());
}

TEST(DataObjectTest, OrderBySortKeyThenLabelInTheGivenLanguage) {
  auto make = [](const char* sortKey, const char* en, const char* nl) {
    return DataObject::fromJson(option({{"sortKey", sortKey}, {"label", Value::map({{"en_US", en}, {"nl_NL", nl}})}}));
  };
  const DataObject a = make("a", "Zebra", "Zebra");
  const DataObject b = make("b", "Apple", "Appel");
  // The sort key comes before the label: "a" with Zebra precedes "b" with Apple.
  EXPECT_LT(a.compareTo(b), 0);
  EXPECT_EQ(a.sortString("nl_NL"), "*a*Zebra");
  // A language without a label adds the word "null" instead of failing.
  EXPECT_EQ(a.sortString("fr_FR"), "*a*null");

  const DataObject x = make("", "Blue", "Zwart");
  const DataObject y = make("", "Red", "Blauw");
  // With equal sort keys the label decides, so the same pair changes order with the language.
  EXPECT_GT(x.compareTo(y), 0);              // Dutch by default: Zwart after Blauw
  EXPECT_LT(x.compareTo(y, "en_US"), 0);     // Blue before Red
  EXPECT_EQ(x.compareTo(x), 0);
}

TEST(PdfRectTest, SizeInMillimetres) {
  struct Case {
    PdfRect rect;
    const char* mm;
  } cases[] = {
      {PdfRect(0, 0, 595.28, 841.89), "210x297"},
      {PdfRect(0, 0, 420.94, 595.28), "148.5x210"},
      {PdfRect(0, 0, 100, 100), "35.5x35.5"},
      {PdfRect(0, 0, 0, 0), "0x0"},
      {PdfRect(595.28, 841.89, 0, 0), "210x297"},
  };
  // A point is 25.4/72 mm: 100 points are 35.28 mm, which snaps to 35.5. Corners in reverse order
  // give the same size.
  for (const auto& c : cases) EXPECT_EQ(c.rect.toDimensionsInMm(), c.mm) << c.rect.toString();
  const PdfRect flipped(100, 50, 40, 10);
  EXPECT_EQ(flipped.width(), 60);
  EXPECT_EQ(flipped.height(), 40);
  EXPECT_TRUE(PdfRect(0, 0, 0, 0).isEmpty());
  // Zero width alone does not make a rectangle empty.
  EXPECT_TRUE(PdfRect(0, 0, 0, 1).isNotEmpty());
}

TEST(PdfRectTest, JsonAndText) {
  // Numbers in text form are parsed and unreadable ones become 0. The height is then |0 - 1.5|
  // points, or 0.53 mm, shown as 0.5.
  const PdfRect r = PdfRect::fromJson(Value::map({{"llx", 0}, {"lly", "1.5"}, {"urx", 595.275591}, {"ury", "x"}}));
  EXPECT_EQ(r.toString(), "PdfRect(llx=0.0, lly=1.5, urx=595.275591, ury=0.0, size: 210x0.5)");
  EXPECT_EQ(Value(r.toJson()).toString(), "{llx: 0.0, lly: 1.5, urx: 595.275591, ury: 0.0}");
  const PdfRect empty = PdfRect::fromJson(Value::map());
  EXPECT_TRUE(empty.isEmpty());
}

}  // namespace
}  // namespace tavrix
