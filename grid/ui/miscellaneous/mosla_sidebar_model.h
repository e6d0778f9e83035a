#pragma once

// What the grid's sidebar shows, without a screen: the current row's fields
// (the shown columns, in the grid's order) as far as the search keeps them,
// the field being edited in the panel, and whether the panel must redraw
// after a change of the grid.
//
// The search text is trimmed and lower-cased; a field stays when its
// column's title, its field name or the text of the row's raw value
// contains it (lower-cased). Editing starts on a tap of an editable value
// (the grid takes the focus and the cell becomes current) and ends when the
// row changes, the grid starts editing itself, or its current cell moves.

#include <optional>
#include <string>
#include <vector>

#include "grid/manager/mosla_grid_state_manager.h"

namespace tavrix {

class MoslaSidebarModel {
 public:
  explicit MoslaSidebarModel(MoslaGridStateManager& state);

  void setSearch(std::string_view text);
  const std::string& search() const { return search_; }
  // The fields of the current row that the search keeps.
  std::vector<MoslaColumnPtr> fields() const;
  // The text in place of the list when the search keeps none.
  std::string noMatchText() const { return "No fields match \"" + search_ + "\"."; }
  static constexpr const char* kNoRowText = "Select a row to view its fields.";

  const std::optional<std::string>& editingField() const { return editing_; }
  // A tap on a field's value: false (nothing happens) without a current
  // cell position or for a read-only column.
  bool startEditing(const MoslaColumnPtr& column);
  void stopEditing() { editing_.reset(); }

  // After any change of the grid: whether the panel must redraw.
  bool follow();

 private:
  MoslaGridStateManager& state_;
  std::string search_;
  std::optional<std::string> editing_;
  std::optional<MoslaRowKey> rowKey_;
  std::optional<int> version_;
};

}  // namespace tavrix
