/*
 * Ties the canvas model to what is drawn and to the event bus: it loads documents, keeps a rich
 * text controller per text element and a decoded picture per image key, and has ScenePainter paint
 * the scene. A load goes through fromMap and afterLoad, which renew the text states, motions and
 * element listeners. A load step, counted by registerLoadStep, then waits after a frame for the
 * images and first text layouts and reports readiness. Much of the work needs modelContext, which
 * is null while the surface is not mounted, and deferred callbacks are mostly bound to guard_,
 * which dispose ends.
 */
#include "editor/canvas/lettrix_canvas.h"

#include <algorithm>
#include <cairo.h>
#include <pango/pango-layout.h>
#include <set>

#include "core/extensions/color_extension.h"
#include "core/extensions/number_extension.h"
#include "core/json/json_text.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "editor/canvas/canvas_actions.h"
#include "editor/canvas/canvas_document.h"
#include "editor/canvas/canvas_surface.h"
#include "editor/canvas/scene_painter.h"
#include "editor/lettrix/actions/lettrix_actions.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "editor/lettrix/models/element_model.h"
#include "editor/lettrix/providers/lettrix_providers.h"
#include "editor/pdflib_tokens/pdflib_tokens.h"
#include "editor/rich_text_editor/controllers/zq_rich_text_controller.h"
#include "engine/async/error_text.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"

