#pragma once

// Shows the menu of a column title (the entries of moslaColumnMenuItems) at
// the pointer; the chosen entry's key goes to the column-menu delegate.
//
//   showColumnMenu(context, pointer, moslaColumnMenuItems(*column, state), moslaColumnMenuLook(style))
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

// The menu's colours: its background and its labels' ink.
struct MoslaColumnMenuLook {
  engine::view::Color background = engine::view::Color::rgb(0xFFFFFF);
  engine::view::Color text = engine::view::Color::rgb(0x000000);
};

// Opens the menu at a point (from the root view's top left corner), drawn in
// the grid's look: entries 36 high with labels of size 13, a disabled one's
// at half strength, dividers 16 high. A click outside or Escape closes it;
// Up, Down and Enter choose with the keys. The future gives the chosen
// entry's key, or nothing when it was dismissed.
engine::async::Future<std::optional<std::string>> showColumnMenu(engine::view::BuildContext& context,
                                                                 MoslaOffset position,
                                                                 const std::vector<MoslaColumnMenuItem>& items,
                                                                 MoslaColumnMenuLook look);

}  // namespace tavrix
