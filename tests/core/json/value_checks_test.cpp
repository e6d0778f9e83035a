/*
 * Covers the lenient checks applied to loose input: whether text looks like JSON or a hex colour,
 * whether a value counts as true, and whether it is present. The presence checks answer through a
 * future, which errorText turns into a comparable string. Patch operation names are tested last.
 */
#include <gtest/gtest.h>

#include "core/json/json_object_v2.h"
#include "core/json/presence_checks.h"
#include "core/json/value_checks.h"
#include "core/values/errors.h"

namespace tavrix {
namespace {

TEST(ValueChecksTest, JsonShapes) {
  // Shape goes by the outer characters alone, so "{a}" looks like an object and " {}" does not.
  // The json column needs both a shape and a successful parse, which rules out "42".
  struct Case {
    const char* text;
    bool object, array, parsable, json;
  } cases[] = {
      {"{", false, false, false, false},
      {"{}", true, false, true, true},
      {" {}", false, false, true, false},
      {"{a}", true, false, false, false},
      {"[1]", false, true, true, true},
      {"42", false, false, true, false},
      {"\"s\"", false, false, true, false},
      {"", false, false, false, false},
      {"[1,]", false, true, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(looksLikeJsonObject(c.text), c.object) << c.text;
    EXPECT_EQ(looksLikeJsonArray(c.text), c.array) << c.text;
    EXPECT_EQ(isJsonParsable(c.text), c.parsable) << c.text;
    EXPECT_EQ(looksLikeJson(c.text), c.json) << c.text;
  }
}

TEST(ValueChecksTest, HexColours) {
  for (const char* yes : {"#FFF", "#a1b2c3", "#000000", "#AbC"}) EXPECT_TRUE(looksLikeHexColor(yes)) << yes;
  // Only three or six digits pass; "#FFF\n" makes sure a trailing newline is not overlooked.
  for (const char* no : {"#FFFF", "FFF", "#GGG", "#FFF\n", " #FFF", "#", "", "#12345", "#1234567"}) {
    EXPECT_FALSE(looksLikeHexColor(no)) << no;
  }
}

TEST(ValueChecksTest, LenientBoolean) {
  for (const Value& yes : {Value(" Yes "), Value("J"), Value("WAAR"), Value(1), Value(true), Value("x"), Value("\tja\n")}) {
    EXPECT_TRUE(BoolUtil::parse(yes)) << yes.toString();
  }
  // Among numbers 1 counts as true, but not 2 or the double 1.0, and a word must be the whole
  // text.
  for (const Value& no : {Value("no"), Value(0), Value(2), Value(), Value(1.0), Value(""), Value("yes please")}) {
    EXPECT_FALSE(BoolUtil::parse(no)) << no.toString();
  }
}

// get() rethrows the stored exception, so "failed:" with nothing after it means a failure with an
// empty message.
std::string errorText(const engine::async::Future<Value>& f) {
  try {
    f.get();
  } catch (const std::exception& e) {
    return std::string("failed:") + e.what();
  }
  return "completed";
}

TEST(ValueChecksTest, PresenceChecks) {
  EXPECT_EQ(errorText(isNotNull(Value())), "failed:");
  EXPECT_EQ(isNotNull(Value(0)).get(), Value(0));
  EXPECT_EQ(isNotNull(Value("")).get(), Value(""));

  EXPECT_EQ(errorText(isNotNullOrEmpty(Value::list())), "failed:");
  EXPECT_EQ(errorText(isNotNullOrEmpty(Value::map())), "failed:");
  EXPECT_EQ(errorText(isNotNullOrEmpty(Value(""))), "failed:");
  EXPECT_EQ(errorText(isNotNullOrEmpty(Value())), "failed:");
  EXPECT_EQ(errorText(isNotNullOrEmpty(Value(JsonObjectV2::create()))), "failed:");
  // Emptiness concerns the container, not its elements: a list holding one null passes.
  const Value listOfNull = Value::list({Value()});
  EXPECT_EQ(isNotNullOrEmpty(listOfNull).get(), listOfNull);
  EXPECT_EQ(isNotNullOrEmpty(Value(0)).get(), Value(0));
  EXPECT_EQ(isNotNullOrEmpty(Value(" ")).get(), Value(" "));
}

TEST(ValueChecksTest, JsonPatchOperations) {
  EXPECT_EQ(jsonOperandByName("add"), JsonOperands::add);
  EXPECT_EQ(jsonOperandByName("replace"), JsonOperands::replace);
  EXPECT_EQ(toString(JsonOperands::remove), "JsonOperands.remove");
  // Names match by exact case, and move, copy and test are refused.
  for (const char* bad : {"move", "copy", "test", "Add"}) EXPECT_THROW(jsonOperandByName(bad), ArgumentError) << bad;
}

}  // namespace
}  // namespace tavrix
