#pragma once

// What the shell's pickers share: a choice among labels, at least a minimum
// width wide, that gives the keyboard focus away on the turn after a choice
// (so that the page's keys reach the page again).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/lifetime_guard.h"
#include "engine/view/focus_node.h"
#include "engine/view/view.h"

namespace tavrix::detail {

struct PickerSelectParams {
  std::vector<std::string> labels{};
  int selected = -1;
  double minWidth = 0;
  // Called with the chosen index, or -1 when nothing was chosen.
  std::function<void(int index)> onChanged{};
};

// The choice, with the focus node and guard of the state that shows it.
engine::view::ViewPtr pickerSelect(PickerSelectParams params, std::shared_ptr<engine::view::FocusNode> focus,
                                   engine::async::LifetimeGuard& guard);

}  // namespace tavrix::detail
