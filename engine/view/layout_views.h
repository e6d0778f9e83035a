#pragma once

// Primitive views that place other views: rows, columns, stacks, wraps,
// grids, split views, revealers, padding, fixed sizes, alignment and decorated
// boxes; and the placement views that place a child in its row, column or
// stack (Expanded, Flexible, Spacer, Positioned). Scroll views are in
// scroll_view.h.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/render_view.h"
#include "engine/view/style.h"

namespace engine::view {

// Children side by side (Row) or one above the other (Column), spacing pixels
// apart. Each child gets its natural length along the main axis; the space
// left is shared among the children placed by Expanded and Flexible, by their
// flex factors, and what they leave free is placed by mainAlign. When the
// natural lengths do not fit, the children without flex shrink towards their
// minimum. Across, each child fills the row's height (column's width) or sits
// at its natural size, by crossAlign.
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

// Children on top of each other, the first at the bottom. The stack is as
// large as the largest child that is not positioned; those children fill it
// (wrap one in Align to place it by alignment). A child wrapped in Positioned
// is placed by its distances from the stack's edges and does not size the
// stack. A child lets the pointer through to those below where it has no
// widget of its own that takes input (a button, an input, a Gesture).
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
// A minimum instead lets the child be larger than it, never smaller.
struct SizedBoxParams {
  KeyPtr key{};
  std::optional<double> width{};
  std::optional<double> height{};
  ViewPtr child{};
  std::optional<double> minWidth{};
  std::optional<double> minHeight{};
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

// Placements in a row or column (placed directly in it, or with only views
// that have no widget between): Expanded takes its whole share of the free
// space, flex parts of the sum of the flexible children's flex factors;
// Flexible takes at most its share, as much as its child's natural length
// asks; Spacer is empty expanded space.
struct ExpandedParams {
  KeyPtr key{};
  double flex = 1;
  ViewPtr child{};
};
struct FlexibleParams {
  KeyPtr key{};
  double flex = 1;
  ViewPtr child{};
};
// Expanded is a Flexible of tight fit: one view type, so that a child keeps
// its state when its placement switches between the two.
class FlexibleView final : public PlacementView {
 public:
  FlexibleView(KeyPtr key, FlexPlacement placement, ViewPtr child)
      : PlacementView(std::move(key)), flexPlacement(placement), child_(std::move(child)) {}
  const ViewPtr& child() const override { return child_; }
  Placement placement() const override { return flexPlacement; }
  bool isReadBy(const View& primitiveParent) const override {
    return dynamic_cast<const FlexView*>(&primitiveParent) != nullptr;
  }
  std::string readers() const override { return "a Row or Column"; }
  const FlexPlacement flexPlacement;

 private:
  ViewPtr child_;
};
ViewPtr Expanded(ExpandedParams p);
ViewPtr Flexible(FlexibleParams p);

struct SpacerParams {
  KeyPtr key{};
  double flex = 1;
};
// An Expanded around an empty box.
ViewPtr Spacer(SpacerParams p = {});

// Placement in a stack: distances from the stack's edges and a size, in
// pixels. Given both edges of an axis (left and right), the child spans
// between them; given one, it keeps its width (or its natural width) at that
// distance; given none, it sits at the start.
struct PositionedParams {
  KeyPtr key{};
  std::optional<double> left{}, top{}, right{}, bottom{}, width{}, height{};
  ViewPtr child{};
};
class PositionedView final : public PlacementView {
 public:
  explicit PositionedView(PositionedParams p) : PlacementView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  Placement placement() const override;
  bool isReadBy(const View& primitiveParent) const override {
    return dynamic_cast<const StackView*>(&primitiveParent) != nullptr;
  }
  std::string readers() const override { return "a Stack"; }
  const PositionedParams params;
};
ViewPtr Positioned(PositionedParams p);

// Children in runs from left to right, spacing pixels apart; a child that
// does not fit in the run's width starts the next run, runSpacing pixels
// below. Each child keeps its natural size (at most the wrap's width).
struct WrapParams {
  KeyPtr key{};
  std::vector<ViewPtr> children{};
  double spacing = 0;
  double runSpacing = 0;
};
class WrapView final : public MultiChildRenderView {
 public:
  explicit WrapView(WrapParams p) : MultiChildRenderView(p.key), params(std::move(p)) {}
  const std::vector<ViewPtr>& children() const override { return params.children; }
  const WrapParams params;
};
ViewPtr Wrap(WrapParams p);

// Children in a grid of a fixed number of columns of equal width, filled row
// by row; there are as many rows as the children need, each as high as its
// tallest child. Children fill their cells; spacing is between both rows and
// columns.
struct GridParams {
  KeyPtr key{};
  int columns = 1;
  double spacing = 0;
  std::vector<ViewPtr> children{};
};
class GridView final : public MultiChildRenderView {
 public:
  explicit GridView(GridParams p) : MultiChildRenderView(p.key), params(std::move(p)) {}
  const std::vector<ViewPtr>& children() const override { return params.children; }
  const GridParams params;
};
ViewPtr Grid(GridParams p);

// Two panes side by side (Axis::Horizontal) or one above the other, with a
// divider the user drags. position is the first pane's length in pixels: it
// is applied when the view is created and whenever it differs from the last
// view's (absent: the panes share by their natural sizes); a drag moves the
// divider and reports the new position to onPositionChanged. Neither pane
// becomes shorter than its minimum. The divider is the theme's unless
// dividerWidth is above 0: then it is that wide, in dividerColor, with a grip
// of three short lines across its middle in gripColor.
struct SplitViewParams {
  KeyPtr key{};
  Axis axis = Axis::Horizontal;
  ViewPtr first{};
  ViewPtr second{};
  std::optional<double> position{};
  std::function<void(double position)> onPositionChanged{};
  double firstMinimum = 0;
  double secondMinimum = 0;
  double dividerWidth = 0;
  ColorRef dividerColor{};
  ColorRef gripColor{};
};
class SplitViewView final : public MultiChildRenderView {
 public:
  explicit SplitViewView(SplitViewParams p);
  const std::vector<ViewPtr>& children() const override { return panes_; }
  const SplitViewParams params;

