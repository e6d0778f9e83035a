// The desktop kit's themes: the derivation from customer colours, the eight
// customer themes with their records, and the theme model.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/extensions/color_extension.h"
#include "core/types/error_severity.h"
#include "tests/ui/kit/material/color_text.h"
#include "ui/kit/material/hct.h"
#include "ui/kit/material/zq_material_colors.h"
#include "ui/kit/material/zq_theme_model.h"

namespace tavrix {
namespace {

using testing::hex;
std::string hex(std::uint32_t v) { return hex(colorFromArgb32(v)); }

const ZQThemeData& dataOf(ZQTheme theme, Brightness brightness) {
  const ZQThemePair& pair = themeDataOf(theme);
  return brightness == Brightness::light ? pair.light : pair.dark;
}

TEST(MaterialThemeTest, ForCustomerMatchesNamesIgnoringCase) {
  struct Case {
    const char* name;
    ZQTheme theme;
  };
  const Case cases[] = {{"DORVEL", ZQTheme::Dorvel},
                        {"dorvel", ZQTheme::Dorvel},
                        {"Dorvel", ZQTheme::Dorvel},
                        {"Default", ZQTheme::Default},
                        {"TalvoMediaManager", ZQTheme::TalvoMediaManager},
                        {"", ZQTheme::TalvoMerisk},
                        {"Acme", ZQTheme::TalvoMerisk}};
  for (const auto& c : cases) EXPECT_EQ(ZQThemes::forCustomer(c.name), c.theme) << c.name;
  EXPECT_EQ(toString(ZQTheme::QO), "ZQTheme.QO");
}

// The colours each customer theme derives, light and dark: a dark theme is
// grey (mono), on a black surface, with a grey dialog header.
TEST(MaterialThemeTest, DerivedColoursOfEveryCustomerTheme) {
  struct Case {
    ZQTheme theme;
    Brightness brightness;
    // primary, onPrimary, secondary, onSecondary, tertiary, onTertiary,
    // floating button and its text, surface, app bar and its text, dialog
    // header and its text, dialog footer, darker and lighter primary,
    // divider, highlight.
    std::array<std::uint32_t, 18> colors;
  };
  const auto light = Brightness::light;
  const auto dark = Brightness::dark;
  const Case cases[] = {
      {ZQTheme::Kestra, light, {0xFF1E358C, 0xFFFFFFFF, 0xFF001489, 0xFFFFFFFF, 0xFFBEDCF9, 0xFF000000, 0xFFED2E1C, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF1E358C, 0xFF001489, 0xFFFFFFFF, 0xFFCFCFCF, 0xFF14235C, 0xFF2847BC, 0xFFB1B1B1, 0xFFCFD8DC}},
      {ZQTheme::Kestra, dark, {0xFF383838, 0xFFFFFFFF, 0xFF1B1B1B, 0xFFFFFFFF, 0xFFD6D6D6, 0xFF000000, 0xFF656565, 0xFFFFFFFF, 0xFF000000, 0xFFD8D8D8, 0xFF000000, 0xFF383838, 0xFFFFFFFF, 0xFF424242, 0xFF1B1B1B, 0xFF555555, 0xFF000000, 0xFFD5D5D5}},
      {ZQTheme::QO, light, {0xFFE4007A, 0xFFFFFFFF, 0xFFF7F7F7, 0xFF000000, 0xFFFADCEC, 0xFF000000, 0xFFED2E1C, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFE4007A, 0xFFF7F7F7, 0xFF000000, 0xFFCFCFCF, 0xFFAA005B, 0xFFFF1F97, 0xFFB1B1B1, 0xFFCFD8DC}},
      {ZQTheme::QO, dark, {0xFF525252, 0xFFFFFFFF, 0xFFF7F7F7, 0xFF000000, 0xFFE6E6E6, 0xFF000000, 0xFF656565, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF525252, 0xFFFFFFFF, 0xFF424242, 0xFF353535, 0xFF6F6F6F, 0xFF000000, 0xFFD5D5D5}},
      {ZQTheme::Fenwo, light, {0xFFB01842, 0xFFFFFFFF, 0xFF00ADF0, 0xFFFFFFFF, 0xFFBEDCF9, 0xFF000000, 0xFFB01842, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFB01842, 0xFFFFFFFF, 0xFF00ADF0, 0xFFFFFFFF, 0xFFCFCFCF, 0xFF7D112F, 0xFFE12156, 0xFFB1B1B1, 0xFFCFD8DC}},
      {ZQTheme::Fenwo, dark, {0xFF4A4A4A, 0xFFFFFFFF, 0xFF767676, 0xFFFFFFFF, 0xFFD6D6D6, 0xFF000000, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF000000, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF424242, 0xFF2D2D2D, 0xFF676767, 0xFF000000, 0xFFD5D5D5}},
      {ZQTheme::TalvoMerisk, light, {0xFF005CB2, 0xFFFFFFFF, 0xFF00ADF0, 0xFFFFFFFF, 0xFFCCF1FF, 0xFF000000, 0xFFED2E1C, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF005CB2, 0xFFFFFFFF, 0xFF00ADF0, 0xFFFFFFFF, 0xFFCFCFCF, 0xFF003E78, 0xFF007AEC, 0xFFB1B1B1, 0xFFCFD8DC}},
      {ZQTheme::TalvoMerisk, dark, {0xFF4A4A4A, 0xFFFFFFFF, 0xFF767676, 0xFFFFFFFF, 0xFFE7E7E7, 0xFF000000, 0xFF656565, 0xFFFFFFFF, 0xFF000000, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF424242, 0xFF2D2D2D, 0xFF676767, 0xFF000000, 0xFFD5D5D5}},
      {ZQTheme::TalvoMediaManager, light, {0xFF005CB2, 0xFFFFFFFF, 0xFF00ADF0, 0xFFFFFFFF, 0xFFCCF1FF, 0xFF000000, 0xFFED2E1C, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF005CB2, 0xFFFFFFFF, 0xFF00ADF0, 0xFFFFFFFF, 0xFFCFCFCF, 0xFF003E78, 0xFF007AEC, 0xFFB1B1B1, 0xFFCFD8DC}},
      {ZQTheme::TalvoMediaManager, dark, {0xFF4A4A4A, 0xFFFFFFFF, 0xFF767676, 0xFFFFFFFF, 0xFFE7E7E7, 0xFF000000, 0xFF656565, 0xFFFFFFFF, 0xFF000000, 0xFF005CB2, 0xFFFFFFFF, 0xFF4A4A4A, 0xFFFFFFFF, 0xFF424242, 0xFF2D2D2D, 0xFF676767, 0xFF000000, 0xFFD5D5D5}},
      {ZQTheme::Brantel, light, {0xFF1A255E, 0xFFFFFFFF, 0xFFE9E9ED, 0xFF000000, 0xFF7171B4, 0xFFFFFFFF, 0xFFD82331, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFF7F7F7, 0xFF1A255E, 0xFFE9E9ED, 0xFF000000, 0xFFCFCFCF, 0xFF0D1331, 0xFF27378B, 0xFFB1B1B1, 0xFFCFD8DC}},
      {ZQTheme::Brantel, dark, {0xFF282828, 0xFFFFFFFF, 0xFFE9E9E9, 0xFF000000, 0xFF787878, 0xFFFFFFFF, 0xFF5A5A5A, 0xFFFFFFFF, 0xFF000000, 0xFFD8D8D8, 0xFF000000, 0xFF282828, 0xFFFFFFFF, 0xFF424242, 0xFF0B0B0B, 0xFF454545, 0xFF000000, 0xFFD5D5D5}},
      {ZQTheme::Dorvel, light, {0xFF3949AB, 0xFFFFFFFF, 0xFF00ADF0, 0xFFFFFFFF, 0xFFBEDCF9, 0xFF000000, 0xFFED2E1C, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF3949AB, 0xFFFFFFFF, 0xFF00ADF0, 0xFFFFFFFF, 0xFFCFCFCF, 0xFF2A367F, 0xFF5767C7, 0xFFB1B1B1, 0xFFCFD8DC}},
      {ZQTheme::Dorvel, dark, {0xFF4F4F4F, 0xFFFFFFFF, 0xFF767676, 0xFFFFFFFF, 0xFFD6D6D6, 0xFF000000, 0xFF656565, 0xFFFFFFFF, 0xFF000000, 0xFF4F4F4F, 0xFFFFFFFF, 0xFF4F4F4F, 0xFFFFFFFF, 0xFF424242, 0xFF323232, 0xFF6C6C6C, 0xFF000000, 0xFFD5D5D5}},
  };
  for (const auto& c : cases) {
    const ZQThemeData& d = dataOf(c.theme, c.brightness);
    const auto& s = d.colorScheme;
    const auto& dialog = *d.extensions.dialog;
    const std::array<std::string, 18> got{
        hex(s.primary),   hex(s.onPrimary),  hex(s.secondary),  hex(s.onSecondary),
        hex(s.tertiary),  hex(s.onTertiary), hex(d.floatingActionButtonTheme.backgroundColor),
        hex(d.floatingActionButtonTheme.foregroundColor),       hex(s.surface),
        hex(d.appBarTheme.backgroundColor),  hex(d.appBarTheme.foregroundColor),
        hex(dialog.headerColor), hex(dialog.onHeaderColor),     hex(dialog.footerColor),
        hex(d.primaryColorDark), hex(d.primaryColorLight),      hex(d.dividerColor),
        hex(d.highlightColor)};
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i], hex(c.colors[i])) << toString(c.theme) << ' ' << toString(c.brightness) << " colour " << i;
    }
    EXPECT_EQ(s.brightness, c.brightness) << toString(c.theme);
    // The roles and colours that follow the surface and the fixed ones.
    for (const Color& same : {s.primaryContainer, s.secondaryContainer, s.surfaceTint, s.surfaceContainer,
                              d.scaffoldBackgroundColor, d.canvasColor, d.cardColor, *dialog.bodyColor}) {
      EXPECT_EQ(same, s.surface) << toString(c.theme);
    }
    EXPECT_EQ(s.inversePrimary, s.secondary);
    // The footers' grey, of slide-outs and dialogs: light with black on it,
    // dark grey with white in the dark theme.
    const bool darkCase = c.brightness == Brightness::dark;
    EXPECT_EQ(hex(s.tertiaryContainer), darkCase ? "FF424242" : "FFCFCFCF");
    EXPECT_EQ(hex(s.onTertiaryContainer), darkCase ? "FFFFFFFF" : "FF000000");
    EXPECT_EQ(hex(*dialog.onFooterColor), darkCase ? "FFFFFFFF" : "FF000000");
    // The dark grey of a bright secondary is darkened until its white reads.
    if (darkCase) {
      EXPECT_GE(ColorExtension::contrastRatio(s.onSecondary, s.secondary), 4.5) << toString(c.theme);
    }
    EXPECT_EQ(hex(d.disabledColor), "FFDCDCDC");
    EXPECT_EQ(hex(d.tabBarTheme.unselectedLabelColor), "FF7F7F7F");
    EXPECT_EQ(d.tabBarTheme.indicatorColor, d.floatingActionButtonTheme.backgroundColor);
    EXPECT_EQ(d.tabBarTheme.labelColor, ColorExtension::mostContrastingBlackOrWhite(s.surface));
    EXPECT_EQ(hex(d.tooltipTheme.backgroundColor), "FF009688");
  }
}

