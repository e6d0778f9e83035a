#pragma once

// The grid's keyboard shortcuts: 37 key combinations bound to 15 actions
// (moving the current cell or the selection, Tab, Enter, Escape, editing,
// the column filter, sorting, copy, paste, select all).
//
// An activator accepts a key-down or key-repeat event of its key when each of
// Control, Shift, Alt and Meta is held exactly when the activator names it.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/view/clipboard.h"
#include "grid/manager/mosla_key_manager_event.h"

namespace tavrix {

struct MoslaSingleActivator {
  MoslaLogicalKey trigger;
  bool control = false, shift = false, alt = false, meta = false;
  bool accepts(const MoslaKeyManagerEvent& event) const;
  std::string toString() const;
};

// What a shortcut action may need beyond the state manager.
struct MoslaGridShortcutContext {
  engine::view::Clipboard& clipboard;
};

class MoslaGridShortcutAction {
 public:
  enum class Kind {
    moveCellFocus,
    moveSelectedCellFocus,
    moveCellFocusByPage,
    moveSelectedCellFocusByPage,
    defaultTab,
    defaultEnterKey,
    defaultEscapeKey,
    moveCellFocusToEdge,
    moveSelectedCellFocusToEdge,
    setEditing,
    focusToColumnFilter,
    toggleColumnSort,
    copyValues,
    pasteValues,
    selectAll,
  };
  MoslaGridShortcutAction(Kind kind, MoslaMoveDirection direction = MoslaMoveDirection::left)
      : kind(kind), direction(direction) {}
  const Kind kind;
  const MoslaMoveDirection direction;

  // The action's class name ("MoslaGridActionMoveCellFocus").
  std::string className() const;
  void execute(const MoslaKeyManagerEvent& event, MoslaGridStateManager& stateManager,
               MoslaGridShortcutContext& context) const;
};

// A grid's shortcut map, held by its configuration: activators and their
// actions, tried in their order.
class MoslaGridShortcut {
 public:
  using Entry = std::pair<MoslaSingleActivator, MoslaGridShortcutAction>;
  explicit MoslaGridShortcut(std::vector<Entry> actions) : actions_(std::move(actions)) {}
  // The default map, in its order.
  static const std::vector<Entry>& defaultActions();
  // The map of the default actions that every configuration starts with.
  static const std::shared_ptr<const MoslaGridShortcut>& standard();

  const std::vector<Entry>& actions() const { return actions_; }
  // Runs the first action whose activator accepts the event; true when one ran.
  bool handle(const MoslaKeyManagerEvent& event, MoslaGridStateManager& stateManager,
              MoslaGridShortcutContext& context) const;
  // Whether some activator accepts the event.
  bool accepts(const MoslaKeyManagerEvent& event) const;

 private:
  std::vector<Entry> actions_;
};

}  // namespace tavrix
