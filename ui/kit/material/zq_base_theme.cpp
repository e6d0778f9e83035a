#include "ui/kit/material/zq_base_theme.h"

#include "core/extensions/color_extension.h"
#include "ui/kit/material/zq_kit_colors.h"

namespace tavrix {

namespace {

Color contrast(const Color& c) { return ColorExtension::mostContrastingBlackOrWhite(c); }
Color mono(const Color& c) { return ColorExtension::monochrome(c); }

// A ground under its black or white ink (contrast()), darkened or lightened
// just so far that the ink reads on it as text does: the dark theme's grey
// of a bright brand colour is a mid grey on which white hardly reads.
Color groundUnderItsInk(const Color& ground) {
  const Color ink = contrast(ground);
  if (ColorExtension::contrastRatio(ink, ground) >= 4.5) return ground;
  return ColorExtension::readableOn(ground, ink);
}

const Color kFooterGrey = colorFromArgb32(0xFFCFCFCF);
// The footers' grey of the dark theme, under which light text and the
// buttons' white labels read.
const Color kDarkFooterGrey = colorFromArgb32(0xFF424242);

}  // namespace

ZQThemeData BaseTheme::from(const ZQThemeData& base) const {
  const bool light = base.isLight();
  // Colours: a dark theme is grey.
  auto tone = [light](const Color& c) { return light ? c : mono(c); };
  const Color primaryC = tone(primary);
  // The secondary grounds the slide-outs' headers and the applications'
  // bars under their contrasting ink.
  const Color secondaryC = light ? secondary : groundUnderItsInk(mono(secondary));
  const Color tertiaryC = tone(tertiary);
  const Color accentC = tone(accent);
  const Color highlight = tone(colorFromArgb32(0xFFCFD8DC));
  const Color surface = light ? material::kWhite : contrast(material::kWhite);

  ZQThemeData d = base;

  // Extensions: the given ones, later kinds replacing earlier ones, and a
  // button and a dialog record where none is given.
  for (const auto& e : extensions) d.extensions.add(e);
  for (const auto& e : light ? extensionsLight : extensionsDark) d.extensions.add(e);
  if (!d.extensions.button) {
    d.extensions.button = ZQButtonThemeExtension{.minWidth = 50, .minHeight = 50, .horizontalPadding = 10, .iconSpacing = 5};
  }
  if (!d.extensions.dialog) {
    const Color header = light ? secondaryC : mono(primaryC);
    d.extensions.dialog = ZQDialogThemeExtension{
        .headerColor = header,
        .bodyColor = surface,
        // The dark footer is the slide-outs' dark grey: the buttons' light
        // labels do not read on the mid grey of the light one darkened.
        .footerColor = light ? kFooterGrey : kDarkFooterGrey,
        .onHeaderColor = contrast(header),
        .onBodyColor = contrast(surface),
        .onFooterColor = contrast(light ? kFooterGrey : kDarkFooterGrey),
    };
  }

  // Colour scheme: sixteen roles; the others and the brightness are the base's.
  auto& c = d.colorScheme;
  c.primary = primaryC;
  c.onPrimary = contrast(primaryC);
  c.primaryContainer = surface;
  c.onPrimaryContainer = contrast(surface);
  c.inversePrimary = secondaryC;
  c.secondary = secondaryC;
  c.onSecondary = contrast(secondaryC);
  c.secondaryContainer = surface;
  c.onSecondaryContainer = contrast(surface);
  c.tertiary = tertiaryC;
  c.onTertiary = contrast(tertiaryC);
  c.tertiaryContainer = light ? kFooterGrey : kDarkFooterGrey;
  c.onTertiaryContainer = contrast(c.tertiaryContainer);
  c.surface = surface;
  c.surfaceTint = surface;
  c.surfaceContainer = surface;

  // Text theme: body sizes 16, 14 and 12; titles from the base's large title.
  auto sized = [](engine::view::TextStyle s, double size, int weight = 0) {
    s.size = size;
    if (weight > 0) s.weight = weight;
    return s;
  };
  auto& text = d.textTheme;
  const auto& baseText = base.textTheme;
  text.bodyLarge = sized(baseText.bodyLarge, 16);
  text.bodyMedium = sized(baseText.bodyMedium, 14);
  text.bodySmall = sized(baseText.bodySmall, 12);
  text.titleLarge = sized(baseText.titleLarge, 18, 500);
  text.titleMedium = sized(baseText.titleLarge, 14, 500);
  text.titleSmall = sized(baseText.titleLarge, 12, 500);

  // App bar. A dark theme does not take the given text colour: its text is
  // black or white, whichever reads on the bar (the given colour's opposite
  // would put white text on a bar left white, black on a dark blue one).
  const Color appBarBackground = appBar.value_or(primaryC);
  const Color appBarForeground = !onAppBar ? contrast(primaryC) : light ? *onAppBar : contrast(appBarBackground);
  d.appBarTheme = ZQAppBarTheme{.backgroundColor = appBarBackground,
                                .foregroundColor = appBarForeground,
                                .iconColor = appBarForeground,
                                .actionsIconColor = appBarForeground,
                                .centerTitle = false,
                                .toolbarHeight = 56};

  // Components.
  const std::optional<double> shape = withDefaultButtonShapes ? std::nullopt : std::optional<double>(5);
  d.drawerTheme = ZQSurfaceTheme{.backgroundColor = surface, .radius = 0};
  d.dividerColor = ColorExtension::darken(surface, 200);
  d.dialogTheme = ZQSurfaceTheme{.backgroundColor = light ? surface : primaryC, .radius = 10};
  d.filledButtonTheme = ZQButtonTheme{.backgroundColor = primaryC,
                                      .foregroundColor = contrast(primaryC),
                                      .hoverOverlay = ColorExtension::withAlpha(surface, 15),
                                      .pressedOverlay = ColorExtension::withAlpha(surface, 25),
                                      .padding = 0,
                                      .radius = shape,
                                      .edgeColor = withDefaultButtonShapes ? std::nullopt
                                                                           : std::optional<Color>(kTransparentColor),
                                      .edgeWidth = withDefaultButtonShapes ? std::nullopt : std::optional<double>(2),
                                      .clickCursor = true};
  d.textButtonTheme = ZQButtonTheme{.backgroundColor = base.colorScheme.surface,
                                    .foregroundColor = base.colorScheme.onSurface,
                                    .iconColor = base.colorScheme.onSurface,
                                    .disabledForegroundColor = colorFromArgb32(0xFFDCDCDC),
                                    .hoverOverlay = ColorExtension::withAlpha(surface, 15),
                                    .pressedOverlay = ColorExtension::withAlpha(surface, 25)};
  d.outlinedButtonTheme = ZQButtonTheme{.iconColor = primaryC,
                                        .hoverOverlay = ColorExtension::withAlpha(primaryC, 15),
                                        .pressedOverlay = ColorExtension::withAlpha(primaryC, 25),
                                        .padding = 0,
                                        .radius = shape,
                                        .edgeColor = primaryC,
                                        .edgeWidth = 2,
                                        .clickCursor = true};
  // Icons are ink on the surface: in the dark theme a primary grey that
  // does not read there (as text does) is lightened until it does; the
  // dark theme's grey of a dark brand colour is a fill.
  d.iconColor = light ? primaryC : ColorExtension::readableOn(primaryC, surface);
  d.snackBarTheme = ZQSnackBarTheme{.backgroundColor = primaryC, .textColor = contrast(primaryC), .textSize = 12};
  d.datePickerTheme = ZQDatePickerTheme{.backgroundColor = light ? surface : primaryC,
                                        .radius = 10,
                                        .todayForegroundColor = light ? std::nullopt : std::optional<Color>(contrast(surface))};
  d.floatingActionButtonTheme =
      ZQFloatingActionButtonTheme{.backgroundColor = accentC, .foregroundColor = contrast(accentC), .clickCursor = true};
  d.tabBarTheme = ZQTabBarTheme{
      .indicatorColor = accentC, .labelColor = contrast(surface), .unselectedLabelColor = colorFromArgb32(0xFF7F7F7F)};
  const Color teal = colorFromArgb32(0xFF009688);
  d.tooltipTheme = ZQTooltipTheme{.padding = 20.0 / 3.0,
                                  .backgroundColor = teal,
                                  .borderColor = colorFromArgb32(0xFFCFD8DC),
                                  .borderWidth = 1,
                                  .radius = 0,
                                  .textColor = contrast(teal),
                                  .textSize = 12};
  d.popupMenuTheme = ZQPopupMenuTheme{.color = surface, .surfaceTintColor = surface};

  // Theme data.
  d.primaryColor = primaryC;
  d.primaryColorDark = ColorExtension::darken(primaryC, 75);
  d.primaryColorLight = ColorExtension::lighten(primaryC, 75);
  d.highlightColor = highlight;
  d.disabledColor = colorFromArgb32(0xFFDCDCDC);
  d.scaffoldBackgroundColor = surface;
  d.canvasColor = surface;
  d.cardColor = surface;
  return d;
}

ZQThemePair BaseTheme::build() const {
  ZQThemePair pair;
  pair.light = from(ZQThemeData::standardOfSeed(Brightness::light));
  pair.dark = from(ZQThemeData::standardOfSeed(Brightness::dark));
  return pair;
}

}  // namespace tavrix
