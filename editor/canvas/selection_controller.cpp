/*
 * Edits the canvas model's selection and, once two or more elements are selected, rewrites the
 * document so that they sit inside a container element. select leaves that wrapping to a
 * microtask, while unselect takes a container apart at once. Structural edits change the live
 * element models first, then write the whole model to a map and fire a copy of it as a LoadAction.
 * A selection wanted after the load has to be registered or announced before that action is fired.
 * Stacking order travels in the childOrder property, which reorderByChildOrder applies once and
 * then clears.
 */
#include "editor/canvas/selection_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/json/json_text.h"
#include "core/reactive/event_bus.h"
#include "core/types/i_uuid_factory.h"
#include "editor/canvas/canvas_document.h"
#include "editor/lettrix/actions/lettrix_actions.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "editor/lettrix/models/canvas_model.h"
#include "editor/lettrix/models/element_model.h"
#include "engine/async/scheduler.h"
#include "engine/log/logger.h"

namespace tavrix::lettrix {

namespace {

const engine::log::Logger& selectionLogger() { return engine::log::Logger::get("SelectionController"); }
std::string quoted(const std::string& id) { return "\"" + id + "\""; }

std::string listText(const std::vector<std::string>& ids) {
  std::string text = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? ", " : "") + ids[i];
  return text + "]";
}

// The candidates in the carrier's child order; those it does not list follow.
std::vector<ElementModelPtr> reorderByChildOrder(BuildContext& context, ElementModel& carrier,
                                                 const std::vector<ElementModelPtr>& candidates,
                                                 const std::string& prefix, bool fillEmpty) {
  // A vector of pairs keeps the candidates in their given order, which a sorted or hashed map
  // would lose. A second candidate with the same id replaces the model but keeps the first one's
  // place.
  std::vector<std::pair<std::string, ElementModelPtr>> map;
  for (const auto& c : candidates) {
    auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == c->id(); });
    if (it != map.end()) it->second = c;
    else map.emplace_back(c->id(), c);
  }
  // Without a stored order the candidates' own order is written in, so the loop below finds them
  // all and nothing is reported as unlisted.
  if (fillEmpty && carrier.properties().childOrder.empty()) {
    std::vector<std::string> ids;
    for (const auto& [id, _] : map) ids.push_back(id);
    carrier.setChildOrder(context, ids);
  }
  std::vector<ElementModelPtr> result;
  // Each hit is erased from the map, so an id listed twice counts as not found the second time,
  // and what remains are the unlisted ones. With childOrder [b, x, a] and candidates a, b, c, x is
  // skipped with a warning and the result is [b, a, c].
  for (const auto& id : carrier.properties().childOrder) {
    auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == id; });
    if (it == map.end()) {
      selectionLogger().warning(prefix + ": child " + quoted(id) +
                       (fillEmpty ? " referenced in childOrder was not found — skipping." : " in childOrder was not found — skipping."));
      continue;
    }
    result.push_back(it->second);
    map.erase(it);
  }
  if (!map.empty()) {
    std::vector<std::string> left;
    for (const auto& [id, model] : map) {
      left.push_back(id);
      result.push_back(model);
    }
    selectionLogger().warning(prefix + ": childOrder was incomplete — " + listText(left) + " were not listed; appending to preserve them.");
  }
  // The order serves one rearrangement; left in place it would be applied again later, when the
  // siblings may have changed.
  carrier.setChildOrder(context, {});
  return result;
}

struct Box {
  Offset offset;
  Size size;
};
// Smallest upright rectangle around the anchor points of the elements. It is none when there are
// no points, and wrapInto then leaves everything as it is.
std::optional<Box> boundingBox(const std::vector<ElementModel*>& elements) {
  std::vector<Offset> points;
  for (auto* e : elements) {
    const auto anchors = e->getAnchorOffsets(false);
    points.insert(points.end(), anchors.begin(), anchors.end());
  }
  if (points.empty()) return std::nullopt;
  double minX = points[0].dx, maxX = minX, minY = points[0].dy, maxY = minY;
  for (const auto& p : points) {
    minX = std::min(minX, p.dx), maxX = std::max(maxX, p.dx);
    minY = std::min(minY, p.dy), maxY = std::max(maxY, p.dy);
  }
  return Box{{minX, minY}, {maxX - minX, maxY - minY}};
}

