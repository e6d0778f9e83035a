/*
 * Both functions walk up the ancestor states with a visitor that answers true to go on and false
 * to stop.
 */
#include "editor/lettrix/notifications/lettrix_notifications.h"

#include "editor/lettrix/models/lettrix_canvas_scope.h"
#include "engine/view/view.h"

namespace tavrix::lettrix {

void dispatchNotification(const engine::view::BuildContext& context, const LettrixNotification& notification) {
  context.visitAncestorStates([&notification](engine::view::StateBase& state) {
    auto* listener = dynamic_cast<LettrixNotificationListener*>(&state);
    return listener == nullptr || !listener->onLettrixNotification(notification);
  });
}

LettrixCanvasScope* LettrixCanvasScope::enclosing(const engine::view::BuildContext& context) {
  LettrixCanvasScope* found = nullptr;
  context.visitAncestorStates([&found](engine::view::StateBase& state) {
    // Each miss assigns null again, so found is still null when the walk ends without meeting a
    // canvas.
    found = dynamic_cast<LettrixCanvasScope*>(&state);
    return found == nullptr;
  });
  return found;
}

}  // namespace tavrix::lettrix
