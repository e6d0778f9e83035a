// The plain stylesheet form that the interface keeps.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/values/errors.h"
#include "protocol/backoffice/api/html_get_user_stylesheets_response.h"
#include "protocol/backoffice/messages/html_get_user_stylesheets_response.h"
#include "protocol/backoffice/trevano_protocol.h"
#include "protocol/client/wire_json.h"
#include "tests/support/fake_service/fake_trevano.h"

namespace tavrix::backoffice_api {
namespace {

using Json = nlohmann::ordered_json;

// Malformed text raises the JSON library's own parse error, so a TypeError seen in a test comes
// from reading the values, not from parsing.
Value parse(const std::string& text) { return fromWire(Json::parse(text)); }
// ordered_json keeps the insertion order of keys, so comparing this text checks key order as well
// as values.
std::string dump(const Value& v) { return toWire(v).dump(); }

TEST(PlainStylesheet, ReadsTheModuleRecordsJson) {
  auto record = trevano::Protocol::instance().deserialize<std::shared_ptr<trevano::HtmlGetUserStylesheetsResponse>>(
      fromWire(fake::FakeTrevano::demoStylesheet()));
  // The module's record and the plain class share a name but are two types; the record's own JSON
  // is what links them.
  auto plain = HtmlGetUserStylesheetsResponse::fromJson(Value(record->toJson()));
  ASSERT_TRUE(plain.styles);
  ASSERT_EQ(plain.styles->size(), 2u);
  EXPECT_EQ((*plain.styles)[0].name, "Menu");
  EXPECT_EQ((*plain.styles)[0].backcolor, "#1E3A5F");
  EXPECT_EQ((*plain.styles)[1].fontcolor, "#222222");
  ASSERT_TRUE(plain.logo);
  EXPECT_EQ(plain.logo->url, "/files/logo.png");
  EXPECT_EQ(plain.logo->width, 160);
  EXPECT_EQ(plain.general->columnsImage, 3);
  EXPECT_EQ(plain.background->height, 1080);
  EXPECT_FALSE(plain.errortext);
  // Written back without any class name.
  EXPECT_EQ(dump(plain.toJson()).find("__className__"), std::string::npos);
}

TEST(PlainStylesheet, EmptyObjectWritesEveryKeyAsNull) {
  auto plain = HtmlGetUserStylesheetsResponse::fromJson(parse("{}"));
  EXPECT_EQ(dump(plain.toJson()),
            R"({"errortext":null,"errornumber":null,"general":null,"styles":null,"logo":null,"background":null})");
  // An empty list is kept apart from a missing one: it reads as a set but empty optional and is
  // written back as [], not null.
  auto emptyStyles = HtmlGetUserStylesheetsResponse::fromJson(parse(R"({"styles":[]})"));
  ASSERT_TRUE(emptyStyles.styles);
  EXPECT_EQ(dump(emptyStyles.toJson().asMap()->get("styles")), "[]");
  auto logo = HtmlGetUserStylesheetsResponse::fromJson(parse(R"({"logo":{"url":"/a"}})"));
  EXPECT_EQ(dump(logo.toJson().asMap()->get("logo")), R"({"url":"/a","width":null,"height":null})");
}

// The cut goes toward zero, neither rounding nor flooring: 3.9 gives 3, and -3.9 gives -3 and not
// -4.
TEST(PlainStylesheet, NumbersOfAnyKindAreCutToIntegers) {
  struct Case {
    const char* json;
    std::int64_t fontsize;
  } cases[] = {{"12.5", 12}, {"3.9", 3}, {"-3.9", -3}, {"300.0", 300}, {"7", 7}};
  for (const auto& c : cases) {
    // The number is pasted in as text, so 7 is parsed as an integer and 300.0 as a floating-point
    // number; both must end as integers.
    auto plain = HtmlGetUserStylesheetsResponse::fromJson(parse(std::string(R"({"styles":[{"fontsize":)") + c.json + "}]}"));
    EXPECT_EQ((*plain.styles)[0].fontsize, c.fontsize) << c.json;
  }
  EXPECT_EQ(HtmlGetUserStylesheetsResponse::fromJson(parse(R"({"general":{"width":300.0}})")).general->width, 300);
}

TEST(PlainStylesheet, ATypeErrorAnywhereFailsTheWholeResponse) {
  // Each entry holds one value that cannot be read. The string "5" is not converted to a number,
  // null is no style, a bad second style spoils the good first one, and 1e300 is a number but too
  // large for a 64-bit integer.
  const char* bad[] = {
      R"({"errortext":5})",
      R"({"errornumber":"5"})",
      R"({"general":[]})",
      R"({"styles":{}})",
      R"({"styles":[null]})",
      R"({"styles":[{"name":"Menu"},{"fontsize":"12"}]})",
      R"({"logo":"x"})",
      R"({"background":{"url":1}})",
      R"({"general":{"width":1e300}})",
  };
  for (const char* json : bad) EXPECT_THROW(HtmlGetUserStylesheetsResponse::fromJson(parse(json)), TypeError) << json;
}

}  // namespace
}  // namespace tavrix::backoffice_api
