// The canvas's pointer: what lies under it (the selected element's handles
// first, then a selected movable element's body, then the elements from the
// topmost down), and the gestures it makes there: resizing, turning, moving,
// panning, wheel zoom, taps, double taps and long presses.

#include <algorithm>
#include <cmath>

#include "core/reactive/event_bus.h"
#include "editor/canvas/canvas_actions.h"
#include "editor/canvas/canvas_geometry.h"
#include "editor/canvas/lettrix_canvas.h"
#include "editor/canvas/scene_painter.h"
#include "editor/lettrix/actions/lettrix_actions.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "editor/lettrix/models/element_model.h"
#include "engine/async/scheduler.h"
#include "engine/view/interaction_views.h"

namespace tavrix::lettrix {

namespace ea = engine::async;
namespace ev = engine::view;


namespace {

// The right and bottom edges are excluded: a box from 0 to 10 takes 0 but not 10, so two boxes
// that touch never both claim a point.
bool insideRect(const Rect& r, Offset p) { return p.dx >= r.left && p.dx < r.right && p.dy >= r.top && p.dy < r.bottom; }

// A lock on one axis alone still leaves the element movable; dragged then zeroes the movement on
// that axis. Both axes locked, a general lock or running editing rule the move out here.
bool isMovable(const ElementModel& e) {
  const auto& p = e.properties();
  return e.withMove() && !p.locked && !(p.lockMovementX && p.lockMovementY) && !e.editing();
}

// Containers, groups and circles show corner handles only; the middles of the edges are left out
// for them.
bool withEdges(const ElementModel& e) {
  return e.type() != ElementType::container && e.type() != ElementType::group && e.type() != ElementType::circle;
}

}  // namespace

// Gives the topmost thing under a view point, or a hit of kind none. Each candidate is tested in
// its own frame by sending the point through the inverse of elementToView, so a plain rectangle
// test is enough whatever the transform. Handles count only for a single selected element that is
// not being edited. movableBody is true only for hits from the pass over the selected elements,
// and pressed starts a move on nothing else.
CanvasHit LettrixCanvasState::hitTest(Offset point) const {
  CanvasHit none;
  if (!model_.enabled()) return none;
  const auto selection = model_.selected();
  const double s = model_.scale();
  if (selection.size() == 1 && !selection.front()->editing()) {
    const auto& e = selection.front();
    const auto& p = e->properties();
    const Offset local = elementToView(model_, *e).inverted().apply(point);
    // Canvas scale times element scale, as handleRect expects. With 2 and 1.5 this is 3, so the
    // margin of 6 / s is 2 local units wide, which is 6 again on screen.
    const double hs = s * p.scale;
    if (e->withRotate() && !p.locked && !p.lockRotation && showsRotateHandle(p.size.width, s) &&
        insideRect(handleRect(Handle::rotate, p.size, hs), local)) {
      return {CanvasHit::Kind::handle, e, Handle::rotate, false};
    }
    if (e->withSize() && !p.locked && !p.lockSizing) {
      const auto handles = sizeHandles(withEdges(*e));
      // Backwards, because later handles are stacked above earlier ones: on a small element where
      // boxes overlap, the one drawn last wins.
      for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        if (insideRect(handleRect(*it, p.size, hs), local)) return {CanvasHit::Kind::handle, e, *it, false};
      }
    }
  }
  for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
    const auto& e = *it;
    if (!isMovable(*e)) continue;
    const auto& p = e->properties();
    // The body reaches out over the margin the handles lie in. The lower bound of 0.001 keeps the
    // division finite at a scale of zero; the margin is then at most 6000 units.
    const double m = e->type() == ElementType::page ? kPageMargin : 6 / std::max(s * p.scale, 0.001);
    const Offset local = elementToView(model_, *e).inverted().apply(point);
    if (insideRect({-m, -m, p.size.width + m, p.size.height + m}, local)) return {CanvasHit::Kind::element, e, Handle::none, true};
  }
  // The elements from the topmost down; a nested element before its parent,
  // none inside a group or container.
  std::function<std::optional<CanvasHit>(const std::shared_ptr<ElementModel>&)> test =
      [&](const std::shared_ptr<ElementModel>& e) -> std::optional<CanvasHit> {
    const auto& p = e->properties();
    if (e->type() != ElementType::container && e->type() != ElementType::group) {
      auto children = e->children();
      // The selected child counts as the topmost one of its page. With children A, B, C and B
      // selected, the rotation gives A, C, B, and the backward walk tests B, C, A. It works on a
      // local copy, so the page's own order stays.
      if (e->type() == ElementType::page && !selection.empty()) {
        auto at = std::find(children.begin(), children.end(), selection.front());
        if (at != children.end()) std::rotate(at, at + 1, children.end());
      }
      // The children come before the parent's own bounds test, so a child that sticks out beyond
      // its parent can still be hit there.
      for (auto c = children.rbegin(); c != children.rend(); ++c) {
        if (auto hit = test(*c)) return hit;
      }
    }
    const double m = e->type() == ElementType::page ? kPageMargin : 6 / std::max(s * p.scale, 0.001);
    const Offset local = elementToView(model_, *e).inverted().apply(point);
    // No value means the search goes on with what lies below; the none returned on the next line
    // is a value and ends the search.
    if (!insideRect({-m, -m, p.size.width + m, p.size.height + m}, local)) return std::nullopt;
    if (!p.withSelect) return none;  // inert: it takes the pointer and does nothing
    return CanvasHit{CanvasHit::Kind::element, e, Handle::none, false};
  };
  const auto pages = renderSelectedPageOnTop();
  for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
    if (auto hit = test(*it)) return *hit;
  }
  return none;
}

