#include "ui/kit/material/zq_material_colors.h"

#include <array>
#include <string>

#include "core/extensions/color_extension.h"
#include "core/types/error_severity.h"
#include "ui/kit/material/zq_kit_colors.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

// Every colour of ZQMaterialColorsOf, once.
#define ZQ_MATERIAL_COLORS(X)                                                                                          \
  X(primary) X(onPrimary) X(primaryContainer) X(onPrimaryContainer) X(inversePrimary) X(secondary) X(onSecondary)     \
  X(secondaryContainer) X(onSecondaryContainer) X(tertiary) X(onTertiary) X(tertiaryContainer) X(onTertiaryContainer) \
  X(error) X(onError) X(errorContainer) X(onErrorContainer) X(surface) X(onSurface) X(onSurfaceVariant)               \
  X(surfaceTint) X(surfaceDim) X(surfaceBright) X(surfaceContainerLowest) X(surfaceContainerLow) X(surfaceContainer)  \
  X(surfaceContainerHigh) X(surfaceContainerHighest) X(outline) X(outlineVariant) X(shadow) X(scrim)                  \
  X(inverseSurface) X(onInverseSurface) X(primaryDark) X(primaryLight) X(highlight) X(disabled)                       \
  X(scaffoldBackground) X(canvas) X(card) X(divider) X(icon) X(appBarBackground) X(appBarForeground) X(appBarIcon)    \
  X(onHighlight)                                                                                                      \
  X(appBarActionsIcon) X(drawerBackground) X(dialogBackground) X(filledButtonBackground) X(filledButtonForeground)    \
  X(filledButtonEdge) X(filledButtonHover) X(filledButtonPressed) X(textButtonBackground) X(textButtonForeground)     \
  X(textButtonIcon) X(textButtonDisabled) X(textButtonHover) X(textButtonPressed) X(outlinedButtonForeground)         \
  X(outlinedButtonIcon) X(outlinedButtonEdge) X(outlinedButtonHover) X(outlinedButtonPressed) X(snackBarBackground)   \
  X(snackBarText) X(datePickerBackground) X(datePickerToday) X(fabBackground) X(fabForeground) X(tabIndicator)        \
  X(tabSelected) X(tabUnselected) X(tooltipBackground) X(tooltipBorder) X(tooltipText) X(popupMenu) X(popupMenuTint)  \
  X(primaryInk) X(disabledText) X(tooltipInk) X(fatalInk) X(errorInk) X(warningInk) X(infoInk) X(okInk)                             \
  X(applicationBackground) X(tabbedPagesBackground) X(applicationAppBar) X(applicationAppBarForeground)               \
  X(campaignSelected) X(campaignOnSelected) X(campaignEdit) X(campaignOnEdit) X(campaignPublished)                    \
  X(campaignOnPublished) X(campaignApproved) X(campaignOnApproved) X(storageFree) X(storageUsed) X(storageText)       \
  X(footerText) X(dialogHeader) X(dialogHeaderText) X(dialogHeaderIcon) X(dialogBody) X(dialogFooter)                 \
  X(drawerMenuBackground) X(drawerMenuDivider) X(drawerMenuItemBackground) X(drawerMenuItemForeground)               \
  X(drawerMenuItemArrow) X(drawerMenuItemSelected) X(drawerMenuItemOnSelected)

constexpr std::array<ZQMaterialVariant, 8> kVariants{ZQMaterialVariant::page,         ZQMaterialVariant::appBar,
                                                     ZQMaterialVariant::dialogHeader, ZQMaterialVariant::dialogBody,
                                                     ZQMaterialVariant::dialogFooter, ZQMaterialVariant::drawer,
                                                     ZQMaterialVariant::subToolbar,   ZQMaterialVariant::popupMenu};