// The container's turn passed on to a child: where it is drawn now, in the
// container's parent's frame.
void unwrapChild(BuildContext& context, const ElementModel& container, ElementModel& child) {
  // The child's centre is turned about the container's centre, and half the child's size is taken
  // off again to get the offset. For a container of 100 x 100 at (10, 10) turned by 90 degrees and
  // a child of 20 x 20 at (0, 0), the centre lies at (-40, -40) from the container's centre and
  // turns to (40, -40). That is (90, 10) from the container's corner, so the new offset is (10 +
  // 90 - 10, 10 + 10 - 10) = (90, 10).
  const auto& cp = container.properties();
  const auto& p = child.properties();
  const double a = cp.angle * std::numbers::pi / 180;
  const Offset half{p.size.width / 2, p.size.height / 2};
  const Offset c{p.offset.dx + half.dx - cp.size.width / 2, p.offset.dy + half.dy - cp.size.height / 2};
  const Offset turned{c.dx * std::cos(a) - c.dy * std::sin(a) + cp.size.width / 2,
                      c.dx * std::sin(a) + c.dy * std::cos(a) + cp.size.height / 2};
  child.setOffset(context, {cp.offset.dx + turned.dx - half.dx, cp.offset.dy + turned.dy - half.dy});
  // Angles are in degrees and simply add up, without reduction to one turn: 350 and 20 give 370.
  child.setAngle(context, p.angle + cp.angle);
}

std::vector<std::string> idsOf(const std::vector<ElementModelPtr>& models) {
  std::vector<std::string> ids;
  for (const auto& m : models) ids.push_back(m->id());
  return ids;
}

void removeIds(std::vector<std::string>& order, const std::vector<std::string>& moved) {
  std::erase_if(order, [&](const std::string& id) { return std::find(moved.begin(), moved.end(), id) != moved.end(); });
}

}  // namespace

namespace zorder {

// The moved ids keep the sequence they have in moved: [a, b, c, d] with a and c moved gives [b, d,
// a, c]. An id that order lacks is added too.
std::vector<std::string> raiseToTop(std::vector<std::string> order, const std::vector<std::string>& moved) {
  removeIds(order, moved);
  order.insert(order.end(), moved.begin(), moved.end());
  return order;
}

std::vector<std::string> lowerToBottom(std::vector<std::string> order, const std::vector<std::string>& moved) {
  removeIds(order, moved);
  order.insert(order.begin(), moved.begin(), moved.end());
  return order;
}

// Lifts each moved id by one place, starting with the last one in moved so that they do not
// overtake one another. [a, b, c, d] with b and c moved becomes [a, b, d, c] and then [a, d, b,
// c]. This relies on moved running from bottom to top.
std::vector<std::string> raise(std::vector<std::string> order, const std::vector<std::string>& moved) {
  int k = 0;
  for (auto it = moved.rbegin(); it != moved.rend(); ++it, ++k) {
    const auto found = std::find(order.begin(), order.end(), *it);
    const long j = found == order.end() ? -1 : found - order.begin();
    // The top k places belong to the ids already handled, so a block that has reached the top
    // stays put: in [a, b, c] with b and c moved, c stops at 2 and b at 1. An id not in a
    // non-empty order has j = -1 and is inserted at the bottom.
    if (j >= static_cast<long>(order.size()) - 1 - k) continue;
    if (found != order.end()) order.erase(found);
    order.insert(order.begin() + std::min<long>(j + 1, static_cast<long>(order.size())), *it);
  }
  return order;
}

// Mirror of raise, working from the first moved id upwards. [a, b, c, d] with c and d moved
// becomes [a, c, b, d] and then [a, c, d, b].
std::vector<std::string> lower(std::vector<std::string> order, const std::vector<std::string>& moved) {
  for (std::size_t i = 0; i < moved.size(); ++i) {
    const auto found = std::find(order.begin(), order.end(), moved[i]);
    const long j = found == order.end() ? -1 : found - order.begin();
    // The lowest i places are kept for the ids before this one, so [a, b, c] with a and b moved is
    // unchanged. A missing id has j = -1 and also ends here, which keeps erase from being given
    // the end iterator.
    if (static_cast<long>(i) >= j) continue;
    order.erase(found);
    order.insert(order.begin() + (j - 1), moved[i]);
  }
  return order;
}

}  // namespace zorder

