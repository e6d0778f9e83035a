/*
 * Maps a customer's name to a theme, and a theme to its pair of light and dark data. A caller gets
 * a theme from forCustomer and hands it to themeDataOf, which calls build on a miss in its map and
 * keeps the result for later calls. Apart from Default, which generates its colours from a seed,
 * the builders fill a BaseTheme with the customer's colours, call its build() and, for two
 * customers, adjust the pair afterwards. The map is the state shared between calls; the builders
 * depend on nothing but constants, so building a theme twice would give the same data.
 */
#include "ui/kit/material/zq_customer_themes.h"

#include <array>
#include <map>

#include "colours/colors/colors.h"
#include "core/extensions/color_extension.h"
#include "core/text/text.h"
#include "ui/kit/material/zq_kit_colors.h"

namespace tavrix {

namespace {

// The list forCustomer searches. A new theme needs an entry here as well as a case in name and one
// in build, or no customer name will lead to it. The size is written out by hand: with a size of 9
// and eight entries the ninth would be value-initialised to zero, which is Default again, and the
// compiler would accept it.
constexpr std::array<ZQTheme, 8> kThemes{ZQTheme::Default,     ZQTheme::Kestra,           ZQTheme::QO,
                                         ZQTheme::Fenwo,       ZQTheme::TalvoMerisk,      ZQTheme::TalvoMediaManager,
                                         ZQTheme::Brantel,     ZQTheme::Dorvel};

// Takes the colour in packed form, so that the theme tables can darken a literal in place. An
// amount of 100 turns white into a mid grey, 255 - 100 = 155 or 0x9B per channel.
Color darken(std::uint32_t v, int amount) { return ColorExtension::darken(colorFromArgb32(v), amount); }

// The dark theme's ground of an application body: the light theme's colour
// with its lightness lowered by amount / 255 of the whole scale, so that the
// dark theme's light text reads on it (the kit's darken lowers it by at most
// 100 / 255, which leaves a light ground bright).
Color darkGround(std::uint32_t v, int amount) {
  // The packed value is split into red, green and blue, and its alpha byte is dropped here. The
  // qualified name selects the darken that works on RGB, not the helper above, which takes a
  // packed colour. 0xFFF7F7F7 with an amount of 200 goes from 247 to 47 per channel, about
  // 0xFF2F2F2F.
  const RGB rgb = tavrix::darken(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF), amount);
  // The shifts bind tighter than the ors, so the channels are in place before they are joined. The
  // alpha is set to opaque whatever the argument held, so a translucent ground cannot be made with
  // this function.
  return colorFromArgb32(0xFF000000u | static_cast<std::uint32_t>(rgb.red() << 16 | rgb.green() << 8 | rgb.blue()));
}

const Color kBlack = colorFromArgb32(0xFF000000);
// The alpha 0xDD is 221, and 221 / 255 is the 87 %.
const Color kWhite87 = colorFromArgb32(0xDDFFFFFF);

// The desktop record of a theme: a footer 50 high with its text in black at
// 87 %, and in the dark theme in white at 87 % (black does not read on the
// dark theme's dark footer).
ZQDesktopThemeExtension desktopRecord(Color background, Brightness brightness) {
  // The brightness chooses the text colour and nothing else; the background goes into the record
  // as the caller gave it, so a caller that wants another ground for the dark theme has to pass
  // it.
  return {.footerHeight = 50,
          .backgroundColor = background,
          .footerTextColor = brightness == Brightness::dark ? kWhite87 : material::kInkOnLight};
}

// The button record of the three themes that set one.
ZQButtonThemeExtension compactButtons() {
  // QO, TalvoMediaManager and Brantel share these values, so a change here reaches those three
  // together. The initialisers must stay in the order in which the record declares its members.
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
  // The left and right padding are not named and keep the defaults of EdgeInsets. QO and
  // TalvoMediaManager use this with their own fill; Brantel has no such record.
  return {.valuePadding = engine::view::EdgeInsets{.top = 5, .bottom = 5}, .valueDecoration = ZQBoxDecoration{.color = colorFromArgb32(fill)}};
}

// The one theme that bypasses BaseTheme. Both brightnesses start from the same seed, so changing
// the seed moves the light and the dark scheme together. It also serves as the fallback of build.
ZQThemePair themeDefault() {
  const std::uint32_t seed = 0xFF2196F3;
  ZQThemePair pair;
  pair.light = ZQThemeData::standard(ZQMaterialColorScheme::fromSeed(seed, Brightness::light));
  pair.dark = ZQThemeData::standard(ZQMaterialColorScheme::fromSeed(seed, Brightness::dark));
  return pair;
}

// Sets its app bars after build() instead of passing appBar and onAppBar, because the two
// brightnesses need different grounds and different colours on them.
ZQThemePair themeKestra() {
  auto pair = BaseTheme{.accent = colorFromArgb32(0xFFED2E1C),
                        .primary = colorFromArgb32(0xFF1E358C),
                        .secondary = colorFromArgb32(0xFF001489),
                        .tertiary = colorFromArgb32(0xFFBEDCF9)}
                  .build();
  // The app bar is white with the primary colour on it (dark: a grey with
  // black); its height and action icons are the standard ones.
  const Color lightPrimary = pair.light.colorScheme.primary;
  // The whole app bar theme is replaced, so members not named here return to the defaults of
  // ZQAppBarTheme and lose what build() gave them. The foreground is read from the finished colour
  // scheme, not repeated as a literal, and so follows whatever primary colour build() settled on.
  pair.light.appBarTheme =
      ZQAppBarTheme{.backgroundColor = material::kWhite, .foregroundColor = lightPrimary, .iconColor = lightPrimary, .centerTitle = false};
  // The contrast is taken against white, which gives black. That black then stands on the grey of
  // about 0x9B that the next statement makes from white.
  const Color onGrey = ColorExtension::mostContrastingBlackOrWhite(material::kWhite);
  pair.dark.appBarTheme = ZQAppBarTheme{
      .backgroundColor = darken(0xFFFFFFFF, 100), .foregroundColor = onGrey, .iconColor = onGrey, .centerTitle = false};
  return pair;
}

// Records that are the same in both brightnesses are in extensions; those that differ are written
// out twice, in extensionsLight and extensionsDark, and a new member usually has to be set in
// both. The customer's pink 0xFFE4007A is repeated as a literal throughout, so a new shade must be
// entered at each place.
ZQThemePair themeQO() {
  // In the dark lists the body uses darkGround, 247 - 200 = 47 per channel, because light text
  // lies on it. The drawer uses the kit's darken, which leaves a light grey, and its captions
  // therefore stay black. Changing one of the two functions means changing the text colour that
  // goes with it.
  return BaseTheme{
      .accent = colorFromArgb32(0xFFED2E1C),
      .primary = colorFromArgb32(0xFFE4007A),
      .secondary = colorFromArgb32(0xFFF7F7F7),
      .tertiary = colorFromArgb32(0xFFFADCEC),
      .appBar = material::kWhite,
      .onAppBar = colorFromArgb32(0xFFE4007A),
      .extensions = {compactButtons(),
                     ZQCustomerStorageUsedIndicatorThemeExtension{
                         .freeColor = colorFromArgb32(0xFFFADCEC), .usedColor = colorFromArgb32(0xFFE4007A), .textColor = kBlack},
                     ZQCampaignThemeExtension{.backgroundColor = colorFromArgb32(0xFFF7F7F7),
                                              .selectedColor = material::kWhite,
                                              .onSelectedColor = colorFromArgb32(0xFFE4007A),
                                              .editColor = material::kWhite,
                                              .onEditColor = colorFromArgb32(0xFF707070),
                                              .publishedColor = material::kWhite,
                                              .onPublishedColor = kBlack,
                                              .approvedColor = material::kWhite,
                                              .onApprovedColor = colorFromArgb32(0xFFC0C0C0)},
                     filledValues(0xFFF6F5F5)},
      .extensionsLight = {desktopRecord(colorFromArgb32(0xFFF7F7F7), Brightness::light),
                          ZQApplicationScaffoldThemeExtension{.backgroundColor = colorFromArgb32(0xFFF7F7F7),
                                                              .appBarColor = colorFromArgb32(0xFFF0F0F0)},
                          ZQDrawerMenuThemeExtension{.backgroundColor = material::kWhite, .dividerColor = material::kWhite},
                          ZQDrawerMenuItemThemeExtension{.backgroundColor = material::kWhite,
                                                         .onBackgroundColor = kBlack,
                                                         .selectedColor = material::kWhite,
                                                         .onSelectedColor = colorFromArgb32(0xFFE4007A)}},
      .extensionsDark = {desktopRecord(colorFromArgb32(0xFFF7F7F7), Brightness::dark),
                         ZQApplicationScaffoldThemeExtension{.backgroundColor = darkGround(0xFFF7F7F7, 200),
                                                             .appBarColor = darken(0xFFF0F0F0, 100)},
                         ZQDrawerMenuThemeExtension{.backgroundColor = darken(0xFFFFFFFF, 200),
                                                    .dividerColor = darken(0xFFFFFFFF, 100)},
                         ZQDrawerMenuItemThemeExtension{.backgroundColor = darken(0xFFFFFFFF, 200),
                                                        .onBackgroundColor = kBlack,
                                                        .selectedColor = material::kWhite,
                                                        .onSelectedColor = colorFromArgb32(0xFFE4007A)}},
      .withDefaultButtonShapes = true,
  }
      .build();
}

// Starts from the same four colours as TalvoMerisk, which are entered again in build, so a change
// of the shared palette has to be made in both places. It adds its own app bar colours and records
// to them.
ZQThemePair themeTalvoMediaManager() {
  // The dark drawer and its items take the same darkGround of white, 255 - 200 = 55 or 0x37 per
  // channel. They must stay equal, or the items would show as patches on the drawer, and dark
  // enough for the white captions.
  return BaseTheme{
      .accent = colorFromArgb32(0xFFED2E1C),
      .primary = colorFromArgb32(0xFF005CB2),
      .secondary = colorFromArgb32(0xFF00ADF0),
      .tertiary = colorFromArgb32(0xFFCCF1FF),
      .appBar = colorFromArgb32(0xFF005CB2),
      .onAppBar = material::kWhite,
      .extensions = {compactButtons(),
                     ZQCustomerStorageUsedIndicatorThemeExtension{
                         .freeColor = colorFromArgb32(0xFFBEDCF9), .usedColor = colorFromArgb32(0xFF005CB2), .textColor = colorFromArgb32(0xFF005CB2)},
                     ZQCampaignThemeExtension{.backgroundColor = colorFromArgb32(0xFFF0EFF0),
                                              .selectedColor = material::kWhite,
                                              .onSelectedColor = colorFromArgb32(0xFF005CB2),
                                              .editColor = material::kWhite,
                                              .onEditColor = colorFromArgb32(0xFF00ADF0),
                                              .publishedColor = material::kWhite,
                                              .onPublishedColor = colorFromArgb32(0xFF005CB2),
                                              .approvedColor = material::kWhite,
                                              .onApprovedColor = colorFromArgb32(0xFFBEDCF9)},
                     filledValues(0xFFCCF1FF)},
      .extensionsLight = {desktopRecord(colorFromArgb32(0xFFCCF1FF), Brightness::light),
                          ZQApplicationScaffoldThemeExtension{.backgroundColor = colorFromArgb32(0xFFF0EFF0),
                                                              .appBarColor = darken(0xFFBEDCF9, 80)},
                          ZQDrawerMenuThemeExtension{.backgroundColor = material::kWhite, .dividerColor = colorFromArgb32(0xFFCCF1FF)},
                          ZQDrawerMenuItemThemeExtension{.backgroundColor = material::kWhite,
                                                         .onBackgroundColor = colorFromArgb32(0xFF005CB2),
                                                         .selectedColor = material::kWhite,
                                                         .onSelectedColor = colorFromArgb32(0xFF00ADF0)}},
      .extensionsDark = {desktopRecord(colorFromArgb32(0xFFCCF1FF), Brightness::dark),
                         ZQApplicationScaffoldThemeExtension{.backgroundColor = darkGround(0xFFCCF1FF, 200),
                                                             .appBarColor = darken(0xFFBEDCF9, 100)},
                         // The drawer on the dark theme's ground, where its white
                         // captions read (the kit's darken left it a light grey).
                         ZQDrawerMenuThemeExtension{.backgroundColor = darkGround(0xFFFFFFFF, 200),
                                                    .dividerColor = darken(0xFFFFFFFF, 100)},
                         ZQDrawerMenuItemThemeExtension{.backgroundColor = darkGround(0xFFFFFFFF, 200),
                                                        .onBackgroundColor = material::kWhite,
                                                        .selectedColor = material::kWhite,
                                                        .onSelectedColor = colorFromArgb32(0xFF00ADF0)}},
      .withDefaultButtonShapes = true,
  }
      .build();
}

// The drawer records are in the shared list here, unlike in the two themes above, since this
// drawer is dark blue with light captions in both brightnesses. The app bars and icons are
// finished on the built pair.
ZQThemePair themeBrantel() {
  // Used for the campaign ground, the selected campaign and the desktop record, so that whatever
  // lies behind them shows through.
  const Color transparent = kTransparentColor;
  const Color lilac = colorFromArgb32(0xFFCCC9FF);
  auto pair = BaseTheme{
      .accent = colorFromArgb32(0xFFD82331),
      .primary = colorFromArgb32(0xFF1A255E),
      .secondary = colorFromArgb32(0xFFE9E9ED),
      .tertiary = colorFromArgb32(0xFF7171B4),
      .appBar = material::kWhite,
      .onAppBar = colorFromArgb32(0xFF1A255E),
      .extensions = {compactButtons(),
                     ZQCustomerStorageUsedIndicatorThemeExtension{
                         .freeColor = lilac, .usedColor = colorFromArgb32(0xFF7171B4), .textColor = colorFromArgb32(0xFF1A255E)},
                     ZQCampaignThemeExtension{.backgroundColor = transparent,
                                              .selectedColor = transparent,
                                              .onSelectedColor = colorFromArgb32(0xFF1A255E),
                                              .editColor = lilac,
                                              .onEditColor = colorFromArgb32(0xFF7171B4),
                                              .publishedColor = lilac,
                                              .onPublishedColor = colorFromArgb32(0xFF1A255E),
                                              .approvedColor = lilac,
                                              .onApprovedColor = colorFromArgb32(0xFF9E9CE3)},
                     ZQDrawerMenuThemeExtension{.backgroundColor = colorFromArgb32(0xFF1A255E)},
                     ZQDrawerMenuItemThemeExtension{.backgroundColor = colorFromArgb32(0xFF1A255E),
                                                    .onBackgroundColor = colorFromArgb32(0xFFE9EAEE),
                                                    .selectedColor = colorFromArgb32(0xFF9E9CE3),
                                                    .onSelectedColor = material::kWhite}},
      .extensionsLight = {desktopRecord(transparent, Brightness::light),
                          ZQApplicationScaffoldThemeExtension{.backgroundColor = colorFromArgb32(0xFFF7F7F7),
                                                              .appBarColor = colorFromArgb32(0xFFF0F0F0)}},
      .extensionsDark = {desktopRecord(transparent, Brightness::dark),
                         ZQApplicationScaffoldThemeExtension{.backgroundColor = darkGround(0xFFF7F7F7, 200),
                                                             .appBarColor = darken(0xFFF0F0F0, 100)}},
      .withDefaultButtonShapes = true,
  }
                  .build();
  // Black icons (light grey in the dark theme); a pale grey app bar, and a
  // grey one with black on it in the dark theme.
  pair.light.iconColor = kBlack;
  pair.dark.iconColor = colorFromArgb32(0xFFC0C0C0);
  // Single members are assigned, not a new ZQAppBarTheme as for Kestra, so the rest of what
  // build() set is kept. These lines must follow build(); the white given above as appBar is
  // replaced as the background in both brightnesses.
  pair.light.appBarTheme.backgroundColor = colorFromArgb32(0xFFF7F7F7);
  const Color onGrey = ColorExtension::mostContrastingBlackOrWhite(material::kWhite);
  // Background, foreground and icons change together in the dark theme: a grey of about 0x9B with
  // black on it.
  pair.dark.appBarTheme.backgroundColor = darken(0xFFFFFFFF, 100);
  pair.dark.appBarTheme.foregroundColor = onGrey;
  pair.dark.appBarTheme.iconColor = onGrey;
  return pair;
}

// Runs once per theme as long as themeDataOf is the caller. The switch has no default label, so
// that a compiler can warn when an enumerator is added without a case. Fenwo, TalvoMerisk and
// Dorvel need no more than four colours and are built in place.
ZQThemePair build(ZQTheme theme) {
  switch (theme) {
    case ZQTheme::Default:
      return themeDefault();
    case ZQTheme::Kestra:
      return themeKestra();
    case ZQTheme::QO:
      return themeQO();
    case ZQTheme::Fenwo:
      return BaseTheme{.accent = colorFromArgb32(0xFFB01842),
                       .primary = colorFromArgb32(0xFFB01842),
                       .secondary = colorFromArgb32(0xFF00ADF0),
                       .tertiary = colorFromArgb32(0xFFBEDCF9)}
          .build();
    case ZQTheme::TalvoMerisk:
      return BaseTheme{.accent = colorFromArgb32(0xFFED2E1C),
                       .primary = colorFromArgb32(0xFF005CB2),
                       .secondary = colorFromArgb32(0xFF00ADF0),
                       .tertiary = colorFromArgb32(0xFFCCF1FF)}
          .build();
    case ZQTheme::TalvoMediaManager:
      return themeTalvoMediaManager();
    case ZQTheme::Brantel:
      return themeBrantel();
    case ZQTheme::Dorvel:
      return BaseTheme{.accent = colorFromArgb32(0xFFED2E1C),
                       .primary = colorFromArgb32(0xFF3949AB),
                       .secondary = colorFromArgb32(0xFF00ADF0),
                       .tertiary = colorFromArgb32(0xFFBEDCF9)}
          .build();
  }
  // Reached by a value outside the enumerators, such as an integer cast to ZQTheme.
  return themeDefault();
}

}  // namespace

