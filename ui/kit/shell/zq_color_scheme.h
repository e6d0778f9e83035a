#pragma once

// The shop shell's colour scheme: twenty-four colour roles, a brightness and
// the customer theme it belongs to; and the schemes of each customer theme
// and theme mode, with the overrides that the back-office stylesheet stores.

#include <functional>
#include <optional>
#include <string>

#include "colours/models/color.h"
#include "ui/kit/common/theme_mode.h"
#include "ui/kit/shell/zq_customer_theme.h"

namespace tavrix {

struct ZQColorScheme {
  Brightness brightness = Brightness::light;
  Color background{};
  Color foreground{};
  Color card{};
  Color cardForeground{};
  Color popover{};
  Color popoverForeground{};
  Color primary{};
  Color primaryForeground{};
  Color secondary{};
  Color secondaryForeground{};
  Color muted{};
  Color mutedForeground{};
  Color accent{};
  Color accentForeground{};
  Color destructive{};
  Color destructiveForeground = kTransparentColor;
  Color border{};
  Color input{};
  Color ring{};
  Color chart1{};
  Color chart2{};
  Color chart3{};
  Color chart4{};
  Color chart5{};
  ZQCustomerTheme customerTheme = ZQCustomerTheme::neutral;

  using ColorGetter = std::function<std::optional<Color>()>;
  struct CopyWith {
    ColorGetter background{};
    ColorGetter foreground{};
    ColorGetter card{};
    ColorGetter cardForeground{};
    ColorGetter popover{};
    ColorGetter popoverForeground{};
    ColorGetter primary{};
    ColorGetter primaryForeground{};
    ColorGetter muted{};
    ColorGetter mutedForeground{};
  };
  // Each given getter that answers a colour replaces its role; everything
  // else is copied, except destructiveForeground, which the copy has
  // transparent.
  ZQColorScheme copyWith(const CopyWith& changes) const;

  // One line per value, indented by four blanks and ending in ",":
  // "customerTheme: ...", "brightness: ...", then the roles (without
  // destructiveForeground) as "primary: const Color(0xFF005CB2)".
  std::string toString() const;

  bool operator==(const ZQColorScheme&) const = default;
};

class ZQColorSchemes {
 public:
  // The override stored for the customer theme and brightness (light for the
  // light mode, dark for the dark and the system mode), exactly as stored;
  // otherwise a new built-in scheme with pale pop-ups.
  static ZQColorScheme forCustomer(ZQCustomerTheme theme, ThemeMode mode);
  // Stores the scheme as the light (light mode) or dark (dark mode) override
  // of the customer theme; the system mode stores nothing. Overrides live
  // for the whole run.
  static void setColorScheme(ZQCustomerTheme theme, ThemeMode mode, const ZQColorScheme& scheme);
  // Forgets every override; for tests.
  static void clearOverridesForTesting();
};

}  // namespace tavrix
