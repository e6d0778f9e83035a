/*
 * Draws one preview page on a canvas and turns pointer, wheel and key input into zooming, panning
 * or a request for another page. The state keeps decoded pictures by the address of their bytes
 * and viewports by page index, both filled on first use. A page request goes to the owner through
 * onPageChanged; the page shown changes when the owner passes new parameters, which didUpdateView
 * compares with the old ones and may answer with a slide. Painting reads this state, and changes
 * to it reach the screen through repaint_.
 */
#include "applications/slideouts/zq_preview_gallery.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/view/animation.h"
#include "engine/view/canvas_view.h"
#include "engine/view/palette.h"

namespace tavrix {

namespace ev = engine::view;

// ---- Viewport ----

double ZQGalleryViewport::fitScale() const {
  // Without a known size the scale is 1, which avoids a division by zero here and in zoomAt, which
  // divides by scale(). Otherwise the tighter side decides: a 400 by 600 picture in an 800 by 600
  // area gets min(2, 1) = 1.
  if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return 1;
  return std::min(areaWidth / pictureWidth, areaHeight / pictureHeight);
}

// A picture 1000 wide at scale 0.4 takes 400 of an area of 800, so its left edge lies at 200 plus
// the pan.
double ZQGalleryViewport::left() const { return (areaWidth - pictureWidth * scale()) / 2 + panX; }

double ZQGalleryViewport::top() const { return (areaHeight - pictureHeight * scale()) / 2 + panY; }

void ZQGalleryViewport::zoomAt(double factor, double x, double y) {
  const double before = scale();
  zoom = std::clamp(zoom * factor, kMinZoom, kMaxZoom);
  // The ratio comes from the scales and not from the factor, because the clamp may have cut the
  // zoom: at the largest zoom, another step in gives 1 and nothing shifts.
  const double ratio = scale() / before;
  // The point under (x, y) lies (x - centre) from the picture's centre; it
  // stays when the centre moves by that distance times (1 - ratio).
  const double centreX = areaWidth / 2 + panX, centreY = areaHeight / 2 + panY;
  // With the centre at 400, the pointer at 600 and a ratio of 1.25, the pan changes by 200 * -0.25
  // = -50. The point that lay 200 right of the centre now lies 250 right of 350, still at 600.
  panX += (x - centreX) * (1 - ratio);
  panY += (y - centreY) * (1 - ratio);
  // Moves nothing by itself but applies the pan limits again, since they shrink when zooming out.
  panBy(0, 0);
}

void ZQGalleryViewport::panBy(double dx, double dy) {
  auto clampAxis = [](double pan, double picture, double area) {
    // Half of what sticks out of the area: a picture of 1000 in an area of 800 can pan from -100
    // to 100.
    const double slack = (picture - area) / 2;
    return slack <= 0 ? 0.0 : std::clamp(pan, -slack, slack);
  };
  panX = clampAxis(panX + dx, pictureWidth * scale(), areaWidth);
  panY = clampAxis(panY + dy, pictureHeight * scale(), areaHeight);
}

namespace {

// A decoded PNG picture, owned.
struct Surface {
  // Null when the bytes could not be decoded, so users test it before drawing.
  cairo_surface_t* surface = nullptr;
  explicit Surface(const std::vector<std::uint8_t>& bytes) {
    struct Reader {
      const std::vector<std::uint8_t>* bytes;
      std::size_t at = 0;
    } reader{&bytes};
    // Cairo reads the whole stream within this call, so the reader can live on the stack.
    surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
          auto* r = static_cast<Reader*>(closure);
          // A request past the end is refused as a whole; Cairo then returns a surface in an error
          // state.
          if (r->at + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
          std::memcpy(data, r->bytes->data() + r->at, length);
          r->at += length;
          return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      // Cairo returns a surface object even on failure, and it has to be released as well.
      cairo_surface_destroy(surface);
      surface = nullptr;
    }
  }
  ~Surface() {
    if (surface) cairo_surface_destroy(surface);
  }
  // A copy would destroy the same surface twice.
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  double width() const { return surface ? cairo_image_surface_get_width(surface) : 0; }
  double height() const { return surface ? cairo_image_surface_get_height(surface) : 0; }
};

void setColor(cairo_t* cr, const ev::Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The crossed-out camera of a page without picture, centred on (x, y).
void paintCameraOff(cairo_t* cr, double x, double y, const ev::Color& ink) {
  setColor(cr, ink);
  cairo_set_line_width(cr, 3);
  cairo_rectangle(cr, x - 28, y - 16, 44, 34);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 16, y - 4);
  cairo_line_to(cr, x + 30, y - 13);
  cairo_line_to(cr, x + 30, y + 15);
  cairo_line_to(cr, x + 16, y + 6);
  cairo_stroke(cr);
  cairo_move_to(cr, x - 34, y - 26);
  cairo_line_to(cr, x + 34, y + 26);
  cairo_stroke(cr);
}

// A small circle that fills with the share received, or a quarter that
// stands for a transfer of unknown size.
void paintProgress(cairo_t* cr, double x, double y, std::optional<double> share, const ev::Color& ink) {
  setColor(cr, ink);
  cairo_set_line_width(cr, 2.5);
  const double start = -M_PI / 2;
  // The arc starts at the top and runs clockwise, so a share of 0.25 ends at angle 0, on the
  // right. The clamp keeps a share above 1 from going round again.
  const double end = share ? start + 2 * M_PI * std::clamp(*share, 0.0, 1.0) : start + M_PI / 2;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, 10, start, end);
  cairo_stroke(cr);
}

// A page that could not be shown: a circled exclamation mark.
void paintError(cairo_t* cr, double x, double y, const ev::Color& ink) {
  setColor(cr, ink);
  cairo_set_line_width(cr, 3);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, 22, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_move_to(cr, x, y - 12);
  cairo_line_to(cr, x, y + 4);
  cairo_stroke(cr);
  cairo_arc(cr, x, y + 11, 2, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A viewport copies the area's and the picture's sizes when it is made, so it must be erased
// whenever either changes.
class ZQPreviewGalleryState final : public ev::State<ZQPreviewGallery> {
 public:
  ZQPreviewGalleryState() = default;

  void initState() override {
    shown_ = view().params.page;
    // Starting at progress 1 leaves the first page at rest. A negative duration counts as 0.
    slide_ = std::make_unique<ev::AnimationController>(
        *this, ev::AnimationParams{.duration = std::chrono::milliseconds(
                                       static_cast<long>(std::max(0.0, view().params.slideMillis))),
                                   .curve = ev::Curve::easeInOut,
                                   .initialProgress = 1});
    slide_->addListener([this] { repaint_->notifyListeners(); });
  }

  void didUpdateView(const ZQPreviewGallery& old) override {
    const auto& p = view().params;
    if (p.page != shown_) {
      from_ = shown_;
      shown_ = p.page;
      // The page being left loses its zoom and pan, so it slides out, and later returns, at the
      // start scale.
      viewports_.erase(from_);
      if (p.slideMillis > 0) {
        slide_->setProgress(0);
        slide_->forward();
      }
    }
    if (!(p.pages == old.params.pages)) {
      // Pictures no longer shown are dropped; a page of new bytes starts at
      // its start scale.
      std::map<const void*, std::shared_ptr<Surface>> kept;
      for (std::size_t i = 0; i < p.pages.size(); ++i) {
        const auto& bytes = p.pages[i].bytes;
        if (!bytes) continue;
        auto it = pictures_.find(bytes.get());
        // Dropping the others matters beyond memory: the key is a bare address, which a later
        // buffer could reuse and so find the wrong picture.
        if (it != pictures_.end()) kept.insert(*it);
        if (i >= old.params.pages.size() || old.params.pages[i].bytes != bytes) viewports_.erase(i);
      }
      pictures_ = std::move(kept);
    }
    repaint_->notifyListeners();
  }

  void dispose() override {
    if (slide_) slide_->dispose();
  }

  ev::ViewPtr build(ev::BuildContext&) override {
    return ev::Canvas({.painter = [this](cairo_t* cr, double w, double h) { paint(cr, w, h); },
                       .repaint = repaint_,
                       .onPointer = [this](const ev::CanvasPointerEvent& e) { pointer(e); },
                       .onWheel = [this](const ev::WheelEvent& e) { return wheel(e); },
                       .onKey = [this](const ev::KeyEvent& e) { return key(e); },
                       .onResize = [this](ev::Size s) {
                         size_ = s;
                         // The viewports hold the old area's size; they are made again at the
                         // start scale when next needed.
                         viewports_.clear();
                       }});
  }

 private:
  std::shared_ptr<Surface> picture(std::size_t index) {
    const auto& pages = view().params.pages;
    if (index >= pages.size() || !pages[index].bytes) return nullptr;
    const auto& bytes = pages[index].bytes;
    auto it = pictures_.find(bytes.get());
    // A failed decode is stored too, as a Surface without a surface, so that it is not tried again
    // at each repaint.
    if (it == pictures_.end()) it = pictures_.emplace(bytes.get(), std::make_shared<Surface>(*bytes)).first;
    return it->second;
  }

  ZQGalleryViewport& viewport(std::size_t index) {
    auto it = viewports_.find(index);
    if (it == viewports_.end()) {
      ZQGalleryViewport v{.areaWidth = size_.width, .areaHeight = size_.height,
                          .initialShare = view().params.initialShare};
      // Without a decoded picture the sizes stay 0 and fitScale() gives 1.
      if (auto p = picture(index); p && p->surface) {
        v.pictureWidth = p->width();
        v.pictureHeight = p->height();
      }
      it = viewports_.emplace(index, v).first;
    }
    // References into a std::map survive later insertions, so callers may hold this one while
    // other pages get a viewport.
    return it->second;
  }

  void paint(cairo_t* cr, double w, double h) {
    const auto& p = view().params;
    if (p.background) {
      if (auto c = ev::Palette::current().resolve(*p.background)) {
        setColor(cr, *c);
        cairo_paint(cr);
      }
    }
    if (p.pages.empty()) return;
    const double t = slide_->isAnimating() ? slide_->value() : 1;
    // from_ is checked because the list of pages may have become shorter since the slide began.
    if (t < 1 && from_ < p.pages.size()) {
      // The old page leaves to the side away from the new one.
      const double direction = shown_ > from_ ? -1 : 1;
      // Going from page 1 to 2 with w = 800 and t = 0.25, the old page is drawn at -200 and the
      // new one at 600, edge to edge.
      paintPage(cr, from_, direction * w * t, w, h);
      paintPage(cr, shown_, -direction * w * (1 - t), w, h);
    } else {
      paintPage(cr, shown_, 0, w, h);
    }
  }

  void paintPage(cairo_t* cr, std::size_t index, double offset, double w, double h) {
    const auto& pages = view().params.pages;
    if (index >= pages.size()) return;
    const auto& page = pages[index];
    const ev::Color ink = ev::Palette::current().resolve(ev::themeColor("material-onSurface")).value_or(ev::Color{});
    const double cx = offset + w / 2, cy = h / 2;
    // The order of these tests decides: a placeholder wins over a failure, and a failure over
    // bytes that are present or on their way.
    if (page.placeholder) return paintCameraOff(cr, cx, cy, ink);
    if (page.failed) return paintError(cr, cx, cy, ink);
    if (!page.bytes) return paintProgress(cr, cx, cy, page.progress, ink);
    auto pic = picture(index);
    if (!pic || !pic->surface) return paintError(cr, cx, cy, ink);
    const auto& v = viewport(index);
    cairo_save(cr);
    // The clip keeps a zoomed picture inside its own page, so that it does not cover the neighbour
    // during a slide.
    cairo_rectangle(cr, offset, 0, w, h);
    cairo_clip(cr);
    // Translating before scaling keeps left() and top() in pixels of the area.
    cairo_translate(cr, offset + v.left(), v.top());
    cairo_scale(cr, v.scale(), v.scale());
    cairo_set_source_surface(cr, pic->surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }

  void pointer(const ev::CanvasPointerEvent& e) {
    using Kind = ev::CanvasPointerEvent::Kind;
    if (e.kind == Kind::down && e.button == 1) {
      dragging_ = true;
      lastX_ = e.x, lastY_ = e.y;
      // Kept for the swipe test on release: pressed at 300 and released at 200 is a move of more
      // than 60 to the left, which asks for the next page.
      startX_ = e.x;
    } else if (e.kind == Kind::move) {
      auto& v = viewport(shown_);
      if (dragging_ && v.zoomed()) {
        v.panBy(e.x - lastX_, e.y - lastY_);
        repaint_->notifyListeners();
      }
      // Tracked without a drag as well, because the wheel zooms around this last position.
      lastX_ = e.x, lastY_ = e.y;
    } else if (e.kind == Kind::up && dragging_) {
      dragging_ = false;
      // A sideways swipe over a page that is not zoomed turns it.
      if (!viewport(shown_).zoomed() && std::abs(e.x - startX_) > 60) step(e.x < startX_ ? 1 : -1);
    }
  }

  bool wheel(const ev::WheelEvent& e) {
    if (e.dy == 0) return false;
    // 0.8 is the inverse of 1.25, so one step in and one out from the start scale bring zoom back
    // to 1, which zoomed() tests exactly.
    viewport(shown_).zoomAt(e.dy < 0 ? 1.25 : 0.8, lastX_, lastY_);
    repaint_->notifyListeners();
    return true;
  }

  bool key(const ev::KeyEvent& e) {
    if (e.phase == ev::KeyPhase::up) return false;
    auto& v = viewport(shown_);
    const double cx = size_.width / 2, cy = size_.height / 2;
    // No repaint is needed for these two keys: a changed page comes back through didUpdateView. At
    // the first or last page the key counts as not handled.
    if (e.name == "Left") return step(-1);
    if (e.name == "Right") return step(1);
    if (e.name == "plus" || e.name == "KP_Add" || e.name == "equal") v.zoomAt(1.25, cx, cy);
    else if (e.name == "minus" || e.name == "KP_Subtract") v.zoomAt(0.8, cx, cy);
    else if (e.name == "0" || e.name == "KP_0") v.reset();
    else return false;
    repaint_->notifyListeners();
    return true;
  }

  bool step(int delta) {
    const auto& p = view().params;
    // Signed, so that stepping back from page 0 gives -1 and not a huge index.
    const long next = static_cast<long>(shown_) + delta;
    if (next < 0 || next >= static_cast<long>(p.pages.size())) return false;
    // shown_ is left alone here; without an owner that passes the new page back, the gallery stays
    // where it is.
    if (p.onPageChanged) p.onPageChanged(static_cast<std::size_t>(next));
    return true;
  }

  std::shared_ptr<ev::ChangeNotifier> repaint_ = std::make_shared<ev::ChangeNotifier>();
  std::unique_ptr<ev::AnimationController> slide_;
  std::map<const void*, std::shared_ptr<Surface>> pictures_;
  std::map<std::size_t, ZQGalleryViewport> viewports_;
  ev::Size size_{};
  std::size_t shown_ = 0, from_ = 0;
  bool dragging_ = false;
  double lastX_ = 0, lastY_ = 0, startX_ = 0;
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQPreviewGallery::createState() const {
  return std::make_unique<ZQPreviewGalleryState>();
}

}  // namespace tavrix
