#pragma once

// Panes side by side with grips between them that the user drags. The
// controller keeps the panes' weights (shares of the width, summing to 1);
// a drag changes the two weights beside the grip and calls onWeightsChanged.
//
//   auto split = std::make_shared<ZQSplitViewController>(std::vector<double>{0.3, 0.7});
//   ZQSplitView::make({.controller = split, .children = {list, details}})

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQSplitViewController {
 public:
  // Equal shares for `count` panes; given weights are scaled to sum to 1.
  explicit ZQSplitViewController(std::size_t count = 2);
  explicit ZQSplitViewController(std::vector<double> weights);

  const std::vector<double>& weights() const { return weights_; }
  // The weights for `count` panes: the held ones, or equal shares when the
  // number of panes changed.
  std::vector<double> weightsFor(std::size_t count) const;
  // Moves the grip after pane `index` to `position` (pixels from the start of
  // that pane) in a width of `width`: the pane and the next one share their
  // weight anew, neither below `minimum` pixels.
  void moveGrip(std::size_t index, double position, double width, double minimum = 0);

 private:
  std::vector<double> weights_;
};

struct ZQSplitViewParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<ZQSplitViewController> controller{};
  std::function<void()> onWeightsChanged{};
  std::vector<engine::view::ViewPtr> children{};
};

class ZQSplitView final : public engine::view::ParamsView<ZQSplitView, ZQSplitViewParams> {
 public:
  static constexpr double kGripWidth = 20.0 / 3;
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
};

}  // namespace tavrix
