#pragma once

// A virtualised list of rows of one fixed height: only the rows in (or near)
// the visible part exist as elements and widgets, so a list of a hundred
// thousand rows costs what its window shows.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>

#include "engine/view/element.h"

namespace engine::view {

struct ListViewParams {
  KeyPtr key{};
  std::size_t itemCount = 0;
  double itemExtent = 24;  // height of every row, in pixels
  std::function<ViewPtr(BuildContext&, std::size_t index)> itemBuilder{};
  // Rows built beyond each end of the visible range.
  std::size_t overscan = 4;
};
class VirtualListView final : public View {
 public:
  explicit VirtualListView(ListViewParams p) : View(p.key), params(std::move(p)) {}
  std::unique_ptr<Element> createElement() const override;
  const ListViewParams params;
};
ViewPtr ListView(ListViewParams p);

// Keeps the elements of the rows in the visible range; the back end reports
// the range as the list scrolls or resizes. The slot of a row is its index.
class VirtualListElement final : public RenderElement {
 public:
  using RenderElement::RenderElement;
  const ListViewParams& params() const { return static_cast<const VirtualListView&>(view()).params; }

  // The rows first to last (exclusive) are visible; builds them at the next frame.
  void setVisibleRange(std::size_t first, std::size_t last);
  std::size_t builtFirst() const { return first_; }
  std::size_t builtLast() const { return last_; }
  std::size_t builtCount() const { return items_.size(); }
  void visitChildren(const std::function<void(Element&)>& fn) override;

 protected:
  void updateChildren() override;
  void unmountChildren() override;
  void performRebuild() override { syncItems(false); }

 private:
  void syncItems(bool rebuildAll);

  std::map<std::size_t, std::unique_ptr<Element>> items_{};
  std::size_t visibleFirst_ = 0, visibleLast_ = 0;
  std::size_t first_ = 0, last_ = 0;
};

}  // namespace engine::view
