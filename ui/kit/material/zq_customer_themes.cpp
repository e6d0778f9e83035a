#include "ui/kit/material/zq_customer_themes.h"

#include <array>
#include <map>

#include "core/extensions/color_extension.h"
#include "core/text/text.h"

namespace tavrix {

namespace {

constexpr std::array<ZQTheme, 8> kThemes{ZQTheme::Default,     ZQTheme::Kestra,           ZQTheme::QO,
                                         ZQTheme::Fenwo,       ZQTheme::TalvoMerisk,      ZQTheme::TalvoMediaManager,
                                         ZQTheme::Brantel,     ZQTheme::Dorvel};

Color argb(std::uint32_t v) { return colorFromArgb32(v); }
Color darken(std::uint32_t v, int amount) { return ColorExtension::darken(argb(v), amount); }

const Color kWhite = argb(0xFFFFFFFF);
const Color kBlack = argb(0xFF000000);
const Color kBlack87 = argb(0xDD000000);
const Color kWhite87 = argb(0xDDFFFFFF);

// The desktop record of a theme: a footer 50 high with its text in black at
// 87 %, and in the dark theme in white at 87 % (black does not read on the
// dark theme's dark footer).
ZQDesktopThemeExtension desktopRecord(Color background, Brightness brightness) {
  return {.footerHeight = 50,
          .backgroundColor = background,
          .footerTextColor = brightness == Brightness::dark ? kWhite87 : kBlack87};
}

// The button record of the three themes that set one.
ZQButtonThemeExtension compactButtons() {
  return {.minWidth = 50,
          .minHeight = 37.5,
          .horizontalPadding = 10,
          .iconSpacing = 5,
          .outlinedIcon = false,
          .filledIcon = false,
          .iconButtonIcon = false};
}

// A form field whose value sits on a plain filled rectangle, 5 above and below.
ZQFormFieldThemeExtension filledValues(std::uint32_t fill) {
  return {.valuePadding = engine::view::EdgeInsets{.top = 5, .bottom = 5}, .valueDecoration = ZQBoxDecoration{.color = argb(fill)}};
}

ZQThemePair themeDefault() {
  const std::uint32_t seed = 0xFF2196F3;
  ZQThemePair pair;
  pair.light = ZQThemeData::standard(ZQMaterialColorScheme::fromSeed(seed, Brightness::light));
  pair.dark = ZQThemeData::standard(ZQMaterialColorScheme::fromSeed(seed, Brightness::dark));
  return pair;
}

ZQThemePair themeKestra() {
  auto pair = BaseTheme{.accent = argb(0xFFED2E1C),
                        .primary = argb(0xFF1E358C),
                        .secondary = argb(0xFF001489),
                        .tertiary = argb(0xFFBEDCF9)}
                  .build();
  // The app bar is white with the primary colour on it (dark: a grey with
  // black); its height and action icons are the standard ones.
  const Color lightPrimary = pair.light.colorScheme.primary;
  pair.light.appBarTheme =
      ZQAppBarTheme{.backgroundColor = kWhite, .foregroundColor = lightPrimary, .iconColor = lightPrimary, .centerTitle = false};
  const Color onGrey = ColorExtension::mostContrastingBlackOrWhite(kWhite);
  pair.dark.appBarTheme = ZQAppBarTheme{
      .backgroundColor = darken(0xFFFFFFFF, 100), .foregroundColor = onGrey, .iconColor = onGrey, .centerTitle = false};
  return pair;
}

ZQThemePair themeQO() {
  return BaseTheme{
      .accent = argb(0xFFED2E1C),
      .primary = argb(0xFFE4007A),
      .secondary = argb(0xFFF7F7F7),
      .tertiary = argb(0xFFFADCEC),
      .appBar = kWhite,
      .onAppBar = argb(0xFFE4007A),
      .extensions = {compactButtons(),
                     ZQCustomerStorageUsedIndicatorThemeExtension{
                         .freeColor = argb(0xFFFADCEC), .usedColor = argb(0xFFE4007A), .textColor = kBlack},
                     ZQCampaignThemeExtension{.backgroundColor = argb(0xFFF7F7F7),
                                              .selectedColor = kWhite,
                                              .onSelectedColor = argb(0xFFE4007A),
                                              .editColor = kWhite,
                                              .onEditColor = argb(0xFF707070),
                                              .publishedColor = kWhite,
                                              .onPublishedColor = kBlack,
                                              .approvedColor = kWhite,
                                              .onApprovedColor = argb(0xFFC0C0C0)},
                     filledValues(0xFFF6F5F5)},
      .extensionsLight = {desktopRecord(argb(0xFFF7F7F7), Brightness::light),
                          ZQApplicationScaffoldThemeExtension{.backgroundColor = argb(0xFFF7F7F7),
                                                              .appBarColor = argb(0xFFF0F0F0)},
                          ZQDrawerMenuThemeExtension{.backgroundColor = kWhite, .dividerColor = kWhite},
                          ZQDrawerMenuItemThemeExtension{.backgroundColor = kWhite,
                                                         .onBackgroundColor = kBlack,
                                                         .selectedColor = kWhite,
                                                         .onSelectedColor = argb(0xFFE4007A)}},
      .extensionsDark = {desktopRecord(argb(0xFFF7F7F7), Brightness::dark),
                         ZQApplicationScaffoldThemeExtension{.backgroundColor = darken(0xFFF7F7F7, 200),
                                                             .appBarColor = darken(0xFFF0F0F0, 100)},
                         ZQDrawerMenuThemeExtension{.backgroundColor = darken(0xFFFFFFFF, 200),
                                                    .dividerColor = darken(0xFFFFFFFF, 100)},
                         ZQDrawerMenuItemThemeExtension{.backgroundColor = darken(0xFFFFFFFF, 200),
                                                        .onBackgroundColor = kBlack,
                                                        .selectedColor = kWhite,
                                                        .onSelectedColor = argb(0xFFE4007A)}},
      .withDefaultButtonShapes = true,
  }
      .build();
}

ZQThemePair themeTalvoMediaManager() {
  return BaseTheme{
      .accent = argb(0xFFED2E1C),
      .primary = argb(0xFF005CB2),
      .secondary = argb(0xFF00ADF0),
      .tertiary = argb(0xFFCCF1FF),
      .appBar = argb(0xFF005CB2),
      .onAppBar = kWhite,
      .extensions = {compactButtons(),
                     ZQCustomerStorageUsedIndicatorThemeExtension{
                         .freeColor = argb(0xFFBEDCF9), .usedColor = argb(0xFF005CB2), .textColor = argb(0xFF005CB2)},
                     ZQCampaignThemeExtension{.backgroundColor = argb(0xFFF0EFF0),
                                              .selectedColor = kWhite,
                                              .onSelectedColor = argb(0xFF005CB2),
                                              .editColor = kWhite,
                                              .onEditColor = argb(0xFF00ADF0),
                                              .publishedColor = kWhite,
                                              .onPublishedColor = argb(0xFF005CB2),
                                              .approvedColor = kWhite,
                                              .onApprovedColor = argb(0xFFBEDCF9)},
                     filledValues(0xFFCCF1FF)},
      .extensionsLight = {desktopRecord(argb(0xFFCCF1FF), Brightness::light),
                          ZQApplicationScaffoldThemeExtension{.backgroundColor = argb(0xFFF0EFF0),
                                                              .appBarColor = darken(0xFFBEDCF9, 80)},
                          ZQDrawerMenuThemeExtension{.backgroundColor = kWhite, .dividerColor = argb(0xFFCCF1FF)},
                          ZQDrawerMenuItemThemeExtension{.backgroundColor = kWhite,
                                                         .onBackgroundColor = argb(0xFF005CB2),
                                                         .selectedColor = kWhite,
                                                         .onSelectedColor = argb(0xFF00ADF0)}},
      .extensionsDark = {desktopRecord(argb(0xFFCCF1FF), Brightness::dark),
                         ZQApplicationScaffoldThemeExtension{.backgroundColor = darken(0xFFCCF1FF, 200),
                                                             .appBarColor = darken(0xFFBEDCF9, 100)},
                         ZQDrawerMenuThemeExtension{.backgroundColor = darken(0xFFFFFFFF, 200),
                                                    .dividerColor = darken(0xFFFFFFFF, 100)},
                         ZQDrawerMenuItemThemeExtension{.backgroundColor = darken(0xFFFFFFFF, 200),
                                                        .onBackgroundColor = kWhite,
                                                        .selectedColor = kWhite,
                                                        .onSelectedColor = argb(0xFF00ADF0)}},
      .withDefaultButtonShapes = true,
  }
      .build();
}

ZQThemePair themeBrantel() {
  const Color transparent = kTransparentColor;
  const Color lilac = argb(0xFFCCC9FF);
  auto pair = BaseTheme{
      .accent = argb(0xFFD82331),
      .primary = argb(0xFF1A255E),
      .secondary = argb(0xFFE9E9ED),
      .tertiary = argb(0xFF7171B4),
      .appBar = kWhite,
      .onAppBar = argb(0xFF1A255E),
      .extensions = {compactButtons(),
                     ZQCustomerStorageUsedIndicatorThemeExtension{
                         .freeColor = lilac, .usedColor = argb(0xFF7171B4), .textColor = argb(0xFF1A255E)},
                     ZQCampaignThemeExtension{.backgroundColor = transparent,
                                              .selectedColor = transparent,
                                              .onSelectedColor = argb(0xFF1A255E),
                                              .editColor = lilac,
                                              .onEditColor = argb(0xFF7171B4),
                                              .publishedColor = lilac,
                                              .onPublishedColor = argb(0xFF1A255E),
                                              .approvedColor = lilac,
                                              .onApprovedColor = argb(0xFF9E9CE3)},
                     ZQDrawerMenuThemeExtension{.backgroundColor = argb(0xFF1A255E)},
                     ZQDrawerMenuItemThemeExtension{.backgroundColor = argb(0xFF1A255E),
                                                    .onBackgroundColor = argb(0xFFE9EAEE),
                                                    .selectedColor = argb(0xFF9E9CE3),
                                                    .onSelectedColor = kWhite}},
      .extensionsLight = {desktopRecord(transparent, Brightness::light),
                          ZQApplicationScaffoldThemeExtension{.backgroundColor = argb(0xFFF7F7F7),
                                                              .appBarColor = argb(0xFFF0F0F0)}},
      .extensionsDark = {desktopRecord(transparent, Brightness::dark),
                         ZQApplicationScaffoldThemeExtension{.backgroundColor = darken(0xFFF7F7F7, 200),
                                                             .appBarColor = darken(0xFFF0F0F0, 100)}},
      .withDefaultButtonShapes = true,
  }
                  .build();
  // Black icons (light grey in the dark theme); a pale grey app bar, and a
  // grey one with black on it in the dark theme.
  pair.light.iconColor = kBlack;
  pair.dark.iconColor = argb(0xFFC0C0C0);
  pair.light.appBarTheme.backgroundColor = argb(0xFFF7F7F7);
  const Color onGrey = ColorExtension::mostContrastingBlackOrWhite(kWhite);
  pair.dark.appBarTheme.backgroundColor = darken(0xFFFFFFFF, 100);
  pair.dark.appBarTheme.foregroundColor = onGrey;
  pair.dark.appBarTheme.iconColor = onGrey;
  return pair;
}

ZQThemePair build(ZQTheme theme) {
  switch (theme) {
    case ZQTheme::Default:
      return themeDefault();
    case ZQTheme::Kestra:
      return themeKestra();
    case ZQTheme::QO:
      return themeQO();
    case ZQTheme::Fenwo:
      return BaseTheme{.accent = argb(0xFFB01842),
                       .primary = argb(0xFFB01842),
                       .secondary = argb(0xFF00ADF0),
                       .tertiary = argb(0xFFBEDCF9)}
          .build();
    case ZQTheme::TalvoMerisk:
      return BaseTheme{.accent = argb(0xFFED2E1C),
                       .primary = argb(0xFF005CB2),
                       .secondary = argb(0xFF00ADF0),
                       .tertiary = argb(0xFFCCF1FF)}
          .build();
    case ZQTheme::TalvoMediaManager:
      return themeTalvoMediaManager();
    case ZQTheme::Brantel:
      return themeBrantel();
    case ZQTheme::Dorvel:
      return BaseTheme{.accent = argb(0xFFED2E1C),
                       .primary = argb(0xFF3949AB),
                       .secondary = argb(0xFF00ADF0),
                       .tertiary = argb(0xFFBEDCF9)}
          .build();
  }
  return themeDefault();
}

}  // namespace

namespace ZQThemes {

std::string_view name(ZQTheme theme) {
  switch (theme) {
    case ZQTheme::Default:
      return "Default";
    case ZQTheme::Kestra:
      return "Kestra";
    case ZQTheme::QO:
      return "QO";
    case ZQTheme::Fenwo:
      return "Fenwo";
    case ZQTheme::TalvoMerisk:
      return "TalvoMerisk";
    case ZQTheme::TalvoMediaManager:
      return "TalvoMediaManager";
    case ZQTheme::Brantel:
      return "Brantel";
    case ZQTheme::Dorvel:
      return "Dorvel";
  }
  return "Default";
}

ZQTheme forCustomer(std::string_view normalizedCustomerName) {
  for (auto theme : kThemes) {
    if (text::equalsIgnoreCase(name(theme), normalizedCustomerName)) return theme;
  }
  return ZQTheme::TalvoMerisk;
}

}  // namespace ZQThemes

std::string toString(ZQTheme theme) { return "ZQTheme." + std::string(ZQThemes::name(theme)); }

const ZQThemePair& themeDataOf(ZQTheme theme) {
  static std::map<ZQTheme, ZQThemePair> cache;
  auto it = cache.find(theme);
  if (it == cache.end()) it = cache.emplace(theme, build(theme)).first;
  return it->second;
}

}  // namespace tavrix
