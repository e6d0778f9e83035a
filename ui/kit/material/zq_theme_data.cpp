/*
 * Builds the theme values the desktop kit starts from. Two routes lead to a colour scheme:
 * fromSeed derives each role from tonal palettes, while standardSeedScheme reads the roles of the
 * standard seed from two tables. ZQThemeData::standard turns a scheme from either route into theme
 * data, adding the type scale and a few further colours. standardOfSeed takes the table route for
 * both brightnesses and keeps the two results, the only state that lasts between calls.
 */
#include "ui/kit/material/zq_theme_data.h"

#include <array>
#include <cstddef>

#include "ui/kit/material/hct.h"

namespace tavrix {

namespace {

// The colour roles of the standard seed's two schemes, in the order of their
// declaration, as fromSeed computes them (ARGB): start-up needs them at once
// and takes them from here instead of solving for every tone.
constexpr std::array<std::uint32_t, 34> kStandardLightRoles{
    0xFF65558F, 0xFFFFFFFF, 0xFFE9DDFF, 0xFF201047, 0xFFCFBDFE, 0xFF625B71,
    0xFFFFFFFF, 0xFFE8DEF8, 0xFF1E192B, 0xFF7E5260, 0xFFFFFFFF, 0xFFFFD9E3,
    0xFF31101D, 0xFFBA1A1A, 0xFFFFFFFF, 0xFFFFDAD6, 0xFF410002, 0xFFFDF7FF,
    0xFF1D1B20, 0xFF49454E, 0xFF65558F, 0xFFDED8E0, 0xFFFDF7FF, 0xFFFFFFFF,
    0xFFF8F2FA, 0xFFF2ECF4, 0xFFECE6EE, 0xFFE6E0E9, 0xFF7A757F, 0xFFCAC4CF,
    0xFF000000, 0xFF000000, 0xFF322F35, 0xFFF5EFF7,
};

// One index serves both tables, so the order must match the light one: inversePrimary is entry 4,
// and 0xFFCFBDFE stands there in the light table and at entry 0, primary, here. A list that is too
// short still compiles and leaves its last roles zero. A change to kStandardSeed or to a tone in
// fromSeed has to be carried into both tables.
constexpr std::array<std::uint32_t, 34> kStandardDarkRoles{
    0xFFCFBDFE, 0xFF36275D, 0xFF4D3D75, 0xFFE9DDFF, 0xFF65558F, 0xFFCBC2DB,
    0xFF332D41, 0xFF4A4458, 0xFFE8DEF8, 0xFFEFB8C8, 0xFF4A2532, 0xFF633B48,
    0xFFFFD9E3, 0xFFFFB4AB, 0xFF690005, 0xFF93000A, 0xFFFFDAD6, 0xFF141218,
    0xFFE6E0E9, 0xFFCAC4CF, 0xFFCFBDFE, 0xFF141218, 0xFF3B383E, 0xFF0F0D13,
    0xFF1D1B20, 0xFF211F24, 0xFF2B292F, 0xFF36343A, 0xFF948F99, 0xFF49454E,
    0xFF000000, 0xFF000000, 0xFFE6E0E9, 0xFF322F35,
};

// Designated initializers must follow the struct's declaration order, and so do the indices. A
// role inserted in the middle of ZQMaterialColorScheme shifts each later index here and each later
// entry in both tables.
ZQMaterialColorScheme standardSeedScheme(Brightness brightness) {
  const auto& roles = brightness == Brightness::light ? kStandardLightRoles : kStandardDarkRoles;
  auto role = [&roles](std::size_t index) { return colorFromArgb32(roles[index]); };
  return {.brightness = brightness,
          .primary = role(0),
          .onPrimary = role(1),
          .primaryContainer = role(2),
          .onPrimaryContainer = role(3),
          .inversePrimary = role(4),
          .secondary = role(5),
          .onSecondary = role(6),
          .secondaryContainer = role(7),
          .onSecondaryContainer = role(8),
          .tertiary = role(9),
          .onTertiary = role(10),
          .tertiaryContainer = role(11),
          .onTertiaryContainer = role(12),
          .error = role(13),
          .onError = role(14),
          .errorContainer = role(15),
          .onErrorContainer = role(16),
          .surface = role(17),
          .onSurface = role(18),
          .onSurfaceVariant = role(19),
          .surfaceTint = role(20),
          .surfaceDim = role(21),
          .surfaceBright = role(22),
          .surfaceContainerLowest = role(23),
          .surfaceContainerLow = role(24),
          .surfaceContainer = role(25),
          .surfaceContainerHigh = role(26),
          .surfaceContainerHighest = role(27),
          .outline = role(28),
          .outlineVariant = role(29),
          .shadow = role(30),
          .scrim = role(31),
          .inverseSurface = role(32),
          .onInverseSurface = role(33)};
}

}  // namespace

// The first call builds both themes, whichever brightness it asks for; the language makes that
// initialisation happen once even with several threads. The references stay valid until the
// program ends, and a caller that wants a variation changes a copy.
const ZQThemeData& ZQThemeData::standardOfSeed(Brightness brightness) {
  static const ZQThemeData light = standard(standardSeedScheme(Brightness::light));
  static const ZQThemeData dark = standard(standardSeedScheme(Brightness::dark));
  return brightness == Brightness::light ? light : dark;
}

ZQMaterialColorScheme ZQMaterialColorScheme::fromSeed(std::uint32_t seed, Brightness brightness) {
  const Hct source = Hct::fromArgb(seed);
  const double hue = source.hue();
  // Of the seed only the hue counts: two seeds of equal hue give the same scheme, however vivid or
  // dark they are. The error palette ignores the seed altogether.
  const TonalPalette p(hue, 36), s(hue, 16), t(hue + 60, 24), n(hue, 6), nv(hue, 8), e(25, 84);
  const bool light = brightness == Brightness::light;
  // A role's tone in the light and in the dark scheme.
  auto tone = [light](const TonalPalette& palette, double lightTone, double darkTone) {
    return colorFromArgb32(palette.tone(light ? lightTone : darkTone));
  };
  ZQMaterialColorScheme c;
  c.brightness = brightness;
  // A colour and its "on" partner stay far apart in tone so that text is readable: 40 against 100
  // in the light scheme, 80 against 20 in the dark one, 60 steps each time.
  c.primary = tone(p, 40, 80);
  c.onPrimary = tone(p, 100, 20);
  c.primaryContainer = tone(p, 90, 30);
  c.onPrimaryContainer = tone(p, 10, 90);
  c.inversePrimary = tone(p, 80, 40);
  c.secondary = tone(s, 40, 80);
  c.onSecondary = tone(s, 100, 20);
  c.secondaryContainer = tone(s, 90, 30);
  c.onSecondaryContainer = tone(s, 10, 90);
  c.tertiary = tone(t, 40, 80);
  c.onTertiary = tone(t, 100, 20);
  c.tertiaryContainer = tone(t, 90, 30);
  c.onTertiaryContainer = tone(t, 10, 90);
  c.error = tone(e, 40, 80);
  c.onError = tone(e, 100, 20);
  c.errorContainer = tone(e, 90, 30);
  c.onErrorContainer = tone(e, 10, 90);
  c.surface = tone(n, 98, 6);
  c.onSurface = tone(n, 10, 90);
  c.onSurfaceVariant = tone(nv, 30, 80);
  // Copied, not computed, so primary must be assigned before this line.
  c.surfaceTint = c.primary;
  c.surfaceDim = tone(n, 87, 6);
  c.surfaceBright = tone(n, 98, 24);
  // From lowest to highest the containers move away from the page in opposite directions: down
  // from 100 to 90 in the light scheme, up from 4 to 22 in the dark one.
  c.surfaceContainerLowest = tone(n, 100, 4);
  c.surfaceContainerLow = tone(n, 96, 10);
  c.surfaceContainer = tone(n, 94, 12);
  c.surfaceContainerHigh = tone(n, 92, 17);
  c.surfaceContainerHighest = tone(n, 90, 22);
  c.outline = tone(nv, 50, 60);
  c.outlineVariant = tone(nv, 80, 30);
  c.shadow = tone(n, 0, 0);
  c.scrim = tone(n, 0, 0);
  c.inverseSurface = tone(n, 20, 90);
  c.onInverseSurface = tone(n, 95, 20);
  return c;
}

// Only size and weight are set; the other style fields keep their defaults, colour included.
ZQTextTheme ZQTextTheme::standard() {
  auto style = [](double size, int weight) { return engine::view::TextStyle{.size = size, .weight = weight}; };
  return ZQTextTheme{.displayLarge = style(57, 400),
                     .displayMedium = style(45, 400),
                     .displaySmall = style(36, 400),
                     .headlineLarge = style(32, 400),
                     .headlineMedium = style(28, 400),
                     .headlineSmall = style(24, 400),
                     .titleLarge = style(22, 400),
                     .titleMedium = style(16, 500),
                     .titleSmall = style(14, 500),
                     .bodyLarge = style(16, 400),
                     .bodyMedium = style(14, 400),
                     .bodySmall = style(12, 400),
                     .labelLarge = style(14, 500),
                     .labelMedium = style(12, 500),
                     .labelSmall = style(11, 500)};
}

ZQThemeData ZQThemeData::standard(const ZQMaterialColorScheme& scheme) {
  const bool light = scheme.brightness == Brightness::light;
  ZQThemeData d;
  d.colorScheme = scheme;
  d.textTheme = ZQTextTheme::standard();
  // The dark theme takes the page colour here instead of its primary: with the standard seed that
  // is 0xFF141218, not 0xFFCFBDFE.
  d.primaryColor = light ? scheme.primary : scheme.surface;
  d.primaryColorDark = scheme.onPrimaryContainer;
  d.primaryColorLight = scheme.primaryContainer;
  // These two are fixed translucent greys, black or white that no scheme alters; the top byte is
  // the opacity, so 0x66 is 102/255, or 40 percent.
  d.highlightColor = colorFromArgb32(light ? 0x66BCBCBC : 0x40CCCCCC);
  d.disabledColor = colorFromArgb32(light ? 0x61000000 : 0x62FFFFFF);
  d.scaffoldBackgroundColor = scheme.surface;
  d.canvasColor = scheme.surface;
  d.cardColor = scheme.surface;
  return d;
}

}  // namespace tavrix
