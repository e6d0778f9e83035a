/*
 * Draws a scroll view with a vertical bar over it and keeps the two in step. Controller
 * notifications update the thumb in axis_, while presses and drags on the bar turn pointer
 * positions into content offsets through the geometry functions and send them back to the
 * controller. axis_ is the state shared by both directions, and dragging_ decides which of them
 * sets the thumb's offset. ZQScrollContainerV2State supplies the controllers and the colours.
 */
#include "ui/kit/shell/two_axis_scroll.h"

#include <chrono>

#include "core/extensions/color_extension.h"
#include "engine/view/animation.h"
#include "engine/view/interaction_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "ui/kit/shell/two_axis_scroll_geometry.h"
#include "ui/kit/shell/zq_build_context_extension.h"
#include "ui/kit/shell/zq_clickable.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {

namespace ev = engine::view;
namespace geo = TwoAxisScrollGeometry;

// Anything but hoverShow is written as alwaysDim, so a new enumerator needs its own case here; the
// same holds for the overload below.
std::string toString(ScrollThumb thumb) {
  return thumb == ScrollThumb::hoverShow ? "ScrollThumb.hoverShow" : "ScrollThumb.alwaysDim";
}

std::string toString(ScrollTrackBehaviour behaviour) {
  return behaviour == ScrollTrackBehaviour::onHover ? "ScrollTrackBehaviour.onHover" : "ScrollTrackBehaviour.hidden";
}

namespace {

// The track's fill and line while the pointer is over it.
constexpr ev::Color kHoveredTrackFill{0, 0, 0, 0.03};
constexpr ev::Color kHoveredTrackLine{0, 0, 0, 0.0851};
// The track is this much wider than the thumb.
constexpr double kTrackAllowance = 2.8;

// Holds the bar's state between builds: scroll notifications, hovering and dragging change it, and
// build only reads it.
class TwoAxisScrollState final : public ev::State<TwoAxisScroll> {
 public:
  void initState() override {
    // Taken once: the controllers belong to the caller.
    horizontalController_ = view().params.horizontalController;
    verticalController_ = view().params.verticalController;
    vertical_.listen(verticalController_, guard().bind([this] { onVerticalScrolled(); }));
    horizontal_.listen(horizontalController_, guard().bind([this] {
      if (!view().params.horizontal) setState();
    }));
    // Each step of the animation places the content between the two stored ends: from 100 to 500,
    // a value of 0.25 gives 200. The position is checked each time because the scroll view may
    // have detached while the animation runs.
    scrolling_.addListener([this] {
      if (!hasPosition()) return;
      verticalController_->jumpTo(scrollFrom_ + (scrollTo_ - scrollFrom_) * scrolling_.value());
    });
    // The first measurement, once the content has been laid out.
    postFrameCallback([this] { onVerticalScrolled(); });
  }

  // The animation and both bindings call back into this state, so they are ended here. The
  // controllers themselves are left to their owner.
  void dispose() override {
    scrolling_.stop();
    vertical_.reset();
    horizontal_.reset();
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    const TwoAxisScrollParams& p = view().params;
    // The scroll view takes a single controller, and the vertical one wins when both axes are on.
    // Its own scroll bars are off because the bar is drawn here.
    ev::ViewPtr content = ev::ScrollView({.child = ev::Padding({.padding = p.design.padding, .child = p.child}),
                                          .horizontal = p.horizontal,
                                          .vertical = p.vertical,
                                          .controller = p.vertical ? verticalController_ : horizontalController_,
                                          .showScrollbars = false});
    // The bar comes after the content so that it lies on top; a null child stands for no bar.
    return ev::Stack({.children = {content, p.vertical && geo::barsShown(axis_) ? verticalBar() : nullptr}});
  }

 private:
  bool hasPosition() const { return verticalController_ && verticalController_->hasClients(); }

  // Dereferences the vertical controller, so callers check hasPosition() first.
  TwoAxisScrollMetrics metrics() const {
    return {.viewport = verticalController_->viewportExtent(),
            .maxExtent = verticalController_->maxOffset(),
            .pixels = verticalController_->offset()};
  }

