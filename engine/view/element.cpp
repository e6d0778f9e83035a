#include "engine/view/element.h"

#include <algorithm>
#include <stdexcept>

#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/diagnostics.h"
#include "engine/view/render_view.h"

namespace engine::view {

// ---- View ------------------------------------------------------------------

std::string View::typeName() const { return readableTypeName(typeid(*this)); }

bool canUpdate(const View& oldView, const View& newView) {
  return typeid(oldView) == typeid(newView) && keysEqual(oldView.key(), newView.key());
}

bool keysEqual(const KeyPtr& a, const KeyPtr& b) {
  if (a == b) return true;
  if (!a || !b) return false;
  return a->equals(*b);
}

std::unique_ptr<Element> StatelessView::createElement() const {
  return std::make_unique<StatelessElement>(nullptr);
}
std::unique_ptr<Element> StatefulView::createElement() const {
  return std::make_unique<StatefulElement>(nullptr, createState());
}
std::unique_ptr<Element> InheritedView::createElement() const { return std::make_unique<InheritedElement>(nullptr); }
std::unique_ptr<Element> LeafRenderView::createElement() const { return std::make_unique<LeafRenderElement>(nullptr); }
std::unique_ptr<Element> SingleChildRenderView::createElement() const {
  return std::make_unique<SingleChildRenderElement>(nullptr);
}
std::unique_ptr<Element> MultiChildRenderView::createElement() const {
  return std::make_unique<MultiChildRenderElement>(nullptr);
}
std::unique_ptr<Element> PlacementView::createElement() const { return std::make_unique<PlacementElement>(nullptr); }

ViewPtr Builder(BuilderParams p) { return std::make_shared<BuilderView>(std::move(p)); }

// ---- Keys ------------------------------------------------------------------

GlobalKey::~GlobalKey() = default;

BuildContext* GlobalKey::currentContext() const { return element_; }
const View* GlobalKey::currentView() const { return element_ ? &element_->view() : nullptr; }
StateBase* GlobalKey::currentStateBase() const { return element_ ? element_->stateBase() : nullptr; }

// ---- State -----------------------------------------------------------------

StateBase::~StateBase() = default;

bool StateBase::mounted() const { return element_ != nullptr && !guard_.isDisposed(); }

void StateBase::setState(const std::function<void()>& fn) {
  if (!mounted()) {
    reportMisuse(element_ ? "setState called on a disposed state of " + view_->typeName() +
                                ": cancel the callback in dispose or bind it to the state's guard"
                          : "setState called before the state was mounted: change the state's fields directly "
                            "before initState, and call setState from then on");
    return;
  }
  if (fn) fn();
  element_->markNeedsBuild();
}

BuildContext& StateBase::context() const {
  if (!element_) {
    const std::string message = "context used before the state was mounted: use it from initState on";
    reportMisuse(message);
    throw std::logic_error(message);
  }
  // Once disposed, the context is that of a view that left the tree: its
  // look-ups report the misuse themselves.
  return *element_;
}

void StateBase::postFrameCallback(std::function<void()> fn) {
  if (!mounted()) return;
  element_->owner().addPostFrameCallback(guard_.bind([this, fn = std::move(fn)] {
    if (fn) fn();
    if (mounted()) setState();
  }));
}

void BuildContext::addPostFrameCallback(std::function<void()> fn) { owner().addPostFrameCallback(std::move(fn)); }

// ---- Element ---------------------------------------------------------------

Element::Element(ViewPtr view) : view_(std::move(view)) {}

Element::~Element() = default;

void Element::mount(Element* parent, std::size_t slot) {
  parent_ = parent;
  slot_ = slot;
  if (parent) {
    owner_ = parent->owner_;
    depth_ = parent->depth_ + 1;
    inherited_ = parent->inherited_;
  }
  lifecycle_ = Lifecycle::Mounted;
  if (auto* g = dynamic_cast<const GlobalKey*>(view_->key().get())) g->element_ = this;
}

void Element::mountAsRoot(BuildOwner& owner) {
  owner_ = &owner;
  mount(nullptr, 0);
}

void Element::update(ViewPtr newView) {
  // Same type and key: a global key stays with this element.
  view_ = std::move(newView);
}

void Element::updateSlot(std::size_t slot) {
  if (slot_ == slot) return;
  slot_ = slot;
  slotChanged();
}

void Element::placeAt(std::size_t slot) {
  slot_ = slot;
  slotChanged();
}

void Element::unmount() {
  for (InheritedElement* scope : dependencies_) scope->removeDependent(*this);
  dependencies_.clear();
  if (auto* g = dynamic_cast<const GlobalKey*>(view_->key().get()); g && g->element_ == this) g->element_ = nullptr;
  lifecycle_ = Lifecycle::Defunct;
  // A rebuild asked for while it left (a setState in dispose) is dropped.
  if (dirty_) owner_->cancelBuildFor(*this);
  dirty_ = false;
}

void Element::markNeedsBuild() {
  if (!mounted() || dirty_) return;
  dirty_ = true;
  owner_->scheduleBuildFor(*this);
}

void Element::rebuildIfDirty() {
  if (!mounted() || !dirty_) return;
  rebuild();
}

void Element::rebuild() {
  dirty_ = false;
  performRebuild();
}

void Element::dependenciesChanged() { markNeedsBuild(); }

bool Element::checkMountedFor(const char* lookUp) const {
  if (mounted()) return true;
  reportMisuse(std::string(lookUp) + " through the context of " + view_->typeName() +
               ", which has left the tree: a callback outlived its view; cancel it in dispose or bind it to the "
               "state's guard");
  return false;
}

const InheritedView* Element::findInherited(std::type_index type) const {
  if (!checkMountedFor("an inherited look-up") || !inherited_) return nullptr;
  auto it = inherited_->find(type);
  return it == inherited_->end() ? nullptr : static_cast<const InheritedView*>(&it->second->view());
}

const InheritedView* Element::dependOnInherited(std::type_index type) {
  if (!checkMountedFor("an inherited look-up") || !inherited_) return nullptr;
  auto it = inherited_->find(type);
  if (it == inherited_->end()) return nullptr;
  InheritedElement* scope = it->second;
  if (std::find(dependencies_.begin(), dependencies_.end(), scope) == dependencies_.end()) {
    dependencies_.push_back(scope);
    scope->addDependent(*this);
  }
  return static_cast<const InheritedView*>(&scope->view());
}

void Element::visitAncestorStates(const std::function<bool(StateBase&)>& fn) const {
  if (!checkMountedFor("an ancestor state look-up")) return;
  for (Element* e = parent_; e; e = e->parent_) {
    if (StateBase* s = e->stateBase()) {
      if (!fn(*s)) return;
    }
  }
}

std::optional<Rect> Element::bounds() const {
  if (!checkMountedFor("bounds() called")) return std::nullopt;
  // The first render element at or below this one holds the node that shows it.
  const Element* e = this;
  while (e && !dynamic_cast<const RenderElement*>(e)) {
    const Element* next = nullptr;
    const_cast<Element*>(e)->visitChildren([&next](Element& c) {
      if (!next) next = &c;
    });
    e = next;
  }
  if (!e) return std::nullopt;
  Node* n = static_cast<const RenderElement*>(e)->node();
  return n ? n->bounds() : std::nullopt;
}

RenderElement* Element::renderParent() const {
  for (Element* e = parent_; e; e = e->parent_) {
    if (auto* r = dynamic_cast<RenderElement*>(e)) return r;
  }
  return nullptr;
}

std::unique_ptr<Element> Element::inflate(const ViewPtr& view, std::size_t slot) {
  std::unique_ptr<Element> child = view->createElement();
  child->view_ = view;
  child->mount(this, slot);
  return child;
}

void Element::discard(std::unique_ptr<Element> child) {
  if (!child) return;
  child->unmount();
  owner_->retire(std::move(child));
}

void Element::updateChild(std::unique_ptr<Element>& child, const ViewPtr& newView, std::size_t slot) {
  if (!newView) {
    discard(std::move(child));
    return;
  }
  if (child) {
    if (child->view_ == newView) {
      // The same description: nothing below can have changed through it.
      child->updateSlot(slot);
      return;
    }
    if (canUpdate(*child->view_, *newView)) {
      child->updateSlot(slot);
      child->update(newView);
      return;
    }
    discard(std::move(child));
  }
  child = inflate(newView, slot);
}

// ---- Component elements ----------------------------------------------------

void ComponentElement::mount(Element* parent, std::size_t slot) {
  Element::mount(parent, slot);
  rebuild();
}

void ComponentElement::update(ViewPtr newView) {
  Element::update(std::move(newView));
  rebuild();
}

void ComponentElement::performRebuild() {
  ViewPtr built;
  try {
    built = buildChild();
  } catch (...) {
    owner().reportBuildError(view(), std::current_exception());
    built = errorView(describeError(std::current_exception()));
  }
  if (!mounted()) return;
  updateChild(child_, built, slot());
}

void ComponentElement::slotChanged() {
  if (child_) child_->placeAt(slot());
}

void ComponentElement::unmount() {
  unmountChild();
  Element::unmount();
}

void ComponentElement::unmountChild() {
  if (child_) {
    child_->unmount();
    owner().retire(std::move(child_));
  }
}

void ComponentElement::visitChildren(const std::function<void(Element&)>& fn) {
  if (child_) fn(*child_);
}

ViewPtr StatelessElement::buildChild() { return static_cast<const StatelessView&>(view()).build(*this); }

StatefulElement::StatefulElement(ViewPtr view, std::unique_ptr<StateBase> state)
    : ComponentElement(std::move(view)), state_(std::move(state)) {}

StatefulElement::~StatefulElement() = default;

void StatefulElement::mount(Element* parent, std::size_t slot) {
  Element::mount(parent, slot);
  state_->element_ = this;
  state_->view_ = viewPtr();
  try {
    state_->initState();
    state_->didChangeDependencies();
  } catch (...) {
    owner().reportBuildError(view(), std::current_exception());
  }
  rebuild();
}

void StatefulElement::update(ViewPtr newView) {
  ViewPtr old = viewPtr();
  Element::update(std::move(newView));
  state_->view_ = viewPtr();
  try {
    state_->didUpdateViewBase(*old);
  } catch (...) {
    owner().reportBuildError(view(), std::current_exception());
  }
  rebuild();
}

void StatefulElement::dependenciesChanged() {
  dependenciesDirty_ = true;
  markNeedsBuild();
}

ViewPtr StatefulElement::buildChild() {
  if (dependenciesDirty_) {
    dependenciesDirty_ = false;
    state_->didChangeDependencies();
  }
  return state_->build(*this);
}

void StatefulElement::unmount() {
  // The state is disposed while its element is still in the tree (its
  // context can still read the scopes above it), after the states below it.
  unmountChild();
  try {
    state_->dispose();
  } catch (...) {
    owner().reportBuildError(view(), std::current_exception());
  }
  state_->guard_.dispose();
  Element::unmount();
}

ViewPtr PlacementElement::buildChild() {
  const auto& v = static_cast<const PlacementView&>(view());
  for (Element* e = parent(); e; e = e->parent()) {
    if (dynamic_cast<PlacementElement*>(e)) {
      throw std::logic_error(view().typeName() + " is inside " + e->view().typeName() +
                             ": a child takes one placement, keep the one its parent reads");
    }
    if (dynamic_cast<RenderElement*>(e)) {
      if (v.isReadBy(e->view())) break;
      throw std::logic_error(view().typeName() + " is placed in " + e->view().typeName() +
                             ", which does not read its placement: put it directly in " + v.readers() +
                             " (only views without a widget of their own may lie between)");
    }
  }
  return v.child();
}

void PlacementElement::update(ViewPtr newView) {
  Placement before = static_cast<const PlacementView&>(view()).placement();
  ComponentElement::update(std::move(newView));
  if (static_cast<const PlacementView&>(view()).placement() == before) return;
  // The primitive this placement belongs to: the first one below, unless
  // another placement view lies on the way.
  Element* e = child();
  while (e && !dynamic_cast<RenderElement*>(e) && !dynamic_cast<PlacementElement*>(e)) {
    e = static_cast<ComponentElement*>(e)->child();
  }
  if (auto* r = dynamic_cast<RenderElement*>(e)) r->placementChanged();
}

void InheritedElement::mount(Element* parent, std::size_t slot) {
  Element::mount(parent, slot);
  auto map = inherited_ ? std::make_shared<InheritedMap>(*inherited_) : std::make_shared<InheritedMap>();
  (*map)[std::type_index(typeid(view()))] = this;
  inherited_ = std::move(map);
  rebuild();
}

void InheritedElement::update(ViewPtr newView) {
  ViewPtr old = viewPtr();
  Element::update(std::move(newView));
  if (static_cast<const InheritedView&>(view()).updateShouldNotify(static_cast<const InheritedView&>(*old))) {
    // A copy: a dependent may drop its dependency while being told.
    std::vector<Element*> dependents = dependents_;
    for (Element* e : dependents) e->dependenciesChanged();
  }
  rebuild();
}

void InheritedElement::unmount() {
  ComponentElement::unmount();
  for (Element* e : dependents_) std::erase(e->dependencies_, this);
  dependents_.clear();
}

void InheritedElement::addDependent(Element& e) { dependents_.push_back(&e); }
void InheritedElement::removeDependent(Element& e) { std::erase(dependents_, &e); }

ViewPtr InheritedElement::buildChild() { return static_cast<const InheritedView&>(view()).child(); }

// ---- Render elements -------------------------------------------------------

RenderElement::~RenderElement() = default;

void RenderElement::mount(Element* parent, std::size_t slot) {
  Element::mount(parent, slot);
  renderParent_ = renderParent();
  if (!hostNode_) node_ = owner().backend().createNode(view(), *this);
  updateChildren();
  if (renderParent_ && node_) renderParent_->insertChildNode(*node_, this->slot(), placement());
}

void RenderElement::update(ViewPtr newView) {
  ViewPtr old = viewPtr();
  Element::update(std::move(newView));
  if (Node* n = node()) n->update(*old, view());
  updateChildren();
}

void RenderElement::unmount() {
  unmountChildren();
  if (renderParent_ && node_) renderParent_->removeChildNode(*node_);
  Element::unmount();
  node_.reset();
}

void RenderElement::slotChanged() {
  if (renderParent_ && node_) renderParent_->moveChildNode(*node_, slot());
}

Placement RenderElement::placement() const {
  for (Element* e = parent(); e && e != renderParent_; e = e->parent()) {
    if (dynamic_cast<PlacementElement*>(e)) return static_cast<const PlacementView&>(e->view()).placement();
  }
  return {};
}

void RenderElement::placementChanged() {
  if (renderParent_ && node_) renderParent_->setChildNodePlacement(*node_, placement());
}

void RenderElement::insertChildNode(Node& child, std::size_t slot, const Placement& placement) {
  if (Node* n = hostNode_ ? hostNode_ : node_.get()) n->insertChild(child, slot, placement);
}
void RenderElement::setChildNodePlacement(Node& child, const Placement& placement) {
  if (Node* n = hostNode_ ? hostNode_ : node_.get()) n->setPlacement(child, placement);
}
void RenderElement::moveChildNode(Node& child, std::size_t slot) {
  if (Node* n = hostNode_ ? hostNode_ : node_.get()) n->moveChild(child, slot);
}
void RenderElement::removeChildNode(Node& child) {
  if (Node* n = hostNode_ ? hostNode_ : node_.get()) n->removeChild(child);
}

ViewPtr SingleChildRenderElement::currentChild() const {
  return static_cast<const SingleChildRenderView&>(view()).child();
}

void SingleChildRenderElement::updateChildren() { updateChild(child_, currentChild(), 0); }

void SingleChildRenderElement::unmountChildren() {
  if (child_) {
    child_->unmount();
    owner().retire(std::move(child_));
  }
}

void SingleChildRenderElement::visitChildren(const std::function<void(Element&)>& fn) {
  if (child_) fn(*child_);
}

void MultiChildRenderElement::visitChildren(const std::function<void(Element&)>& fn) {
  for (auto& c : children_) fn(*c);
}

void MultiChildRenderElement::unmountChildren() {
  for (auto& c : children_) {
    c->unmount();
    owner().retire(std::move(c));
  }
  children_.clear();
}

// Matches the old children with the new views: first the unchanged run at the
// top, then the one at the bottom, and in between by key (unkeyed children in
// the middle are replaced). Every child ends up at the slot of its new index.
void MultiChildRenderElement::updateChildren() {
  const auto& all = static_cast<const MultiChildRenderView&>(view()).children();
  std::vector<const ViewPtr*> views;
  views.reserve(all.size());
  for (const ViewPtr& v : all) {
    if (v) views.push_back(&v);
  }

  std::vector<std::unique_ptr<Element>> old = std::move(children_);
  std::vector<std::unique_ptr<Element>> result(views.size());
  std::size_t newTop = 0, oldTop = 0;
  std::size_t newBottom = views.size(), oldBottom = old.size();  // exclusive

  while (newTop < newBottom && oldTop < oldBottom) {
    const ViewPtr& v = *views[newTop];
    if (old[oldTop]->viewPtr() != v && !canUpdate(old[oldTop]->view(), *v)) break;
    result[newTop] = std::move(old[oldTop]);
    updateChild(result[newTop], v, newTop);
    ++newTop, ++oldTop;
  }
  // The bottom run is only matched here; it is updated last, in order.
  while (newTop < newBottom && oldTop < oldBottom) {
    const ViewPtr& v = *views[newBottom - 1];
    if (old[oldBottom - 1]->viewPtr() != v && !canUpdate(old[oldBottom - 1]->view(), *v)) break;
    --newBottom, --oldBottom;
  }

  std::unordered_map<KeyPtr, std::unique_ptr<Element>, KeyHash, KeyEqual> keyed;
  for (std::size_t i = oldTop; i < oldBottom; ++i) {
    if (old[i]->view().key()) {
      keyed.emplace(old[i]->view().key(), std::move(old[i]));
    } else {
      discard(std::move(old[i]));
    }
  }
  for (std::size_t i = newTop; i < newBottom; ++i) {
    const ViewPtr& v = *views[i];
    if (v->key()) {
      auto it = keyed.find(v->key());
      if (it != keyed.end() && canUpdate(it->second->view(), *v)) {
        result[i] = std::move(it->second);
        keyed.erase(it);
        result[i]->placeAt(i);
      }
    }
    updateChild(result[i], v, i);
  }
  for (auto& [k, e] : keyed) discard(std::move(e));
  for (std::size_t i = newBottom, j = oldBottom; i < views.size(); ++i, ++j) {
    result[i] = std::move(old[j]);
    updateChild(result[i], *views[i], i);
  }
  children_ = std::move(result);
}

}  // namespace engine::view
