// The item icons, floating buttons and small views: colours, tooltips and
// visibility by the record's state and the selection.

#include <gtest/gtest.h>

#include "core/labels/label_translations.h"
#include "protocol/records/i_database_object.h"
#include "ui/components/small/zq_floating_buttons.h"
#include "ui/components/small/zq_item_icons.h"
#include "ui/components/small/zq_popup.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/components/small/zq_split_view.h"
#include "ui/components/small/zq_turned_buttons.h"

namespace tavrix {
namespace {

using material::ZQIcons;

constexpr Color kGrey = colorFromArgb32(0xFFDCDCDC);
constexpr Color kRed = colorFromArgb32(0xFFDC3545);
constexpr Color kBlue = colorFromArgb32(0xFF2196F3);

TEST(ZQItemIcons, ColourTooltipAndDisabledByRecordState) {
  struct Case {
    ZQItemIconKind kind;
    bool active, dutch;
    ZQItemIconParams params;
    ZQItemIconLook expected;
  };
  const Case cases[] = {
      // Grey for an inactive record even with a colour given; still press-able.
      {ZQItemIconKind::edit, false, false, {.color = kBlue}, {ZQIcons::edit, kGrey, "Edit", std::nullopt, false}},
      {ZQItemIconKind::edit, true, true, {.color = kBlue, .iconSize = 18}, {ZQIcons::edit, kBlue, "Bewerken", 18, false}},
      {ZQItemIconKind::edit, true, false, {.disabled = true}, {ZQIcons::edit, kRed, "Edit", std::nullopt, true}},
      // Never disabled.
      {ZQItemIconKind::delete_, true, true, {.disabled = true}, {ZQIcons::trash, kRed, "Verwijderen", std::nullopt, false}},
      {ZQItemIconKind::duplicate, true, false, {.color = kBlue}, {ZQIcons::duplicate, kRed, "Duplicate", std::nullopt, false}},
      {ZQItemIconKind::editVolatile, true, true, {}, {ZQIcons::edit, kRed, "Tijdelijk bewerken", std::nullopt, false}},
      {ZQItemIconKind::info, true, false, {.disabled = true}, {ZQIcons::metadata, std::nullopt, "Information", std::nullopt, false}},
      {ZQItemIconKind::info, false, true, {}, {ZQIcons::metadata, kGrey, "Informatie", std::nullopt, false}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQItemIcons::look(c.kind, c.active, c.params, (c.dutch ? appTextNL() : appTextEN())), c.expected) << c.expected.tooltip;
  }
}

TEST(ZQFloatingButtons, ShownBySelection) {
  using K = ZQFloatingButtonKind;
  EXPECT_FALSE(ZQFloatingButtons::look(K::edit, {.selectedCount = 0, .multipleSelect = true}, appTextEN()));
  EXPECT_FALSE(ZQFloatingButtons::look(K::edit, {.selectedCount = 0}, appTextEN()));
  EXPECT_FALSE(ZQFloatingButtons::look(K::folder, {.selectedCount = 0}, appTextEN()));
  auto single = ZQFloatingButtons::look(K::edit, {.selectedCount = 2}, appTextEN());
  ASSERT_TRUE(single);
  EXPECT_FALSE(single->label);
  EXPECT_EQ(ZQFloatingButtons::look(K::edit, {.selectedCount = 1, .multipleSelect = true}, appTextEN())->label, "1 Selected");
  EXPECT_EQ(ZQFloatingButtons::look(K::edit, {.selectedCount = 3, .multipleSelect = true}, appTextNL())->label, "3 Geselecteerd");
  EXPECT_EQ(ZQFloatingButtons::look(K::folder, {.selectedCount = 1}, appTextEN())->icon, ZQIcons::folder);
  EXPECT_EQ(ZQFloatingButtons::look(K::add, {}, appTextEN())->elevation, 1);
  EXPECT_EQ(ZQFloatingButtons::look(K::add, {}, appTextEN())->background, colorFromArgb32(0xFF198754));
}

TEST(ZQLinearProgressIndicator, FractionOfTheMaximum) {
  EXPECT_DOUBLE_EQ(ZQLinearProgressIndicator::fraction(25, 100), 0.25);
  EXPECT_DOUBLE_EQ(ZQLinearProgressIndicator::fraction(150, 100), 1.0);
  EXPECT_DOUBLE_EQ(ZQLinearProgressIndicator::fraction(5, 0), 0.0);
  EXPECT_DOUBLE_EQ(ZQLinearProgressIndicator::fraction(-5, 10), 0.0);
}

TEST(ZQPopup, TheDetailAreaAndCopyButtonOnlyForADetailWithText) {
  struct Case {
    std::optional<std::string> detail;
    bool shown;
    double height;
  };
  std::string fifteen = "line";
  for (int i = 1; i < 15; ++i) fifteen += "\nline";
  const Case cases[] = {
      {std::nullopt, false, 0},
      {"", false, 0},
      {"\n\n\n", false, 0},
      {"trace", true, 22},
      {"a\nb\nc", true, 66},
      {fifteen, true, 220},  // at most 220, then it scrolls
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQPopup::showsDetail(c.detail), c.shown) << c.detail.value_or("(none)");
    if (c.shown) {
      EXPECT_DOUBLE_EQ(ZQPopup::detailHeight(*c.detail), c.height) << *c.detail;
    }
  }
}

TEST(ZQPopup, IconBySeverity) {
  EXPECT_EQ(ZQPopup::icon(ErrorSeverity::fatal), ZQIcons::error);
  EXPECT_EQ(ZQPopup::icon(ErrorSeverity::error), ZQIcons::error);
  EXPECT_EQ(ZQPopup::icon(ErrorSeverity::warning), ZQIcons::warning);
  EXPECT_EQ(ZQPopup::icon(ErrorSeverity::info), ZQIcons::info);
  EXPECT_EQ(ZQPopup::icon(ErrorSeverity::ok), ZQIcons::ok);
  EXPECT_EQ(ZQPopup::icon(ErrorSeverity::none), ZQIcons::info);
  EXPECT_EQ(color(ErrorSeverity::none), colorFromArgb32(0xDD000000));
}

TEST(ZQSplitViewController, AGripSharesTheTwoPanesBesideItAnew) {
  ZQSplitViewController three(3);
  EXPECT_EQ(three.weightsFor(3), (std::vector<double>{1.0 / 3, 1.0 / 3, 1.0 / 3}));
  EXPECT_EQ(three.weightsFor(2), (std::vector<double>{0.5, 0.5})) << "another number of panes: equal shares";

  ZQSplitViewController split({1, 3});
  EXPECT_EQ(split.weights(), (std::vector<double>{0.25, 0.75}));
  split.moveGrip(0, 500, 1000);
  EXPECT_EQ(split.weights(), (std::vector<double>{0.5, 0.5}));
  split.moveGrip(0, 2000, 1000, 100);  // beyond the end: the second keeps its minimum
  EXPECT_EQ(split.weights(), (std::vector<double>{0.9, 0.1}));
  split.moveGrip(1, 10, 1000);  // no grip after the last pane
  EXPECT_EQ(split.weights(), (std::vector<double>{0.9, 0.1}));

  ZQSplitViewController panes({2, 1, 1});
  panes.moveGrip(1, 100, 1000);  // the outer panes keep their shares
  EXPECT_DOUBLE_EQ(panes.weights()[0], 0.5);
  EXPECT_DOUBLE_EQ(panes.weights()[1], 0.1);
  EXPECT_DOUBLE_EQ(panes.weights()[2], 0.4);
}

TEST(ZQRotated, DegreesClockwiseAsPartsOfATurn) {
  EXPECT_DOUBLE_EQ(ZQRotated::turns(90), 0.25);
  EXPECT_DOUBLE_EQ(ZQRotated::turns(270), 0.75);
  EXPECT_DOUBLE_EQ(ZQRotated::turns(-90), -0.25);
}

}  // namespace
}  // namespace tavrix
