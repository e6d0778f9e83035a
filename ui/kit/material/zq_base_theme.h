#pragma once

// How the desktop kit turns a handful of customer colours into complete
// light and dark theme data.

#include <optional>
#include <vector>

#include "colours/models/color.h"
#include "ui/kit/material/zq_theme_data.h"
#include "ui/kit/material/zq_theme_extensions.h"

namespace tavrix {

// The theme data of one theme for each brightness.
struct ZQThemePair {
  ZQThemeData dark{};
  ZQThemeData light{};
};

// A customer theme: four colours and a few options, from which from()
// derives the theme data of each brightness.
struct BaseTheme {
  Color accent{};     // floating action buttons, tab indicators
  Color primary{};
  Color secondary{};  // also the dialog header of the light theme
  Color tertiary{};
  std::optional<Color> appBar{};    // none: the primary colour
  std::optional<Color> onAppBar{};  // none: black or white, whichever contrasts more with the primary colour
  std::vector<ZQThemeExtension> extensions{};       // for both brightnesses
  std::vector<ZQThemeExtension> extensionsLight{};  // the light theme's, after those
  std::vector<ZQThemeExtension> extensionsDark{};
  // Keeps the standard button shapes; otherwise buttons have corners
  // rounded by 5.
  bool withDefaultButtonShapes = false;

  // The theme data derived from a standard theme data: the light one from
  // the light standard, the dark one (in greys) from the dark standard.
  ZQThemeData from(const ZQThemeData& base) const;
  // from() of the standard light and then of the standard dark theme data.
  ZQThemePair build() const;
};

}  // namespace tavrix