 private:
  std::vector<ViewPtr> panes_{};  // slot 0 the first pane, slot 1 the second
};
ViewPtr SplitView(SplitViewParams p);

// Shows its child while revealed, sliding it in and out (SlideDown: it
// unrolls from the top edge downwards). The child stays mounted while hidden,
// so its state survives.
enum class RevealTransition { SlideDown, SlideUp, SlideRight, SlideLeft };
struct RevealerParams {
  KeyPtr key{};
  bool revealed = false;
  ViewPtr child{};
  RevealTransition transition = RevealTransition::SlideDown;
  int durationMs = 250;
};
class RevealerView final : public SingleChildRenderView {
 public:
  explicit RevealerView(RevealerParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const RevealerParams params;
};
ViewPtr Revealer(RevealerParams p);

// Tells the size its child is laid out at: onSize runs after the frame in
// which the size first showed or changed (never during layout, so it may
// rebuild), and once with nothing when the child goes. The observer itself
// takes exactly its child's size.
struct SizeObserverParams {
  KeyPtr key{};
  std::function<void(std::optional<Size>)> onSize{};
  ViewPtr child{};
};
class SizeObserverView final : public SingleChildRenderView {
 public:
  explicit SizeObserverView(SizeObserverParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const SizeObserverParams params;
};
ViewPtr SizeObserver(SizeObserverParams p);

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

// Centres its child from top to bottom, or, while it is higher than
// tallerThan, in a band `band` high at its top; across, the child fills it.
// Stretched beside a control, a label so stands level with the control's
// middle, or with the first line of a tall one (a text area of many lines),
// without waiting for a second layout.
struct BandAlignParams {
  KeyPtr key{};
  double band = 0;
  double tallerThan = 0;
  ViewPtr child{};
};
class BandAlignView final : public SingleChildRenderView {
 public:
  explicit BandAlignView(BandAlignParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const BandAlignParams params;
};
ViewPtr BandAlign(BandAlignParams p);

// A background, a border and rounded corners around the child, with padding
// between the border and the child, and a shadow; colours may be theme
// colours (themeColor("surface")). The border is drawn on the given sides
// only, and the radius rounds the given corners only. Give the box its
// padding rather than a Padding child: one widget less.
struct DecoratedBoxParams {
  KeyPtr key{};
  std::optional<ColorRef> color{};
  std::optional<ColorRef> borderColor{};
  double borderWidth = 0;
  BorderSides sides{};
  double radius = 0;
  Corners corners{};
  std::optional<BoxShadow> shadow{};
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

// Draws its child at an opacity from 0 (invisible) to 1 (as it is). With
// ignoreInput the child takes no input at all: no clicks, no keys, no focus
// (it keeps its colours: the desktop theme's look of disabled controls is
// left to the controls). Keep the view in place and change its values, so
// that the child keeps its state when it is dimmed or blocked.
struct OpacityParams {
  KeyPtr key{};
  double opacity = 1;
  bool ignoreInput = false;
  ViewPtr child{};
};
class OpacityView final : public SingleChildRenderView {
 public:
  explicit OpacityView(OpacityParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const OpacityParams params;
};
ViewPtr Opacity(OpacityParams p);

}  // namespace engine::view
