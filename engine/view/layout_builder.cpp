#include "engine/view/layout_builder.h"

#include <algorithm>

#include "engine/view/build_owner.h"

namespace engine::view {

ViewPtr LayoutBuilder(LayoutBuilderParams p) { return std::make_shared<LayoutBuilderView>(std::move(p)); }

std::unique_ptr<Element> LayoutBuilderView::createElement() const {
  return std::make_unique<LayoutBuilderElement>(nullptr);
}

bool LayoutBuilderElement::layoutSizeChanged(Size size) {
  if (size_ == size) {
    tried_.clear();
    return false;
  }
  // The child built for an earlier size moved the view here: keep it.
  if (std::find(tried_.begin(), tried_.end(), size) != tried_.end()) return false;
  size_ = size;
  if (!mounted()) return false;
  if (owner().building()) {
    markNeedsBuild();
    return false;
  }
  owner().buildOutsideFrame([this] { updateChildren(); });
  return true;
}

void LayoutBuilderElement::updateChildren() {
  if (!size_ && node()) {
    if (auto bounds = node()->bounds()) size_ = Size{bounds->width, bounds->height};
  }
  if (size_ && std::find(tried_.begin(), tried_.end(), *size_) == tried_.end()) tried_.push_back(*size_);
  SingleChildRenderElement::updateChildren();
}

// The builder runs in a child element of its own, which handles its failures
// and the inherited scopes it reads; it is given a new view (and so rebuilt)
// each time this element builds.
ViewPtr LayoutBuilderElement::currentChild() const {
  if (!size_) return nullptr;
  const auto& builder = static_cast<const LayoutBuilderView&>(view()).params.builder;
  return Builder({.builder = [builder, size = *size_](BuildContext& context) -> ViewPtr {
    return builder ? builder(context, size) : nullptr;
  }});
}

}  // namespace engine::view
