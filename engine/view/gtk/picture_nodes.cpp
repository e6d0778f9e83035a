// The picture view (zoomed, panned and paged pictures drawn from their
// encoded bytes) and the animated image (picture_view.h).

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>
#include <glibmm/main.h>
#include <gtkmm/drawingarea.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "engine/view/build_owner.h"
#include "engine/view/element.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/picture_decoding.h"
#include "engine/view/page_slide.h"
#include "engine/view/palette.h"
#include "engine/view/picture_view.h"
#include "engine/view/picture_viewport.h"
#include "engine/view/svg_library.h"
#include "engine/view/text_metrics.h"

namespace engine::view::gtk {

namespace {

using PictureBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// An SVG document begins, after blanks and perhaps an XML declaration or a
// comment, with markup: the desktop's image readers do not take it.
bool looksLikeSvg(const std::vector<std::uint8_t>& bytes) {
  // Only the first 4096 bytes are searched: a document whose "<svg" comes later, say after a long
  // comment, counts as no SVG and goes to the image readers.
  const std::size_t look = std::min<std::size_t>(bytes.size(), 4096);
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), look);
  // The set holds blanks and the three bytes of a UTF-8 byte order mark, each skipped singly and
  // in whatever order they come.
  const auto first = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  // Both tests are needed: "<" alone would take in other markup, and "<svg" alone could turn up
  // inside a binary file.
  return first != std::string_view::npos && head[first] == '<' && head.find("<svg") != std::string_view::npos;
}

// One decoded picture: a drawn surface of its pixels, or an SVG document
// drawn anew at each scale; nothing when the bytes are no picture.
class DecodedPicture {
 public:
  // Decodes at once, in the constructor. Afterwards either svg_ or surface_ is set, or neither,
  // which valid() reports; size_ is set along with them.
  explicit DecodedPicture(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return;
    if (looksLikeSvg(bytes)) {
      const SvgLibrary* library = svgLibrary();
      // SVG bytes never fall through to decodePicture: without the library the picture just stays
      // invalid, with no tooLarge_ either.
      if (library == nullptr) return;
      svg_ = library->newFromData(bytes.data(), bytes.size(), nullptr);
      if (svg_) {
        gdouble w = 0, h = 0;
        // A document that gives no usable size in pixels is measured by its drawing in a 512 by
        // 512 viewport. Each side falls back on its own: a logical width of 300 with height 0
        // gives 300 by 512.
        if (!library->intrinsicSizeInPixels(svg_, &w, &h) || w <= 0 || h <= 0) {
          RsvgRectangle viewport{0, 0, 512, 512}, ink{}, logical{};
          library->geometryForLayer(svg_, nullptr, &viewport, &ink, &logical, nullptr);
          w = logical.width > 0 ? logical.width : 512;
          h = logical.height > 0 ? logical.height : 512;
        }
        size_ = {w, h};
      }
      return;
    }
    // Decoded no larger than a viewer shows without magnifying; drawn at
    // the picture's own size, so that zoom and place count in its pixels.
    PictureSizeCheck check;
    GdkPixbuf* pixbuf = decodePicture(bytes.data(), bytes.size(), {}, check);
    // A refused picture leaves no pixels, but its size, when known, is kept so that drawPage can
    // name it in the text under the broken frame.
    if (check.refused && check.sourceWidth > 0 && check.sourceHeight > 0) {
      tooLarge_ = Size{static_cast<double>(check.sourceWidth), static_cast<double>(check.sourceHeight)};
    }
    if (pixbuf) {
      // Once into a surface, so that every frame paints from it.
      // Orientations 5 to 8 turn the picture a quarter: its sides swap.
      const char* orientation = gdk_pixbuf_get_option(pixbuf, "orientation");
      // The option's string belongs to pixbuf, so it is judged here, before the unref below frees
      // both.
      const bool turned = orientation != nullptr && orientation[0] >= '5' && orientation[0] <= '8';
      // Gives a reference of its own even when there is nothing to turn, so the first pixbuf is
      // released in either case.
      GdkPixbuf* oriented = gdk_pixbuf_apply_embedded_orientation(pixbuf);
      g_object_unref(pixbuf);
      const int w = gdk_pixbuf_get_width(oriented), h = gdk_pixbuf_get_height(oriented);
      surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
      cairo_t* cr = cairo_create(surface_);
      gdk_cairo_set_source_pixbuf(cr, oriented, 0, 0);
      cairo_paint(cr);
      cairo_destroy(cr);
      g_object_unref(oriented);
      // The source size was taken before the turn, so it is swapped to match the turned pixels. A
      // 4000 by 3000 source with orientation 6 gets size_ 3000 by 4000; if it was decoded to 1500
      // by 2000 after turning, keptScale_ is 0.5.
      const double sw = turned ? check.sourceHeight : check.sourceWidth;
      const double sh = turned ? check.sourceWidth : check.sourceHeight;
      // With no source size known, the decoded pixels count as the picture's own, and keptScale_
      // comes out as 1.
      size_ = sw > 0 && sh > 0 ? Size{sw, sh} : Size{static_cast<double>(w), static_cast<double>(h)};
      keptScale_ = size_.width > 0 ? w / size_.width : 1;
    }
  }
  ~DecodedPicture() {
    if (svg_) g_object_unref(svg_);
    if (surface_) cairo_surface_destroy(surface_);
  }
  // The object owns its handle and surface through bare pointers; a copy would release them twice.
  DecodedPicture(const DecodedPicture&) = delete;
  DecodedPicture& operator=(const DecodedPicture&) = delete;

