#pragma once

// One cell value of a row. The state manager links each cell to its column
// and row when the row enters the grid; reading column() or row() before
// that is a programming error (it throws std::logic_error). A cell may
// outlive its row or leave its column (a view holding the edited cell): a
// row unlinks its cells when it goes, and removing a column unlinks the
// cells it takes out, so hasRow() and hasColumn() tell whether the links
// still hold.
//
// Writing a value equal to the stored one keeps the stored object; writing
// another tells the linked row (MoslaRow::cellsChanged). The value
// kept for sorting is computed once per link and cached; the editing state
// refreshes it when it writes a value.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/values/value.h"

namespace tavrix {

class MoslaColumn;
class MoslaRow;

class MoslaCell {
 public:
  explicit MoslaCell(Value value = Value());
  MoslaCell(const MoslaCell&) = delete;
  MoslaCell& operator=(const MoslaCell&) = delete;

  // A unique key made at construction: the cell's identity.
  const std::uint64_t key;

  // The value, formatted first when a format is pending.
  const Value& value() {
    if (formatPending_) [[unlikely]]
      applyPendingFormat();
    return value_;
  }
  // Whether the value is a text that reading it leaves as it is (no format
  // pending): such a cell may be read off the loop while nothing writes.
  bool holdsText() const { return !formatPending_ && value_.isString(); }
  // Stores the value when it differs from the stored one.
  void setValue(Value value);

  // The value used for sorting: the column type's compare value (the value
  // itself without a column), computed once and cached.
  const Value& valueForSorting();
  // Drops the cached sort value (after a write).
  void resetValueForSorting() { sortValue_.reset(); }

  // Always false: change tracking is off in this system.
  bool isDirty() const { return false; }

  bool hasColumn() const { return column_ != nullptr; }
  // Whether the cell is linked to that column (and so is its field's cell).
  bool linkedTo(const MoslaColumn& column) const { return column_ == &column; }
  bool hasRow() const { return row_ != nullptr; }
  MoslaColumn& column() const;
  MoslaRow& row() const;

  // Links the cell to a column: sets it, caches the sort value and the
  // pending format of the column type.
  void linkColumn(MoslaColumn& column);
  void linkRow(MoslaRow& row);
  void unlinkRow() { row_ = nullptr; }
  void unlinkColumn();

 private:
  void applyPendingFormat();

  // Read on every value(): beside the value, so that reading a cell's text
  // touches one stretch of memory.
  bool formatPending_ = false;
  Value value_;
  std::optional<Value> sortValue_;
  // Not owning: the row owns its cells, and removing a column removes its
  // cells from every row.
  MoslaColumn* column_ = nullptr;
  MoslaRow* row_ = nullptr;
};

using MoslaCellPtr = std::shared_ptr<MoslaCell>;

}  // namespace tavrix