SelectionController::SelectionController(CanvasModel& model, EventBus& bus, std::function<BuildContext*()> context)
    : model_(model), bus_(bus), context_(std::move(context)) {}

// An empty selection also gives true.
bool SelectionController::selectionNotContainsType() const {
  const auto selection = model_.selected();
  return std::none_of(selection.begin(), selection.end(), [](const auto& e) { return e->type() == ElementType::page; });
}

void SelectionController::selectById(BuildContext& context, const std::string& id) {
  auto element = model_.objectModel(id);
  if (!element) {
    selectionLogger().warning("selectById: element " + quoted(id) + " not found in objectModels — skipping.");
    return;
  }
  select(context, *element);
}

void SelectionController::select(BuildContext& context, ElementModel& element) {
  auto selection = model_.selected();
  if (!selection.empty()) {
    if (element.type() == ElementType::page) {
      // Has to be read before unselectAll empties the selection. Choosing a page while other
      // elements are selected only clears the selection; choosing it while a page was selected
      // goes on to select it.
      const bool noPage = selectionNotContainsType();
      unselectAll(context);
      if (noPage) return;
      selection = model_.selected();
    } else if (element.parent() && element.parent()->type() == ElementType::group) {
      return;
    }
  }
  if (model_.isSelected(element)) return;
  // Only the first selected element is compared, as the ones after it had to pass this same test.
  // A mismatch clears the selection and does not select the new element.
  if (!selection.empty() && selection.front()->parent() && element.parent() &&
      selection.front()->parent()->id() != element.parent()->id()) {
    unselectAll(context);
    return;
  }
  // Moving is switched on for a page while it is selected; unselect switches it off again.
  if (element.type() == ElementType::page) element.setWithMove(context, true);
  auto self = element.shared_from_this();
  selection.push_back(self);
  model_.setSelected(context, selection);
  bus_.fire(ElementSelectedEvent(self));
  // Deferred so that several select calls in a row, as in selectIdsAfterCanvasLoad, are all in the
  // model before wrapping starts. The context is asked for when the task runs, because the canvas
  // may be unmounted by then.
  engine::async::scheduleMicrotask(guard_.bind([this] {
    BuildContext* context = context_();
    if (!context) {
      selectionLogger().warning("select: navigator context is null — skipping multi-selection update.");
      return;
    }
    updateMultipleSelection(*context);
  }));
}

void SelectionController::unselect(BuildContext& context, ElementModel& element) {
  // This reference keeps the element alive to the end: unwrapping takes a container out of its
  // page's children, and the event below still needs it.
  auto self = element.shared_from_this();
  auto selection = model_.selected();
  std::erase(selection, self);
  model_.setSelected(context, selection);
  element.setEditing(context, false);
  if (element.type() == ElementType::page) element.setWithMove(context, false);
  else if (element.type() == ElementType::container) unwrapContainerAndReload(context, element);
  updateMultipleSelection(context);
  bus_.fire(ElementUnselectedEvent(self));
}

void SelectionController::unselectAll(BuildContext& context) {
  for (const auto& element : model_.selected()) unselect(context, *element);
}