  bool valid() const { return svg_ || surface_; }
  Size size() const { return size_; }
  // The size of a picture refused for its number of pixels.
  std::optional<Size> tooLarge() const { return tooLarge_; }

  // The origin is in the coordinates of cr, and scale is in its units per pixel of size(),
  // whatever number of pixels was really kept.
  void draw(cairo_t* cr, Point origin, double scale) const {
    cairo_save(cr);
    cairo_translate(cr, origin.x, origin.y);
    if (svg_) {
      // The viewport grows with the scale, so the document is rendered at the size shown and stays
      // sharp when zoomed.
      RsvgRectangle viewport{0, 0, size_.width * scale, size_.height * scale};
      // svg_ is set only after svgLibrary() has given a library, hence no null test here.
      svgLibrary()->renderDocument(svg_, cr, &viewport, nullptr);
    } else if (surface_) {
      // Makes up for the smaller decode. With keptScale_ 0.5 and scale 0.25, a surface 1500 wide
      // is drawn at 0.5, thus 750 wide, the same as 3000 times 0.25.
      cairo_scale(cr, scale / keptScale_, scale / keptScale_);
      cairo_set_source_surface(cr, surface_, 0, 0);
      // The filter belongs to the source pattern, so it must be set after the source; setting a
      // source again would bring back the default.
      cairo_pattern_set_filter(cairo_get_source(cr), scale < 1 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
      cairo_paint(cr);
    }
    cairo_restore(cr);
  }

 private:
  RsvgHandle* svg_ = nullptr;
  cairo_surface_t* surface_ = nullptr;
  Size size_{};
  // The kept pixels per pixel of the picture (below 1 for a large one).
  double keptScale_ = 1;
  std::optional<Size> tooLarge_;
};

// rgb is 0xRRGGBB: 0x1e88e5 gives 30, 136 and 229, each divided by 255.
void setPictureColor(cairo_t* cr, std::uint32_t rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha);
}

