/*
 * Links elements into the canvas's tree, changes their properties and works out where they snap
 * and which page they lie on. create registers a model and hangs it under its parent or among the
 * roots; after that, setters write to the shared properties and notify. For snapping,
 * getAnchorOffsets yields points, PageGuides sorts those of a page, and getSnap turns the nearest
 * ones into a shift. For page placement, rotatedCorners feeds keepOnPage, which moves the element,
 * and findTargetPage, whose result moveToPage sends out as a request.
 */
#include "editor/lettrix/models/element_model.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_set>

#include "core/extensions/color_extension.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "editor/lettrix/events/lettrix_events.h"
#include "editor/lettrix/models/canvas_model.h"
#include "editor/lettrix/models/lettrix_canvas_scope.h"
#include "editor/lettrix/notifications/lettrix_notifications.h"
#include "editor/lettrix/providers/lettrix_providers.h"
#include "engine/async/scheduler.h"

namespace tavrix::lettrix {

namespace {

// Guides count as near within this distance, and a snap is at most this long.
constexpr double kSnapDistance = 5;
// The inner area an element must reach lies this far inside its parent's edges.
constexpr double kPageInset = 3;

// Positive angles turn clockwise on screen, since y grows downwards: (10, 0) turned by 90 about
// (0, 0) gives (0, 10), up to rounding.
Offset rotateAbout(Offset p, Offset centre, double degrees) {
  const double r = degrees * M_PI / 180;
  const double c = std::cos(r), s = std::sin(r);
  const double x = p.dx - centre.dx, y = p.dy - centre.dy;
  return {centre.dx + x * c - y * s, centre.dy + x * s + y * c};
}

void appendDistinctPoint(std::vector<Offset>& points, Offset p) {
  if (std::find(points.begin(), points.end(), p) == points.end()) points.push_back(p);
}

// The points in their order, each once: a page's anchors are thousands of
// points, so those seen are looked up by hash, not by search.
std::vector<Offset> distinctPoints(const std::vector<Offset>& points) {
  std::vector<Offset> distinct;
  distinct.reserve(points.size());
  // For a short list a plain search does without the hash set. Both ways keep the first occurrence
  // of each point, so the result does not depend on the length.
  if (points.size() <= 16) {
    for (const auto& point : points) appendDistinctPoint(distinct, point);
    return distinct;
  }
  struct Hash {
    std::size_t operator()(const Offset& p) const {
      // 0.0 added makes -0 the +0 it equals.
      const auto x = std::bit_cast<std::uint64_t>(p.dx + 0.0), y = std::bit_cast<std::uint64_t>(p.dy + 0.0);
      // Without the multiplication each point with equal coordinates would hash from 0, and (a, b)
      // would collide with (b, a).
      return std::hash<std::uint64_t>()(x * 0x9E3779B97F4A7C15ull ^ y);
    }
  };
  std::unordered_set<Offset, Hash> seen;
  seen.reserve(points.size());
  for (const auto& point : points) {
    if (seen.insert(point).second) distinct.push_back(point);
  }
  return distinct;
}

void appendDistinctValue(std::vector<double>& values, double v) {
  if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
}

}  // namespace

// Models are made here and not by the bare constructor: notify calls shared_from_this, which needs
// a shared owner, and the constructor neither registers nor links.
std::shared_ptr<ElementModel> ElementModel::create(EventBus& bus, ElementPropertiesPtr properties,
                                                   CanvasModel& canvasModel, ElementModel* parent) {
  auto model = std::make_shared<ElementModel>(bus, std::move(properties), canvasModel, parent);
  // An earlier model of the id is the registered one: only it is looked for
  // among the siblings, so that a load of n children costs n steps.
  const ElementModelPtr earlier = canvasModel.objectModel(model->id());
  // Must follow the look-up above, because it puts the new model in the earlier one's place.
  canvasModel.registerModel(model);
  if (parent == nullptr) {
    // Works on a copy of the roots and hands it back whole, so that setElementModels tells the
    // listeners. A root with the same id goes and the new one is put last: A, B with a new A
    // becomes B, A.
    auto roots = canvasModel.elementModels();
    const auto sameId = [&model](const std::shared_ptr<ElementModel>& m) { return m->id() == model->id(); };
    std::erase_if(roots, sameId);
    roots.push_back(model);
    canvasModel.setElementModels(std::move(roots));
  } else {
    // The earlier model is taken out only when it hangs under this same parent; one under another
    // parent stays in that parent's list.
    if (earlier && earlier->parent_ == parent) std::erase(parent->children_, earlier);
    parent->children_.push_back(model);
    parent->childrenChanged();
  }
  return model;
}

ElementModel::ElementModel(EventBus& bus, ElementPropertiesPtr properties, CanvasModel& canvasModel,
                           ElementModel* parent)
    : canvasModel_(&canvasModel), parent_(parent), properties_(std::move(properties)), bus_(&bus) {}

bool ElementModel::isSelected() const { return canvasModel_->isSelected(*this); }

// The search starts at the model itself, so a page returns itself. The root, a model with no page
// above it and a null argument give null.
ElementModel* ElementModel::getPage(ElementModel* model) {
  for (ElementModel* m = model; m != nullptr; m = m->parent_) {
    if (m->type() == ElementType::page) return m;
  }
  return nullptr;
}

ValueMapPtr ElementModel::toMap() const {
  std::vector<Value> children;
  children.reserve(children_.size());
  // The children come from the live models, not from the parsed properties, so added and reordered
  // models are written as they now stand.
  for (const auto& child : children_) children.emplace_back(child->toMap());
  return properties_->toMap(std::move(children), true);
}

std::string ElementModel::toString() const { return lettrix::toString(type()) + ", " + id(); }

// Without hooks the change event goes out at once. With hooks it is fired from the canvas's
// after-frame callback, behind onAfterRender, so its handlers run after the scripts. The listeners
// are told directly in both cases.
void ElementModel::notify(BuildContext& context) {
  auto hooks = ZQProvider<LettrixScriptingProvider>::maybeOf(context);
  if (!hooks) {
    bus_->fire(ElementChangedEvent(shared_from_this()));
  } else {
    hooks->onBeforeRender(context, *canvasModel_);
    if (auto* canvas = LettrixCanvasScope::enclosing(context)) {
      canvas->runAfterFrame(lifetimeGuard().bind([this, hooks](BuildContext& canvasContext) {
        hooks->onAfterRender(canvasContext, *canvasModel_);
        bus_->fire(ElementChangedEvent(shared_from_this()));
      }));
    }
  }
  if (hasListeners()) notifyListeners();
}

void ElementModel::setOffset(BuildContext& context, Offset offset) {
  if (properties_->offset == offset) return;
  properties_->offset = offset;
  // Only a selected element announces the move, and it does so before notify, with the new offset
  // already stored. setSize and setAngle follow the same order.
  if (isSelected()) bus_->fire(ElementMovingEvent(shared_from_this()));
  notify(context);
}

void ElementModel::setSize(BuildContext& context, Size size) {
  if (properties_->size == size) return;
  properties_->size = size;
  if (isSelected()) bus_->fire(ElementSizingEvent(shared_from_this()));
  notify(context);
}

void ElementModel::setAngle(BuildContext& context, double angle) {
  if (properties_->angle == angle) return;
  properties_->angle = angle;
  if (isSelected()) bus_->fire(ElementRotatingEvent(shared_from_this()));
  notify(context);
}

void ElementModel::setChildOrder(BuildContext& context, std::vector<std::string> childOrder) {
  // A new list is a change, also when it holds the same ids.
  properties_->childOrder = std::move(childOrder);
  notify(context);
}

// Notifies on each call, without a comparison. The canvas's documentColors does not follow by
// itself; it changes once refreshColors is called for this model.
void ElementModel::setFillColors(BuildContext& context, std::vector<Color> colors) {
  properties_->fillColors = std::move(colors);
  notify(context);
}

void ElementModel::setMediabox(BuildContext& context, BoxPt box) {
  if (properties_->mediabox == box) return;
  properties_->mediabox = box;
  notify(context);
}

void ElementModel::setTrimbox(BuildContext& context, BoxPt box) {
  if (properties_->trimbox == box) return;
  properties_->trimbox = box;
  notify(context);
}

void ElementModel::setPageCount(BuildContext& context, std::int64_t count) {
  if (properties_->pageCount == count) return;
  properties_->pageCount = count;
  notify(context);
}

void ElementModel::setPageIndex(BuildContext& context, std::int64_t index) {
  if (properties_->pageIndex == index) return;
  properties_->pageIndex = index;
  notify(context);
}

void ElementModel::setImageSize(BuildContext& context, Size size) {
  if (properties_->imageSize == size) return;
  properties_->imageSize = size;
  notify(context);
}

void ElementModel::setImageIsPdf(BuildContext& context, bool isPdf) {
  if (properties_->imageIsPdf == isPdf) return;
  properties_->imageIsPdf = isPdf;
  notify(context);
}

void ElementModel::setImageId(BuildContext& context, Value imageId) {
  if (properties_->imageId == imageId) return;
  properties_->imageId = std::move(imageId);
  notify(context);
}

void ElementModel::setLineMode(BuildContext& context, LineMode mode) {
  if (properties_->lineMode == mode) return;
  properties_->lineMode = mode;
  notify(context);
}

void ElementModel::setVerticalAlignment(BuildContext& context, VerticalAlignment alignment) {
  if (properties_->verticalAlignment == alignment) return;
  properties_->verticalAlignment = alignment;
  notify(context);
}

void ElementModel::setTextAlign(BuildContext& context, TextAlign align) {
  if (properties_->textAlign == align) return;
  properties_->textAlign = align;
  notify(context);
}

void ElementModel::setWithMove(BuildContext& context, bool withMove) {
  if (properties_->withMove == withMove) return;
  properties_->withMove = withMove;
  notify(context);
}

// Can only switch sizing off; no setter here switches it back on.
void ElementModel::setWithSize(BuildContext& context) {
  if (!properties_->withSize) return;
  properties_->withSize = false;
  notify(context);
}

void ElementModel::setEditing(BuildContext& context, bool editing) {
  if (editing_ == editing) return;
  // Kept in the model and not in its properties, so it is not part of the document.
  // CanvasModel::isEditing looks for it over the registered models.
  editing_ = editing;
  notify(context);
}

void ElementModel::setMoveSnap(BuildContext& context, Offset snap) {
  if (moveSnap == snap) return;
  moveSnap = snap;
  notify(context);
}

// Takes the list as it is: unlike create, it neither registers the models nor sets their parent_.
void ElementModel::setChildren(std::vector<std::shared_ptr<ElementModel>> children) {
  children_ = std::move(children);
  childrenChanged();
}

void ElementModel::childrenChanged() {
  // Changes of one turn are told once.
  if (childrenChangePending_) return;
  // A page that gains 40 children in one turn comes here 40 times but schedules a single notify.
  childrenChangePending_ = true;
  engine::async::scheduleMicrotask(lifetimeGuard().bind([this] {
    // Cleared before notify, so that a child change made by a hook or listener schedules a new
    // round.
    childrenChangePending_ = false;
    // Callers have no view context to pass, so the navigator's current one is used. With none
    // mounted, the notification is dropped.
    BuildContext* root = navigatorKey()->currentContext();
    if (root != nullptr && root->mounted()) notify(*root);
  }));
}

// ---- Anchors, snapping and page placement ----

std::vector<Offset> ElementModel::rotatedCorners() const {
  // The offset is the top-left corner of the unturned box, and the turn is about its centre. A box
  // of 10 by 20 at (0, 0) turned by 90 has its first corner at (15, 5) and spans -5 to 15 across
  // and 5 to 15 down.
  const auto& p = *properties_;
  const double l = p.offset.dx, t = p.offset.dy, r = l + p.size.width, b = t + p.size.height;
  const Offset centre{l + p.size.width / 2, t + p.size.height / 2};
  std::vector<Offset> corners{{l, t}, {r, t}, {r, b}, {l, b}};
  if (p.angle != 0) {
    for (auto& c : corners) c = rotateAbout(c, centre, p.angle);
  }
  return corners;
}

std::vector<Offset> ElementModel::getAnchorOffsets(bool recursive) const {
  const auto& p = *properties_;
  const bool page = p.type == ElementType::page;
  // Elements hold their offsets relative to their page, so a page's own corners are counted from 0
  // to lie in the same coordinates.
  const double l = page ? 0 : p.offset.dx, t = page ? 0 : p.offset.dy;
  const double r = l + p.size.width, b = t + p.size.height;
  const Offset centre{l + p.size.width / 2, t + p.size.height / 2};
  std::vector<Offset> points;
  if (p.type == ElementType::grid) {
    points = {{r, t}, {r, b}};
    // Rows every "spacing" millimetres; a spacing of 0 or less gives the top row alone.
    for (double s = 0; s <= p.size.height; s += p.spacing) {
      // A height of 20 with a spacing of 5 gives five points on the left edge, at t, t + 5 and so
      // on to t + 20, the bottom edge included.
      points.push_back({l, t + s});
      if (!(p.spacing > 0)) break;
    }
  } else {
    points = {{l, t}, {r, t}, {r, b}, {l, b}};
    if (p.angle != 0) {
      for (auto& c : points) c = rotateAbout(c, centre, p.angle);
    }
    points.push_back(centre);
    if (p.type == ElementType::text) {
      const double y0 = t + p.strokeWidth + p.spacing;
      points.push_back({l, y0});
      // Shifts a stored text offset from its computed top to the inner top y0. With t 10, stroke 1
      // and spacing 4, y0 is 15; an offset of 12 and a computed top of 8 give 15 + 12 - 6 = 21.
      for (double y : p.textOffsetsY) points.push_back({l, y0 + y - (p.textComputedOffsetTop - 2)});
      if (p.spacing > 0) {
        points.push_back({l + p.strokeWidth + p.spacing, t});
        points.push_back({r - p.strokeWidth - p.spacing, t});
      }
    }
  }
  if (recursive) {
    for (const auto& child : children_) {
      // Selected elements are left out together with all below them. Otherwise a dragged element
      // would find its own anchors at distance 0 and not snap to anything else.
      if (child->isSelected()) continue;
      for (const auto& point : child->getAnchorOffsets(true)) points.push_back(point);
    }
  }
  return distinctPoints(points);
}

// Sorts each axis by coordinate for a binary search and keeps each anchor's index beside it, so
// that appendNear can restore the anchor order. Leaving out NaN also keeps the sort valid, as NaN
// has no place in an ordering.
PageGuides::PageGuides(std::vector<Offset> anchors) : anchors_(std::move(anchors)) {
  xs_.reserve(anchors_.size());
  ys_.reserve(anchors_.size());
  for (std::size_t i = 0; i < anchors_.size(); ++i) {
    // A coordinate that is not a number is near nothing.
    const auto at = static_cast<std::uint32_t>(i);
    if (!std::isnan(anchors_[i].dx)) xs_.emplace_back(anchors_[i].dx, at);
    if (!std::isnan(anchors_[i].dy)) ys_.emplace_back(anchors_[i].dy, at);
  }
  std::sort(xs_.begin(), xs_.end());
  std::sort(ys_.begin(), ys_.end());
}

void PageGuides::appendNear(const Sorted& sorted, double value, std::vector<double>& out) {
  // A range wider than the distance, then the distance as a look at each
  // anchor tests it, so that rounding at the range's ends leaves none out.
  const auto from = std::lower_bound(sorted.begin(), sorted.end(), std::pair{value - 2 * kSnapDistance, 0u});
  // The buffer is kept between calls to spare an allocation for each point, so it has to be
  // cleared first.
  thread_local std::vector<std::pair<std::uint32_t, double>> near;
  near.clear();
  for (auto it = from; it != sorted.end() && it->first <= value + 2 * kSnapDistance; ++it) {
    if (std::fabs(it->first - value) <= kSnapDistance) near.emplace_back(it->second, it->first);
  }
  // Back to anchor order, because findNearest settles a tie by whichever guide comes first.
  std::sort(near.begin(), near.end());
  for (const auto& [at, coordinate] : near) appendDistinctValue(out, coordinate);
}

// Gives empty lists for an element that is not on a page. Passing guides spares collecting and
// sorting the whole page's anchors for each call.
AnchorCoords ElementModel::getAnchorCoords(const PageGuides* guides) const {
  AnchorCoords coords;
  const ElementModel* page = getPage(const_cast<ElementModel*>(this));
  if (page == nullptr) return coords;
  const auto own = getAnchorOffsets(false);
  // Declared outside the condition, because guides may point into it until the loop below is done.
  std::optional<PageGuides> found;
  if (!guides) guides = &found.emplace(page->getAnchorOffsets(true));
  for (const auto& point : own) {
    guides->appendNearX(point.dx, coords.xs);
    guides->appendNearY(point.dy, coords.ys);
  }
  return coords;
}

// The list must not be empty; findNearestSnap checks that first. On a tie the earlier guide wins:
// 90 and 110 for a value of 100 give 90.
double findNearest(const std::vector<double>& guides, double value) {
  double nearest = guides.front();
  for (double g : guides) {
    if (std::fabs(g - value) < std::fabs(nearest - value)) nearest = g;
  }
  return nearest;
}

// Returns the signed shift that brings one of the values onto a guide. Guides 50 and 103 with
// values 52 and 100 give -2 and 3, and the shorter one, -2, is kept.
double findNearestSnap(const std::vector<double>& guides, const std::vector<double>& values) {
  if (guides.empty() || values.empty()) return 0;
  std::optional<double> kept;
  for (double v : values) {
    const double difference = findNearest(guides, v) - v;
    if (!kept || std::fabs(difference) < std::fabs(*kept)) kept = difference;
  }
  // NaN needs its own test, since a comparison with it is false and would let it through as a
  // snap.
  if (*kept != 0 && (std::isnan(*kept) || std::fabs(*kept) > kSnapDistance)) return 0;
  return *kept;
}

// The two axes are settled separately, so dx and dy may come from different points. Given points
// replace the element's own as the values to snap, but the guides are still those near its own
// anchors.
Offset ElementModel::getSnap(const std::optional<std::vector<Offset>>& points, const PageGuides* guides) const {
  if (!canvasModel_->withSnap()) return {};
  const auto own = points ? *points : getAnchorOffsets(false);
  const auto coords = getAnchorCoords(guides);
  std::vector<double> xs, ys;
  for (const auto& p : own) {
    xs.push_back(p.dx);
    ys.push_back(p.dy);
  }
  return {findNearestSnap(coords.xs, xs), findNearestSnap(coords.ys, ys)};
}

void ElementModel::keepOnPage(BuildContext& context) {
  if (parent_ == nullptr) return;
  const Size area = parent_->properties().size;
  const double left = kPageInset, top = kPageInset;
  const double right = area.width - kPageInset, bottom = area.height - kPageInset;
  const auto corners = rotatedCorners();
  double minX = corners[0].dx, maxX = minX, minY = corners[0].dy, maxY = minY;
  for (const auto& c : corners) {
    minX = std::min(minX, c.dx);
    maxX = std::max(maxX, c.dx);
    minY = std::min(minY, c.dy);
    maxY = std::max(maxY, c.dy);
  }
  // Reads the offset anew each time, so a vertical shift adds to a horizontal one already made.
  // Each shift goes through setOffset and notifies by itself.
  auto shift = [&](double dx, double dy) {
    const Offset o = properties_->offset;
    setOffset(context, {o.dx + dx, o.dy + dy});
  };
  // Acts only when the turned box lies wholly outside the inner area, and brings it just to the
  // edge. On a parent 210 wide, right is 207, so a box starting at 220 moves by -13.
  if (minX > right) shift(right - minX, 0);
  if (maxX < left) shift(left - maxX, 0);
  if (maxY < top) shift(0, top - maxY);
  if (minY > bottom) shift(0, bottom - minY);
}

// The left and top edges count as inside, the right and bottom ones do not, so a point on the edge
// shared by two adjoining pages belongs to one of them. An empty list gives true.
bool ElementModel::containsAllGlobalOffsets(const std::vector<Offset>& points) const {
  const auto& p = *properties_;
  const double l = p.offset.dx, t = p.offset.dy, r = l + p.size.width, b = t + p.size.height;
  return std::all_of(points.begin(), points.end(),
                     [&](const Offset& o) { return o.dx >= l && o.dx < r && o.dy >= t && o.dy < b; });
}

// Needs a parent and a root model, which both callers check first. The parent's offset takes the
// corners into canvas coordinates. All four must lie on one page, so an element across two pages
// has no target; where pages overlap, the first one wins.
ElementModel* ElementModel::findTargetPage() const {
  auto corners = rotatedCorners();
  const Offset po = parent_->properties().offset;
  for (auto& c : corners) c = {c.dx + po.dx, c.dy + po.dy};
  for (const auto& page : canvasModel_->elementModels().front()->children()) {
    if (page->containsAllGlobalOffsets(corners)) return page.get();
  }
  return nullptr;
}

bool ElementModel::canMoveToPage() const {
  if (parent_ == nullptr || canvasModel_->isEmpty()) return false;
  const ElementModel* target = findTargetPage();
  return target != nullptr && target != parent_;
}

// Leaves the tree and the offset alone and only sends the request up through the view context.
// Containers are never sent to another page.
void ElementModel::moveToPage(BuildContext& context) {
  if (parent_ == nullptr || type() == ElementType::container || canvasModel_->isEmpty()) return;
  const ElementModel* target = findTargetPage();
  if (target == nullptr || target == parent_) return;
  // The top-left corner in the target page, which the canvas writes as the
  // element's offset.
  const Offset o = properties_->offset, po = parent_->properties().offset, to = target->properties().offset;
  // Parent-relative to canvas to target-relative: an element at (250, 20) on a page at (0, 0)
  // arrives at (30, 20) on a page at (220, 0).
  dispatchNotification(context, ElementReparentNotification(id(), target->id(), {o.dx + po.dx - to.dx, o.dy + po.dy - to.dy}));
}

}  // namespace tavrix::lettrix
