// The form row: its metrics, lines, markers, validation message, hiding and
// long press, headless.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/view/interaction_views.h"
#include "engine/view/pointer_views.h"
#include "tests/ui/scaffold/desktop_test_support.h"
#include "ui/scaffold/form/zq_form_field.h"
#include "ui/scaffold/frame/scaffold_look.h"

namespace tavrix::testing {
namespace {

namespace ev = engine::view;
using Lines = ZQFormFieldDividerLines;
using Stroke = ZQFormFieldStroke;
using std::chrono::milliseconds;

// Two different colours, so that the expected strokes below tell a formula marker from a
// visibility marker by colour as well as by place.
constexpr Color kFormula = colorFromArgb32(0xFF1565C0);
constexpr Color kVisibility = colorFromArgb32(0xFFFF9800);

TEST(ZQFormFieldDecorationTest, LinesAndMarkersOverTheRow) {
  const ev::Rect row{10, 20, 600, 40};  // right 610, bottom 60, middle 40
  const Color line = scaffold_look::kLine;
  struct Case {
    const char* what;
    ZQFormFieldDecoration decoration;
    std::vector<Stroke> strokes;
  } cases[] = {
      {"both lines", {.dividerLines = Lines::both}, {{10, 20.5, 610, 20.5, 1, line}, {10, 59.5, 610, 59.5, 1, line}}},
      {"top only", {.dividerLines = Lines::topOnly}, {{10, 20.5, 610, 20.5, 1, line}}},
      {"bottom only", {.dividerLines = Lines::bottomOnly}, {{10, 59.5, 610, 59.5, 1, line}}},
      {"none", {.dividerLines = Lines::none}, {}},
      {"none with padding", {.dividerLines = Lines::noneWithPadding}, {}},
      {"formula source before target",
       {.dividerLines = Lines::none, .formulaColor = kFormula, .formulaSource = true, .formulaTarget = true},
       {{609.5, 20, 609.5, 60, 1, kFormula},
        {608.5, 20, 608.5, 60, 3, kFormula},
        {615, 40, 625, 40, 1, kFormula},
        {620, 35, 620, 45, 1, kFormula}}},
      {"formula target and visibility source",
       {.dividerLines = Lines::none, .formulaColor = kFormula, .formulaTarget = true, .visibilityColor = kVisibility,
        .visibilitySource = true},
       {{608.5, 20, 608.5, 60, 3, kFormula},
        {615, 40, 625, 40, 1, kFormula},
        {620, 35, 620, 45, 1, kFormula},
        {602.5, 25, 602.5, 60, 3, kVisibility}}},
      {"visibility source before target, after the lines",
       {.dividerLines = Lines::bottomOnly, .visibilityColor = kVisibility, .visibilitySource = true, .visibilityTarget = true},
       {{10, 59.5, 610, 59.5, 1, line}, {602.5, 25, 602.5, 60, 3, kVisibility}, {603.5, 20, 603.5, 60, 1, kVisibility}}},
      {"markers moved into the row, lines across it",
       {.dividerLines = Lines::topOnly, .formulaColor = kFormula, .formulaTarget = true, .markerOffset = -390},
       {{10, 20.5, 610, 20.5, 1, line},
        {218.5, 20, 218.5, 60, 3, kFormula},
        {225, 40, 235, 40, 1, kFormula},
        {230, 35, 230, 45, 1, kFormula}}},
  };
  // Whole vectors are compared, so the order of the strokes counts too: divider lines, formula
  // source, formula target, then the visibility markers.
  for (const auto& c : cases) EXPECT_EQ(zqFormFieldDecorationStrokes(c.decoration, row), c.strokes) << c.what;
  EXPECT_TRUE(zqFormFieldDecorationStrokes({.formulaSource = true}, {0, 0, 0, 0}).empty()) << "no size, nothing";
}

// The insets read left, top, right, bottom. Both lines ask for a third of 20 above and below, and
// each "no padding" flag sets its own side to 0. With no lines there is no padding value at all,
// which is not the same result as insets of four zeros, so the expected value is optional.
TEST(ZQFormFieldTest, VerticalPaddingAndTheLinesDrawn) {
  const double pad = 20.0 / 3;
  struct Case {
    const char* what;
    ZQFormFieldParams params;
    std::optional<ev::EdgeInsets> padding;
  } cases[] = {
      {"none: no padding", {.dividerLines = Lines::none}, std::nullopt},
      {"none with padding", {.dividerLines = Lines::noneWithPadding}, ev::EdgeInsets{0, pad, 0, pad}},
      {"no top padding", {.dividerLines = Lines::both, .noTopPadding = true}, ev::EdgeInsets{0, 0, 0, pad}},
      {"bottom only, no padding either way",
       {.dividerLines = Lines::bottomOnly, .noTopPadding = true, .noBottomPadding = true},
       ev::EdgeInsets{0, 0, 0, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(ZQFormField(c.params).verticalPadding(), c.padding) << c.what;

  // A decoration's own lines are drawn instead of the row's.
  const ZQFormFieldDecoration decoration{.dividerLines = Lines::topOnly, .formulaSource = true};
  // The two sources disagree here, top only against both, so equality with the given decoration
  // shows that the row's own choice was ignored and not merged in.
  EXPECT_EQ(ZQFormField({.decoration = decoration, .dividerLines = Lines::both}).effectiveDecoration(), decoration);
  // Without a decoration, one is made from the row's own divider lines.
  EXPECT_EQ(ZQFormField({.dividerLines = Lines::bottomOnly}).effectiveDecoration().dividerLines, Lines::bottomOnly);
}

class FormFieldTest : public DesktopTest {
 protected:
  // Fills in a label and a control only where the test gave none, so that a test can look for the
  // texts "Name" and "Control" while setting just the parameter it is about.
  void showField(ZQFormFieldParams params) {
    if (!params.label) params.label = [] { return std::string("Name"); };
    if (!params.control) params.control = ev::Text("Control");
    mount(ZQFormField::make(std::move(params)));
  }
  // The widths of the boxes around the label's and the control's texts.
  std::optional<double> widthAround(const std::string& text) {
    // Searches depth first for the text and takes the width while the recursion returns, from the
    // text outwards. The result is empty when the text is not shown, and also when no box around
    // it sets a width.
    std::optional<double> found;
    std::function<bool(const ev::RecordingNode&)> walk = [&](const ev::RecordingNode& node) -> bool {
      if (auto* t = node.viewAs<ev::TextView>(); t && t->params.text == text) return true;
      for (auto* child : node.children()) {
        if (!walk(*child)) continue;
        // The first box with a width met on the way out is the innermost one; the check on found
        // keeps boxes further out from replacing it.
        if (auto* box = node.viewAs<ev::SizedBoxView>(); box && !found && box->params.width) found = box->params.width;
        return true;
      }
      return false;
    };
    walk(backend.host());
    return found;
  }
};

// With the default metrics the label column is 150 wide and the data column 450, with a gap of 20
// between them made by a left padding.
TEST_F(FormFieldTest, TheLabelAndTheControlTakeTheMetricsWidths) {
  showField({});
  EXPECT_EQ(widthAround("Name"), 148) << "the label width less 2";
  EXPECT_EQ(widthAround("Control"), 450);
  bool between = false;
  for (auto* p : shown<ev::PaddingView>()) between |= p->params.padding == ev::EdgeInsets{20, 0, 0, 0};
  EXPECT_TRUE(between);

  // The old tree has to go before the model is replaced: the next mount then creates its providers
  // anew and picks up this formFields instead of keeping the earlier one.
  unmount();
  formFields = std::make_shared<ZQFormFieldModel>(ZQFormFieldModelParams{.dataWidth = 0, .labelWidth = 0});
  showField({});
  EXPECT_FALSE(widthAround("Name")) << "a label width of 0: its own width";
  EXPECT_FALSE(widthAround("Control")) << "a data width of 0: the control's own width";
}

// The metrics' choice is optional. When it is empty the field decides; when it is set it wins in
// both directions, as the second and third cases show.
TEST_F(FormFieldTest, VerticalRowsStackTheLabelOverTheControl) {
  struct Case {
    const char* what;
    std::optional<bool> metrics;
    bool field;
    bool vertical;
  } cases[] = {{"the field's own choice", std::nullopt, true, true},
               {"the metrics override it", false, true, false},
               {"the metrics make it vertical", true, false, true}};
  for (const auto& c : cases) {
    unmount();
    formFields = std::make_shared<ZQFormFieldModel>(ZQFormFieldModelParams{.vertical = c.metrics});
    showField({.vertical = c.field});
    bool column = false;
    for (auto* flex : shown<ev::FlexView>()) {
      // A stacked row is recognised by its shape: a vertical, stretching flex with exactly two
      // children. Null entries in the child list are not counted.
      column |= flex->axis == ev::Axis::Vertical && flex->params.crossAlign == ev::CrossAlign::Stretch &&
                std::count_if(flex->params.children.begin(), flex->params.children.end(),
                              [](const ev::ViewPtr& child) { return child != nullptr; }) == 2;
    }
    EXPECT_EQ(column, c.vertical) << c.what;
    bool between = false;
    // Only the left inset is compared, as this padding is the gap between the columns and has no
    // place in a stacked row.
    for (auto* p : shown<ev::PaddingView>()) between |= p->params.padding.left == 20;
    EXPECT_EQ(between, !c.vertical) << c.what;
    // Under the label the control is as wide as the label and data columns
    // with the gap between them, as wide as the row's lines.
    EXPECT_EQ(widthAround("Control"), c.vertical ? 150 + 20 + 450 : 450) << c.what;
  }
}

TEST_F(FormFieldTest, AValidationMessageStandsUnderTheRowAsWideAsItsColumns) {
  showField({.validationMessage = "Required"});
  // The columns and their gap make 620, and the text's box is 2 narrower, 618.
  EXPECT_EQ(widthAround("Required"), 150 + 20 + 450 - 2);
  int boxes = 0;
  for (auto* box : shown<ev::DecoratedBoxView>()) {
    // The message's box is known by its radius and red fill together; each match adds 1, so a
    // second such box would fail the test.
    boxes += box->params.radius == 5 && box->params.color == ev::ColorRef(scaffold_look::kRed);
  }
  EXPECT_EQ(boxes, 1);
}

TEST_F(FormFieldTest, AHiddenRowIsRevealedNoMore) {
  showField({.hidden = true});
  // Hiding works through the revealer and does not remove the control, which is why its text is
  // still found in the tree.
  EXPECT_FALSE(only<ev::RevealerView>().params.revealed);
  EXPECT_TRUE(showsText("Control")) << "kept, with its state";
  showField({});
  EXPECT_TRUE(only<ev::RevealerView>().params.revealed);
}

// Calls the gesture's handlers directly and moves virtual time, so the limit is tested to the
// millisecond.
TEST_F(FormFieldTest, ALongPressOnTheLabelRunsItsHandler) {
  int pressed = 0;
  showField({.onLongPress = [&] { ++pressed; }});
  const auto& gesture = only<ev::GestureView>().params;
  gesture.onPointerDown({.button = 1});
  advance(ZQFormField::kLongPress - milliseconds(1));
  gesture.onPointerUp({.button = 1});
  // Time now stands 9 ms past the limit counted from the first press, so a timer still running
  // after the release would have fired by here.
  advance(milliseconds(10));
  EXPECT_EQ(pressed, 0) << "let go too early";
  gesture.onPointerDown({.button = 1});
  advance(ZQFormField::kLongPress);
  // The handler runs when the time is up, with the pointer still down; it does not wait for the
  // release.
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(only<ev::TooltipView>().params.message, "Name") << "the label is the tooltip when none is given";
}

}  // namespace
}  // namespace tavrix::testing