TEST(MaterialThemeTest, ComponentLooksFollowTheButtonShapeOption) {
  // Fenwo rounds its buttons by 5 with a transparent 2-pixel edge; QO keeps
  // the standard shapes.
  const ZQThemeData& fenwo = dataOf(ZQTheme::Fenwo, Brightness::light);
  EXPECT_EQ(fenwo.filledButtonTheme.radius, 5.0);
  EXPECT_EQ(fenwo.filledButtonTheme.edgeWidth, 2.0);
  EXPECT_EQ(hex(fenwo.filledButtonTheme.edgeColor), "transparent");
  EXPECT_EQ(fenwo.outlinedButtonTheme.radius, 5.0);
  EXPECT_EQ(hex(fenwo.outlinedButtonTheme.edgeColor), "FFB01842");
  EXPECT_EQ(fenwo.outlinedButtonTheme.edgeWidth, 2.0);
  const ZQThemeData& qo = dataOf(ZQTheme::QO, Brightness::light);
  EXPECT_FALSE(qo.filledButtonTheme.radius);
  EXPECT_FALSE(qo.filledButtonTheme.edgeWidth);
  EXPECT_FALSE(qo.outlinedButtonTheme.radius);

  // Overlays: the surface at alpha 15 (25 while pressed) on filled buttons,
  // the primary colour on outlined ones.
  EXPECT_EQ(hex(fenwo.filledButtonTheme.hoverOverlay), "0FFFFFFF");
  EXPECT_EQ(hex(fenwo.filledButtonTheme.pressedOverlay), "19FFFFFF");
  EXPECT_EQ(hex(fenwo.outlinedButtonTheme.pressedOverlay), "19B01842");
  // Text buttons take the standard scheme's surface and on-surface colours.
  EXPECT_EQ(hex(fenwo.textButtonTheme.disabledForegroundColor), "FFDCDCDC");
  EXPECT_NE(fenwo.textButtonTheme.foregroundColor, std::nullopt);

  // Dialogs and date pickers: the surface in light themes, the grey primary
  // in dark ones; corners rounded by 10.
  const ZQThemeData& fenwoDark = dataOf(ZQTheme::Fenwo, Brightness::dark);
  EXPECT_EQ(hex(fenwo.dialogTheme.backgroundColor), "FFFFFFFF");
  EXPECT_EQ(hex(fenwoDark.dialogTheme.backgroundColor), "FF4A4A4A");
  EXPECT_EQ(fenwo.dialogTheme.radius, 10.0);
  EXPECT_FALSE(fenwo.datePickerTheme.todayForegroundColor);
  EXPECT_EQ(hex(fenwoDark.datePickerTheme.todayForegroundColor), "FFFFFFFF");
  EXPECT_EQ(hex(fenwo.snackBarTheme.backgroundColor), "FFB01842");
  EXPECT_EQ(fenwo.snackBarTheme.textSize, 12.0);
  EXPECT_DOUBLE_EQ(*fenwo.tooltipTheme.padding, 20.0 / 3.0);
  EXPECT_EQ(fenwo.appBarTheme.toolbarHeight, 56.0);
  EXPECT_EQ(fenwo.appBarTheme.centerTitle, false);
}

