/*
 * Turns a series of numbers into a small line graph drawn with cairo. ZQMetricsGraph::build hands
 * the view a painter; paintMetricsGraph lays out labels and axes for the area it gets, then asks
 * traceSeries for one low-high range per pixel column, and traceSeries passes a series with more
 * values than columns on to decimateSeries. Scaling to pixels happens in the painting alone: the
 * two series functions know just values and columns, and need no cairo context.
 */
#include "applications/metrics/zq_metrics_graph.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/view/basic_views.h"
#include "engine/view/text_metrics.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

void setColor(cairo_t* cr, ev::Color c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

constexpr ev::Color kAxisColor = ev::Color::rgb(0x9E9E9E);
constexpr ev::Color kLabelColor = ev::Color::rgb(0x424242);

}  // namespace

std::vector<ZQMetricsGraphColumn> decimateSeries(const std::vector<double>& values, int columns) {
  std::vector<ZQMetricsGraphColumn> out;
  const std::size_t n = values.size();
  if (n == 0 || columns < 1) return out;
  // traceSeries calls in here with more values than columns, so this branch serves direct callers.
  // The places run from 0 to 1 in steps of 1/(n-1); a single value sits at 1, the newest end.
  if (n <= static_cast<std::size_t>(columns)) {
    out.reserve(n);
    const double last = n > 1 ? static_cast<double>(n - 1) : 1.0;
    for (std::size_t i = 0; i < n; ++i) out.push_back({n > 1 ? static_cast<double>(i) / last : 1.0, values[i], values[i]});
    return out;
  }
  out.reserve(static_cast<std::size_t>(columns));
  const auto width = static_cast<std::size_t>(columns);
  std::size_t begin = 0;
  for (std::size_t c = 0; c < width; ++c) {
    // With more values than columns each stretch holds at least one value, and the last ends
    // exactly at n. Ten values over four columns end at 2, 5, 7 and 10.
    const std::size_t end = n * (c + 1) / width;
    // Starting from the last value of the stretch before makes neighbouring strokes overlap in
    // height; without it a jump between two columns would leave a gap in the line.
    double low = values[begin > 0 ? begin - 1 : 0], high = low;
    for (std::size_t i = begin; i < end; ++i) {
      low = std::min(low, values[i]);
      high = std::max(high, values[i]);
    }
    out.push_back({width > 1 ? static_cast<double>(c) / static_cast<double>(width - 1) : 1.0, low, high});
    begin = end;
  }
  return out;
}

std::vector<ZQMetricsGraphColumn> traceSeries(const std::vector<double>& values, int columns) {
  const std::size_t n = values.size();
  if (n == 0 || columns < 1) return {};
  if (n > static_cast<std::size_t>(columns)) return decimateSeries(values, columns);
  const auto width = static_cast<std::size_t>(columns);
  std::vector<ZQMetricsGraphColumn> out;
  out.reserve(width);
  // The line at a column's place: the values spread over the columns, the
  // first at the first column and the last at the last.
  const double step = n > 1 && width > 1 ? static_cast<double>(width - 1) / static_cast<double>(n - 1) : 0;
  auto lineAt = [&](double x) {
    // A single value has no slope to follow, and dividing by a step of 0 is avoided.
    if (n == 1 || step == 0) return values.back();
    const double at = std::clamp(x / step, 0.0, static_cast<double>(n - 1));
    // The cap at n - 2 keeps values[i + 1] inside the series when x lands on the last value.
    const auto i = std::min(static_cast<std::size_t>(at), n - 2);
    return values[i] + (values[i + 1] - values[i]) * (at - static_cast<double>(i));
  };
  std::size_t next = 0;  // the first value not yet passed
  double before = lineAt(0);
  for (std::size_t c = 0; c < width; ++c) {
    // Each column spans from the line's height at the previous column to its height here, which
    // joins the strokes.
    const double here = lineAt(static_cast<double>(c));
    double low = std::min(before, here), high = std::max(before, here);
    // The values that lie within the column's stretch of the line.
    while (next < n && static_cast<double>(next) * step <= static_cast<double>(c)) {
      // A peak between two columns would be lost if only the line at whole columns counted. The
      // values 0, 9, 0 over four columns have a step of 1.5: the line is at 6 at columns 1 and 2,
      // and column 2 takes in the 9 that lies at 1.5.
      low = std::min(low, values[next]);
      high = std::max(high, values[next]);
      ++next;
    }
    out.push_back({width > 1 ? static_cast<double>(c) / static_cast<double>(width - 1) : 1.0, low, high});
    before = here;
  }
  return out;
}

