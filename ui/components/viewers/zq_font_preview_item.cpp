/*
 * Draws a font's name in its own style beside a line of facts about that style. The facts travel
 * as optionals: ZQFontStyleFacts::of turns a view style's unset markers into empty ones, and
 * createTextStyleInfo writes each empty one as "null". The item's build only shows the info text
 * it is given; it does not derive it from the style.
 */
#include "ui/components/viewers/zq_font_preview_item.h"

#include "core/extensions/number_extension.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/scaffold_look.h"

namespace tavrix {

namespace ev = engine::view;

ZQFontStyleFacts ZQFontStyleFacts::of(const ev::TextStyle& style) {
  ZQFontStyleFacts facts;
  if (!style.family.empty()) facts.family = style.family;
  if (style.size != 0) facts.size = style.size;
  // Always set, since a view style's italic is a plain yes or no with no value left over for "not
  // set".
  facts.italic = style.italic;
  if (style.weight != 0) facts.weight = style.weight;
  return facts;
}

std::string fontWeightName(int weight) {
  // 700 gives "w700"; 450 fails the remainder test and 1000 the range, so both take the long form
  // below.
  if (weight >= 100 && weight <= 900 && weight % 100 == 0) return "w" + std::to_string(weight);
  return "FontWeight(" + std::to_string(weight) + ")";
}

std::string createTextStyleInfo(const ZQFontStyleFacts& style) {
  const std::string null = "null";
  return style.family.value_or(null) + " - " + (style.size ? formatDouble(*style.size) : null) + " - " +
         (style.italic ? (*style.italic ? "italic" : "normal") : null) + " - " +
         (style.weight ? fontWeightName(*style.weight) : null);
}

ev::ViewPtr ZQFontPreviewItem::build(ev::BuildContext& context) const {
  // The theme's primary colour at 40 %, made to read on the surface: in a
  // theme whose primary is dark on a dark ground it would not.
  const auto& theme = ZQMaterialTheme::dataOf(context);
  // A copy, so that the alpha set below does not touch the theme's own colour.
  Color primary = theme.primaryColor;
  primary.a = 0.4;
  const Color faint = scaffold_look::faintOn(primary, theme.colorScheme.surface);
  auto info = ev::Text(params.info, {.color = faint, .size = 10});
  return ev::DecoratedBox({.borderColor = ev::Color::rgb(0xEEEEEE),
                           .borderWidth = 1,
                           .padding = ev::EdgeInsets::symmetric(8, 4),
                           .child = ev::Wrap({.children = {ev::Text(params.fontFamily, params.style),
                                                           ev::SizedBox({.width = 3}), info}})});
}

}  // namespace tavrix
