/*
 * Flows the pages in rows over the width of the canvas and writes each position into the page's
 * offset. A pass reads the offsets of the pass before to find the page that the dragged one lies
 * over, and keeps the two indices of that gap. `pageMoved` runs a pass for each step of a drag and
 * turns the indices into a swap at the drop, so the last pass decides.
 */
#include "editor/canvas/page_layout.h"

#include <algorithm>

#include "editor/lettrix/models/canvas_model.h"
#include "editor/lettrix/models/element_model.h"

namespace tavrix::lettrix {

namespace {
constexpr double kMargin = 10;
constexpr double kGap = 20;
}  // namespace

bool PageLayout::layoutIfNeeded(engine::view::BuildContext& context, CanvasModel& model, Size available) {
  // Only the width decides the flow, so a change of height alone starts no pass.
  if (available.width == model.viewSize.width) return false;
  layout(context, model, available);
  return true;
}

void PageLayout::layout(engine::view::BuildContext& context, CanvasModel& model, Size available) {
  if (model.elementModels().empty()) return;
  const double left = kMargin, top = kMargin, right = available.width - kMargin;
  model.viewSize = available;
  const auto pages = model.elementModels().front()->children();
  auto finish = [&](Size size) {
    contentSize = size;
    model.setLayoutSize(context, size);
  };
  if (pages.empty()) {
    finish({available.width + 20, available.height});
    return;
  }
  if (model.skipLayout()) {
    double bottom = 0;
    for (const auto& p : pages) bottom = std::max(bottom, p->properties().offset.dy + p->properties().size.height);
    finish({available.width + 20, bottom + 20});
    model.setSkipLayout(context);
  }
  const auto selection = model.selected();
  ElementModel* moved = selection.empty() ? nullptr : selection.front().get();
  double x = left, y = top, rowHeight = 0, reserved = 0;
  bool gapPlaced = false;
  const double width = right - left;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    ElementModel& page = *pages[i];
    const auto& p = page.properties();
    if (moved) {
      if (moved == &page) {
        reserved = std::max(available.height, p.offset.dy + p.size.height + 20);
        continue;
      }
      const auto& m = moved->properties();
      const double centre = m.offset.dy + m.size.height / 2;
      // p still holds its place from the pass before, as setOffset comes later. The gap goes
      // before the first page that spans the dragged page's centre in height and ends right of its
      // left edge.
      if (!gapPlaced && m.offset.dx < p.offset.dx + p.size.width && centre >= p.offset.dy &&
          centre <= p.offset.dy + p.size.height) {
        const auto at = std::find_if(pages.begin(), pages.end(), [&](const auto& q) { return q.get() == moved; });
        fromIndex = at == pages.end() ? -1 : static_cast<int>(at - pages.begin());
        toIndex = static_cast<int>(i);
        x += m.size.width + kGap;
        gapPlaced = true;
      }
    }
    const double w = p.size.width, h = p.size.height;
    if (w >= width) {
      if (rowHeight > 0) {
        y += rowHeight + kGap;
        x = left;
        rowHeight = 0;
      }
      page.setOffset(context, {x, y});
      x = left;
      y += h + kGap;
    } else if (x + w > right) {
      // With 1000 available, pages 400 wide and 500 high go to x 10 and 430; a third would reach
      // 1250, past 990, and starts a row at y 10 + 500 + 20 = 530.
      page.setOffset(context, {left, y + rowHeight + kGap});
      y += rowHeight + kGap;
      x = left + w + kGap;
      rowHeight = h;
    } else {
      page.setOffset(context, {x, y});
      x += w + kGap;
      rowHeight = std::max(rowHeight, h);
    }
  }
  // A pass that shows no gap leaves no slot to drop into.
  if (!gapPlaced) fromIndex = toIndex = 0;
  double lowest = 0;
  for (const auto& page : pages) {
    lowest = std::max(lowest, page->properties().offset.dy + page->properties().size.height + 20);
  }
  finish({available.width + 20, y + std::max({available.height, reserved, lowest})});
}

std::optional<PageSwap> PageLayout::pageMoved(engine::view::BuildContext& context, CanvasModel& model,
                                              const std::optional<std::string>& pageId) {
  if (pageId) {
    auto page = model.objectModel(*pageId);
    // The pass takes the dragged page from the selection, not from pageId.
    if (page && page->type() == ElementType::page) layout(context, model, model.viewSize);
    return std::nullopt;
  }
  // A gap is never put at the dragged page's own index, so equal indices mean that the last pass
  // placed none.
  if (fromIndex == toIndex) return std::nullopt;
  return PageSwap{fromIndex, toIndex};
}

}  // namespace tavrix::lettrix