void SelectionController::updateMultipleSelection(BuildContext& context) {
  const auto selection = model_.selected();
  if (selection.size() <= 1) return;
  // The first element's page stands for the whole selection, since select admits only elements
  // with the same parent.
  ElementModel* page = ElementModel::getPage(selection.front().get());
  if (!page) {
    selectionLogger().warning("_updateMultipleSelection: selected element has no page ancestor — skipping.");
    return;
  }
  const auto& children = page->children();
  // The container is looked for among the page's children, not in the selection. Finding it here
  // is what allows wrapExtendedMultipleSelection to use it without a null check.
  const bool hasContainer =
      std::any_of(children.begin(), children.end(), [](const auto& c) { return c->type() == ElementType::container; });
  if (hasContainer) wrapExtendedMultipleSelection(context);
  else wrapInitialMultipleSelection(context);
}

// The fixed id "container" is what group, updateChildOrder and the wrapping code look for, so it
// must be changed in all of them together. It also means that one such container exists at a time.
std::shared_ptr<ElementProperties> SelectionController::createContainerProps(Offset offset, Size size, bool withRotate) {
  auto p = std::make_shared<ElementProperties>();
  p->id = "container";
  p->type = ElementType::container;
  p->fillColors = {Color{0x18 / 255.0, 1.0, 1.0, 20 / 255.0}};
  p->offset = offset;
  p->size = size;
  p->rotationDuration = 200;
  p->withSize = false;
  p->withRotate = withRotate;
  return p;
}

void SelectionController::wrapInto(BuildContext& context, ElementModel& page, const std::vector<ElementModel*>& elements,
                                   bool unselectFirst) {
  // Measured before the loop below shifts the offsets, and checked before any model is changed.
  const auto box = boundingBox(elements);
  const std::string prefix = unselectFirst ? "_wrapInitialMultipleSelection" : "_wrapExtendedMultipleSelection";
  if (!box) {
    selectionLogger().warning(prefix + ": no anchor points — selection has zero extent; skipping wrap.");
    return;
  }
  bool allRotate = true;
  std::vector<Value> children;
  for (auto* e : elements) {
    // Offsets become relative to the container's corner: with the box at (10, 10), an element at
    // (30, 40) is stored at (20, 30). The map has to be taken after this shift.
    e->setOffset(context, {e->properties().offset.dx - box->offset.dx, e->properties().offset.dy - box->offset.dy});
    // One element that cannot be rotated makes the whole container unrotatable.
    allRotate = allRotate && e->withRotate();
    children.push_back(Value(e->toMap()));
  }
  auto container = createContainerProps(box->offset, box->size, allRotate)->toMap(std::move(children), true);
  // The container remembers the page's full order, wrapped and unwrapped ids alike, so it must be
  // read before setChildren. With a and c of [a, b, c] wrapped, the page holds b and the
  // container; unwrapping collects [b, a, c] and childOrder [a, b, c] restores the original
  // stacking.
  std::vector<Value> order;
  for (const auto& c : page.children()) order.push_back(Value(c->id()));
  container->set("childOrder", Value(ValueList::make(std::move(order))));
  std::vector<ElementModelPtr> rest;
  for (const auto& c : page.children()) {
    if (std::find(elements.begin(), elements.end(), c.get()) == elements.end()) rest.push_back(c);
  }
  page.setChildren(rest);
  // The wrapped elements have left the page by now, so the document holds them only inside the
  // container map appended here.
  auto document = model_.toMap(true);
  if (auto pageMap = findById(page.id(), *document)) appendChild(*pageMap, container);
  if (unselectFirst) {
    // The level is checked first because encoding the whole document is costly.
    if (selectionLogger().isLoggable(engine::log::Level::INFO)) selectionLogger().info(jsonEncode(Value(document), 2));
    unselectAll(context);
    // Registered before LoadAction is fired, or the ready event of that load could be missed.
    selectIdAfterCanvasLoad("container");
  } else {
    bus_.fire(SelectByIdAfterCanvasLoadAction("container"));
  }
  bus_.fire(LoadAction(deepCopy(*document)));
}

