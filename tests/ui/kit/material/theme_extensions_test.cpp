// The desktop kit's theme records: what components read when a record or a
// field is missing, and how records interpolate.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/extensions/color_extension.h"
#include "core/labels/label_translations.h"
#include "core/models/record_stores/store_user_info.h"
#include "tests/ui/kit/material/color_text.h"
#include "ui/kit/material/zq_campaign_status_style.h"
#include "ui/kit/material/zq_customer_themes.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_material_colors.h"
#include "ui/kit/material/zq_theme_model.h"

namespace tavrix {
namespace {

using testing::hex;
Color argb(std::uint32_t v) { return colorFromArgb32(v); }

// The default theme carries no records: every component falls back.
TEST(ZQThemeExtensionsTest, ComponentsFallBackToTheKitDefaults) {
  const ZQThemeData& data = themeDataOf(ZQTheme::Default).light;
  ASSERT_EQ(data.extensions, ZQThemeExtensions{});
  const auto& s = data.colorScheme;
  const ZQMaterialColorValues c = ZQMaterialPalette::colorsOf(data);
  struct Case {
    const char* what;
    Color got;
    Color expected;
  };
  const Case cases[] = {
      {"application background", c.applicationBackground, data.scaffoldBackgroundColor},
      {"tabbed pages", c.tabbedPagesBackground, argb(0xFFFFFFFF)},
      {"application app bar", c.applicationAppBar, s.secondary},
      {"application app bar text", c.applicationAppBarForeground, s.onSecondary},
      {"campaign selected", c.campaignSelected, argb(0xFFFFFFFF)},
      {"campaign on selected", c.campaignOnSelected, data.primaryColor},
      {"campaign edit", c.campaignEdit, argb(0xFFFFFFFF)},
      {"campaign on published", c.campaignOnPublished, argb(0xDD000000)},
      {"storage free", c.storageFree, argb(0xFF198754)},
      {"storage used", c.storageUsed, argb(0xFFDC3545)},
      {"storage text", c.storageText, argb(0xDD000000)},
      {"footer text", c.footerText, s.onTertiaryContainer},
      {"dialog header", c.dialogHeader, s.secondary},
      {"dialog header text", c.dialogHeaderText, s.onPrimary},
      {"dialog header icons", c.dialogHeaderIcon, s.onSecondary},
      {"dialog body", c.dialogBody, s.surfaceContainerHigh},
      {"dialog footer", c.dialogFooter, data.primaryColor},
      {"drawer menu", c.drawerMenuBackground, argb(0xFFFFFFFF)},
      {"drawer divider", c.drawerMenuDivider, argb(0xFF9E9E9E)},
      {"drawer item", c.drawerMenuItemBackground, s.surface},
      {"drawer item text", c.drawerMenuItemForeground, s.onSurface},
      {"drawer item arrow", c.drawerMenuItemArrow, s.primary},
      {"drawer item selected", c.drawerMenuItemSelected, ColorExtension::lighten(s.primary, 200)},
      {"drawer item on selected", c.drawerMenuItemOnSelected, s.onPrimary},
  };
  for (const auto& k : cases) EXPECT_EQ(hex(k.got), hex(k.expected)) << k.what;

  const ZQMaterialStyle style = ZQMaterialPalette::styleOf(data);
  EXPECT_EQ(style.footerHeight, 32);
  EXPECT_EQ(style.button, (ZQMaterialButtonMetrics{.minWidth = 0, .minHeight = 0, .horizontalPadding = 15,
                                                   .iconSpacing = 15, .outlinedIcon = true, .filledIcon = true,
                                                   .iconButtonIcon = true}));
  EXPECT_FALSE(style.formValuePadding);
  EXPECT_FALSE(style.dialogDecoration);
}

// A theme without a scaffold record: its tab strips are white in the light
// theme and take the dark theme's surface in the dark one.
TEST(ZQThemeExtensionsTest, TabStripsWithoutARecordFollowTheBrightness) {
  for (ZQTheme theme : {ZQTheme::Default, ZQTheme::Fenwo}) {
    const auto& pair = themeDataOf(theme);
    ASSERT_FALSE(pair.dark.extensions.applicationScaffold);
    EXPECT_EQ(hex(ZQMaterialPalette::colorsOf(pair.light).tabbedPagesBackground), "FFFFFFFF");
    EXPECT_EQ(hex(ZQMaterialPalette::colorsOf(pair.dark).tabbedPagesBackground), hex(pair.dark.colorScheme.surface));
  }
}

// Every edition's tab strip is dark in the dark theme, with or without a
// scaffold record of its theme, so that the strip's light captions read.
TEST(ZQThemeExtensionsTest, EveryThemesTabStripIsDarkInTheDark) {
  for (ZQTheme theme : {ZQTheme::Default, ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk,
                        ZQTheme::TalvoMediaManager, ZQTheme::Brantel, ZQTheme::Dorvel}) {
    const ZQMaterialColorValues c = ZQMaterialPalette::colorsOf(themeDataOf(theme).dark);
    EXPECT_GE(ColorExtension::contrastRatio(c.tabbedPagesBackground, material::kWhite), 7.0)
        << ZQThemes::name(theme) << " " << hex(c.tabbedPagesBackground);
  }
}

// In every theme and brightness the desktop's tooltips read on their
// ground, a selected card's texts on its highlight as it shows on the
// canvas (the dark themes' highlight is a light grey), and a dialog's title
// on its header (the light themes' secondary colour, 0xFF00ADF0 in four of
// them, under the white that the header's rule picks).
TEST(ZQThemeExtensionsTest, TooltipsSelectedCardsAndDialogHeadersRead) {
  for (ZQTheme theme : {ZQTheme::Default, ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk,
                        ZQTheme::TalvoMediaManager, ZQTheme::Brantel, ZQTheme::Dorvel}) {
    const auto& pair = themeDataOf(theme);
    for (const ZQThemeData* data : {&pair.light, &pair.dark}) {
      const std::string what = std::string(ZQThemes::name(theme)) + (data == &pair.light ? " light" : " dark");
      const ZQMaterialColorValues c = ZQMaterialPalette::colorsOf(*data);
      EXPECT_GE(ColorExtension::contrastRatio(c.tooltipInk, c.onSurfaceVariant), 4.5) << what;
      const Color h = c.highlight, under = c.canvas;
      auto over = [&h](double top, double bottom) { return top * h.a + bottom * (1 - h.a); };
      const Color shown{over(h.r, under.r), over(h.g, under.g), over(h.b, under.b), 1};
      EXPECT_GE(ColorExtension::contrastRatio(c.onHighlight, shown), 4.5) << what;
      // A dialog's title reads on its header, and so do its icons (3:1);
      // the header keeps the theme's colour.
      EXPECT_GE(ColorExtension::contrastRatio(c.dialogHeaderText, c.dialogHeader), 4.5) << what;
      EXPECT_GE(ColorExtension::contrastRatio(c.dialogHeaderIcon, c.dialogHeader), 3.0) << what;
      if (data->extensions.dialog && data->extensions.dialog->headerColor) {
        EXPECT_EQ(c.dialogHeader, *data->extensions.dialog->headerColor) << what;
      }
      // Inside a bar of its own the tooltip keeps the page's ink.
      EXPECT_EQ(ZQMaterialPalette::colorsOf(*data, ZQMaterialVariant::appBar).tooltipInk, c.tooltipInk) << what;
    }
  }
}

TEST(ZQThemeExtensionsTest, RecordsOverrideTheDefaultsFieldByField) {
  const ZQThemeData& qo = themeDataOf(ZQTheme::QO).light;
  const ZQMaterialColorValues c = ZQMaterialPalette::colorsOf(qo);
  EXPECT_EQ(hex(c.applicationBackground), "FFF7F7F7");
  EXPECT_EQ(hex(c.tabbedPagesBackground), "FFF7F7F7");
  EXPECT_EQ(hex(c.footerText), "DD000000");
  EXPECT_EQ(hex(c.campaignOnEdit), "FF707070");
  EXPECT_EQ(hex(c.dialogHeader), "FFF7F7F7");
  EXPECT_EQ(hex(c.dialogHeaderText), "FF000000");
  EXPECT_EQ(hex(c.dialogBody), "FFFFFFFF");
  EXPECT_EQ(hex(c.dialogFooter), "FFCFCFCF");
  const ZQMaterialStyle style = ZQMaterialPalette::styleOf(qo);
  EXPECT_EQ(style.footerHeight, 50);
  EXPECT_EQ(style.button.minHeight, 37.5);
  EXPECT_FALSE(style.button.outlinedIcon);
  EXPECT_EQ(style.formValuePadding, (engine::view::EdgeInsets{.top = 5, .bottom = 5}));

  // A record with only some fields: the others take their defaults.
  ZQThemeData partial = themeDataOf(ZQTheme::Default).light;
  partial.extensions.button = ZQButtonThemeExtension{.minHeight = 40, .filledIcon = false};
  partial.extensions.campaign = ZQCampaignThemeExtension{.editColor = argb(0xFF123456)};
  const ZQMaterialStyle partialStyle = ZQMaterialPalette::styleOf(partial);
  EXPECT_EQ(partialStyle.button.minHeight, 40);
  EXPECT_EQ(partialStyle.button.horizontalPadding, 15);
  EXPECT_FALSE(partialStyle.button.filledIcon);
  EXPECT_TRUE(partialStyle.button.outlinedIcon);
  const ZQMaterialColorValues partialColors = ZQMaterialPalette::colorsOf(partial);
  EXPECT_EQ(hex(partialColors.campaignEdit), "FF123456");
  EXPECT_EQ(hex(partialColors.campaignOnEdit), "DD000000");
}

// A variant is a part with a surface of its own: its surface, text and icon
// colours are that part's; the other colours are the page's.
TEST(ZQThemeExtensionsTest, VariantsHaveTheirOwnSurface) {
  const ZQThemeData& data = themeDataOf(ZQTheme::TalvoMediaManager).light;
  const ZQMaterialColorValues page = ZQMaterialPalette::colorsOf(data);
  struct Case {
    ZQMaterialVariant variant;
    const char* surface;
    const char* text;
  };
  const Case cases[] = {{ZQMaterialVariant::page, "FFFFFFFF", "unchanged"},
                        {ZQMaterialVariant::appBar, "FF005CB2", "FFFFFFFF"},
                        // White on the header reads at 2.55:1 only: the
                        // nearest grey that reads there.
                        {ZQMaterialVariant::dialogHeader, "FF00ADF0", "FF393939"},
                        {ZQMaterialVariant::dialogBody, "FFFFFFFF", "unchanged"},
                        {ZQMaterialVariant::dialogFooter, "FFCFCFCF", "unchanged"},
                        {ZQMaterialVariant::drawer, "FFFFFFFF", "FF005CB2"},
                        {ZQMaterialVariant::subToolbar, "FFFAFAFA", "DE000000"},
                        {ZQMaterialVariant::popupMenu, "FFFFFFFF", "DE000000"}};
  for (const auto& c : cases) {
    const ZQMaterialColorValues v = ZQMaterialPalette::colorsOf(data, c.variant);
    EXPECT_EQ(hex(v.surface), c.surface);
    EXPECT_EQ(hex(v.onSurface), std::string(c.text) == "unchanged" ? hex(page.onSurface) : c.text);
    EXPECT_EQ(v.primary, page.primary);
  }
  // The palette holds every variant under its own names.
  const auto palette = ZQMaterialPalette::paletteOf(data);
  EXPECT_EQ(hex(palette.at("material-appBar-surface")), "FF005CB2");
  EXPECT_EQ(hex(palette.at("material-surface")), "FFFFFFFF");
  EXPECT_EQ(ZQMaterialPalette::namesOf(ZQMaterialVariant::dialogHeader).onSurface.name(),
            "material-dialogHeader-onSurface");
  // In a dark theme the sub-toolbar is a dark strip with light texts.
  const ZQMaterialColorValues dark = ZQMaterialPalette::colorsOf(themeDataOf(ZQTheme::TalvoMediaManager).dark,
                                                                 ZQMaterialVariant::subToolbar);
  EXPECT_EQ(hex(dark.surface), "FF212121");
  EXPECT_EQ(hex(dark.onSurface), "DEFFFFFF");
}

// Roles as the campaign status's icon reads them.
struct Roles : IStoreUserInfo {
  bool root = false, admin = false, manager = false;
  bool isSignedIn() const override { return true; }
  bool hasConnection() const override { return true; }
  std::optional<std::int64_t> customerId() const override { return 7; }
  bool impersonatesUser() const override { return false; }
  std::optional<std::int64_t> userId() const override { return 70; }
  std::optional<std::string> userName() const override { return "anna"; }
  bool isRootUser() const override { return root; }
  bool isAdministrator() const override { return admin; }
  bool isManager() const override { return manager; }
};

// The campaign status table: texts, icons by role, dashboard colours, and
// the colours of a theme with, without and with part of a campaign record.
TEST(ZQThemeExtensionsTest, TheCampaignStatusTable) {
  using material::ZQIcons;
  Roles shop, manager, admin, root;
  manager.manager = true;
  admin.admin = true;
  root.root = true;
  ZQThemeData plain = themeDataOf(ZQTheme::Default).light;
  plain.extensions.campaign.reset();
  ZQThemeData themed = plain;
  themed.extensions.campaign = ZQCampaignThemeExtension{
      .selectedColor = argb(0xFF000001), .editColor = argb(0xFF000002), .onEditColor = argb(0xFF000003),
      .publishedColor = argb(0xFF000004), .onPublishedColor = argb(0xFF000005), .approvedColor = argb(0xFF000006)};
  const std::string primary = hex(plain.primaryColor);

  struct Row {
    ZQCampaignStatus status;
    const char* english;
    const char* dutch;
    ZQIcons shopIcon;
    ZQIcons staffIcon;
    const char* dashboard;
    const char* onDashboard;
    const char* themedColor;
    const char* themedOnColor;  // the record leaves the approved text colour unset
  };
  const Row rows[] = {
      {ZQCampaignStatus::edit, "Prepare package", "Pakket voorbereiden", ZQIcons::folder, ZQIcons::folder,
       "FFFFC107", "DD000000", "FF000002", "FF000003"},
      {ZQCampaignStatus::published, "Package published", "Pakket gepubliceerd", ZQIcons::folderPen,
       ZQIcons::folderCheck, "FF198754", "FFFEFFFE", "FF000004", "FF000005"},
      {ZQCampaignStatus::approved, "Package approved and closed", "Pakket afgesloten en goedgekeurd",
       ZQIcons::folderLock, ZQIcons::folderLock, "FFDCDCDC", "DD000000", "FF000006", "DD000000"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.english);
    EXPECT_EQ(ZQCampaignStatusExtension::translation(r.status, appTextEN()), r.english);
    EXPECT_EQ(ZQCampaignStatusExtension::translation(r.status, appTextNL()), r.dutch);
    EXPECT_EQ(ZQCampaignStatusStyle::icon(r.status, shop), r.shopIcon);
    for (const Roles* staff : {&manager, &admin, &root}) EXPECT_EQ(ZQCampaignStatusStyle::icon(r.status, *staff), r.staffIcon);
    EXPECT_EQ(hex(colorFromArgb32(ZQCampaignStatusExtension::dashboard(r.status))), r.dashboard);
    EXPECT_EQ(hex(colorFromArgb32(ZQCampaignStatusExtension::onDashboard(r.status))), r.onDashboard);

    EXPECT_EQ(hex(ZQCampaignStatusStyle::color(r.status, plain, false)), "FFFFFFFF");
    EXPECT_EQ(hex(ZQCampaignStatusStyle::color(r.status, plain, true)), "FFFFFFFF");
    EXPECT_EQ(hex(ZQCampaignStatusStyle::onColor(r.status, plain, false)), "DD000000");
    EXPECT_EQ(hex(ZQCampaignStatusStyle::onColor(r.status, plain, true)), "DD000000") << "no record at all";
    EXPECT_EQ(hex(ZQCampaignStatusStyle::color(r.status, themed, false)), r.themedColor);
    EXPECT_EQ(hex(ZQCampaignStatusStyle::color(r.status, themed, true)), "FF000001");
    EXPECT_EQ(hex(ZQCampaignStatusStyle::onColor(r.status, themed, false)), r.themedOnColor);
    EXPECT_EQ(hex(ZQCampaignStatusStyle::onColor(r.status, themed, true)), primary) << "no selected text colour";
  }
}

// A week's tile in every customer's theme, light and dark, as it shows on
// the application's page: the texts of each status's tile and of the chosen
// one read on it, and where the light theme sets the chosen tile apart from
// an unchosen one, by its ground or its ink, the dark theme does too.
TEST(ZQThemeExtensionsTest, AChosenWeeksTileReadsAndStandsApartInBothBrightnesses) {
  // How far apart two colours lie: the sum of their channels' distances,
  // 0 to 3 (the qo theme's magenta and grey inks 0.93).
  auto apart = [](const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  auto over = [](const Color& c, const Color& ground) {
    auto mix = [&c](double v, double g) { return v * c.a + g * (1 - c.a); };
    return Color{mix(c.r, ground.r), mix(c.g, ground.g), mix(c.b, ground.b), 1};
  };
  for (ZQTheme theme : {ZQTheme::Default, ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk,
                        ZQTheme::TalvoMediaManager, ZQTheme::Brantel, ZQTheme::Dorvel}) {
    for (auto status : {ZQCampaignStatus::edit, ZQCampaignStatus::published, ZQCampaignStatus::approved}) {
      double lightApart = 0;
      for (bool dark : {false, true}) {
        SCOPED_TRACE(toString(theme) + (dark ? " dark, status " : " light, status ") + std::to_string(int(status)));
        const ZQThemeData& data = dark ? themeDataOf(theme).dark : themeDataOf(theme).light;
        const Color page = over(ZQMaterialPalette::colorsOf(data).applicationBackground, argb(dark ? 0xFF000000 : 0xFFFFFFFF));
        auto ground = [&](bool chosen) { return over(ZQCampaignStatusStyle::color(status, data, chosen), page); };
        auto ink = [&](bool chosen) { return over(ZQCampaignStatusStyle::ink(status, data, chosen), ground(chosen)); };
        EXPECT_GE(ColorExtension::contrastRatio(ink(false), ground(false)), 4.5) << hex(ink(false)) << " on " << hex(ground(false));
        EXPECT_GE(ColorExtension::contrastRatio(ink(true), ground(true)), 4.5) << "chosen: " << hex(ink(true)) << " on " << hex(ground(true));
        const double by = std::max(apart(ground(true), ground(false)), apart(ink(true), ink(false)));
        if (!dark) lightApart = by;
        if (dark && lightApart >= 0.3) {
          EXPECT_GE(by, 0.3) << "the chosen tile looks like an unchosen one";
        }
      }
    }
  }
}

TEST(ZQThemeExtensionsTest, LerpInterpolatesFieldByField) {
  const ZQCampaignThemeExtension a{.selectedColor = argb(0xFF000000), .editColor = argb(0xFF204060)};
  const ZQCampaignThemeExtension b{.selectedColor = argb(0xFFFFFFFF), .onEditColor = argb(0xFF0000FF)};
  const ZQCampaignThemeExtension half = a.lerp(&b, 0.5);
  EXPECT_EQ(hex(half.selectedColor), "FF808080");
  // A colour missing on one side fades from or to the other.
  EXPECT_EQ(hex(half.editColor), "80204060");
  EXPECT_EQ(hex(half.onEditColor), "800000FF");
  EXPECT_FALSE(half.approvedColor);
  EXPECT_EQ(a.lerp(nullptr, 0.5), a);

  const ZQDesktopThemeExtension d1{.footerHeight = 30};
  const ZQDesktopThemeExtension d2{.footerHeight = 50, .footerTextColor = argb(0xFFFFFFFF)};
  EXPECT_EQ(d1.lerp(&d2, 0.25).footerHeight, 35);

  // A missing number counts as 0; two missing stay missing.
  const ZQButtonThemeExtension b1{.minWidth = 50, .outlinedIcon = true};
  const ZQButtonThemeExtension b2{.minHeight = 40, .outlinedIcon = false, .filledIcon = false};
  const ZQButtonThemeExtension lerped = b1.lerp(&b2, 0.5);
  EXPECT_EQ(lerped.minWidth, 25);
  EXPECT_EQ(lerped.minHeight, 20);
  EXPECT_FALSE(lerped.iconSpacing);
  // The flags are the other record's, whatever t is.
  EXPECT_EQ(b1.lerp(&b2, 0).outlinedIcon, false);
  EXPECT_EQ(b1.lerp(&b2, 0).filledIcon, false);
  EXPECT_EQ(b1.lerp(&b2, 0).iconButtonIcon, std::nullopt);
  EXPECT_EQ(b1.lerp(&b2, 0).minWidth, 50);

  // Insets and decorations interpolate too.
  const ZQFormFieldThemeExtension f1{.valuePadding = engine::view::EdgeInsets::all(4),
                                     .valueDecoration = ZQBoxDecoration{.color = argb(0xFF000000), .radius = 0}};
  const ZQFormFieldThemeExtension f2{.valuePadding = engine::view::EdgeInsets::all(8),
                                     .valueDecoration = ZQBoxDecoration{.color = argb(0xFFFFFFFF), .radius = 10}};
  const ZQFormFieldThemeExtension f = f1.lerp(&f2, 0.5);
  EXPECT_EQ(f.valuePadding, engine::view::EdgeInsets::all(6));
  EXPECT_EQ(f.valueDecoration->radius, 5);
  EXPECT_EQ(hex(f.valueDecoration->color->color()), "FF808080");
  EXPECT_FALSE(f.labelPadding);

  const ZQDialogThemeExtension t1{.titleStyle = engine::view::TextStyle{.size = 10, .weight = 400}};
  const ZQDialogThemeExtension t2{.titleStyle = engine::view::TextStyle{.size = 20, .weight = 800}};
  EXPECT_EQ(t1.lerp(&t2, 0.5).titleStyle->size, 15);
  EXPECT_EQ(t1.lerp(&t2, 0.5).titleStyle->weight, 600);
}

}  // namespace
}  // namespace tavrix
