#pragma once

// The canvas that shows and edits one template document: one drawing area
// in which the pages and their elements are drawn (no widget per element),
// with the text of an element being edited in a text field laid over it.
// Its state owns the document's run-time model and the selection
// controller, handles the editor's actions on the editor bus above it, lays
// the pages out, routes the pointer to the element handles, the elements and
// the canvas itself, keeps each text element's rich-text controller and the
// pictures of the image elements, and announces the end of every load with
// CanvasLoadReadyEvent, CanvasPageCountEvent and DocumentColorsEvent.
//
// Above it: ZQProvider<EventBus> (the editor bus, required), and where
// needed ZQProvider<LettrixImageProvider>, <LettrixInterpolationProvider>
// and <LettrixScriptingProvider>. The template formatter's requests
// (appkit/dialogs/lettrix_formatter/zq_lettrix_canvas.h) are answered
// on the same bus; the formatter's canvas is this one under the
// application's providers (editor/app/zq_lettrix_formatter_canvas.h).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appkit/dialogs/lettrix_formatter/zq_lettrix_canvas.h"
#include "editor/canvas/canvas_geometry.h"
#include "editor/canvas/canvas_gestures.h"
#include "editor/canvas/element_motions.h"
#include "editor/canvas/page_layout.h"
#include "editor/canvas/selection_controller.h"
#include "editor/lettrix/models/canvas_model.h"
#include "editor/lettrix/models/lettrix_canvas_scope.h"
#include "editor/lettrix/notifications/lettrix_notifications.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream_subscription.h"
#include "engine/async/timer.h"
#include "engine/view/canvas_view.h"
#include "engine/view/view.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoLayout PangoLayout;

namespace tavrix {
class EventBus;
class ZQRichTextController;
}  // namespace tavrix

