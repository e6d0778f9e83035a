#pragma once

// Views are immutable descriptions of a piece of the screen, shared by
// pointer. A StatelessView builds from its own fields and the inherited
// scopes it reads; a StatefulView keeps a State that survives rebuilds of its
// parent as long as the view keeps its runtime type and key at its place; an
// InheritedView offers itself to every view below it.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/async/lifetime_guard.h"
#include "engine/view/build_context.h"
#include "engine/view/key.h"

namespace engine::view {

class View;
class StatefulElement;
using ViewPtr = std::shared_ptr<const View>;

class View {
 public:
  explicit View(KeyPtr key = {}) : key_(std::move(key)) {}
  virtual ~View() = default;
  View(const View&) = default;
  View& operator=(const View&) = delete;

  const KeyPtr& key() const { return key_; }

  // Creates the element that holds this view's place in the tree.
  virtual std::unique_ptr<Element> createElement() const = 0;

  // A readable name for diagnostics and test output.
  std::string typeName() const;

 private:
  KeyPtr key_{};
};

// An element can take a new view when both have the same runtime type and
// equal keys.
bool canUpdate(const View& oldView, const View& newView);

class StatelessView : public View {
 public:
  using View::View;
  virtual ViewPtr build(BuildContext& context) const = 0;
  std::unique_ptr<Element> createElement() const override;
};

// The mutable part of a StatefulView. Its life: initState, then
// didChangeDependencies, build; didUpdateView when the parent rebuilds with
// a new view of the same type and key; didChangeDependencies again when an
// inherited scope it depends on changes; dispose once when it leaves the
// tree, after the states below it.
class StateBase {
 public:
  StateBase() = default;
  virtual ~StateBase();
  StateBase(const StateBase&) = delete;
  StateBase& operator=(const StateBase&) = delete;

  virtual void initState() {}
  virtual void didChangeDependencies() {}
  virtual ViewPtr build(BuildContext& context) = 0;
  virtual void dispose() {}

  // Runs fn (when given) and rebuilds this state at the next frame. Calling
  // it on a disposed state is a misuse (see diagnostics.h).
  void setState(const std::function<void()>& fn = {});
  // From just before initState until dispose has returned.
  bool mounted() const;
  // The state's place in the tree. Look-ups through it after dispose are a
  // misuse.
  BuildContext& context() const;
  const ViewPtr& viewPtr() const { return view_; }

  // Runs fn once after the next frame, and then rebuilds this state; when
  // the state is disposed by then, neither happens.
  void postFrameCallback(std::function<void()> fn);
  // The state's guard, for callbacks that others hold on the state's behalf
  // (event handlers): they end with the state.
  engine::async::LifetimeGuard& lifetimeGuard() { return guard_; }

 protected:
  virtual void didUpdateViewBase(const View& oldView) {}
  // Disposed right after dispose(): callbacks bound to it, and subscriptions
  // and timers tracked by it, end with the state.
  engine::async::LifetimeGuard& guard() { return guard_; }

 private:
  friend class StatefulElement;
  StatefulElement* element_ = nullptr;
  ViewPtr view_{};
  engine::async::LifetimeGuard guard_;
};

template <class V>
class State : public StateBase {
 public:
  // The current view; replaced (after didUpdateView) when the parent rebuilds.
  const V& view() const { return static_cast<const V&>(*viewPtr()); }
  virtual void didUpdateView(const V& oldView) {}

 protected:
  void didUpdateViewBase(const View& oldView) final { didUpdateView(static_cast<const V&>(oldView)); }
};

class StatefulView : public View {
 public:
  using View::View;
  virtual std::unique_ptr<StateBase> createState() const = 0;
  std::unique_ptr<Element> createElement() const override;
};

// Offers itself to the views below it, found by its exact runtime type.
// When it is replaced by a new view for which updateShouldNotify(old) is
// true, the views that depend on it rebuild.
class InheritedView : public View {
 public:
  InheritedView(KeyPtr key, ViewPtr child) : View(std::move(key)), child_(std::move(child)) {}
  explicit InheritedView(ViewPtr child) : child_(std::move(child)) {}

  const ViewPtr& child() const { return child_; }
  virtual bool updateShouldNotify(const InheritedView& oldView) const = 0;
  std::unique_ptr<Element> createElement() const override;

 private:
  ViewPtr child_{};
};

// A view built by a function, for building below a scope in the same place.
struct BuilderParams {
  KeyPtr key{};
  std::function<ViewPtr(BuildContext&)> builder{};
};
class BuilderView final : public StatelessView {
 public:
  explicit BuilderView(BuilderParams p) : StatelessView(std::move(p.key)), builder_(std::move(p.builder)) {}
  ViewPtr build(BuildContext& context) const override { return builder_ ? builder_(context) : nullptr; }

 private:
  std::function<ViewPtr(BuildContext&)> builder_{};
};
ViewPtr Builder(BuilderParams p);

}  // namespace engine::view
