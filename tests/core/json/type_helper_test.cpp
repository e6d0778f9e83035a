/*
 * Exercises the type helper, which turns a value into a text plus a type name and builds the value
 * again from those two. stringify and safeType give the pair, unstringify takes it back, and
 * safeTypes rewrites a whole map into JSON-ready values. The tests take each direction alone, then
 * the failures, then both directions chained. Values whose type name is broader than their kind,
 * such as plain maps, come back as a different kind and are checked apart.
 */
#include <gtest/gtest.h>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/json/type_helper.h"
#include "core/types/not_implemented_exception.h"
#include "core/values/errors.h"
#include "core/values/serializable_model.h"

namespace tavrix {
namespace {

// A minimal model whose JSON form names its class; it stands for a record row in the safeTypes
// test.
class Row : public SerializableModel {
 public:
  explicit Row(std::string key) : key_(std::move(key)) {}
  ValueMapPtr toJson() const override { return ValueMap::make({{"__className__", "Row"}, {"key", key_}}); }

 private:
  std::string key_;
};

const TypeHelper& helper() { return ClientTypeHelper::instance(); }

TEST(TypeHelperTest, StringifyAndSafeTypeOfEveryKind) {
  auto blob = JsonBlob::fromString(R"({"a":1})");
  auto wrapper = JsonObjectV2::fromJsonString(R"({"w":{"x":1}})");
  wrapper->set("d", DateTime::utc(2024, 1, 2));
  // A null value has neither text nor type name. Lists with a fixed element kind keep it in the
  // name, while dynamic lists, maps and models all report JsonObject. A local date has no Z, and
  // microseconds are written when they are not zero. A Duration counts microseconds but is written
  // in whole milliseconds, cut towards zero: -1999 becomes "-1".
  struct Case {
    Value value;
    std::optional<std::string> text;
    std::optional<std::string> type;
  } cases[] = {
      {Value(), std::nullopt, std::nullopt},
      {Value(12), "12", "int"},
      {Value(1.5), "1.5", "double"},
      {Value(2.0), "2.0", "double"},
      {Value(true), "true", "bool"},
      {Value("x"), "x", "String"},
      {Value::intList({1, 2}), "[1,2]", "List<int>"},
      {Value::doubleList({1.5}), "[1.5]", "List<double>"},
      {Value::boolList({true}), "[true]", "List<bool>"},
      {Value::stringList({"a"}), "[\"a\"]", "List<String>"},
      {Value::list({Value(1), Value(2)}), "[1,2]", "JsonObject"},
      {Value::map({{"k", 1}}), "{\"k\":1}", "JsonObject"},
      {Value(DateTime::utc(2024, 3, 5, 14, 7, 9, 123)), "2024-03-05T14:07:09.123Z", "DateTime"},
      {Value(DateTime::local(2024, 3, 5, 14, 7, 9, 123, 456)), "2024-03-05T14:07:09.123456", "DateTime"},
      {Value(BiggerInt{42}), "42", "BiggerInt"},
      {Value(blob), "{\"a\":1}", "JsonBlob"},
      {Value(wrapper), R"({"w":{"x":1},"d":"2024-01-02T00:00:00.000Z"})", "JsonObject"},
      {Value(Duration::fromMilliseconds(1500)), "1500", "Duration"},
      {Value(Duration{-1999}), "-1", "Duration"},
      {Value(UuidValue{"0f8fad5b-d9cb-469f-a165-70867728950e"}), "0f8fad5b-d9cb-469f-a165-70867728950e", "UuidValue"},
      {Value(ByteData::of({'h', 'i', '!'})), "decode('aGkh', 'base64')", "ByteData"},
      {Value(std::make_shared<Row>("k")), R"({"__className__":"Row","key":"k"})", "JsonObject"},
  };
  for (const auto& c : cases) {
    const std::string label = c.value.typeName();
    EXPECT_EQ(helper().stringify(c.value), c.text) << label;
    EXPECT_EQ(helper().safeType(c.value), c.type) << label;
  }
}

TEST(TypeHelperTest, UnstringifyByTypeName) {
  // Without a type name the text comes back as it is. Several spellings name the same type, and
  // the fallback for a missing or unreadable text depends on that type: null for int, double and
  // datetime, false for bool, zero for Duration. Digits too large for a BiggerInt give 0, whereas
  // letters throw, as the failure test shows. Integers may have blanks around them or be
  // hexadecimal: "0x1F" is 31.
  struct Case {
    std::optional<std::string> type;
    std::optional<std::string> text;
    Value expected;
  } cases[] = {
      {std::nullopt, "t", Value("t")},
      {std::nullopt, std::nullopt, Value()},
      {"boolean", " Ja ", Value(true)},
      {"Boolean", "nee", Value(false)},
      {"bool", std::nullopt, Value(false)},
      {"int", "1.0", Value()},
      {"Integer", " 12 ", Value(12)},
      {"integer", "0x1F", Value(31)},
      {"int", std::nullopt, Value()},
      {"double", "2.5", Value(2.5)},
      {"Double", "x", Value()},
      {"string", "s", Value("s")},
      {"String", std::nullopt, Value()},
      {"datetime", "nope", Value()},
      {"BiggerInt", "-17", Value(BiggerInt{-17})},
      {"BiggerInt", "99999999999999999999", Value(BiggerInt{0})},
      {"BiggerInt", R"({"value": 8})", Value(BiggerInt{8})},
      {"Duration", "1500", Value(Duration::fromMilliseconds(1500))},
      {"Duration", "x", Value(Duration{})},
      {"UuidValue", "ABC-def", Value(UuidValue{"abc-def"})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(helper().unstringify(c.type, c.text), c.expected)
        << c.type.value_or("(none)") << " " << c.text.value_or("(null)");
  }

  const Value date = helper().unstringify("DateTime", "2024-03-05T14:07:09.123Z");
  EXPECT_EQ(date, Value(DateTime::utc(2024, 3, 5, 14, 7, 9, 123)));
  EXPECT_TRUE(date.asDateTime().isUtc());
  EXPECT_EQ(helper().unstringify("JsonBlob", R"({"a":1})").asJsonBlob()->getInteger("a"), 1);
  // The query path descends one key per slash, from "a" to "b".
  EXPECT_EQ(helper().unstringify("JsonObject", R"({"a":{"b":1}})").asJsonObject()->doQuery<Value>("a/b"), Value(1));
  EXPECT_TRUE(helper().unstringify("JsonObject", std::nullopt).isNull());

  // Elements of another kind are dropped, not converted: 2.5 and "3" both go, leaving [1].
  EXPECT_EQ(jsonEncode(helper().unstringify("List<int>", R"([1, 2.5, "3"])")), "[1]");
  EXPECT_TRUE(helper().unstringify("List<int>", R"([1])").isListOf(ElementType::integer));
  EXPECT_EQ(jsonEncode(helper().unstringify("List<String>", R"(["a", 1, null])")), R"(["a"])");
  // A missing text gives an empty list here, but null for JsonObject above and for List<bool>
  // below.
  EXPECT_TRUE(helper().unstringify("List<String>", std::nullopt).asList()->empty());
  const Value objects = helper().unstringify("List<JsonObject>", R"([{"a": 1}, 2])");
  ASSERT_EQ(objects.asList()->size(), 1u);
  // The surviving map is wrapped as a JSON object, while the bare 2 has been dropped.
  EXPECT_TRUE((*objects.asList())[0].isJsonObject());
  // List<double> comes back as a dynamic list, unlike List<int>, which keeps its element kind.
  EXPECT_TRUE(helper().unstringify("List<double>", "[1.5, true]").isListOf(ElementType::dynamic));
  EXPECT_EQ(helper().unstringify("Map<String, int>", R"({"a": 1})").asMap()->get("a"), Value(1));
  EXPECT_TRUE(helper().unstringify("List<bool>", std::nullopt).isNull());
}

TEST(TypeHelperTest, UnstringifyFailures) {
  try {
    helper().unstringify("Color", "red");
    FAIL();
  } catch (const NotImplementedException& e) {
    // The message joins type name and text; a missing text appears as the word null.
    EXPECT_EQ(e.message(), "Color, red");
    EXPECT_EQ(e.toString(), "NotImplementedException: message=Color, red");
  }
  for (const char* type : {"Color", "SomeType"}) {  // an unknown type name fails even without a text
    try {
      helper().unstringify(type, std::nullopt);
      // ADD_FAILURE records the miss and goes on, so the second name is still tried, whereas FAIL
      // above leaves the test.
      ADD_FAILURE() << type;
    } catch (const NotImplementedException& e) {
      EXPECT_EQ(e.message(), std::string(type) + ", null");
    }
  }
  // FormatException means the text could not be read. TypeError means it is valid JSON of the
  // wrong shape, such as an array for a BiggerInt or an object for a list.
  EXPECT_THROW(helper().unstringify("BiggerInt", "abc"), FormatException);
  EXPECT_THROW(helper().unstringify("BiggerInt", "[1]"), TypeError);
  EXPECT_THROW(helper().unstringify("JsonBlob", "{oops"), FormatException);
  EXPECT_THROW(helper().unstringify("List<int>", "{oops"), FormatException);
  EXPECT_THROW(helper().unstringify("List<int>", "{}"), TypeError);
}

TEST(TypeHelperTest, ByteDataTextMustCarryItsFrame) {
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  // Lengths 1, 2 and 3 end in two, one and no base64 padding characters, 0 is the empty payload,
  // and 256 runs through each byte value once.
  for (std::size_t n : {0u, 1u, 2u, 3u, 4u, 256u}) {
    const Value bytes(ByteData::of(std::vector<std::uint8_t>(all.begin(), all.begin() + static_cast<long>(n))));
    const Value back = helper().unstringify("ByteData", helper().stringify(bytes));
    EXPECT_EQ(*back.asBytes().bytes, *bytes.asBytes().bytes) << n;
  }
  // Missing padding is accepted: "aGk" reads like "aGk=", two bytes.
  EXPECT_EQ(*helper().unstringify("ByteData", "decode('aGk', 'base64')").asBytes().bytes,
            (std::vector<std::uint8_t>{'h', 'i'}));
  // Both halves of the frame are required. In "decode(', 'base64')" they share a single quote, so
  // testing prefix and suffix without the length would let it through. One base64 character holds
  // six bits, too few for a byte, and padding may not stand in the middle.
  for (const char* bad : {"aGkh", "decode('aGkh')", "aGkh', 'base64')", "", "decode(', 'base64')",
                          "decode('a', 'base64')", "decode('aG*h', 'base64')", "decode('aGk=h', 'base64')"}) {
    EXPECT_THROW(helper().unstringify("ByteData", bad), FormatException) << bad;
  }
}

TEST(TypeHelperTest, ValuesRoundTripThroughTheirTypeNames) {
  // Includes edge values: the smallest 64-bit integer, whose magnitude has no positive
  // counterpart, a date with microseconds, and a local date that has no Z to mark its zone.
  const Value values[] = {
      Value(12),
      Value(-0.5),
      Value(true),
      Value("t\xc3\xa9xt"),
      Value(DateTime::utc(2024, 3, 5, 14, 7, 9, 123, 456)),
      Value(DateTime::local(1999, 12, 31, 23, 59, 59)),
      Value(BiggerInt{INT64_MIN}),
      Value(Duration::fromMilliseconds(86'400'000)),
      Value(UuidValue{"0f8fad5b-d9cb-469f-a165-70867728950e"}),
      Value::intList({3, 1}),
      Value::stringList({"a", "b"}),
  };
  for (const Value& v : values) {
    const auto type = helper().safeType(v);
    const Value back = helper().unstringify(type, helper().stringify(v));
    // Needs deepEquals, because lists compare by identity with == and the one read back is a new
    // list.
    EXPECT_TRUE(deepEquals(back, v)) << v.toString() << " via " << *type;
  }
  const Value blob = helper().unstringify("JsonBlob", helper().stringify(Value(JsonBlob::fromString(R"({"a":[1]})"))));
  EXPECT_EQ(blob.asJsonBlob()->toString(), R"({"a":[1]})");
  // A plain map returns as a JSON object, so its content is checked by key.
  const Value map = helper().unstringify("JsonObject", helper().stringify(Value::map({{"k", "v"}})));
  EXPECT_EQ(map.asJsonObject()->getString("k"), "v");
}

TEST(TypeHelperTest, SafeTypesJsonifiesInPlaceAndKeepsOnlyRecordRows) {
  // Date, blob and BiggerInt would not encode to the expected text by themselves: jsonEncode
  // refuses a date and writes a BiggerInt as an object with "value". The plain map between the two
  // rows must disappear.
  auto map = ValueMap::make({
      {"when", DateTime::utc(2020, 1, 1)},
      {"blob", JsonBlob::fromString(R"({"a":1})")},
      {"n", BiggerInt{3}},
      {"metadata", Value::list({Value(std::make_shared<Row>("r1")), Value::map({{"x", 1}}), Value(std::make_shared<Row>("r2"))})},
  });
  const ValueMapPtr& same = helper().safeTypes(map);
  // Compares pointers: the map passed in is itself changed and returned, so other holders of it
  // see the new values.
  EXPECT_EQ(same, map);
  EXPECT_EQ(jsonEncode(Value(map)),
            R"({"when":"2020-01-01T00:00:00.000Z","blob":{"a":1},"n":3,)"
            R"("metadata":[{"__className__":"Row","key":"r1"},{"__className__":"Row","key":"r2"}]})");
}

}  // namespace
}  // namespace tavrix
