/*
 * Checks JsonObjectV2, a wrapper that holds a JSON map, a list or a single scalar and behaves
 * differently for each. Values enter through parsing, fromMap or the writing methods; nested maps
 * are usually turned into wrappers on the way in, so that getters and path queries can walk down
 * them. The class logs unreadable text and keeps a shared list of text converters. The fixture
 * therefore records log entries for each test and resets both the logging and the converters
 * afterwards.
 */
#include <gtest/gtest.h>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"
#include "engine/log/logger.h"

namespace tavrix {
namespace {

namespace log = engine::log;

class JsonObjectV2Test : public ::testing::Test {
 protected:
  // Opens the root logger to all levels before parsing starts, so that a test can assert both that
  // a record was written and that none was.
  void SetUp() override {
    log::setRootLevel(log::Level::ALL);
    handler_ = log::addHandler([this](const log::LogRecord& r) { records_.push_back(r); });
  }
  void TearDown() override {
    // The handler captures this fixture, so it must go before the fixture is destroyed; a later
    // record would otherwise write into freed memory.
    log::removeHandler(handler_);
    log::setRootLevel(log::Level::WARNING);
    // The converters are shared by the whole class. One left behind would let a later test write
    // blobs that it expects to be refused.
    JsonObjectV2::stringEncoders().clear();
  }