// A picture that could not be shown: a frame with a broken corner.
void drawBrokenPicture(cairo_t* cr, double cx, double cy) {
  setPictureColor(cr, 0x9e9e9e);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, cx - 24, cy - 18, 48, 36);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 24, cy + 18);
  cairo_line_to(cr, cx - 6, cy - 2);
  cairo_line_to(cr, cx + 4, cy + 8);
  cairo_line_to(cr, cx + 24, cy - 12);
  cairo_stroke(cr);
  cairo_move_to(cr, cx + 14, cy - 18);
  cairo_line_to(cr, cx + 24, cy - 8);
  cairo_stroke(cr);
}

// No preview: a camera struck through.
void drawNoPreview(cairo_t* cr, double cx, double cy) {
  setPictureColor(cr, 0x9e9e9e);
  cairo_set_line_width(cr, 2.5);
  cairo_rectangle(cr, cx - 26, cy - 14, 52, 34);
  cairo_stroke(cr);
  cairo_rectangle(cr, cx - 10, cy - 20, 20, 6);
  cairo_fill(cr);
  // The fill before has emptied the path; otherwise the arc would be joined by a line to the last
  // point.
  cairo_arc(cr, cx, cy + 3, 10, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, cx - 30, cy - 26);
  cairo_line_to(cr, cx + 30, cy + 28);
  cairo_stroke(cr);
}

// A 20 by 20 circle: the share received, or a turning arc when unknown.
void drawPictureProgress(cairo_t* cr, double cx, double cy, std::optional<double> share, double turn) {
  cairo_set_line_width(cr, 3);
  setPictureColor(cr, 0x9e9e9e, 0.35);
  cairo_arc(cr, cx, cy, 9, 0, 2 * std::numbers::pi);
  cairo_stroke(cr);
  setPictureColor(cr, 0x1e88e5);
  // A known share starts at the top and runs clockwise, since y grows downwards: 0.25 sweeps from
  // -pi/2 to 0, the right-hand side. An unknown one keeps a fixed length of 0.6 pi and starts at
  // turn.
  const double start = share ? -std::numbers::pi / 2 : turn;
  const double sweep = share ? 2 * std::numbers::pi * std::clamp(*share, 0.0, 1.0) : std::numbers::pi * 0.6;
  cairo_arc(cr, cx, cy, 9, start, start + sweep);
  cairo_stroke(cr);
}

