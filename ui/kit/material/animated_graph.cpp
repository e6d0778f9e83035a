/*
 * Draws a series of values as a filled line graph that shifts into place when first shown. The
 * state runs one entrance animation, and each of its steps builds a painter with a new horizontal
 * offset. The painter turns the values into a closed outline, then fills and strokes that same
 * path over the background.
 */
#include "ui/kit/material/animated_graph.h"

#include <cairo.h>

#include <algorithm>

#include "engine/view/animation.h"
#include "engine/view/basic_views.h"

namespace tavrix {

namespace ev = engine::view;

// Scales a value linearly to the graph's height and clamps it: with bounds 0 and 200 and height
// 50, 50 gives 12.5 and 300 gives 50. Equal bounds give 0, which avoids a division by zero.
double AnimatedGraphPainter::heightOf(double value) const {
  const double h = params_.height;
  if (params_.maxValue == params_.minValue) return 0;
  return std::clamp((value - params_.minValue) / (params_.maxValue - params_.minValue) * h, 0.0, h);
}

std::vector<AnimatedGraphPainter::Point> AnimatedGraphPainter::outline() const {
  const auto& values = params_.values;
  if (values.empty()) return {};
  const double w = params_.width;
  const double h = params_.height;
  std::vector<Point> points;
  points.reserve(values.size() + 4);
  // Starts at x = w + 1, beyond the clip, so that the closing right edge is not seen as a line.
  // Heights are subtracted from h because y grows downwards.
  points.push_back({w + 1, h});
  points.push_back({w + 1, h - heightOf(values.back())});
  // The i-th newest value lies at w - i + 1 - offset.
  for (std::size_t i = 0; i < values.size(); ++i) {
    points.push_back({w - static_cast<double>(i) + 1 - offset_, h - heightOf(values[values.size() - 1 - i])});
  }
  // Drops to the bottom two units left of the oldest value. With w = 100, offset 0 and three
  // values, the values lie at 101, 100 and 99, and this corner at 97.
  points.push_back({points.back().x - 2, h});
  points.push_back({w + 1, h});
  return points;
}

void AnimatedGraphPainter::paint(cairo_t* cr) const {
  const auto points = outline();
  // Without values not even the background is painted.
  if (points.empty()) return;
  const double w = params_.width;
  const double h = params_.height;
  const auto& back = params_.backgroundColor;
  cairo_set_source_rgba(cr, back.r, back.g, back.b, back.a);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);

  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);

  constexpr double kAreaAlpha = 0x60 / 255.0;
  const auto& top = params_.topColor;
  const auto& bottom = params_.bottomColor;
  cairo_pattern_t* gradient = cairo_pattern_create_linear(w / 2, 0, w / 2, h);
  cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, kAreaAlpha);
  cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, kAreaAlpha);
  cairo_set_source(cr, gradient);
  // Keeps the path, which the stroke below still needs.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);

  cairo_set_source_rgba(cr, top.r, top.g, top.b, 1);
  cairo_set_line_width(cr, params_.lineWidth);
  cairo_stroke(cr);
}

namespace {

class AnimatedGraphState final : public ev::State<AnimatedGraph> {
 public:
  void initState() override {
    // Once, when first shown; new values do not start it again.
    entrance_ = std::make_unique<ev::AnimationController>(*this, ev::AnimationParams{.duration = view().params.duration});
    entrance_->forward();
  }
  void dispose() override { entrance_->stop(); }
  ev::ViewPtr build(ev::BuildContext&) override {
    return ev::AnimatedBuilder({.controller = entrance_.get(), .builder = [this](ev::BuildContext&, double v, const ev::ViewPtr&) {
      // As v goes from 0 to 1, the offset goes from -1 to 0 and the graph moves one unit to the
      // left.
      const double offset = -1 + v;
      const AnimatedGraphParams& p = view().params;
      // Painted anew with each value and offset; clipped to its area.
      return ev::Paint({.painter =
                            [params = p, offset](cairo_t* cr, double w, double h) {
                              // The outline passes the right edge, and the left one too when there
                              // are more values than units of width.
                              cairo_rectangle(cr, 0, 0, w, h);
                              cairo_clip(cr);
                              AnimatedGraphPainter(params, offset).paint(cr);
                            },
                        .width = p.width,
                        .height = static_cast<double>(p.height)});
    }});
  }

 private:
  std::unique_ptr<ev::AnimationController> entrance_;
};

}  // namespace

std::unique_ptr<ev::StateBase> AnimatedGraph::createState() const { return std::make_unique<AnimatedGraphState>(); }

}  // namespace tavrix
