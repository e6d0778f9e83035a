#include "grid/ui/mosla_column_menu.h"

#include "engine/view/menus.h"

namespace tavrix {

using engine::view::MenuItem;

namespace {
MenuItem entry(std::string key, std::string label, bool enabled = true) {
  return {.id = std::move(key), .label = std::move(label), .enabled = enabled};
}
MenuItem divider() { return {.separator = true}; }
}  // namespace

std::vector<MenuItem> moslaDefaultColumnMenuItems(const MoslaColumn& column, const MoslaGridStateManager& s) {
  const MoslaGridLocaleText& text = s.configuration().localeText;
  std::vector<MenuItem> items;
  if (column.isFrozen()) {
    items.push_back(entry("unfreeze", text.unfreezeColumn));
  } else {
    const bool room = s.enoughFrozenColumnsWidth(s.maxWidth().value_or(0) - column.width);
    items.push_back(entry("freezeToStart", text.freezeColumnToStart, room));
    items.push_back(entry("freezeToEnd", text.freezeColumnToEnd, room));
  }
  items.push_back(divider());
  items.push_back(entry("autoFit", text.autoFitColumn));
  if (column.enableHideColumnMenuItem) items.push_back(entry("hideColumn", text.hideColumn, s.columns().size() > 1));
  if (column.enableSetColumnsMenuItem) items.push_back(entry("setColumns", text.setColumns));
  if (column.enableFilterMenuItem) {
    items.push_back(divider());
    items.push_back(entry("setFilter", text.setFilter));
    items.push_back(entry("resetFilter", text.resetFilter, s.hasFilter()));
  }
  return items;
}

engine::async::Future<std::optional<std::string>> showColumnMenu(engine::view::BuildContext& context,
                                                                 MoslaOffset position, std::vector<MenuItem> items,
                                                                 engine::view::Color) {
  return engine::view::showMenu(context, {.items = std::move(items), .anchor = engine::view::Rect{position.x, position.y, 0, 0}});
}

void MoslaColumnMenuDelegateDefault::onSelected(const MoslaColumnPtr& column, engine::view::BuildContext& context,
                                                bool titleMounted, const std::optional<std::string>& key,
                                                MoslaGridStateManager& s) {
  if (!key || !column) return;
  if (*key == "unfreeze") {
    s.toggleFrozenColumn(column, MoslaColumnFrozen::none);
  } else if (*key == "freezeToStart") {
    s.toggleFrozenColumn(column, MoslaColumnFrozen::start);
  } else if (*key == "freezeToEnd") {
    s.toggleFrozenColumn(column, MoslaColumnFrozen::end);
  } else if (*key == "hideColumn") {
    s.hideColumn(column, true);
  } else if (*key == "resetFilter") {
    s.setFilter(nullptr);
  } else if (!titleMounted) {
    return;
  } else if (*key == "autoFit") {
    s.autoFitColumn(column);
    s.notifyResizingListeners();
  }
}

}  // namespace tavrix
