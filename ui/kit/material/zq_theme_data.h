#pragma once

// The theme data of the desktop kit: a Material 3 colour scheme, the text
// theme, the looks of the kit's components and the kit's own records
// (zq_theme_extensions.h). Plain immutable values; the customer themes derive
// them (zq_base_theme.h), ZQMaterialTheme brings them to the screen
// (zq_material_theme.h). A component look's field that is unset means the
// standard Material look, which ZQMaterialTheme fills in from the colour
// scheme.

#include <cstdint>
#include <optional>

#include "colours/models/color.h"
#include "engine/view/style.h"
#include "ui/kit/common/theme_mode.h"
#include "ui/kit/material/zq_theme_extensions.h"

namespace tavrix {

// The Material 3 colour roles.
struct ZQMaterialColorScheme {
  Brightness brightness = Brightness::light;
  Color primary{}, onPrimary{}, primaryContainer{}, onPrimaryContainer{}, inversePrimary{};
  Color secondary{}, onSecondary{}, secondaryContainer{}, onSecondaryContainer{};
  Color tertiary{}, onTertiary{}, tertiaryContainer{}, onTertiaryContainer{};
  Color error{}, onError{}, errorContainer{}, onErrorContainer{};
  Color surface{}, onSurface{}, onSurfaceVariant{}, surfaceTint{};
  Color surfaceDim{}, surfaceBright{};
  Color surfaceContainerLowest{}, surfaceContainerLow{}, surfaceContainer{}, surfaceContainerHigh{},
      surfaceContainerHighest{};
  Color outline{}, outlineVariant{}, shadow{}, scrim{}, inverseSurface{}, onInverseSurface{};

  // The scheme generated from a seed colour (0xAARRGGBB): tonal palettes of
  // the seed's hue (primary at chroma 36, secondary 16, neutrals 6 and 8), of
  // its hue turned by 60 degrees (tertiary, 24) and of the error red, each
  // role a tone of one of them.
  static ZQMaterialColorScheme fromSeed(std::uint32_t seed, Brightness brightness);
  bool operator==(const ZQMaterialColorScheme&) const = default;
};

// The seed of the standard Material 3 theme.
inline constexpr std::uint32_t kStandardSeed = 0xFF6750A4;

// The type scale: sizes (logical pixels) and weights; colours are the
// scheme's (on-surface for text on the page).
struct ZQTextTheme {
  engine::view::TextStyle displayLarge{}, displayMedium{}, displaySmall{};
  engine::view::TextStyle headlineLarge{}, headlineMedium{}, headlineSmall{};
  engine::view::TextStyle titleLarge{}, titleMedium{}, titleSmall{};
  engine::view::TextStyle bodyLarge{}, bodyMedium{}, bodySmall{};
  engine::view::TextStyle labelLarge{}, labelMedium{}, labelSmall{};
  // The standard Material 3 type scale.
  static ZQTextTheme standard();
  bool operator==(const ZQTextTheme&) const = default;
};

struct ZQAppBarTheme {
  std::optional<Color> backgroundColor{};
  std::optional<Color> foregroundColor{};  // title and text
  std::optional<Color> iconColor{};
  std::optional<Color> actionsIconColor{};
  std::optional<bool> centerTitle{};
  std::optional<double> toolbarHeight{};
  bool operator==(const ZQAppBarTheme&) const = default;
};

// The look of one kind of button.
struct ZQButtonTheme {
  std::optional<Color> backgroundColor{};
  std::optional<Color> foregroundColor{};  // label; icons too unless iconColor is set
  std::optional<Color> iconColor{};
  std::optional<Color> disabledForegroundColor{};
  std::optional<Color> hoverOverlay{};    // over the button while hovered or focused
  std::optional<Color> pressedOverlay{};  // over the button while pressed
  std::optional<double> padding{};        // on every side
  std::optional<double> radius{};         // none: the standard shape
  std::optional<Color> edgeColor{};
  std::optional<double> edgeWidth{};
  bool clickCursor = false;  // the pointer shows the click cursor over it
  bool operator==(const ZQButtonTheme&) const = default;
};

struct ZQSurfaceTheme {
  std::optional<Color> backgroundColor{};
  std::optional<double> radius{};  // corners
  bool operator==(const ZQSurfaceTheme&) const = default;
};

struct ZQSnackBarTheme {
  std::optional<Color> backgroundColor{};
  std::optional<Color> textColor{};
  std::optional<double> textSize{};
  bool operator==(const ZQSnackBarTheme&) const = default;
};

struct ZQDatePickerTheme {
  std::optional<Color> backgroundColor{};
  std::optional<double> radius{};
  std::optional<Color> todayForegroundColor{};
  bool operator==(const ZQDatePickerTheme&) const = default;
};

struct ZQFloatingActionButtonTheme {
  std::optional<Color> backgroundColor{};
  std::optional<Color> foregroundColor{};
  bool clickCursor = false;
  bool operator==(const ZQFloatingActionButtonTheme&) const = default;
};

struct ZQTabBarTheme {
  std::optional<Color> indicatorColor{};
  std::optional<Color> labelColor{};  // the selected tab's
  std::optional<Color> unselectedLabelColor{};
  bool operator==(const ZQTabBarTheme&) const = default;
};

struct ZQTooltipTheme {
  std::optional<double> padding{};  // on every side
  std::optional<Color> backgroundColor{};
  std::optional<Color> borderColor{};
  std::optional<double> borderWidth{};
  std::optional<double> radius{};
  std::optional<Color> textColor{};
  std::optional<double> textSize{};
  bool operator==(const ZQTooltipTheme&) const = default;
};

struct ZQPopupMenuTheme {
  std::optional<Color> color{};
  std::optional<Color> surfaceTintColor{};
  bool operator==(const ZQPopupMenuTheme&) const = default;
};

struct ZQThemeData {
  ZQMaterialColorScheme colorScheme{};
  ZQTextTheme textTheme{};
  Color primaryColor{};
  Color primaryColorDark{};
  Color primaryColorLight{};
  Color highlightColor{};
  Color disabledColor{};
  Color scaffoldBackgroundColor{};
  Color canvasColor{};
  Color cardColor{};

  ZQAppBarTheme appBarTheme{};
  std::optional<Color> iconColor{};  // the icon theme's colour
  ZQSurfaceTheme drawerTheme{};
  std::optional<Color> dividerColor{};
  ZQSurfaceTheme dialogTheme{};
  ZQButtonTheme filledButtonTheme{};  // elevated buttons alike
  ZQButtonTheme textButtonTheme{};
  ZQButtonTheme outlinedButtonTheme{};
  ZQSnackBarTheme snackBarTheme{};
  ZQDatePickerTheme datePickerTheme{};
  ZQFloatingActionButtonTheme floatingActionButtonTheme{};
  ZQTabBarTheme tabBarTheme{};
  ZQTooltipTheme tooltipTheme{};
  ZQPopupMenuTheme popupMenuTheme{};

  ZQThemeExtensions extensions{};

  // The standard Material 3 theme data of a colour scheme (and so of its
  // brightness): the standard type scale, the standard component looks.
  static ZQThemeData standard(const ZQMaterialColorScheme& scheme);
  // The standard theme data of the standard seed (kStandardSeed) for the
  // brightness, which every theme starts from: computed once.
  static const ZQThemeData& standardOfSeed(Brightness brightness);

  // By the colour scheme's brightness, whatever the data was made for.
  bool isLight() const { return colorScheme.brightness == Brightness::light; }
  bool isDark() const { return !isLight(); }
  bool operator==(const ZQThemeData&) const = default;
};

}  // namespace tavrix