  // The thumb follows the content; the stored lengths follow the content's
  // and the view's size (a notification comes with every change of either).
  void onVerticalScrolled() {
    if (!hasPosition()) return;
    const TwoAxisScrollMetrics m = metrics();
    // Kept for the comparison at the end, so that a notification which changes nothing asks for no
    // rebuild.
    const TwoAxisScrollAxisState before = axis_;
    // During a drag the thumb's offset belongs to geo::drag. The jumps it causes are notified here
    // as well, and recomputing the offset would overwrite the dragged one.
    if (!dragging_) axis_.thumbOffset = geo::thumbOffsetFor(m);
    const geo::SyncResult sync = geo::synchronise(axis_, m);
    if (sync.jumpTo) verticalController_->jumpTo(*sync.jumpTo);
    if (axis_ != before || sync.changes > 0) setState();
  }

  void setHovered(bool hovered) {
    // Only a real change asks for a rebuild.
    if (axis_.hovered == hovered) return;
    setState([&] { axis_.hovered = hovered; });
  }

  // A press on the thumb starts a drag; on the track beside it, pages.
  void onPointerDown(const ev::PointerEvent& e) {
    if (e.button != 1 || !hasPosition()) return;
    // Both ends count as the thumb: with offset 40 and length 60, a press at 40 or at 100 starts a
    // drag, and one at 101 pages.
    if (e.y >= axis_.thumbOffset && e.y <= axis_.thumbOffset + axis_.thumbLength) {
      dragging_ = true;
      // The first move is measured from the press: pressed at 50 and moved to 58, the drag
      // advances by 8.
      lastDragY_ = e.y;
      return;
    }
    const TwoAxisScrollMetrics m = metrics();
    // The thumb goes with the content as it scrolls there.
    TwoAxisScrollAxisState moved = axis_;
    // trackClick works on the copy, and only its target is used; without a target nothing scrolls.
    if (auto target = geo::trackClick(moved, m, e.y)) {
      // The start is the current offset, so a click during a running animation continues from
      // where the content is. Both ends are stored before the rewind: a step at value 0 then lands
      // on the current offset and not on an earlier start.
      scrollFrom_ = m.pixels;
      scrollTo_ = *target;
      scrolling_.setProgress(0);
      scrolling_.forward();
    }
  }

  void onPointerMove(const ev::PointerEvent& e) {
    if (!dragging_ || !hasPosition()) return;
    // The distance is counted from the last move, not from the press, so lastDragY_ must be
    // updated on each event.
    const double delta = e.y - lastDragY_;
    lastDragY_ = e.y;
    const auto target = geo::drag(axis_, metrics(), delta);
    if (target) verticalController_->jumpTo(*target);
    // Rebuilds even without a target, because the drag works on axis_ and onVerticalScrolled is
    // called only through the controller.
    setState();
  }

  ev::ViewPtr verticalBar() {
    const TwoAxisScrollParams& p = view().params;
    const TwoAxisScrollTrack& track = p.verticalTrack;
    const bool hovered = axis_.hovered;
    const double thickness = hovered ? track.hoverThickness : track.thickness;
    const bool hiddenTrack = track.behaviour == ScrollTrackBehaviour::hidden;
    // A hovered thumb is bright except when it is alwaysDim on a hidden track; alwaysDim on an
    // onHover track still brightens.
    const bool bright = hovered && !(track.thumb == ScrollThumb::alwaysDim && hiddenTrack);
    // A hidden track is made transparent rather than left out, so the strip keeps its structure in
    // both behaviours.
    const ev::Color fill = !hiddenTrack && hovered ? kHoveredTrackFill : kTransparentColor;
    const ev::Color line = !hiddenTrack && hovered ? kHoveredTrackLine : kTransparentColor;

    ev::ViewPtr trackBox = ev::DecoratedBox({.key = ev::key(TwoAxisScroll::kVerticalTrackKey),
                                             .color = fill,
                                             .borderColor = line,
                                             .borderWidth = 0.8,
                                             .sides = {.top = false, .right = false, .bottom = false},
                                             .padding = {.left = 2, .right = 2}});
    // The drawn height has a lower bound, so the thumb stays visible when very long content makes
    // its computed length tiny.
    ev::ViewPtr thumb = ev::Positioned(
        {.top = axis_.thumbOffset,
         .right = 1,
         .width = thickness,
         .height = std::max(axis_.thumbLength, geo::kMinimumThumbLength),
         .child = ev::DecoratedBox({.key = ev::key(TwoAxisScroll::kVerticalThumbKey),
                                    .color = bright ? p.hoverColor : p.dimColor,
                                    .radius = track.radius})});
    // One region for the track and the thumb on it: the drag is followed in
    // the track's coordinates, which do not move with the thumb.
    ev::ViewPtr strip = ev::Gesture({.child = ev::Stack({.children = {trackBox, thumb}}),
                                     .onPointerDown = [this](const ev::PointerEvent& e) { onPointerDown(e); },
                                     .onPointerMove = [this](const ev::PointerEvent& e) { onPointerMove(e); },
                                     .onPointerUp = [this](const ev::PointerEvent&) { dragging_ = false; }});
    // The strip spans the full height and is wider than the thumb by the allowance. With the
    // default track it is 8.8 wide, and 12.8 while hovered.
    return ev::Positioned({.top = 0,
                           .right = 0,
                           .bottom = 0,
                           .width = thickness + kTrackAllowance,
                           .child = shell::ZQClickable::clickable(strip, [this](bool on) { setHovered(on); })});
  }