TEST(MaterialThemeTest, TextThemeSizes) {
  const ZQTextTheme& t = dataOf(ZQTheme::Dorvel, Brightness::light).textTheme;
  const ZQTextTheme standard = ZQTextTheme::standard();
  struct Case {
    const engine::view::TextStyle& style;
    double size;
    int weight;
  };
  const Case cases[] = {{t.bodyLarge, 16, standard.bodyLarge.weight},
                        {t.bodyMedium, 14, standard.bodyMedium.weight},
                        {t.bodySmall, 12, standard.bodySmall.weight},
                        {t.titleLarge, 18, 500},
                        {t.titleMedium, 14, 500},
                        {t.titleSmall, 12, 500}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.style.size, c.size);
    EXPECT_EQ(c.style.weight, c.weight);
  }
  EXPECT_EQ(t.headlineLarge, standard.headlineLarge);
}

// Extensions: the given ones, a brightness's own after the common ones
// (later kinds replace earlier ones), and a button and a dialog record only
// where none is given.
TEST(MaterialThemeTest, ExtensionsOfBothBrightnessesAndTheDefaults) {
  const BaseTheme theme{.accent = colorFromArgb32(0xFFED2E1C),
                        .primary = colorFromArgb32(0xFF005CB2),
                        .secondary = colorFromArgb32(0xFF00ADF0),
                        .tertiary = colorFromArgb32(0xFFCCF1FF),
                        .extensions = {ZQButtonThemeExtension{.minWidth = 1},
                                       ZQCampaignThemeExtension{.selectedColor = colorFromArgb32(0xFF000001)}},
                        .extensionsLight = {ZQCampaignThemeExtension{.selectedColor = colorFromArgb32(0xFF000002)},
                                            ZQDialogThemeExtension{.headerColor = colorFromArgb32(0xFF000003)}}};
  const ZQThemePair pair = theme.build();
  EXPECT_EQ(pair.light.extensions.button->minWidth, 1.0);
  EXPECT_EQ(pair.dark.extensions.button->minWidth, 1.0);
  EXPECT_EQ(hex(pair.light.extensions.campaign->selectedColor), "FF000002");
  EXPECT_EQ(hex(pair.dark.extensions.campaign->selectedColor), "FF000001");
  EXPECT_EQ(hex(pair.light.extensions.dialog->headerColor), "FF000003");
  EXPECT_FALSE(pair.light.extensions.dialog->footerColor);
  // The dark theme got the default dialog record.
  EXPECT_EQ(hex(pair.dark.extensions.dialog->headerColor), "FF4A4A4A");
  EXPECT_FALSE(pair.light.extensions.desktop);

  // A theme without records gets the default button record.
  const ZQButtonThemeExtension button = *dataOf(ZQTheme::Fenwo, Brightness::dark).extensions.button;
  EXPECT_EQ(button, (ZQButtonThemeExtension{.minWidth = 50, .minHeight = 50, .horizontalPadding = 10, .iconSpacing = 5}));
}