// page_ follows the view, not the input: swipes and keys only ask through onPageChanged, and the
// page turns when update() brings the new number. What is on screen is the slide's position less
// the swipe, as shownPosition() adds them up.
class PictureViewNode final : public GtkNode {
 public:
  PictureViewNode(const PictureViewView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::DrawingArea>()),
        element_(e),
        page_(v.params.page),
        slide_(e.owner().tickSource(), [this] { area().queue_draw(); }) {
    slide_.jumpTo(static_cast<double>(page_));
    area().set_hexpand(true);
    area().set_vexpand(true);
    // Without this the area could not take the focus that press() grabs for it, and no keys would
    // arrive.
    area().set_can_focus(true);
    area().add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::POINTER_MOTION_MASK |
                      Gdk::SCROLL_MASK | Gdk::SMOOTH_SCROLL_MASK | Gdk::KEY_PRESS_MASK);
    area().signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
      draw(cr->cobj());
      return true;
    });
    area().signal_button_press_event().connect([this](GdkEventButton* ev) { return press(ev); });
    area().signal_button_release_event().connect([this](GdkEventButton* ev) { return release(ev); });
    area().signal_motion_notify_event().connect([this](GdkEventMotion* ev) { return motion(ev); });
    area().signal_scroll_event().connect([this](GdkEventScroll* ev) { return scroll(ev); });
    area().signal_key_press_event().connect([this](GdkEventKey* ev) { return key(ev); });
    // The background is looked up in the palette at each draw, so a change of palette needs only a
    // redraw.
    paletteListener_ = Palette::current().addListener([this] { area().queue_draw(); });
    tick_ = area().add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>&) { return onTick(); });
  }
  ~PictureViewNode() override {
    // The listener and the tick callback both hold this, so they must go before the node does.
    Palette::current().removeListener(paletteListener_);
    area().remove_tick_callback(tick_);
  }

  void update(const View& o, const View& n) override {
    const auto& old = as<PictureViewView>(o).params;
    const auto& now = as<PictureViewView>(n).params;
    if (now.page != page_) {
      // The strip moves from where it stands (a swipe may have moved it) to
      // the new page, past the pages between.
      slide_.jumpTo(shownPosition());
      // Cleared only after shownPosition() has counted it in. On page 2 of a view 800 wide, a
      // swipe of -200 stands at 2.25, and the strip slides from there to 3; clearing it first
      // would make the strip jump back to 2.
      swipe_ = 0;
      page_ = now.page;
      // The page turned to starts with a fresh viewport, forgetting the zoom of an earlier visit.
      // The page being left keeps its own, so it slides out as it was.
      viewports_.erase(page_);
      slide_.slideTo(static_cast<double>(page_), slideDuration());
    }
    swipe_ = 0;
    // DecodedPicture pictures whose bytes went are dropped.
    for (auto it = decoded_.begin(); it != decoded_.end();) {
      // The key is a bare address, so an entry must not outlive its bytes: other bytes could later
      // be allocated at the same address and would find the old picture.
      const bool kept = std::any_of(now.pages.begin(), now.pages.end(),
                                    [&](const PicturePage& p) { return p.bytes.get() == it->first; });
      it = kept ? std::next(it) : decoded_.erase(it);
    }
    if (old.pages != now.pages || old.background != now.background) area().queue_draw();
    area().queue_draw();
  }

 private:
  Gtk::DrawingArea& area() { return static_cast<Gtk::DrawingArea&>(*widget_); }
  const PictureViewParams& params() const { return as<PictureViewView>(element_.view()).params; }
  Size viewSize() { return {static_cast<double>(area().get_allocated_width()), static_cast<double>(area().get_allocated_height())}; }

  // Decodes at the first use and keeps the result even when it is invalid, so that broken bytes
  // are not decoded again at every frame. Null only for a page without bytes.
  const DecodedPicture* decodedOf(const PicturePage& page) {
    if (!page.bytes) return nullptr;
    auto it = decoded_.find(page.bytes.get());
    if (it == decoded_.end()) it = decoded_.emplace(page.bytes.get(), std::make_unique<DecodedPicture>(*page.bytes)).first;
    return it->second.get();
  }
  // The viewport of a page, set to the view's and the picture's sizes.
  PictureViewport* viewportOf(std::size_t index) {
    const auto& pages = params().pages;
    if (index >= pages.size()) return nullptr;
    const DecodedPicture* picture = decodedOf(pages[index]);
    if (!picture || !picture->valid()) return nullptr;
    // Makes a viewport the first time a page is asked for. The sizes are set on each call, so the
    // input handlers and the drawing work with the present allocation.
    auto& vp = viewports_[index];
    vp.setSizes(viewSize(), picture->size(), params().initialShare);
    return &vp;
  }

  std::chrono::milliseconds slideDuration() const {
    return std::chrono::milliseconds(std::llround(std::max(0.0, params().slideMillis)));
  }
  // The strip's place in pages, a swipe under way included.
  double shownPosition() {
    const double width = viewSize().width;
    // A swipe to the right is positive and lowers the place, showing the page before. The width
    // may be 0 before the first allocation, and then the swipe counts for nothing.
    return slide_.position() - (width > 0 ? swipe_ / width : 0);
  }
  // The same state in which drawPage() draws the progress circle, asked for the current page only.
  bool loadingShown() const {
    const auto& pages = params().pages;
    return page_ < pages.size() && !pages[page_].bytes && !pages[page_].failed && !pages[page_].placeholder;
  }

  bool onTick() {
    // The arc turns by the clock, so something has to ask for each new frame while it shows.
    if (loadingShown()) area().queue_draw();
    // True keeps the tick callback installed; the destructor removes it.
    return true;
  }

  void draw(cairo_t* cr) {
    const Size size = viewSize();
    if (auto ground = params().background) {
      if (auto color = Palette::current().resolve(*ground)) {
        cairo_set_source_rgba(cr, color->r, color->g, color->b, color->a);
        cairo_paint(cr);
      }
    }
    // The two pages the strip's place falls between; the second only when
    // the place is not a whole page.
    const double at = shownPosition();
    // Floor, not a cast, because the place falls below 0 when the first page is pulled right. A
    // pull of 40 in 800 gives -0.05: first is -1, which draws nothing, and page 0 is drawn at 0.05
    // * 800 = 40.
    const double first = std::floor(at);
    const double into = at - first;
    // At 2.25 in a width of 800, page 2 is drawn at -200 and page 3 at 600.
    drawPage(cr, static_cast<long>(first), -into * size.width);
    if (into > 1e-9) drawPage(cr, static_cast<long>(first) + 1, (1 - into) * size.width);
  }

  void drawPage(cairo_t* cr, long signedIndex, double dx) {
    const auto& pages = params().pages;
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (signedIndex < 0 || static_cast<std::size_t>(signedIndex) >= pages.size()) return;
    const auto index = static_cast<std::size_t>(signedIndex);
    const Size size = viewSize();
    const PicturePage& page = pages[index];
    cairo_save(cr);
    cairo_translate(cr, dx, 0);
    const double cx = size.width / 2, cy = size.height / 2;
    // The order decides when several hold: a placeholder wins over a failure, and a failure over
    // bytes that are there or still missing.
    if (page.placeholder) {
      drawNoPreview(cr, cx, cy);
    } else if (page.failed) {
      drawBrokenPicture(cr, cx, cy);
    } else if (!page.bytes) {
      // Microseconds to seconds, times a full circle: one turn a second, with no angle to keep
      // between frames.
      drawPictureProgress(cr, cx, cy, page.progress, g_get_monotonic_time() / 1e6 * 2 * std::numbers::pi);
    } else if (auto* vp = viewportOf(index)) {
      decodedOf(page)->draw(cr, vp->origin(), vp->scale());
    } else {
      drawBrokenPicture(cr, cx, cy);
      // This branch is reached only with bytes present, so decodedOf() is not null here.
      const auto tooLarge = decodedOf(page)->tooLarge();
      if (tooLarge && params().tooLargeText) {
        const std::string text = params().tooLargeText(static_cast<long long>(tooLarge->width),
                                                       static_cast<long long>(tooLarge->height));
        const TextMetrics m = measureText(text, params().titleStyle);
        drawText(cr, std::max(8.0, (size.width - m.width) / 2), cy + 32, text, params().titleStyle);
      }
    }
    // Drawn last, so that the title lies over the picture, and in each of the states above.
    if (!page.title.empty()) drawTitle(cr, page.title, size.width);
    cairo_restore(cr);
  }

  void drawTitle(cairo_t* cr, const std::string& title, double width) {
    const TextStyle& style = params().titleStyle;
    const TextMetrics m = measureText(title, style);
    // Centred, but never starting left of 8: a title 900 wide in a view of 800 would start at -50
    // and starts at 8 instead, running out on the right.
    drawText(cr, std::max(8.0, (width - m.width) / 2), 8, title, style);
  }

  void turnTo(std::size_t page) {
    // Refuses a page past the end, which lets the Right key ask for page_ + 1 unchecked. Callers
    // going back must test for page 0 themselves, since the index is unsigned.
    if (page >= params().pages.size() || page == page_) return;
    call(params().onPageChanged, page);
  }

  bool press(GdkEventButton* ev) {
    if (!area().has_focus()) area().grab_focus();
    if (ev->button != 1) return false;
    // GTK sends this after the second ordinary press, which has already begun a drag; that drag is
    // ended here, so the release that follows does nothing.
    if (ev->type == GDK_2BUTTON_PRESS) {
      if (auto* vp = viewportOf(page_)) vp->reset(params().initialShare);
      dragging_ = false;
      area().queue_draw();
      return true;
    }
    // A triple press is taken without effect.
    if (ev->type != GDK_BUTTON_PRESS) return true;
    // A press ends a slide at its page.
    slide_.jumpTo(static_cast<double>(page_));
    dragging_ = true;
    last_ = {ev->x, ev->y};
    swipe_ = 0;
    auto* vp = viewportOf(page_);
    // Decided once for the whole drag: a picture that fits, or none at all, lets the drag swipe
    // pages, while a magnified one is panned.
    swiping_ = !vp || vp->atOrBelowFit();
    return true;
  }
  bool motion(GdkEventMotion* ev) {
    if (!dragging_) return false;
    const double dx = ev->x - last_.x, dy = ev->y - last_.y;
    last_ = {ev->x, ev->y};
    if (swiping_) {
      swipe_ += dx;
      // No page to go to: the swipe gives only a little.
      const bool first = page_ == 0, last = page_ + 1 >= params().pages.size();
      // A lone page is both first and last, so it is held to 40 pixels either way.
      if ((swipe_ > 0 && first) || (swipe_ < 0 && last)) swipe_ = std::clamp(swipe_, -40.0, 40.0);
    } else if (auto* vp = viewportOf(page_)) {
      vp->panBy(dx, dy);
    }
    area().queue_draw();
    return true;
  }
  bool release(GdkEventButton* ev) {
    if (ev->button != 1 || !dragging_) return false;
    dragging_ = false;
    // A fifth of the width in narrow views, at most 80: a view 300 wide turns at 60, one 800 wide
    // at 80.
    const double threshold = std::min(80.0, viewSize().width / 5);
    const double swiped = swipe_;
    if (swiping_ && swiped <= -threshold && page_ + 1 < params().pages.size()) {
      // swipe_ is left standing, so the strip waits where it was let go until update() slides it
      // on from there.
      turnTo(page_ + 1);
    } else if (swiping_ && swiped >= threshold && page_ > 0) {
      turnTo(page_ - 1);
    } else if (swiping_ && swiped != 0) {
      // Too short a swipe: the strip springs back to the page.
      slide_.jumpTo(shownPosition());
      // As in update(), cleared only after the slide has taken the swipe over, so the strip does
      // not jump.
      swipe_ = 0;
      slide_.slideTo(static_cast<double>(page_), std::min(slideDuration(), std::chrono::milliseconds(250)));
    }
    area().queue_draw();
    return true;
  }
  bool scroll(GdkEventScroll* ev) {
    auto* vp = viewportOf(page_);
    // With no picture to zoom, the event is passed on to the widgets around.
    if (!vp) return false;
    double dy = 0;
    if (ev->direction == GDK_SCROLL_UP) dy = -1;
    if (ev->direction == GDK_SCROLL_DOWN) dy = 1;
    if (ev->direction == GDK_SCROLL_SMOOTH) dy = ev->delta_y;
    // Sideways scrolling ends up here too and is passed on.
    if (dy == 0) return false;
    // One step up zooms by 1.2 and one step down by 1/1.2, so they cancel out; smooth scrolling
    // gives the fractions between.
    vp->zoomAt({ev->x, ev->y}, std::pow(1.2, -dy));
    area().queue_draw();
    return true;
  }
  bool key(GdkEventKey* ev) {
    auto* vp = viewportOf(page_);
    const Point middle{viewSize().width / 2, viewSize().height / 2};
    switch (ev->keyval) {
      case GDK_KEY_Left:
        // On page 0 the subtraction would wrap round. The key is still taken, so it does not move
        // the focus elsewhere.
        if (page_ > 0) turnTo(page_ - 1);
        return true;
      case GDK_KEY_Right:
        turnTo(page_ + 1);
        return true;
      case GDK_KEY_plus:
      case GDK_KEY_KP_Add:
      case GDK_KEY_equal:
        // 1.25 here and 0.8 below are inverses, so a step in and a step out restore the scale.
        if (vp) vp->zoomAt(middle, 1.25);
        break;
      case GDK_KEY_minus:
      case GDK_KEY_KP_Subtract:
        if (vp) vp->zoomAt(middle, 0.8);
        break;
      case GDK_KEY_0:
      case GDK_KEY_KP_0:
        if (vp) vp->reset(params().initialShare);
        break;
      default:
        // Keys not used here go on to the parents, among them Escape, which an overlay entry
        // around this view may want.
        return false;
    }
    area().queue_draw();
    return true;
  }

  RenderElement& element_;
  std::size_t page_ = 0;
  std::map<const void*, std::unique_ptr<DecodedPicture>> decoded_;
  // Keyed by page number, unlike decoded_, so a viewport does not depend on which bytes the page
  // holds.
  std::map<std::size_t, PictureViewport> viewports_;
  PageSlide slide_;
  bool dragging_ = false;
  bool swiping_ = false;
  Point last_{};
  // Pixels dragged since the press, positive to the right; it outlives the release until update()
  // or the spring back clears it.
  double swipe_ = 0;
  ListenerId paletteListener_ = 0;
  guint tick_ = 0;
};

