/*
 * Paints the canvas from a kept picture that holds everything but the first selected element,
 * which is drawn over it at each paint with its handles and guides, so that a drag need not redraw
 * the rest. `paint` compares the view, the layout version and the selection with those the picture
 * was made for and starts it anew on a difference. A new layout can take several paints:
 * `progress_` holds the place reached, and the last step adds the marks and drops it. The
 * comparison does not see the elements' own values, so changes to them must be told through
 * `changed` or `invalidate`.
 */
#include "editor/canvas/scene_painter.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>

#include "editor/canvas/canvas_geometry.h"
#include "editor/canvas/canvas_painters.h"
#include "editor/canvas/lettrix_canvas.h"
#include "editor/lettrix/models/element_model.h"
#include "editor/lettrix/providers/lettrix_providers.h"
#include "editor/rich_text_editor/controllers/zq_rich_text_controller.h"
#include "engine/view/picture_decoding.h"

namespace tavrix::lettrix {

namespace {

// The fields go in cairo's order, so that x' = a*x + c*y + e. cairo_transform lets points pass
// through m first and then through what the callers applied before.
void applyAffine(cairo_t* cr, const Affine& m) {
  cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.e, m.f};
  cairo_transform(cr, &matrix);
}

// Texts whose lines come out lower than this on screen (in pixels) cannot
// be read: they are shown as a bar a line, which costs no layout.
constexpr double kReadableLineHeight = 6;

Affine currentTransform(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
}

// The box's bounds on the target under the transform, grown by pad units
// of the box (and a pixel for the edge's smoothing).
Rect deviceBounds(const Affine& toDevice, double width, double height, double pad) {
  // Starts inside out, so that the first corner sets all four sides. A turned box can have its
  // extremes at any corner, so all are tried. A 10 by 10 box with pad 2 and no transform gives -3
  // to 13 each way.
  Rect r{1e300, 1e300, -1e300, -1e300};
  for (const Offset corner : {Offset{-pad, -pad}, Offset{width + pad, -pad}, Offset{-pad, height + pad},
                              Offset{width + pad, height + pad}}) {
    const Offset d = toDevice.apply(corner);
    r.left = std::min(r.left, d.dx), r.top = std::min(r.top, d.dy);
    r.right = std::max(r.right, d.dx), r.bottom = std::max(r.bottom, d.dy);
  }
  return {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1};
}

// A page's paper: its fill, white without one.
Color sheetColor(const ElementModel& page) {
  const auto& p = page.properties();
  return p.fillColors.empty() ? Color{1, 1, 1, 1} : painters::fillColor(p);
}

// An element counts as within itself. The ancestor is compared by address and not read; a null one
// gives false.
bool within(const ElementModel& e, const ElementModel* ancestor) {
  for (const ElementModel* m = &e; m; m = m->parent()) {
    if (m == ancestor) return true;
  }
  return false;
}

// The k-th child in paint order, where the child at raised (if any) is
// drawn last.
const ElementModel& inPaintOrder(const std::vector<std::shared_ptr<ElementModel>>& children, std::size_t raised,
                                 std::size_t k) {
  // With 4 children and raised 1 the order is 0, 2, 3, 1. A raised equal to the size leaves the
  // stacking order as it is.
  if (raised >= children.size() || k < raised) return *children[k];
  return k + 1 < children.size() ? *children[k + 1] : *children[raised];
}

// Whole pixels, right and bottom excluded.
struct PixelBox {
  int left, top, right, bottom;
};

// Boxes that cover the area of the given size but for the holes, which may
// overlap one another and reach past it.
std::vector<PixelBox> outside(int width, int height, const std::vector<PixelBox>& holes) {
  // The top and bottom edges of the holes cut the area into bands, so a hole covers a band's full
  // height or misses it. An area of 100 by 50 with a hole from (20, 10) to (60, 30) gives
  // full-width bands at 0 to 10 and 30 to 50, and between them the boxes 0 to 20 and 60 to 100.
  std::vector<int> ys{0, height};
  for (const PixelBox& h : holes) {
    ys.push_back(std::clamp(h.top, 0, height));
    ys.push_back(std::clamp(h.bottom, 0, height));
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::vector<PixelBox> boxes;
  std::vector<std::pair<int, int>> spans;
  for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
    const int top = ys[i], bottom = ys[i + 1];
    spans.clear();
    for (const PixelBox& h : holes) {
      // A hole that rounding has turned inside out, in height or in width, matches no band and so
      // covers nothing.
      if (h.top <= top && h.bottom >= bottom && h.left < h.right) spans.emplace_back(h.left, h.right);
    }
    std::sort(spans.begin(), spans.end());
    int x = 0;
    for (const auto& [left, right] : spans) {
      if (left > x) boxes.push_back({x, top, std::min(left, width), bottom});
      // x is the right end of what is covered so far; the max keeps a span nested in an earlier
      // one from moving it back.
      x = std::max(x, right);
      if (x >= width) break;
    }
    if (x < width) boxes.push_back({x, top, width, bottom});
  }
  std::erase_if(boxes, [](const PixelBox& b) { return b.left >= b.right; });
  return boxes;
}

}  // namespace