  std::vector<log::LogRecord> records_;
  // Returned by addHandler and needed to remove exactly that handler.
  log::HandlerId handler_{};
};

TEST_F(JsonObjectV2Test, ParsingGivesMapListOrScalarWrappers) {
  // Empty text and "null" both count as an empty map rather than as a scalar or an error.
  EXPECT_TRUE(JsonObjectV2::fromJsonString("")->isMapWrapper());
  EXPECT_TRUE(JsonObjectV2::fromJsonString("")->isEmpty());
  EXPECT_TRUE(JsonObjectV2::fromJsonString("null")->isMapWrapper());

  auto scalar = JsonObjectV2::fromJsonString("42");
  EXPECT_TRUE(scalar->isValue());
  EXPECT_EQ(scalar->value(), Value(42));
  EXPECT_FALSE(scalar->isEmpty());
  // Typed getters on a scalar or list give their default, but getField on a list throws.
  EXPECT_EQ(scalar->getInteger("a"), 0);
  EXPECT_EQ(scalar->getString("a", "d"), "d");

  auto list = JsonObjectV2::fromJsonString(R"([1, {"a": 2}])");
  EXPECT_FALSE(list->isValue());
  ASSERT_EQ(list->toList()->size(), 2u);
  // Maps inside a parsed list are wrapped too.
  EXPECT_TRUE((*list->toList())[1].isJsonObject());
  EXPECT_EQ(list->toList(), list->toList());  // the wrapped list itself
  EXPECT_TRUE(list->keys().empty());
  EXPECT_EQ(list->getInteger("a"), 0);
  EXPECT_EQ(list->length(), 2);
  EXPECT_EQ((*list)[Value(0)], Value(1));
  EXPECT_THROW((*list)[Value(5)], RangeError);
  EXPECT_THROW((*list)[Value("a")], TypeError);
  EXPECT_THROW(list->getField("a"), TypeError);
  EXPECT_THROW(list->toMap(), TypeError);
  // None of the texts above is malformed, so nothing may have been logged.
  EXPECT_TRUE(records_.empty());
}

// A parameter class read from text takes an object's entries, and starts
// empty from any other text.
TEST_F(JsonObjectV2Test, AParameterClassTakesTheEntriesOfAnObjectTextOnly) {
  struct Parameters : JsonObjectV2 {};
  struct Case {
    const char* text;
    std::vector<std::string> keys;
  };
  for (const Case& c : std::vector<Case>{{R"({"path": "/a", "n": 2})", {"path", "n"}},
                                         {"", {}},
                                         {"[1, 2]", {}},
                                         {"42", {}},
                                         {"{oops", {}}}) {
    // The declared pointer type makes sure the result is the parameter class itself, not its base.
    std::shared_ptr<Parameters> p = JsonObjectV2::fromJsonStringAs<Parameters>(c.text);
    EXPECT_TRUE(p->isMapWrapper()) << c.text;
    EXPECT_EQ(p->keys(), c.keys) << c.text;
  }
  EXPECT_EQ(JsonObjectV2::fromJsonStringAs<Parameters>(R"({"path": "/a"})")->getString("path"), "/a");
}

TEST_F(JsonObjectV2Test, BadTextGivesEmptyMapAndOneSevereRecordOfItsReasonAndSize) {
  auto w = JsonObjectV2::fromJsonString("{oops");
  EXPECT_TRUE(w->isMapWrapper());
  EXPECT_TRUE(w->isEmpty());
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_EQ(records_[0].level, log::Level::SEVERE);
  EXPECT_EQ(records_[0].loggerName, "JsonObjectV2");
  // The size is that of the input: "{oops" has five bytes.
  EXPECT_NE(records_[0].message.find("(JSON of 5 bytes)"), std::string::npos) << records_[0].message;
  EXPECT_EQ(records_[0].message.find("{oops"), std::string::npos) << "never the text itself";
}

TEST_F(JsonObjectV2Test, FromMapWrapsNestedMapsInTheCallersOwnMap) {
  auto inner = ValueMap::make({{"b", 1}});
  auto outer = ValueMap::make({{"a", Value(inner)}, {"l", Value::list({Value(ValueMap::make({{"c", 2}}))})}});
  auto w = JsonObjectV2::fromMap(Value(outer));
  // The wrapper works on the caller's map, so wrapping the nested maps changes what the caller
  // sees in it. The innermost map is not copied either; its new wrapper holds it.
  EXPECT_EQ(w->data().asMap(), outer);  // no copy
  EXPECT_TRUE(outer->get("a").isJsonObject());
  EXPECT_TRUE((*outer->get("l").asList())[0].isJsonObject());
  EXPECT_EQ(outer->get("a").asJsonObject()->data().asMap(), inner);

  // With false as second argument, nested maps stay plain.
  auto shallow = JsonObjectV2::fromMap(Value::map({{"a", Value::map()}}), false);
  EXPECT_TRUE(shallow->getField("a").isMap());

  // Null, a scalar and a list are refused with the same message.
  for (const Value& bad : {Value(), Value(1), Value::list()}) {
    try {
      JsonObjectV2::fromMap(bad);
      FAIL();
    } catch (const ArgumentError& e) {
      EXPECT_STREQ(e.what(), "Incompatible data");
    }
  }
  // Built from another wrapper: a new map of its top-level entries.
  auto copy = std::make_shared<JsonObjectV2>(Value(w));
  // The new map holds the same values as the old one, so adding a key to one leaves the other
  // alone, while nested wrappers are shared.
  EXPECT_NE(copy->data().asMap(), outer);
  EXPECT_EQ(copy->getField("a"), outer->get("a"));
}

TEST_F(JsonObjectV2Test, TypedGettersDoNotConvertBetweenKinds) {
  auto w = JsonObjectV2::fromJsonString(
      R"({"r": 3.0, "i": 3, "t": "true", "b": true, "n": null, "o": {"x": 1}, "l": [1.9, -1.9], "e": "",
          "s": ["a", "b"], "objs": [{"k": 1}, 2, {"k": 3}]})");
  // Even a whole real such as 3.0 isn't read as an integer, but an integer is accepted as a
  // double.
  EXPECT_EQ(w->getInteger("r"), 0);
  EXPECT_EQ(w->getInteger("i"), 3);
  EXPECT_EQ(w->getDouble("i"), 3.0);
  EXPECT_EQ(w->getDouble("t"), 0.0);
  EXPECT_TRUE(w->getNumber("i").isInt());
  EXPECT_EQ(w->getNumber("t", 7), Value(7));
  EXPECT_FALSE(w->getBoolean("t"));
  EXPECT_TRUE(w->getBoolean("t", true));
  EXPECT_TRUE(w->getBoolean("b"));
  EXPECT_EQ(w->getString("i"), "3");
  EXPECT_EQ(w->getString("r"), "3.0");
  EXPECT_EQ(w->getString("b"), "true");
  EXPECT_EQ(w->getString("o"), R"({"x":1})");
  EXPECT_EQ(w->getString("missing"), "");
  EXPECT_EQ(w->getString("n", "--"), "--");
  // A stored null counts as missing, so the default is returned.
  EXPECT_EQ(w->getField("n", 5), Value(5));
  EXPECT_EQ(w->getValue<std::int64_t>("i", 0), 3);
  EXPECT_EQ(w->getValue<std::int64_t>("missing", 9), 9);
  // getValue falls back only for a missing key; a value of another kind throws, where the named
  // getters give their default.
  EXPECT_THROW(w->getValue<std::int64_t>("t", 0), TypeError);