namespace tavrix::lettrix {

namespace ea = engine::async;
namespace ev = engine::view;

namespace {
const engine::log::Logger& liveCanvasLogger() { return engine::log::Logger::get("LettrixCanvas"); }
const engine::log::Logger& textLogger() { return engine::log::Logger::get("LettrixText"); }
}  // namespace

// A text element's rich text and the first layout the load waits for.
struct LettrixCanvasState::TextState {
  std::shared_ptr<ZQRichTextController> controller;
  ea::Completer<void> firstLayout;
  bool laidOut = false;
  // An owned reference, null until textLayout builds it. Dropping it is how a change of text or
  // width leads to a fresh layout at the next use.
  PangoLayout* layout = nullptr;
  ~TextState() {
    if (layout) g_object_unref(layout);
  }
  void dropLayout() {
    if (layout) g_object_unref(layout);
    layout = nullptr;
  }
  // Completes the first layout once; later calls do nothing.
  void completeFirstLayout() {
    if (laidOut) return;
    laidOut = true;
    firstLayout.complete();
  }
};

std::unique_ptr<ev::StateBase> LettrixCanvas::createState() const { return std::make_unique<LettrixCanvasState>(); }

LettrixCanvasState* LettrixCanvas::of(const ev::BuildContext& context) {
  LettrixCanvasState* found = nullptr;
  // Goes on to the next ancestor until a cast succeeds, so the nearest canvas is found; without
  // one the result is null.
  context.visitAncestorStates([&found](ev::StateBase& state) {
    found = dynamic_cast<LettrixCanvasState*>(&state);
    return found == nullptr;
  });
  return found;
}

LettrixCanvasState::LettrixCanvasState()
    : surfaceKey_(std::make_shared<ev::GlobalKey>()), repaint_(std::make_shared<ev::ChangeNotifier>()) {}

LettrixCanvasState::~LettrixCanvasState() = default;

void LettrixCanvasState::initState() {
  bus_ = ZQProvider<EventBus>::maybeOf(context(), false);
  if (!bus_) ZQProvider<EventBus>::of(context());  // fails with the look-up's error
  const auto& p = view().params;
  model_.setScale(context(), p.scale);
  model_.setEnabled(context(), p.enabled);
  model_.setAvailableFonts(context(), p.availableFonts);
  model_.setWithSnap(context(), p.withSnap);
  selection_ = std::make_unique<SelectionController>(model_, *bus_, [this] { return modelContext(); });
  painter_ = std::make_unique<ScenePainter>(*this);
  // Added after the initial values, so that setting them does not ask for a repaint.
  model_.addListener(guard_.bind([this] { repaint(); }));
  LettrixCanvasActions::subscribe(*this);
}

void LettrixCanvasState::dispose() {
  // Cancelled first, so that no action from the bus arrives while the rest is taken down.
  for (auto& s : subscriptions_) s.cancel();
  subscriptions_.clear();
  disposeTextStates();
  guard_.dispose();
  // The selection controller holds a reference to the model, so it goes before the model is
  // disposed.
  selection_.reset();
  model_.dispose();
}

ev::ViewPtr LettrixCanvasState::build(ev::BuildContext&) {
  return std::make_shared<CanvasSurface>(surfaceKey_, this, repaint_);
}

// The surface's context, found through its key. Null before the surface is first built and after
// it is unmounted, so each caller has to check it.
ev::BuildContext* LettrixCanvasState::modelContext() const {
  auto* c = surfaceKey_->currentContext();
  return c && c->mounted() ? c : nullptr;
}

ValueMapPtr LettrixCanvasState::toMap(bool withState) const { return model_.toMap(withState); }

Value LettrixCanvasState::toPdflib(const std::vector<std::string>& availableFonts) const {
  auto* c = modelContext();
  if (!c) return Value(ValueMap::make());
  // Through JSON text and back, so the caller gets a tree of its own that shares nothing with the
  // model's map.
  const std::string json = model_.toPdflib(*c, availableFonts)->toJson();
  return jsonDecode(json);
}

void LettrixCanvasState::fromMap(const ValueMap& map) {
  // Copying and encoding a whole document is costly, so it is done only if the line will be
  // logged.
  if (liveCanvasLogger().isLoggable(engine::log::Level::INFO)) {
    liveCanvasLogger().info(jsonEncode(Value(std::make_shared<ValueMap>(map)), 2));
  }
  auto* c = modelContext();
  // A load can come before the surface is mounted; the canvas's own context then stands in.
  model_.fromMap(c ? *c : context(), map);
  ++layoutVersion_;
  afterLoad();
}

// A null map loads as an empty document.
void LettrixCanvasState::loadDocument(const ValueMapPtr& map) { fromMap(map ? *map : ValueMap()); }

void LettrixCanvasState::afterLoad() {
  // The text states' listeners point to the old elements, so they go before the new models are
  // made.
  disposeTextStates();
  gesture_.reset();
  model_.createElementModels(*bus_);
  // Without this, an element whose id was also in the last document would glide from its old
  // place. Following all of them again at once makes each one appear where it is.
  motions_.clear();
  motionTimer_.cancel();
  for (const auto& element : model_.objectModels()) motions_.follow(*element, nowMillis());
  watchModels();
  for (const auto& element : model_.objectModels()) {
    if (element->type() == ElementType::text) createTextState(*element);
    if (element->type() == ElementType::image) ensureImage(*element);
  }
  layoutPages();
  if (pendingLoadSteps_ == 0) tellColorsIfChanged();
  painter_->invalidate();
  if (mounted()) setState([] {});
  repaint();
}

void LettrixCanvasState::watchModels() {
  for (const auto& element : model_.objectModels()) {
    // A raw pointer is enough, since the listener belongs to the element itself; a shared one
    // would keep the element alive through its own listener.
    ElementModel* raw = element.get();
    element->addListener(guard_.bind([this, raw] {
      painter_->changed(*raw);
      followMotion(*raw);
      if (raw->type() == ElementType::text) {
        auto found = texts_.find(raw->id());
        if (found != texts_.end()) {
          TextState& text = *found->second;
          const auto& p = raw->properties();
          // The room inside stroke and spacing on both sides: a width of 60 with stroke 1 and
          // spacing 2 leaves 60 − 2 · 3 = 54.
          const double width = p.size.width - 2 * (p.strokeWidth + p.spacing);
          // A new width waits while the text is edited; the reformat after the edit takes it over
          // in updateTextProperties. The cached layout is dropped first, as it was made for the
          // old width.
          if (text.controller->layoutWidth != width && !text.controller->editing()) {
            text.dropLayout();
            text.controller->layoutWidth = width;
            text.controller->layout();
          }
          // Entered only when the model's flag and the controller's differ, so the event below is
          // fired once per start or end of editing and not at each change.
          if (text.controller->editing() != raw->editing()) {
            const bool was = text.controller->editing();
            text.controller->setEditing(raw->editing());
            const auto& fills = p.fillColors;
            // Without a fill, or with a transparent first one, there is nothing to contrast with
            // and the caret's colour is left unset.
            if (fills.empty() || fills.front().a == 0) text.controller->setCursorColor(std::nullopt);
            else text.controller->setCursorColor(ColorExtension::mostContrastingBlackOrWhite(fills.front()));
            // The controller tells listeners that editing began, null that it ended.
            bus_->fire(TextEditingControllerEvent(raw->editing() ? text.controller : nullptr));
            if (was && !raw->editing()) {
              // The timer keeps the id and not the element, which a load may have replaced when it
              // runs.
              const std::string id = raw->id();
              ea::Timer::run(ea::Millis(500), guard_.bind([this, id] {
                bus_->fire(ReformatByIdAction(id, [] { textLogger().info("REFORMAT READY"); }));
              }));
            }
            if (mounted()) setState([] {});
          }
        }
      }
      repaint();
    }));
  }
}

void LettrixCanvasState::followMotion(const ElementModel& element) {
  motions_.follow(element, nowMillis());
  // One timer serves all motions; a change that comes while it is active joins the steps under
  // way.
  if (motions_.moving() && !motionTimer_.isActive()) {
    motionTimer_ = ea::Timer::run(ea::Millis(16), guard_.bind([this] { motionStep(); }));
  }
}

void LettrixCanvasState::motionStep() {
  // settle also names the elements that have just arrived, so each is drawn once more at its end.
  // An id whose element is gone is skipped.
  for (const auto& id : motions_.settle(nowMillis())) {
    if (auto element = model_.objectModel(id)) painter_->changed(*element);
  }
  repaint();
  // Armed again only while something moves, so a canvas at rest costs no steps.
  if (motions_.moving()) motionTimer_ = ea::Timer::run(ea::Millis(16), guard_.bind([this] { motionStep(); }));
}

void LettrixCanvasState::createTextState(ElementModel& element) {
  const auto& p = element.properties();
  auto state = std::make_unique<TextState>();
  const std::string id = element.id();
  // A text with a static text gets a controller that is not enabled.
  ZQRichTextControllerParams params{.availableFonts = model_.availableFonts(),
                                    .defaultStyle = {.fontSize = 5.0, .height = 1.2},
                                    .editing = false,
                                    .enabled = p.textStatic.empty(),
                                    .onInterpolate = guard_.bind([this](const std::string& text) -> std::string {
                                      auto* c = modelContext();
                                      // Without a mounted surface or a provider the text is shown
                                      // as it stands, with nothing filled in.
                                      auto provider = c ? ZQProvider<LettrixInterpolationProvider>::maybeOf(*c, false) : nullptr;
                                      if (!provider) return text;
                                      return provider->doInterpolate(*c, text, ValueMap());
                                    }),
                                    .text = p.text,
                                    .textAlign = p.textAlign,
                                    .useLettrixFixes = true,
                                    .useSpotcolors = true};
  state->controller = std::make_shared<ZQRichTextController>(std::move(params));
  state->controller->layoutWidth = p.size.width - 2 * (p.strokeWidth + p.spacing);
  state->controller->layout();
  // Added after the first layout call, which therefore does not reach it. A later notice makes the
  // cached layout stale, so it is dropped before the repaint.
  state->controller->addListener(guard_.bind([this, raw = &element, id] {
    if (auto found = texts_.find(id); found != texts_.end()) found->second->dropLayout();
    painter_->changed(*raw);
    repaint();
  }));
  // The future is taken before the move below, which leaves state empty.
  textLayouts_[id] = state->firstLayout.future();
  texts_[id] = std::move(state);
  // Put off until the current call is done, so afterLoad has set up its texts and images by then.
  // The first layout completes when the action calls back or the text is disposed, and load steps
  // wait for it.
  ea::scheduleMicrotask(guard_.bind([this, id] {
    bus_->fire(ReformatByIdAction(id, guard_.bind([this, id] {
      const std::string line(80, '@');
      textLogger().info(line);
      textLogger().info("Text rendering complete");
      textLogger().info(line);
      auto found = texts_.find(id);
      if (found != texts_.end()) found->second->completeFirstLayout();
    })));
  }));
}

void LettrixCanvasState::disposeTextStates() {
  // A text removed before its first layout must not hold up a later load.
  for (auto& [id, text] : texts_) {
    text->completeFirstLayout();
    text->controller->dispose();
  }
  texts_.clear();
  textLayouts_.clear();
}

// Null for an unknown id. The layout still belongs to the text state and is good only until the
// next change of the text, so a caller must not release or keep it.
PangoLayout* LettrixCanvasState::textLayout(const std::string& id) {
  auto found = texts_.find(id);
  if (found == texts_.end()) return nullptr;
  TextState& text = *found->second;
  if (!text.layout) text.layout = text.controller->createPangoLayout();
  return text.layout;
}

std::shared_ptr<ZQRichTextController> LettrixCanvasState::textController(const std::string& id) const {
  auto found = texts_.find(id);
  return found == texts_.end() ? nullptr : found->second->controller;
}

void LettrixCanvasState::reformatById(const std::string& id, std::function<void()> ready) {
  auto found = texts_.find(id);
  auto element = model_.objectModel(id);
  // For an unknown id, ready is not called.
  if (found == texts_.end() || !element) return;
  updateTextProperties(*element, *found->second->controller);
  showColorsOf(*element);
  // Called from a timer and not from within this call, so the caller has returned before ready
  // runs.
  if (ready) ea::Timer::run(ea::Millis(5), guard_.bind([ready] { ready(); }));
}

void LettrixCanvasState::updateTextProperties(ElementModel& element, ZQRichTextController& controller) {
  // The properties are written directly and not through the element's setters, so the painter and
  // the repaint are called by hand at the end.
  auto& p = element.properties();
  if (auto found = texts_.find(element.id()); found != texts_.end()) found->second->dropLayout();
  // What is read below comes from the controller's layout, so the update, the width and the layout
  // have to come first, in this order.
  controller.forceUpdate();
  controller.layoutWidth = p.size.width - 2 * (p.strokeWidth + p.spacing);
  controller.layout();
  const std::string markup = controller.getText();
  const std::string pdflib = controller.pdflibText();
  textLogger().info(std::string(80, '-'));
  textLogger().info(pdflib);
  p.text = markup;
  p.textInterpolated = controller.interpolatedText();
  p.textPdflib.clear();
  // Splits at each carriage return and keeps empty lines: "a\r\rb" gives "a", "" and "b", and an
  // empty text gives one empty line, so the list has at least one entry.
  for (std::size_t start = 0;;) {
    const auto cr = pdflib.find('\r', start);
    p.textPdflib.push_back(pdflib.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  p.textPositions = controller.linePositions();
  auto rounded = [](const std::vector<double>& values) {
    std::vector<double> out;
    for (double v : values) out.push_back(DoubleExtension::toPrecision(v));
    // An empty list becomes a single 0, so these properties hold at least one number each.
    return out.empty() ? std::vector<double>{0.0} : out;
  };
  p.textWidths = rounded(controller.lineWidths());
  p.textAscents = rounded(controller.lineAscents());
  p.textDescents = rounded(controller.lineDescents());
  std::vector<double> xs, ys;
  for (const auto& o : controller.lineOffsets()) xs.push_back(o.dx), ys.push_back(o.dy);
  p.textOffsetsX = rounded(xs);
  p.textOffsetsY = rounded(ys);
  p.textComputedOffsetTop = controller.computedOffsetTop();
  p.textComputedOffsetBottom = controller.computedOffsetBottom();
  p.usedColors.clear();
  for (const auto& c : controller.usedColors()) addDistinct(p.usedColors, ColorExtension::toHtmlHex(c));
  p.usedFonts.clear();
  for (const auto& f : controller.fonts()) addDistinct(p.usedFonts, f);
  painter_->changed(element);
  repaint();
}

// refreshColors has to stand first in the test: the model's colours are renewed even while a load
// step is pending, and only the telling is put off.
void LettrixCanvasState::showColorsOf(const ElementModel& changed) {
  // While a load's last step is ahead, that step tells the colours.
  if (model_.refreshColors(changed) && pendingLoadSteps_ == 0) tellColorsIfChanged();
}

void LettrixCanvasState::tellColorsIfChanged() {
  const auto& colors = model_.documentColors();
  // Compared as sets, so a new order or a repeated colour alone fires no event.
  if (std::set<std::string>(colors.begin(), colors.end()) ==
      std::set<std::string>(documentColors_.begin(), documentColors_.end())) {
    return;
  }
  documentColors_ = colors;
  bus_->fire(DocumentColorsEvent(colors));
}

void LettrixCanvasState::ensureImage(ElementModel& element) {
  const auto& p = element.properties();
  const std::string key = imageKeyOf(element);
  // Elements that show the same picture share one load. If it has ended, this element is sized
  // now; if it is still under way, sizeFromPicture finds no picture and the end of the load sizes
  // it.
  if (imageLoads_.contains(key)) {
    sizeFromPicture(element);
    return;
  }
  auto* c = modelContext();
  auto provider = c ? ZQProvider<LettrixImageProvider>::maybeOf(*c, false) : nullptr;
  // Nothing is recorded here, so a later call can try again once there is a provider.
  if (!provider) return;
  images_.erase(key);
  auto loading = provider->getImage(p.imageId, p.pageIndex, p.pageCount);
  // Settled either way: a failed load is kept as no picture, so that no
  // later load waits on it for good.
  imageLoads_[key] = loading
                         .then(guard_.bind([this, key](const std::optional<LettrixImage>& image) {
                           CanvasPicture picture;
                           if (image) picture.surface = decodePicture(*image, &picture.tooLarge);
                           // No image, a picture too large and one that could not be decoded all
                           // end up as failed; tooLarge keeps the middle case apart.
                           picture.failed = !picture.surface;
                           images_[key] = picture;
                           // The elements are looked up by key when the load ends, since those
                           // present at its start may have been replaced.
                           for (const auto& e : model_.objectModels()) {
                             if (e->type() == ElementType::image && imageKeyOf(*e) == key) sizeFromPicture(*e);
                           }
                           painter_->invalidate();
                           repaint();
                         }))
                         .catchError(guard_.bind([this, key](std::exception_ptr error) {
                           liveCanvasLogger().warning("image " + key + " did not load: " + engine::async::errorText(error));
                           images_[key] = CanvasPicture{nullptr, true};
                           painter_->invalidate();
                           repaint();
                         }));
}

std::string LettrixCanvasState::imageKeyOf(const ElementModel& element) {
  const auto& p = element.properties();
  // The page index is part of the key, so each page of a placed PDF has a picture of its own.
  return p.imageId.toString() + ":" + std::to_string(p.pageIndex);
}

void LettrixCanvasState::sizeFromPicture(ElementModel& element) {
  const auto& p = element.properties();
  // An element that knows its image size keeps the size it was given.
  if (p.imageSize.width > 0 && p.imageSize.height > 0) return;
  const CanvasPicture* shown = picture(imageKeyOf(element));
  if (!shown || !shown->surface) return;
  // A picture whose natural size the element does not know yet sizes it, a
  // pixel a tenth of a millimetre, and selects it.
  if (element.isSelected() && !element.editing()) bus_->fire(UnselectAllAction());
  const double width = cairo_image_surface_get_width(shown->surface.get());
  const double height = cairo_image_surface_get_height(shown->surface.get());
  if (width <= 0 || height <= 0) return;
  // Only the id and the numbers are carried over; the element is looked up again when the
  // microtask runs.
  ea::scheduleMicrotask(guard_.bind([this, id = element.id(), width, height] {
    auto* c = modelContext();
    auto found = model_.objectModel(id);
    if (!c || !found) return;
    const auto& now = found->properties().imageSize;
    // Checked again, because a second call can be queued before the first one has set the size.
    if (now.width > 0 && now.height > 0) return;
    // A picture of 1200 by 800 pixels makes the element 120 by 80, while the image size keeps the
    // pixels.
    found->setSize(*c, {width / 10, height / 10});
    found->setImageSize(*c, {width, height});
    bus_->fire(SelectByIdAction(id));
  }));
}

// Null means that there is no outcome yet; a failed load gives an entry without a surface. The
// pointer leads into images_ and ends with its entry.
const CanvasPicture* LettrixCanvasState::picture(const std::string& key) const {
  auto found = images_.find(key);
  return found == images_.end() ? nullptr : &found->second;
}

void LettrixCanvasState::registerLoadStep() {
  // Counted at once and not when the step runs, so colour changes in between are left to the step.
  ++pendingLoadSteps_;
  postFrameCallback([this] {
    ea::scheduleMicrotask(guard_.bind([this] {
      auto step = loadStep();
      (void)step;
    }));
  });
  // Asks for a frame, without which the callback above could wait until something else changes.
  if (mounted()) setState([] {});
}

ea::Future<void> LettrixCanvasState::loadStep() {
  // The scripts run before the waits are gathered, so images and texts they have added by then are
  // waited for too.
  if (auto* c = modelContext()) {
    if (auto hooks = ZQProvider<LettrixScriptingProvider>::maybeOf(*c, false)) hooks->onAfterRender(*c, model_);
  }
  std::vector<ea::Future<void>> waits;
  // The futures are copied, since the maps may change while the step is suspended below.
  for (const auto& [key, load] : imageLoads_) waits.push_back(load);
  for (const auto& [id, layout] : textLayouts_) waits.push_back(layout);
  for (auto& wait : waits) {
    // A failure counts as settled, so one image that does not load neither ends the step nor holds
    // it up.
    auto settled = wait.catchError([](std::exception_ptr) {});
    co_await guard_.bind(settled);
  }
  // Lowered before the events, so that with no other step pending, colour changes made by their
  // handlers are told again.
  --pendingLoadSteps_;
  try {
    bus_->fire(CanvasLoadReadyEvent());
    bus_->fire(tavrix::CanvasLoadReadyEvent());
    const auto& roots = model_.elementModels();
    // The pages are the children of the first root; without a root the count is 0.
    bus_->fire(CanvasPageCountEvent(roots.empty() ? 0 : static_cast<std::int64_t>(roots.front()->children().size())));
    for (const auto& m : model_.objectModels()) model_.refreshColors(*m);
    // Sent even if the colours are the same as before, unlike in tellColorsIfChanged.
    documentColors_ = model_.documentColors();
    bus_->fire(DocumentColorsEvent(documentColors_));
  } catch (const std::exception& error) {
    liveCanvasLogger().severe(error.what());
  }
}

// If the surface is not mounted after the frame, fn is dropped without a call.
void LettrixCanvasState::runAfterFrame(std::function<void(ev::BuildContext&)> fn) {
  postFrameCallback([this, fn = std::move(fn)] {
    if (auto* c = modelContext()) fn(*c);
  });
}

std::vector<std::shared_ptr<ElementModel>> LettrixCanvasState::renderSelectedPageOnTop() const {
  if (model_.elementModels().empty()) return {};
  // A copy, so the order in the model stays as it is. With pages A, B, C and the first selected
  // element on B, the result is A, C, B.
  auto pages = model_.elementModels().front()->children();
  const auto selection = model_.selected();
  if (selection.empty()) return pages;
  auto first = selection.front();
  auto at = std::find(pages.begin(), pages.end(), first);
  if (at == pages.end()) {
    ElementModel* page = ElementModel::getPage(first.get());
    if (!page) return pages;
    // Reached when the selected element is not itself a page; the page that holds it is moved
    // instead.
    at = std::find_if(pages.begin(), pages.end(), [page](const auto& p) { return p.get() == page; });
  }
  if (at != pages.end() && at + 1 != pages.end()) {
    // Kept before the erase, which makes the iterator invalid.
    auto moved = *at;
    pages.erase(at);
    pages.push_back(moved);
  }
  return pages;
}

void LettrixCanvasState::resized(Size size) {
  if (canvasSize_ && *canvasSize_ == size) return;
  canvasSize_ = size;
  layoutPages();
  repaint();
}

void LettrixCanvasState::layoutPages() {
  auto* c = modelContext();
  // Before the surface is mounted or has told its size there is nothing to lay out for; resized
  // comes back here with the first size.
  if (!c || !canvasSize_) return;
  // The pages flow across the width the view shows at the current zoom.
  const Size available{canvasSize_->width / model_.scale(), canvasSize_->height / model_.scale()};
  // A view of 1200 by 800 at scale 2 offers the pages 600 by 400.
  pageLayout_.layoutIfNeeded(*c, model_, available);
}

void LettrixCanvasState::painterLogo(std::string title, std::string hint) {
  painter_->setLogo(std::move(title), std::move(hint));
}

void LettrixCanvasState::painterPictureTexts(std::string tooLarge, std::string unreadable) {
  painter_->setPictureTexts(std::move(tooLarge), std::move(unreadable));
}

void LettrixCanvasState::repaint() { repaint_->notifyListeners(); }

void LettrixCanvasState::paint(cairo_t* cr, double width, double height) {
  // Further frames are asked for from a microtask or a timer, so no repaint is told while this one
  // is still being drawn.
  painter_->paint(cr, width, height);
  // A picture drawn over frames goes on in the next one.
  if (painter_->unfinished()) ea::scheduleMicrotask(guard_.bind([this] { repaint(); }));
  // The rings of the pictures on their way turn, 25 steps a second.
  if (painter_->spinning() && !spinTimer_.isActive()) spinTimer_ = ea::Timer::run(ea::Millis(40), guard_.bind([this] { repaint(); }));
}

// The selected text element in editing, or null; the surface shows its field by this answer.
std::shared_ptr<ElementModel> LettrixCanvasState::editedText() const {
  for (const auto& e : model_.selected()) {
    if (e->editing() && e->type() == ElementType::text) return e;
  }
  return nullptr;
}

void LettrixCanvasState::endTextEditing() {
  // Without an edited text the selection is left as it is.
  if (editedText()) bus_->fire(UnselectAllAction());
}

// Brings typed text into the model at once, without waiting for the delayed reformat after an
// edit.
void LettrixCanvasState::takeTextEdits() {
  auto* c = modelContext();
  if (!c) return;
  // The element's listener passes this on to the controller, which the loop below would otherwise
  // skip as still being edited.
  if (auto element = editedText()) element->setEditing(*c, false);
  for (auto& [id, text] : texts_) {
    auto element = model_.objectModel(id);
    // Only texts whose markup differs from the stored one are laid out and written again.
    if (!element || text->controller->editing() || text->controller->sourceMarkup() == element->properties().text) continue;
    updateTextProperties(*element, *text->controller);
  }
}

std::int64_t LettrixCanvasState::nowMillis() const { return ea::nowMillis(); }

}  // namespace tavrix::lettrix
