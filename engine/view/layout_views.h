#pragma once

// Primitive views that place other views: rows, columns, stacks, padding,
// fixed sizes, expansion, alignment, decorated boxes and scroll views.

#include <optional>
#include <vector>

#include "engine/view/render_view.h"
#include "engine/view/style.h"

namespace engine::view {

struct FlexParams {
  KeyPtr key{};
  std::vector<ViewPtr> children{};
  double spacing = 0;
  MainAlign mainAlign = MainAlign::Start;
  CrossAlign crossAlign = CrossAlign::Stretch;
};
class FlexView final : public MultiChildRenderView {
 public:
  FlexView(Axis axis, FlexParams p) : MultiChildRenderView(p.key), axis(axis), params(std::move(p)) {}
  const std::vector<ViewPtr>& children() const override { return params.children; }
  const Axis axis;
  const FlexParams params;
};
ViewPtr Row(FlexParams p);
ViewPtr Column(FlexParams p);

// The first child sizes the stack; the others lie on top of it, filling it.
struct StackParams {
  KeyPtr key{};
  std::vector<ViewPtr> children{};
};
class StackView final : public MultiChildRenderView {
 public:
  explicit StackView(StackParams p) : MultiChildRenderView(p.key), params(std::move(p)) {}
  const std::vector<ViewPtr>& children() const override { return params.children; }
  const StackParams params;
};
ViewPtr Stack(StackParams p);

struct PaddingParams {
  KeyPtr key{};
  EdgeInsets padding{};
  ViewPtr child{};
};
class PaddingView final : public SingleChildRenderView {
 public:
  explicit PaddingView(PaddingParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const PaddingParams params;
};
ViewPtr Padding(PaddingParams p);

// A fixed width, height or both (in pixels); without a child, empty space.
struct SizedBoxParams {
  KeyPtr key{};
  std::optional<double> width{};
  std::optional<double> height{};
  ViewPtr child{};
};
class SizedBoxView final : public SingleChildRenderView {
 public:
  explicit SizedBoxView(SizedBoxParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const SizedBoxParams params;
};
ViewPtr SizedBox(SizedBoxParams p);
// An empty box of zero size.
ViewPtr Empty();

// Takes the free space of the row or column it is in.
struct ExpandedParams {
  KeyPtr key{};
  ViewPtr child{};
};
class ExpandedView final : public SingleChildRenderView {
 public:
  explicit ExpandedView(ExpandedParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const ExpandedParams params;
};
ViewPtr Expanded(ExpandedParams p);

// Places the child at a fraction of the free space (0 start, 0.5 centre, 1 end).
struct AlignParams {
  KeyPtr key{};
  double x = 0.5;
  double y = 0.5;
  ViewPtr child{};
};
class AlignView final : public SingleChildRenderView {
 public:
  explicit AlignView(AlignParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const AlignParams params;
};
ViewPtr Align(AlignParams p);
ViewPtr Center(ViewPtr child);

// A background, a border and rounded corners around the child, with padding
// between the border and the child; colours may be theme colours
// (themeColor("surface")). Give the box its padding rather than a Padding
// child: one widget less.
struct DecoratedBoxParams {
  KeyPtr key{};
  std::optional<ColorRef> color{};
  std::optional<ColorRef> borderColor{};
  double borderWidth = 0;
  double radius = 0;
  EdgeInsets padding{};  // inside the border
  ViewPtr child{};
};
class DecoratedBoxView final : public SingleChildRenderView {
 public:
  explicit DecoratedBoxView(DecoratedBoxParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const DecoratedBoxParams params;
};
ViewPtr DecoratedBox(DecoratedBoxParams p);

struct ScrollViewParams {
  KeyPtr key{};
  ViewPtr child{};
  bool horizontal = false;
  bool vertical = true;
};
class ScrollViewView final : public SingleChildRenderView {
 public:
  explicit ScrollViewView(ScrollViewParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const ScrollViewParams params;
};
ViewPtr ScrollView(ScrollViewParams p);

}  // namespace engine::view
