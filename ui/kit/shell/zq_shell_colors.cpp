/*
 * Turns a look (colour scheme, customer scheme and mode) into the full set of shell colours for
 * each of the four variants. schemeOf recolours the scheme for a variant; colorsOf builds on the
 * result, adding derived text colours and the customer records with their fallbacks. The values
 * then leave in two forms: paletteOf stores them under the prefixed names that namesOf refers to,
 * while literalsOf puts them straight into the colours. Names and entries are spelled from the
 * same prefixes and field list, which keeps them in step. The look's customer pointer must not be
 * null.
 */
#include "ui/kit/shell/zq_shell_colors.h"

#include <array>
#include <cmath>
#include <string>

#include "core/extensions/color_extension.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// Every colour of ZQShellColorsOf, once.
#define ZQ_SHELL_COLORS(X)                                                                                          \
  X(background) X(foreground) X(card) X(cardForeground) X(popover) X(popoverForeground) X(primary)                  \
  X(primaryForeground) X(secondary) X(secondaryForeground) X(muted) X(mutedForeground) X(accent)                    \
  X(accentForeground) X(destructive) X(destructiveForeground) X(border) X(input) X(ring) X(chart1) X(chart2)        \
  X(chart3) X(chart4) X(chart5) X(dimmedForeground) X(mutedOnCard) X(mutedOnMuted) X(drawerBackground)           \
  X(drawerForeground) X(drawerItemBackground) X(drawerItemForeground) X(drawerItemSelected) X(drawerItemOnSelected) \
  X(sidebarBackground) X(sidebarForeground) X(sidebarForegroundMuted) X(sidebarActive) X(sidebarOnActive)          \
  X(success) X(warning) X(positive) X(danger)

// The order must be that of the ZQShellVariant enumerators: namesOf fills its array by position
// here and reads it by the enumerator's value. With drawer and sidebar swapped, namesOf(drawer)
// would hand out the side bar's names.
constexpr std::array<ZQShellVariant, 4> kVariants{ZQShellVariant::page, ZQShellVariant::appBar,
                                                  ZQShellVariant::drawer, ZQShellVariant::sidebar};

// "shell-" for the page, "shell-appBar-" for the app bar, ...
std::string prefixOf(ZQShellVariant variant) {
  // Each prefix starts with "shell-", the group name under which ZQShellThemeState replaces the
  // palette's colours. No field name contains a dash, so the page's "shell-primary" can't collide
  // with "shell-appBar-primary".
  switch (variant) {
    case ZQShellVariant::page:
      return "shell-";
    case ZQShellVariant::appBar:
      return "shell-appBar-";
    case ZQShellVariant::drawer:
      return "shell-drawer-";
    case ZQShellVariant::sidebar:
      return "shell-sidebar-";
  }
  return "shell-";
}


using ColorExtension::over;

// The grey of a colour, 0 to 1.
double grey(const Color& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// Of the two colours, the one that stands out more on the background.
Color readableOn(const Color& background, const Color& one, const Color& other) {
  // Distance in grey decides, and a tie goes to the first colour. On a ground of grey 0.9, text of
  // 0.1 is 0.8 away and text of 1.0 only 0.1, so the dark text wins.
  const double g = grey(background);
  return std::abs(grey(one) - g) >= std::abs(grey(other) - g) ? one : other;
}

// The record's colour; the fallback where the record or its colour is missing.
template <class R>
Color pick(const R* record, std::optional<Color> R::*field, const Color& fallback) {
  // The null test must come first; a missing record and a record with just this colour unset both
  // end in the fallback.
  return record != nullptr && (record->*field) ? *(record->*field) : fallback;
}

}  // namespace

