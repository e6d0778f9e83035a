#pragma once

// The shell's scroll view with scroll bars of its own: a thumb that can be
// dragged, a track that pages by one thumb length when clicked, colours
// that follow the pointer. The content scrolls as any scroll view does
// (wheel, keys); the bars are drawn over its right edge only while the
// content is longer than the view. The arithmetic is in
// two_axis_scroll_geometry.h.
//
// The caller owns the two controllers; the view listens to both and never
// disposes them. Of the horizontal axis the view only scrolls the content
// sideways when it is switched on: it draws no bar for it.
//
// ZQScrollContainerV2 is the preset through which the shell uses it: it owns
// the controllers and colours the bars from the shell's colour scheme.

#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/scroll_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

// How a thumb is coloured: bright while the pointer is over the thumb or its
// track and dim otherwise, or always dim.
enum class ScrollThumb { hoverShow, alwaysDim };
// How a track is drawn: only while the pointer is over it, or never (it
// still reacts to the pointer).
enum class ScrollTrackBehaviour { onHover, hidden };

// "ScrollThumb.hoverShow", "ScrollTrackBehaviour.hidden".
std::string toString(ScrollThumb thumb);
std::string toString(ScrollTrackBehaviour behaviour);

struct TwoAxisScrollTrack {
  ScrollThumb thumb = ScrollThumb::hoverShow;
  ScrollTrackBehaviour behaviour = ScrollTrackBehaviour::onHover;
  // Thumb and track thickness while hovered, and otherwise.
  double hoverThickness = 10;
  double thickness = 6;
  // The thumb's corner radius.
  double radius = 3;
  bool operator==(const TwoAxisScrollTrack&) const = default;
};

// The scroll physics of the content: whether it may be pulled past its
// ends. The desktop's scroll views keep to the range in any case.
enum class TwoAxisScrollPhysics { rangeMaintaining, clamping };

struct TwoAxisScrollDesign {
  engine::view::EdgeInsets padding{};
  TwoAxisScrollPhysics physics = TwoAxisScrollPhysics::rangeMaintaining;
  bool operator==(const TwoAxisScrollDesign&) const = default;
};

struct TwoAxisScrollParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  TwoAxisScrollDesign design{};
  std::shared_ptr<engine::view::ScrollController> horizontalController{};
  std::shared_ptr<engine::view::ScrollController> verticalController{};
  TwoAxisScrollTrack verticalTrack{};
  TwoAxisScrollTrack horizontalTrack{};
  // A bright thumb, and a dim one.
  engine::view::Color hoverColor{};
  engine::view::Color dimColor{};
  bool horizontal = false;
  bool vertical = true;
};

class TwoAxisScroll final
    : public engine::view::ParamsView<TwoAxisScroll, TwoAxisScrollParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The keys of the vertical bar's parts.
  static constexpr const char* kVerticalTrackKey = "cross.scroll.vertical.scroll.track";
  static constexpr const char* kVerticalThumbKey = "cross.scroll.vertical.scroll.thumb";
};

struct ZQScrollContainerV2Params {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
  bool horizontal = false;
  bool vertical = true;
  TwoAxisScrollPhysics physics = TwoAxisScrollPhysics::rangeMaintaining;
};

// A TwoAxisScroll with its own controllers and the shell's look: an
// invisible track, a thumb 7 (times the scheme's scaling) thick in the
// primary colour while hovered and at a quarter of its opacity otherwise.
class ZQScrollContainerV2 final : public engine::view::StatefulView {
 public:
  explicit ZQScrollContainerV2(ZQScrollContainerV2Params params)
      : StatefulView(params.key), params(std::move(params)) {}
  static engine::view::ViewPtr make(ZQScrollContainerV2Params params);
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQScrollContainerV2Params params;
};

}  // namespace tavrix