void SelectionController::wrapInitialMultipleSelection(BuildContext& context) {
  const auto selection = model_.selected();
  ElementModel* page = ElementModel::getPage(selection.front().get());
  if (!page) {
    selectionLogger().warning("_wrapInitialMultipleSelection: selected element has no page ancestor — skipping.");
    return;
  }
  std::vector<ElementModel*> elements;
  for (const auto& e : selection) elements.push_back(e.get());
  wrapInto(context, *page, elements, true);
}

void SelectionController::wrapExtendedMultipleSelection(BuildContext& context) {
  // Will hold everything the new container is to contain: the newly selected elements plus the
  // children of the old container.
  std::vector<std::string> ids;
  const auto selection = model_.selected();
  for (const auto& e : selection) {
    if (e->type() != ElementType::container) ids.push_back(e->id());
  }
  ElementModel* page = ElementModel::getPage(selection.front().get());
  if (!page) {
    selectionLogger().warning("_wrapExtendedMultipleSelection: selected element has no page ancestor — skipping.");
    return;
  }
  ElementModelPtr container;
  for (const auto& c : page->children()) {
    if (c->type() == ElementType::container) {
      container = c;
      break;
    }
  }
  // The former children where the (possibly turned) container draws them.
  for (const auto& child : container->children()) unwrapChild(context, *container, *child);
  // All of the page's elements are laid flat again without the old container, whose childOrder
  // then gives back their stacking. With the page at b, d and a container of a and c, childOrder
  // [a, b, c, d] restores [a, b, c, d]; if b is being added, a, b and c are wrapped.
  std::vector<ElementModelPtr> candidates;
  for (const auto& c : page->children()) {
    if (c->id() != "container") candidates.push_back(c);
  }
  for (const auto& c : container->children()) {
    candidates.push_back(c);
    ids.push_back(c->id());
  }
  page->setChildren(reorderByChildOrder(context, *container, candidates, "_wrapExtendedMultipleSelection", false));
  // Collected from the reordered page, so the elements come in stacking order and not in the order
  // of selection.
  std::vector<ElementModel*> elements;
  for (const auto& c : page->children()) {
    if (std::find(ids.begin(), ids.end(), c->id()) != ids.end()) elements.push_back(c.get());
  }
  wrapInto(context, *page, elements, false);
}

void SelectionController::unwrapContainer(BuildContext& context, ElementModel& container) {
  ElementModel* page = ElementModel::getPage(&container);
  if (!page) {
    selectionLogger().warning("unwrapContainer: container " + quoted(container.id()) + " has no page ancestor — skipping.");
    return;
  }
  for (const auto& child : container.children()) unwrapChild(context, container, *child);
  // Siblings come first and the container's children last, so without a stored childOrder the
  // children end up on top. The container's own id is compared here because a group has a
  // generated one.
  std::vector<ElementModelPtr> candidates;
  for (const auto& c : page->children()) {
    if (c->id() != container.id()) candidates.push_back(c);
  }
  for (const auto& c : container.children()) candidates.push_back(c);
  page->setChildren(reorderByChildOrder(context, container, candidates, "unwrapContainer", true));
}

void SelectionController::unwrapContainerAndReload(BuildContext& context, ElementModel& container) {
  unwrapContainer(context, container);
  reload();
}

std::optional<std::string> SelectionController::group(BuildContext& context) {
  auto container = model_.objectModel("container");
  if (!container) return std::nullopt;
  const std::string id = CanvasModel::uuidFactory().newUuid();
  // The type must change before unselectAll, since unselect takes apart whatever is still of type
  // container. The new id frees "container" for the next multiple selection.
  container->properties().type = ElementType::group;
  container->properties().id = id;
  container->setFillColors(context, {Color{0, 0, 0, 0}});
  auto document = model_.toMap(true);
  if (selectionLogger().isLoggable(engine::log::Level::INFO)) selectionLogger().info(jsonEncode(Value(document), 2));
  unselectAll(context);
  selectIdAfterCanvasLoad(id);
  bus_.fire(LoadAction(deepCopy(*document)));
  return id;
}

