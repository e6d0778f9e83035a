// The record form row's label colour and message, and the locale label's
// rows, without a screen.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/labels/label_translations.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "protocol/records/tavrix_metadata_definition.h"
#include "ui/components/form/zq_tavrix_form_field.h"
#include "ui/components/input/zq_locale_label.h"

namespace tavrix {
namespace {

namespace ev = engine::view;

// Only an operation whose path is exactly "/name" counts: "/name/0" lies deeper and "/names"
// merely starts alike, so both leave the label without a colour. The replace stands first in both
// mixed cases, so taking the first match would give amber and fail.
TEST(ZQTavrixFormFieldTest, TheLabelTakesTheColourOfTheStrongestOperationAtItsPath) {
  const auto green = ev::Color::rgb(0x198754), red = ev::Color::rgb(0xDC3545), amber = ev::Color::rgb(0xFFC107),
             blue = ev::Color::rgb(0x2196F3);
  struct Case {
    const char* diff;
    std::optional<ev::Color> color;
  } cases[] = {
      {R"([{"op":"replace","path":"/name"},{"op":"add","path":"/name"}])", green},
      {R"([{"op":"replace","path":"/name"},{"op":"remove","path":"/name"}])", red},
      {R"([{"op":"replace","path":"/name"}])", amber},
      {R"([{"op":"move","from":"/a","path":"/name"}])", blue},
      {R"([{"op":"add","path":"/name/0"},{"op":"add","path":"/names"}])", std::nullopt},
      {R"([])", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto diff = nlohmann::ordered_json::parse(c.diff);
    EXPECT_EQ(ZQTavrixFormField::labelColor(&diff, "name"), c.color) << c.diff;
  }
  const auto diff = nlohmann::ordered_json::parse(R"([{"op":"add","path":"/name"}])");
  // A missing diff and a missing field name each give no colour, so a row without either can still
  // ask.
  EXPECT_EQ(ZQTavrixFormField::labelColor(nullptr, "name"), std::nullopt);
  EXPECT_EQ(ZQTavrixFormField::labelColor(&diff, std::nullopt), std::nullopt);
}

// Unlike the label's colour, the message also takes errors from below the field: "/name/0" counts,
// while "/names" does not. An error elsewhere is passed over even when it comes first in the
// report.
TEST(ZQTavrixFormFieldTest, TheMessageIsTheFieldsErrorCutBeforeMissing) {
  TavrixMetadataDefinition definition(BlankTag{});
  // The name is what ties the definition to the instance path "/name" in the cases.
  definition.name = "name";
  auto error = [](const char* path, const char* message) {
    return TavrixValidationError::create({.instancePath = path, .message = message});
  };
  // The text stops before " missing:", so "too short missing: a" leaves "too short". Where nothing
  // is left, as with " missing: all", there is no message at all rather than an empty one.
  struct Case {
    ZQValidationReport report;
    std::optional<std::string> text;
  } cases[] = {
      {{error("/other", "x"), error("/name", "too short missing: a")}, "too short"},
      {{error("/name/0", "bad item")}, "bad item"},
      {{error("/name", " missing: all")}, std::nullopt},
      {{error("/names", "other field")}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQTavrixFormField::errorText(c.report, &definition), c.text);
  EXPECT_EQ(ZQTavrixFormField::errorText(ZQValidationReport{error("/name", "x")}, nullptr), std::nullopt);
  // No report is a case of its own, apart from the empty report in the table; both give no
  // message.
  EXPECT_EQ(ZQTavrixFormField::errorText(std::nullopt, &definition), std::nullopt);
}

// A row holds the label, the locale's code, the value and the divider. Each row but the last has a
// line at its bottom; the last has none but keeps the padding.
TEST(ZQLocaleLabelTest, RowsNameTheLanguagesInTheValuesOrderAndKeepAnUnknownLocalesCode) {
  using Lines = ZQFormFieldDividerLines;
  auto value = JsonObjectV2::fromJsonString(R"({"nl_NL":"Nederlands","en_US":"English"})");
  // nl_NL comes before en_US as in the JSON, so sorting by code or by label would fail here.
  EXPECT_EQ(ZQLocaleLabelRows::rows(*value, appTextNL()),
            (std::vector<ZQLocaleLabelRow>{{"Nederlands", "nl_NL", "Nederlands", Lines::bottomOnly},
                                           {"Engels", "en_US", "English", Lines::noneWithPadding}}));
  EXPECT_EQ(ZQLocaleLabelRows::rows(*value, appTextEN())[0].label, "Dutch");

  // A null value still gets its row, with an empty text. de_DE has no name in these labels, so its
  // code stands in as the label.
  auto other = JsonObjectV2::fromJsonString(R"({"en_US":null,"de_DE":"Deutsch"})");
  EXPECT_EQ(ZQLocaleLabelRows::rows(*other, appTextEN()),
            (std::vector<ZQLocaleLabelRow>{{"English", "en_US", "", Lines::bottomOnly},
                                           {"de_DE", "de_DE", "Deutsch", Lines::noneWithPadding}}));
  EXPECT_TRUE(ZQLocaleLabelRows::rows(*JsonObjectV2::fromJsonString("{}"), appTextEN()).empty());

  // Both expected widths are fractional, so rounding to whole units would fail.
  EXPECT_DOUBLE_EQ(ZQLocaleLabelRows::labelWidth(150), 97.5);
  EXPECT_DOUBLE_EQ(ZQLocaleLabelRows::dataWidth(450, 150), 312.5);
}

}  // namespace
}  // namespace tavrix
