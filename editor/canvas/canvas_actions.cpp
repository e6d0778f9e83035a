/*
 * Carries out what the event bus and the element tree ask of the canvas. subscribe() creates one
 * CanvasHandlers for a canvas and binds its methods to action types; notification() uses the same
 * object for requests from the tree. Structural edits follow one path: take the document as a map,
 * change the map, then give a deep copy to fromMap(), which rebuilds the canvas. Changes of a
 * property such as angle, size or zoom go straight to the models through the context. Work on
 * rebuilt elements must wait for the reload and find them again by id.
 */
#include "editor/canvas/canvas_actions.h"

#include <algorithm>

#include "core/extensions/number_extension.h"
#include "core/json/json_text.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "core/types/i_uuid_factory.h"
#include "editor/canvas/canvas_document.h"
#include "editor/canvas/lettrix_canvas.h"
#include "editor/lettrix/actions/lettrix_actions.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "editor/lettrix/models/element_model.h"
#include "editor/lettrix/providers/lettrix_providers.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"

namespace tavrix::lettrix {

namespace ea = engine::async;

namespace {

const engine::log::Logger& actionsLogger() { return engine::log::Logger::get("LettrixCanvas"); }
void traceHandler(const std::string& method) { actionsLogger().info("LettrixCanvasState." + method); }
void logDocument(const ValueMapPtr& map) {
  if (actionsLogger().isLoggable(engine::log::Level::INFO)) actionsLogger().info(jsonEncode(Value(map), 2));
}
Value offsetValue(double dx, double dy) { return Value(ValueMap::make({{"dx", Value(dx)}, {"dy", Value(dy)}})); }
Value sizeValue(double w, double h) { return Value(ValueMap::make({{"width", Value(w)}, {"height", Value(h)}})); }
Value texts(std::vector<std::string> items) {
  std::vector<Value> values;
  for (auto& i : items) values.push_back(Value(std::move(i)));
  return Value(ValueList::make(std::move(values)));
}
std::string newId() { return CanvasModel::uuidFactory().newUuid(); }

}  // namespace

// The handlers, with the canvas's private parts in reach.
class CanvasHandlers {
 public:
  explicit CanvasHandlers(LettrixCanvasState& s) : s(s) {}
  // A plain reference: the canvas owns this object through handlers_, so the object must not be
  // used once the canvas is gone.
  LettrixCanvasState& s;

  BuildContext* c() { return s.modelContext(); }
  EventBus& bus() { return *s.bus_; }
  SelectionController& sel() { return *s.selection_; }
  ValueMapPtr document() { return s.model_.toMap(true); }

  template <class A>
  void on(void (CanvasHandlers::*handler)(const A&)) {
    // The handler's parameter type decides which event is listened for. The listener holds a raw
    // this, so it goes through the canvas's guard and its subscription is kept with the canvas.
    s.subscriptions_.push_back(bus().template on<A>().listen(
        s.guard_.bind([this, handler](const std::shared_ptr<const A>& a) { (this->*handler)(*a); })));
  }

  void clearSelection() {
    if (auto* ctx = c()) sel().unselectAll(*ctx);
  }

  // Once at the next CanvasLoadReadyEvent.
  void afterNextLoad(std::function<void()> fn) {
    // The subscription is shared because the callback must cancel it, yet it exists only once
    // listen() has returned. Cancelling comes before fn(), so a reload started by fn() does not
    // run it a second time.
    auto subscription = std::make_shared<ea::StreamSubscription>();
    *subscription = bus().on<CanvasLoadReadyEvent>().listen(s.guard_.bind([subscription, fn](const auto&) {
      subscription->cancel();
      fn();
    }));
    s.guard_.track(*subscription);
  }