// Only button 1 presses and releases, while moves are passed on whatever the button. Leaving the
// canvas does not end a gesture. The timer is set anew after every event, since each may have
// changed the deadline in taps_.
void LettrixCanvasState::pointer(const ev::CanvasPointerEvent& event) {
  const Offset p{event.x, event.y};
  lastPointer_ = p;
  switch (event.kind) {
    case ev::CanvasPointerEvent::Kind::down:
      if (event.button == 1) pressed(p);
      break;
    case ev::CanvasPointerEvent::Kind::move: dragged(p); break;
    case ev::CanvasPointerEvent::Kind::up:
      if (event.button == 1) released(p);
      break;
    case ev::CanvasPointerEvent::Kind::exit: break;
  }
  scheduleGestureTimer();
}

// Feeds the tap recognition and, independently of it, prepares the drag that this press may
// become. Both run side by side: a press on a selected element can still end as a tap.
void LettrixCanvasState::pressed(Offset p) {
  auto* c = modelContext();
  if (!c) return;
  const CanvasHit hit = hitTest(p);
  const bool selectable = hit.kind == CanvasHit::Kind::element && hit.element->properties().withSelect &&
                          !hit.element->editing() && model_.enabled();
  // Waiting for a second tap delays the first, so it is asked for only where a double tap can mean
  // something: on a selectable element, or off the elements while no text is being edited.
  const bool doubleTaps = selectable || (hit.kind != CanvasHit::Kind::element && !model_.isEditing());
  const bool hadPending = taps_.hasPending();
  const auto decided = taps_.down(nowMillis(), p, doubleTaps);
  // Gestures decided now belong to the earlier press, so they must be handled before firstHit_ is
  // overwritten below.
  for (const auto& g : decided) handleGesture(g, firstHit_);
  // If a tap was waiting and still is, this press may complete a double tap. Its hit is kept
  // apart, because the outcome may concern either press; Gesture::press later tells which hit to
  // use.
  if (hadPending && decided.empty()) secondHit_ = hit;
  else firstHit_ = hit;

  const bool busy = model_.moving() || model_.sizing() || model_.rotating();
  // Read after the decided gestures were handled, as their events may have changed the selection.
  const bool anySelected = !model_.selected().empty();
  gesture_.reset();
  if (busy || !model_.enabled()) return;
  if (hit.kind == CanvasHit::Kind::handle && anySelected) {
    auto& e = *hit.element;
    gesture_ = std::make_unique<Gesture>();
    gesture_->element = hit.element;
    gesture_->handle = hit.handle;
    // The transform is frozen at the press. The element changes while it is dragged, and measuring
    // in its current frame would feed each change back into the next measurement.
    gesture_->viewToLocal = elementToView(model_, e).inverted();
    const Offset local = gesture_->viewToLocal.apply(p);
    if (hit.handle == Handle::rotate) {
      gesture_->kind = Gesture::Kind::rotate;
      // While turning, pointerPosition is in the element's local frame; while moving, it is in
      // view coordinates (see the move branch). The two must not be mixed.
      e.pointerPosition = local;
      e.startAngle = e.properties().angle;
    } else {
      gesture_->kind = Gesture::Kind::resize;
      resizeStart(e, local);
    }
  } else if (hit.movableBody && anySelected) {
    gesture_ = std::make_unique<Gesture>();
    gesture_->kind = Gesture::Kind::move;
    gesture_->element = hit.element;
    model_.setCursor(*c, "grab");
    hit.element->pointerPosition = hit.element->pointerDownPosition = p;
  } else if (!anySelected) {
    // With nothing selected every press off the handles pans, also one on an element. With a
    // selection, a press elsewhere starts no drag at all.
    gesture_ = std::make_unique<Gesture>();
    gesture_->kind = Gesture::Kind::pan;
    model_.setCursor(*c, "grab");
    model_.panPosition = p;
  }
}

