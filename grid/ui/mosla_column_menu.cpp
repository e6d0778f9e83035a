#include "grid/ui/mosla_column_menu.h"

#include "engine/view/menus.h"

namespace tavrix {

engine::async::Future<std::optional<std::string>> showColumnMenu(engine::view::BuildContext& context,
                                                                 MoslaOffset position,
                                                                 const std::vector<MoslaColumnMenuItem>& items,
                                                                 engine::view::Color) {
  std::vector<engine::view::MenuItem> entries;
  for (const auto& item : items) {
    entries.push_back(item.isDivider() ? engine::view::MenuItem{.separator = true}
                                       : engine::view::MenuItem{.id = item.key, .label = item.label,
                                                                .enabled = item.enabled});
  }
  return engine::view::showMenu(context,
                                {.items = std::move(entries), .anchor = engine::view::Rect{position.x, position.y, 0, 0}});
}

}  // namespace tavrix