  // Loading and reformatting.
  void load(const LoadAction& a) {
    traceHandler("_ON_LoadAction");
    s.registerLoadStep();
    s.loadDocument(a.json);
  }
  void formatterLoad(const tavrix::LoadAction& a) {
    traceHandler("_ON_LoadAction");
    s.registerLoadStep();
    s.loadDocument(a.document);
  }
  void reloadAction(const ReloadAction&) {
    traceHandler("_ON_ReloadAction");
    clearSelection();
    auto doc = document();
    logDocument(doc);
    s.fromMap(*deepCopy(*doc));
  }
  void clearCanvas(const ClearCanvasAction&) {
    traceHandler("_ON_ClearCanvasAction");
    s.registerLoadStep();
    s.fromMap(ValueMap());
    bus().fire(ElementsRemovedEvent());
  }
  void reformat(std::function<void()> ready) {
    clearSelection();
    const auto ids = findAllIdsByType("text", *document());
    // Counts the texts that have yet to report. With three ids it starts at 3, each callback takes
    // one off, and the third runs finish(). It is shared because the callbacks may run after
    // reformat() has returned, and it relies on each text calling back exactly once.
    auto left = std::make_shared<std::size_t>(ids.size());
    auto finish = [ids, ready] {
      std::string list = "[";
      for (std::size_t i = 0; i < ids.size(); ++i) list += (i ? ", " : "") + ids[i];
      actionsLogger().info("text ids: " + list + "]");
      if (ready) ready();
    };
    // With no texts there is no callback to wait for, so ready is called at once.
    if (ids.empty()) {
      finish();
      return;
    }
    for (const auto& id : ids) {
      bus().fire(ReformatByIdAction(id, [id, left, finish] {
        actionsLogger().info("readyCallback " + id);
        if (--*left == 0) finish();
      }));
    }
  }
  void reformatAction(const ReformatAction& a) {
    traceHandler("_ON_ReformatAction");
    reformat(a.readyCallback);
  }
  void formatterReformat(const tavrix::ReformatAction& a) {
    traceHandler("_ON_ReformatAction");
    reformat(a.ready);
  }
  void reformatById(const ReformatByIdAction& a) { s.reformatById(a.id, a.readyCallback); }
  void convert(const ConvertAction&) {
    traceHandler("_ON_ConvertAction");
    s.registerLoadStep();
  }
  void reloadAndSelect(const ReloadAndSelectByIdAction&) {
    traceHandler("_ON_ReloadAndSelectByIdAction");
    (void)document();
  }

  // Adding.
  void reloadAndSelect(const ValueMapPtr& doc, const std::string& id) {
    // Selecting is put off until after the frame: selectById() looks the element up in the model,
    // and the new one is there only after fromMap() below.
    s.postFrameCallback([this, id] {
      ea::scheduleMicrotask(s.guard_.bind([this] {
        auto step = s.loadStep();
        (void)step;
      }));
      bus().fire(SelectByIdAction(id));
    });
    s.fromMap(*deepCopy(*doc));
  }
  // Adds to the page that holds the first selected element; with nothing selected, or an element
  // without a page, nothing happens. The id is made here and not by the model, because it is
  // needed again to select the element after the reload.
  void add(const std::string& type) {
    traceHandler("_ON_Add" + type + "Action");
    const auto selection = s.model_.selected();
    if (selection.empty()) return;
    ElementModel* page = ElementModel::getPage(selection.front().get());
    if (!page) return;
    const auto& size = page->properties().size;
    const std::string id = newId();
    auto element = LettrixCanvasActions::elementTemplate(type, size.width, size.height, id);
    auto doc = document();
    if (auto pageMap = findById(page->id(), *doc)) appendChild(*pageMap, element);
    reloadAndSelect(doc, id);
  }
  void addCircle(const AddCircleAction&) { add("circle"); }
  void addEllipse(const AddEllipseAction&) { add("ellipse"); }
  void addGrid(const AddGridAction&) { add("grid"); }
  void addImage(const AddImageAction&) { add("image"); }
  void addLine(const AddLineAction&) { add("line"); }
  void addPlaceholder(const AddPlaceholderAction&) { add("placeholder"); }
  void addRectangle(const AddRectangleAction&) { add("rectangle"); }
  void addText(const AddTextAction&) { add("text"); }
  void addTriangle(const AddTriangleAction&) { add("triangle"); }
  // With nothing selected the new page is a blank one. Otherwise it copies the properties of the
  // current page and keeps only its grids: a page with one grid and two texts gives a page with
  // one grid. The page goes to the end of the document, not behind the current one.
  void addPage(const AddPageAction&) {
    traceHandler("_ON_AddPageAction");
    const auto selection = s.model_.selected();
    ElementModel* current = selection.empty() ? nullptr : ElementModel::getPage(selection.front().get());
    const std::string id = newId();
    ValueMapPtr page;
    if (!current) {
      page = LettrixCanvasActions::blankPage(id);
    } else {
      page = current->toMap();
      // The copied map still carries the id of its source, which must be replaced, or two pages
      // would answer to the same id and the selection that follows could hit the wrong one.
      page->set("id", Value(id));
      page->set("name", Value(std::string()));
      std::vector<Value> grids;
      for (const auto& child : current->children()) {
        // A grid copied onto the new page takes an id of its own.
        if (child->type() == ElementType::grid) grids.push_back(Value(CanvasModel::copyWithFreshIds(*child->toMap())));
      }
      page->set("children", Value(ValueList::make(std::move(grids))));
    }
    auto doc = document();
    appendChild(*doc, page);
    reloadAndSelect(doc, id);
  }