std::shared_ptr<cairo_surface_t> decodePicture(const LettrixImage& image, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  if (!image.bytes || image.bytes->empty()) return nullptr;
  // Through the toolkit's bounded decoder: a picture that names more pixels
  // than any is decoded at is refused before its pixels are read, and a
  // large one is kept at the size a viewer shows it.
  engine::view::PictureSizeCheck check;
  auto surface = engine::view::decodePictureSurface(image.bytes->data(), image.bytes->size(), {}, check);
  // Set for a refusal alone, so that an unreadable picture and one too large get different texts
  // in the box.
  if (tooLarge) *tooLarge = !surface && check.refused;
  return surface;
}

ScenePainter::ScenePainter(LettrixCanvasState& canvas) : canvas_(canvas) {}

Affine ScenePainter::shownInParent(const ElementModel& e) const {
  // Takes the values the element has on its way at this moment, not those its properties already
  // name, so that a running motion is drawn step by step.
  const Motion m = canvas_.motions().shown(e, canvas_.nowMillis());
  return placedInParent(e, m.position, m.angle, m.scale);
}

Affine ScenePainter::shownToDocument(const ElementModel& e) const {
  // The root ends the recursion as the identity. The parent's transform stands on the left because
  // a point goes through the element's own placement first.
  if (e.type() == ElementType::lettrix) return {};
  return (e.parent() ? shownToDocument(*e.parent()) : Affine{}) * shownInParent(e);
}

ScenePainter::~ScenePainter() {
  if (kept_) cairo_surface_destroy(kept_);
}

// firstMs bounds the first paint of a layout not yet drawn whole, laterMs the paints that continue
// it. From directFrom children on the pages in view, that first paint goes straight to the view.
// An infinite firstMs switches off both the limit and the direct drawing.
void ScenePainter::setFrameBudget(double firstMs, double laterMs, std::size_t directFrom) {
  firstBudgetMs_ = firstMs;
  laterBudgetMs_ = laterMs;
  directFrom_ = directFrom;
}

void ScenePainter::invalidate() {
  keptValid_ = false;
  guides_.reset();
  // What is left to draw may hold the pages of a document gone.
  progress_.reset();
}

// Leaves progress_ alone, unlike invalidate: a call that comes while a text is drawn finds
// drawElements still walking it.
void ScenePainter::changed(const ElementModel& element) {
  // The guides leave out the selection, its children with it.
  if (guides_ && !(!guides_->selection.empty() && within(element, guides_->selection.front()))) guides_.reset();
  // The kept picture was made without this element and what is inside it, so a change there leaves
  // the picture good. This keeps moving or editing the selected element cheap.
  if (keptWithout_ && within(element, keptWithout_)) return;
  // Also told while a text is drawn: the picture starts anew at the next paint.
  keptValid_ = false;
}

// Gathers the anchors once for a page and selection, not at each step of a drag. The reference
// holds until guides_ is reset or replaced, so callers should not keep it across a paint.
const PageGuides& ScenePainter::pageGuides(const ElementModel& page) {
  std::vector<const ElementModel*> selection;
  for (const auto& e : canvas_.model_.selected()) selection.push_back(e.get());
  if (!guides_ || guides_->page != &page || guides_->selection != selection) {
    guides_.emplace(
        KeptGuides{&page, std::move(selection), std::make_unique<const PageGuides>(page.getAnchorOffsets(true))});
  }
  return *guides_->guides;
}

void ScenePainter::setLogo(std::string title, std::string hint) {
  logoTitle_ = std::move(title);
  logoHint_ = std::move(hint);
}

void ScenePainter::setPictureTexts(std::string tooLarge, std::string unreadable) {
  // The texts are part of the kept picture, so new ones must throw it away; equal ones return
  // early to save the redraw. setLogo needs no such step, since the logo is drawn at each paint of
  // an empty canvas.
  if (tooLarge == pictureTooLarge_ && unreadable == pictureUnreadable_) return;
  pictureTooLarge_ = std::move(tooLarge);
  pictureUnreadable_ = std::move(unreadable);
  invalidate();
}

std::vector<RefusedPictureNote> ScenePainter::refusedPictureNotes() const {
  // Notes drawn into the kept picture stay listed while it is in use, although they are not drawn
  // again at each paint.
  std::vector<RefusedPictureNote> notes;
  for (const auto& [element, note] : refusedNotes_) notes.push_back(note);
  return notes;
}

ScenePainter::Key ScenePainter::keyNow(double width, double height) const {
  const auto& m = canvas_.model_;
  // The whole selection counts, not just its first element, because raisedChild orders the
  // children by it.
  Key key{m.scale(), m.offset().dx, m.offset().dy, width, height, canvas_.layoutVersion(), {}, m.enabled()};
  for (const auto& e : m.selected()) key.selection.push_back(e.get());
  return key;
}

bool ScenePainter::pageClipped(const ElementModel& page) const {
  // A page lets its children run past its edge while the first selected element is its direct
  // child; a selection deeper down or on another page leaves the clip on.
  const auto selection = canvas_.model_.selected();
  return selection.empty() || selection.front()->parent() != &page;
}

