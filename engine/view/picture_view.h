#pragma once

// Pictures shown one at a time, zoomed and panned by the user, and turned
// page by page: the gallery of a document's preview pages and the viewer of
// one image (a gallery of one page). The view draws each picture itself from
// its encoded bytes (PNG, JPEG, GIF, WebP, ... and SVG, drawn sharp at every
// scale), so that a page costs no widget of its own.
//
//   PictureView({.pages = pages_, .page = shown_, .initialShare = 0.8,
//                .onPageChanged = [this](std::size_t i) { setState([&] { shown_ = i; }); }})
//
// The owner holds the page shown: a sideways swipe (a drag while the page is
// shown no larger than it fits) or the Left and Right keys ask for the next
// or previous page through onPageChanged, and for a new `page` the strip of
// pages moves there in `slideMillis`, past the pages between, on the tree's
// frame ticks (PageSlide); a swipe too short to turn springs back. The
// wheel zooms around the pointer, a drag pans a zoomed page, a double click
// or the 0 key goes back to the initial scale, + and - zoom. Each page
// starts at initialShare of the scale at which it fits. Zoom and place are
// kept while the sizes stay.
//
// A page without bytes yet shows a small progress circle (its fraction when
// known); a failed page, or bytes that are no picture, the view's error
// display (a picture of more pixels than the view decodes says so with
// tooLargeText); a placeholder page a picture that says there is no preview. A
// page's title lies over its top edge and moves with it.
// Where the pictures lie is PictureViewport's arithmetic.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/render_view.h"
#include "engine/view/style.h"

namespace engine::view {

struct PicturePage {
  // The encoded picture; none while it is on its way.
  std::shared_ptr<const std::vector<std::uint8_t>> bytes{};
  // While on the way: the share received, when the total is known.
  std::optional<double> progress{};
  // It could not be fetched.
  bool failed = false;
  // There is no picture for this page.
  bool placeholder = false;
  // Drawn over the top of the page, centred, in the view's titleStyle.
  std::string title{};
  bool operator==(const PicturePage&) const = default;
};

struct PictureViewParams {
  KeyPtr key{};
  std::vector<PicturePage> pages{};
  std::size_t page = 0;
  std::function<void(std::size_t page)> onPageChanged{};
  double initialShare = 1;
  double slideMillis = 500;
  std::optional<ColorRef> background{};
  // The style of the pages' titles.
  TextStyle titleStyle{.size = 13, .weight = 600};
  // Shown under the error display of a picture refused for its number of
  // pixels, given its width and height.
  std::function<std::string(long long width, long long height)> tooLargeText{};
};
class PictureViewView final : public LeafRenderView {
 public:
  explicit PictureViewView(PictureViewParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const PictureViewParams params;
};
ViewPtr PictureView(PictureViewParams p);

// An animated picture (an animated GIF, or any picture the desktop reads,
// which then stands still), played frame by frame at its own pace, scaled
// down to fit the area it is given and centred. While playing is false it
// holds the frame it shows. Bytes that are no picture show an error display.
struct AnimatedImageParams {
  KeyPtr key{};
  std::shared_ptr<const std::vector<std::uint8_t>> bytes{};
  bool playing = true;
};
class AnimatedImageView final : public LeafRenderView {
 public:
  explicit AnimatedImageView(AnimatedImageParams p) : LeafRenderView(p.key), params(std::move(p)) {}
  const AnimatedImageParams params;
};
ViewPtr AnimatedImage(AnimatedImageParams p);

}  // namespace engine::view
