/*
 * Holds a cell's value together with its plain pointers to a column and a row, and tells the row
 * when the value or a link changes. Linking a column sets the pending format, which the next read
 * through value() applies, and refills the sort cache.
 */
#include "grid/model/mosla_cell.h"

#include <stdexcept>

#include "grid/model/mosla_column.h"
#include "grid/model/mosla_key.h"
#include "grid/model/mosla_row.h"

namespace tavrix {

MoslaCell::MoslaCell(Value value) : key(newMoslaUniqueKey()), value_(std::move(value)) {}

void MoslaCell::applyPendingFormat() {
  if (!column_) return;
  value_ = column_->type->applyFormat(value_);
  formatPending_ = false;
}

void MoslaCell::setValue(Value value) {
  if (value == value_) return;
  value_ = std::move(value);
  if (row_) row_->cellsChanged();
}

const Value& MoslaCell::valueForSorting() {
  if (sortValue_) return *sortValue_;
  if (!column_) return value_;
  const Value& current = value();
  // value() has already run any pending format here, so the sort value comes from the formatted
  // value. A value that sorts as itself is returned by reference without filling the cache.
  if (column_->type->sortsByValue(current)) return current;
  sortValue_ = column_->type->makeCompareValue(current);
  return *sortValue_;
}

MoslaColumn& MoslaCell::column() const {
  if (!column_) throw std::logic_error("MoslaCell::column read before the state manager linked the cell");
  return *column_;
}

MoslaRow& MoslaCell::row() const {
  if (!row_) throw std::logic_error("MoslaCell::row read before the state manager linked the cell");
  return *row_;
}

void MoslaCell::linkColumn(MoslaColumn& column) {
  column_ = &column;
  formatPending_ = column.type->applyFormatOnInit();
  if (row_) row_->cellsChanged();
  // Must precede valueForSorting(), which would otherwise return the value cached for the former
  // column.
  sortValue_.reset();
  valueForSorting();
}

void MoslaCell::linkRow(MoslaRow& row) {
  row_ = &row;
  row.cellsChanged();
}

void MoslaCell::unlinkColumn() {
  column_ = nullptr;
  sortValue_.reset();
  if (row_) row_->cellsChanged();
}

}  // namespace tavrix
