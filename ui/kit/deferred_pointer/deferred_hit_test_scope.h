#pragma once

// Pointer input for parts that stick out of their parent: a drawn canvas
// asks its DeferredHitTestScope first which of the parts registered with it
// lies under the pointer (the template editor's move, rotate and resize
// handles, which reach beyond their element's box), and only when none does
// goes on with its ordinary hit test.
//
//   // In the canvas: a scope around the page, and one DeferPointer per handle.
//   DeferredHitTestScope({.child = page})
//   DeferPointer grip(DeferredHitTestScope::of(context).link(), handle);  // handle: a DeferPointerTarget
//   ...
//   if (DeferPointerTarget* hit = link.hitTest(x, y)) hit->...; else ordinaryHitTest(x, y);
//
// The part registered last is asked first, and the first one hit wins; a
// part whose transform cannot be inverted (scaled to nothing) is skipped.

#include <cairo.h>

#include <memory>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/view/view.h"

namespace tavrix {

// A part that takes the pointer in its own coordinates.
class DeferPointerTarget {
 public:
  virtual ~DeferPointerTarget() = default;
  // From the part's coordinates to the scope's.
  virtual cairo_matrix_t transformToScope() const = 0;
  // Whether a point in the part's coordinates lies on it.
  virtual bool hitTest(double x, double y) const = 0;
};

class DeferPointer;
class DeferredHitTestScopeState;

// The parts registered with one scope, in the order they came, each once.
class DeferredHitTestScopeLink final : public ZQChangeNotifier {
 public:
  // Each notifies when it changed the list.
  void add(DeferPointer& pointer);
  void remove(DeferPointer& pointer);
  const std::vector<DeferPointer*>& painters() const { return painters_; }

  // The part under a point of the scope, the last registered first; none
  // when no part is hit.
  DeferPointerTarget* hitTest(double x, double y) const;

 private:
  std::vector<DeferPointer*> painters_;
};

// Registers a part with a scope's link for as long as it exists and has a
// target; moving it to another link leaves the first.
class DeferPointer {
 public:
  DeferPointer(std::shared_ptr<DeferredHitTestScopeLink> link, DeferPointerTarget* target);
  ~DeferPointer();
  DeferPointer(const DeferPointer&) = delete;
  DeferPointer& operator=(const DeferPointer&) = delete;

  void setLink(std::shared_ptr<DeferredHitTestScopeLink> link);
  // A new target; with none the part leaves the link until it has one.
  void setTarget(DeferPointerTarget* target);
  DeferPointerTarget* target() const { return target_; }
  bool isLinked() const { return linked_; }

 private:
  void link();
  void unlink();

  std::shared_ptr<DeferredHitTestScopeLink> link_;
  DeferPointerTarget* target_;
  bool linked_ = false;
};

struct DeferredHitTestScopeParams {
  engine::view::KeyPtr key{};
  engine::view::ViewPtr child{};
};
class DeferredHitTestScope final : public engine::view::StatefulView {
 public:
  explicit DeferredHitTestScope(DeferredHitTestScopeParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The state of the nearest scope above context (a rebuild dependency).
  // Fails with std::logic_error when there is none: a part that defers its
  // pointer must lie in a scope.
  static DeferredHitTestScopeState& of(engine::view::BuildContext& context);

  const DeferredHitTestScopeParams params;
};

class DeferredHitTestScopeState final : public engine::view::State<DeferredHitTestScope> {
 public:
  const std::shared_ptr<DeferredHitTestScopeLink>& link() const { return link_; }
  void dispose() override { link_->dispose(); }
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

 private:
  std::shared_ptr<DeferredHitTestScopeLink> link_ = std::make_shared<DeferredHitTestScopeLink>();
};

}  // namespace tavrix