TEST(MaterialThemeTest, RecordsOfTheCustomerThemes) {
  struct Case {
    ZQTheme theme;
    Brightness brightness;
    // application scaffold background and app bar; drawer menu background
    // and divider; drawer item background, text, selected, text on selected.
    std::array<const char*, 8> colors;
  };
  const auto light = Brightness::light;
  const auto dark = Brightness::dark;
  const Case cases[] = {
      {ZQTheme::QO, light, {"FFF7F7F7", "FFF0F0F0", "FFFFFFFF", "FFFFFFFF", "FFFFFFFF", "FF000000", "FFFFFFFF", "FFE4007A"}},
      {ZQTheme::QO, dark, {"FF2F2F2F", "FFC9C9C9", "FFB1B1B1", "FFD8D8D8", "FFB1B1B1", "FF000000", "FFFFFFFF", "FFE4007A"}},
      {ZQTheme::TalvoMediaManager, light, {"FFF0EFF0", "FF85BDF4", "FFFFFFFF", "FFCCF1FF", "FFFFFFFF", "FF005CB2", "FFFFFFFF", "FF00ADF0"}},
      // The drawer on a dark ground, where its white captions read (white
      // on the kit's darken of white, B1B1B1, read at 2.1:1).
      {ZQTheme::TalvoMediaManager, dark, {"FF002B3B", "FF77B6F2", "FF373737", "FFD8D8D8", "FF373737", "FFFFFFFF", "FFFFFFFF", "FF00ADF0"}},
      {ZQTheme::Brantel, light, {"FFF7F7F7", "FFF0F0F0", "FF1A255E", "unset", "FF1A255E", "FFE9EAEE", "FF9E9CE3", "FFFFFFFF"}},
      {ZQTheme::Brantel, dark, {"FF2F2F2F", "FFC9C9C9", "FF1A255E", "unset", "FF1A255E", "FFE9EAEE", "FF9E9CE3", "FFFFFFFF"}},
  };
  for (const auto& c : cases) {
    const ZQThemeExtensions& e = dataOf(c.theme, c.brightness).extensions;
    const std::array<std::string, 8> got{hex(e.applicationScaffold->backgroundColor), hex(e.applicationScaffold->appBarColor),
                                         hex(e.drawerMenu->backgroundColor),          hex(e.drawerMenu->dividerColor),
                                         hex(e.drawerMenuItem->backgroundColor),      hex(e.drawerMenuItem->onBackgroundColor),
                                         hex(e.drawerMenuItem->selectedColor),        hex(e.drawerMenuItem->onSelectedColor)};
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i], c.colors[i]) << toString(c.theme) << ' ' << toString(c.brightness) << " colour " << i;
    }
    // The common records of the three.
    EXPECT_EQ(e.button, (ZQButtonThemeExtension{.minWidth = 50, .minHeight = 37.5, .horizontalPadding = 10,
                                                .iconSpacing = 5, .outlinedIcon = false, .filledIcon = false,
                                                .iconButtonIcon = false}));
    EXPECT_EQ(e.desktop->footerHeight, 50.0);
    // Black footer text in the light theme, white in the dark one, where
    // black would not read on the dark footer.
    EXPECT_EQ(hex(e.desktop->footerTextColor), c.brightness == Brightness::dark ? "DDFFFFFF" : "DD000000");
  }

  const ZQThemeExtensions& qo = dataOf(ZQTheme::QO, Brightness::light).extensions;
  EXPECT_EQ(hex(qo.storageIndicator->freeColor), "FFFADCEC");
  EXPECT_EQ(hex(qo.storageIndicator->textColor), "FF000000");
  EXPECT_EQ(hex(qo.campaign->onApprovedColor), "FFC0C0C0");
  EXPECT_EQ(qo.formField->valuePadding, (engine::view::EdgeInsets{.top = 5, .bottom = 5}));
  EXPECT_EQ(hex(qo.formField->valueDecoration->color->color()), "FFF6F5F5");
  EXPECT_EQ(qo.formField->valueDecoration->radius, 0.0);
  const ZQThemeExtensions& brantel = dataOf(ZQTheme::Brantel, Brightness::dark).extensions;
  EXPECT_EQ(hex(brantel.campaign->backgroundColor), "transparent");
  EXPECT_EQ(hex(brantel.campaign->onApprovedColor), "FF9E9CE3");
  EXPECT_FALSE(brantel.formField);
  const ZQThemeExtensions& media = dataOf(ZQTheme::TalvoMediaManager, Brightness::light).extensions;
  EXPECT_EQ(hex(media.desktop->backgroundColor), "FFCCF1FF");
  EXPECT_EQ(hex(media.storageIndicator->textColor), "FF005CB2");
  // The four others carry only the default button and dialog records.
  for (auto theme : {ZQTheme::Kestra, ZQTheme::Fenwo, ZQTheme::TalvoMerisk, ZQTheme::Dorvel}) {
    const ZQThemeExtensions& e = dataOf(theme, Brightness::light).extensions;
    EXPECT_TRUE(e.button && e.dialog) << toString(theme);
    EXPECT_FALSE(e.applicationScaffold || e.campaign || e.storageIndicator || e.desktop || e.drawerMenu ||
                 e.drawerMenuItem || e.formField)
        << toString(theme);
  }
}

