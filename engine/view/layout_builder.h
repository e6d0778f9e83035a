#pragma once

// Builds its child from the space it is given, to choose a layout by the size
// there is (side by side when wide, one above the other when narrow):
//
//   LayoutBuilder({.builder = [](BuildContext&, Size size) -> ViewPtr {
//     return size.width >= 720 ? Row({...}) : Column({...});
//   }})
//
// The builder runs once the view has been laid out (nothing is shown before),
// and again whenever its size changes, its parent rebuilds it, or an inherited
// scope the builder read changes. A back end that lays out rebuilds it within
// that layout, before anything is painted. When a new child changes the size
// it was built for (a child that makes the view wider in a row), the view is
// built for the new size too, but never twice for one size until its size
// holds still: a child whose size flips the layout back and forth settles.

#include <functional>
#include <optional>
#include <vector>

#include "engine/view/element.h"

namespace engine::view {

struct LayoutBuilderParams {
  KeyPtr key{};
  std::function<ViewPtr(BuildContext&, Size size)> builder{};
};
class LayoutBuilderView final : public View {
 public:
  explicit LayoutBuilderView(LayoutBuilderParams p) : View(p.key), params(std::move(p)) {}
  std::unique_ptr<Element> createElement() const override;
  const LayoutBuilderParams params;
};
ViewPtr LayoutBuilder(LayoutBuilderParams p);

class LayoutBuilderElement final : public SingleChildRenderElement {
 public:
  using SingleChildRenderElement::SingleChildRenderElement;
  // The back end has laid the view out at size; rebuilds when that asks for
  // it. Returns whether the child was rebuilt then (outside a frame's build),
  // so that the back end measures the view again.
  bool layoutSizeChanged(Size size);
  // The size the child was built for; none before the first layout.
  std::optional<Size> builtSize() const { return size_; }

 protected:
  void updateChildren() override;
  void performRebuild() override { updateChildren(); }
  ViewPtr currentChild() const override;

 private:
  std::optional<Size> size_{};
  // The sizes built for since the size last held still.
  std::vector<Size> tried_{};
};

}  // namespace engine::view
