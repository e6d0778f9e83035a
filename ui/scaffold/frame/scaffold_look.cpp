/*
 * Picks colours that read on a given ground and builds the small views the frame shares: lines, a
 * scrim layer, a left panel and a divider. The choices made for a ground rest on contrast(), after
 * palette colours are resolved to their present values. The results are plain colours, so a view
 * has to be rebuilt to follow a change of theme.
 */
#include "ui/scaffold/frame/scaffold_look.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "core/extensions/color_extension.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::scaffold_look {

namespace ev = engine::view;

const ZQMaterialColors& colors() { return ZQMaterialPalette::namesOf(ZQMaterialVariant::page); }

bool isDark(ev::BuildContext& context) {
  auto model = ZQProvider<material::ZQDarkModeModel>::maybeOf(context, true);
  return model && model->isDark();
}

Color ink(ev::BuildContext& context) { return isDark(context) ? kInkOnDark : kInkOnLight; }

namespace {

// The relative luminance of an opaque colour (channels from 0 to 1).
double luminance(const Color& c) {
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
using ColorExtension::over;
}  // namespace

double contrast(const Color& ink, const Color& ground) {
  // The ink is blended over the ground first, so a transparent one counts as it looks. White on
  // black gives 1.05 / 0.05 = 21, equal colours give 1.
  const double a = luminance(over(ink, ground)), b = luminance(ground);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Color inkOn(ev::ColorRef ground) {
  const auto shown = ev::Palette::current().resolve(ground);
  if (!shown) return kInkOnLight;
  // A tie goes to kInkOnLight.
  return contrast(kInkOnDark, *shown) > contrast(kInkOnLight, *shown) ? kInkOnDark : kInkOnLight;
}

Color inkOn(ev::BuildContext& context, ev::ColorRef ground) {
  // The result is not needed: the call ties the view to the theme, and without it the view would
  // keep an ink chosen for the old ground.
  ZQMaterialTheme::dataOf(context);
  return inkOn(ground);
}

Color readableOn(Color preferred, ev::ColorRef ground) {
  const auto shown = ev::Palette::current().resolve(ground);
  // A ground the palette can't resolve leaves the preferred colour as it is, since there is
  // nothing to measure against.
  if (!shown || contrast(preferred, *shown) >= 3) return preferred;
  return inkOn(ground);
}

Color readableOn(ev::ColorRef preferred, ev::ColorRef ground) {
  const auto shown = ev::Palette::current().resolve(preferred);
  return shown ? readableOn(*shown, std::move(ground)) : inkOn(std::move(ground));
}

Color faintOn(Color faint, Color ground) {
  ground.a = 1;
  const Color shown = over(faint, ground);
  if (contrast(shown, ground) >= 3) return shown;
  const Color ink = contrast(kInkOnDark, ground) > contrast(kInkOnLight, ground) ? over(kInkOnDark, ground)
                                                                                 : over(kInkOnLight, ground);
  // The share of the ink grows the contrast steadily: halve the interval
  // to the least share that reads.
  double low = 0, high = 1;
  // `high` is at all times the whole ink or a share that passed, so it is what gets returned. If
  // 0.5 passes, 0.25 is tried next; twenty halvings leave an interval of about a millionth.
  for (int i = 0; i < 20; ++i) {
    const double mid = (low + high) / 2;
    (contrast(over(Color{ink.r, ink.g, ink.b, mid}, shown), ground) >= 3 ? high : low) = mid;
  }
  return over(Color{ink.r, ink.g, ink.b, high}, shown);
}

ev::ViewPtr horizontalLine(ev::ColorRef color) {
  return ev::SizedBox({.height = 1, .child = ev::DecoratedBox({.color = color})});
}

ev::ViewPtr verticalLine(ev::ColorRef color) {
  return ev::SizedBox({.width = 1, .child = ev::DecoratedBox({.color = color})});
}

ev::ViewPtr overScrim(std::function<void()> onTap, ev::ViewPtr panel) {
  return ev::Positioned({.left = 0,
                         .top = 0,
                         .right = 0,
                         .bottom = 0,
                         .child = ev::Focus({.child = ev::Stack({.children = {ev::Gesture({.child = ev::DecoratedBox({.color = kScrim}),
                                                                                           .onTap = std::move(onTap)}),
                                                                              std::move(panel)}}),
                                             .holdsFocus = true})});
}

ev::ViewPtr leftPanel(double width, ev::ViewPtr child) {
  return ev::Positioned({.left = 0, .top = 0, .bottom = 0, .width = width, .child = std::move(child)});
}

ev::ViewPtr verticalDivider(Color color) {
  return ev::Paint({.painter =
                        [color](cairo_t* cr, double, double height) {
                          cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
                          // A bar 56 high gets a line from 10 to 46; at 15 the height would be -5,
                          // so it is held at 1.
                          cairo_rectangle(cr, 9, 10, 2, std::max(1.0, height - 20));
                          cairo_fill(cr);
                        },
                    .width = 20,
                    .height = 20});
}

}  // namespace tavrix::scaffold_look