// The relative luminance of an opaque colour and the contrast of two.
double luminance(const Color& c) {
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(const Color& a, const Color& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// An application's body takes the theme's text; in the dark theme that text
// is light, so the body of every theme that colours it must be dark enough
// for it (4.5:1), and the light theme's body light enough for dark text.
TEST(MaterialThemeTest, TheApplicationBodyReadsUnderTheThemesText) {
  for (ZQTheme theme : {ZQTheme::QO, ZQTheme::TalvoMediaManager, ZQTheme::Brantel}) {
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
      const ZQThemeData& d = dataOf(theme, brightness);
      ASSERT_TRUE(d.extensions.applicationScaffold && d.extensions.applicationScaffold->backgroundColor);
      const Color body = *d.extensions.applicationScaffold->backgroundColor;
      EXPECT_GE(contrast(d.colorScheme.onSurface, body), 4.5)
          << toString(theme) << ' ' << toString(brightness) << " body " << hex(body) << " text "
          << hex(d.colorScheme.onSurface);
    }
  }
}

// In the dark theme the footers' ground (the slide-out's footer under the
// buttons' white labels) is dark, and the text of the desktop's footer,
// which lies on the black window, reads on black.
TEST(MaterialThemeTest, TheDarkFootersReadUnderTheirTexts) {
  const Color black = colorFromArgb32(0xFF000000), white = colorFromArgb32(0xFFFFFFFF);
  for (ZQTheme theme : {ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk, ZQTheme::TalvoMediaManager,
                        ZQTheme::Brantel, ZQTheme::Dorvel}) {
    const ZQThemeData& d = dataOf(theme, Brightness::dark);
    const ZQMaterialColorScheme& s = d.colorScheme;
    EXPECT_GE(contrast(white, s.tertiaryContainer), 4.5) << toString(theme) << " footer " << hex(s.tertiaryContainer);
    EXPECT_GE(contrast(s.onTertiaryContainer, s.tertiaryContainer), 4.5) << toString(theme);
    const Color footerText = d.extensions.desktop && d.extensions.desktop->footerTextColor
                                 ? *d.extensions.desktop->footerTextColor
                                 : s.onTertiaryContainer;
    const double a = footerText.a;
    const Color shown{footerText.r * a, footerText.g * a, footerText.b * a, 1};
    EXPECT_GE(contrast(shown, black), 4.5) << toString(theme) << " footer text " << hex(footerText);
  }
}

// Icons are ink on the surface: in the dark themes, whose primary is a grey
// to fill with, they read on the black surface as text does; the light
// themes keep their primary colour.
TEST(MaterialThemeTest, TheDarkThemesIconsReadOnTheirSurface) {
  for (ZQTheme theme : {ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk, ZQTheme::TalvoMediaManager,
                        ZQTheme::Brantel, ZQTheme::Dorvel}) {
    const ZQThemeData& d = dataOf(theme, Brightness::dark);
    ASSERT_TRUE(d.iconColor) << toString(theme);
    EXPECT_GE(contrast(*d.iconColor, d.colorScheme.surface), 4.5) << toString(theme) << " icons " << hex(*d.iconColor);
  }
  EXPECT_EQ(hex(*dataOf(ZQTheme::QO, Brightness::light).iconColor), "FFE4007A");
}

// An open menu lies on the theme's menu colour: white with dark ink in the
// light themes; in the dark ones dark, its texts, icons and ticks reading on
// it as text does.
TEST(MaterialThemeTest, TheMenusInkReadsOnTheMenu) {
  auto over = [](const Color& ink, const Color& ground) {
    return Color{ink.r * ink.a + ground.r * (1 - ink.a), ink.g * ink.a + ground.g * (1 - ink.a),
                 ink.b * ink.a + ground.b * (1 - ink.a), 1};
  };
  for (ZQTheme theme : {ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk, ZQTheme::TalvoMediaManager,
                        ZQTheme::Brantel, ZQTheme::Dorvel}) {
    const ZQMaterialColorValues light = ZQMaterialPalette::colorsOf(dataOf(theme, Brightness::light), ZQMaterialVariant::popupMenu);
    EXPECT_EQ(hex(light.surface), "FFFFFFFF") << toString(theme);
    EXPECT_EQ(hex(light.icon), "8A000000") << toString(theme);
    EXPECT_EQ(light.primaryInk, dataOf(theme, Brightness::light).colorScheme.primary) << toString(theme);
    const ZQMaterialColorValues dark = ZQMaterialPalette::colorsOf(dataOf(theme, Brightness::dark), ZQMaterialVariant::popupMenu);
    for (const auto& [what, ink] : {std::pair{"text", dark.onSurface}, {"icons", dark.icon}, {"ticks", dark.primaryInk}}) {
      EXPECT_GE(contrast(over(ink, dark.surface), dark.surface), 4.5)
          << toString(theme) << ' ' << what << ' ' << hex(ink) << " on " << hex(dark.surface);
    }
  }
}

// The severities' colours (the warning's amber, the info's blue) as text on
// the page and in a dialog's body, in every theme, light and dark.
TEST(MaterialThemeTest, TheSeveritiesInkReadsOnTheSurfaceAndOnADialogsGround) {
  for (ZQTheme theme : {ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk, ZQTheme::TalvoMediaManager,
                        ZQTheme::Brantel, ZQTheme::Dorvel}) {
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
      for (ZQMaterialVariant variant : {ZQMaterialVariant::page, ZQMaterialVariant::dialogBody}) {
        const ZQMaterialColorValues c = ZQMaterialPalette::colorsOf(dataOf(theme, brightness), variant);
        for (const auto& [what, ink] : {std::pair{"fatal", c.fatalInk}, {"error", c.errorInk}, {"warning", c.warningInk},
                                        {"info", c.infoInk}, {"ok", c.okInk}}) {
          EXPECT_GE(contrast(ink, c.surface), 4.5) << toString(theme) << (brightness == Brightness::light ? " light " : " dark ")
                                                   << what << ' ' << hex(ink) << " on " << hex(c.surface);
          // A log in a dialog's panel (the admin tools' console).
          EXPECT_GE(contrast(ink, c.dialogBackground), 4.5)
              << toString(theme) << (brightness == Brightness::light ? " light " : " dark ") << what << ' ' << hex(ink)
              << " on the dialog's " << hex(c.dialogBackground);
        }
      }
    }
  }
  // Moved no further than it must to read on both, with a margin for the
  // log's thin strokes.
  const ZQMaterialColorValues qo = ZQMaterialPalette::colorsOf(dataOf(ZQTheme::QO, Brightness::dark));
  EXPECT_EQ(qo.okInk, ColorExtension::readableOn(ColorExtension::readableOn(color(ErrorSeverity::ok), qo.surface, 5),
                                                 qo.dialogBackground, 5));
}

