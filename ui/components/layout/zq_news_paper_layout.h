#pragma once

// Lays a list of items out in balanced columns, as a newspaper does: as many
// columns of `columnWidth` as the width allows, filled from left to right,
// evened out by the items' weights (ZQNewsPaperColumns). The columns are
// worked out again whenever the width changes.
//
//   ZQNewsPaperLayout::make({.children = sections, .columnWidth = 300,
//                            .chunkWeight = [](const ViewPtr& s) { return weightOf(s); }})

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/view.h"

namespace tavrix {

enum class ZQNewsPaperLayoutMode { columns };

struct ZQNewsPaperLayoutParams {
  engine::view::KeyPtr key{};
  // Not read: the layout always lays out in columns.
  ZQNewsPaperLayoutMode mode = ZQNewsPaperLayoutMode::columns;
  std::vector<engine::view::ViewPtr> children{};
  double columnWidth = 300;
  std::function<std::int64_t(const engine::view::ViewPtr&)> chunkWeight{};
};

class ZQNewsPaperLayout final : public engine::view::ParamsView<ZQNewsPaperLayout, ZQNewsPaperLayoutParams> {
 public:
  using ParamsView::ParamsView;
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  // The row of columns of the parameters for a width.
  static engine::view::ViewPtr columnsFor(const ZQNewsPaperLayoutParams& params, double width);
};

}  // namespace tavrix
