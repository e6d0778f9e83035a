#pragma once

// The records the desktop kit's components read from the theme beyond the
// standard theme data: footer height, campaign state colours, drawer menu and
// dialog looks, button metrics. Every field is optional: a component that
// finds a record or a field missing uses the default its kit gives for it
// (ZQMaterialTheme resolves them, zq_material_theme.h). Each record
// interpolates towards another of its kind with lerp.

#include <optional>
#include <variant>

#include "colours/models/color.h"
#include "engine/view/style.h"
#include "ui/kit/common/zq_box_decoration.h"

namespace tavrix {

struct ZQApplicationScaffoldThemeExtension {
  std::optional<Color> backgroundColor{};  // an application's body and tabbed pages
  std::optional<Color> appBarColor{};      // the application's app bar
  ZQApplicationScaffoldThemeExtension lerp(const ZQApplicationScaffoldThemeExtension* other, double t) const;
  bool operator==(const ZQApplicationScaffoldThemeExtension&) const = default;
};

struct ZQButtonThemeExtension {
  std::optional<double> minWidth{};           // outlined and filled buttons
  std::optional<double> minHeight{};
  std::optional<double> horizontalPadding{};  // inside outlined buttons
  std::optional<double> iconSpacing{};        // between icon and label
  // Whether a button of the kind shows its icon beside a label (without a
  // label it always does).
  std::optional<bool> outlinedIcon{};
  std::optional<bool> filledIcon{};
  std::optional<bool> iconButtonIcon{};
  // The flags are not interpolated: they are the other record's.
  ZQButtonThemeExtension lerp(const ZQButtonThemeExtension* other, double t) const;
  bool operator==(const ZQButtonThemeExtension&) const = default;
};

struct ZQCampaignThemeExtension {
  std::optional<Color> backgroundColor{};
  std::optional<Color> selectedColor{};
  std::optional<Color> onSelectedColor{};
  std::optional<Color> editColor{};
  std::optional<Color> onEditColor{};
  std::optional<Color> publishedColor{};
  std::optional<Color> onPublishedColor{};
  std::optional<Color> approvedColor{};
  std::optional<Color> onApprovedColor{};
  ZQCampaignThemeExtension lerp(const ZQCampaignThemeExtension* other, double t) const;
  bool operator==(const ZQCampaignThemeExtension&) const = default;
};

struct ZQCustomerStorageUsedIndicatorThemeExtension {
  std::optional<Color> freeColor{};
  std::optional<Color> usedColor{};
  std::optional<Color> textColor{};
  ZQCustomerStorageUsedIndicatorThemeExtension lerp(const ZQCustomerStorageUsedIndicatorThemeExtension* other,
                                                    double t) const;
  bool operator==(const ZQCustomerStorageUsedIndicatorThemeExtension&) const = default;
};

struct ZQDesktopThemeExtension {
  double footerHeight = 0;  // required in the record
  std::optional<Color> backgroundColor{};
  std::optional<Color> footerTextColor{};
  ZQDesktopThemeExtension lerp(const ZQDesktopThemeExtension* other, double t) const;
  bool operator==(const ZQDesktopThemeExtension&) const = default;
};

struct ZQDialogThemeExtension {
  std::optional<engine::view::TextStyle> titleStyle{};
  std::optional<Color> headerColor{};
  std::optional<Color> bodyColor{};
  std::optional<Color> footerColor{};
  std::optional<Color> onHeaderColor{};
  std::optional<Color> onBodyColor{};
  std::optional<Color> onFooterColor{};
  std::optional<ZQBoxDecoration> decoration{};
  std::optional<ZQBoxDecoration> headerDecoration{};
  ZQDialogThemeExtension lerp(const ZQDialogThemeExtension* other, double t) const;
  bool operator==(const ZQDialogThemeExtension&) const = default;
};

struct ZQDrawerMenuItemThemeExtension {
  std::optional<Color> backgroundColor{};
  std::optional<Color> onBackgroundColor{};
  std::optional<Color> selectedColor{};
  std::optional<Color> onSelectedColor{};
  ZQDrawerMenuItemThemeExtension lerp(const ZQDrawerMenuItemThemeExtension* other, double t) const;
  bool operator==(const ZQDrawerMenuItemThemeExtension&) const = default;
};

struct ZQDrawerMenuThemeExtension {
  std::optional<Color> backgroundColor{};
  std::optional<Color> dividerColor{};
  ZQDrawerMenuThemeExtension lerp(const ZQDrawerMenuThemeExtension* other, double t) const;
  bool operator==(const ZQDrawerMenuThemeExtension&) const = default;
};

struct ZQFormFieldThemeExtension {
  std::optional<engine::view::EdgeInsets> labelPadding{};
  std::optional<ZQBoxDecoration> labelDecoration{};
  std::optional<engine::view::EdgeInsets> valuePadding{};
  std::optional<ZQBoxDecoration> valueDecoration{};
  ZQFormFieldThemeExtension lerp(const ZQFormFieldThemeExtension* other, double t) const;
  bool operator==(const ZQFormFieldThemeExtension&) const = default;
};

// One record of any kind, as a theme is given them.
using ZQThemeExtension =
    std::variant<ZQApplicationScaffoldThemeExtension, ZQButtonThemeExtension, ZQCampaignThemeExtension,
                 ZQCustomerStorageUsedIndicatorThemeExtension, ZQDesktopThemeExtension, ZQDialogThemeExtension,
                 ZQDrawerMenuItemThemeExtension, ZQDrawerMenuThemeExtension, ZQFormFieldThemeExtension>;

// The records of one theme data, at most one of each kind.
struct ZQThemeExtensions {
  std::optional<ZQApplicationScaffoldThemeExtension> applicationScaffold{};
  std::optional<ZQButtonThemeExtension> button{};
  std::optional<ZQCampaignThemeExtension> campaign{};
  std::optional<ZQCustomerStorageUsedIndicatorThemeExtension> storageIndicator{};
  std::optional<ZQDesktopThemeExtension> desktop{};
  std::optional<ZQDialogThemeExtension> dialog{};
  std::optional<ZQDrawerMenuItemThemeExtension> drawerMenuItem{};
  std::optional<ZQDrawerMenuThemeExtension> drawerMenu{};
  std::optional<ZQFormFieldThemeExtension> formField{};

  // Keeps the record, replacing one of its kind.
  void add(const ZQThemeExtension& record);
  bool operator==(const ZQThemeExtensions&) const = default;
};

}  // namespace tavrix