// A disabled field's label and the storage's text, on the page and in a
// dialog's body, in every theme, light and dark: the label dimmed beside
// the surface's own ink, yet reading at 4.5:1; and the page's icons on an
// application's body at 3:1.
TEST(MaterialThemeTest, TheDisabledTextTheStorageTextAndTheIconsReadOnTheirGrounds) {
  for (ZQTheme theme : {ZQTheme::Default, ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk,
                        ZQTheme::TalvoMediaManager, ZQTheme::Brantel, ZQTheme::Dorvel}) {
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
      for (ZQMaterialVariant variant : {ZQMaterialVariant::page, ZQMaterialVariant::dialogBody}) {
        const ZQMaterialColorValues c = ZQMaterialPalette::colorsOf(dataOf(theme, brightness), variant);
        const std::string where = toString(theme) + (brightness == Brightness::light ? " light" : " dark");
        EXPECT_GE(contrast(c.disabledText, c.surface), 4.5) << where << ' ' << hex(c.disabledText) << " on " << hex(c.surface);
        EXPECT_LT(contrast(c.disabledText, c.surface), contrast(ColorExtension::over(c.onSurface, c.surface), c.surface))
            << where << ": not dimmed";
        EXPECT_GE(contrast(ColorExtension::over(c.storageText, c.surface), c.surface), 4.5)
            << where << ' ' << hex(c.storageText) << " on " << hex(c.surface);
        // The page's icons on an application's body (the campaigns' year
        // selector's arrow).
        if (variant == ZQMaterialVariant::page) {
          const Color body = ColorExtension::over(c.applicationBackground, c.surface);
          EXPECT_GE(contrast(ColorExtension::over(c.icon, body), body), 3) << where << ' ' << hex(c.icon) << " on " << hex(body);
        }
      }
    }
  }
}