void ScenePainter::paint(cairo_t* cr, double width, double height) {
  const auto& model = canvas_.model_;
  if (model.pageWidgets().empty()) {
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    drawLogo(cr, width, height);
    painters::canvasFrame(cr, width, height);
    return;
  }
  const auto selection = model.selected();
  const ElementModel* dynamic = selection.empty() ? nullptr : selection.front().get();
  const Key key = keyNow(width, height);
  // Rounded up, so that a view 800.5 wide gets a picture of 801 and its last column is covered.
  const int w = static_cast<int>(std::ceil(width)), h = static_cast<int>(std::ceil(height));
  if (!kept_ || cairo_image_surface_get_width(kept_) != w || cairo_image_surface_get_height(kept_) != h) {
    if (kept_) cairo_surface_destroy(kept_);
    kept_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1));
    keptValid_ = false;
  }
  bool direct = false;
  if (!keptValid_ || !keptKey_ || !(*keptKey_ == key) || keptWithout_ != dynamic) {
    startProgress(dynamic, width, height);
    keptKey_ = key;
    keptWithout_ = dynamic;
    // Set before anything is drawn: a `changed` that comes during the drawing clears it again, and
    // the next paint starts over. Set afterwards, it would hide that change.
    keptValid_ = true;
    guides_.reset();
    refusedNotes_.clear();
    // A layout once drawn to its end is redrawn without a limit, so that scrolling, zooming or
    // selecting shows no half-drawn canvas.
    const bool shownWhole = key.layoutVersion == wholeLayout_;
    const double budgetMs = shownWhole ? std::numeric_limits<double>::infinity() : firstBudgetMs_;
    std::size_t inView = 0;
    if (std::isfinite(budgetMs)) {
      for (const auto& page : progress_->pages) inView += page->children().size();
    }
    if (std::isfinite(budgetMs) && inView >= directFrom_) {
      // Not done in one frame: this one is drawn onto the view, the kept
      // picture from the start at the next.
      direct = true;
      // Works on a copy, so progress_ stays at its start with begun unset; the next paint with the
      // same key takes the branch below and draws the ground and the elements into the kept
      // picture.
      Progress first = *progress_;
      cairo_save(cr);
      drawGround(cr, w, h);
      drawElements(cr, first, dynamic, width, height, budgetMs);
      cairo_restore(cr);
    } else {
      continueKept(dynamic, width, height, budgetMs);
    }
  } else if (progress_) {
    continueKept(dynamic, width, height, laterBudgetMs_);
  }
  if (!direct) {
    // The kept picture is opaque: copied, not blended with what lay there.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, kept_, 0, 0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The marks over what is drawn so far, until they are drawn into the picture.
  if (progress_) drawMarks(cr);
  // From here on the drawing is in document units. view_ is unset by now, so the selected element
  // is not tested for lying outside the view.
  cairo_save(cr);
  applyAffine(cr, documentToView(model));
  if (dynamic && dynamic->type() == ElementType::page) {
    drawPage(cr, *dynamic, nullptr, pageClipped(*dynamic));
  } else if (dynamic && dynamic->parent()) {
    cairo_save(cr);
    // Drawn in its parent's coordinates but outside the parent's clip, so a child of a group or a
    // page shows whole while it is selected, and above the other elements.
    applyAffine(cr, shownToDocument(*dynamic->parent()));
    drawElement(cr, *dynamic, nullptr);
    cairo_restore(cr);
  }
  drawLoadingRings(cr);
  drawOverlay(cr);
  cairo_restore(cr);
  painters::canvasFrame(cr, width, height);
}

