#pragma once

// The preview pages of a file, one at a time, drawn with Cairo: each page
// starts at a share of the scale at which it fits (0.8 for the record
// editor), the wheel and the + and - keys zoom (the wheel around the
// pointer), a drag pans a zoomed page, the 0 key goes back to the start
// scale. The owner holds the page shown; a sideways swipe over a page that
// is not zoomed and the Left and Right keys ask for the neighbours through
// onPageChanged, and a new page slides in from its side in slideMillis.
//
//   ZQPreviewGallery::make({.pages = pages_, .page = shown_, .initialShare = 0.8,
//                           .onPageChanged = [this](std::size_t i) { paging_->gotoPage(int(i)); }})
//
// A page whose bytes are on their way shows a small progress circle (its
// share when known), a page that failed or holds no PNG picture an error
// mark, and a page without picture the crossed-out camera. The pages and
// their parameters follow the picture view of the toolkit, so that the
// gallery can be replaced by it.
//
// Where a page lies is ZQGalleryViewport's arithmetic, tested without a
// screen.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQGalleryPage {
  // The encoded picture (PNG); none while it is on its way.
  std::shared_ptr<const std::vector<std::uint8_t>> bytes{};
  // While on the way: the share received, when the total is known.
  std::optional<double> progress{};
  bool failed = false;
  // There is no picture for this page.
  bool placeholder = false;
  bool operator==(const ZQGalleryPage&) const = default;
};

// The scale and place of one page in an area.
struct ZQGalleryViewport {
  double areaWidth = 0, areaHeight = 0;
  double pictureWidth = 0, pictureHeight = 0;
  double initialShare = 1;
  // Times the start scale, and the shift of the picture's centre from the
  // area's centre, in pixels.
  double zoom = 1;
  double panX = 0, panY = 0;

  static constexpr double kMinZoom = 0.25;
  static constexpr double kMaxZoom = 8;

  // The scale at which the whole picture fits.
  double fitScale() const;
  double scale() const { return fitScale() * initialShare * zoom; }
  // The picture's rectangle in the area.
  double left() const;
  double top() const;
  // Zooms by the factor, keeping the picture's point under (x, y) in place.
  void zoomAt(double factor, double x, double y);
  // Moves the picture, as far as a zoomed picture can go: no edge of a
  // picture larger than the area moves inside it; a smaller one stays
  // centred.
  void panBy(double dx, double dy);
  void reset() { zoom = 1, panX = 0, panY = 0; }
  bool zoomed() const { return zoom != 1; }
};

struct ZQPreviewGalleryParams {
  engine::view::KeyPtr key{};
  std::vector<ZQGalleryPage> pages{};
  std::size_t page = 0;
  std::function<void(std::size_t page)> onPageChanged{};
  double initialShare = 1;
  double slideMillis = 500;
  std::optional<engine::view::ColorRef> background{};
};

class ZQPreviewGallery final
    : public engine::view::ParamsView<ZQPreviewGallery, ZQPreviewGalleryParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix
