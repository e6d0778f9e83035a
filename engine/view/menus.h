#pragma once

// Pop-up menus: the desktop's own menus (keyboard navigation, submenus and
// placement at the screen's edges come with them), opened from the window's
// overlay.
//
//   showMenu(context, {.items = {{.id = "copy", .label = "Copy", .shortcut = "Ctrl+C"},
//                                {.separator = true},
//                                {.id = "delete", .label = "Delete", .iconName = "edit-delete"}},
//                      .anchor = context.bounds()})
//       .then(guard_.bind([this](const std::optional<std::string>& chosen) { ... }));
//
// A window shows one menu at a time: opening another closes the one open
// without a choice.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/overlay_views.h"
#include "engine/view/view.h"

namespace engine::view {

struct MenuOptions {
  std::vector<MenuItem> items{};
  // Below this rectangle (relative to the root view, as bounds() gives it);
  // a rectangle without size is a position. Nothing: at the pointer.
  std::optional<Rect> anchor{};
};

// Opens a menu in the overlay of context's window; the future completes with
// the id of the chosen item, or with nothing when the menu closes without a
// choice.
engine::async::Future<std::optional<std::string>> showMenu(BuildContext& context, MenuOptions options);

// Shows child, and opens a menu of items on a secondary click (at the
// pointer) or on the Menu key or Shift+F10 while the focus is inside child
// (in the middle of child). onSelected gets the chosen item's id. A view that
// has a menu of its own (a text input) keeps it.
struct ContextMenuParams {
  KeyPtr key{};
  ViewPtr child{};
  std::vector<MenuItem> items{};
  std::function<void(const std::string& id)> onSelected{};
};
class ContextMenuView final : public StatefulView {
 public:
  explicit ContextMenuView(ContextMenuParams p) : StatefulView(p.key), params(std::move(p)) {}
  std::unique_ptr<StateBase> createState() const override;
  const ContextMenuParams params;
};
ViewPtr ContextMenu(ContextMenuParams p);

}  // namespace engine::view