void paintMetricsGraph(cairo_t* cr, const ZQMetricsGraphParams& p, double w, double h) {
  setColor(cr, p.backgroundColor);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  const bool roomy = h >= 60;
  const ev::TextStyle labelStyle{.color = kLabelColor, .size = roomy ? 10.0 : 8.0};
  double top = 2, bottom = h - 1, left = 1;
  // The scale's top. An empty series gives 0, and then yOf puts everything on the bottom line
  // instead of dividing by 0.
  const double maxValue = p.values.empty() ? 0 : *std::max_element(p.values.begin(), p.values.end());
  const std::string topText = p.valueText ? p.valueText(maxValue) : std::string();
  if (roomy) {
    // The scale at the left, the times below.
    const std::string zeroText = p.valueText ? p.valueText(0) : std::string();
    const double labelHeight = ev::measureText("0", labelStyle).height;
    // The wider of the two scale texts sets the left margin, so neither runs into the axis.
    left = std::max(ev::measureText(topText, labelStyle).width, ev::measureText(zeroText, labelStyle).width) + 8;
    top = labelHeight / 2 + 2;
    bottom = h - (p.startTime.empty() && p.endTime.empty() ? labelHeight / 2 + 2 : labelHeight + 4);
    ev::drawText(cr, 2, top - labelHeight / 2, topText, labelStyle);
    ev::drawText(cr, 2, bottom - labelHeight / 2, zeroText, labelStyle);
    if (!p.startTime.empty()) ev::drawText(cr, left, bottom + 2, p.startTime, labelStyle);
    if (!p.endTime.empty()) {
      ev::drawText(cr, w - ev::measureText(p.endTime, labelStyle).width - 2, bottom + 2, p.endTime, labelStyle);
    }
  }
  if (!roomy && !topText.empty()) top = ev::measureText(topText, labelStyle).height;  // the scale's top above the line
  // The axes.
  setColor(cr, kAxisColor);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, left + 0.5, top);
  // The half pixel centres a line one pixel wide on a pixel row or column when the coordinate is
  // whole, so it isn't smeared over two.
  cairo_line_to(cr, left + 0.5, bottom + 0.5);
  cairo_line_to(cr, w, bottom + 0.5);
  cairo_stroke(cr);
  // At least one pixel each way, so that an area smaller than its labels still gives traceSeries a
  // column to work with.
  const double plotWidth = std::max(1.0, w - left - 2);
  const double plotHeight = std::max(1.0, bottom - top);
  const auto columns = traceSeries(p.values, static_cast<int>(std::floor(plotWidth)));
  auto yOf = [&](double v) { return maxValue > 0 ? bottom - std::clamp(v / maxValue, 0.0, 1.0) * plotHeight : bottom; };
  setColor(cr, p.lineColor);
  // One upright stroke per pixel column, as pixel-aligned rectangles, for a
  // series of any length.
  for (std::size_t c = 0; c < columns.size(); ++c) {
    // The 0.75 either side gives a level line some body: at a height of 50 the stroke runs from 49
    // to 51.
    const double barTop = std::floor(yOf(columns[c].high) - 0.75);
    cairo_rectangle(cr, std::floor(left + 1) + static_cast<double>(c), barTop, 1,
                    std::max(1.5, std::ceil(yOf(columns[c].low) + 0.75) - barTop));
  }
  cairo_fill(cr);
  // Drawn after the strokes, so the line can't cover the label.
  if (!roomy && !topText.empty()) ev::drawText(cr, left + 3, 0, topText, labelStyle);
}

ev::ViewPtr ZQMetricsGraph::build(ev::BuildContext&) const {
  // The painter holds its own copy of the parameters and so doesn't depend on this view still
  // being there when it paints.
  return ev::Paint({.painter = [p = params](cairo_t* cr, double w, double h) { paintMetricsGraph(cr, p, w, h); },
                    .width = params.width,
                    .height = params.height});
}

}  // namespace tavrix