TEST(MaterialThemeTest, KestraAndBrantelAdjustTheirAppBarsAndIcons) {
  const ZQThemeData& kestra = dataOf(ZQTheme::Kestra, Brightness::light);
  EXPECT_EQ(hex(kestra.appBarTheme.iconColor), "FF1E358C");
  // The replacement sets neither the toolbar height nor the action icons.
  EXPECT_FALSE(kestra.appBarTheme.toolbarHeight);
  EXPECT_FALSE(kestra.appBarTheme.actionsIconColor);
  EXPECT_EQ(hex(dataOf(ZQTheme::Kestra, Brightness::dark).appBarTheme.iconColor), "FF000000");

  const ZQThemeData& brantel = dataOf(ZQTheme::Brantel, Brightness::light);
  EXPECT_EQ(hex(brantel.iconColor), "FF000000");
  EXPECT_EQ(hex(brantel.appBarTheme.iconColor), "FF1A255E");
  EXPECT_EQ(brantel.appBarTheme.toolbarHeight, 56.0);
  const ZQThemeData& brantelDark = dataOf(ZQTheme::Brantel, Brightness::dark);
  EXPECT_EQ(hex(brantelDark.iconColor), "FFC0C0C0");
  EXPECT_EQ(hex(brantelDark.appBarTheme.iconColor), "FF000000");
  // The other themes colour their icons with the primary colour.
  EXPECT_EQ(hex(dataOf(ZQTheme::Dorvel, Brightness::light).iconColor), "FF3949AB");
}

// In a dark theme the app bar's text and icons are black or white, whichever
// reads on the bar, also where the theme gives a text colour of its own for
// the light theme (QO's bar stays white, TalvoMediaManager's blue).
TEST(MaterialThemeTest, DarkAppBarTextContrastsWithTheBar) {
  for (ZQTheme theme : {ZQTheme::Kestra, ZQTheme::QO, ZQTheme::Fenwo, ZQTheme::TalvoMerisk, ZQTheme::TalvoMediaManager,
                        ZQTheme::Brantel, ZQTheme::Dorvel}) {
    const ZQAppBarTheme& bar = dataOf(theme, Brightness::dark).appBarTheme;
    ASSERT_TRUE(bar.backgroundColor && bar.foregroundColor) << toString(theme);
    const Color readable = ColorExtension::mostContrastingBlackOrWhite(*bar.backgroundColor);
    EXPECT_EQ(hex(bar.foregroundColor), hex(readable)) << toString(theme);
    EXPECT_EQ(hex(bar.iconColor), hex(readable)) << toString(theme);
  }
  // A light theme keeps the text colour it gives.
  EXPECT_EQ(hex(dataOf(ZQTheme::QO, Brightness::light).appBarTheme.foregroundColor), "FFE4007A");
  EXPECT_EQ(hex(dataOf(ZQTheme::TalvoMediaManager, Brightness::light).appBarTheme.foregroundColor), "FFFFFFFF");
}

