/*
 * Checks the imposition definition at two levels: the text forms of its enums, and the parameters
 * model that keeps the definition as JSON values. The model tests start from a new model or one
 * loaded from JSON, change it through its setters, then read it back through typed getters, the
 * order of the keys and the JSON text. A counting listener tells a stored change from a value that
 * was refused or already equal. Page size, name and file-spec are tied together, so a change of
 * the first shows up in the other two.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/json/json_object_v2.h"
#include "core/values/errors.h"
#include "imposition/models/imposition_enums.h"
#include "imposition/models/zq_imposition_parameters_model.h"
#include "protocol/messages/tavrix_validation_error.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix {
namespace {

namespace im = imposition;
using material::ZQIcons;

// Reading accepts a hyphen or an underscore but is strict about case. An empty text depends on the
// enum: Position falls back to portrait, while Anchor throws.
TEST(ImpositionEnums, TextFormsAndReading) {
  EXPECT_EQ(im::asString(im::ParameterKey::file_spec), "file-spec");
  EXPECT_EQ(im::asString(im::ParameterKey::name), "name");
  EXPECT_EQ(im::asString(im::ParameterKey::offset_x), "offset-x");
  EXPECT_EQ(im::asString(im::Facing::head_to_foot), "head-to-foot");
  EXPECT_EQ(im::fromString<im::ImpositionType>("double-sided"), im::ImpositionType::double_sided);
  EXPECT_EQ(im::fromString<im::ImpositionType>("double_sided"), im::ImpositionType::double_sided);
  EXPECT_EQ(im::fromString<im::Position>(""), im::Position::portrait);
  // Pins the underlying number as well, so moving this enumerator away from position 1 fails here.
  EXPECT_EQ(static_cast<int>(im::fromString<im::FlowStart>("bottom-right")), 1);
  EXPECT_THROW(im::fromString<im::Anchor>(""), ArgumentError);
  EXPECT_THROW(im::fromString<im::Facing>("Head-to-foot"), ArgumentError);
  EXPECT_THROW(im::fromString<im::ImpositionType>("Single-Sided"), ArgumentError);
}

// The listener captures this, so a counter must stay at one address and be alive whenever the
// model notifies. Changes made before it is constructed are not counted.
class Counting {
 public:
  explicit Counting(ZQImpositionParametersModel& model) { model.addListener([this] { ++count; }); }
  int count = 0;
};

TEST(ImpositionParameters, NewModelEncodesEveryDefaultInKeyOrder) {
  ZQImpositionParametersModel model;
  // The whole text is compared, so key order and number form both count: 3 and 148.0 are different
  // spellings. On a new model name and file-spec still sit after sheet-width; a renewal moves
  // them.
  EXPECT_EQ(model.toJsonText(),
            R"({"bleed":3,"columns":1,"cropmarks-add":true,"cropmarks-length":3,"cropmarks-width":0.2,)"
            R"("fitbox-facing":"head-to-foot","fitbox-orientation":"north","fitbox-rotation":0.0,)"
            R"("flow-direction":"horizontal","flow-start":"top-left","horizontal-anchor":"center",)"
            R"("horizontal-interspace":"0","imposition-type":"single-sided","output-device":"nexpress",)"
            R"("page-height":148.0,"page-position":"portrait","page-width":105.0,"proper-pageboxes":false,)"
            R"("rows":1,"sheet-height":297,"sheet-position":"portrait","sheet-width":210,"name":"105x148",)"
            R"("file-spec":"template_105x148.pdf","sluglines-add":true,"sluglines-location":"top-bottom",)"
            R"("vertical-anchor":"center","vertical-interspace":"0","offset-x":0,"offset-y":0})");
}

TEST(ImpositionParameters, RenewalAndNotifications) {
  struct Case {
    const char* what;
    std::function<void(ZQImpositionParametersModel&)> change;
    int notifications;
    std::string name;
    bool nameLast;
  };
  // Setting the page width renews name and file-spec even when the width is the same, which gives
  // 2 notifications; a width that differs adds a third. 105.3 is stored as 105.5, and the name
  // follows the rounded number.
  const std::vector<Case> cases{
      {"page width 210", [](auto& m) { m.setPageWidth(Value(210)); }, 3, "210x148", true},
      {"page width unchanged", [](auto& m) { m.setPageWidth(Value(105.0)); }, 2, "105x148", true},
      {"bleed 3.0 equals 3", [](auto& m) { m.setBleed(Value(3.0)); }, 0, "105x148", false},
      {"page width 105.3 rounds to a half", [](auto& m) { m.setPageWidth(Value(105.3)); }, 3, "105.5x148", true},
      {"empty report stays", [](auto& m) { m.setSheetWidthValidationReport({}); }, 0, "105x148", false},
      {"switch flips", [](auto& m) { m.setShowPageBoxes(true); }, 1, "105x148", false},
  };
  for (const auto& c : cases) {
    // A fresh model for each case, because the key order left by one renewal would decide nameLast
    // for the next.
    ZQImpositionParametersModel model;
    Counting counting(model);
    c.change(model);
    EXPECT_EQ(counting.count, c.notifications) << c.what;
    EXPECT_EQ(model.name(), c.name) << c.what;
    EXPECT_EQ(model.fileSpec(), "template_" + c.name + ".pdf") << c.what;
    // A renewed pair ends up as the last two keys, name before file-spec. The short-circuit on the
    // last key does not guard the size, so the definition must hold at least two keys.
    const auto keys = model.toJson()->keys();
    EXPECT_EQ(keys.back() == "file-spec" && keys[keys.size() - 2] == "name", c.nameLast) << c.what;
  }
  ZQImpositionParametersModel model;
  model.setBleed(Value(3.0));
  // An equal value is not stored at all: the integer 3 stays, and the text keeps saying 3 instead
  // of 3.0.
  EXPECT_TRUE(model.bleed().isInt());
}

TEST(ImpositionParameters, LoadingReadsAsWritten) {
  auto model = ZQImpositionParametersModel::fromJsonObject(*JsonObjectV2::fromJsonString(
      R"({"name":"mine","page-width":210,"page-height":297,"output-device":"NEXPRESS","sheet-width":"300",)"
      R"("horizontal-interspace":5,"extra":"kept","horizontal-anchor":"Left","vertical-anchor":"TOP"})"));
  // The loaded name "mine" gives way to the one derived from the page size.
  EXPECT_EQ(model->name(), "210x297");
  EXPECT_EQ(model->outputDevice(), "nexpress");
  // The typed getter cannot use the text "300" and answers the default 210, while the definition
  // itself keeps the text as it was read.
  EXPECT_EQ(model->sheetWidth(), Value(210));
  EXPECT_EQ(model->toJson()->get("sheet-width"), Value("300"));
  EXPECT_EQ(model->horizontalInterspace(), "5");
  EXPECT_EQ(model->toJson()->get("extra"), Value("kept"));
  // The combined icon ignores the case of "Left" and "TOP"; the horizontal icon alone is strict
  // and throws on the same value.
  EXPECT_EQ(model->anchorIcon(), ZQIcons::impositionLeftTop);
  EXPECT_THROW(model->horizontalAnchorIcon(), ArgumentError);
  const auto keys = model->toJson()->keys();
  EXPECT_EQ(keys.back(), "file-spec");
  EXPECT_THROW(ZQImpositionParametersModel::fromJsonObject(*JsonObjectV2::fromJsonString("[1]")), ArgumentError);
}

TEST(ImpositionParameters, NumbersBeyondTheRealsNeverEnterTheDefinition) {
  // A definition handed over as values (the order processor's templates)
  // may hold an infinity or NaN; no JSON text holds one, so the definition
  // could not be written (nor previewed, nor saved).
  const double inf = std::numeric_limits<double>::infinity();
  auto model = ZQImpositionParametersModel::fromJsonObject(*JsonObjectV2::fromMap(Value::map(
      {{"sheet-width", Value(inf)},
       {"page-width", Value(210)},
       {"horizontal-lines", Value::doubleList({10, -inf})},
       {"extra", Value::map({{"deep", Value::doubleList({std::nan("")})}})}})));
  // One NaN deep inside a value drops the whole key, and one infinite member empties the whole
  // list of lines.
  EXPECT_FALSE(model->toJson()->contains("extra"));
  EXPECT_TRUE(model->horizontalLines().empty());
  EXPECT_EQ(model->sheetWidth(), Value(210)) << "the default stands";
  EXPECT_EQ(model->pageWidth(), Value(210));
  EXPECT_NO_THROW(model->toJsonText());
  // Counting starts after loading, so the 0 below speaks of the three setters only.
  Counting counting(*model);
  model->setOffsetX(Value(std::nan("")));
  model->setSheetHeight(Value(inf));
  model->setVerticalLines({1.0, -inf});
  EXPECT_EQ(counting.count, 0) << "refused";
  EXPECT_EQ(model->offsetX(), Value(0));
  EXPECT_NO_THROW(model->toJsonText());
  EXPECT_NE(model->toJsonText().find(R"("sheet-height":297)"), std::string::npos);
}

TEST(ImpositionParameters, LinesAndReports) {
  ZQImpositionParametersModel model;
  EXPECT_TRUE(model.horizontalLines().empty());
  model.setHorizontalLines({10, 20.5});
  EXPECT_EQ(model.horizontalLines(), (std::vector<double>{10, 20.5}));
  // A new model has no key for the lines, so the first set appends it at the end.
  EXPECT_EQ(model.toJson()->keys().back(), "horizontal-lines");
  Counting counting(model);
  // Each call makes a separate but equal error. The second report therefore shows that reports are
  // compared by content: two sets, one notification.
  auto error = [] { return TavrixValidationError::create({.instancePath = "/sheet-width", .message = "too large"}); };
  model.setSheetWidthValidationReport({error()});
  model.setSheetWidthValidationReport({error()});
  EXPECT_EQ(counting.count, 1);
  // The set by key takes a value of the wrong type without complaint; the typed getter is where it
  // comes to light.
  model.set(im::ParameterKey::vertical_lines, Value("x"));
  EXPECT_THROW(model.verticalLines(), TypeError);
}

}  // namespace
}  // namespace tavrix
