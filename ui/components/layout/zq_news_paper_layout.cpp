/*
 * Turns a list of views into a row of columns once the available width is known. The layout
 * builder supplies the width, the column helper returns chunks of indices, and each chunk becomes
 * one column of the matching children.
 */
#include "ui/components/layout/zq_news_paper_layout.h"

#include "engine/view/layout_builder.h"
#include "engine/view/layout_views.h"
#include "ui/components/layout/zq_news_paper_columns.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr ZQNewsPaperLayout::columnsFor(const ZQNewsPaperLayoutParams& params, double width) {
  std::vector<std::int64_t> weights;
  weights.reserve(params.children.size());
  // Without a weight function each child counts 1, so balancing goes by the number of items.
  for (const auto& child : params.children) weights.push_back(params.chunkWeight ? params.chunkWeight(child) : 1);
  const auto chunks = ZQNewsPaperColumns::balanced(weights, ZQNewsPaperColumns::columnCount(width, params.columnWidth));
  std::vector<ev::ViewPtr> columns;
  for (const auto& chunk : chunks) {
    std::vector<ev::ViewPtr> items;
    for (std::size_t i : chunk) items.push_back(params.children[i]);
    columns.push_back(ev::Column({.children = std::move(items), .crossAlign = ev::CrossAlign::Start}));
  }
  return ev::Row({.children = std::move(columns), .spacing = 20, .crossAlign = ev::CrossAlign::Start});
}

ev::ViewPtr ZQNewsPaperLayout::build(ev::BuildContext&) const {
  // The builder holds a copy of the parameters, so it does not depend on this view still existing
  // when it runs.
  return ev::LayoutBuilder(
      {.builder = [p = params](ev::BuildContext&, ev::Size size) { return columnsFor(p, size.width); }});
}

}  // namespace tavrix
