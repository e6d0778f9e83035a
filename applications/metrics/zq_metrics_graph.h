#pragma once

// A metrics series as a line over time on a light grey ground: the values
// from 0 (at the bottom) to the largest (at the top), the oldest at the left
// and the newest at the right, with the scale's top and bottom written in
// the series' unit and, when there is room, the times of the first and last
// value under it. The line is drawn as one upright stroke per pixel column,
// from the lowest to the highest point of the line over it, for a series of
// any length: a long series costs what the pixels shown cost, as a short one
// does.
//
//   ZQMetricsGraph::make({.width = 350, .height = 100, .values = jobs,
//                         .valueText = [](double v) { return std::to_string(v) + " jobs"; }})

#include <functional>
#include <string>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

typedef struct _cairo cairo_t;

namespace tavrix {

// What the graph draws at one place: a value (low == high) or, for a pixel
// column of many values, the range they span.
struct ZQMetricsGraphColumn {
  double x = 0;  // the place, 0 (oldest) to 1 (newest)
  double low = 0;
  double high = 0;
  bool operator==(const ZQMetricsGraphColumn&) const = default;
};

// A series thinned to a graph `columns` pixels wide: every value when there
// are no more values than columns, else per column the lowest and the
// highest of its values and of the last value before them (so the columns
// join up).
std::vector<ZQMetricsGraphColumn> decimateSeries(const std::vector<double>& values, int columns);
// What each of `columns` pixel columns of a graph shows of the line through
// the values: the lowest and the highest it reaches over that column,
// joined up with the column before it. A long series is decimated; a short
// one's line is followed between its values; one value is level all along.
// So a series of any length is drawn alike, one upright stroke per column.
std::vector<ZQMetricsGraphColumn> traceSeries(const std::vector<double>& values, int columns);

struct ZQMetricsGraphParams {
  engine::view::KeyPtr key{};
  double width = 100;
  double height = 28;
  // Oldest first.
  std::vector<double> values{};
  // A value in the series' unit ("1.5 GB", "12 jobs").
  std::function<std::string(double)> valueText{};
  // The times of the oldest and the newest value ("14:07:09"); empty: none.
  std::string startTime{};
  std::string endTime{};
  engine::view::Color lineColor = engine::view::Color::rgb(0x1E88E5);
  engine::view::Color backgroundColor = engine::view::Color::rgb(0xF5F5F5);
};

// Paints the graph into a w × h area.
void paintMetricsGraph(cairo_t* cr, const ZQMetricsGraphParams& params, double w, double h);

class ZQMetricsGraph final : public engine::view::ParamsView<ZQMetricsGraph, ZQMetricsGraphParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
