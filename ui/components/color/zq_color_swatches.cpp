/*
 * Draws a wrapping set of swatches on one canvas. build gathers the texts, fills, checked flags,
 * layout and theme colours into one shared struct, which the painter, the click handler and the
 * tooltip capture together. All three go through the same flow, so the cell hit is the cell drawn.
 */
#include "ui/components/color/zq_color_swatches.h"

#include <memory>

#include "colours/colors/colors.h"
#include "engine/view/canvas_view.h"
#include "ui/components/color/zq_color.h"
#include "ui/components/color/zq_color_models.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

// colors, fills and selected run in parallel: index i is the same swatch in each, and the flow
// hands out that index too.
struct Swatches {
  std::vector<std::string> colors;
  std::vector<RGB> fills;
  std::vector<bool> selected;
  color_pickers::SwatchFlow flow;
  color_pickers::SwatchGeometry geometry;
  bool framed = false;
  ev::Color frame, selectedFrame, ground;
};

}  // namespace

ev::ViewPtr ZQColorSwatches::build(ev::BuildContext& context) const {
  auto s = std::make_shared<Swatches>();
  s->colors = params.colors;
  s->framed = params.framed;
  s->geometry = color_pickers::swatchGeometry(kWidth, kHeight, params.framed);
  s->flow = {.width = params.width, .cellWidth = s->geometry.width, .cellHeight = kHeight,
             .lineGap = params.framed ? 10.0 : 0.0, .count = params.colors.size()};
  for (const std::string& text : params.colors) {
    s->fills.push_back(RGB::fromString(text));
    // Only the listed text goes through shortHex, so hex must already have that form. A colour
    // listed twice is checked twice; without a hex none is.
    s->selected.push_back(params.hex && shortHex(text) == *params.hex);
  }
  // The painter is given no build context, so the theme's colours are resolved here.
  s->frame = ZQColor::frameColor(context, false);
  s->selectedFrame = ZQColor::frameColor(context, true);
  s->ground = ZQMaterialTheme::dataOf(context).colorScheme.surface;
  return ev::Canvas({.painter = [s](cairo_t* cr, double, double) {
                       for (std::size_t i = 0; i < s->colors.size(); ++i) {
                         const ev::Point at = s->flow.origin(i);
                         color_pickers::paintSwatch(cr, at.x, at.y, s->geometry, s->fills[i], s->framed,
                                            s->selected[i] ? s->selectedFrame : s->frame, s->selected[i], s->ground);
                       }
                     },
                     .focusable = false,
                     .onPointer = [s, onChanged = params.onChanged](const ev::CanvasPointerEvent& e) {
                       // Acts on the release of button 1; a point off the cells gives no index and
                       // reports nothing.
                       if (e.kind != ev::CanvasPointerEvent::Kind::up || e.button != 1 || !onChanged) return;
                       if (auto cell = s->flow.cellAt(e.x, e.y)) onChanged(s->colors[*cell]);
                     },
                     .width = params.width,
                     .height = s->flow.height(),
                     .tooltipAt = [s](double x, double y) {
                       auto cell = s->flow.cellAt(x, y);
                       return cell ? color_pickers::swatchLabel(s->colors[*cell]) : std::string();
                     }});
}

}  // namespace tavrix::material
