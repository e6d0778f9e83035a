#pragma once

// A view that scrolls its child, and the controller that reads, follows and
// sets the scroll position of a scroll view or a list.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "engine/view/listenable.h"
#include "engine/view/render_view.h"

namespace engine::view {

// The scroll position of one ScrollView or ListView. The view's widget keeps
// the position (so it survives rebuilds of the parent); the controller
// mirrors it, tells its listeners each time the offset or its maximum
// changes, and moves it from code. Give it to one view at a time.
//
//   std::shared_ptr<ScrollController> scroll_ = std::make_shared<ScrollController>();
//   ListView({.itemCount = n, .itemBuilder = ..., .controller = scroll_});
//   scroll_->jumpToIndex(found);
class ScrollController : public ChangeNotifier {
 public:
  // Pixels scrolled from the top (from the left for a view that only
  // scrolls sideways), and the most it can scroll.
  double offset() const { return offset_; }
  double maxOffset() const { return maxOffset_; }
  // The length of the visible part along the same direction (0 until the
  // view has been laid out).
  double viewportExtent() const { return viewportExtent_; }
  // Whether a view shows the controller now.
  bool hasClients() const { return scroller_ != nullptr; }
  // Scrolls to offset, within 0 and the most the content allows; a view that
  // shows the controller later starts there.
  void jumpTo(double offset);
  // For a list: scrolls so that row index is at the top, as far as the list
  // can scroll.
  void jumpToIndex(std::size_t index);

  // For back ends. The view's node attaches itself with the function that
  // scrolls it and, for a list, the height of its rows; a later attach
  // replaces it, and only the node attached detaches.
  void attach(const void* node, std::function<void(double offset)> scroller, double rowExtent = 0);
  void detach(const void* node);
  // The view's position; listeners hear when it changed.
  void setPosition(double offset, double maxOffset, double viewportExtent = 0);

 private:
  const void* node_ = nullptr;
  std::function<void(double)> scroller_{};
  double rowExtent_ = 0;
  double offset_ = 0, maxOffset_ = 0, viewportExtent_ = 0;
  std::optional<double> pendingOffset_{};
  std::optional<std::size_t> pendingIndex_{};
};

struct ScrollViewParams {
  KeyPtr key{};
  ViewPtr child{};
  bool horizontal = false;
  bool vertical = true;
  std::shared_ptr<ScrollController> controller{};
  // As long as its content along the directions it scrolls in, up to what it
  // is given, instead of asking for no length of its own (a list in a
  // floater that is only as tall as its rows).
  bool shrinkWrap = false;
  // Sideways: the content is as wide as the least width it can take (or the
  // view, when that is wider) rather than its natural width, so that a text
  // that could wrap, or a row that could spread, does not make it wider.
  bool leastWidth = false;
  // Off: the view scrolls (wheel, keys, controller) without bars of its own,
  // for a view that draws its own.
  bool showScrollbars = true;
  // The scroll bars of the directions it scrolls in always show, beside the
  // content rather than over it, even when everything fits.
  bool alwaysShowScrollbars = false;
};
class ScrollPaneView final : public SingleChildRenderView {
 public:
  explicit ScrollPaneView(ScrollViewParams p) : SingleChildRenderView(p.key), params(std::move(p)) {}
  const ViewPtr& child() const override { return params.child; }
  const ScrollViewParams params;
};
// Every scroll view has a controller, its own when none is given, which the
// views inside it find.
ViewPtr ScrollView(ScrollViewParams p);

// The controller of the nearest scroll view around the context, with a
// dependency (the caller hears when it becomes another); none outside every
// scroll view. A box that floats beside a field inside it follows its
// scrolling with it.
std::shared_ptr<ScrollController> nearestScrollController(BuildContext& context);

// How the scroll views and lists below it answer the pointer. With
// dragWithMouse, pressing the primary button of a mouse or touch pad and
// dragging moves the content with the pointer, as a finger on a touch screen
// does, besides the wheel. A drag begins where the press reaches the scroll
// view itself: on its content's texts, pictures and backgrounds, not on a
// control that takes the press (a button, a field, a clickable row). The
// views read it when they are made.
//
//   ScrollBehavior({.dragWithMouse = true, .child = app})
struct ScrollBehaviorParams {
  KeyPtr key{};
  bool dragWithMouse = false;
  ViewPtr child{};
};
class ScrollBehaviorView final : public InheritedView {
 public:
  explicit ScrollBehaviorView(ScrollBehaviorParams p)
      : InheritedView(p.key, p.child), dragWithMouse(p.dragWithMouse) {}
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const ScrollBehaviorView&>(old).dragWithMouse != dragWithMouse;
  }
  const bool dragWithMouse;
};
ViewPtr ScrollBehavior(ScrollBehaviorParams p);
// Whether the nearest behaviour above the context drags with the mouse
// (none: it does not).
bool dragsWithMouse(const BuildContext& context);

}  // namespace engine::view