// Carries on the gesture chosen by pressed. Resizing and turning work from the total movement
// since the press, panning and moving from the step since the last event, which is why only these
// two store the pointer position again.
void LettrixCanvasState::dragged(Offset p) {
  taps_.move(p);
  auto* c = modelContext();
  if (!c || !gesture_) return;
  const bool anySelected = !model_.selected().empty();
  switch (gesture_->kind) {
    case Gesture::Kind::pan: {
      if (anySelected || model_.moving() || model_.sizing() || model_.rotating()) return;
      const Offset delta{p.dx - model_.panPosition.dx, p.dy - model_.panPosition.dy};
      model_.setCursor(*c, "grabbing");
      model_.panPosition = p;
      // The canvas offset is in view units, so the step is added without dividing by the scale.
      model_.setOffset(*c, {model_.offset().dx + delta.dx, model_.offset().dy + delta.dy});
      break;
    }
    case Gesture::Kind::resize:
      if (anySelected) {
        resizeMove(*c, *gesture_->element, gesture_->handle, gesture_->viewToLocal.apply(p),
                   snapGuides(*gesture_->element));
      }
      break;
    case Gesture::Kind::rotate: {
      auto& e = *gesture_->element;
      if (!anySelected || model_.moving() || model_.sizing()) return;
      const Offset local = gesture_->viewToLocal.apply(p);
      model_.setRotating(*c, true);
      model_.setCursor(*c, "resizeUpDown");
      e.setAngle(*c, rotatedAngle(e.startAngle, local.dy - e.pointerPosition.dy, model_.scale()));
      break;
    }
    case Gesture::Kind::move: {
      auto& e = *gesture_->element;
      if (!anySelected || model_.sizing() || model_.rotating() || e.editing()) return;
      const auto& props = e.properties();
      // View movement becomes document movement: at scale 2, a step of 10 gives 5 units.
      Offset delta{(p.dx - e.pointerPosition.dx) / model_.scale(), (p.dy - e.pointerPosition.dy) / model_.scale()};
      if (props.locked || props.lockMovementX) delta.dx = 0;
      if (props.locked || props.lockMovementY) delta.dy = 0;
      model_.setCursor(*c, "grabbing");
      model_.setMoving(*c, true);
      e.pointerPosition = p;
      e.setOffset(*c, {props.offset.dx + delta.dx, props.offset.dy + delta.dy});
      if (e.type() == ElementType::page) {
        // A page must be more than 50 view units away from the press before the notification goes
        // out; a movement of 30 by 40 is exactly 50 and does not count yet.
        if (std::hypot(e.pointerDownPosition.dx - p.dx, e.pointerDownPosition.dy - p.dy) > 50) {
          LettrixCanvasActions::notification(*this, PageMoveNotification(e.id()));
        }
      } else {
        // The snap is kept beside the offset and not added to it, so the offset follows the
        // pointer exactly and the element can leave a guide again. It is worked out after
        // setOffset, from the new position; released adds it for good.
        e.setMoveSnap(*c, e.getSnap(std::nullopt, snapGuides(e)));
      }
      break;
    }
  }
}

// Null means that there are no guides to offer, either because snapping is off or because the
// element has no page.
const PageGuides* LettrixCanvasState::snapGuides(const ElementModel& element) {
  // Only a snap asks for them.
  if (!model_.withSnap()) return nullptr;
  const ElementModel* page = ElementModel::getPage(const_cast<ElementModel*>(&element));
  return page ? &painter_->pageGuides(*page) : nullptr;
}

