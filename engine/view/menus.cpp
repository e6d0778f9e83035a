/*
 * Opens menus through the overlay and hands the choice back as a future. The context menu is a
 * gesture and key handler around its child that calls showMenu() and passes a choice on to
 * onSelected.
 */
#include "engine/view/menus.h"

#include "engine/async/lifetime_guard.h"
#include "engine/view/interaction_views.h"
#include "engine/view/overlay.h"

namespace engine::view {

engine::async::Future<std::optional<std::string>> showMenu(BuildContext& context, MenuOptions options) {
  engine::async::Completer<std::optional<std::string>> completer;
  auto chosen = completer.future();
  // The overlay's callback holds its own copy of the completer, which completes the future
  // returned below after this function has ended.
  Overlay::of(context).openMenu({.items = std::move(options.items),
                                 .anchor = options.anchor,
                                 .complete = [completer](std::optional<std::string> id) mutable {
                                   completer.complete(std::move(id));
                                 }});
  return chosen;
}

namespace {
class ContextMenuState final : public State<ContextMenuView> {
 public:
  void dispose() override { guard_.dispose(); }
  ViewPtr build(BuildContext&) override {
    return Gesture({.child = Focus({.child = view().params.child,
                                    .onKey = [this](const KeyEvent& k) {
                                      if (k.name != "Menu" && !(k.name == "F10" && k.shift)) return false;
                                      openAtMiddle();
                                      return true;
                                    }}),
                    .onSecondaryTap = [this](const PointerEvent&) { open(std::nullopt); }});
  }

 private:
  void openAtMiddle() {
    std::optional<Rect> at = context().bounds();
    // An anchor without size, at the middle: bounds of x 100, y 40, width 200, height 60 give the
    // point 200, 70. Without bounds the anchor stays empty and the menu opens at the pointer.
    if (at) at = Rect{at->x + at->width / 2, at->y + at->height / 2, 0, 0};
    open(at);
  }
  void open(std::optional<Rect> anchor) {
    // Raw this: the guard drops the choice once this state is disposed.
    showMenu(context(), {.items = view().params.items, .anchor = anchor})
        .then(guard_.bind([this](const std::optional<std::string>& chosen) {
          // Read when the choice arrives, so a view replaced while the menu was open supplies its
          // current callback. The copy keeps the function alive if calling it replaces the view
          // again.
          auto onSelected = view().params.onSelected;
          if (chosen && onSelected) onSelected(*chosen);
        }));
  }
  engine::async::LifetimeGuard guard_;
};
}  // namespace

std::unique_ptr<StateBase> ContextMenuView::createState() const { return std::make_unique<ContextMenuState>(); }
ViewPtr ContextMenu(ContextMenuParams p) { return std::make_shared<ContextMenuView>(std::move(p)); }

}  // namespace engine::view
