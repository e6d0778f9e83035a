/*
 * Lays the shell's current colours out as centred rows of labelled cards. build reads the colour
 * scheme and the customer scheme from the context, lets ZQShellPalette resolve both into one set
 * of values, and lists these in a table of rows. Each row has a width factor and its samples,
 * which the loops below turn into cards or empty places. No state is kept between builds.
 */
#include "ui/kit/shell/zq_color_scheme_example.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "core/extensions/color_extension.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/zq_build_context_extension.h"
#include "ui/kit/shell/zq_card.h"
#include "ui/kit/shell/zq_shell_colors.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {
namespace {

namespace view = engine::view;

// One place in a row, with the name as it stands before sampleLabel shortens it.
struct Sample {
  std::string name{};
  // An empty place still takes up its width, so the row of three accent and destructive samples
  // lines up with the rows of four.
  std::optional<Color> color{};  // none: an empty place
};

// Changes the text in place and leaves it alone when the searched part does not occur; later
// occurrences stay.
void replaceFirst(std::string& text, std::string_view what, std::string_view with) {
  if (auto at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}

}  // namespace

// The search minds upper and lower case: "primaryForeground" becomes "primaryFG" and
// "ZQSidebarScheme.onBackgroundColorMuted" becomes "ZQSidebarScheme.onBGColorMuted", but
// "background" and "ZQDrawerScheme.backgroundColor" stay whole.
std::string ZQColorSchemeExample::sampleLabel(std::string name) {
  replaceFirst(name, "Foreground", "FG");
  replaceFirst(name, "Background", "BG");
  return name;
}

view::ViewPtr ZQColorSchemeExample::build(view::BuildContext& context) const {
  const ZQColorScheme scheme = ZQBuildContextExtension::colorScheme(context);
  // The mode is taken from the scheme's brightness, so the palette is asked for light or dark and
  // never for the system mode.
  const ZQShellLook look{.scheme = scheme,
                         .customer = ZQBuildContextExtension::customerScheme(context),
                         .mode = scheme.brightness == Brightness::dark ? ThemeMode::dark : ThemeMode::light};
  const ZQShellColorValues c = ZQShellPalette::colorsOf(look);
  const ZQTypography& type = ZQShellTheme::of(context).metrics.typography;
  const view::TextStyle labelStyle = type.xSmall;
  // Takes its size from the label style, so that both lines of a card match and follow the
  // customer's scaling together.
  const view::TextStyle hexStyle = view::mergeTextStyles(type.mono, {.size = type.xSmall.size});

  // The factor multiplies a cell width of 130. Four cells at 1 and two at 2 both come to 520
  // without the gaps; three at 1.6 are 208 each and come to 624, a wider row that gives the long
  // side bar names room.
  const std::vector<std::pair<double, std::vector<Sample>>> rows = {
      {1, {{"background", c.background}, {"foreground", c.foreground}, {"card", c.card}, {"cardForeground", c.cardForeground}}},
      {1, {{"popover", c.popover}, {"popoverForeground", c.popoverForeground}, {"primary", c.primary},
           {"primaryForeground", c.primaryForeground}}},
      {1, {{"secondary", c.secondary}, {"secondaryForeground", c.secondaryForeground}, {"muted", c.muted},
           {"mutedForeground", c.mutedForeground}}},
      {1, {{"accent", c.accent}, {"accentForeground", c.accentForeground}, {"destructive", c.destructive}, {"", std::nullopt}}},
      {1, {{"border", c.border}, {"input", c.input}, {"ring", c.ring}, {"chart1", c.chart1}}},
      {1, {{"chart2", c.chart2}, {"chart3", c.chart3}, {"chart4", c.chart4}, {"chart5", c.chart5}}},
      {2, {{"ZQDrawerScheme.backgroundColor", c.drawerBackground}, {"ZQDrawerScheme.onBackgroundColor", c.drawerForeground}}},
      {2, {{"ZQDrawerMenuItemScheme.backgroundColor", c.drawerItemBackground},
           {"ZQDrawerMenuItemScheme.onBackgroundColor", c.drawerItemForeground}}},
      {2, {{"ZQDrawerMenuItemScheme.selectedColor", c.drawerItemSelected},
           {"ZQDrawerMenuItemScheme.onSelectedColor", c.drawerItemOnSelected}}},
      {1.6, {{"ZQSidebarScheme.backgroundColor", c.sidebarBackground},
             {"ZQSidebarScheme.onBackgroundColor", c.sidebarForeground},
             {"ZQSidebarScheme.onBackgroundColorMuted", c.sidebarForegroundMuted}}},
      {2, {{"ZQSidebarScheme.activeColor", c.sidebarActive}, {"ZQSidebarScheme.onActiveColor", c.sidebarOnActive}}},
  };

  std::vector<view::ViewPtr> lines;
  for (const auto& [factor, samples] : rows) {
    std::vector<view::ViewPtr> cells;
    for (const auto& sample : samples) {
      const double width = 130 * factor;
      // Must come before the colour is read below, since an empty optional may not be
      // dereferenced.
      if (!sample.color) {
        cells.push_back(view::SizedBox({.width = width}));
        continue;
      }
      const Color text = ColorExtension::mostContrastingBlackOrWhite(*sample.color);
      std::string hex = ColorExtension::toHex(*sample.color);
      // The parameter is unsigned char because tolower is undefined for negative values other than
      // EOF. "FF005CB2" becomes "ff005cb2".
      std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char ch) { return std::tolower(ch); });
      // Both styles are copied for each sample, as the text colour depends on the card behind it.
      view::TextStyle label = labelStyle;
      label.color = text;
      view::TextStyle code = hexStyle;
      code.color = text;
      cells.push_back(ZQCard::make({
          .child = view::Column({.children = {view::Text(sampleLabel(sample.name), label), view::Text(hex, code)},
                                 .crossAlign = view::CrossAlign::Center}),
          .color = view::ColorRef(*sample.color),
          .foreground = view::ColorRef(text),
          .padding = view::EdgeInsets::all(10),
          .width = width,
      }));
    }
    lines.push_back(view::Row({.children = std::move(cells), .spacing = 5, .mainAlign = view::MainAlign::Center}));
  }
  return view::Center(view::Column({.children = std::move(lines), .spacing = 5, .mainAlign = view::MainAlign::Center}));
}

}  // namespace tavrix
