#pragma once

// MoslaSidebar: the grid's panel of the current row's fields: a search
// field, then each shown column of the row as a label (its title) over its
// value; a tap on an editable value edits it in place with the column type's
// editor (a text field, or the select cell), and the grid's current cell
// follows. MoslaSidebarContainer gives it the shell kit's theme
// (EnsureShellKitTheme) and, in that kit's colours, its background and the
// line on its left side.
//
// The grid places it (MoslaGrid): docked beside the rows, or floating over
// their end edge, sliding in and out; only its close button (floating)
// hides it.

#include <memory>

#include "engine/view/view.h"

namespace tavrix {

class MoslaGridStateManager;

class MoslaSidebar final : public engine::view::StatefulView {
 public:
  MoslaSidebar(MoslaGridStateManager& stateManager, bool showCloseButton)
      : stateManager(stateManager), showCloseButton(showCloseButton) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Owned by the grid, which outlives its sidebar.
  MoslaGridStateManager& stateManager;
  const bool showCloseButton;
};

class MoslaSidebarContainer final : public engine::view::StatelessView {
 public:
  explicit MoslaSidebarContainer(engine::view::ViewPtr sidebar) : sidebar(std::move(sidebar)) {}
  engine::view::ViewPtr build(engine::view::BuildContext& context) const override;
  const engine::view::ViewPtr sidebar;
};

}  // namespace tavrix
