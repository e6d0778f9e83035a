/*
 * Blends theme records field by field and files them by kind. Each lerp treats its own record as
 * the start and the one passed in as the end, and hands the pairs of fields to ZQLerp or
 * ZQBoxDecoration; with a null end it returns a copy of itself, whatever t is. The lerps change
 * neither record. ZQThemeExtensions::add is the one function that writes, putting a record into
 * the slot for its type.
 */
#include "ui/kit/material/zq_theme_extensions.h"

namespace tavrix {

namespace {

// Unset ends are passed on as they are, so ZQLerp decides what a missing colour means. Inside a
// lerp, a record field named color would hide this helper.
std::optional<Color> color(const std::optional<Color>& a, const std::optional<Color>& b, double t) {
  return ZQLerp::color(a, b, t);
}
std::optional<double> number(std::optional<double> a, std::optional<double> b, double t) {
  return ZQLerp::number(a, b, t);
}

}  // namespace

// A field left out of the braces compiles and comes back unset, so a field added to a record has
// to be added to its lerp too. The same holds for the other records.
ZQApplicationScaffoldThemeExtension ZQApplicationScaffoldThemeExtension::lerp(
    const ZQApplicationScaffoldThemeExtension* o, double t) const {
  if (!o) return *this;
  return {.backgroundColor = color(backgroundColor, o->backgroundColor, t),
          .appBarColor = color(appBarColor, o->appBarColor, t)};
}

// The three flags switch at once, even at t = 0: with outlinedIcon true here and unset in the
// other record, the result is unset. So a blend at 0 need not equal this record, while a null
// other keeps its flags.
ZQButtonThemeExtension ZQButtonThemeExtension::lerp(const ZQButtonThemeExtension* o, double t) const {
  if (!o) return *this;
  return {.minWidth = number(minWidth, o->minWidth, t),
          .minHeight = number(minHeight, o->minHeight, t),
          .horizontalPadding = number(horizontalPadding, o->horizontalPadding, t),
          .iconSpacing = number(iconSpacing, o->iconSpacing, t),
          .outlinedIcon = o->outlinedIcon,
          .filledIcon = o->filledIcon,
          .iconButtonIcon = o->iconButtonIcon};
}

ZQCampaignThemeExtension ZQCampaignThemeExtension::lerp(const ZQCampaignThemeExtension* o, double t) const {
  if (!o) return *this;
  return {.backgroundColor = color(backgroundColor, o->backgroundColor, t),
          .selectedColor = color(selectedColor, o->selectedColor, t),
          .onSelectedColor = color(onSelectedColor, o->onSelectedColor, t),
          .editColor = color(editColor, o->editColor, t),
          .onEditColor = color(onEditColor, o->onEditColor, t),
          .publishedColor = color(publishedColor, o->publishedColor, t),
          .onPublishedColor = color(onPublishedColor, o->onPublishedColor, t),
          .approvedColor = color(approvedColor, o->approvedColor, t),
          .onApprovedColor = color(onApprovedColor, o->onApprovedColor, t)};
}

ZQCustomerStorageUsedIndicatorThemeExtension ZQCustomerStorageUsedIndicatorThemeExtension::lerp(
    const ZQCustomerStorageUsedIndicatorThemeExtension* o, double t) const {
  if (!o) return *this;
  return {.freeColor = color(freeColor, o->freeColor, t),
          .usedColor = color(usedColor, o->usedColor, t),
          .textColor = color(textColor, o->textColor, t)};
}

// footerHeight is a plain double, so both ends reach number as set optionals; the dereference
// relies on getting a value back for two set ends. Making the field optional would remove that
// guarantee and the need for the star.
ZQDesktopThemeExtension ZQDesktopThemeExtension::lerp(const ZQDesktopThemeExtension* o, double t) const {
  if (!o) return *this;
  return {.footerHeight = *number(footerHeight, o->footerHeight, t),
          .backgroundColor = color(backgroundColor, o->backgroundColor, t),
          .footerTextColor = color(footerTextColor, o->footerTextColor, t)};
}

// The title style and the two decorations are blended as whole optionals by their own functions,
// since a colour or number blend cannot take them.
ZQDialogThemeExtension ZQDialogThemeExtension::lerp(const ZQDialogThemeExtension* o, double t) const {
  if (!o) return *this;
  return {.titleStyle = ZQLerp::textStyle(titleStyle, o->titleStyle, t),
          .headerColor = color(headerColor, o->headerColor, t),
          .bodyColor = color(bodyColor, o->bodyColor, t),
          .footerColor = color(footerColor, o->footerColor, t),
          .onHeaderColor = color(onHeaderColor, o->onHeaderColor, t),
          .onBodyColor = color(onBodyColor, o->onBodyColor, t),
          .onFooterColor = color(onFooterColor, o->onFooterColor, t),
          .decoration = ZQBoxDecoration::lerp(decoration, o->decoration, t),
          .headerDecoration = ZQBoxDecoration::lerp(headerDecoration, o->headerDecoration, t)};
}

ZQDrawerMenuItemThemeExtension ZQDrawerMenuItemThemeExtension::lerp(const ZQDrawerMenuItemThemeExtension* o,
                                                                     double t) const {
  if (!o) return *this;
  return {.backgroundColor = color(backgroundColor, o->backgroundColor, t),
          .onBackgroundColor = color(onBackgroundColor, o->onBackgroundColor, t),
          .selectedColor = color(selectedColor, o->selectedColor, t),
          .onSelectedColor = color(onSelectedColor, o->onSelectedColor, t)};
}

ZQDrawerMenuThemeExtension ZQDrawerMenuThemeExtension::lerp(const ZQDrawerMenuThemeExtension* o, double t) const {
  if (!o) return *this;
  return {.backgroundColor = color(backgroundColor, o->backgroundColor, t),
          .dividerColor = color(dividerColor, o->dividerColor, t)};
}

ZQFormFieldThemeExtension ZQFormFieldThemeExtension::lerp(const ZQFormFieldThemeExtension* o, double t) const {
  if (!o) return *this;
  return {.labelPadding = ZQLerp::insets(labelPadding, o->labelPadding, t),
          .labelDecoration = ZQBoxDecoration::lerp(labelDecoration, o->labelDecoration, t),
          .valuePadding = ZQLerp::insets(valuePadding, o->valuePadding, t),
          .valueDecoration = ZQBoxDecoration::lerp(valueDecoration, o->valueDecoration, t)};
}

// The slot is overwritten whole, not merged: after a desktop record with footerHeight 30 and a
// background, adding one with footerHeight 40 alone leaves 40 and no background. When several
// records of a kind are added, the last one wins.
void ZQThemeExtensions::add(const ZQThemeExtension& record) {
  // The visitor receives a const reference, so decay_t strips it down to the bare record type;
  // without that none of the comparisons would match and nothing would be stored.
  std::visit(
      [this](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        // The nine types differ, so exactly one test holds for each record and the other
        // assignments are discarded at compile time. There is no final else: a kind added to the
        // variant without a line here would compile and be dropped silently.
        if constexpr (std::is_same_v<R, ZQApplicationScaffoldThemeExtension>) applicationScaffold = r;
        if constexpr (std::is_same_v<R, ZQButtonThemeExtension>) button = r;
        if constexpr (std::is_same_v<R, ZQCampaignThemeExtension>) campaign = r;
        if constexpr (std::is_same_v<R, ZQCustomerStorageUsedIndicatorThemeExtension>) storageIndicator = r;
        if constexpr (std::is_same_v<R, ZQDesktopThemeExtension>) desktop = r;
        if constexpr (std::is_same_v<R, ZQDialogThemeExtension>) dialog = r;
        if constexpr (std::is_same_v<R, ZQDrawerMenuItemThemeExtension>) drawerMenuItem = r;
        if constexpr (std::is_same_v<R, ZQDrawerMenuThemeExtension>) drawerMenu = r;
        if constexpr (std::is_same_v<R, ZQFormFieldThemeExtension>) formField = r;
      },
      record);
}

}  // namespace tavrix
