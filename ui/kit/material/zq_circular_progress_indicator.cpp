/*
 * Paints the progress ring with cairo and drives its endless form with a repeating animation. The
 * state checks on creation and on each update whether a value is present, and starts or stops the
 * animation to match. Both forms go through the same arc painter, which takes its ends as
 * fractions of a turn.
 */
#include "ui/kit/material/zq_circular_progress_indicator.h"

#include <cairo.h>

#include <algorithm>
#include <numbers>

#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/palette.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

// An arc of the ring from a start to an end, in turns from the top, clockwise.
ev::ViewPtr arc(ev::ColorRef color, double size, double strokeWidth, double from, double to) {
  return ev::Paint({.painter =
                        [=](cairo_t* cr, double w, double h) {
                          // Resolved when painting, so the colour comes from the palette that is
                          // current at that moment.
                          const ev::Color c = ev::Palette::current().resolve(color).value_or(ev::Color{});
                          // Half the stroke lies outside the radius, so it is taken off to stay
                          // within the box: size 36 and stroke 4 give 16, with the outer edge at
                          // 18.
                          const double radius = (std::min(w, h) - strokeWidth) / 2;
                          // A value of 0 ends here with nothing drawn. A reversed range must not
                          // get through, because cairo_arc adds full turns to a smaller end angle
                          // and would paint an arc.
                          if (radius <= 0 || to <= from) return;
                          // Cairo counts angles from the right, growing clockwise with y pointing
                          // down, so the top is a quarter turn back. A value of 0.25 runs from
                          // there to the right-hand point.
                          const double top = -std::numbers::pi / 2;
                          cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
                          cairo_set_line_width(cr, strokeWidth);
                          cairo_arc(cr, w / 2, h / 2, radius, top + 2 * std::numbers::pi * from,
                                    top + 2 * std::numbers::pi * to);
                          cairo_stroke(cr);
                        },
                    .width = size,
                    .height = size});
}

class ZQCircularProgressIndicatorState final : public ev::State<ZQCircularProgressIndicator> {
 public:
  void initState() override { follow(); }
  void didUpdateView(const ZQCircularProgressIndicator&) override { follow(); }
  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    // Out-of-range values are clamped: 1.3 draws the full ring, -0.2 nothing.
    if (p.value) return arc(p.color, p.size, p.strokeWidth, 0, std::clamp(*p.value, 0.0, 1.0));
    return ev::AnimatedBuilder({.controller = &turn_, .builder = [this](ev::BuildContext&, double v, const ev::ViewPtr&) {
      const auto& q = view().params;
      // A quarter of the ring, going round.
      return arc(q.color, q.size, q.strokeWidth, v, v + 0.25);
    }});
  }

 private:
  // Turns only while it has no value.
  void follow() {
    if (view().params.value) {
      // Left running only when needed; a turn already under way is not started again, so updates
      // from the parent do not disturb it.
      turn_.stop();
    } else if (!turn_.isAnimating()) {
      turn_.repeat();
    }
  }

  ev::AnimationController turn_{*this, {.duration = ZQCircularProgressIndicator::kTurn}};
};

}  // namespace

ev::ViewPtr ZQCircularProgressIndicator::make(ZQCircularProgressIndicatorParams params) {
  return std::make_shared<const ZQCircularProgressIndicator>(std::move(params));
}

std::unique_ptr<ev::StateBase> ZQCircularProgressIndicator::createState() const {
  return std::make_unique<ZQCircularProgressIndicatorState>();
}

}  // namespace tavrix::material
