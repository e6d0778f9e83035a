#pragma once

// A series of numbers as a filled area graph, one pixel per value, the
// newest value at the right (the metrics screens' small history charts).
// The area is filled with a gradient from topColor to bottomColor, both at
// alpha 0x60, and outlined in topColor. When first shown the whole curve
// moves one pixel to the left over `duration`.
//
//   AnimatedGraph::make({.width = 100, .height = 28, .values = used, .maxValue = total})

#include <chrono>
#include <memory>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

typedef struct _cairo cairo_t;

namespace tavrix {

struct AnimatedGraphParams {
  engine::view::KeyPtr key{};
  double width = 100;
  int height = 28;
  // Oldest first.
  std::vector<double> values{};
  engine::view::Color topColor = engine::view::Color::rgb(0xFF5252);
  engine::view::Color bottomColor = engine::view::Color::rgb(0x4CAF50);
  engine::view::Color backgroundColor{0, 0, 0, 0};
  double minValue = 0;
  double maxValue = 1;
  std::chrono::milliseconds duration{1000};
  double lineWidth = 1;
};

// One frame of the graph: the values, colours and scale at an offset from
// -1 (at the start of the entrance) to 0 (at rest).
class AnimatedGraphPainter {
 public:
  struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
  };

  AnimatedGraphPainter(const AnimatedGraphParams& params, double offset) : params_(params), offset_(offset) {}

  // The closed outline of the area, from the bottom right corner up to the
  // newest value, through every value to the oldest, and back along the
  // bottom; empty without values.
  std::vector<Point> outline() const;
  // The height of a value above the bottom: its share of the scale, within 0
  // and the height (0 when the scale is empty).
  double heightOf(double value) const;
  void paint(cairo_t* cr) const;

 private:
  const AnimatedGraphParams& params_;
  double offset_;
};

class AnimatedGraph final
    : public engine::view::ParamsView<AnimatedGraph, AnimatedGraphParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
