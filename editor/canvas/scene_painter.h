#pragma once

// Draws a canvas: the pages' sheets, their elements page by page in paint
// order, the pages' marks, then the selection's frames and handles over
// them, and the canvas's frame. What does not change while the selection is
// dragged (everything but the first selected element) is kept in a picture
// of its own, so that a step of a drag draws only that element and the
// handles over the kept picture.
//
// The pictures of a document just loaded, until one has been shown whole,
// are drawn within a time budget a frame: the first frame shows every sheet
// and its marks and as many elements as its budget allows, the next frames
// draw the rest in the same order, so that the finished picture is the one
// drawn at once. Where the pages in view hold more elements than a first
// frame draws, that frame is drawn onto the view itself: the kept picture
// is begun at the next frame, so that the first one neither fills it nor
// copies it.

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/extensions/geometry_extension.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace tavrix::lettrix {

struct Affine;
class ElementModel;
class LettrixCanvasState;
class PageGuides;
struct LettrixImage;

// The picture of encoded bytes (PNG, JPEG, ...) through the bounded decoder
// (engine/view/picture_decoding.h), or null: no picture, or one refused
// (tooLarge, when given, tells whether for the pixels it names).
std::shared_ptr<cairo_surface_t> decodePicture(const LettrixImage& image, bool* tooLarge = nullptr);

// The text drawn inside the box of a picture that cannot be shown, and
// where on the view it stands (its plate).
struct RefusedPictureNote {
  std::string text;
  double x = 0, y = 0, width = 0, height = 0;
};

class ScenePainter {
 public:
  explicit ScenePainter(LettrixCanvasState& canvas);
  ~ScenePainter();
  ScenePainter(const ScenePainter&) = delete;
  ScenePainter& operator=(const ScenePainter&) = delete;

  void paint(cairo_t* cr, double width, double height);
  // Everything is drawn anew at the next paint.
  void invalidate();
  // An element changed: the kept picture stays unless it shows the element.
  void changed(const ElementModel& element);
  // The texts of the empty canvas.
  void setLogo(std::string title, std::string hint);
  // The texts inside the box of a picture that cannot be shown: refused for
  // its size, or not readable (nor loaded).
  void setPictureTexts(std::string tooLarge, std::string unreadable);
  // The notes that the picture now drawn shows in such boxes, one an image
  // element whose box holds its text.
  std::vector<RefusedPictureNote> refusedPictureNotes() const;
  // How often the kept picture was drawn (for the measurements).
  int keptDrawings() const { return keptDrawings_; }
  // The milliseconds the first frame of a picture drawn over frames, and
  // each frame after it, may spend on elements (at least one is drawn a
  // frame); infinity draws every picture at once.
  // From how many elements in view on the first frame is drawn onto the
  // view rather than into the kept picture.
  void setFrameBudget(double firstMs, double laterMs, std::size_t directFrom = kDirectFirstFrameFrom);
  // The program's budgets.
  static constexpr double kFirstFrameBudgetMs = 0.25, kLaterFrameBudgetMs = 8;
  static constexpr std::size_t kDirectFirstFrameFrom = 64;
  // Whether the last paint left part of the picture to the next frames.
  bool unfinished() const { return progress_.has_value(); }
  // Whether the last paint showed a picture on its way (its ring turns).
  bool spinning() const { return spinning_; }
  // The snap guides of the page for the selection's first element, kept
  // until another element changes, the selection changes or the picture is
  // drawn anew: those of its guide lines and of its drag's snapping.
  const PageGuides& pageGuides(const ElementModel& page);

 private:
  struct Key {
    double scale = 0, dx = 0, dy = 0, width = 0, height = 0;
    int layoutVersion = -1;
    std::vector<const ElementModel*> selection;
    bool enabled = true;
    bool operator==(const Key&) const = default;
  };
  // Where the kept picture's drawing over frames has come to.
  struct Progress {
    std::vector<std::shared_ptr<ElementModel>> pages;  // those in view, in paint order
    std::size_t page = 0, child = 0;
    // Whether the kept picture holds the grey and the sheets yet.
    bool begun = false;
  };
  Key keyNow(double width, double height) const;
  // An element's frame as drawn now (while it moves, turns or scales, on its
  // way), within its parent's and in the document.
  Affine shownInParent(const ElementModel& e) const;
  Affine shownToDocument(const ElementModel& e) const;
  // The pages in view, nothing drawn yet.
  void startProgress(const ElementModel* dynamic, double width, double height);
  // The grey around the sheets and the sheets, over an area of w by h pixels.
  void drawGround(cairo_t* cr, int w, int h);
  // The elements from where at has come to, for up to the budget; whether
  // all of them are drawn.
  bool drawElements(cairo_t* cr, Progress& at, const ElementModel* dynamic, double width, double height,
                    double budgetMs);
  void continueKept(const ElementModel* dynamic, double width, double height, double budgetMs);
  void drawMarks(cairo_t* cr);
  // Where the child drawn last over its siblings (the selected one) stands
  // among the element's children, or their count.
  std::size_t raisedChild(const ElementModel& element) const;
  void drawSheet(cairo_t* cr, const ElementModel& page);
  void drawPage(cairo_t* cr, const ElementModel& page, const ElementModel* skip, bool clip);
  void drawElement(cairo_t* cr, const ElementModel& element, const ElementModel* skip);
  void drawContent(cairo_t* cr, const ElementModel& element, const ElementModel* skip);
  void drawChildren(cairo_t* cr, const ElementModel& element, const ElementModel* skip, bool clip);
  void drawText(cairo_t* cr, const ElementModel& element);
  void drawDot(cairo_t* cr, const ElementModel& element, const Affine& toDevice);
  void drawImage(cairo_t* cr, const ElementModel& element);
  void drawOverlay(cairo_t* cr);
  // Over each image element whose picture is on its way, a turning ring.
  void drawLoadingRings(cairo_t* cr);
  void drawLogo(cairo_t* cr, double width, double height);
  bool pageClipped(const ElementModel& page) const;

  LettrixCanvasState& canvas_;
  cairo_surface_t* kept_ = nullptr;
  std::optional<Progress> progress_;
  // The layout of the last picture drawn whole.
  int wholeLayout_ = -1;
  double firstBudgetMs_ = kFirstFrameBudgetMs, laterBudgetMs_ = kLaterFrameBudgetMs;
  std::size_t directFrom_ = kDirectFirstFrameFrom;
  std::optional<Key> keptKey_;
  bool keptValid_ = false;
  // While the kept picture is drawn: its area, outside which nothing is drawn.
  std::optional<Rect> view_;
  const ElementModel* keptWithout_ = nullptr;
  // The snap guides of the selected child's page, and what they were made
  // for.
  struct KeptGuides {
    const ElementModel* page;
    std::vector<const ElementModel*> selection;
    std::unique_ptr<const PageGuides> guides;
  };
  std::optional<KeptGuides> guides_;
  int keptDrawings_ = 0;
  bool spinning_ = false;
  std::string logoTitle_ = "Lettrix";
  std::string logoHint_;
  std::string pictureTooLarge_ = "Picture too large to show";
  std::string pictureUnreadable_ = "Picture cannot be read";
  // The notes drawn since the kept picture was begun, by element.
  std::map<const ElementModel*, RefusedPictureNote> refusedNotes_;
  void drawRefusedNote(cairo_t* cr, const ElementModel& e, const std::string& text, double w, double h);
};

}  // namespace tavrix::lettrix
