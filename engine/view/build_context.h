#pragma once

// The handle a view gets while it is built: its place in the tree. Through it
// a view finds inherited scopes by exact type (with or without depending on
// them), ancestor states, and registers post-frame callbacks.

#include <functional>
#include <optional>
#include <typeindex>

#include "engine/view/style.h"

namespace engine::view {

class BuildOwner;
class Element;
class InheritedView;
class StateBase;
class View;

// Provided-value look-ups (read, watch, ...) are defined by the provider
// layer, which specialises this template; BuildContext only forwards to it.
template <class T>
struct ProviderLookup;

class BuildContext {
 public:
  virtual ~BuildContext() = default;

  virtual const View& view() const = 0;
  virtual bool mounted() const = 0;
  virtual BuildOwner& owner() const = 0;

  // The nearest enclosing inherited view whose runtime type is exactly T, or
  // nullptr. The depending form rebuilds this context whenever that scope is
  // updated with a view whose updateShouldNotify() says so.
  template <class T>
  const T* dependOnInheritedViewOfExactType() {
    return static_cast<const T*>(dependOnInherited(typeid(T)));
  }
  template <class T>
  const T* getInheritedViewOfExactType() const {
    return static_cast<const T*>(findInherited(typeid(T)));
  }
  // Non-template forms of the two look-ups above.
  virtual const InheritedView* dependOnInherited(std::type_index type) = 0;
  virtual const InheritedView* findInherited(std::type_index type) const = 0;

  // The state of the nearest stateful ancestor whose state is an S.
  template <class S>
  S* findAncestorStateOfType() const {
    S* found = nullptr;
    visitAncestorStates([&found](StateBase& s) {
      found = dynamic_cast<S*>(&s);
      return found == nullptr;
    });
    return found;
  }
  // Calls fn with each ancestor state, nearest first, while fn returns true.
  virtual void visitAncestorStates(const std::function<bool(StateBase&)>& fn) const = 0;

  // Runs fn once after the next frame has been built and laid out.
  void addPostFrameCallback(std::function<void()> fn);

  // Where this view was laid out in the last frame (the area of the first
  // primitive view at or below it), relative to the root view's top left
  // corner; nothing before its first layout. Read it after a frame (in a
  // post-frame callback), not while building.
  virtual std::optional<Rect> bounds() const = 0;

  template <class T>
  decltype(auto) read() {
    return ProviderLookup<T>::read(*this);
  }
  template <class T>
  decltype(auto) maybeRead() {
    return ProviderLookup<T>::maybeRead(*this);
  }
  template <class T>
  decltype(auto) watch() {
    return ProviderLookup<T>::watch(*this);
  }
  template <class T>
  decltype(auto) maybeWatch() {
    return ProviderLookup<T>::maybeWatch(*this);
  }
};

}  // namespace engine::view