// Ends the drag first and reports taps last, so that their handlers find moving, sizing and
// rotating already cleared. The flags and the cursor are reset even when no gesture was running.
void LettrixCanvasState::released(Offset p) {
  auto* c = modelContext();
  if (!c) return;
  auto gesture = std::move(gesture_);
  if (gesture && gesture->kind == Gesture::Kind::move) {
    auto& e = *gesture->element;
    const auto& props = e.properties();
    // The snap becomes part of the offset before it is cleared, and before the element is kept on
    // its page or moved to another, so those steps see the final position.
    e.setOffset(*c, {props.offset.dx + e.moveSnap.dx, props.offset.dy + e.moveSnap.dy});
    e.setMoveSnap(*c, {});
    if (!e.canMoveToPage()) e.keepOnPage(*c);
    else if (e.type() == ElementType::container) LettrixCanvasActions::notification(*this, ContainerReparentNotification());
    else e.moveToPage(*c);
    if (e.type() == ElementType::page) LettrixCanvasActions::notification(*this, PageMoveNotification());
  } else if (gesture && gesture->kind == Gesture::Kind::resize) {
    resizeEnd(*c, *gesture->element);
  }
  model_.setCursor(*c, "basic");
  model_.setMoving(*c, false);
  model_.setSizing(*c, false);
  model_.setRotating(*c, false);
  bus_->fire(CanvasPointerUpEvent());
  bus_->fire(CloseFabAction());
  for (const auto& g : taps_.up(nowMillis(), p)) handleGesture(g, g.press == 1 ? secondHit_ : firstHit_);
}

bool LettrixCanvasState::wheel(const ev::WheelEvent& event, double x, double y) {
  auto* c = modelContext();
  if (!c || event.dy == 0) return false;
  // Scale and offset are both worked out from the old view before either is set; changing the
  // scale first would shift the point under the pointer.
  const auto next = zoomAbout({model_.scale(), model_.offset()}, wheelScale(model_.scale(), event.dy), {x, y});
  model_.setScale(*c, next.scale);
  model_.setOffset(*c, next.offset);
  return true;
}

void LettrixCanvasState::scheduleGestureTimer() {
  const auto deadline = taps_.nextDeadline();
  if (!deadline) {
    gestureTimer_ = ea::Timer();
    return;
  }
  // A deadline that has already passed gives a wait of zero, not a negative one.
  const auto wait = std::max<std::int64_t>(*deadline - nowMillis(), 0);
  gestureTimer_ = ea::Timer::run(ea::Millis(wait), guard_.bind([this] { gestureTimer(); }));
}

void LettrixCanvasState::gestureTimer() {
  for (const auto& g : taps_.timer(nowMillis())) handleGesture(g, g.press == 1 ? secondHit_ : firstHit_);
  scheduleGestureTimer();
}

// Turns a decided gesture into events. The hit dates from the press, possibly well before the
// decision, so whether the element may be selected or is being edited is asked again here.
void LettrixCanvasState::handleGesture(const TapSequence::Gesture& g, const CanvasHit& hit) {
  const bool onElement = hit.kind == CanvasHit::Kind::element && hit.element && hit.element->properties().withSelect &&
                         model_.enabled() && !hit.element->editing();
  using Kind = TapSequence::Kind;
  if (!onElement) {
    if (g.kind == Kind::tap) {
      // Off the elements, only a short press clears the selection. A slower tap still closes the
      // menu and reports the tap; a long press does nothing.
      if (g.quick) bus_->fire(UnselectAllAction());
      bus_->fire(CanvasTapEvent());
      bus_->fire(CloseFabAction());
    } else if (g.kind == Kind::doubleTap && !model_.isEditing()) {
      bus_->fire(CanvasToggleZoomAction());
      bus_->fire(CanvasDoubleTapEvent());
      bus_->fire(CloseFabAction());
    }
    return;
  }
  auto element = hit.element;
  switch (g.kind) {
    case Kind::tap: tapElement(*element, g.position); break;
    case Kind::longPress:
      if (element->type() == ElementType::page) break;
      // With a selection present the element is selected without an unselect before it, unlike in
      // tapElement.
      if (!model_.selected().empty()) bus_->fire(SelectByIdAction(element->id()));
      else tapElement(*element, g.position);
      break;
    case Kind::doubleTap:
      if (element->type() == ElementType::page) {
        bus_->fire(CanvasToggleZoomAction());
        bus_->fire(CanvasDoubleTapEvent());
        bus_->fire(CloseFabAction());
      } else if (model_.isSelected(*element) && !element->editing()) {
        bus_->fire(UnselectAllAction());
        bus_->fire(SelectByIdAction(element->id()));
        bus_->fire(EditByIdAction(element->id()));
      }
      break;
  }
}