  // Structural edits.
  void removeSelected() {
    s.registerLoadStep();
    auto doc = document();
    for (const auto& e : s.model_.selected()) removeById(e->id(), *doc);
    s.fromMap(*deepCopy(*doc));
  }
  void removeElements(const RemoveElementsAction&) {
    traceHandler("_ON_RemoveElementsAction");
    removeSelected();
    bus().fire(ElementsRemovedEvent());
  }
  // Unlike removeElements(), this fires no ElementsRemovedEvent.
  void removePage(const RemovePageAction&) {
    traceHandler("_ON_RemovePageAction");
    removeSelected();
  }
  // Duplicates the selected elements and returns the ids of the copies. If the document holds a
  // container, its children are duplicated in its place: for a container with a and b, ids changes
  // from the container's id to a and b, and two copies are made.
  std::vector<std::string> duplicateSelected() {
    auto doc = document();
    std::vector<std::string> ids;
    for (const auto& e : s.model_.selected()) ids.push_back(e->id());
    const auto containers = findAllIdsByType("container", *doc);
    if (!containers.empty()) {
      ids.clear();
      if (auto map = findById(containers.front(), *doc)) {
        for (const auto& child : childrenOf(*map)) {
          if (child.isMap() && child.asMap()->get("id").isString()) ids.push_back(child.asMap()->get("id").asString());
        }
      }
      const auto selection = s.model_.selected();
      if (auto* ctx = c(); ctx && !selection.empty()) sel().unwrapContainer(*ctx, *selection.front());
      // Unwrapping changed the model, so the map taken earlier is out of date.
      doc = document();
    }
    s.registerLoadStep();
    std::vector<std::string> copies;
    for (const auto& id : ids) {
      if (auto copy = duplicateById(id, *doc)) copies.push_back(copy->get("id").asString());
    }
    s.fromMap(*deepCopy(*doc));
    return copies;
  }
  void duplicate(const DuplicateElementsAction&) {
    traceHandler("_ON_DuplicateElementsAction");
    duplicateSelected();
    afterNextLoad([] {});
  }
  void groupElements(const GroupElementsAction&) {
    traceHandler("_ON_GroupElementsAction");
    if (auto* ctx = c()) sel().group(*ctx);
  }
  void ungroup(const UngroupElementsByIdAction& a) {
    traceHandler("_ON_UngroupElementsAction");
    auto element = s.model_.objectModel(a.id);
    if (auto* ctx = c(); ctx && element) sel().unwrapContainerAndReload(*ctx, *element);
  }
  void raiseTop(const RaiseElementsToTopAction&) {
    traceHandler("_ON_RaiseElementsToTopAction");
    if (auto* ctx = c()) sel().raiseElementsToTop(*ctx);
  }
  void raise(const RaiseElementsAction&) {
    traceHandler("_ON_RaiseElementsAction");
    if (auto* ctx = c()) sel().raiseElements(*ctx);
  }
  void lowerBottom(const LowerElementsToBottomAction&) {
    traceHandler("_ON_LowerElementsToBottomAction");
    if (auto* ctx = c()) sel().lowerElementsToBottom(*ctx);
  }
  void lower(const LowerElementsAction&) {
    traceHandler("_ON_LowerElementsAction");
    if (auto* ctx = c()) sel().lowerElements(*ctx);
  }
  void straighten(const StraightenElementsAction&) {
    traceHandler("_ON_StraightenElementsAction");
    auto* ctx = c();
    const auto selection = s.model_.selected();
    if (!ctx || selection.empty()) return;
    auto& first = *selection.front();
    // There are three cases. Loose elements are straightened one by one. A turned container is
    // straightened as a whole. A container already at angle 0 passes the command on to its
    // children, which have to be released from it first.
    if (first.type() != ElementType::container) {
      for (const auto& e : selection) e->setAngle(*ctx, DoubleExtension::straighten(e->properties().angle));
    } else if (first.properties().angle != 0) {
      first.setAngle(*ctx, DoubleExtension::straighten(first.properties().angle));
    } else {
      std::vector<std::string> ids;
      for (const auto& child : first.children()) ids.push_back(child->id());
      // Registered before unselectAll(), so the load that follows cannot be missed. Only ids are
      // kept across it, because the models are looked up afresh in the reloaded canvas.
      afterNextLoad([this, ids] {
        auto* later = c();
        if (!later) return;
        for (const auto& id : ids) {
          if (auto e = s.model_.objectModel(id)) e->setAngle(*later, DoubleExtension::straighten(e->properties().angle));
        }
      });
      sel().unselectAll(*ctx);
    }
  }
  void restoreAspect(const RestoreImageAspectRatioAction&) {
    traceHandler("_ON_RestoreImageAspectRatioAction");
    auto* ctx = c();
    const auto selection = s.model_.selected();
    if (!ctx || selection.empty()) return;
    auto& e = *selection.front();
    const Size image = e.properties().imageSize, size = e.properties().size;
    // Without both image sizes there is no ratio. pickImage() sets a height of 0 for a newly
    // chosen image, so the command does nothing until the real size is known.
    if (image.width == 0 || image.height == 0) return;
    // The width is kept and the height follows the image. An image of 200 by 100 shown at 50 by 80
    // has k = 0.25 and becomes 50 by 25.
    const double k = size.width / image.width;
    e.setSize(*ctx, {image.width * k, image.height * k});
  }

