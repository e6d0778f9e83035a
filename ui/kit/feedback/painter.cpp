/*
 * Feeds pointer presses, moves and releases into the controller's stroke history and repaints from
 * it. The handlers change the history before they notify, so the rebuilt paint sees the new
 * points.
 */
#include "ui/kit/feedback/painter.h"

#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/listenable_builder.h"

namespace tavrix {

namespace view = engine::view;

view::ViewPtr Painter::build(view::BuildContext&) const {
  // The callbacks hold their own shared pointer, so the controller stays alive as long as they do,
  // even without this view.
  auto controller = this->controller;
  return view::Gesture({
      .child = view::ListenableBuilder({
          .listenable = controller,
          .builder = [controller](view::BuildContext&, const view::ViewPtr&) -> view::ViewPtr {
            return view::Paint({.painter = [controller](cairo_t* cr, double, double) { controller->history().draw(cr); }});
          },
      }),
      .onPointerDown = [controller](const view::PointerEvent& e) {
        if (e.button != 1) return;
        controller->history().add({e.x, e.y});
        controller->notifyListeners();
      },
      .onPointerMove = [controller](const view::PointerEvent& e) {
        // Moves without a running stroke add nothing and cause no repaint.
        if (!controller->history().inStroke()) return;
        controller->history().updateCurrent({e.x, e.y});
        controller->notifyListeners();
      },
      .onPointerUp = [controller](const view::PointerEvent&) {
        controller->history().endStroke();
        controller->notifyListeners();
      },
  });
}

}  // namespace tavrix
