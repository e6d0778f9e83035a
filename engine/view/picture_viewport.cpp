/*
 * Maps a picture point to the view as origin plus point times scale; toPicture inverts that. A new
 * size goes through reset, while zooming and panning start from the current state. All three set
 * the origin freely and end in clamp(), which pulls it back within bounds for the scale just set.
 */
#include "engine/view/picture_viewport.h"

#include <algorithm>

namespace engine::view {

double PictureViewport::fitScale() const {
  if (view_.width <= 0 || view_.height <= 0 || picture_.width <= 0 || picture_.height <= 0) return 1;
  return std::min(view_.width / picture_.width, view_.height / picture_.height);
}

void PictureViewport::setSizes(Size view, Size picture, double initialShare) {
  if (view == view_ && picture == picture_) return;
  view_ = view;
  picture_ = picture;
  reset(initialShare);
}

void PictureViewport::reset(double initialShare) {
  scale_ = fitScale() * initialShare;
  origin_ = {(view_.width - picture_.width * scale_) / 2, (view_.height - picture_.height * scale_) / 2};
  clamp();
}

void PictureViewport::zoomAt(Point at, double factor) {
  if (factor <= 0) return;
  const Point fixed = toPicture(at);
  const double fit = fitScale();
  // With a fit scale of 0.5 the scale runs from 0.125 to 8; with 4, from 1 to 32.
  const double next = std::clamp(scale_ * factor, fit * kMinShareOfFit, std::max(kMaxZoom, fit * kMaxZoom));
  scale_ = next;
  origin_ = {at.x - fixed.x * scale_, at.y - fixed.y * scale_};
  clamp();
}

void PictureViewport::panBy(double dx, double dy) {
  origin_.x += dx;
  origin_.y += dy;
  clamp();
}

Point PictureViewport::toPicture(Point inView) const {
  return {(inView.x - origin_.x) / scale_, (inView.y - origin_.y) / scale_};
}

void PictureViewport::clamp() {
  auto axis = [](double& origin, double viewLength, double drawnLength) {
    if (drawnLength <= viewLength) {
      origin = (viewLength - drawnLength) / 2;
    } else {
      // 1000 drawn pixels in a view of 800 allow an origin from -200 to 0.
      origin = std::clamp(origin, viewLength - drawnLength, 0.0);
    }
  };
  axis(origin_.x, view_.width, picture_.width * scale_);
  axis(origin_.y, view_.height, picture_.height * scale_);
}

}  // namespace engine::view
