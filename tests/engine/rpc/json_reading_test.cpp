// readJson tells what a text holds exactly as the JSON library's parser
// reads it: the same events for every text it takes, and the parser's own
// failure, word for word, for every text it refuses.

#include "engine/rpc/json_reading.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace engine::rpc {
namespace {

// Writes every event down; a text's bytes are written as they are.
class EventLog final : public JsonEvents {
 public:
  std::string log;

  void null() override { log += "null "; }
  void boolean(bool value) override { log += value ? "true " : "false "; }
  void integer(std::int64_t value) override { log += "i" + std::to_string(value) + " "; }
  void bigUnsigned(std::uint64_t value) override { log += "u" + std::to_string(value) + " "; }
  void real(double value) override {
    char text[40];
    std::snprintf(text, sizeof text, "r%a ", value);
    log += text;
  }
  void string(std::string& text) override { log += "s(" + text + ") "; }
  void key(std::string& key) override { log += "k(" + key + ") "; }
  void startObject() override { log += "{ "; }
  void endObject() override { log += "} "; }
  void startArray() override { log += "[ "; }
  void endArray() override { log += "] "; }
};

// The events of the text, or the failure's text (with the events told
// before it, if asked for).
std::string eventsOf(std::string_view text, int levels = 0, bool eventsBeforeFailure = false) {
  EventLog events;
  try {
    readJson(text, events, levels);
  } catch (const nlohmann::json::exception& e) {
    return (eventsBeforeFailure ? events.log : std::string()) + "failed: " + e.what();
  }
  return events.log;
}

// What the JSON library's parser makes of the text, told as events.
std::string parsersEventsOf(std::string_view text) {
  EventLog events;
  try {
    replayJson(parseJson(text), events);
  } catch (const nlohmann::json::exception& e) {
    return std::string("failed: ") + e.what();
  }
  return events.log;
}

TEST(JsonReading, TextsReadAsTheParserReadsThem) {
  const std::string texts[] = {
      R"({"a":[1,-2,3.5,true,false,null,"x"],"b":{},"c":[]})",
      "  [ 1 , 2 ]\n",
      "5",
      R"("plain")",
      // Whole numbers at and beyond the ends of 64 bits, beyond a double, and signs of zero.
      "[9223372036854775807,9223372036854775808,18446744073709551615,18446744073709551616]",
      "[-9223372036854775808,-9223372036854775809,123456789012345678901234567890]",
      "[-0,0.0,-0.0,1e-400,-1e-400,1E2,1e308,2.2250738585072014e-308,0.1]",
      // Escapes, a NUL inside a text, text beyond ASCII.
      R"(["a\"b\\c\/d\b\f\n\r\t","\u0000x","\u00e9\u20ac\ud83d\ude00","é€😀"])",
      // Texts that are no JSON.
      "", " ", "[1,]", "[1 2]", "{\"a\" 1}", "[1] x", "01", "[nul]", "\"a\x01\"", R"(["\ud800"])",
      R"(["\udc00"])", R"(["\q"])", "[1e999]", "[-1e999]", "\xff", "[\"\xc3\"]", "[\"a",
      std::string("[1,\0]", 5), std::string("[1]\0", 4),
  };
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(eventsOf(text), parsersEventsOf(text));
  }
}

TEST(JsonReading, NestingIsBoundedWithTheLevelsAround) {
  auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  EXPECT_EQ(eventsOf(nested(512)).find("failed"), std::string::npos);
  EXPECT_NE(eventsOf(nested(513)).find("nested deeper than 512 levels"), std::string::npos);
  EXPECT_EQ(eventsOf(nested(510), 2).find("failed"), std::string::npos);
  EXPECT_NE(eventsOf(nested(511), 2).find("nested deeper than 512 levels"), std::string::npos);
  // Beyond any parser's own bound, and cut short there.
  EXPECT_NE(eventsOf(nested(5000)).find("nested deeper than 512 levels"), std::string::npos);
  EXPECT_NE(eventsOf(std::string(5000, '[')).find("nested deeper than 512 levels"), std::string::npos);
  EXPECT_NE(eventsOf(std::string(100, '[')).find("failed"), std::string::npos);
  // The events before the failure were told, as the parser tells them.
  EXPECT_EQ(eventsOf("[[1,2]," + nested(512) + "]", 0, true).substr(0, 12), "[ [ i1 i2 ] ");
}

// Reads another text from within the events of the one being read.
class NestedReader final : public JsonEvents {
 public:
  EventLog outer, inner;

  void null() override { outer.null(); }
  void boolean(bool value) override { outer.boolean(value); }
  void integer(std::int64_t value) override { outer.integer(value); }
  void bigUnsigned(std::uint64_t value) override { outer.bigUnsigned(value); }
  void real(double value) override { outer.real(value); }
  void string(std::string& text) override {
    std::string copy = text;
    readJson(copy, inner);
    outer.string(text);
  }
  void key(std::string& key) override { outer.key(key); }
  void startObject() override { outer.startObject(); }
  void endObject() override { outer.endObject(); }
  void startArray() override { outer.startArray(); }
  void endArray() override { outer.endArray(); }
};

TEST(JsonReading, AReaderMayReadAnotherTextFromItsEvents) {
  NestedReader reader;
  readJson(R"(["[1,{\"a\":2}]",7,"\"b\"",{"c":[8]}])", reader);
  EXPECT_EQ(reader.outer.log, R"([ s([1,{"a":2}]) i7 s("b") { k(c) [ i8 ] } ] )");
  EXPECT_EQ(reader.inner.log, "[ i1 { k(a) i2 } ] s(b) ");
}

TEST(JsonReading, LargeTextsReadAndTheNextSmallOneToo) {
  const std::string large = "[\"" + std::string(20 << 20, 'x') + "\",1]";
  EventLog events;
  readJson(large, events);
  EXPECT_EQ(events.log.size(), std::size_t{20 << 20} + 11);
  EXPECT_EQ(eventsOf("[2]"), "[ i2 ] ");
}

// A text is written as the JSON library writes it, whichever byte of a run
// of eight an escaped or non-ASCII character takes, and text that is no UTF-8
// is refused as the library refuses it.
TEST(JsonWriting, TextsWrittenAsTheLibraryWritesThem) {
  const std::string specials[] = {"\"", "\\", "\n", "\t", "\b", "\f", "\r", std::string(1, '\0'), "\x01", "\x1f",
                                  "\x7f", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"};
  std::vector<std::string> texts = {"", "plain", "exactly8", "sixteen chars ok", std::string(100, 'a')};
  for (const auto& special : specials) {
    for (std::size_t at = 0; at <= 17; ++at) {
      texts.push_back(std::string(at, 'x') + special + std::string(17 - at, 'y'));
      texts.push_back(std::string(at, 'x') + special + special);
    }
  }
  for (const auto& text : texts) {
    const std::string expected = nlohmann::json(text).dump();
    std::string checked = "prefix";
    appendJsonString(checked, text);
    EXPECT_EQ(checked, "prefix" + expected) << expected;
    std::string escaped = "prefix";
    appendJsonEscaped(escaped, text);
    EXPECT_EQ(escaped, "prefix" + expected) << expected;
  }
  for (const std::string broken : {"\xff", "abcdefgh\xc3", "abcdefghij\x80xyz"}) {
    std::string out;
    EXPECT_THROW(appendJsonString(out, broken), nlohmann::json::type_error) << broken;
  }
}

}  // namespace
}  // namespace engine::rpc
