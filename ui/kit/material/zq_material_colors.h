#pragma once

// What the desktop kit's components read of a theme data, with the kit's
// defaults filled in where a record or a field is missing: every colour they
// name (for the page and for the parts of the screen with a surface of their
// own), and the sizes and flags. ZQMaterialTheme (zq_material_theme.h) puts
// the colours on the screen's palette and hands the rest down.

#include <optional>

#include "engine/view/palette.h"
#include "engine/view/style.h"
#include "ui/kit/material/zq_theme_data.h"

namespace tavrix {

// Every colour a component of the desktop kit names, for colours of type C:
// the theme data's colours (Color) or their names on the palette (ColorRef).
template <class C>
struct ZQMaterialColorsOf {
  // The colour scheme.
  C primary, onPrimary, primaryContainer, onPrimaryContainer, inversePrimary;
  C secondary, onSecondary, secondaryContainer, onSecondaryContainer;
  C tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
  C error, onError, errorContainer, onErrorContainer;
  C surface, onSurface, onSurfaceVariant, surfaceTint, surfaceDim, surfaceBright;
  C surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
  C outline, outlineVariant, shadow, scrim, inverseSurface, onInverseSurface;
  // The theme data.
  C primaryDark, primaryLight, highlight, disabled, scaffoldBackground, canvas, card, divider, icon;
  // Text and icons on the highlight as it shows on the canvas (a selected
  // card): the surface's ink, brought to read there (the dark theme's
  // highlight is a light grey under white ink).
  C onHighlight;
  C appBarBackground, appBarForeground, appBarIcon, appBarActionsIcon;
  C drawerBackground, dialogBackground;
  C filledButtonBackground, filledButtonForeground, filledButtonEdge, filledButtonHover, filledButtonPressed;
  C textButtonBackground, textButtonForeground, textButtonIcon, textButtonDisabled, textButtonHover, textButtonPressed;
  C outlinedButtonForeground, outlinedButtonIcon, outlinedButtonEdge, outlinedButtonHover, outlinedButtonPressed;
  C snackBarBackground, snackBarText;
  C datePickerBackground, datePickerToday;
  C fabBackground, fabForeground;
  C tabIndicator, tabSelected, tabUnselected;
  C tooltipBackground, tooltipBorder, tooltipText;
  // The text of the desktop's tooltips on their ground, onSurfaceVariant:
  // the page's surface, brought to read there (inside a part with a surface
  // of its own, such as a coloured bar, that part's surface would not).
  C tooltipInk;
  C popupMenu, popupMenuTint;
  // The primary colour as ink (a tick, a spinning sign) on the surface:
  // the primary itself in a light theme; in a dark one, whose primary is a
  // grey to fill with, brought to read on the surface as text does.
  C primaryInk;
  // The text of a control that cannot be used now (the label of a disabled
  // form field): the surface's ink dimmed, yet read at 4.5:1 there.
  C disabledText;
  // The colours of the messages' severities (fatal, error, warning, info,
  // ok) as text on the surface, brought to read there: the warning's amber
  // darkens on a light surface.
  C fatalInk, errorInk, warningInk, infoInk, okInk;
  // The kit's records, with their defaults.
  C applicationBackground, tabbedPagesBackground, applicationAppBar, applicationAppBarForeground;
  C campaignSelected, campaignOnSelected, campaignEdit, campaignOnEdit, campaignPublished, campaignOnPublished,
      campaignApproved, campaignOnApproved;
  C storageFree, storageUsed, storageText;
  C footerText;
  C dialogHeader, dialogHeaderText, dialogHeaderIcon, dialogBody, dialogFooter;
  C drawerMenuBackground, drawerMenuDivider;
  C drawerMenuItemBackground, drawerMenuItemForeground, drawerMenuItemArrow, drawerMenuItemSelected,
      drawerMenuItemOnSelected;
  bool operator==(const ZQMaterialColorsOf&) const = default;
};
using ZQMaterialColors = ZQMaterialColorsOf<engine::view::ColorRef>;
using ZQMaterialColorValues = ZQMaterialColorsOf<Color>;

// The parts of the screen with a surface of their own. The sub-toolbar
// under an application's bar is a strip of its own grey: a light one with
// dark texts and icons in a light theme, a dark one with light texts and
// icons in a dark theme. An open pop-up menu lies on the theme's menu
// colour, with black or white ink (whichever reads on it) and a highlight
// of that ink for the entry under the keyboard.
enum class ZQMaterialVariant { page, appBar, dialogHeader, dialogBody, dialogFooter, drawer, subToolbar, popupMenu };

// The button metrics with their defaults filled in.
struct ZQMaterialButtonMetrics {
  double minWidth = 0;
  double minHeight = 0;
  double horizontalPadding = 15;  // inside outlined buttons; filled ones use 20
  double iconSpacing = 15;
  bool outlinedIcon = true;
  bool filledIcon = true;
  bool iconButtonIcon = true;
  bool operator==(const ZQMaterialButtonMetrics&) const = default;
};

// What a component reads of the theme: the colours of its variant, and the
// sizes and flags of the theme data with the kit's defaults.
struct ZQMaterialStyle {
  ZQMaterialColors colors{};
  ZQTextTheme textTheme = ZQTextTheme::standard();
  ZQMaterialButtonMetrics button{};
  double footerHeight = 32;
  double toolbarHeight = 64;
  bool centerTitle = false;
  // Corners of filled and outlined buttons; none: the standard shape.
  std::optional<double> buttonRadius{};
  double outlinedButtonEdgeWidth = 1;
  double dialogRadius = 28;
  double datePickerRadius = 28;
  double tooltipPadding = 8;
  double tooltipBorderWidth = 0;
  double tooltipTextSize = 12;
  double snackBarTextSize = 14;
  // Form rows: around and behind the label and the value.
  std::optional<engine::view::EdgeInsets> formLabelPadding{};
  std::optional<ZQBoxDecoration> formLabelDecoration{};
  std::optional<engine::view::EdgeInsets> formValuePadding{};
  std::optional<ZQBoxDecoration> formValueDecoration{};
  // The dialog's title style; its look (none: a rounded card with a shadow
  // in dialogBackground) and its header's (none: top corners rounded in
  // dialogHeader).
  std::optional<engine::view::TextStyle> dialogTitleStyle{};
  std::optional<ZQBoxDecoration> dialogDecoration{};
  std::optional<ZQBoxDecoration> dialogHeaderDecoration{};
  bool operator==(const ZQMaterialStyle&) const = default;
};

namespace ZQMaterialPalette {
// Every colour of the theme data, the kit's defaults filled in, for the page
// and for a variant.
ZQMaterialColorValues colorsOf(const ZQThemeData& data, ZQMaterialVariant variant = ZQMaterialVariant::page);
// The palette names of the variant's colours ("material-primary",
// "material-appBar-surface", ...).
const ZQMaterialColors& namesOf(ZQMaterialVariant variant);
// The palette colours of every variant of the theme data.
engine::view::Palette::Colors paletteOf(const ZQThemeData& data);
// The style (without colours) of the theme data.
ZQMaterialStyle styleOf(const ZQThemeData& data);
}  // namespace ZQMaterialPalette

}  // namespace tavrix
