#pragma once

// Shows the menu of a column title (the entries of moslaColumnMenuItems) at
// the pointer; the chosen entry's key goes to the column-menu delegate.
//
//   showColumnMenu(context, pointer, moslaColumnMenuItems(*column, state), background)
//       .then(guard.bind([&](const std::optional<std::string>& key) {
//         if (key) MoslaColumnMenuDelegateDefault::onSelected(*key, column, state, popups);
//       }));

#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "grid/manager/mosla_column_menu.h"

namespace tavrix {

// Opens the menu at a point (from the root view's top left corner); the
// future gives the chosen entry's key, or nothing when it was dismissed.
// The menu is the desktop's own, in the desktop's colours and sizes: the
// background colour is not applied.
engine::async::Future<std::optional<std::string>> showColumnMenu(engine::view::BuildContext& context,
                                                                 MoslaOffset position,
                                                                 const std::vector<MoslaColumnMenuItem>& items,
                                                                 engine::view::Color background);

}  // namespace tavrix
