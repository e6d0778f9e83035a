#pragma once

// The menu of a column title: freezing, auto fit, hiding, the shown columns
// and filtering. The entries follow the column's flags and the grid's state;
// the delegate runs the chosen entry's action.
//
//   showColumnMenu(context, pointer, moslaDefaultColumnMenuItems(*column, state), background)
//       .then(guard.bind([&](const std::optional<std::string>& key) {
//         MoslaColumnMenuDelegateDefault::onSelected(column, context, mounted, key, state);
//       }));

#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/overlay_views.h"
#include "engine/view/style.h"
#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

// The entries for a column, in order, with dividers between the groups:
// "unfreeze" (a frozen column) or "freezeToStart" and "freezeToEnd" (enabled
// while the frozen areas leave room for the column); "autoFit";
// "hideColumn" (enabled while more than one column shows); "setColumns";
// "setFilter" and "resetFilter" (enabled while rows are filtered). The
// column's flags leave out hiding, the shown columns and filtering.
std::vector<engine::view::MenuItem> moslaDefaultColumnMenuItems(const MoslaColumn& column,
                                                               const MoslaGridStateManager& stateManager);

// Opens the menu at a point (from the root view's top left corner); the
// future gives the chosen entry's key, or nothing when it was dismissed.
// The menu is the desktop's own, in the desktop's colours: the background
// colour is not applied.
engine::async::Future<std::optional<std::string>> showColumnMenu(engine::view::BuildContext& context,
                                                                 MoslaOffset position,
                                                                 std::vector<engine::view::MenuItem> items,
                                                                 engine::view::Color background);

struct MoslaColumnMenuDelegateDefault {
  // Runs the action of the chosen key: freezing, hiding and resetting the
  // filter always; fitting the column, the shown columns and the filter
  // popup only while the column's title is on screen (titleMounted). No key
  // or an unknown one does nothing.
  static void onSelected(const MoslaColumnPtr& column, engine::view::BuildContext& context, bool titleMounted,
                         const std::optional<std::string>& key, MoslaGridStateManager& stateManager);
};

}  // namespace tavrix
