/*
 * Supplies the colour scheme of a customer theme for a light or a dark page, either an override
 * stored earlier or one built from constant tables. forCustomer looks in the override map of the
 * brightness first; on a miss it takes a row of nineteen packed colours, turns it into a scheme
 * and derives the card and pop-up colours from the primary one. The override maps are shared by
 * the whole process and changed through setColorScheme and clearOverridesForTesting. Schemes are
 * returned by value, so a caller's changes reach later calls only through setColorScheme.
 */
#include "ui/kit/shell/zq_color_scheme.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "core/extensions/color_extension.h"

namespace tavrix {

namespace {

// The roles of a built-in scheme in the order: background, foreground,
// primary, primaryForeground, secondary, secondaryForeground, muted,
// mutedForeground, accent, accentForeground, destructive, border, input,
// ring, chart1 to chart5. Cards and pop-ups are tinted from the primary
// colour towards the page's ground (withPopupBackgroundTint).
using Roles = std::array<std::uint32_t, 19>;

// Columns: talvomerisk, fenwo, qo, brantel, neutral.
constexpr std::array<Roles, 5> kLight{{
    {0xFFFFFFFF, 0xFF000000, 0xFF005CB2, 0xFFF8FAFC, 0xFFF1F5F9, 0xFF0F1729, 0xFFDCDCDC, 0xFF65748B,
     0xFFED2E1C, 0xFF0F1729, 0xFFDC3545, 0xFFE1E7EF, 0xFFE1E7EF, 0xFF2462EB, 0xFFE76E50, 0xFF2A9D90,
     0xFF274754, 0xFFE8C468, 0xFFF4A462},
    {0xFFFFFFFF, 0xFF0A0A0A, 0xFFB01842, 0xFFFEF1F1, 0xFFF5F5F5, 0xFF171717, 0xFFF5F5F5, 0xFF737373,
     0xFF1C96ED, 0xFF171717, 0xFFEF4343, 0xFFE6E6E6, 0xFFE6E6E6, 0xFFDC2828, 0xFFE76E50, 0xFF2A9D90,
     0xFF274754, 0xFFE8C468, 0xFFF4A462},
    {0xFFFFFFFF, 0xFF09090B, 0xFFE4007A, 0xFFFFF0F1, 0xFFF4F4F5, 0xFF18181B, 0xFFF4F4F5, 0xFF71717A,
     0xFFE40520, 0xFF18181B, 0xFFEF4343, 0xFFE4E4E7, 0xFFE4E4E7, 0xFFE21D49, 0xFFE76E50, 0xFF2A9D90,
     0xFF274754, 0xFFE8C468, 0xFFF4A462},
    {0xFFFFFFFF, 0xFF020817, 0xFF24256D, 0xFFF8FAFC, 0xFFF1F5F9, 0xFF0F1729, 0xFFF1F5F9, 0xFF65748B,
     0xFFE40520, 0xFF0F1729, 0xFFEF4343, 0xFFE1E7EF, 0xFFE1E7EF, 0xFF2462EB, 0xFFE76E50, 0xFF2A9D90,
     0xFF274754, 0xFFE8C468, 0xFFF4A462},
    {0xFFFFFFFF, 0xFF0A0A0A, 0xFF171717, 0xFFFAFAFA, 0xFFF5F5F5, 0xFF171717, 0xFFF5F5F5, 0xFF737373,
     0xFFF5F5F5, 0xFF171717, 0xFFEF4444, 0xFFE5E5E5, 0xFFE5E5E5, 0xFF0A0A0A, 0xFFE76E50, 0xFF2A9D90,
     0xFF274754, 0xFFE8C468, 0xFFF4A462},
}};

// Themes and roles stand in the same order as in kLight, since forCustomer uses one index for both
// tables and fromRoles one set of positions. The first entry of each theme, its background, is
// also the ground its card and pop-up colours are drawn towards.
constexpr std::array<Roles, 5> kDark{{
    {0xFF282B3A, 0xFFF8FAFC, 0xFF020817, 0xFF0F1729, 0xFF1F2A3D, 0xFFF8FAFC, 0xFF1F2A3D, 0xFF94A3B8,
     0xFF914137, 0xFFF8FAFC, 0xFF811D1D, 0xFF1F2A3D, 0xFF1F2A3D, 0xFF1D4ED7, 0xFF2662D9, 0xFF2EB88A,
     0xFFE88C30, 0xFFAF57DB, 0xFFE23670},
    {0xFF1A1A1A, 0xFFFAFAFA, 0xFFB01842, 0xFFFEF1F1, 0xFF262626, 0xFFFAFAFA, 0xFF262626, 0xFFA3A3A3,
     0xFF5490BE, 0xFFFAFAFA, 0xFF811D1D, 0xFF262626, 0xFF262626, 0xFFDC2828, 0xFF2662D9, 0xFF2EB88A,
     0xFFE88C30, 0xFFAF57DB, 0xFFE23670},
    {0xFF1E1B19, 0xFFF2F2F2, 0xFFE4007A, 0xFFFFF0F1, 0xFF27272A, 0xFFFAFAFA, 0xFF262626, 0xFFA1A1AA,
     0xFF914137, 0xFFFAFAFA, 0xFF811D1D, 0xFF27272A, 0xFF27272A, 0xFFE21D49, 0xFF2662D9, 0xFF2EB88A,
     0xFFE88C30, 0xFFAF57DB, 0xFFE23670},
    {0xFF0D1528, 0xFFF8FAFC, 0xFF0F1729, 0xFFF8FAFC, 0xFF1F2A3D, 0xFFF8FAFC, 0xFF1F2A3D, 0xFF94A3B8,
     0xFFA81F30, 0xFFF8FAFC, 0xFFA81F30, 0xFF1F2A3D, 0xFF1F2A3D, 0xFF1D4ED7, 0xFF2662D9, 0xFF2EB88A,
     0xFFE88C30, 0xFFAF57DB, 0xFFE23670},
    {0xFF0A0A0A, 0xFFFAFAFA, 0xFFFAFAFA, 0xFF171717, 0xFF262626, 0xFFFAFAFA, 0xFF262626, 0xFFA3A3A3,
     0xFF262626, 0xFFFAFAFA, 0xFF7F1D1D, 0xFF262626, 0xFF262626, 0xFFD4D4D4, 0xFF2662D9, 0xFF2EB88A,
     0xFFE88C30, 0xFFAF57DB, 0xFFE23670},
}};

// The positions passed to c follow the order given at Roles; moving an entry in the tables means
// moving it here too. The card and popover roles have no entry and stay default colours until
// withPopupBackgroundTint fills them in.
ZQColorScheme fromRoles(const Roles& r, Brightness brightness, ZQCustomerTheme theme) {
  // The index is not range-checked, so it must stay within 0 to 18.
  auto c = [&r](int i) { return colorFromArgb32(r[static_cast<std::size_t>(i)]); };
  return ZQColorScheme{.brightness = brightness,
                       .background = c(0),
                       .foreground = c(1),
                       .primary = c(2),
                       .primaryForeground = c(3),
                       .secondary = c(4),
                       .secondaryForeground = c(5),
                       .muted = c(6),
                       .mutedForeground = c(7),
                       .accent = c(8),
                       .accentForeground = c(9),
                       .destructive = c(10),
                       .destructiveForeground = kTransparentColor,
                       .border = c(11),
                       .input = c(12),
                       .ring = c(13),
                       .chart1 = c(14),
                       .chart2 = c(15),
                       .chart3 = c(16),
                       .chart4 = c(17),
                       .chart5 = c(18),
                       .customerTheme = theme};
}

// A channel of 0..1 rounded to eight bits.
double round8(double v) { return std::round(v * 255.0) / 255.0; }

// The primary colour moved 97 % of the way to the ground (opaque).
Color popupBackgroundFromPrimary(const Color& primary, const Color& ground) {
  // Each channel keeps 3 % of the primary. For 0xFF005CB2 on white, red goes from 0 to 247.35,
  // green from 92 to 250.11 and blue from 178 to 252.69, which round to 0xFFF7FAFD. Alpha moves
  // towards 1, so an opaque primary stays opaque.
  auto towards = [](double c, double g) { return round8(c + (g - c) * 0.97); };
  return Color{towards(primary.r, ground.r), towards(primary.g, ground.g), towards(primary.b, ground.b),
               towards(primary.a, 1.0)};
}

// Undoes the sRGB curve, because luminance has to be summed from linear light: a straight line for
// the darkest values, a power above them. A channel of 0.5 comes out as about 0.214.
double linearChannel(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Picks near-black text for a light surface and near-white text for a dark one by relative
// luminance. The limit lies well above the middle grey: a grey of 188 gives about 0.503 and dark
// text, one of 187 about 0.497 and light text.
Color foregroundForSurface(const Color& surface) {
  const double luminance =
      0.2126 * linearChannel(surface.r) + 0.7152 * linearChannel(surface.g) + 0.0722 * linearChannel(surface.b);
  return colorFromArgb32(luminance > 0.5 ? 0xFF0F1729 : 0xFFF8FAFC);
}

// A light scheme's cards and pop-ups are the primary colour near white; a
// dark scheme's near its own background, so that a card or a pop-up of a
// dark page is dark with light text, as the page is (near white, the
// page's light texts and icons on it would not read).
ZQColorScheme withPopupBackgroundTint(const ZQColorScheme& scheme) {
  // The built-in dark talvomerisk scheme shows the effect: its primary 0xFF020817 drawn towards
  // the background 0xFF282B3A gives 0xFF272A39, barely darker than the page.
  const Color ground = scheme.brightness == Brightness::dark ? scheme.background : colorFromArgb32(0xFFFFFFFF);
  const Color background = popupBackgroundFromPrimary(scheme.primary, ground);
  // Measured on the tinted colour, not on the primary: a dark primary in a light scheme still ends
  // near white and so needs dark text.
  const Color foreground = foregroundForSurface(background);
  // copyWith takes getters rather than colours, so each fixed colour is wrapped in one; it is
  // captured by value and the getter may outlive this call.
  auto constant = [](Color c) { return [c]() -> std::optional<Color> { return c; }; };
  return scheme.copyWith({.card = constant(background),
                          .cardForeground = constant(foreground),
                          .popover = constant(background),
                          .popoverForeground = constant(foreground)});
}

// Returns a reference to the one map of the brightness, so callers read and change the shared
// state itself. The maps are created empty at the first call.
std::map<ZQCustomerTheme, ZQColorScheme>& overrides(Brightness brightness) {
  static std::map<ZQCustomerTheme, ZQColorScheme> light;
  static std::map<ZQCustomerTheme, ZQColorScheme> dark;
  return brightness == Brightness::light ? light : dark;
}

}  // namespace

ZQColorScheme ZQColorScheme::copyWith(const CopyWith& changes) const {
  ZQColorScheme copy = *this;
  // A role keeps its value in two cases: no getter was given, or the getter answered nothing. A
  // caller can therefore decide inside the getter whether to replace the colour.
  auto apply = [](const ColorGetter& getter, Color& role) {
    if (!getter) return;
    if (auto value = getter()) role = *value;
  };
  apply(changes.background, copy.background);
  apply(changes.foreground, copy.foreground);
  apply(changes.card, copy.card);
  apply(changes.cardForeground, copy.cardForeground);
  apply(changes.popover, copy.popover);
  apply(changes.popoverForeground, copy.popoverForeground);
  apply(changes.primary, copy.primary);
  apply(changes.primaryForeground, copy.primaryForeground);
  apply(changes.muted, copy.muted);
  apply(changes.mutedForeground, copy.mutedForeground);
  // Set after the copy, so it also clears a colour that the source scheme had here.
  copy.destructiveForeground = kTransparentColor;
  return copy;
}

std::string ZQColorScheme::toString() const {
  std::string out;
  auto line = [&out](std::string_view text) {
    out += "    ";
    out += text;
    out += ",\n";
  };
  // Wraps the hex text as a colour literal; for the primary 0xFF005CB2 the finished line is "
  // primary: const Color(0xFF005CB2)," and a line break.
  auto role = [&line](std::string_view name, const Color& color) {
    const std::string hex = ColorExtension::toHex(color);
    line(std::string(name) + ": const Color(0x" + hex + ")");
  };
  // The namespace has to be written out, because inside this member the plain name toString finds
  // the member, which takes no argument.
  line("customerTheme: " + tavrix::toString(customerTheme));
  line("brightness: " + tavrix::toString(brightness));
  role("background", background);
  role("foreground", foreground);
  role("card", card);
  role("cardForeground", cardForeground);
  role("popover", popover);
  role("popoverForeground", popoverForeground);
  role("primary", primary);
  role("primaryForeground", primaryForeground);
  role("secondary", secondary);
  role("secondaryForeground", secondaryForeground);
  role("muted", muted);
  role("mutedForeground", mutedForeground);
  role("accent", accent);
  role("accentForeground", accentForeground);
  role("destructive", destructive);
  role("border", border);
  role("input", input);
  role("ring", ring);
  role("chart1", chart1);
  role("chart2", chart2);
  role("chart3", chart3);
  role("chart4", chart4);
  role("chart5", chart5);
  return out;
}

ZQColorScheme ZQColorSchemes::forCustomer(ZQCustomerTheme theme, ThemeMode mode) {
  const Brightness brightness = mode == ThemeMode::light ? Brightness::light : Brightness::dark;
  auto& stored = overrides(brightness);
  // A stored scheme leaves here before any tinting, so its card and pop-up colours are those it
  // was stored with, even if they do not match its primary.
  if (auto it = stored.find(theme); it != stored.end()) return it->second;
  // Indices from 4 upwards share the last, neutral entry, which keeps the access inside the five
  // entries at the upper end. The scheme still carries the requested theme in customerTheme, not
  // neutral.
  const auto column = static_cast<std::size_t>(std::min(ZQCustomerThemes::index(theme), 4));
  const auto& roles = brightness == Brightness::light ? kLight[column] : kDark[column];
  return withPopupBackgroundTint(fromRoles(roles, brightness, theme));
}

void ZQColorSchemes::setColorScheme(ZQCustomerTheme theme, ThemeMode mode, const ZQColorScheme& scheme) {
  // Reading and writing differ here: forCustomer answers the system mode with the dark scheme, but
  // a scheme set for the system mode does not become the dark override.
  if (mode == ThemeMode::system) return;
  // Replaces an earlier override of the same theme and brightness; the other brightness keeps its
  // own.
  overrides(mode == ThemeMode::light ? Brightness::light : Brightness::dark)[theme] = scheme;
}

void ZQColorSchemes::clearOverridesForTesting() {
  overrides(Brightness::light).clear();
  overrides(Brightness::dark).clear();
}

}  // namespace tavrix