// Only the first selected element is handled, because a multiple selection is represented by its
// container. The changed order is parked in that element's childOrder, where unselect or
// updateChildOrder picks it up through reorderByChildOrder.
void SelectionController::zOrder(BuildContext& context,
                                 std::vector<std::string> (*change)(std::vector<std::string>, const std::vector<std::string>&)) {
  const auto selection = model_.selected();
  if (selection.empty()) return;
  ElementModel& first = *selection.front();
  std::vector<std::string> moved, order;
  if (first.type() == ElementType::container) {
    moved = idsOf(first.children());
    order = first.properties().childOrder;
  } else {
    moved = {first.id()};
    if (first.parent()) order = idsOf(first.parent()->children());
  }
  first.setChildOrder(context, change(std::move(order), moved));
  if (first.type() == ElementType::container) {
    // Must precede unselect, which unwraps the container and fires the load. The children are then
    // selected one by one, which wraps them in a new container.
    selectIdsAfterCanvasLoad(moved);
    unselect(context, first);
  } else {
    selectIdAfterCanvasLoad(moved.front());
    updateChildOrder(context, first);
  }
}

void SelectionController::raiseElementsToTop(BuildContext& context) { zOrder(context, &zorder::raiseToTop); }
void SelectionController::raiseElements(BuildContext& context) { zOrder(context, &zorder::raise); }
void SelectionController::lowerElementsToBottom(BuildContext& context) { zOrder(context, &zorder::lowerToBottom); }
void SelectionController::lowerElements(BuildContext& context) { zOrder(context, &zorder::lower); }

// The element itself carries the new order of its siblings, not the parent; its childOrder is
// empty again afterwards.
void SelectionController::updateChildOrder(BuildContext& context, ElementModel& element) {
  ElementModel* parent = element.parent();
  if (!parent) {
    selectionLogger().warning("_updateChildOrder: element " + quoted(element.id()) + " has no parent — skipping z-order update.");
    return;
  }
  std::vector<ElementModelPtr> candidates;
  for (const auto& c : parent->children()) {
    if (c->id() != "container") candidates.push_back(c);
  }
  parent->setChildren(reorderByChildOrder(context, element, candidates, "_updateChildOrder", true));
  reload();
}

void SelectionController::selectIdAfterCanvasLoad(const std::string& id) {
  // Created empty first so that the listener can hold the subscription it belongs to and cancel
  // it, which makes it react to one load only.
  auto subscription = std::make_shared<engine::async::StreamSubscription>();
  *subscription = bus_.on<CanvasLoadReadyEvent>().listen(guard_.bind([this, id, subscription](const auto&) {
    selectionLogger().info("event: canvas loaded");
    subscription->cancel();
    // The selection is requested in a later microtask, after the current handling of the ready
    // event.
    engine::async::scheduleMicrotask(guard_.bind([this, id] { bus_.fire(SelectByIdAction(id)); }));
  }));
  guard_.track(*subscription);
}

void SelectionController::selectIdsAfterCanvasLoad(std::vector<std::string> ids) {
  auto subscription = std::make_shared<engine::async::StreamSubscription>();
  *subscription = bus_.on<CanvasLoadReadyEvent>().listen(guard_.bind([this, ids, subscription](const auto&) {
    selectionLogger().info("event: canvas loaded");
    subscription->cancel();
    BuildContext* context = context_();
    if (!context) {
      selectionLogger().warning("_selectIdsAfterCanvasLoad: navigator context is null — skipping deferred selection.");
      return;
    }
    // Selects directly, without SelectByIdAction. Ids that the loaded document no longer has are
    // skipped with a warning by selectById.
    for (const auto& id : ids) selectById(*context, id);
  }));
  guard_.track(*subscription);
}

void SelectionController::reload() { bus_.fire(LoadAction(deepCopy(*model_.toMap(true)))); }

}  // namespace tavrix::lettrix
