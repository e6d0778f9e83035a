#pragma once

// The column menu's entries and actions, headless. The title view opens a
// menu of moslaColumnMenuItems(column, state) at the pointer and hands the
// chosen key to MoslaColumnMenuDelegateDefault::onSelected; dismissing the
// menu runs nothing.
//
// Entries, in order: "unfreeze" (frozen columns) or "freezeToStart" and
// "freezeToEnd" (greyed out when the frozen areas would leave the body no
// room); a divider; "autoFit"; "hideColumn" (greyed out with one shown
// column); "setColumns"; and, for columns that filter, a divider, "setFilter"
// and "resetFilter" (greyed out without a row filter).

#include <functional>
#include <string>
#include <vector>

#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

struct MoslaColumnMenuItem {
  // Empty for a divider.
  std::string key;
  std::string label;
  bool enabled = true;
  bool isDivider() const { return key.empty(); }
  static constexpr double height = 36;
  static constexpr double dividerHeight = 16;
  static constexpr double fontSize = 13;
  // Alpha of a disabled label.
  static constexpr int disabledAlpha = 127;
};

std::vector<MoslaColumnMenuItem> moslaColumnMenuItems(const MoslaColumn& column, const MoslaGridStateManager& state);

// The menu's text colour: the cell text style's colour.
std::uint32_t moslaColumnMenuTextColor(const MoslaGridStyleConfig& style);

// What the view opens for "setColumns" and "setFilter".
struct MoslaColumnMenuPopups {
  std::function<void()> showSetColumns{};
  std::function<void()> showFilter{};
};

struct MoslaColumnMenuDelegateDefault {
  static void onSelected(const std::string& key, const MoslaColumnPtr& column, MoslaGridStateManager& state,
                         const MoslaColumnMenuPopups& popups = {});
};

}  // namespace tavrix