  // Selection, editing, zoom, snapping, colours.
  void selectById(const SelectByIdAction& a) {
    traceHandler("_ON_SelectByIdAction");
    auto element = s.model_.objectModel(a.id);
    if (!element) {
      actionsLogger().info("event: cannot find " + a.id + " to select");
      return;
    }
    if (auto* ctx = c()) sel().select(*ctx, *element);
  }
  void selectAfterLoad(const SelectByIdAfterCanvasLoadAction& a) {
    traceHandler("_ON_SelectByIdAfterCanvasLoadAction");
    // The id is copied because the action is a reference that need not live until the load is
    // done.
    const std::string id = a.id;
    afterNextLoad([this, id] {
      actionsLogger().info("event: canvas loaded");
      ea::scheduleMicrotask(s.guard_.bind([this, id] { bus().fire(SelectByIdAction(id)); }));
    });
  }
  void unselectAll(const UnselectAllAction&) {
    traceHandler("_ON_UnselectAllAction");
    clearSelection();
  }
  void unselectById(const UnselectByIdAction&) { traceHandler("_ON_UnselectByIdAction"); }
  void editById(const EditByIdAction& a) {
    traceHandler("_ON_EditByIdAction");
    auto element = s.model_.objectModel(a.id);
    if (!element) {
      actionsLogger().info("event: cannot find " + a.id + " for editing");
      return;
    }
    auto* ctx = c();
    if (!ctx) return;
    element->setEditing(*ctx, true);
    if (element->type() != ElementType::image) return;
    auto images = ZQProvider<LettrixImageProvider>::maybeOf(*ctx, false);
    if (!images) return;
    ea::Timer::run(ea::Millis(0), s.guard_.bind([this, images, element] {
      auto picking = pickImage(images, element);
      (void)picking;
    }));
  }
  // Both pointers are passed by value, so that the coroutine keeps the provider and the element
  // alive across its waits. The context isn't kept that way and is fetched again after them.
  ea::Future<void> pickImage(std::shared_ptr<LettrixImageProvider> images, std::shared_ptr<ElementModel> element) {
    const Value current = element->properties().imageId;
    auto* ctx = c();
    if (!ctx) co_return;
    auto browsing = images->browseImage(*ctx, current);
    const auto picked = co_await s.guard_.bind(browsing);
    // A cancelled choice falls back to the current id and still runs through the steps below,
    // which read its page count and boxes again and set the page index back to 0.
    const Value id = picked ? *picked : current;
    auto counting = images->getPageCount(id);
    const auto count = co_await s.guard_.bind(counting);
    auto trimming = images->getTrimbox(id, 0);
    const auto trim = co_await s.guard_.bind(trimming);
    auto media = images->getMediabox(id, 0);
    const auto mediabox = co_await s.guard_.bind(media);
    auto asking = images->getImageIsPdf(id);
    const auto isPdf = co_await s.guard_.bind(asking);
    // The key is the id followed by ":0", so id 42 gives 42:0. Both entries are dropped so that
    // ensureImage() below finds nothing left under that key.
    const std::string key = id.toString() + ":0";
    s.images_.erase(key);
    s.imageLoads_.erase(key);
    if (auto* later = c()) {
      const auto box = [](const std::optional<LettrixBoxMm>& b) {
        return b ? BoxPt{b->llx, b->lly, b->urx, b->ury} : BoxPt{};
      };
      const double width = element->properties().imageSize.width;
      element->setImageId(*later, id);
      element->setImageIsPdf(*later, isPdf.value_or(false));
      element->setImageSize(*later, {width, 0});
      element->setPageIndex(*later, 0);
      element->setPageCount(*later, count.value_or(1));
      element->setTrimbox(*later, box(trim));
      element->setMediabox(*later, box(mediabox));
      s.ensureImage(*element);
    }
    bus().fire(UnselectAllAction());
    bus().fire(SelectByIdAction(element->id()));
  }
  void zoom(const CanvasZoomAction& a) {
    traceHandler("_ON_CanvasZoomAction");
    auto* ctx = c();
    if (!ctx) return;
    // Zooming keeps the middle of the canvas in place. Before the canvas has a size, the origin is
    // used instead.
    const Offset centre = s.canvasSize_ ? Offset{s.canvasSize_->width / 2, s.canvasSize_->height / 2} : Offset{};
    // Scale and offset are both computed from the old values before either is set, since the new
    // offset depends on the old scale.
    const auto next = zoomAbout({s.model_.scale(), s.model_.offset()}, zoomStepScale(s.model_.scale(), a.delta), centre);
    s.model_.setScale(*ctx, next.scale);
    s.model_.setOffset(*ctx, next.offset);
  }
  void toggleZoom(const CanvasToggleZoomAction&) {
    auto* ctx = c();
    if (!ctx) return;
    s.model_.setOffset(*ctx, {});
    std::shared_ptr<ElementModel> page;
    for (const auto& e : s.model_.objectModels()) {
      if (e->type() == ElementType::page) {
        page = e;
        break;
      }
    }
    // Switches between scale 1 and fitting the height of the first page plus 40. At scale 1, a
    // view 674 high and a page of 297 give 674 / 337 = 2. Without a page the scale just goes to 1.
    if (!page) s.model_.setScale(*ctx, 1);
    else if (s.model_.scale() != 1) s.model_.setScale(*ctx, 1);
    else s.model_.setScale(*ctx, s.model_.viewSize.height / (page->properties().size.height + 40));
  }
  void withSnap(const WithSnapAction& a) {
    actionsLogger().info(std::string("LettrixCanvasState._ON_WithSnapAction(withSnap=") + (a.withSnap ? "true" : "false") + ")");
    if (auto* ctx = c()) s.model_.setWithSnap(*ctx, a.withSnap);
  }
  void querySnap(const QueryCanvasWithSnapAction&) {
    traceHandler("_ON_QueryCanvasWithSnapAction");
    bus().fire(CanvasWithSnapChangedEvent(s.model_.withSnap()));
  }
  void colorSelected(const ColorSelectedEvent& e) {
    traceHandler("_ON_ColorSelectedEvent");
    // The used colours are kept on the first root element, so an empty canvas has nowhere to put
    // one.
    if (s.model_.elementModels().empty()) return;
    const auto& root = s.model_.elementModels().front();
    addDistinct(root->properties().usedColors, e.color);
    s.model_.refreshColors(*root);
    if (std::find(s.documentColors_.begin(), s.documentColors_.end(), e.color) == s.documentColors_.end()) {
      s.documentColors_.push_back(e.color);
    }
  }
  void elementChanged(const ElementChangedEvent& e) {
    traceHandler("_ON_ElementChangedEvent");
    if (e.model) s.showColorsOf(*e.model);
  }

