/*
 * Paints two counter-turning rings of arcs and marks behind a centred child. The state owns one
 * repeating controller, and its values rebuild only the painter inside AnimatedBuilder, not the
 * Stack or the child. The painter calls paintRing twice with the same value, negated for the outer
 * ring, so one controller keeps both in step.
 */
#include "ui/kit/material/zq_ring_animator.h"

#include <cairo.h>

#include <cmath>
#include <numbers>

#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"

namespace tavrix::material {

namespace ev = engine::view;

namespace {

constexpr double kPi = std::numbers::pi;

// Three arcs of a ring with a mark between each two, turned by `turn`.
void paintRing(cairo_t* cr, double cx, double cy, double diameter, ev::Color c, double stroke, double turn) {
  const double radius = diameter / 2;
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
  cairo_set_line_width(cr, stroke);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    // The arcs start a third of a turn apart and cover 0.22 each, which leaves gaps of about
    // 0.113; the mark at 0.2767 sits in the middle of its gap.
    const double start = 2 * kPi * (turn + i / 3.0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, start, start + 2 * kPi * 0.22);
    cairo_stroke(cr);
    // A mark in the gap after the arc.
    const double mark = start + 2 * kPi * (0.22 + 0.0567);
    // cairo_stroke has cleared the path, so no line joins this dot to the arc.
    cairo_arc(cr, cx + radius * std::cos(mark), cy + radius * std::sin(mark), stroke / 2 + 0.5, 0, 2 * kPi);
    cairo_fill(cr);
  }
}

class ZQRingAnimatorState final : public ev::State<ZQRingAnimator> {
 public:
  void initState() override {
    turn_ = std::make_unique<ev::AnimationController>(*this, ev::AnimationParams{.duration = view().params.period});
    turn_->repeat();
  }
  void dispose() override { turn_->stop(); }
  ev::ViewPtr build(ev::BuildContext&) override {
    const auto& p = view().params;
    // The room beyond the diameter holds what sticks out of the ring: with 200 and a stroke of 3
    // the side is 206, and the marks, 2 in radius, reach 102 of the 103 from the centre.
    const double side = p.outerDiameter + 2 * p.strokeWidth;
    auto rings = ev::AnimatedBuilder({.controller = turn_.get(), .builder = [this, side](ev::BuildContext&, double v, const ev::ViewPtr&) {
      // The painter takes its own copy of the parameters, so drawing does not depend on the view
      // that was current here.
      const auto& q = view().params;
      return ev::Paint({.painter =
                            [q, v](cairo_t* cr, double w, double h) {
                              // Colours are resolved while drawing, against the palette current at
                              // that moment.
                              const auto& palette = ev::Palette::current();
                              paintRing(cr, w / 2, h / 2, q.innerDiameter, palette.resolve(q.innerColor).value_or(ev::Color{}),
                                        q.strokeWidth, v);
                              paintRing(cr, w / 2, h / 2, q.outerDiameter, palette.resolve(q.outerColor).value_or(ev::Color{}),
                                        q.strokeWidth, -v);
                            },
                        .width = side,
                        .height = side});
    }});
    return ev::SizedBox({.width = side,
                         .height = side,
                         .child = ev::Stack({.children = {rings, ev::Positioned({.left = 0, .top = 0, .right = 0, .bottom = 0,
                                                                                 .child = ev::Center(p.child)})}})});
  }

 private:
  std::unique_ptr<ev::AnimationController> turn_;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQRingAnimator::createState() const { return std::make_unique<ZQRingAnimatorState>(); }

}  // namespace tavrix::material
