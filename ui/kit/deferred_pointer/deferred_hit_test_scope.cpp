/*
 * Keeps an ordered list of pointer parts for a scope and finds the one under a point. The scope's
 * state owns the link and passes itself down through an inherited view. A DeferPointer enters the
 * link once it has a target and leaves it when destroyed, which matters because the list holds
 * plain pointers.
 */
#include "ui/kit/deferred_pointer/deferred_hit_test_scope.h"

#include <algorithm>
#include <stdexcept>

namespace tavrix {

namespace {

// Carries the scope's state to the views below it.
class DeferredPaintSurface final : public engine::view::InheritedView {
 public:
  DeferredPaintSurface(DeferredHitTestScopeState& scope, engine::view::ViewPtr child)
      : InheritedView(std::move(child)), scope(scope) {}
  // Compares the scope's identity only. Parts that come or go do not rebuild dependents; the
  // link's listeners hear of those.
  bool updateShouldNotify(const InheritedView& old) const override {
    return &static_cast<const DeferredPaintSurface&>(old).scope != &scope;
  }
  DeferredHitTestScopeState& scope;
};

}  // namespace

void DeferredHitTestScopeLink::add(DeferPointer& pointer) {
  // A part added again keeps its place in the order, and nobody is notified.
  if (std::find(painters_.begin(), painters_.end(), &pointer) != painters_.end()) return;
  painters_.push_back(&pointer);
  notifyListeners();
}

void DeferredHitTestScopeLink::remove(DeferPointer& pointer) {
  auto found = std::find(painters_.begin(), painters_.end(), &pointer);
  if (found == painters_.end()) return;
  painters_.erase(found);
  notifyListeners();
}

DeferPointerTarget* DeferredHitTestScopeLink::hitTest(double x, double y) const {
  for (auto it = painters_.rbegin(); it != painters_.rend(); ++it) {
    DeferPointerTarget* target = (*it)->target();
    if (!target) continue;
    cairo_matrix_t toTarget = target->transformToScope();
    // Inverts in place, turning part-to-scope into scope-to-part. For a part moved by (100, 50),
    // the scope point (110, 55) becomes (10, 5).
    if (cairo_matrix_invert(&toTarget) != CAIRO_STATUS_SUCCESS) continue;
    double localX = x, localY = y;
    cairo_matrix_transform_point(&toTarget, &localX, &localY);
    if (target->hitTest(localX, localY)) return target;
  }
  return nullptr;
}

DeferPointer::DeferPointer(std::shared_ptr<DeferredHitTestScopeLink> link, DeferPointerTarget* target)
    : link_(std::move(link)), target_(target) {
  // The parameter named link hides the method, hence this->.
  if (target_) this->link();
}

DeferPointer::~DeferPointer() { unlink(); }

void DeferPointer::setLink(std::shared_ptr<DeferredHitTestScopeLink> link) {
  if (link == link_) return;
  // Must come before link_ is replaced, since unlink() removes the part from whatever link_ holds.
  unlink();
  link_ = std::move(link);
  if (target_) this->link();
}

void DeferPointer::setTarget(DeferPointerTarget* target) {
  // Runs even for the same target, so the part goes to the end of the list and is then asked
  // first.
  unlink();
  target_ = target;
  if (target_) link();
}

void DeferPointer::link() {
  if (link_) link_->add(*this);
  linked_ = link_ != nullptr;
}

void DeferPointer::unlink() {
  if (linked_ && link_) link_->remove(*this);
  linked_ = false;
}

std::unique_ptr<engine::view::StateBase> DeferredHitTestScope::createState() const { return std::make_unique<DeferredHitTestScopeState>(); }

DeferredHitTestScopeState& DeferredHitTestScope::of(engine::view::BuildContext& context) {
  const auto* surface = context.dependOnInheritedViewOfExactType<DeferredPaintSurface>();
  if (!surface) throw std::logic_error("DeferredHitTestScope.of() called with a context that has no DeferredHitTestScope above it");
  return surface->scope;
}

engine::view::ViewPtr DeferredHitTestScopeState::build(engine::view::BuildContext&) {
  return std::make_shared<DeferredPaintSurface>(*this, view().params.child);
}

}  // namespace tavrix