namespace ZQThemes {

// The views point at string literals and stay valid for the whole run. The names are also the keys
// forCustomer compares with and the second half of toString, so renaming one changes which
// customers get the theme.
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

// Compares whole names in the order of kThemes and does no trimming: "kestra" gives Kestra, while
// "Kestra Shop" matches nothing. "default" does match and gives Default.
ZQTheme forCustomer(std::string_view normalizedCustomerName) {
  for (auto theme : kThemes) {
    if (text::equalsIgnoreCase(name(theme), normalizedCustomerName)) return theme;
  }
  // An unknown customer gets TalvoMerisk, whereas an unknown enumerator gets Default in name and
  // build.
  return ZQTheme::TalvoMerisk;
}

}  // namespace ZQThemes

// The view is copied into a std::string first, because a string literal and a string_view cannot
// be joined with + in C++20.
std::string toString(ZQTheme theme) { return "ZQTheme." + std::string(ZQThemes::name(theme)); }

// The returned reference stays valid: a std::map does not move its entries when others are added,
// and none are removed here. The search and the insertion take no lock, so calls must not overlap
// on different threads.
const ZQThemePair& themeDataOf(ZQTheme theme) {
  static std::map<ZQTheme, ZQThemePair> cache;
  auto it = cache.find(theme);
  // The pair is complete before it enters the map, so a build that throws leaves no entry and the
  // next call tries again.
  if (it == cache.end()) it = cache.emplace(theme, build(theme)).first;
  return it->second;
}

}  // namespace tavrix