  // List elements are converted, unlike single fields: 1.9 becomes 1 and -1.9 becomes -1, and the
  // next checks show 1e20 stopping at the 64-bit limit.
  EXPECT_EQ(w->getIntegers("l"), (std::vector<std::int64_t>{1, -1}));
  EXPECT_EQ(w->getDoubles("l"), (std::vector<double>{1.9, -1.9}));
  // An empty text is taken as an empty list, while other text throws.
  EXPECT_TRUE(w->getIntegers("e").empty());
  EXPECT_EQ(JsonObjectV2::fromJsonString(R"({"big": [1e20, -1e20]})")->getIntegers("big"),
            (std::vector<std::int64_t>{INT64_MAX, INT64_MIN}));
  EXPECT_EQ(w->getIntegers("missing", {4}), (std::vector<std::int64_t>{4}));
  EXPECT_THROW(w->getIntegers("s"), TypeError);
  EXPECT_THROW(w->getIntegers("t"), TypeError);
  EXPECT_EQ(w->getStrings("s"), (std::vector<std::string>{"a", "b"}));
  EXPECT_THROW(w->getStrings("l"), TypeError);

  auto o = w->getObject("o", nullptr);
  EXPECT_EQ(o, w->getObject("o", nullptr));  // the stored wrapper
  EXPECT_EQ(w->getObject("missing", nullptr), nullptr);
  // A plain value is handed back in a scalar wrapper instead of being refused.
  EXPECT_TRUE(w->getObject("i", nullptr)->isValue());
  auto objs = w->getObjects("objs");
  // The bare 2 between the two objects is skipped.
  ASSERT_EQ(objs.size(), 2u);
  EXPECT_EQ(objs[1]->getInteger("k"), 3);
  EXPECT_TRUE(w->getObjects("i").empty());
}

TEST_F(JsonObjectV2Test, GetJsonObjectReadsTextsMapsAndOtherValues) {
  auto w = JsonObjectV2::fromMap(
      Value::map({{"t", R"({"a":1})"}, {"m", Value::map({{"b", 2}})}, {"l", Value::intList({1})}, {"n", nullptr}}));
  // Text is parsed, a map or list is wrapped, and null or a missing key gives an empty map
  // wrapper, so callers can chain without a null check.
  EXPECT_EQ(w->getJsonObject("t")->getInteger("a"), 1);
  EXPECT_EQ(w->getJsonObject("m")->getInteger("b"), 2);
  EXPECT_EQ(w->getJsonObject("l")->length(), 1);
  EXPECT_FALSE(w->getJsonObject("l")->isMapWrapper());
  EXPECT_TRUE(w->getJsonObject("n")->isMapWrapper());
  EXPECT_TRUE(w->getJsonObject("missing")->isEmpty());
}

TEST_F(JsonObjectV2Test, PathQueries) {
  auto w = JsonObjectV2::fromJsonString(
      R"({"a": {"b": 1, "n": null, "o": {"z": true}}, "l": [{"b": 1}], "x/y": 2, "p/q": {"r": 3}, "s": "t"})");
  struct Case {
    const char* path;
    std::optional<Value> expected;
  } cases[] = {
      {"a/b", Value(1)},
      {"/a//b/", Value(1)},
      {"l/b", std::nullopt},
      {"l/0/b", std::nullopt},
      {"\"x/y\"", Value(2)},
      {"\"x//y\"", Value(2)},
      {"\"p/q\"/r", Value(3)},
      {"", std::nullopt},
      {"///", std::nullopt},
      {"a/n", std::nullopt},
      {"a/missing", std::nullopt},
      {"missing", std::nullopt},
      {"s/t", std::nullopt},
      {"s", Value("t")},
  };
  // Repeated and outer slashes are dropped, giving "/a//b/" the same result as "a/b". Quotes keep
  // a slash inside one key, though a doubled slash there is still reduced to one. Lists and
  // scalars cannot be entered, so "l/0/b" finds nothing, and a null at the end counts as absent.
  for (const auto& c : cases) EXPECT_EQ(w->doQuery<Value>(c.path), c.expected) << c.path;

  EXPECT_EQ(w->doQuery<std::int64_t>("a/b"), 1);
  // A value that is found but has another type throws, so an absent result means nothing was
  // found.
  EXPECT_THROW(w->doQuery<std::string>("a/b"), TypeError);
  auto o = w->doQuery<JsonObjectPtr>("a/o");
  ASSERT_TRUE(o.has_value());
  EXPECT_TRUE((*o)->getBoolean("z"));
  // The object comes back in a fresh wrapper, so callers must not compare it with the stored one
  // by pointer.
  EXPECT_NE(*o, w->getField("a").asJsonObject()->getField("o").asJsonObject());  // a new wrapper
  EXPECT_FALSE(JsonObjectV2::fromJsonString("[1]")->doQuery<Value>("0").has_value());
}

TEST_F(JsonObjectV2Test, WritingOperations) {
  auto w = JsonObjectV2::create();
  w->set("m", Value::map({{"a", Value::map()}}));
  EXPECT_TRUE(w->getField("m").isJsonObject());
  // set wraps maps at each depth, not just the value passed in.
  EXPECT_TRUE(w->getField("m").asJsonObject()->getField("a").isJsonObject());
  // "m" exists already, so its value must stay.
  w->putIfAbsent("m", [] { return Value(1); });
  w->putIfAbsent("p", [] { return Value(1); });
  EXPECT_EQ(w->keys(), (std::vector<std::string>{"m", "p"}));

  w->addAll(Value::map({{"q", Value::map()}}));
  EXPECT_TRUE(w->getField("q").isMap());  // addAll copies values unchanged
  w->addAll(Value(w));                    // itself
  // Adding a wrapper to itself must not disturb the map while it is being read; the three keys m,
  // p and q remain.
  EXPECT_EQ(w->length(), 3);
  EXPECT_THROW(w->addAll(Value(5)), ArgumentError);

  EXPECT_EQ(w->remove(Value("p")), Value(1));
  // Removing an absent key from a map gives null, whereas a list below answers true or false.
  EXPECT_TRUE(w->remove(Value("p")).isNull());
  w->set("r", 2);
  w->removeWhere([](const std::string& k, const Value&) { return k != "r"; });
  EXPECT_EQ(w->keys(), (std::vector<std::string>{"r"}));

  auto list = JsonObjectV2::fromJsonString("[1, 2, 1]");
  EXPECT_EQ(list->remove(Value(1)), Value(true));
  // Only the first match goes: [1, 2, 1] without its first 1 is [2, 1].
  EXPECT_EQ(jsonEncode(Value(list->toList())), "[2,1]");
  EXPECT_EQ(list->remove(Value(7)), Value(false));
  EXPECT_THROW(list->addAll(Value::map()), ArgumentError);
  EXPECT_THROW(list->addEntries({{"a", 1}}), ArgumentError);
  // set is the one write here that changes the kind of wrapper; the list's former elements are
  // gone, while addAll and addEntries refuse a list.
  list->set("k", 1);  // a list wrapper becomes a one-entry map
  EXPECT_TRUE(list->isMapWrapper());
  EXPECT_EQ(list->keys(), (std::vector<std::string>{"k"}));

  auto scalar = JsonObjectV2::fromJsonString("\"abc\"");
  // A text scalar offers its length and single characters, but nothing can be removed from it.
  EXPECT_EQ(scalar->length(), 3);
  EXPECT_EQ((*scalar)[Value(1)], Value("b"));
  EXPECT_THROW(scalar->remove(Value("a")), TypeError);
  scalar->clear();
  EXPECT_TRUE(scalar->isEmpty());
  EXPECT_TRUE(scalar->value().isNull());
  // Clearing a scalar leaves a null scalar, not an empty map.
  EXPECT_TRUE(scalar->isValue());
}

TEST_F(JsonObjectV2Test, EqualityIsByScalarValueOrContainerIdentity) {
  // Scalars compare by numeric value, so 1 equals 1.0, whereas two empty maps parsed separately
  // differ because each has its own container.
  EXPECT_TRUE(*JsonObjectV2::fromJsonString("1") == *JsonObjectV2::fromJsonString("1.0"));
  EXPECT_FALSE(*JsonObjectV2::fromJsonString("{}") == *JsonObjectV2::fromJsonString("{}"));
  auto map = ValueMap::make();
  EXPECT_TRUE(*JsonObjectV2::fromMap(Value(map)) == *JsonObjectV2::fromMap(Value(map)));
  // The hash ignores the content here, so unequal wrappers can share one. That is permitted, since
  // only equal wrappers must agree.
  EXPECT_EQ(JsonObjectV2::fromJsonString("{\"a\":1}")->hashCode(), JsonObjectV2::fromJsonString("[]")->hashCode());

  class Parameters : public JsonObjectV2 {
   public:
    using JsonObjectV2::JsonObjectV2;
  };
  // The class takes part in equality: the same map in a parameter class and in the base class
  // gives unequal wrappers.
  EXPECT_FALSE(Parameters(Value(map)) == JsonObjectV2(Value(map)));

  auto params = JsonObjectV2::fromMapAs<Parameters>(Value::map({{"a", Value::map({{"b", 1}})}}));
  EXPECT_TRUE(params->getField("a").isJsonObject());
  EXPECT_THROW(JsonObjectV2::fromMapAs<Parameters>(Value(1)), ArgumentError);
}

TEST_F(JsonObjectV2Test, TextCompactOrIndentedAndCloneThroughText) {
  auto w = JsonObjectV2::fromJsonString(R"({"a": {"b": [1, {}]}, "c": []})");
  EXPECT_EQ(w->toString(), R"({"a":{"b":[1,{}]},"c":[]})");
  // Indentation puts each entry on its own line, but empty maps and lists stay closed on one line.
  EXPECT_EQ(w->toString(2), "{\n  \"a\": {\n    \"b\": [\n      1,\n      {}\n    ]\n  },\n  \"c\": []\n}");

  w->set("when", DateTime::utc(2024, 3, 5, 14, 7, 9));
  w->set("nested", JsonObjectV2::fromJsonString("[1]"));
  w->set("scalar", JsonObjectV2::fromJsonString("7"));
  auto blob = JsonBlob::create();
  blob->set("x", 1);
  w->set("blob", blob);
  // Without a converter for blobs the text cannot be written.
  EXPECT_THROW(w->toString(), JsonUnsupportedObjectError);
  // A converter receives each value it is asked about and returns it unchanged when it isn't
  // concerned. This one turns a blob into its JSON text, which is then written as a quoted string.
  JsonObjectV2::stringEncoders().push_back([](const Value& v) { return v.isJsonBlob() ? Value(v.toString()) : v; });
  // The three wrapped or dated values differ: the date becomes ISO text, the list wrapper a plain
  // list, and the scalar wrapper the text "7" in quotes.
  EXPECT_EQ(w->toString(),
            R"({"a":{"b":[1,{}]},"c":[],"when":"2024-03-05T14:07:09.000Z","nested":[1],"scalar":"7","blob":"{\"x\":1}"})");

  auto copy = w->clone();
  // The clone is read back from text, so the date and the blob return as strings and lose their
  // type.
  EXPECT_EQ(copy->getString("when"), "2024-03-05T14:07:09.000Z");
  EXPECT_TRUE(copy->getField("blob").isString());
  // Nested wrappers are new objects, so writes to the clone don't reach the source.
  EXPECT_NE(copy->getField("a").asJsonObject(), w->getField("a").asJsonObject());
}

}  // namespace
}  // namespace tavrix
