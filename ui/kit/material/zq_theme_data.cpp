#include "ui/kit/material/zq_theme_data.h"

#include "ui/kit/material/hct.h"

namespace tavrix {

const ZQThemeData& ZQThemeData::standardOfSeed(Brightness brightness) {
  static const ZQThemeData light = standard(ZQMaterialColorScheme::fromSeed(kStandardSeed, Brightness::light));
  static const ZQThemeData dark = standard(ZQMaterialColorScheme::fromSeed(kStandardSeed, Brightness::dark));
  return brightness == Brightness::light ? light : dark;
}

ZQMaterialColorScheme ZQMaterialColorScheme::fromSeed(std::uint32_t seed, Brightness brightness) {
  const Hct source = Hct::fromArgb(seed);
  const double hue = source.hue();
  const TonalPalette p(hue, 36), s(hue, 16), t(hue + 60, 24), n(hue, 6), nv(hue, 8), e(25, 84);
  const bool light = brightness == Brightness::light;
  // A role's tone in the light and in the dark scheme.
  auto tone = [light](const TonalPalette& palette, double lightTone, double darkTone) {
    return colorFromArgb32(palette.tone(light ? lightTone : darkTone));
  };
  ZQMaterialColorScheme c;
  c.brightness = brightness;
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
  c.surfaceTint = c.primary;
  c.surfaceDim = tone(n, 87, 6);
  c.surfaceBright = tone(n, 98, 24);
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
  d.primaryColor = light ? scheme.primary : scheme.surface;
  d.primaryColorDark = scheme.onPrimaryContainer;
  d.primaryColorLight = scheme.primaryContainer;
  d.highlightColor = colorFromArgb32(light ? 0x66BCBCBC : 0x40CCCCCC);
  d.disabledColor = colorFromArgb32(light ? 0x61000000 : 0x62FFFFFF);
  d.scaffoldBackgroundColor = scheme.surface;
  d.canvasColor = scheme.surface;
  d.cardColor = scheme.surface;
  return d;
}

}  // namespace tavrix