namespace tavrix::lettrix {

class CanvasHandlers;
class LettrixAction;
class LettrixCanvasState;
class PageGuides;
class ScenePainter;
struct LettrixImage;

struct LettrixCanvasParams {
  engine::view::KeyPtr key{};
  double scale = 1;
  bool enabled = true;
  bool withSnap = true;
  std::vector<std::string> availableFonts{};
};

class LettrixCanvas final : public engine::view::StatefulView {
 public:
  explicit LettrixCanvas(LettrixCanvasParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;
  // The canvas above the context, or null.
  static LettrixCanvasState* of(const engine::view::BuildContext& context);
  const LettrixCanvasParams params;
};

// A picture of an image element: decoded, or failed to load ("no image");
// tooLarge when the decoder refused it for the pixels it names.
struct CanvasPicture {
  std::shared_ptr<cairo_surface_t> surface;
  bool failed = false;
  bool tooLarge = false;
};

// What the pointer is over.
struct CanvasHit {
  enum class Kind { empty, element, handle };
  Kind kind = Kind::empty;
  std::shared_ptr<ElementModel> element;
  Handle handle = Handle::none;
  // The selected element's body, which takes the pointer before any other element.
  bool movableBody = false;
};

class LettrixCanvasState final : public engine::view::State<LettrixCanvas>,
                                 public ILettrixCanvas,
                                 public LettrixCanvasScope,
                                 public LettrixNotificationListener {
 public:
  LettrixCanvasState();
  ~LettrixCanvasState() override;

  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  // The document: as a map (with the view state on request), loaded from one.
  ValueMapPtr toMap() const override { return toMap(false); }
  ValueMapPtr toMap(bool withState) const;
  Value toPdflib(const std::vector<std::string>& availableFonts) const override;
  void fromMap(const ValueMap& map);
  bool isEmpty() const { return model_.isEmpty(); }
  bool isNotEmpty() const { return !isEmpty(); }

  CanvasModel& model() { return model_; }
  SelectionController& selection() { return *selection_; }
  PageLayout& pageLayout() { return pageLayout_; }
  int layoutVersion() const { return layoutVersion_; }
  // The context below the canvas that the models' setters are given (null
  // while the drawing surface is not mounted).
  engine::view::BuildContext* modelContext() const;

  // The drawing area's input, in its own coordinates.
  void pointer(const engine::view::CanvasPointerEvent& event);
  bool wheel(const engine::view::WheelEvent& event, double x, double y);
  // A key while the drawing area has the focus; true: taken. The arrow keys
  // move the selection to the next or the previous element of the pages,
  // Page Down and Page Up to the first element of the next or the previous
  // page, Home and End to the first and the last; Enter edits the selected
  // element (as a double click does) and Escape ends the selection.
  bool key(const engine::view::KeyEvent& event);
  // The wheel about the last pointer position.
  bool wheelAtPointer(const engine::view::WheelEvent& event) { return wheel(event, lastPointer_.dx, lastPointer_.dy); }
  // The texts of the empty canvas, in the user's language.
  void painterLogo(std::string title, std::string hint);
  // The texts inside the box of a picture that cannot be shown.
  void painterPictureTexts(std::string tooLarge, std::string unreadable);
  void resized(Size size);
  // What lies under a point of the view.
  CanvasHit hitTest(Offset viewPoint) const;
  // The pages in the order they are painted (the selected page last).
  std::vector<std::shared_ptr<ElementModel>> renderSelectedPageOnTop() const;
  // Draws the whole canvas at its current view transform.
  void paint(cairo_t* cr, double width, double height);
  // Tells the drawing area to repaint (what changed).
  void repaint();
  ScenePainter& scenePainter() { return *painter_; }
  // Where the elements are drawn while they move, turn or scale.
  const ElementMotions& motions() const { return motions_; }

  // Per text element: its rich-text controller (while its element is loaded).
  std::shared_ptr<ZQRichTextController> textController(const std::string& id) const;
  // Its laid-out text as the painter draws it (kept until the text changes).
  PangoLayout* textLayout(const std::string& id);
  // The picture under an image key ("id:page"), or null while it loads.
  const CanvasPicture* picture(const std::string& key) const;
  // The pending loads, by image key; each settles (never fails).
  const std::map<std::string, engine::async::Future<void>>& imageLoads() const { return imageLoads_; }
  // The first layout of each text element, by element id.
  const std::map<std::string, engine::async::Future<void>>& textLayouts() const { return textLayouts_; }
  // The element whose text is edited, or null.
  std::shared_ptr<ElementModel> editedText() const;
  // Ends the editing of text (as a tap elsewhere does).
  void endTextEditing();
  // Ends the editing of text and writes every text edited since its last
  // reformat into its element's properties, as the reformat that follows
  // an edit does, so that toMap holds what was typed.
  void takeTextEdits();
  // The time the gestures measure, in milliseconds (the scheduler's clock).
  std::int64_t nowMillis() const;
  // Runs the gesture timers due by now (the surface's timer calls it).
  void gestureTimer();

  void runAfterFrame(std::function<void(engine::view::BuildContext&)> fn) override;
  bool onLettrixNotification(const LettrixNotification& notification) override;

 private:
  friend class LettrixCanvasActions;
  friend class CanvasHandlers;
  friend class ScenePainter;
  struct TextState;
  // A drag in progress: of the view, an element, a handle.
  struct Gesture {
    enum class Kind { pan, move, resize, rotate };
    Kind kind = Kind::pan;
    std::shared_ptr<ElementModel> element;
    Handle handle = Handle::none;
    Affine viewToLocal;
  };

  void subscribe();
  void registerLoadStep();
  engine::async::Future<void> loadStep();
  void afterLoad();
  void loadDocument(const ValueMapPtr& map);
  void createTextState(ElementModel& element);
  void disposeTextStates();
  void reformatById(const std::string& id, std::function<void()> ready);
  void updateTextProperties(ElementModel& element, ZQRichTextController& controller);
  void ensureImage(ElementModel& element);
  // The image key of an element ("id:page").
  static std::string imageKeyOf(const ElementModel& element);
  // Gives an element whose picture has come and whose image size is still to
  // be taken (not greater than 0 both ways) the picture's size.
  void sizeFromPicture(ElementModel& element);
  // Tells the document's colours when the element brought or took one.
  void showColorsOf(const ElementModel& changed);
  void tellColorsIfChanged();
  void watchModels();
  void layoutPages();

  // The elements that the keys step through, page by page in stacking order.
  std::vector<std::shared_ptr<ElementModel>> keyOrder() const;
  void handleGesture(const TapSequence::Gesture& gesture, const CanvasHit& hit);
  void tapElement(ElementModel& element, Offset viewPoint);
  void pressed(Offset viewPoint);
  void dragged(Offset viewPoint);
  void released(Offset viewPoint);
  // The kept snap guides of the element's page, none without snapping.
  const PageGuides* snapGuides(const ElementModel& element);
  void scheduleGestureTimer();
  // The element took new values: those with a duration run to them.
  void followMotion(const ElementModel& element);
  // A step of the elements on their way: drawn anew, and the next step.
  void motionStep();

  CanvasModel model_;
  std::unique_ptr<SelectionController> selection_;
  std::shared_ptr<EventBus> bus_;
  PageLayout pageLayout_;
  int layoutVersion_ = 0;
  std::optional<Size> canvasSize_;
  // The colours last told, and the loads whose last step is still ahead.
  std::vector<std::string> documentColors_;
  int pendingLoadSteps_ = 0;
  std::map<std::string, std::unique_ptr<TextState>> texts_;
  std::map<std::string, engine::async::Future<void>> textLayouts_;
  std::map<std::string, engine::async::Future<void>> imageLoads_;
  std::map<std::string, CanvasPicture> images_;
  std::vector<engine::async::StreamSubscription> subscriptions_;
  std::shared_ptr<engine::view::GlobalKey> surfaceKey_;
  std::shared_ptr<engine::view::ChangeNotifier> repaint_;
  std::unique_ptr<Gesture> gesture_;
  TapSequence taps_;
  CanvasHit firstHit_, secondHit_;
  engine::async::ScopedTimer gestureTimer_;
  engine::async::ScopedTimer spinTimer_;
  ElementMotions motions_;
  engine::async::ScopedTimer motionTimer_;
  std::unique_ptr<ScenePainter> painter_;
  std::shared_ptr<CanvasHandlers> handlers_;
  Offset lastPointer_;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix::lettrix
