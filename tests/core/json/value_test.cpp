/*
 * Tests the dynamic Value with its ordered map, the DateTime it can hold, and the JSON readers and
 * writers built on both. The first tests settle text forms, equality, strict access and
 * destruction; later ones lean on them, since they compare through == and toString. The date tests
 * expect local time to be Central European. The JSON tests hold all reading paths and both writers
 * to one nesting limit, so that what can be read can also be written back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/values/date_time.h"
#include "core/values/errors.h"
#include "core/values/value.h"
#include "engine/rpc/json_reading.h"

namespace tavrix {
namespace {

// `depth` arrays, one inside the other, around an integer.
std::string nestedArrays(int depth) {
  // A depth of 2 gives "[[1]]".
  return std::string(static_cast<std::size_t>(depth), '[') + "1" + std::string(static_cast<std::size_t>(depth), ']');
}

// The same as a value, built without any reader.
Value nestedLists(int depth) {
  Value v(1);
  // Each pass wraps the value so far in a new list, so the depth is not held to the limit of the
  // readers.
  for (int i = 0; i < depth; ++i) v = Value::list({v});
  return v;
}

TEST(ValueTest, TextFormsOfEveryKind) {
  // These are display forms, not JSON: strings inside containers have no quotes, and a date has a
  // space where ISO text has a T. A whole double keeps its ".0", which tells 3.0 from 3. A
  // duration reads hours, minutes, seconds and microseconds with one sign in front, so -3,600,000
  // ms is "-1:00:00.000000".
  struct Case {
    Value value;
    std::string text;
  } cases[] = {
      {Value(), "null"},
      {Value(true), "true"},
      {Value(12), "12"},
      {Value(-7LL), "-7"},
      {Value(0.0), "0.0"},
      {Value(3.0), "3.0"},
      {Value(595.275591), "595.275591"},
      {Value(0.1), "0.1"},
      {Value(1e21), "1e+21"},
      {Value(1.5e-7), "1.5e-7"},
      {Value("abc"), "abc"},
      {Value(Duration::fromMilliseconds(1500)), "0:00:01.500000"},
      {Value(Duration::fromMilliseconds(-3'600'000)), "-1:00:00.000000"},
      {Value(UuidValue{"a-b"}), "a-b"},
      {Value::intList({1, 2}), "[1, 2]"},
      {Value::map({{"a", 1}, {"b", Value::list({Value("x"), Value()})}}), "{a: 1, b: [x, null]}"},
      {Value(DateTime::utc(2024, 3, 5, 14, 7, 9, 123)), "2024-03-05 14:07:09.123Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.toString(), c.text) << c.text;
}

TEST(ValueTest, EqualityComparesNumbersAcrossKindsAndContainersByIdentity) {
  EXPECT_EQ(Value(1), Value(1.0));
  // Values that compare equal must share a hash, or a hashed lookup with 1 would miss an entry
  // stored under 1.0.
  EXPECT_EQ(Value(1).hash(), Value(1.0).hash());
  EXPECT_FALSE(Value(1) == Value("1"));
  EXPECT_FALSE(Value() == Value(false));
  EXPECT_EQ(Value("a"), Value(std::string("a")));
  const Value list = Value::intList({1});
  const Value sameList = list;  // a copy holds the very same list
  EXPECT_EQ(sameList, list);
  // == asks whether both sides hold the same container, deepEquals whether the contents match. For
  // maps the key order does not count; for lists the element order does.
  EXPECT_FALSE(list == Value::intList({1}));
  EXPECT_TRUE(deepEquals(list, Value::intList({1})));
  EXPECT_FALSE(Value::map() == Value::map());
  EXPECT_TRUE(deepEquals(Value::map({{"a", 1}, {"b", 2}}), Value::map({{"b", 2}, {"a", 1}})));
  EXPECT_FALSE(deepEquals(Value::intList({1, 2}), Value::intList({2, 1})));
}

TEST(ValueTest, StrictReadersThrowTypeErrorNamingBothTypes) {
  EXPECT_EQ(Value(5).asInt(), 5);
  EXPECT_DOUBLE_EQ(Value(5).asNum(), 5.0);
  try {
    Value("12").asInt();
    FAIL();
  } catch (const TypeError& e) {
    EXPECT_STREQ(e.what(), "type 'String' is not a subtype of type 'int'");
  }
  // asDouble does not widen an int, whereas asNum does, as 5 above shows.
  EXPECT_THROW(Value(3).asDouble(), TypeError);
  EXPECT_THROW(Value().asString(), TypeError);
  EXPECT_EQ(Value::stringList({"a"}).typeName(), "List<String>");
  EXPECT_EQ(Value::list().typeName(), "List<dynamic>");
  // The element kind belongs to the list, so it is known even when there are no elements.
  EXPECT_TRUE(Value::intList({}).isListOf(ElementType::integer));
  // A null list pointer becomes a null value, not a list with nothing behind it.
  EXPECT_TRUE(Value(ValueListPtr()).isNull());
}

TEST(ValueTest, MapKeepsInsertionOrderAndPositionOnReplace) {
  ValueMap m{{"b", 1}, {"a", 2}};
  m.set("c", 3);
  // Replacing keeps "b" in first place; it does not move to the end.
  m.set("b", 4);
  EXPECT_EQ(m.keys(), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(m.get("b"), Value(4));
  // A missing key reads as null, just like a stored null; contains tells the two apart.
  EXPECT_TRUE(m.get("zz").isNull());
  EXPECT_EQ(m.remove("a"), Value(2));
  // remove hands back the old value, or an empty optional when there was none.
  EXPECT_FALSE(m.remove("a").has_value());
  EXPECT_EQ(m.keys(), (std::vector<std::string>{"b", "c"}));
}

TEST(ValueTest, LargeMapKeepsOrderThroughInsertionsRemovalsAndCopies) {
  ValueMap m;
  for (int i = 0; i < 200; ++i) m.set("k" + std::to_string(i), i);
  m.set("k5", -5);
  EXPECT_EQ(m.get("k5"), Value(-5));
  // Removing the first entry shifts the place of the 199 behind it, so the lookup of k199 would
  // fail on a stale position.
  EXPECT_EQ(m.remove("k0"), Value(0));
  EXPECT_FALSE(m.contains("k0"));
  EXPECT_EQ(m.get("k199"), Value(199));
  // A key added again after removal counts as new and goes to the end.
  m.set("k0", 0);
  EXPECT_EQ(m.keys().front(), "k1");
  EXPECT_EQ(m.keys().back(), "k0");
  ValueMap copy = m;
  copy.set("new", 1);
  EXPECT_EQ(copy.get("k100"), Value(100));
  EXPECT_FALSE(m.contains("new"));
  m.clear();
  EXPECT_FALSE(m.contains("k1"));
  // The copy shares no entries with the cleared map: 200 entries, k0 being back in, plus "new"
  // make 201.
  EXPECT_EQ(copy.size(), 201u);
}

TEST(ValueTest, DeepValuesDieWithoutRecursion) {
  // Deep enough to overflow any stack one destructor frame a level.
  constexpr int kDepth = 100'000;
  Value lists = nestedLists(kDepth);
  Value maps(1);
  Value mixed(1);
  // The maps have a sibling entry beside the deep one, and the mixed chain alternates lists and
  // maps, so teardown has to cope with each container kind and with crossing between them.
  for (int i = 0; i < kDepth; ++i) {
    maps = Value::map({{"a", maps}, {"b", 2}});
    mixed = i % 2 == 0 ? Value::list({Value(), mixed}) : Value::map({{"k", mixed}});
  }
  // A list held elsewhere as well outlives the deep value around it.
  const Value shared = Value::intList({7});
  Value holder = Value::list({shared});
  for (int i = 0; i < kDepth; ++i) holder = Value::list({holder});
  // Each assignment drops the last reference to a whole chain, so the teardown happens here and
  // not at the end of the test.
  lists = Value();
  maps = Value();
  mixed = Value();
  holder = Value();
  EXPECT_EQ(shared.toString(), "[7]");
}

TEST(DateTimeTest, IsoTextAsHeldWithMicrosecondsOnlyWhenSet) {
  EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(0, true).toIso8601String(), "1970-01-01T00:00:00.000Z");
  // Local time is one hour ahead of UTC at the epoch, and the missing Z marks the text as local.
  EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(0).toIso8601String(), "1970-01-01T01:00:00.000");
  EXPECT_EQ(DateTime::fromMicrosecondsSinceEpoch(1'709'647'629'123'456, true).toIso8601String(),
            "2024-03-05T14:07:09.123456Z");
  // An instant before the epoch must round down to the earlier second: -1 ms is 23:59:59.999 of
  // the day before, not a negative fraction.
  EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(-1, true).toIso8601String(), "1969-12-31T23:59:59.999Z");
}

TEST(DateTimeTest, YearsOutsideZeroTo9999HaveASignAndSixDigitsAndReadBack) {
  // Years 0 to 9999 have four digits and no sign. Outside that the sign is compulsory and the year
  // padded to six: 12345 becomes "+012345" and -1 becomes "-000001".
  struct Case {
    int year;
    const char* iso;
  } cases[] = {
      {0, "0000-01-01T00:00:00.000Z"},
      {9999, "9999-01-01T00:00:00.000Z"},
      {10000, "+010000-01-01T00:00:00.000Z"},
      {12345, "+012345-01-01T00:00:00.000Z"},
      {-1, "-000001-01-01T00:00:00.000Z"},
      {-9999, "-009999-01-01T00:00:00.000Z"},
      {-10000, "-010000-01-01T00:00:00.000Z"},
  };
  for (const auto& c : cases) {
    const DateTime d = DateTime::utc(c.year, 1, 1);
    EXPECT_EQ(d.toIso8601String(), c.iso) << c.year;
    EXPECT_EQ(DateTime::tryParse(c.iso), d) << c.iso;
  }
}

TEST(DateTimeTest, DatesBeyondTheRangeAreRefusedBeforeAnyArithmetic) {
  // The range ends 8,640,000,000,000,000 ms either side of the epoch.
  struct Case {
    // The first four rows step one millisecond across each end of the range. A signed 64-bit count
    // of microseconds runs out early in the year 294247, so the later years would overflow if the
    // instant were computed before the check.
    const char* text;
    bool reads;
  } cases[] = {
      {"+275760-09-13T00:00:00.000Z", true},
      {"+275760-09-13T00:00:00.001Z", false},
      {"-271821-04-20T00:00:00.000Z", true},
      {"-271821-04-19T23:59:59.999Z", false},
      {"294248-01-01T00:00:00Z", false},
      {"999999-01-01T00:00:00Z", false},
      {"-999999-01-01T00:00:00Z", false},
      {"294248-01-01T00:00:00", false},
      {"999999-12-31", false},
  };
  for (const auto& c : cases) EXPECT_EQ(DateTime::tryParse(c.text).has_value(), c.reads) << c.text;
  EXPECT_THROW(DateTime::parse("999999-01-01T00:00:00Z"), FormatException);
  // Out-of-range fields give a RangeError, while out-of-range text is a FormatException from parse
  // and an empty result from tryParse.
  EXPECT_THROW(DateTime::utc(2'000'000'000), RangeError);
  EXPECT_THROW(DateTime::local(294'248), RangeError);
  EXPECT_THROW(DateTime::local(999'999, 1, 1), RangeError);
}

TEST(DateTimeTest, ParsesIsoFormsInLocalTimeOrUtc) {
  struct Case {
    // Text with a Z or an offset gives a UTC date, and the offset is subtracted: 14:07:09-0130 is
    // 15:37:09 in UTC. Text without either is local, so a bare date means local midnight, 23:00
    // UTC the day before in winter. Digits past the microsecond are cut, not rounded: .1234567
    // becomes .123456.
    const char* text;
    const char* utcIso;  // nullptr: does not parse
    bool isUtc;
  } cases[] = {
      {"2024-03-05T14:07:09.123Z", "2024-03-05T14:07:09.123Z", true},
      {"2024-03-05T14:07:09.123", "2024-03-05T13:07:09.123Z", false},  // CET
      {"2024-07-05 14:07", "2024-07-05T12:07:00.000Z", false},          // CEST
      {"2024-03-05", "2024-03-04T23:00:00.000Z", false},
      {"20240305T140709Z", "2024-03-05T14:07:09.000Z", true},
      {"2024-03-05T14:07:09+01:00", "2024-03-05T13:07:09.000Z", true},
      {"2024-03-05T14:07:09-0130", "2024-03-05T15:37:09.000Z", true},
      {"2024-03-05T14:07:09.1234567Z", "2024-03-05T14:07:09.123456Z", true},
      {"2024-02-29T23:59:59Z", "2024-02-29T23:59:59.000Z", true},
      // A field out of its range is refused, not rolled over into the next.
      {"2024-13-01T00:00:00Z", nullptr, false},
      {"2024-13-45T25:61:61Z", nullptr, false},
      {"2023-02-29", nullptr, false},
      {"2024-04-31", nullptr, false},
      {"2024-00-10", nullptr, false},
      {"2024-03-00", nullptr, false},
      {"2024-03-05T24:00:00Z", nullptr, false},
      {"2024-03-05T14:60:00Z", nullptr, false},
      {"2024-03-05T14:07:60Z", nullptr, false},
      {"2024-03-05T14:07:09+24:00", nullptr, false},
      {"2024-03-05T14:07:09+01:75", nullptr, false},
      {"2024-03-05T", nullptr, false},
      {"05-03-2024", nullptr, false},
      // Every digit of a part is a digit.
      {"2024-0x-05", nullptr, false},
      {"2024-03-05T14:0 :09Z", nullptr, false},
      {"2024-03-05T14:07:09+0a:00", nullptr, false},
      {"2O24-03-05", nullptr, false},
      {"abc", nullptr, false},
      {"", nullptr, false},
  };
  for (const auto& c : cases) {
    auto d = DateTime::tryParse(c.text);
    if (c.utcIso == nullptr) {
      EXPECT_FALSE(d.has_value()) << c.text;
      continue;
    }
    // Stops the test on a failed parse, because the lines below dereference d.
    ASSERT_TRUE(d.has_value()) << c.text;
    EXPECT_EQ(d->isUtc(), c.isUtc) << c.text;
    // Converting to UTC lets local and UTC inputs be compared as instants with one kind of
    // expected text.
    EXPECT_EQ(d->toUtc().toIso8601String(), c.utcIso) << c.text;
  }
  EXPECT_THROW(DateTime::parse("x"), FormatException);
}

TEST(DateTimeTest, CalendarFieldsInOwnZone) {
  const DateTime utc = DateTime::utc(2021, 1, 1, 23, 30);
  // Weekdays count from Monday as 1.
  EXPECT_EQ(utc.weekday(), 5);  // Friday
  EXPECT_EQ(utc.dayOfYear(), 1);
  // One hour ahead in winter, 23:30 on Friday the 1st becomes 00:30 on Saturday the 2nd, so day,
  // hour and weekday all have to follow the zone.
  const DateTime local = utc.toLocal();
  EXPECT_EQ(local.day(), 2);
  EXPECT_EQ(local.hour(), 0);
  EXPECT_EQ(local.weekday(), 6);
  EXPECT_EQ(DateTime::local(2024, 3, 5, 14, 7, 9, 123).toString(), "2024-03-05 14:07:09.123");
}

TEST(JsonTextTest, DecodesKindsKeepingIntegersApartFromReals) {
  // A fraction or an exponent makes a number a double even when its value is whole, as in 1.0 and
  // 1e3. An integer too large for 64 bits also becomes a double instead of failing.
  const Value v = jsonDecode(R"({"i": 1, "r": 1.0, "e": 1e3, "big": 99999999999999999999, "s": "x\u00e9", "n": null,
                                 "l": [true, {"k": []}]})");
  const ValueMap& m = *v.asMap();
  EXPECT_TRUE(m.get("i").isInt());
  EXPECT_TRUE(m.get("r").isDouble());
  EXPECT_TRUE(m.get("e").isDouble());
  EXPECT_TRUE(m.get("big").isDouble());
  EXPECT_EQ(m.get("s"), Value("x\xc3\xa9"));
  // get would answer null for an absent key too, so contains is what proves the entry was stored.
  EXPECT_TRUE(m.contains("n"));
  EXPECT_TRUE(m.get("l").isListOf(ElementType::dynamic));
  EXPECT_EQ(m.keys(), (std::vector<std::string>{"i", "r", "e", "big", "s", "n", "l"}));
  for (const char* bad : {"", "{oops", "[1,]", "{} x", "'a'"}) EXPECT_THROW(jsonDecode(bad), FormatException) << bad;
}

TEST(JsonTextTest, NestingIsBoundedOnEveryReadingPath) {
  using Json = nlohmann::ordered_json;
  // Whether each reader takes the text: it must refuse cleanly, never crash.
  struct Reader {
    const char* name;
    // Turns each reader's own way of refusing into false: an exception, a discarded tree, or, for
    // JsonObjectV2, a map wrapper in place of the array.
    std::function<bool(const std::string&)> reads;
  } readers[] = {
      {"jsonDecode",
       [](const std::string& text) {
         try {
           return jsonDecode(text).isList();
         } catch (const FormatException&) {
           return false;
         }
       }},
      {"isJsonText", [](const std::string& text) { return isJsonText(text); }},
      {"JsonObjectV2::fromJsonString",
       [](const std::string& text) { return !JsonObjectV2::fromJsonString(text)->isMapWrapper(); }},
      {"parseJson",
       [](const std::string& text) {
         try {
           return engine::rpc::parseJson(text).is_array();
         } catch (const Json::parse_error&) {
           return false;
         }
       }},
      {"parseJson without exceptions",
       [](const std::string& text) { return !engine::rpc::parseJson(text, false).is_discarded(); }},
      {"fromOrderedJson of a parsed tree",
       [](const std::string& text) {
         try {
           // The library's parser takes this depth without recursion, so the refusal has to come
           // from the conversion of the tree, and only its FormatException is caught.
           return fromOrderedJson(Json::parse(text)).isList();
         } catch (const FormatException&) {
           return false;
         }
       }},
  };
  struct Case {
    // 512 is the deepest nesting accepted and 513 the first refused. At 100,000 a reader that
    // recursed before checking would exhaust the stack.
    int depth;
    bool reads;
  } cases[] = {{1, true}, {512, true}, {513, false}, {100'000, false}};
  for (const auto& reader : readers) {
    for (const auto& c : cases) {
      EXPECT_EQ(reader.reads(nestedArrays(c.depth)), c.reads) << reader.name << " at depth " << c.depth;
    }
  }
  // What reads is written back the same.
  EXPECT_EQ(jsonEncode(jsonDecode(nestedArrays(512))), nestedArrays(512));
  EXPECT_EQ(toOrderedJson(fromOrderedJson(Json::parse(nestedArrays(512)))).dump(), nestedArrays(512));
  // The writers hold the same limit. The value is built by hand, since no reader above would hand
  // over one this deep.
  EXPECT_THROW(jsonEncode(nestedLists(513)), JsonUnsupportedObjectError);
  EXPECT_THROW(toOrderedJson(nestedLists(513)), JsonUnsupportedObjectError);
}

TEST(JsonTextTest, WritesCompactAndIndentedText) {
  const Value v = jsonDecode(R"({"a": [1, 2.5, "q\"\n\u0001"], "b": {}, "c": [], "d": {"e": null}})");
  EXPECT_EQ(jsonEncode(v), R"({"a":[1,2.5,"q\"\n\u0001"],"b":{},"c":[],"d":{"e":null}})");
  // Indenting breaks filled containers over lines, but empty ones stay as {} and [].
  EXPECT_EQ(jsonEncode(v, 2),
            "{\n  \"a\": [\n    1,\n    2.5,\n    \"q\\\"\\n\\u0001\"\n  ],\n  \"b\": {},\n  \"c\": [],\n"
            "  \"d\": {\n    \"e\": null\n  }\n}");
  // The ".0" is what lets a whole double read back as a double and not as an integer.
  EXPECT_EQ(jsonEncode(Value(3.0)), "3.0");
  // Ill-formed UTF-8 is written as U+FFFD, so that the text reads back.
  const std::string written = jsonEncode(Value(std::string("a\xff\xc3")));
  // The byte ff is not valid anywhere in UTF-8 and c3 lacks its second byte; each is replaced
  // separately, hence two marks.
  EXPECT_EQ(written, "\"a\xef\xbf\xbd\xef\xbf\xbd\"");
  EXPECT_EQ(jsonDecode(written), Value("a\xef\xbf\xbd\xef\xbf\xbd"));
}

TEST(JsonTextTest, ValuesWithoutJsonFormUseTheirToJsonOrFail) {
  auto blob = JsonBlob::create();
  blob->set("x", 1);
  // Blob and BiggerInt supply a JSON form of their own; dates, durations and NaN have none, so
  // encoding those throws.
  EXPECT_EQ(jsonEncode(Value::map({{"b", blob}, {"n", BiggerInt{5}}})), R"({"b":{"x":1},"n":{"value":5}})");
  EXPECT_THROW(jsonEncode(Value::list({Value(DateTime::utc(2020))})), JsonUnsupportedObjectError);
  EXPECT_THROW(jsonEncode(Value(Duration{})), JsonUnsupportedObjectError);
  EXPECT_THROW(jsonEncode(Value(std::nan(""))), JsonUnsupportedObjectError);
  // A converter that cannot convert leaves the value unwritable.
  EXPECT_THROW(jsonEncode(Value(UuidValue{"u"}), 0, [](const Value& v) { return v; }), JsonUnsupportedObjectError);
  // The converter is asked for a replacement when a value has no JSON form; here it answers with
  // text, which is written as a quoted string.
  EXPECT_EQ(jsonEncode(Value(UuidValue{"u"}), 0, [](const Value& v) { return Value(v.toString()); }), "\"u\"");
}

TEST(JsonTextTest, TreesOfTheRpcRuntimeConvertBothWays) {
  const char* text = R"({"i":1,"r":2.5,"u":18446744073709551615,"l":[true,null,"s"],"m":{"z":{}}})";
  const Value v = fromOrderedJson(nlohmann::ordered_json::parse(text));
  EXPECT_TRUE(v.asMap()->get("i").isInt());
  // 18446744073709551615 is the largest unsigned 64-bit integer, beyond the signed range, so it
  // turns into a double as it does in jsonDecode.
  EXPECT_TRUE(v.asMap()->get("u").isDouble());
  EXPECT_EQ(v.asMap()->keys(), (std::vector<std::string>{"i", "r", "u", "l", "m"}));
  EXPECT_EQ(jsonEncode(v), jsonEncode(jsonDecode(text)));

  auto blob = JsonBlob::create();
  blob->set("x", 1);
  // The blob and the wrapped array are unfolded into plain tree nodes, and the keys keep their
  // insertion order b, a, w.
  const nlohmann::ordered_json tree = toOrderedJson(Value::map({{"b", 2}, {"a", blob}, {"w", JsonObjectV2::fromJsonString("[1]")}}));
  EXPECT_EQ(tree.dump(), R"({"b":2,"a":{"x":1},"w":[1]})");
  EXPECT_THROW(toOrderedJson(Value(DateTime::utc(2020))), JsonUnsupportedObjectError);
  EXPECT_EQ(toOrderedJson(Value(DateTime::utc(2020)), [](const Value& d) { return Value(d.asDateTime().toIso8601String()); }),
            "2020-01-01T00:00:00.000Z");
}

}  // namespace
}  // namespace tavrix
