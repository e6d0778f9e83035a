#pragma once

// The grid's drawn body: column titles, frozen columns and rows in one
// toolkit table (table_view.h) over the state manager (MoslaGridTableModel),
// with one text editor over the cell being edited.
//
// It follows every notification of the state manager, and turns input into
// the grid's own: keys of the table go to the key manager (handleKey, as the
// grid's focus scope offers them); keys pressed in the editor that leave the
// cell (the arrows at the ends of the text, Tab, Enter, Escape, F3) go to
// the key manager's subject, the others stay with the editor; pointer input
// on cells becomes cell gesture events (a tap, a double tap, a secondary
// tap, a drag that selects); a tap on a title sorts by its column and a
// secondary click on it opens the column menu. The editor writes its text to
// the cell when the editing of that cell ends.

#include <memory>

#include "engine/view/focus_node.h"
#include "engine/view/view.h"

namespace tavrix {

class MoslaGridEventManager;
class MoslaGridKeyManager;
class MoslaGridStateManager;

class MoslaGridBody final : public engine::view::StatefulView {
 public:
  MoslaGridBody(MoslaGridStateManager& stateManager, MoslaGridKeyManager& keyManager,
                MoslaGridEventManager& eventManager, std::shared_ptr<engine::view::FocusNode> tableFocus = {})
      : stateManager(stateManager), keyManager(keyManager), eventManager(eventManager), tableFocus(std::move(tableFocus)) {}
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // Owned by the grid component, which outlives its body.
  MoslaGridStateManager& stateManager;
  MoslaGridKeyManager& keyManager;
  MoslaGridEventManager& eventManager;
  // The drawn table as a focus target: where the grid's focus goes.
  std::shared_ptr<engine::view::FocusNode> tableFocus;
};

}  // namespace tavrix
