/*
 * Puts a picker's select into a Focus view on the caller's node, and clears that node's focus from
 * a zero-delay timer instead of inside the call that reported the choice.
 */
#include "ui/kit/shell/zq_picker_focus.h"

#include "engine/async/timer.h"
#include "engine/view/interaction_views.h"

namespace tavrix::shell::detail {

namespace view = engine::view;

view::ViewPtr pickerFocus(view::ViewPtr select, std::shared_ptr<view::FocusNode> focus) {
  return view::Focus({.child = std::move(select), .focusNode = std::move(focus)});
}

void giveFocusAwayLater(std::shared_ptr<view::FocusNode> focus, engine::async::LifetimeGuard& guard) {
  engine::async::Timer::run(engine::async::Millis(0), guard.bind([focus] { focus->unfocus(); }));
}

}  // namespace tavrix::shell::detail