void LettrixCanvasState::tapElement(ElementModel& element, Offset viewPoint) {
  ElementModel* page = ElementModel::getPage(&element);
  if (!page) return;
  // The tap must lie on the page or near it.
  const Offset q = realPointerPosition(viewPoint, model_);
  const auto& pp = page->properties();
  // For a page at 0 with a width of 200, this accepts x from -10 up to 230: the 10 of the margin,
  // then 20 of tolerance on both sides.
  const Rect near{pp.offset.dx + 10 - 20, pp.offset.dy + 10 - 20, pp.offset.dx + 10 + pp.size.width + 20,
                  pp.offset.dy + 10 + pp.size.height + 20};
  if (!insideRect(near, q)) return;
  if (element.type() == ElementType::page) {
    if (model_.isSelected(element)) {
      bus_->fire(UnselectAllAction());
    } else {
      // The id is copied because the microtask runs after this call, when the reference to the
      // element may no longer hold.
      const std::string id = element.id();
      ea::scheduleMicrotask(guard_.bind([this, id] { bus_->fire(SelectByIdAction(id)); }));
    }
    return;
  }
  // Must be read before the unselect event, or a tap on a selected element would select it again
  // and never switch it off.
  const bool wasSelected = model_.isSelected(element);
  bus_->fire(UnselectAllAction());
  if (!wasSelected) bus_->fire(SelectByIdAction(element.id()));
}

// The order the keys step through: page by page, and within a page from the bottom of the stack
// up. Only direct children of pages take part, and those that cannot be selected are skipped.
std::vector<std::shared_ptr<ElementModel>> LettrixCanvasState::keyOrder() const {
  std::vector<std::shared_ptr<ElementModel>> order;
  if (model_.elementModels().empty()) return order;
  for (const auto& page : model_.elementModels().front()->children()) {
    if (page->type() != ElementType::page) continue;
    for (const auto& element : page->children()) {
      if (element->properties().withSelect) order.push_back(element);
    }
  }
  return order;
}

// Returns true only for keys it has used, also when the selection is already at the end and stays.
bool LettrixCanvasState::key(const ev::KeyEvent& event) {
  if (event.phase == ev::KeyPhase::up || event.ctrl || event.alt || event.meta || event.shift) return false;
  if (!model_.enabled() || model_.isEditing()) return false;
  const auto selected = model_.selected();
  const std::string& name = event.name;
  if (name == "Escape") {
    if (selected.empty()) return false;
    bus_->fire(UnselectAllAction());
    return true;
  }
  if (name == "Return" || name == "KP_Enter") {
    if (selected.size() != 1 || selected.front()->type() == ElementType::page) return false;
    const std::string id = selected.front()->id();
    bus_->fire(EditByIdAction(id));
    return true;
  }
  const auto order = keyOrder();
  if (order.empty()) return false;
  // Where the keys stand: the selected element (the first of several), or
  // before the first element of a selected page; none before the first step.
  const int count = static_cast<int>(order.size());
  auto pageOf = [&](int i) { return ElementModel::getPage(order[i].get()); };
  auto firstOf = [&](const ElementModel* page) {
    int i = 0;
    while (i < count && pageOf(i) != page) ++i;
    return i;
  };
  int at = -1;
  if (!selected.empty()) {
    const ElementModel* current = selected.front().get();
    // A selected container stands for its first child.
    if (current->type() == ElementType::container && !current->children().empty()) current = current->children().front().get();
    if (current->type() == ElementType::page) {
      // One before the page's first element, so that a step forward lands on it: if that has index
      // 3, at is 2 and Right gives 3.
      at = firstOf(current) - 1;
    } else {
      for (int i = 0; i < count && at < 0; ++i) {
        if (order[i].get() == current) at = i;
      }
    }
  }
  int next = 0;
  if (name == "Right" || name == "Down") {
    next = std::min(at + 1, count - 1);
  } else if (name == "Left" || name == "Up") {
    next = at < 0 ? count - 1 : std::max(at - 1, 0);
  } else if (name == "Home") {
    next = 0;
  } else if (name == "End") {
    next = count - 1;
  } else if (name == "Page_Down") {
    const ElementModel* page = at < 0 ? nullptr : pageOf(at);
    // Skips the rest of the current page. On the last page the search runs off the end and the
    // position stays. With nothing selected page is null, so the first element is taken.
    next = at + 1;
    while (next < count && pageOf(next) == page) ++next;
    if (next >= count) next = std::max(at, 0);
  } else if (name == "Page_Up") {
    // Goes to the first element of the previous page, not of the current one. With pages of 3 and
    // 2 elements and at = 4, start is 3 and the page of element 2 begins at 0.
    const int start = at < 0 ? 0 : firstOf(pageOf(at));
    next = start == 0 ? 0 : firstOf(pageOf(start - 1));
  } else {
    return false;
  }
  if (next == at && selected.size() == 1) return true;
  const std::string id = order[next]->id();
  bus_->fire(UnselectAllAction());
  bus_->fire(SelectByIdAction(id));
  return true;
}

bool LettrixCanvasState::onLettrixNotification(const LettrixNotification& notification) {
  return LettrixCanvasActions::notification(*this, notification);
}

}  // namespace tavrix::lettrix