// The animation's iterator is driven by its own clock, which only GLib's
// older time type can hand it.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS
class AnimatedImageNode final : public GtkNode {
 public:
  AnimatedImageNode(const AnimatedImageView& v, RenderElement& e)
      : GtkNode(std::make_unique<Gtk::DrawingArea>()), element_(e) {
    area().set_hexpand(true);
    area().set_vexpand(true);
    area().signal_draw().connect([this](const Cairo::RefPtr<Cairo::Context>& cr) {
      draw(cr->cobj());
      return true;
    });
    load(v.params.bytes);
    // Must follow load(): the timer is set from the iterator's delay.
    schedule();
  }
  ~AnimatedImageNode() override {
    // The timer's handler uses the iterator, so it is stopped before the iterator is released.
    timer_.disconnect();
    release();
  }

  void update(const View& o, const View& n) override {
    const auto& old = as<AnimatedImageView>(o).params;
    const auto& now = as<AnimatedImageView>(n).params;
    // Compares pointers, not contents: equal bytes in a new buffer start the animation again.
    if (old.bytes != now.bytes) load(now.bytes);
    // After a load this must run before control returns to the main loop, as it replaces a timer
    // set for the former animation. When playback stops, it only cancels the timer.
    if (old.bytes != now.bytes || old.playing != now.playing) schedule();
    area().queue_draw();
  }

