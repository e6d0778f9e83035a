#include "grid/ui/miscellaneous/mosla_sidebar_model.h"

#include "core/text/text.h"
#include "grid/model/mosla_column_type.h"

namespace tavrix {

MoslaSidebarModel::MoslaSidebarModel(MoslaGridStateManager& state) : state_(state) {
  if (MoslaRowPtr row = state_.currentRow()) {
    rowKey_ = row->key;
    version_ = row->version();
  }
}

void MoslaSidebarModel::setSearch(std::string_view typed) { search_ = text::toLower(text::trim(typed)); }

std::vector<MoslaColumnPtr> MoslaSidebarModel::fields() const {
  std::vector<MoslaColumnPtr> kept;
  MoslaRowPtr row = state_.currentRow();
  if (!row) return kept;
  for (const MoslaColumnPtr& column : state_.columns()) {
    if (search_.empty()) {
      kept.push_back(column);
      continue;
    }
    MoslaCell* cell = row->cells.find(column->field);
    const std::string value = cell && !cell->value().isNull() ? moslaTextOf(cell->value()) : std::string();
    for (const std::string& candidate : {column->title, column->field, value}) {
      if (text::toLower(candidate).find(search_) != std::string::npos) {
        kept.push_back(column);
        break;
      }
    }
  }
  return kept;
}

bool MoslaSidebarModel::startEditing(const MoslaColumnPtr& column) {
  if (!state_.currentCellPosition() || column->readOnly) return false;
  MoslaRowPtr row = state_.currentRow();
  if (!row) return false;
  if (!state_.hasFocus()) state_.setKeepFocus(true);
  if (state_.isEditing()) state_.setEditing(false, false);
  state_.setCurrentCell(state_.cellAt(*state_.currentRowIdx(), *column), state_.currentRowIdx());
  editing_ = column->field;
  return true;
}

bool MoslaSidebarModel::follow() {
  bool changed = false;
  MoslaRowPtr row = state_.currentRow();
  const std::optional<MoslaRowKey> key = row ? std::optional(row->key) : std::nullopt;
  const std::optional<int> version = row ? std::optional(row->version()) : std::nullopt;
  if (key != rowKey_) {
    rowKey_ = key;
    editing_.reset();
    changed = true;
  }
  if (version != version_) {
    version_ = version;
    changed = true;
  }
  if (editing_) {
    MoslaCell* cell = row ? row->cells.find(*editing_) : nullptr;
    const bool theCurrent = cell && state_.currentCell() && state_.currentCell().get() == cell;
    if (state_.isEditing() || !cell || !theCurrent) {
      editing_.reset();
      changed = true;
    }
  }
  return changed;
}

}  // namespace tavrix
