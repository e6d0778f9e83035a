#pragma once

// The element tree: one element per mounted view. Each rebuild reconciles the
// new views with the existing elements by runtime type and key, so that
// states and back-end nodes survive; children whose new view is the very same
// object as before are left alone.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/view/backend.h"
#include "engine/view/view.h"

namespace engine::view {

class InheritedElement;
class RenderElement;

class Element : public BuildContext {
 public:
  explicit Element(ViewPtr view);
  ~Element() override;
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  const View& view() const override { return *view_; }
  const ViewPtr& viewPtr() const { return view_; }
  bool mounted() const override { return lifecycle_ == Lifecycle::Mounted; }
  BuildOwner& owner() const override { return *owner_; }
  Element* parent() const { return parent_; }
  int depth() const { return depth_; }
  std::size_t slot() const { return slot_; }
  bool dirty() const { return dirty_; }

  const InheritedView* dependOnInherited(std::type_index type) override;
  const InheritedView* findInherited(std::type_index type) const override;
  void visitAncestorStates(const std::function<bool(StateBase&)>& fn) const override;
  std::optional<Rect> bounds() const override;

  // Calls fn with each child element in order.
  virtual void visitChildren(const std::function<void(Element&)>& fn) {}
  // The state of a stateful element, else nullptr.
  virtual StateBase* stateBase() const { return nullptr; }

  // Schedules a rebuild of this element at the next frame.
  void markNeedsBuild();
  // Rebuilds now when dirty (the owner calls this, parents first).
  void rebuildIfDirty();

  // Tree operations, driven by the parent and the owner.
  virtual void mount(Element* parent, std::size_t slot);
  virtual void update(ViewPtr newView);
  void updateSlot(std::size_t slot);
  // Puts this element's node at slot again even when the slot is unchanged:
  // earlier siblings may have moved around it.
  void placeAt(std::size_t slot);
  // Takes this subtree out of the tree: children first, then this element.
  virtual void unmount();
  // An inherited scope this element depends on has changed.
  virtual void dependenciesChanged();

  // Mounts the root of a tree (used by ViewRoot).
  void mountAsRoot(BuildOwner& owner);

 protected:
  // Rebuilds now, dirty or not; a pending rebuild is then done.
  void rebuild();
  // Rebuilds this element's children from its current view.
  virtual void performRebuild() {}
  // True while mounted; otherwise reports the misuse of a look-up through a
  // context that has left the tree.
  bool checkMountedFor(const char* lookUp) const;
  virtual void slotChanged() {}
  // Brings one child up to date with newView: keeps it, updates it, or
  // replaces it. Returns the child now in place (may be null).
  void updateChild(std::unique_ptr<Element>& child, const ViewPtr& newView, std::size_t slot);
  std::unique_ptr<Element> inflate(const ViewPtr& view, std::size_t slot);
  void discard(std::unique_ptr<Element> child);
  // The nearest render element above this one.
  RenderElement* renderParent() const;

  using InheritedMap = std::unordered_map<std::type_index, InheritedElement*>;
  std::shared_ptr<const InheritedMap> inherited_;

 private:
  friend class InheritedElement;
  friend class BuildOwner;
  enum class Lifecycle { Initial, Mounted, Defunct };

  ViewPtr view_;
  Element* parent_ = nullptr;
  BuildOwner* owner_ = nullptr;
  std::size_t slot_ = 0;
  int depth_ = 0;
  Lifecycle lifecycle_ = Lifecycle::Initial;
  bool dirty_ = false;
  std::vector<InheritedElement*> dependencies_;
};

// An element with exactly one child built by its view (or state).
class ComponentElement : public Element {
 public:
  using Element::Element;
  void mount(Element* parent, std::size_t slot) override;
  void update(ViewPtr newView) override;
  void unmount() override;
  void visitChildren(const std::function<void(Element&)>& fn) override;
  Element* child() const { return child_.get(); }

 protected:
  virtual ViewPtr buildChild() = 0;
  void performRebuild() override;
  void slotChanged() override;
  void unmountChild();

 private:
  std::unique_ptr<Element> child_;
};

class StatelessElement final : public ComponentElement {
 public:
  using ComponentElement::ComponentElement;

 protected:
  ViewPtr buildChild() override;
};

class StatefulElement final : public ComponentElement {
 public:
  StatefulElement(ViewPtr view, std::unique_ptr<StateBase> state);
  ~StatefulElement() override;
  StateBase* stateBase() const override { return state_.get(); }
  void mount(Element* parent, std::size_t slot) override;
  void update(ViewPtr newView) override;
  void unmount() override;
  void dependenciesChanged() override;

 protected:
  ViewPtr buildChild() override;

 private:
  std::unique_ptr<StateBase> state_;
  bool dependenciesDirty_ = false;
};

// The element of a placement view: it builds the view's child and hands the
// placement to the parent's node, with the child's node when it is inserted
// and alone when only the placement changes.
class PlacementElement final : public ComponentElement {
 public:
  using ComponentElement::ComponentElement;
  void update(ViewPtr newView) override;

 protected:
  ViewPtr buildChild() override;
};

class InheritedElement final : public ComponentElement {
 public:
  using ComponentElement::ComponentElement;
  void mount(Element* parent, std::size_t slot) override;
  void update(ViewPtr newView) override;
  void unmount() override;
  void addDependent(Element& e);
  void removeDependent(Element& e);

 protected:
  ViewPtr buildChild() override;

 private:
  std::vector<Element*> dependents_;
};

// The element of a primitive view: it owns the back-end node.
class RenderElement : public Element {
 public:
  using Element::Element;
  ~RenderElement() override;
  Node* node() const { return node_.get(); }
  void mount(Element* parent, std::size_t slot) override;
  void update(ViewPtr newView) override;
  void unmount() override;

  // Called by the children's render elements.
  virtual void insertChildNode(Node& child, std::size_t slot, const Placement& placement);
  virtual void moveChildNode(Node& child, std::size_t slot);
  virtual void removeChildNode(Node& child);
  void setChildNodePlacement(Node& child, const Placement& placement);

  // The placement given by the nearest placement view between this element
  // and its render parent.
  Placement placement() const;
  // Hands the current placement to the render parent's node.
  void placementChanged();

 protected:
  // Mounts or updates the children from the current view.
  virtual void updateChildren() {}
  virtual void unmountChildren() {}
  void slotChanged() override;
  // For roots: a node given by the host instead of one from the back end.
  void adoptHostNode(Node& node) { hostNode_ = &node; }

 private:
  std::unique_ptr<Node> node_;
  Node* hostNode_ = nullptr;
  RenderElement* renderParent_ = nullptr;
};

class LeafRenderElement final : public RenderElement {
 public:
  using RenderElement::RenderElement;
};

class SingleChildRenderElement : public RenderElement {
 public:
  using RenderElement::RenderElement;
  void visitChildren(const std::function<void(Element&)>& fn) override;

 protected:
  void updateChildren() override;
  void unmountChildren() override;
  // The view's child; the root element overrides this.
  virtual ViewPtr currentChild() const;

 private:
  std::unique_ptr<Element> child_;
};

class MultiChildRenderElement final : public RenderElement {
 public:
  using RenderElement::RenderElement;
  void visitChildren(const std::function<void(Element&)>& fn) override;

 protected:
  void updateChildren() override;
  void unmountChildren() override;

 private:
  std::vector<std::unique_ptr<Element>> children_;
};

}  // namespace engine::view
