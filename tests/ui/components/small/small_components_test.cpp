// The item icons, floating buttons and small views: colours, tooltips and
// visibility by the record's state and the selection.

#include <gtest/gtest.h>

#include "protocol/records/i_database_object.h"
#include "ui/components/small/zq_floating_buttons.h"
#include "ui/components/small/zq_item_icons.h"
#include "ui/components/small/zq_small_views.h"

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
    EXPECT_EQ(ZQItemIcons::look(c.kind, c.active, c.params, c.dutch), c.expected) << c.expected.tooltip;
  }
}

TEST(ZQFloatingButtons, ShownBySelection) {
  using K = ZQFloatingButtonKind;
  EXPECT_FALSE(ZQFloatingButtons::look(K::edit, {.selectedCount = 0, .multipleSelect = true}, false));
  EXPECT_FALSE(ZQFloatingButtons::look(K::edit, {.selectedCount = 0}, false));
  EXPECT_FALSE(ZQFloatingButtons::look(K::folder, {.selectedCount = 0}, false));
  auto single = ZQFloatingButtons::look(K::edit, {.selectedCount = 2}, false);
  ASSERT_TRUE(single);
  EXPECT_FALSE(single->label);
  EXPECT_EQ(ZQFloatingButtons::look(K::edit, {.selectedCount = 1, .multipleSelect = true}, false)->label, "1 Selected");
  EXPECT_EQ(ZQFloatingButtons::look(K::edit, {.selectedCount = 3, .multipleSelect = true}, true)->label, "3 Geselecteerd");
  EXPECT_EQ(ZQFloatingButtons::look(K::folder, {.selectedCount = 1}, false)->icon, ZQIcons::folder);
  EXPECT_EQ(ZQFloatingButtons::look(K::add, {}, false)->elevation, 1);
  EXPECT_EQ(ZQFloatingButtons::look(K::add, {}, false)->background, colorFromArgb32(0xFF198754));
}

TEST(ZQLinearProgressIndicator, FractionOfTheMaximum) {
  EXPECT_DOUBLE_EQ(ZQLinearProgressIndicator::fraction(25, 100), 0.25);
  EXPECT_DOUBLE_EQ(ZQLinearProgressIndicator::fraction(150, 100), 1.0);
  EXPECT_DOUBLE_EQ(ZQLinearProgressIndicator::fraction(5, 0), 0.0);
  EXPECT_DOUBLE_EQ(ZQLinearProgressIndicator::fraction(-5, 10), 0.0);
}

}  // namespace
}  // namespace tavrix
