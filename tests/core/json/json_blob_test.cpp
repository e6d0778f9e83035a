/*
 * Checks JsonBlob, a mutable wrapper around a JSON map, and the small BiggerInt value. Blobs are
 * built by sharing the caller's values, by copying through JSON text or by parsing, and the tests
 * write to one side to see whether the other changes. The remaining tests cover typed reading with
 * defaults and equality by content.
 */
#include <gtest/gtest.h>

#include "core/json/json_blob.h"
#include "core/json/json_object_v2.h"
#include "core/json/json_text.h"
#include "core/values/errors.h"

namespace tavrix {
namespace {

TEST(JsonBlobTest, FromMapIsADeepCopyThroughJsonText) {
  auto inner = JsonBlob::create();
  inner->set("x", Value::intList({1, 2}));
  auto source = ValueMap::make({{"blob", inner}, {"w", JsonObjectV2::fromJsonString(R"({"k": 1})")}});
  auto copy = JsonBlob::fromMap(Value(source));
  EXPECT_TRUE(copy->getField("blob").isMap());
  EXPECT_TRUE(copy->getField("w").isMap());
  // This write replaces a list in the copy; the source blob must still hold its own list.
  copy->getField("blob").asMap()->set("x", 5);
  EXPECT_TRUE(inner->getField("x").isList());
  EXPECT_EQ(copy->toString(), R"({"blob":{"x":5},"w":{"k":1}})");

  auto independent = copy->copyWith();
  independent->set("new", 1);
  EXPECT_FALSE(copy->data()->contains("new"));

  // The copy passes through JSON text, so a value with no JSON form, such as a date, cannot be
  // copied and throws.
  EXPECT_THROW(JsonBlob::fromMap(Value::map({{"d", DateTime::utc(2020)}})), JsonUnsupportedObjectError);
  EXPECT_THROW(JsonBlob::fromMap(Value(1)), TypeError);
}

TEST(JsonBlobTest, ConstructorSharesValuesAndDataIsTheBlobsOwnMap) {
  auto list = Value::intList({1});
  JsonBlob blob(Value::map({{"l", list}}));
  // The constructor, unlike fromMap, takes over the values it is given, so later changes to the
  // list show in the blob.
  EXPECT_EQ(blob.getField("l"), list);
  EXPECT_EQ(blob.toMap(), blob.data());
  EXPECT_EQ(blob.toJson(), blob.data());
}

TEST(JsonBlobTest, FromStringRequiresAnObject) {
  EXPECT_EQ(JsonBlob::fromString(R"({"a": [1]})")->toString(), R"({"a":[1]})");
  EXPECT_THROW(JsonBlob::fromString("[1]"), TypeError);
  // Bad text throws here, whereas JsonObjectV2::fromJsonString logs it and returns an empty map.
  EXPECT_THROW(JsonBlob::fromString("{oops"), FormatException);
}

TEST(JsonBlobTest, Getters) {
  auto b = JsonBlob::fromString(
      R"({"r": 7.9, "t": "12", "x": "x", "b": true, "n": null, "s": 2.5, "objs": [{"a": 1}], "objsText": "[{\"a\": 2}]",
          "bad": [1]})");
  struct Case {
    const char* key;
    std::int64_t expected;
  } integers[] = {{"r", 7}, {"t", 12}, {"x", -1}, {"b", -1}, {"n", -1}, {"missing", -1}};
  // Reals are cut to 7 and numeric text is parsed; other kinds, null and missing keys give the
  // default.
  for (const auto& c : integers) EXPECT_EQ(b->getInteger(c.key, -1), c.expected) << c.key;
  EXPECT_EQ(b->getInteger("missing"), 0);

  EXPECT_EQ(b->getString("missing"), "");
  EXPECT_EQ(b->getString("s"), "2.5");
  EXPECT_EQ(b->getString("b"), "true");
  EXPECT_EQ(b->getString("n", "d"), "d");
  EXPECT_TRUE(b->getBoolean("b"));
  EXPECT_FALSE(b->getBoolean("missing"));
  // Booleans are strict: text throws, and only a missing key falls back to false.
  EXPECT_THROW(b->getBoolean("t"), TypeError);

  EXPECT_EQ(b->getObjects("objs").at(0)->get("a"), Value(1));
  // A list stored as JSON text is parsed before its objects are returned.
  EXPECT_EQ(b->getObjects("objsText").at(0)->get("a"), Value(2));
  EXPECT_TRUE(b->getObjects("missing").empty());
  // One element that isn't an object makes the whole call throw; JsonObjectV2 skips such elements
  // instead.
  EXPECT_THROW(b->getObjects("bad"), TypeError);
  EXPECT_THROW(b->getObjects("r"), TypeError);
}

TEST(JsonBlobTest, EqualityIsDeepAndOrderFreeForMaps) {
  auto a = JsonBlob::fromString(R"({"a": 1, "b": [1, 2], "m": {"x": 1, "y": 2}})");
  auto same = JsonBlob::fromString(R"({"b": [1, 2], "m": {"y": 2, "x": 1}, "a": 1})");
  auto swapped = JsonBlob::fromString(R"({"a": 1, "b": [2, 1], "m": {"x": 1, "y": 2}})");
  EXPECT_TRUE(*a == *same);
  // Equal blobs must hash alike, so the hash cannot depend on the order of the keys.
  EXPECT_EQ(a->hashCode(), same->hashCode());
  EXPECT_FALSE(*a == *swapped);
  EXPECT_FALSE(*a == *JsonBlob::fromString(R"({"a": 1})"));
  EXPECT_EQ(JsonBlob().hashCode(), 0u);
  // Wrapped in Value, two separate blobs still compare by content rather than by pointer.
  EXPECT_TRUE(Value(a) == Value(same));
}

TEST(BiggerIntTest, JsonForm) {
  EXPECT_EQ(BiggerInt::fromJson(Value::map({{"value", 5}})).value, 5);
  // Numeric text is not parsed and gives 0, as a missing entry does.
  EXPECT_EQ(BiggerInt::fromJson(Value::map({{"value", "5"}})).value, 0);
  EXPECT_EQ(BiggerInt::fromJson(Value::map()).value, 0);
  EXPECT_THROW(BiggerInt::fromJson(Value(5)), TypeError);
  EXPECT_EQ(jsonEncode(Value(BiggerInt{-9}.toJson())), R"({"value":-9})");
}

}  // namespace
}  // namespace tavrix
