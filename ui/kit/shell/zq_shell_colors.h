#pragma once

// What the shop shell's components read of its theme: every colour they name
// (the colour scheme's roles and the customer scheme's drawer, side bar and
// status colours, with their fallbacks), for the page and for the parts of
// the screen with colours of their own, and the sizes. ZQShellTheme
// (zq_shell_theme.h) puts the colours on the screen's palette and hands the
// rest down.

#include <memory>

#include "engine/view/palette.h"
#include "engine/view/style.h"
#include "ui/kit/shell/zq_color_scheme.h"
#include "ui/kit/shell/zq_customer_scheme.h"

namespace tavrix {

// Every colour a component of the shell names, for colours of type C: the
// schemes' colours (Color) or their names on the palette (ColorRef).
template <class C>
struct ZQShellColorsOf {
  // The colour scheme.
  C background, foreground, card, cardForeground, popover, popoverForeground;
  C primary, primaryForeground, secondary, secondaryForeground, muted, mutedForeground;
  C accent, accentForeground, destructive, destructiveForeground, border, input, ring;
  C chart1, chart2, chart3, chart4, chart5;
  // Dimmed text: the muted text colour lightened by 100.
  C dimmedForeground;
  // Muted text on a filled card and on a muted ground: the muted text
  // colour, brought just so far that it reads there (a light scheme's card
  // and muted grey are a shade darker than its page).
  C mutedOnCard, mutedOnMuted;
  // The customer scheme's records; an unset background or selected colour is
  // the scheme's background, an unset text colour its foreground.
  C drawerBackground, drawerForeground;
  C drawerItemBackground, drawerItemForeground, drawerItemSelected, drawerItemOnSelected;
  C sidebarBackground, sidebarForeground, sidebarForegroundMuted, sidebarActive, sidebarOnActive;
  // The status colours.
  C success, warning, positive, danger;
  bool operator==(const ZQShellColorsOf&) const = default;
};
using ZQShellColors = ZQShellColorsOf<engine::view::ColorRef>;
using ZQShellColorValues = ZQShellColorsOf<Color>;

// The parts of the screen with colours of their own. In the app bar of a
// light scheme the colours are recoloured by the customer scheme's app-bar
// flag: text in the primary colour (textOnlyAppBar), or the primary colour
// as the card with the background's colour as text; in a dark scheme the app
// bar keeps the page's colours. The drawer takes its record's background and
// text colours. The side bar is the primary-foreground colour with its
// record's background at 5 % over it, and its text whichever of the page's
// text and background colours reads on that; its entries take the record's
// active colours (sidebarActive, sidebarOnActive).
enum class ZQShellVariant { page, appBar, drawer, sidebar };

// The icon sizes of the shell's components, by step: an app bar's icons are
// medium, a failed application's alert extra-large.
struct ZQIconSizes {
  double x4Small = 4, x3Small = 6, x2Small = 8, xSmall = 10, small = 12, medium = 16, large = 20, xLarge = 24,
         x2Large = 32, x3Large = 40, x4Large = 48;
  bool operator==(const ZQIconSizes&) const = default;
};

// The spacing the shell's components are laid out with: the padding inside a
// control, the gap between its parts and the padding of a container.
struct ZQDensity {
  double padding = 16, gap = 8, containerPadding = 16;
  bool operator==(const ZQDensity&) const = default;
};

// The sizes the shell's components read, from the customer scheme (the icon
// sizes and the density are the same for every customer).
struct ZQShellMetrics {
  ZQTypography typography = ZQTypography::geist();
  double scaling = 1;
  double radius = 0.5;
  double appBarHeight = 60;
  double disabledOpacity = 0.6;
  bool textOnlyAppBar = true;
  ZQIconSizes iconSizes{};
  ZQDensity density{};
  bool operator==(const ZQShellMetrics&) const = default;
};

// The look of the shell at one time: the colour scheme of the customer theme
// and dark mode, the customer scheme, and the mode its records are read for.
struct ZQShellLook {
  ZQColorScheme scheme{};
  std::shared_ptr<const ZQCustomerScheme> customer = ZQCustomerSchemes::forCustomer(ZQCustomerTheme::neutral);
  ThemeMode mode = ThemeMode::light;
  // The customer scheme by identity, as its model compares it.
  bool operator==(const ZQShellLook&) const = default;
};

namespace ZQShellPalette {
// The colour scheme of a variant, as components that compute with colours
// read it (ZQBuildContextExtension::colorScheme).
ZQColorScheme schemeOf(const ZQShellLook& look, ZQShellVariant variant);
// Every colour, fallbacks filled in, for the page or a variant.
ZQShellColorValues colorsOf(const ZQShellLook& look, ZQShellVariant variant = ZQShellVariant::page);
// The variant's colours as literal values, for a part of the screen that
// no ZQShellTheme is above (so nothing put them on the palette).
ZQShellColors literalsOf(const ZQShellLook& look, ZQShellVariant variant = ZQShellVariant::page);
// The palette names of the variant's colours ("shell-primary",
// "shell-appBar-foreground", ...).
const ZQShellColors& namesOf(ZQShellVariant variant);
// The palette colours of every variant.
engine::view::Palette::Colors paletteOf(const ZQShellLook& look);
ZQShellMetrics metricsOf(const ZQCustomerScheme& customer);
}  // namespace ZQShellPalette

}  // namespace tavrix
