#pragma once

// Where a picture lies in a view that zooms and pans it: plain arithmetic,
// tested without a screen, that the picture view's back end draws by.
//
// The picture (of its natural size) is drawn at `scale()` with its top-left
// corner at `origin()` in the view. The fit scale shows the whole picture;
// a new picture or view size starts at the initial share of it, centred. A
// picture smaller than the view on an axis stays centred on that axis; a
// larger one cannot be panned so far that a gap opens at an edge.
//
//   PictureViewport vp;
//   vp.setSizes({800, 600}, {1600, 1200}, 0.8);   // view, picture, share of the fit
//   vp.zoomAt({400, 300}, 2.0);                  // twice as large, around the point
//   vp.panBy(-50, 0);

#include "engine/view/style.h"

namespace engine::view {

class PictureViewport {
 public:
  // The largest scale, as a multiple of the picture's natural size or of the
  // fit scale, whichever is larger; the smallest, a share of the fit scale.
  static constexpr double kMaxZoom = 8;
  static constexpr double kMinShareOfFit = 0.25;

  // Starts over at initialShare times the fit scale, centred, when a size
  // changed; keeps scale and place otherwise.
  void setSizes(Size view, Size picture, double initialShare = 1);

  Size view() const { return view_; }
  Size picture() const { return picture_; }
  double scale() const { return scale_; }
  Point origin() const { return origin_; }
  // The scale at which the whole picture fits in the view; 1 without sizes.
  double fitScale() const;
  // Whether the picture is shown no larger than its fit scale: a sideways
  // drag then turns the page instead of panning.
  bool atOrBelowFit() const { return scale_ <= fitScale() * 1.0001; }

  // Multiplies the scale by factor, keeping the picture's point under at in
  // place; the scale stays within its bounds.
  void zoomAt(Point at, double factor);
  void panBy(double dx, double dy);
  // Back to initialShare of the fit scale, centred.
  void reset(double initialShare = 1);

  // The picture's point shown at a point of the view.
  Point toPicture(Point inView) const;

 private:
  void clamp();

  Size view_{};
  Size picture_{};
  double scale_ = 1;
  Point origin_{};
};

}  // namespace engine::view