void ScenePainter::drawLoadingRings(cairo_t* cr) {
  // Found anew at each paint: true when at least one ring was drawn.
  spinning_ = false;
  const double s = std::max(canvas_.model_.scale(), 1e-6);
  // A turn and a third a second, the arc growing and shrinking as it turns.
  const double t = static_cast<double>(canvas_.nowMillis() % 1333) / 1333;
  // The arc spans 0.15 of the circle at the start of a turn, 0.75 halfway and 0.15 again at the
  // end, so nothing jumps when t falls back to 0.
  const double start = t * 2 * G_PI, sweep = (0.15 + 0.6 * std::sin(t * G_PI)) * 2 * G_PI;
  for (const auto& e : canvas_.model_.objectModels()) {
    if (e->type() != ElementType::image) continue;
    const std::string key = LettrixCanvasState::imageKeyOf(*e);
    // A ring needs a load on record and no result yet; a failed picture is not null and so ends
    // its ring.
    if (canvas_.picture(key) != nullptr || !canvas_.imageLoads().contains(key)) continue;
    spinning_ = true;
    // Over the placeholder's middle, 24 pixels across at every zoom.
    const auto& p = e->properties();
    // At zoom 2 the stroke is 1.5 and the radius (12 - 1.5) / 2 = 5.25 units, so the outer edge
    // lies at 6 units, 12 pixels from the middle.
    const double stroke = 3 / s, radius = (24 / s - stroke) / 2;
    cairo_save(cr);
    applyAffine(cr, shownToDocument(*e));
    cairo_new_sub_path(cr);
    cairo_arc(cr, p.size.width / 2, p.size.height / 2, radius, start, start + sweep);
    cairo_set_line_width(cr, stroke);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_source_rgb(cr, 0x45 / 255.0, 0x5A / 255.0, 0x64 / 255.0);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

void ScenePainter::startProgress(const ElementModel* dynamic, double width, double height) {
  const Affine toView = documentToView(canvas_.model_);
  // The pages are held by shared pointers, so they stay alive between the paints that work through
  // them.
  progress_.emplace();
  for (const auto& page : canvas_.renderSelectedPageOnTop()) {
    if (page.get() == dynamic) continue;
    // Pages out of view are not drawn.
    const auto& p = page->properties();
    // The offset is the corner of the margin around the sheet, so the box spans the size plus a
    // margin on both sides. The sheet itself begins kPageMargin further in.
    const Offset a = toView.apply({p.offset.dx, p.offset.dy});
    const Offset b = toView.apply({p.offset.dx + p.size.width + 2 * kPageMargin, p.offset.dy + p.size.height + 2 * kPageMargin});
    if (b.dx < 0 || b.dy < 0 || a.dx > width || a.dy > height) continue;
    progress_->pages.push_back(page);
  }
}

// Lays the grey and the sheets before any element, so a child that runs out of an unclipped page
// is not covered by a later sheet. progress_ must be set, and cr must be in view pixels.
void ScenePainter::drawGround(cairo_t* cr, int w, int h) {
  const Affine toView = documentToView(canvas_.model_);
  // The grey of the canvas around the sheets, and below their edges' pixels
  // and below those that show through: no pixel is filled twice that an
  // opaque sheet covers whole.
  std::vector<PixelBox> covered;
  for (const auto& page : progress_->pages) {
    // A sheet that lets colour through needs the grey below it, so it makes no hole.
    if (sheetColor(*page).a < 1) continue;
    const auto& p = page->properties();
    const Offset a = toView.apply({p.offset.dx + kPageMargin, p.offset.dy + kPageMargin});
    const Offset b = toView.apply({p.offset.dx + kPageMargin + p.size.width, p.offset.dy + kPageMargin + p.size.height});
    // Holes are rounded inwards: a sheet from 10.4 to 99.7 covers the pixels 11 to 98 whole, and
    // those at its edges keep grey below to blend with. The clamp keeps the cast to int in range
    // at a large zoom.
    auto pixel = [](double v, bool up) { return static_cast<int>(std::clamp(up ? std::ceil(v) : std::floor(v), -1e9, 1e9)); };
    covered.push_back({pixel(std::min(a.dx, b.dx), true), pixel(std::min(a.dy, b.dy), true),
                       pixel(std::max(a.dx, b.dx), false), pixel(std::max(a.dy, b.dy), false)});
  }
  for (const PixelBox& box : outside(w, h, covered)) {
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
  }
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
  cairo_fill(cr);
  cairo_save(cr);
  applyAffine(cr, toView);
  // The sheets of a colour in one fill.
  const auto& pages = progress_->pages;
  // Joins neighbours in paint order only; equal colours from further apart could end up over or
  // under the wrong sheet where pages overlap. The inner loop takes at least page i, so the outer
  // one advances.
  for (std::size_t i = 0; i < pages.size();) {
    const Color fill = sheetColor(*pages[i]);
    for (; i < pages.size() && sheetColor(*pages[i]) == fill; ++i) {
      const auto& p = pages[i]->properties();
      cairo_rectangle(cr, p.offset.dx + kPageMargin, p.offset.dy + kPageMargin, p.size.width, p.size.height);
    }
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Adds to the kept picture from where progress_ stands, which must be set. When time runs out
// progress_ stays, and paint shows the picture as far as it has come.
void ScenePainter::continueKept(const ElementModel* dynamic, double width, double height, double budgetMs) {
  cairo_t* cr = cairo_create(kept_);
  if (!progress_->begun) {
    ++keptDrawings_;
    drawGround(cr, cairo_image_surface_get_width(kept_), cairo_image_surface_get_height(kept_));
    progress_->begun = true;
  }
  if (!drawElements(cr, *progress_, dynamic, width, height, budgetMs)) {
    cairo_destroy(cr);
    return;
  }
  // Reads the pages from progress_, so it comes before the reset.
  drawMarks(cr);
  cairo_destroy(cr);
  progress_.reset();
  wholeLayout_ = keptKey_ ? keptKey_->layoutVersion : -1;
}

// Draws the pages' children from the position in at and returns false when time ran out. at then
// points to the first element not drawn, where a later call goes on. The sheets must already lie
// there.
bool ScenePainter::drawElements(cairo_t* cr, Progress& at, const ElementModel* dynamic, double width, double height,
                                double budgetMs) {
  using Clock = std::chrono::steady_clock;
  const bool timed = std::isfinite(budgetMs);
  // An infinite budget is kept from the cast, as it does not fit an integer.
  const auto deadline = Clock::now() + std::chrono::microseconds(timed ? static_cast<std::int64_t>(budgetMs * 1000) : 0);
  const Affine toView = documentToView(canvas_.model_);
  cairo_save(cr);
  // Turns on the test in drawElement that leaves out what lies outside the view.
  view_ = Rect{0, 0, width, height};
  int drawn = 0;
  bool outOfTime = false;
  for (; at.page < at.pages.size() && !outOfTime; ++at.page, at.child = 0) {
    const ElementModel& page = *at.pages[at.page];
    const auto& p = page.properties();
    cairo_save(cr);
    applyAffine(cr, toView);
    applyAffine(cr, shownInParent(page));
    if (pageClipped(page)) {
      cairo_rectangle(cr, 0, 0, p.size.width, p.size.height);
      cairo_clip(cr);
    }
    const auto& children = page.children();
    // Worked out again at each step, yet the same between steps, because a new selection changes
    // the key and starts a new progress.
    const std::size_t raised = raisedChild(page);
    for (; at.child < children.size(); ++at.child) {
      // At least one element is drawn before time can run out, so even a budget of 0 gets to the
      // end over enough paints.
      if (timed && drawn > 0 && Clock::now() >= deadline) {
        outOfTime = true;
        break;
      }
      const ElementModel& child = inPaintOrder(children, raised, at.child);
      if (&child == dynamic) continue;
      drawElement(cr, child, dynamic);
      ++drawn;
    }
    cairo_restore(cr);
    // Leaves before the loop's own step, which would move at to the next page and lose the place
    // on this one.
    if (outOfTime) break;
  }
  view_.reset();
  cairo_restore(cr);
  return !outOfTime;
}

void ScenePainter::drawMarks(cairo_t* cr) {
  std::vector<Rect> areas;
  for (const auto& page : progress_->pages) {
    const auto& p = page->properties();
    areas.push_back({p.offset.dx, p.offset.dy, p.offset.dx + p.size.width + 2 * kPageMargin,
                     p.offset.dy + p.size.height + 2 * kPageMargin});
  }
  cairo_save(cr);
  applyAffine(cr, documentToView(canvas_.model_));
  painters::registrationMarks(cr, areas);
  cairo_restore(cr);
}

void ScenePainter::drawSheet(cairo_t* cr, const ElementModel& page) {
  const auto& p = page.properties();
  cairo_save(cr);
  applyAffine(cr, shownInParent(page));
  const Color fill = sheetColor(page);
  cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
  cairo_rectangle(cr, 0, 0, p.size.width, p.size.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Serves the selected page, which the kept picture leaves out together with its sheet and marks.
void ScenePainter::drawPage(cairo_t* cr, const ElementModel& page, const ElementModel* skip, bool clip) {
  const auto& p = page.properties();
  drawSheet(cr, page);
  cairo_save(cr);
  applyAffine(cr, shownInParent(page));
  drawChildren(cr, page, skip, clip);
  // The page's coordinates begin at the sheet's corner, while the marks are placed from the corner
  // of the margin around it.
  cairo_translate(cr, -kPageMargin, -kPageMargin);
  painters::registrationMarks(cr, p.size.width + 2 * kPageMargin, p.size.height + 2 * kPageMargin);
  cairo_restore(cr);
}

std::size_t ScenePainter::raisedChild(const ElementModel& element) const {
  const auto& children = element.children();
  if (element.type() == ElementType::page) {
    // The selected child is drawn last, over its siblings.
    for (const auto& s : canvas_.model_.selected()) {
      auto at = std::find(children.begin(), children.end(), s);
      // The first selected element found here wins; with several on one page the others keep their
      // place.
      if (at != children.end()) return static_cast<std::size_t>(at - children.begin());
    }
  }
  return children.size();
}

void ScenePainter::drawChildren(cairo_t* cr, const ElementModel& element, const ElementModel* skip, bool clip) {
  const auto& p = element.properties();
  cairo_save(cr);
  if (clip) {
    cairo_rectangle(cr, 0, 0, p.size.width, p.size.height);
    cairo_clip(cr);
  }
  const auto& children = element.children();
  const std::size_t raised = raisedChild(element);
  for (std::size_t k = 0; k < children.size(); ++k) {
    const ElementModel& child = inPaintOrder(children, raised, k);
    // skip is handed on down the tree, so a selected element nested in a group is left out too.
    if (&child != skip) drawElement(cr, child, skip);
  }
  cairo_restore(cr);
}

// Elements with children take neither shortcut below, as a child may reach past its parent's box.
void ScenePainter::drawElement(cairo_t* cr, const ElementModel& element, const ElementModel* skip) {
  const auto& p = element.properties();
  // The element's own placement is not yet on cr, so it is added here to find the pixels its box
  // will take.
  const Affine toDevice = currentTransform(cr) * shownInParent(element);
  // An element without children of its own is left out when it lies
  // outside the view, and drawn as a dot when it is smaller than a pixel.
  if (element.children().empty() && p.type != ElementType::page) {
    double height = p.size.height, pad = std::max(p.strokeWidth, 0.0);
    if (p.type == ElementType::text) {
      // A text may run out of its box downwards, and its mark sits beside
      // the box's top-right corner.
      if (auto text = canvas_.textController(element.id()); text && !text->lineOffsets().empty()) {
        // The last baseline plus its descent is the end of the text, and stroke width plus spacing
        // the inset it starts at. A text of 180 in a box 100 high is thus still drawn when only
        // its lower lines are in view.
        height = std::max(height, text->lineOffsets().back().dy + text->lineDescents().back() + p.strokeWidth + p.spacing);
      }
      // The mark in drawText is 24 pixels wide and high at an element scale of 1; dividing by
      // unit() turns 30 pixels into units of the box.
      pad += 30 / std::max(toDevice.unit(), 1e-6);
    }
    const Rect bounds = deviceBounds(toDevice, p.size.width, height, pad);
    if (view_ && (bounds.right < view_->left || bounds.bottom < view_->top || bounds.left > view_->right ||
                  bounds.top > view_->bottom)) {
      return;
    }
    // deviceBounds adds a pixel on each side, so less than 3 means less than 1 for the box: a
    // width of 0.5 comes out as 2.5. Texts are left to drawText, which has its own short form.
    if (p.type != ElementType::text && bounds.right - bounds.left < 3 && bounds.bottom - bounds.top < 3) {
      drawDot(cr, element, toDevice);
      return;
    }
  }
  cairo_save(cr);
  applyAffine(cr, shownInParent(element));
  drawContent(cr, element, skip);
  cairo_restore(cr);
}

void ScenePainter::drawDot(cairo_t* cr, const ElementModel& element, const Affine& toDevice) {
  const auto& p = element.properties();
  Color color = painters::fillColor(p);
  // Without a visible fill only a line leaves a dot, in its stroke colour; the outline of another
  // shape is dropped at this size.
  if (p.fillColors.empty() || color.a == 0) {
    if (p.type != ElementType::line || p.strokeWidth <= 0) return;
    color = p.strokeColor;
  }
  // What the shape covers of its pixel, as far as its box tells.
  const double area = std::abs(toDevice.a * toDevice.d - toDevice.b * toDevice.c) * p.size.width * p.size.height;
  // The determinant turns the box's area into pixels: 0.5 by 0.4 pixels cover 0.2 of one, and the
  // alpha is scaled by that. A line gets a fixed half, since its box can have next to no height.
  const double cover = std::clamp(p.type == ElementType::line ? 0.5 : area, 0.0, 1.0);
  if (cover <= 0) return;
  const Offset centre = toDevice.apply({p.size.width / 2, p.size.height / 2});
  cairo_save(cr);
  // Under the identity the rectangle falls on one whole pixel, whatever turn or scale cr had.
  cairo_identity_matrix(cr);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a * cover);
  cairo_rectangle(cr, std::floor(centre.dx), std::floor(centre.dy), 1, 1);
  cairo_fill(cr);
  cairo_restore(cr);
}

void ScenePainter::drawContent(cairo_t* cr, const ElementModel& e, const ElementModel* skip) {
  const auto& p = e.properties();
  const double w = p.size.width, h = p.size.height;
  auto box = [&](Color c) {
    if (c.a == 0) return;
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
  };
  switch (p.type) {
    case ElementType::circle:
    case ElementType::ellipse: painters::circle(cr, p, w, h); break;
    case ElementType::line: painters::line(cr, p, w, h); break;
    case ElementType::triangle: painters::triangle(cr, p); break;
    case ElementType::rectangle:
      painters::rectangle(cr, p, w, h);
      drawChildren(cr, e, skip, false);
      break;
    case ElementType::grid:
      if (!p.fillColors.empty()) box(p.fillColors.front());
      painters::grid(cr, canvas_.model_, e, w, h);
      break;
    case ElementType::container:
    case ElementType::group:
      if (!p.fillColors.empty()) box(p.fillColors.front());
      // A group clips its children to its box; those of containers, rectangles, placeholders and
      // texts may reach out of theirs.
      drawChildren(cr, e, skip, p.type == ElementType::group);
      break;
    case ElementType::placeholder: {
      Color fill = p.fillColors.empty() ? Color{1, 1, 1, 1} : painters::fillColor(p);
      box(fill);
      cairo_save(cr);
      cairo_translate(cr, 0.25, 0.25);
      painters::crossedBox(cr, colorFromArgb32(0xFF455A64), 0.5, w - 0.5, h - 0.5);
      cairo_restore(cr);
      drawChildren(cr, e, skip, false);
      break;
    }
    case ElementType::text:
      painters::rectangle(cr, p, w, h);
      drawText(cr, e);
      drawChildren(cr, e, skip, false);
      break;
    case ElementType::image: drawImage(cr, e); break;
    default: break;
  }
}

void ScenePainter::drawText(cairo_t* cr, const ElementModel& e) {
  if (e.editing()) return;  // the text field over the canvas shows it
  const auto& p = e.properties();
  const double inset = p.strokeWidth + p.spacing;
  auto controller = canvas_.textController(e.id());
  if (!controller) return;
  const auto& baselines = controller->lineOffsets();
  double tallest = 0;
  for (std::size_t i = 0; i < baselines.size(); ++i) {
    tallest = std::max(tallest, controller->lineAscents()[i] + controller->lineDescents()[i]);
  }
  // The tallest line decides, so a text with one large heading is still laid out. A line of 12
  // units at 0.4 pixels a unit comes to 4.8, below 6, and gives bars. A text without lines counts
  // as readable, which keeps back() below from an empty list.
  const bool readable = baselines.empty() || tallest * currentTransform(cr).unit() >= kReadableLineHeight;
  PangoLayout* layout = readable ? canvas_.textLayout(e.id()) : nullptr;
  if (readable && !layout) return;
  double textHeight = 0;
  if (layout) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    textHeight = static_cast<double>(logical.height) / PANGO_SCALE;
  } else {
    textHeight = baselines.back().dy + controller->lineDescents().back();
  }
  double y = inset;
  // With a box 100 high, a text of 40 and an inset of 5, y is 5, 30 or 55 for top, middle and
  // bottom. The middle ignores the inset; a text taller than the box starts above it in the last
  // two cases.
  if (p.verticalAlignment == VerticalAlignment::middle) y = (p.size.height - textHeight) / 2;
  else if (p.verticalAlignment == VerticalAlignment::bottom) y = p.size.height - inset - textHeight;
  cairo_save(cr);
  if (layout) {
    cairo_translate(cr, inset, y);
    cairo_set_source_rgb(cr, 0, 0, 0);
    paintRichText(cr, *controller, layout);
  } else {
    // A bar over the lower part of each line's letters, in the text's first
    // colour, lighter as letters leave room between them.
    const auto& colors = controller->usedColors();
    const Color ink = colors.empty() ? Color{0, 0, 0, 1} : colors.front();
    cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, ink.a * 0.6);
    for (std::size_t i = 0; i < baselines.size(); ++i) {
      const double width = controller->lineWidths()[i], ascent = controller->lineAscents()[i];
      if (width <= 0) continue;
      // With a baseline at 12 and an ascent of 10 the bar runs from 6.5 to 12.
      cairo_rectangle(cr, inset + baselines[i].dx, y + baselines[i].dy - ascent * 0.55, width, ascent * 0.55);
    }
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // Text that runs out of the box is marked just outside its top-right corner.
  if (!p.textOffsetsY.empty() && p.textOffsetsY.back() > p.size.height) {
    // Divided by the canvas scale, so that the zoom does not change its size. The triangle reaches
    // from the box's right edge to size beyond it and ends above the top edge.
    const double s = canvas_.model_.scale(), size = 24 / s;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0xDC / 255.0, 0x35 / 255.0, 0x45 / 255.0);
    const double x = p.size.width + size / 2, top = -size;
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x + size / 2, top + size * 0.85);
    cairo_line_to(cr, x - size / 2, top + size * 0.85);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void ScenePainter::drawImage(cairo_t* cr, const ElementModel& e) {
  const auto& p = e.properties();
  const double w = p.size.width, h = p.size.height;
  const bool round = p.imageClipMode != ImageClipMode::square;
  if (round) painters::circle(cr, p, w, h);
  else painters::rectangle(cr, p, w, h);
  // Must have the form under which the canvas files its pictures; any other finds nothing and
  // shows the cross of a picture not yet loaded.
  const std::string key = p.imageId.toString() + ":" + std::to_string(p.pageIndex);
  const CanvasPicture* picture = canvas_.picture(key);
  if (!picture) {
    painters::crossedBox(cr, colorFromArgb32(0xFF455A64), 0.5, w, h);
    return;
  }
  if (picture->failed || !picture->surface) {
    painters::crossedBox(cr, colorFromArgb32(0xFFDC3545), 0.5, w, h);
    drawRefusedNote(cr, e, picture->tooLarge ? pictureTooLarge_ : pictureUnreadable_, w, h);
    return;
  }
  // A copy, so that taking the picture's own size for the crop does not write into the document.
  ElementProperties shown = p;
  if (shown.imageSize.width <= 0 || shown.imageSize.height <= 0) {
    // The picture's own size: a picture kept smaller says so in its scale.
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(picture->surface.get(), &sx, &sy);
    // A picture 1000 pixels wide with a device scale of 0.5 stands for one of 2000.
    shown.imageSize = {cairo_image_surface_get_width(picture->surface.get()) / sx,
                       cairo_image_surface_get_height(picture->surface.get()) / sy};
  }
  const double inset = p.strokeWidth + p.spacing;
  cairo_save(cr);
  cairo_translate(cr, inset, inset);
  const double iw = w - 2 * inset, ih = h - 2 * inset;
  // A unit circle stretched to the inner box gives the ellipse. Restoring before the clip takes
  // off the stretch but keeps the path, which cairo does not save with its state. The test for
  // room is needed because scaling by 0 puts the context into an error state that stops all later
  // drawing.
  if (round && iw > 0 && ih > 0) {
    cairo_save(cr);
    cairo_translate(cr, iw / 2, ih / 2);
    cairo_scale(cr, iw / 2, ih / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * G_PI);
    cairo_restore(cr);
    cairo_clip(cr);
  }
  painters::image(cr, picture->surface.get(), p.imageFit, painters::cropRect(shown), painters::cropScale(shown),
                  static_cast<double>(p.imageAlpha) / 255, iw, ih);
  cairo_restore(cr);
}

// The words of why a picture is not shown, in the middle of its box where
// they fit: 11 pixels high at every zoom, wrapped between words, on a light
// plate of their own, so that the dark red ink reads on whatever the box
// lies on (the sheet of any colour, in either theme of the program). Where
// they do not fit, the box shows its cross alone.
void ScenePainter::drawRefusedNote(cairo_t* cr, const ElementModel& e, const std::string& text, double w, double h) {
  // Dropped first, so that the early returns below leave no record of words that are not on the
  // canvas.
  refusedNotes_.erase(&e);
  const double s = std::max(canvas_.model_.scale(), 1e-6);
  const double pad = 4 / s, margin = 4 / s;
  // pad is the plate's border around the words, margin the space outside it. At zoom 2 both are 2
  // units, and a box 100 wide leaves 92 for the words.
  const double room = w - 2 * (pad + margin);
  if (text.empty() || room <= 0 || h <= 2 * (pad + margin)) return;
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans");
  // An absolute size does not depend on the font resolution, so dividing by the zoom is enough to
  // hold the height in pixels.
  pango_font_description_set_absolute_size(font, 11 / s * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.c_str(), -1);
  // Pango takes an int, with -1 for no wrapping; the clamp keeps the width positive and in range.
  pango_layout_set_width(layout, static_cast<int>(std::clamp(room * PANGO_SCALE, 1.0, 1e9)));
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double tw = static_cast<double>(logical.width) / PANGO_SCALE, th = static_cast<double>(logical.height) / PANGO_SCALE;
  // A word wider than the room runs over it: no words then.
  if (tw > room + 1e-6 || th + 2 * (pad + margin) > h) {
    g_object_unref(layout);
    return;
  }
  const double lx = (w - room) / 2, ly = (h - th) / 2;
  // The layout is as wide as the room and centres the words itself, so logical.x is where they
  // begin. In a room of 92, words 50 wide begin at 21; at zoom 2 the plate then starts at 19 and
  // is 54 wide.
  const double px = lx + static_cast<double>(logical.x) / PANGO_SCALE - pad, py = ly - pad;
  const double pw = tw + 2 * pad, ph = th + 2 * pad;
  cairo_save(cr);
  cairo_rectangle(cr, px, py, pw, ph);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0xA5 / 255.0, 0x28 / 255.0, 0x34 / 255.0);
  cairo_move_to(cr, lx, ly);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
  // Where it stands on the view.
  const Affine toView = documentToView(canvas_.model_) * shownToDocument(e);
  // Bounds of all four corners, since the element can be turned. They come from the model's
  // transform, not from cr; when the view moves, the kept picture is drawn anew and the notes with
  // it.
  double left = std::numeric_limits<double>::infinity(), top = left, right = -left, bottom = -left;
  for (const Offset corner : {Offset{px, py}, Offset{px + pw, py}, Offset{px, py + ph}, Offset{px + pw, py + ph}}) {
    const Offset at = toView.apply(corner);
    left = std::min(left, at.dx), right = std::max(right, at.dx);
    top = std::min(top, at.dy), bottom = std::max(bottom, at.dy);
  }
  refusedNotes_[&e] = RefusedPictureNote{text, left, top, right - left, bottom - top};
}

void ScenePainter::drawOverlay(cairo_t* cr) {
  const auto& model = canvas_.model_;
  if (!model.enabled()) return;
  const auto selection = model.selected();
  if (selection.empty()) return;
  const double s = model.scale();
  // The guides of the selected child on its page.
  if (ElementModel* page = ElementModel::getPage(selection.front().get());
      page && page != selection.front().get() && model.isSelected(*selection.front())) {
    cairo_save(cr);
    applyAffine(cr, shownToDocument(*page));
    cairo_translate(cr, -kPageMargin, -kPageMargin);
    painters::guideLines(cr, model, *page, page->properties().size.width + 2 * kPageMargin,
                         page->properties().size.height + 2 * kPageMargin, &pageGuides(*page));
    cairo_restore(cr);
  }
  for (const auto& e : selection) {
    // The text field over the canvas stands in for an element being edited, so it gets no frame or
    // handles.
    if (e->editing()) continue;
    const auto& p = e->properties();
    const double hs = s * p.scale;
    // shownToDocument already brings in the element's own scale, so both scales are divided out:
    // at zoom 2 and scale 1.5 the 6 pixels are 2 units. The lower bound prevents a division by
    // zero.
    const double m = 6 / std::max(hs, 0.001);
    const double margin = e->type() == ElementType::page ? kPageMargin + m : m;
    cairo_save(cr);
    applyAffine(cr, shownToDocument(*e));
    cairo_translate(cr, -margin, -margin);
    const double bw = p.size.width + 2 * margin, bh = p.size.height + 2 * margin;
    painters::selected(cr, s, bw, bh);
    // With several elements selected each keeps its frame, but handles are drawn for a single one
    // only.
    if (selection.size() == 1) {
      if (e->withSize() && !p.locked && !p.lockSizing) {
        const bool edges = e->type() != ElementType::container && e->type() != ElementType::group &&
                           e->type() != ElementType::circle;
        painters::sizeHandles(cr, hs, edges, bw, bh);
      }
      if (e->withRotate() && !p.locked && !p.lockRotation && showsRotateHandle(p.size.width, s)) {
        painters::rotateHandle(cr, hs, bw, bh);
      }
    }
    cairo_restore(cr);
  }
}

void ScenePainter::drawLogo(cairo_t* cr, double width, double height) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans Bold 28");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, logoTitle_.c_str(), -1);
  int tw = 0, th = 0;
  pango_layout_get_pixel_size(layout, &tw, &th);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  // The title ends at the middle of the view and the hint begins 8 below it. One layout serves
  // both, so the title must be shown before its font and text are replaced.
  cairo_move_to(cr, (width - tw) / 2, height / 2 - th);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  font = pango_font_description_from_string("Sans 12");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, logoHint_.c_str(), -1);
  pango_layout_get_pixel_size(layout, &tw, &th);
  cairo_move_to(cr, (width - tw) / 2, height / 2 + 8);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(font);
  g_object_unref(layout);
}

}  // namespace tavrix::lettrix