  std::shared_ptr<ev::ScrollController> horizontalController_;
  std::shared_ptr<ev::ScrollController> verticalController_;
  ev::ListenerBinding<ev::ScrollController> vertical_;
  ev::ListenerBinding<ev::ScrollController> horizontal_;
  TwoAxisScrollAxisState axis_;
  bool dragging_ = false;
  // Meaningful only while dragging_ is true; each press on the thumb sets it afresh.
  double lastDragY_ = 0;
  // A click on the track scrolls in 300 ms, linearly.
  ev::AnimationController scrolling_{*this, {.duration = std::chrono::milliseconds(300), .curve = ev::Curve::linear}};
  // The ends of the scroll started by a track click, as content offsets; they stay fixed while the
  // animation runs.
  double scrollFrom_ = 0;
  double scrollTo_ = 0;
};

// Rebuilds the preset from the current theme, while the controllers stay the same from build to
// build.
class ZQScrollContainerV2State final : public ev::State<ZQScrollContainerV2> {
 public:
  ev::ViewPtr build(ev::BuildContext& context) override {
    const ZQShellStyle& style = ZQShellTheme::of(context);
    // Used for both the hovered and the normal state, so the bar does not widen under the pointer.
    // A scaling of 1.5 gives a thickness of 10.5 and a radius of 6.
    const double thickness = 7 * style.metrics.scaling;
    const TwoAxisScrollTrack track{.thumb = ScrollThumb::hoverShow,
                                   .behaviour = ScrollTrackBehaviour::hidden,
                                   .hoverThickness = thickness,
                                   .thickness = thickness,
                                   .radius = 4 * style.metrics.scaling};
    const Color primary = ZQBuildContextExtension::colorScheme(context).primary;
    return TwoAxisScroll::make({.child = view().params.child,
                                .design = {.physics = view().params.physics},
                                .horizontalController = horizontal_,
                                .verticalController = vertical_,
                                .verticalTrack = track,
                                .horizontalTrack = track,
                                .hoverColor = primary,
                                .dimColor = ColorExtension::scaleAlpha(primary, 0.25),
                                .horizontal = view().params.horizontal,
                                .vertical = view().params.vertical});
  }

 private:
  // Owned here; they end with the state.
  std::shared_ptr<ev::ScrollController> horizontal_ = std::make_shared<ev::ScrollController>();
  // The controllers are made with the state and not in build: TwoAxisScrollState takes them only
  // in initState, so it would go on listening to the first pair if later builds passed new ones.
  std::shared_ptr<ev::ScrollController> vertical_ = std::make_shared<ev::ScrollController>();
};

}  // namespace

std::unique_ptr<ev::StateBase> TwoAxisScroll::createState() const { return std::make_unique<TwoAxisScrollState>(); }

ev::ViewPtr ZQScrollContainerV2::make(ZQScrollContainerV2Params params) {
  return std::make_shared<const ZQScrollContainerV2>(std::move(params));
}

std::unique_ptr<ev::StateBase> ZQScrollContainerV2::createState() const {
  return std::make_unique<ZQScrollContainerV2State>();
}

}  // namespace tavrix