namespace ZQShellPalette {

ZQColorScheme schemeOf(const ZQShellLook& look, ZQShellVariant variant) {
  ZQColorScheme s = look.scheme;
  const ZQCustomerScheme& customer = *look.customer;
  switch (variant) {
    case ZQShellVariant::page:
      break;
    case ZQShellVariant::appBar:
      // A dark scheme leaves here with the page's colours, whatever textOnlyAppBar says.
      if (s.brightness != Brightness::light) break;
      if (customer.textOnlyAppBar) {
        s.foreground = s.primary;
        s.muted = ColorExtension::withAlpha(s.primary, 25);
        s.mutedForeground = ColorExtension::withAlpha(s.primary, 200);
      } else {
        // s.background keeps the page's colour and only the card turns primary, so the
        // background-coloured text shows on a bar filled with card, not with background.
        s.card = s.primary;
        s.foreground = s.background;
        s.muted = ColorExtension::lighten(s.primary, 175);
        s.mutedForeground = ColorExtension::withAlpha(s.background, 200);
      }
      break;
    case ZQShellVariant::drawer: {
      // Just background and foreground change; mutedForeground, card and the other roles remain
      // the page's.
      const auto* drawer = customer.maybeExt<ZQDrawerScheme>(look.mode);
      s.background = pick(drawer, &ZQDrawerScheme::backgroundColor, s.background);
      s.foreground = pick(drawer, &ZQDrawerScheme::onBackgroundColor, s.foreground);
      break;
    }
    case ZQShellVariant::sidebar: {
      // The primary-foreground colour with the record's background at 5 %
      // over it. Its text is whichever of the page's text and background
      // colours reads on that: the primary-foreground colour is light in
      // some dark schemes, where the page's (light) text would vanish.
      const auto* side = customer.maybeExt<ZQSidebarScheme>(look.mode);
      const Color tint = pick(side, &ZQSidebarScheme::backgroundColor, s.background);
      s.background = over(ColorExtension::scaleAlpha(tint, 0.05), s.primaryForeground);
      // The candidates come from look.scheme because s.background already holds the blended
      // ground. The order matters: ground, then the text chosen for it, then the muted text mixed
      // from both.
      s.foreground = readableOn(s.background, look.scheme.foreground, look.scheme.background);
      // For opaque colours, a text channel of 0 on a ground of 1 gives 0.65 * 0 + 0.35 * 1 = 0.35.
      s.mutedForeground = over(ColorExtension::scaleAlpha(s.foreground, 0.65), s.background);
      break;
    }
  }
  return s;
}

ZQShellColorValues colorsOf(const ZQShellLook& look, ZQShellVariant variant) {
  const ZQColorScheme s = schemeOf(look, variant);
  const ZQCustomerScheme& customer = *look.customer;
  ZQShellColorValues c;
#define ZQ_SCHEME_ROLE(name) c.name = s.name;
  // These 24 roles are listed apart from ZQ_SHELL_COLORS. A new scheme role needs an entry in both
  // lists, or its value or its palette name is left out.
  ZQ_SCHEME_ROLE(background) ZQ_SCHEME_ROLE(foreground) ZQ_SCHEME_ROLE(card) ZQ_SCHEME_ROLE(cardForeground)
  ZQ_SCHEME_ROLE(popover) ZQ_SCHEME_ROLE(popoverForeground) ZQ_SCHEME_ROLE(primary) ZQ_SCHEME_ROLE(primaryForeground)
  ZQ_SCHEME_ROLE(secondary) ZQ_SCHEME_ROLE(secondaryForeground) ZQ_SCHEME_ROLE(muted) ZQ_SCHEME_ROLE(mutedForeground)
  ZQ_SCHEME_ROLE(accent) ZQ_SCHEME_ROLE(accentForeground) ZQ_SCHEME_ROLE(destructive)
  ZQ_SCHEME_ROLE(destructiveForeground) ZQ_SCHEME_ROLE(border) ZQ_SCHEME_ROLE(input) ZQ_SCHEME_ROLE(ring)
  ZQ_SCHEME_ROLE(chart1) ZQ_SCHEME_ROLE(chart2) ZQ_SCHEME_ROLE(chart3) ZQ_SCHEME_ROLE(chart4) ZQ_SCHEME_ROLE(chart5)
#undef ZQ_SCHEME_ROLE
  c.dimmedForeground = ColorExtension::lighten(s.mutedForeground, 100);
  // ColorExtension's readableOn adjusts one colour, unlike the local function that picks between
  // two. It works on the variant's scheme: in a light app bar without textOnlyAppBar, the card
  // here is the primary colour.
  c.mutedOnCard = ColorExtension::readableOn(s.mutedForeground, s.card);
  c.mutedOnMuted = ColorExtension::readableOn(s.mutedForeground, s.muted);

  // The records, each unset colour falling back to the page's background or
  // foreground.
  const ZQColorScheme& page = look.scheme;
  // The fallbacks come from the page and not from s, so the record colours are the same in every
  // variant. In the drawer variant background equals drawerBackground, but in the side bar
  // background is the 5 % blend while sidebarBackground stays unblended.
  const auto* drawer = customer.maybeExt<ZQDrawerScheme>(look.mode);
  c.drawerBackground = pick(drawer, &ZQDrawerScheme::backgroundColor, page.background);
  c.drawerForeground = pick(drawer, &ZQDrawerScheme::onBackgroundColor, page.foreground);
  const auto* item = customer.maybeExt<ZQDrawerMenuItemScheme>(look.mode);
  c.drawerItemBackground = pick(item, &ZQDrawerMenuItemScheme::backgroundColor, page.background);
  c.drawerItemForeground = pick(item, &ZQDrawerMenuItemScheme::onBackgroundColor, page.foreground);
  c.drawerItemSelected = pick(item, &ZQDrawerMenuItemScheme::selectedColor, page.background);
  c.drawerItemOnSelected = pick(item, &ZQDrawerMenuItemScheme::onSelectedColor, page.foreground);
  const auto* side = customer.maybeExt<ZQSidebarScheme>(look.mode);
  c.sidebarBackground = pick(side, &ZQSidebarScheme::backgroundColor, page.background);
  c.sidebarForeground = pick(side, &ZQSidebarScheme::onBackgroundColor, page.foreground);
  c.sidebarForegroundMuted = pick(side, &ZQSidebarScheme::onBackgroundColorMuted, page.foreground);
  c.sidebarActive = pick(side, &ZQSidebarScheme::activeColor, page.background);
  c.sidebarOnActive = pick(side, &ZQSidebarScheme::onActiveColor, page.foreground);
  c.success = customer.successColor;
  c.warning = customer.warningColor;
  c.positive = customer.positiveColor;
  c.danger = customer.dangerColor;
  return c;
}

const ZQShellColors& namesOf(ZQShellVariant variant) {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference. The names don't depend on the look; a theme change alters what the palette holds
  // under them.
  static const std::array<ZQShellColors, kVariants.size()> names = [] {
    std::array<ZQShellColors, kVariants.size()> out;
    for (std::size_t i = 0; i < kVariants.size(); ++i) {
      const std::string prefix = prefixOf(kVariants[i]);
      ZQShellColors& n = out[i];
#define ZQ_NAME(field) n.field = ev::themeColor(prefix + #field);
      ZQ_SHELL_COLORS(ZQ_NAME)
#undef ZQ_NAME
    }
    return out;
  }();
  return names[static_cast<std::size_t>(variant)];
}

ZQShellColors literalsOf(const ZQShellLook& look, ZQShellVariant variant) {
  // The values are fixed at this call and don't follow the palette, so another look needs another
  // call.
  const ZQShellColorValues values = colorsOf(look, variant);
  ZQShellColors colors;
#define ZQ_LITERAL(field) colors.field = values.field;
  ZQ_SHELL_COLORS(ZQ_LITERAL)
#undef ZQ_LITERAL
  return colors;
}

ev::Palette::Colors paletteOf(const ZQShellLook& look) {
  ev::Palette::Colors colors;
  // 42 colours for 4 variants make 168 entries. All are stored, whichever parts are on screen,
  // since namesOf can hand out any of them.
  for (auto variant : kVariants) {
    const std::string prefix = prefixOf(variant);
    const ZQShellColorValues values = colorsOf(look, variant);
#define ZQ_PUT(field) colors.emplace(prefix + #field, values.field);
    ZQ_SHELL_COLORS(ZQ_PUT)
#undef ZQ_PUT
  }
  return colors;
}

ZQShellMetrics metricsOf(const ZQCustomerScheme& customer) {
  return ZQShellMetrics{.typography = customer.typography,
                        .scaling = customer.scaling,
                        .radius = customer.radius,
                        .appBarHeight = customer.appBarHeight,
                        .disabledOpacity = customer.disabledOpacity,
                        .textOnlyAppBar = customer.textOnlyAppBar};
}

}  // namespace ZQShellPalette

}  // namespace tavrix