  // Tree notifications.
  void containerReparent() {
    auto* ctx = c();
    if (!ctx) return;
    const auto id = sel().group(*ctx);
    if (!id) return;
    // Grouping reloads the canvas, so the group is looked up by id once that is done and only then
    // moved to its page.
    afterNextLoad([this, id = *id] {
      actionsLogger().info(id);
      auto group = s.model_.objectModel(id);
      if (!group) return;
      actionsLogger().info(group->toString());
      if (auto* later = c()) group->moveToPage(*later);
    });
  }
  void elementReparent(const ElementReparentNotification& n) {
    clearSelection();
    auto doc = document();
    auto element = findById(n.elementId, *doc);
    auto parent = findById(n.parentId, *doc);
    // Both ends must exist before anything is removed; otherwise the element would be lost. If one
    // is missing the document is reloaded unchanged.
    if (element && parent) {
      // Removal comes first, because removeById() goes by id and would otherwise meet the element
      // in two places. The pointer keeps the detached map alive.
      removeById(n.elementId, *doc);
      element->set("offset", offsetValue(n.position.dx, n.position.dy));
      appendChild(*parent, element);
    }
    logDocument(doc);
    s.fromMap(*deepCopy(*doc));
  }
  void swapPages(std::int64_t from, std::int64_t to) {
    auto doc = document();
    auto& pages = childrenOf(*doc).items;
    if (from < 0 || from >= static_cast<std::int64_t>(pages.size())) return;
    const auto n = static_cast<std::int64_t>(pages.size());
    Value page = pages[static_cast<std::size_t>(from)];
    pages.erase(pages.begin() + from);
    // The page is moved, not exchanged, and to is its index after the removal. Moving page 0 of A,
    // B, C, D to 2 gives B, C, A, D. A target of n - 1 or more appends it and a negative one puts
    // it first.
    if (to < n - 1) pages.insert(pages.begin() + std::max<std::int64_t>(to, 0), page);
    else pages.push_back(page);
    clearSelection();
    s.fromMap(*deepCopy(*doc));
  }
};

void LettrixCanvasActions::subscribe(LettrixCanvasState& canvas) {
  auto handlers = std::make_shared<CanvasHandlers>(canvas);
  // The listeners made by on() hold a raw pointer to the handlers, so the canvas has to own them.
  // notification() dereferences handlers_ without a test and therefore needs subscribe() to have
  // run.
  canvas.handlers_ = handlers;
  auto& h = *handlers;
  h.on(&CanvasHandlers::addCircle);
  h.on(&CanvasHandlers::addEllipse);
  h.on(&CanvasHandlers::addGrid);
  h.on(&CanvasHandlers::addImage);
  h.on(&CanvasHandlers::addLine);
  h.on(&CanvasHandlers::addPage);
  h.on(&CanvasHandlers::addPlaceholder);
  h.on(&CanvasHandlers::addRectangle);
  h.on(&CanvasHandlers::addText);
  h.on(&CanvasHandlers::addTriangle);
  h.on(&CanvasHandlers::toggleZoom);
  h.on(&CanvasHandlers::zoom);
  h.on(&CanvasHandlers::clearCanvas);
  h.on(&CanvasHandlers::colorSelected);
  h.on(&CanvasHandlers::duplicate);
  h.on(&CanvasHandlers::editById);
  h.on(&CanvasHandlers::elementChanged);
  h.on(&CanvasHandlers::groupElements);
  h.on(&CanvasHandlers::load);
  h.on(&CanvasHandlers::convert);
  h.on(&CanvasHandlers::lower);
  h.on(&CanvasHandlers::lowerBottom);
  h.on(&CanvasHandlers::querySnap);
  h.on(&CanvasHandlers::raise);
  h.on(&CanvasHandlers::raiseTop);
  h.on(&CanvasHandlers::reformatAction);
  h.on(&CanvasHandlers::reloadAction);
  // reloadAndSelect has two overloads; the type named here picks the one that takes the action,
  // not the helper used by add() and addPage().
  h.on<ReloadAndSelectByIdAction>(&CanvasHandlers::reloadAndSelect);
  h.on(&CanvasHandlers::removeElements);
  h.on(&CanvasHandlers::removePage);
  h.on(&CanvasHandlers::restoreAspect);
  h.on(&CanvasHandlers::selectById);
  h.on(&CanvasHandlers::selectAfterLoad);
  h.on(&CanvasHandlers::straighten);
  h.on(&CanvasHandlers::ungroup);
  h.on(&CanvasHandlers::unselectAll);
  h.on(&CanvasHandlers::unselectById);
  h.on(&CanvasHandlers::withSnap);
  // The text views' passes, and the template formatter's requests.
  h.on(&CanvasHandlers::reformatById);
  h.on(&CanvasHandlers::formatterLoad);
  h.on(&CanvasHandlers::formatterReformat);
}

// Returns false on every path, whether or not the notification was acted on.
bool LettrixCanvasActions::notification(LettrixCanvasState& canvas, const LettrixNotification& n) {
  auto& h = *canvas.handlers_;
  if (dynamic_cast<const ContainerReparentNotification*>(&n)) {
    h.containerReparent();
  } else if (auto* r = dynamic_cast<const ElementReparentNotification*>(&n)) {
    h.elementReparent(*r);
  } else if (auto* swap = dynamic_cast<const PageSwapNotification*>(&n)) {
    h.swapPages(swap->fromIndex, swap->toIndex);
  } else if (auto* move = dynamic_cast<const PageMoveNotification*>(&n)) {
    auto* ctx = h.c();
    if (!ctx) return false;
    // While a page id is given, only the layout follows the movement. A notification without one
    // settles it: pageMoved() then either names a swap to carry out, or the pages are laid out
    // again.
    if (move->pageId) {
      canvas.pageLayout_.pageMoved(*ctx, canvas.model_, move->pageId);
      return false;
    }
    h.bus().fire(UnselectAllAction());
    if (auto swap = canvas.pageLayout_.pageMoved(*ctx, canvas.model_, std::nullopt)) {
      h.swapPages(swap->fromIndex, swap->toIndex);
    } else {
      ea::scheduleMicrotask(canvas.guard_.bind([&canvas] {
        if (auto* later = canvas.modelContext()) canvas.pageLayout_.layout(*later, canvas.model_, canvas.model_.viewSize);
        canvas.repaint();
      }));
    }
  }
  return false;
}

ValueMapPtr LettrixCanvasActions::elementTemplate(const std::string& type, double W, double H, std::string id) {
  const bool small = type == "circle" || type == "line" || type == "triangle";
  // Sizes and offsets centre the element on its page. On a page of 210 by 297 a circle is 25 by 25
  // at (92.5, 136). A grid is 277 high and sits at (80, 10), which leaves 10 above and below.
  const double w = small ? 25 : 50, h = type == "grid" ? H - 20 : 25;
  const bool filled = type == "circle" || type == "ellipse" || type == "placeholder" || type == "rectangle" || type == "triangle";
  auto map = ValueMap::make({{"type", Value(type)},
                             {"id", Value(std::move(id))},
                             {"name", Value(std::string())},
                             {"angle", Value(0.0)},
                             {"fillColors", texts({filled ? "#FF1E90FF" : "transparent"})},
                             {"fillTints", Value(ValueList::make({Value(std::int64_t{255})}))},
                             {"offset", offsetValue((W - w) / 2, type == "grid" ? 10.0 : (H - 25) / 2)},
                             {"rotationDuration", Value(std::int64_t{200})},
                             {"scale", Value(1.0)},
                             {"scaleDuration", Value(std::int64_t{200})},
                             {"size", sizeValue(w, h)},
                             {"spacing", Value(type == "grid" ? 5.0 : 0.0)},
                             {"withAspectRatio", Value(type == "circle" || type == "image" || type == "triangle")},
                             {"withRotate", Value(type != "grid")},
                             {"withMove", Value(true)},
                             {"withSelect", Value(true)},
                             {"withSize", Value(true)},
                             {"children", Value(ValueList::make())}});
  // Grids, placeholders and texts get no stroke; the other types, images included, start with one.
  if (type != "grid" && type != "placeholder" && type != "text") {
    map->set("strokeColor", Value(std::string("#FF000000")));
    map->set("strokeWidth", Value(5.0));
  }
  if (type == "image") map->set("imageFit", Value(std::string("contain")));
  if (type == "line") map->set("lineMode", Value(std::string("east")));
  if (type == "text") {
    map->set("text", Value(std::string(R"(<span><fs value="5.0"><ff value="Roboto">ABC</ff></fs></span>)")));
  }
  return map;
}

ValueMapPtr LettrixCanvasActions::blankPage(std::string id) {
  // This is the page addPage() uses when nothing is selected. Its flags let it be selected but not
  // moved, rotated or resized.
  return ValueMap::make({{"type", Value(std::string("page"))},
                         {"id", Value(std::move(id))},
                         {"name", Value(std::string())},
                         {"angle", Value(0.0)},
                         {"fillColors", texts({"#FFFFFFFF"})},
                         {"fillTints", Value(ValueList::make({Value(std::int64_t{255})}))},
                         {"offset", offsetValue(10.0, 10.0)},
                         {"rotationDuration", Value(std::int64_t{0})},
                         {"size", sizeValue(210.0, 297.0)},
                         {"spacing", Value(0.0)},
                         {"positioningDuration", Value(std::int64_t{200})},
                         {"scale", Value(1.0)},
                         {"scaleDuration", Value(std::int64_t{200})},
                         {"withAspectRatio", Value(false)},
                         {"withMove", Value(false)},
                         {"withRotate", Value(false)},
                         {"withSelect", Value(true)},
                         {"withSize", Value(false)},
                         {"children", Value(ValueList::make())}});
}

}  // namespace tavrix::lettrix