 private:
  Gtk::DrawingArea& area() { return static_cast<Gtk::DrawingArea&>(*widget_); }
  const AnimatedImageParams& params() const { return as<AnimatedImageView>(element_.view()).params; }

  void release() {
    if (iter_) g_object_unref(iter_);
    if (animation_) g_object_unref(animation_);
    // Nulled because load() may return early or fail afterwards; draw() and schedule() take a null
    // iterator as nothing to show.
    iter_ = nullptr;
    animation_ = nullptr;
  }
  void load(const PictureBytes& bytes) {
    release();
    failed_ = false;
    played_ = 0;
    // No bytes is not a failure: the area stays empty, without the broken frame.
    if (!bytes) return;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    // An animation of more pixels a frame than any picture is refused too.
    PictureSizeCheck check;
    checkPictureSize(loader, {}, check);
    const bool written = gdk_pixbuf_loader_write(loader, bytes->data(), bytes->size(), nullptr);
    // The close stands first so that it runs even when the write failed; a loader must be closed
    // before its last reference goes.
    const bool read = gdk_pixbuf_loader_close(loader, nullptr) && written && !check.refused;
    GdkPixbufAnimation* animation = read ? gdk_pixbuf_loader_get_animation(loader) : nullptr;
    if (animation) {
      // The animation belongs to the loader, released below, so a reference of our own is taken.
      animation_ = GDK_PIXBUF_ANIMATION(g_object_ref(animation));
      // played_ was set to 0 above, so the iterator starts at time 0 of its own clock, not at the
      // time of day.
      iter_ = gdk_pixbuf_animation_get_iter(animation_, time());
    } else {
      failed_ = true;
    }
    g_object_unref(loader);
  }
  // The animation's own clock: it runs only while the image plays, so that a
  // paused image goes on from the frame it held.
  const GTimeVal* time() {
    // played_ is in microseconds: 1250000 becomes 1 second and 250000 microseconds. The result
    // points at now_, which the next call overwrites.
    now_.tv_sec = static_cast<glong>(played_ / 1000000);
    now_.tv_usec = static_cast<glong>(played_ % 1000000);
    return &now_;
  }
  void schedule() {
    // Drops a pending timer first, so that at most one runs however often this is called.
    timer_.disconnect();
    if (!iter_ || !params().playing) return;
    const int delay = gdk_pixbuf_animation_iter_get_delay_time(iter_);
    if (delay < 0) return;  // a still picture
    // At least 20 ms, as a delay of 0 would keep the main loop busy without a pause.
    const int wait = std::max(delay, 20);
    timer_ = Glib::signal_timeout().connect(
        [this, wait] {
          // The clock moves by the time asked for, not the time really passed: a late timer slows
          // the animation down rather than skipping frames.
          played_ += static_cast<gint64>(wait) * 1000;
          gdk_pixbuf_animation_iter_advance(iter_, time());
          area().queue_draw();
          schedule();
          // Each timer fires once; schedule() has just set the next one with the new frame's own
          // delay.
          return false;
        },
        wait);
  }
  void draw(cairo_t* cr) {
    const double w = area().get_allocated_width(), h = area().get_allocated_height();
    if (failed_) {
      drawBrokenPicture(cr, w / 2, h / 2);
      return;
    }
    if (!iter_) return;
    // The frame belongs to the iterator: it is not released here, nor kept past this draw, since
    // an advance may replace it.
    GdkPixbuf* frame = gdk_pixbuf_animation_iter_get_pixbuf(iter_);
    if (!frame) return;
    const double fw = gdk_pixbuf_get_width(frame), fh = gdk_pixbuf_get_height(frame);
    // Shrinks to fit but never magnifies. A 400 by 200 frame in a 200 by 200 area gets 0.5 and is
    // drawn 100 high, 50 from the top.
    const double scale = std::min({1.0, w / fw, h / fh});
    cairo_save(cr);
    // Rounded to whole pixels, so that a frame drawn at its own size is not blurred by a
    // half-pixel offset.
    cairo_translate(cr, std::round((w - fw * scale) / 2), std::round((h - fh * scale) / 2));
    cairo_scale(cr, scale, scale);
    gdk_cairo_set_source_pixbuf(cr, frame, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }

  RenderElement& element_;
  GdkPixbufAnimation* animation_ = nullptr;
  GdkPixbufAnimationIter* iter_ = nullptr;
  bool failed_ = false;
  gint64 played_ = 0;
  GTimeVal now_{};
  sigc::connection timer_;
};
G_GNUC_END_IGNORE_DEPRECATIONS

}  // namespace

void registerPictureNodes(GtkBackend& b) {
  b.registerNode<PictureViewView, PictureViewNode>();
  b.registerNode<AnimatedImageView, AnimatedImageNode>();
}

}  // namespace engine::view::gtk
