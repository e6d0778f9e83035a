#pragma once

// What the shell's pickers share: after a choice they give the keyboard
// focus away on the next turn of the loop, so that the page's keys reach
// the page again.

#include <memory>

#include "engine/async/lifetime_guard.h"
#include "engine/view/focus_node.h"
#include "engine/view/view.h"

namespace tavrix::shell::detail {

// The picker's select in a focus scope of the node.
engine::view::ViewPtr pickerFocus(engine::view::ViewPtr select, std::shared_ptr<engine::view::FocusNode> focus);
// Takes the focus from the node's scope on the next turn, unless the guard
// has been disposed by then.
void giveFocusAwayLater(std::shared_ptr<engine::view::FocusNode> focus, engine::async::LifetimeGuard& guard);

}  // namespace tavrix::shell::detail
