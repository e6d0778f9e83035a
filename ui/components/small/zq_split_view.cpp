/*
 * Lays out panes in a row of nested two-way splits whose sizes come from shared weights. Each
 * split turns its pane's weight into pixels when its width is known, and a drag turns the pixels
 * back into weights in the controller before the caller is told. The weights are shares of the
 * whole row, so an inner split must first scale its own width up to that of the row.
 */
#include "ui/components/small/zq_split_view.h"

#include <algorithm>
#include <numeric>

#include "colours/models/color.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix {

namespace ev = engine::view;

namespace {

constexpr std::uint32_t kGripColor = 0xFFCFD8DC;

// Negative weights count as zero: {2, -1, 6} becomes {0.25, 0, 0.75}. When nothing positive is
// left to divide by, the panes get equal shares, so {0, 0} becomes {0.5, 0.5}; an empty list stays
// empty.
std::vector<double> normalized(std::vector<double> weights) {
  for (auto& w : weights) w = std::max(w, 0.0);
  const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
  if (sum <= 0) return std::vector<double>(weights.size(), weights.empty() ? 0 : 1.0 / static_cast<double>(weights.size()));
  for (auto& w : weights) w /= sum;
  return weights;
}

}  // namespace

ZQSplitViewController::ZQSplitViewController(std::size_t count)
    : weights_(count, count ? 1.0 / static_cast<double>(count) : 0) {}

ZQSplitViewController::ZQSplitViewController(std::vector<double> weights) : weights_(normalized(std::move(weights))) {}

std::vector<double> ZQSplitViewController::weightsFor(std::size_t count) const {
  if (weights_.size() == count) return weights_;
  // The equal shares are only returned; the held weights stay as they are.
  return std::vector<double>(count, count ? 1.0 / static_cast<double>(count) : 0);
}

void ZQSplitViewController::moveGrip(std::size_t index, double position, double width, double minimum) {
  // The last pane has no grip after it, and a width of zero would be divided by below.
  if (index + 1 >= weights_.size() || width <= 0) return;
  const double pair = (weights_[index] + weights_[index + 1]) * width;
  // Halving the pair keeps the lower bound from passing the upper one, which std::clamp requires.
  // With a pair of 80 and a minimum of 50, both panes get 40.
  const double low = std::min(minimum, pair / 2);
  const double first = std::clamp(position, low, pair - low);
  // The pair's sum is kept, so the other panes do not move: {0.5, 0.3, 0.2} with grip 0 dragged to
  // 600 of 1000 becomes {0.6, 0.2, 0.2}.
  weights_[index] = first / width;
  weights_[index + 1] = (pair - first) / width;
}

// Two panes are one split; more nest: the first pane beside a split of the
// rest, each split reading its weights from the controller.
ev::ViewPtr ZQSplitView::build(ev::BuildContext& context) const {
  const auto& children = params.children;
  if (children.empty()) return ev::Empty();
  if (children.size() == 1) return children.front();
  // A controller made here belongs to this build alone; pass one in to keep dragged weights across
  // rebuilds.
  auto controller = params.controller ? params.controller : std::make_shared<ZQSplitViewController>(children.size());
  auto changed = params.onWeightsChanged;
  const std::size_t count = children.size();
  // Grips 20/3 wide in light grey, their grip lines in the primary colour.
  const ev::ColorRef gripLines = ZQMaterialTheme::of(context).colors.primary;

  // Runs only during this call, so it may capture by reference. The layout builder inside it lives
  // on in the returned view and therefore copies what it needs.
  std::function<ev::ViewPtr(std::size_t)> from = [&](std::size_t index) -> ev::ViewPtr {
    if (index + 1 == count) return children[index];
    auto rest = from(index + 1);
    auto pane = children[index];
    return ev::LayoutBuilder({.builder = [controller, changed, count, index, pane, rest, gripLines](ev::BuildContext&,
                                                                                                  ev::Size size) {
      const auto weights = controller->weightsFor(count);
      double restShare = 0;
      for (std::size_t i = index; i < count; ++i) restShare += weights[i];
      // Scales this split's width to that of the whole row. With weights {0.5, 0.3, 0.2}, the
      // split at index 1 has a share of 0.5; if it is 500 wide, the total is 1000 and its pane
      // gets 300. When the remaining weights are all zero, the plain width avoids a division by
      // zero.
      const double total = restShare > 0 ? size.width / restShare : size.width;
      return ev::SplitView({.first = pane,
                            .second = rest,
                            .position = weights[index] * total,
                            .onPositionChanged =
                                [controller, changed, index, total](double position) {
                                  // Uses the same total as the position above, so pixels convert
                                  // back to weights on the same scale. The controller is updated
                                  // first, so the callback sees the new weights.
                                  controller->moveGrip(index, position, total);
                                  if (changed) changed();
                                },
                            .dividerWidth = kGripWidth,
                            .dividerColor = colorFromArgb32(kGripColor),
                            .gripColor = gripLines});
    }});
  };
  return from(0);
}

}  // namespace tavrix