// "material-" for the page, "material-appBar-" for the app bar, ...
std::string prefixOf(ZQMaterialVariant variant) {
  switch (variant) {
    case ZQMaterialVariant::page:
      return "material-";
    case ZQMaterialVariant::appBar:
      return "material-appBar-";
    case ZQMaterialVariant::dialogHeader:
      return "material-dialogHeader-";
    case ZQMaterialVariant::dialogBody:
      return "material-dialogBody-";
    case ZQMaterialVariant::dialogFooter:
      return "material-dialogFooter-";
    case ZQMaterialVariant::drawer:
      return "material-drawer-";
    case ZQMaterialVariant::subToolbar:
      return "material-subToolbar-";
    case ZQMaterialVariant::popupMenu:
      return "material-popupMenu-";
  }
  return "material-";
}

Color withOpacity(Color c, double opacity) {
  c.a = opacity;
  return c;
}


}  // namespace

namespace ZQMaterialPalette {

ZQMaterialColorValues colorsOf(const ZQThemeData& d, ZQMaterialVariant variant) {
  const auto& s = d.colorScheme;
  const auto& e = d.extensions;
  ZQMaterialColorValues c;
  // The colour scheme.
#define ZQ_SCHEME_ROLE(name) c.name = s.name;
  ZQ_SCHEME_ROLE(primary) ZQ_SCHEME_ROLE(onPrimary) ZQ_SCHEME_ROLE(primaryContainer) ZQ_SCHEME_ROLE(onPrimaryContainer)
  ZQ_SCHEME_ROLE(inversePrimary) ZQ_SCHEME_ROLE(secondary) ZQ_SCHEME_ROLE(onSecondary)
  ZQ_SCHEME_ROLE(secondaryContainer) ZQ_SCHEME_ROLE(onSecondaryContainer) ZQ_SCHEME_ROLE(tertiary)
  ZQ_SCHEME_ROLE(onTertiary) ZQ_SCHEME_ROLE(tertiaryContainer) ZQ_SCHEME_ROLE(onTertiaryContainer)
  ZQ_SCHEME_ROLE(error) ZQ_SCHEME_ROLE(onError) ZQ_SCHEME_ROLE(errorContainer) ZQ_SCHEME_ROLE(onErrorContainer)
  ZQ_SCHEME_ROLE(surface) ZQ_SCHEME_ROLE(onSurface) ZQ_SCHEME_ROLE(onSurfaceVariant) ZQ_SCHEME_ROLE(surfaceTint)
  ZQ_SCHEME_ROLE(surfaceDim) ZQ_SCHEME_ROLE(surfaceBright) ZQ_SCHEME_ROLE(surfaceContainerLowest)
  ZQ_SCHEME_ROLE(surfaceContainerLow) ZQ_SCHEME_ROLE(surfaceContainer) ZQ_SCHEME_ROLE(surfaceContainerHigh)
  ZQ_SCHEME_ROLE(surfaceContainerHighest) ZQ_SCHEME_ROLE(outline) ZQ_SCHEME_ROLE(outlineVariant)
  ZQ_SCHEME_ROLE(shadow) ZQ_SCHEME_ROLE(scrim) ZQ_SCHEME_ROLE(inverseSurface) ZQ_SCHEME_ROLE(onInverseSurface)
#undef ZQ_SCHEME_ROLE

  // The theme data; an unset look is the standard Material one.
  c.primaryDark = d.primaryColorDark;
  c.primaryLight = d.primaryColorLight;
  c.highlight = d.highlightColor;
  {
    const Color& h = d.highlightColor;
    const Color& under = d.canvasColor;
    auto over = [&h](double top, double bottom) { return top * h.a + bottom * (1 - h.a); };
    const Color shown{over(h.r, under.r), over(h.g, under.g), over(h.b, under.b), 1};
    c.onHighlight = ColorExtension::readableOn(s.onSurface, shown);
  }
  c.disabled = d.disabledColor;
  c.scaffoldBackground = d.scaffoldBackgroundColor;
  c.canvas = d.canvasColor;
  c.card = d.cardColor;
  c.divider = d.dividerColor.value_or(s.outlineVariant);
  c.icon = d.iconColor.value_or(s.onSurface);
  const auto& bar = d.appBarTheme;
  c.appBarBackground = bar.backgroundColor.value_or(s.surface);
  c.appBarForeground = bar.foregroundColor.value_or(s.onSurface);
  c.appBarIcon = bar.iconColor.value_or(c.appBarForeground);
  c.appBarActionsIcon = bar.actionsIconColor.value_or(c.appBarIcon);
  c.drawerBackground = d.drawerTheme.backgroundColor.value_or(s.surfaceContainerLow);
  c.dialogBackground = d.dialogTheme.backgroundColor.value_or(s.surfaceContainerHigh);
  const auto& filled = d.filledButtonTheme;
  c.filledButtonBackground = filled.backgroundColor.value_or(s.primary);
  c.filledButtonForeground = filled.foregroundColor.value_or(s.onPrimary);
  c.filledButtonEdge = filled.edgeColor.value_or(kTransparentColor);
  c.filledButtonHover = filled.hoverOverlay.value_or(withOpacity(s.onPrimary, 0.08));
  c.filledButtonPressed = filled.pressedOverlay.value_or(withOpacity(s.onPrimary, 0.1));
  const auto& text = d.textButtonTheme;
  c.textButtonBackground = text.backgroundColor.value_or(kTransparentColor);
  c.textButtonForeground = text.foregroundColor.value_or(s.primary);
  c.textButtonIcon = text.iconColor.value_or(c.textButtonForeground);
  c.textButtonDisabled = text.disabledForegroundColor.value_or(withOpacity(s.onSurface, 0.38));
  c.textButtonHover = text.hoverOverlay.value_or(withOpacity(s.primary, 0.08));
  c.textButtonPressed = text.pressedOverlay.value_or(withOpacity(s.primary, 0.1));
  const auto& outlined = d.outlinedButtonTheme;
  c.outlinedButtonForeground = outlined.foregroundColor.value_or(s.primary);
  c.outlinedButtonIcon = outlined.iconColor.value_or(c.outlinedButtonForeground);
  c.outlinedButtonEdge = outlined.edgeColor.value_or(s.outline);
  c.outlinedButtonHover = outlined.hoverOverlay.value_or(withOpacity(s.primary, 0.08));
  c.outlinedButtonPressed = outlined.pressedOverlay.value_or(withOpacity(s.primary, 0.1));
  c.snackBarBackground = d.snackBarTheme.backgroundColor.value_or(s.inverseSurface);
  c.snackBarText = d.snackBarTheme.textColor.value_or(s.onInverseSurface);
  c.datePickerBackground = d.datePickerTheme.backgroundColor.value_or(s.surfaceContainerHigh);
  c.datePickerToday = d.datePickerTheme.todayForegroundColor.value_or(s.primary);
  c.fabBackground = d.floatingActionButtonTheme.backgroundColor.value_or(s.primaryContainer);
  c.fabForeground = d.floatingActionButtonTheme.foregroundColor.value_or(s.onPrimaryContainer);
  c.tabIndicator = d.tabBarTheme.indicatorColor.value_or(s.primary);
  c.tabSelected = d.tabBarTheme.labelColor.value_or(s.primary);
  c.tabUnselected = d.tabBarTheme.unselectedLabelColor.value_or(s.onSurfaceVariant);
  c.tooltipBackground = d.tooltipTheme.backgroundColor.value_or(s.inverseSurface);
  c.tooltipBorder = d.tooltipTheme.borderColor.value_or(kTransparentColor);
  c.tooltipText = d.tooltipTheme.textColor.value_or(s.onInverseSurface);
  c.tooltipInk = ColorExtension::readableOn(s.surface, s.onSurfaceVariant);
  c.popupMenu = d.popupMenuTheme.color.value_or(s.surfaceContainer);
  c.popupMenuTint = d.popupMenuTheme.surfaceTintColor.value_or(s.surfaceTint);

  // The kit's records, a missing record or field taking its default.
  const ZQApplicationScaffoldThemeExtension scaffold = e.applicationScaffold.value_or(ZQApplicationScaffoldThemeExtension{});
  c.applicationBackground = scaffold.backgroundColor.value_or(d.scaffoldBackgroundColor);
  // A theme without a record of its own: white in the light theme, the
  // dark theme's surface in the dark one (a white strip of tabs in a dark
  // body reads as a hole in it).
  c.tabbedPagesBackground = scaffold.backgroundColor.value_or(d.isLight() ? material::kWhite : s.surface);
  c.applicationAppBar = scaffold.appBarColor.value_or(s.secondary);
  // A dark theme's application bar may be a mid grey, on which the white
  // of its text does not read, and a bar of the record's own colour is no
  // ground of the scheme's ink: there the text is brought to read.
  c.applicationAppBarForeground = d.isLight() && !scaffold.appBarColor
                                      ? s.onSecondary
                                      : ColorExtension::readableOn(s.onSecondary, c.applicationAppBar);
  const ZQCampaignThemeExtension campaign = e.campaign.value_or(ZQCampaignThemeExtension{});
  c.campaignSelected = campaign.selectedColor.value_or(material::kWhite);
  c.campaignOnSelected = campaign.onSelectedColor.value_or(d.primaryColor);
  c.campaignEdit = campaign.editColor.value_or(material::kWhite);
  c.campaignOnEdit = campaign.onEditColor.value_or(material::kInkOnLight);
  c.campaignPublished = campaign.publishedColor.value_or(material::kWhite);
  c.campaignOnPublished = campaign.onPublishedColor.value_or(material::kInkOnLight);
  c.campaignApproved = campaign.approvedColor.value_or(material::kWhite);
  c.campaignOnApproved = campaign.onApprovedColor.value_or(material::kInkOnLight);
  const ZQCustomerStorageUsedIndicatorThemeExtension storage =
      e.storageIndicator.value_or(ZQCustomerStorageUsedIndicatorThemeExtension{});
  c.storageFree = storage.freeColor.value_or(material::kGreen);
  c.storageUsed = storage.usedColor.value_or(material::kRed);
  c.storageText = storage.textColor.value_or(material::kInkOnLight);
  c.footerText = e.desktop && e.desktop->footerTextColor ? *e.desktop->footerTextColor : s.onTertiaryContainer;
  const ZQDialogThemeExtension dialog = e.dialog.value_or(ZQDialogThemeExtension{});
  c.dialogHeader = dialog.headerColor.value_or(s.secondary);
  c.dialogHeaderText = dialog.onHeaderColor.value_or(s.onPrimary);
  c.dialogHeaderIcon = dialog.onHeaderColor.value_or(s.onSecondary);
  // The header's ink is black or white by a grey threshold, which on a
  // light, vivid header (the light themes' secondary colour) or on a dark
  // theme's mid grey picks one that does not read: it is brought to read
  // there, texts at 4.5:1 and icons at 3:1. The header keeps its colour.
  c.dialogHeaderText = ColorExtension::readableOn(c.dialogHeaderText, c.dialogHeader);
  c.dialogHeaderIcon = ColorExtension::readableOn(c.dialogHeaderIcon, c.dialogHeader, 3);
  c.dialogBody = dialog.bodyColor.value_or(c.dialogBackground);
  c.dialogFooter = dialog.footerColor.value_or(d.primaryColor);
  const ZQDrawerMenuThemeExtension menu = e.drawerMenu.value_or(ZQDrawerMenuThemeExtension{});
  c.drawerMenuBackground = menu.backgroundColor.value_or(material::kWhite);
  c.drawerMenuDivider = menu.dividerColor.value_or(material::kShadowGrey);
  const ZQDrawerMenuItemThemeExtension item = e.drawerMenuItem.value_or(ZQDrawerMenuItemThemeExtension{});
  c.drawerMenuItemBackground = item.backgroundColor.value_or(s.surface);
  c.drawerMenuItemForeground = item.onBackgroundColor.value_or(s.onSurface);
  c.drawerMenuItemArrow = item.onBackgroundColor.value_or(s.primary);
  c.drawerMenuItemSelected = item.selectedColor.value_or(ColorExtension::lighten(s.primary, 200));
  c.drawerMenuItemOnSelected = item.onSelectedColor.value_or(s.onPrimary);
  // A dark theme's drawer may be a light grey under white ink: the arrows of
  // its groups are brought to read on it (the entries' texts and icons take
  // the ink that reads there where they are drawn).
  if (d.isDark()) c.drawerMenuItemArrow = ColorExtension::readableOn(c.drawerMenuItemArrow, c.drawerMenuBackground);

  // A variant's surface, and the text and icons on it.
  auto surface = [&c](Color background, Color foreground, Color icon) {
    c.surface = background;
    c.onSurface = foreground;
    c.icon = icon;
  };
  switch (variant) {
    case ZQMaterialVariant::page:
      break;
    case ZQMaterialVariant::appBar:
      surface(c.appBarBackground, c.appBarForeground, c.appBarIcon);
      break;
    case ZQMaterialVariant::dialogHeader:
      surface(c.dialogHeader, c.dialogHeaderText, c.dialogHeaderIcon);
      break;
    case ZQMaterialVariant::dialogBody:
      surface(c.dialogBody, c.onSurface, c.icon);
      break;
    case ZQMaterialVariant::dialogFooter:
      surface(c.dialogFooter, c.onSurface, c.icon);
      break;
    case ZQMaterialVariant::drawer:
      surface(c.drawerMenuBackground, c.drawerMenuItemForeground, c.drawerMenuItemArrow);
      break;
    case ZQMaterialVariant::subToolbar:
      if (d.isLight()) {
        surface(colorFromArgb32(0xFFFAFAFA), colorFromArgb32(0xDE000000), colorFromArgb32(0x8A000000));
      } else {
        surface(colorFromArgb32(0xFF212121), colorFromArgb32(0xDEFFFFFF), colorFromArgb32(0xB3FFFFFF));
      }
      break;
    case ZQMaterialVariant::popupMenu: {
      // Texts at 87 % and icons at 54 % of black on a light menu, at 87 %
      // and 70 % of white on a dark one.
      const bool darkMenu = ColorExtension::mostContrastingBlackOrWhite(c.popupMenu) == material::kWhite;
      const Color ink = darkMenu ? material::kWhite : Color{0, 0, 0, 1};
      surface(c.popupMenu, withOpacity(ink, 0.87), withOpacity(ink, darkMenu ? 0.7 : 0.54));
      c.highlight = withOpacity(ink, 0.08);
      break;
    }
  }
  c.primaryInk = d.isLight() ? c.primary : ColorExtension::readableOn(c.primary, c.surface);
  // On the page the ink stands on an application's body too (a light grey
  // under a light theme's white surface, a lighter grey than a dark one's):
  // it is brought to read on both, which lie on the same side of it.
  if (variant == ZQMaterialVariant::page) {
    c.primaryInk = ColorExtension::readableOn(ColorExtension::readableOn(c.primaryInk, c.surface), c.applicationBackground);
  }
  // The page's icons stand on an application's body too, which a dark
  // theme may draw lighter than its surface: they are brought to read there.
  if (variant == ZQMaterialVariant::page) c.icon = ColorExtension::readableOn(c.icon, c.applicationBackground, 3);
  {
    // The standard dim of a disabled text, brought to read on the surface.
    Color ground = c.surface;
    ground.a = 1;
    c.disabledText = ColorExtension::readableOn(ColorExtension::over(withOpacity(c.onSurface, 0.38), ground), ground);
  }
  // The storage's text stands on the surface (a drawer's foot, a dialog's
  // body): a record's colour of it is brought to read there.
  c.storageText = ColorExtension::readableOn(c.storageText, c.surface);
  // A log stands on the surface or on a dialog's ground (the admin tools'
  // console), a message on an application's body: its inks read on all
  // three. The grounds lie on the same side of the inks (light, or dark),
  // so an ink brought to read on each in turn reads on them all. The
  // strokes of its small monospace letters seldom cover a whole pixel, so
  // the inks aim a little above 4.5:1.
  auto logInk = [&c](ErrorSeverity severity) {
    constexpr double kRatio = 5;
    Color ink = color(severity);
    for (const Color& ground : {c.surface, c.dialogBackground, c.applicationBackground}) {
      ink = ColorExtension::readableOn(ink, ground, kRatio);
    }
    return ink;
  };
  c.fatalInk = logInk(ErrorSeverity::fatal);
  c.errorInk = logInk(ErrorSeverity::error);
  c.warningInk = logInk(ErrorSeverity::warning);
  c.infoInk = logInk(ErrorSeverity::info);
  c.okInk = logInk(ErrorSeverity::ok);
  return c;
}

const ZQMaterialColors& namesOf(ZQMaterialVariant variant) {
  static const std::array<ZQMaterialColors, kVariants.size()> names = [] {
    std::array<ZQMaterialColors, kVariants.size()> out;
    for (std::size_t i = 0; i < kVariants.size(); ++i) {
      const std::string prefix = prefixOf(kVariants[i]);
      ZQMaterialColors& n = out[i];
#define ZQ_NAME(field) n.field = ev::themeColor(prefix + #field);
      ZQ_MATERIAL_COLORS(ZQ_NAME)
#undef ZQ_NAME
    }
    return out;
  }();
  return names[static_cast<std::size_t>(variant)];
}

ev::Palette::Colors paletteOf(const ZQThemeData& data) {
  ev::Palette::Colors colors;
  for (auto variant : kVariants) {
    const std::string prefix = prefixOf(variant);
    const ZQMaterialColorValues values = colorsOf(data, variant);
#define ZQ_PUT(field) colors.emplace(prefix + #field, values.field);
    ZQ_MATERIAL_COLORS(ZQ_PUT)
#undef ZQ_PUT
  }
  return colors;
}

ZQMaterialStyle styleOf(const ZQThemeData& d) {
  const auto& e = d.extensions;
  ZQMaterialStyle s;
  s.colors = namesOf(ZQMaterialVariant::page);
  s.textTheme = d.textTheme;
  if (e.button) {
    const ZQMaterialButtonMetrics standard;
    s.button = ZQMaterialButtonMetrics{.minWidth = e.button->minWidth.value_or(standard.minWidth),
                                       .minHeight = e.button->minHeight.value_or(standard.minHeight),
                                       .horizontalPadding = e.button->horizontalPadding.value_or(standard.horizontalPadding),
                                       .iconSpacing = e.button->iconSpacing.value_or(standard.iconSpacing),
                                       .outlinedIcon = e.button->outlinedIcon.value_or(standard.outlinedIcon),
                                       .filledIcon = e.button->filledIcon.value_or(standard.filledIcon),
                                       .iconButtonIcon = e.button->iconButtonIcon.value_or(standard.iconButtonIcon)};
  }
  if (e.desktop) s.footerHeight = e.desktop->footerHeight;
  s.toolbarHeight = d.appBarTheme.toolbarHeight.value_or(s.toolbarHeight);
  s.centerTitle = d.appBarTheme.centerTitle.value_or(s.centerTitle);
  s.buttonRadius = d.filledButtonTheme.radius;
  s.outlinedButtonEdgeWidth = d.outlinedButtonTheme.edgeWidth.value_or(s.outlinedButtonEdgeWidth);
  s.dialogRadius = d.dialogTheme.radius.value_or(s.dialogRadius);
  s.datePickerRadius = d.datePickerTheme.radius.value_or(s.datePickerRadius);
  s.tooltipPadding = d.tooltipTheme.padding.value_or(s.tooltipPadding);
  s.tooltipBorderWidth = d.tooltipTheme.borderWidth.value_or(s.tooltipBorderWidth);
  s.tooltipTextSize = d.tooltipTheme.textSize.value_or(s.tooltipTextSize);
  s.snackBarTextSize = d.snackBarTheme.textSize.value_or(s.snackBarTextSize);
  if (e.formField) {
    s.formLabelPadding = e.formField->labelPadding;
    s.formLabelDecoration = e.formField->labelDecoration;
    s.formValuePadding = e.formField->valuePadding;
    s.formValueDecoration = e.formField->valueDecoration;
  }
  if (e.dialog) {
    s.dialogTitleStyle = e.dialog->titleStyle;
    s.dialogDecoration = e.dialog->decoration;
    s.dialogHeaderDecoration = e.dialog->headerDecoration;
  }
  return s;
}

}  // namespace ZQMaterialPalette

}  // namespace tavrix