// The default theme is the standard theme with a colour scheme generated from
// the Material blue: the seed's hue at the standard tones.
TEST(MaterialThemeTest, DefaultThemeIsGeneratedFromTheBlueSeed) {
  const Hct seed = Hct::fromArgb(0xFF2196F3);
  struct Case {
    Brightness brightness;
    double primaryTone, onPrimaryTone, surfaceTone, onSurfaceTone;
  };
  const Case cases[] = {{Brightness::light, 40, 100, 98, 10}, {Brightness::dark, 80, 20, 6, 90}};
  for (const auto& c : cases) {
    const ZQThemeData& d = dataOf(ZQTheme::Default, c.brightness);
    const auto& s = d.colorScheme;
    EXPECT_EQ(s.brightness, c.brightness);
    EXPECT_EQ(d.isDark(), c.brightness == Brightness::dark);
    const Hct primary = Hct::fromArgb(static_cast<std::uint32_t>(ColorExtension::valueInt8(s.primary)));
    EXPECT_NEAR(primary.hue(), seed.hue(), 2.0);
    EXPECT_NEAR(primary.chroma(), 36, 2.0);
    EXPECT_NEAR(primary.tone(), c.primaryTone, 0.5);
    auto toneOf = [](const Color& color) {
      return Hct::fromArgb(static_cast<std::uint32_t>(ColorExtension::valueInt8(color))).tone();
    };
    EXPECT_NEAR(toneOf(s.onPrimary), c.onPrimaryTone, 0.5);
    EXPECT_NEAR(toneOf(s.surface), c.surfaceTone, 0.5);
    EXPECT_NEAR(toneOf(s.onSurface), c.onSurfaceTone, 0.5);
    // The tertiary hue is the seed's turned by 60 degrees.
    const Hct tertiary = Hct::fromArgb(static_cast<std::uint32_t>(ColorExtension::valueInt8(s.tertiary)));
    EXPECT_NEAR(std::fmod(tertiary.hue() - seed.hue() + 360, 360), 60, 2.0);
    // No records: components use the kit's defaults.
    EXPECT_EQ(d.extensions, ZQThemeExtensions{});
  }
}

TEST(MaterialThemeTest, TheStandardSeedsTablesAreTheSchemesItGenerates) {
  for (auto brightness : {Brightness::light, Brightness::dark}) {
    const ZQMaterialColorScheme generated = ZQMaterialColorScheme::fromSeed(kStandardSeed, brightness);
    EXPECT_EQ(ZQThemeData::standardOfSeed(brightness), ZQThemeData::standard(generated))
        << (brightness == Brightness::light ? "light" : "dark");
  }
}

TEST(MaterialThemeTest, BrightnessQuestionsFollowTheColourScheme) {
  ZQThemeData data = dataOf(ZQTheme::Fenwo, Brightness::dark);
  EXPECT_TRUE(data.isDark());
  data.colorScheme.brightness = Brightness::light;
  EXPECT_FALSE(data.isDark());
  EXPECT_TRUE(data.isLight());
}

TEST(MaterialThemeTest, ModelKeepsEveryThemeAndAnAlternativeLight) {
  ZQThemeModel model(ZQTheme::Brantel);
  EXPECT_EQ(model.theme(), ZQTheme::Brantel);
  EXPECT_EQ(model.light(), themeDataOf(ZQTheme::Brantel).light);
  EXPECT_EQ(model.themes().size(), 8u);
  for (const auto& [theme, pair] : model.themes()) EXPECT_EQ(pair.dark, themeDataOf(theme).dark) << toString(theme);
  EXPECT_EQ(model.dark(), themeDataOf(ZQTheme::Brantel).dark);
  int notified = 0;
  model.addListener([&] { ++notified; });
  ZQThemeData alt = model.light();
  model.setAltLight(alt);
  EXPECT_EQ(notified, 1);
  model.setAltLight(alt);
  EXPECT_EQ(notified, 1);
  alt.extensions.dialog->headerColor = colorFromArgb32(0xFF00FF00);
  model.setAltLight(alt);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(model.light(), alt);
  EXPECT_EQ(model.dark(), themeDataOf(ZQTheme::Brantel).dark);
}

}  // namespace
}  // namespace tavrix
