#pragma once

// One row of the grid: its cells keyed by column field, in insertion order,
// and the row's state. Rows are shared by reference between the owner, the
// state manager and the views; the state manager links their cells when they
// enter the grid.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/values/value.h"
#include "grid/model/mosla_cell.h"
#include "grid/model/mosla_enums.h"
#include "grid/model/mosla_key.h"

namespace tavrix {

class MoslaColumn;
using MoslaColumnPtr = std::shared_ptr<MoslaColumn>;

// The cells of a row: an insertion-ordered map from column field to cell.
class MoslaCellMap {
 public:
  using Entry = std::pair<std::string, MoslaCellPtr>;

  MoslaCellMap() = default;
  MoslaCellMap(std::initializer_list<Entry> entries);
  explicit MoslaCellMap(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  // The cell under the field, or nullptr. `hint` is where the field is
  // expected (the column's place), tried first.
  MoslaCell* find(std::string_view field, std::size_t hint = 0) const;
  const MoslaCellPtr* findPtr(std::string_view field, std::size_t hint = 0) const;
  // The position of the field's cell (hint tried first), or size() when none.
  std::size_t place(std::string_view field, std::size_t hint = 0) const;
  bool contains(std::string_view field) const { return find(field) != nullptr; }
  // Adds or replaces the cell under the field.
  void set(std::string field, MoslaCellPtr cell);
  // Removes the cell under the field; true when there was one.
  bool remove(std::string_view field);

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  const Entry& at(std::size_t index) const { return entries_[index]; }
  // Asks the processor to load the entries, or the cells they point to, so
  // that they are at hand when read a little later (rows read one after
  // the other ask for the ones ahead).
  void prefetchEntries() const;
  void prefetchCells() const;

 private:
  std::vector<Entry> entries_;
};

struct MoslaRowParams {
  bool checked = false;
  // Absent: a new unique key.
  std::optional<MoslaRowKey> key{};
};

// Room for the search texts that one thread makes for many rows
// (MoslaRow::prepareSearchText): each text is copied into a block shared
// with the texts made before it, so that a row's text costs no allocation
// of its own. A block is freed when no row keeps a text in it any more.
class SearchTextBlocks {
 public:
  // `size` bytes of room, held for as long as the pointer is.
  std::shared_ptr<char> take(std::size_t size);

 private:
  std::shared_ptr<char[]> block_;
  std::size_t used_ = 0;
  std::size_t size_ = 0;
};

class MoslaRow {
 public:
  explicit MoslaRow(MoslaCellMap cells, MoslaRowParams params = {});
  // Unlinks the cells that still point here (they may outlive the row).
  ~MoslaRow();
  MoslaRow(const MoslaRow&) = delete;
  MoslaRow& operator=(const MoslaRow&) = delete;

  const MoslaRowKey key;
  MoslaCellMap cells;
  // The row's place in the order in which rows were given (unsorted order).
  int sortIdx = 0;
  bool checked = false;
  MoslaRowState state = MoslaRowState::none;

  // Sets checked and whether the check came through a selection.
  void setChecked(bool flag, bool viaSelect = false) {
    checked = flag;
    viaSelect_ = viaSelect;
  }
  bool checkedViaSelect() const { return checked && viaSelect_.value_or(false); }
  // Rows are never nested.
  bool isMain() const { return true; }
  // No cells, or the first cell is linked to its column and row.
  bool initialized() const;
  // Adds one to the version; returns the version before.
  int incrementVersion() { return version_++; }
  int version() const { return version_; }
  // Field to value of every cell, in cell order.
  std::vector<std::pair<std::string, Value>> toJson() const;

  // A cell's value, or the cells themselves, changed: what was derived
  // from them is made again when next asked for. Linked cells call it when
  // their value changes; whoever replaces cells of a row calls it.
  void cellsChanged() { ++contentVersion_; }
  // The texts of the row's cells under the columns (in their order),
  // lower-cased, after a NUL and each followed by one ("\0delft\0gouda\0"):
  // what a text filter over all columns searches, read from one place
  // instead of cell by cell. Empty when the row has no cell under them.
  // Kept until a cell changes or another set of columns asks: `columnsId`
  // names the set (never 0). None when a text holds a NUL itself.
  std::optional<std::string_view> searchText(std::uint64_t columnsId, std::span<const MoslaColumnPtr> columns);
  // Makes the search text that searchText would, on a thread other than
  // the loop's, while nothing changes the row or the columns: only where
  // every cell under the columns holds a text (MoslaCell::holdsText), and
  // texts beyond ASCII only with `caseMapping` (the case mapping's module
  // opened on the loop before). Any other row is left for searchText. False
  // when the row was left for a text beyond ASCII alone. Two threads never
  // prepare one row.
  // The text goes into `blocks`, the thread's own.
  bool prepareSearchText(std::uint64_t columnsId, std::span<const MoslaColumnPtr> columns, bool caseMapping,
                         SearchTextBlocks& blocks) noexcept;
  // The search text kept for the columns, read only: none where it is not
  // made for them, or where searchText gives none.
  std::optional<std::string_view> keptSearchText(std::uint64_t columnsId) const {
    if (!searchTextCurrent(columnsId) || searchTextHasNul_) return std::nullopt;
    return keptText();
  }
  // Frees the kept search text (when no filter searches it any more).
  void dropSearchText();

 private:
  std::optional<bool> viaSelect_;
  bool searchTextCurrent(std::uint64_t columnsId) const {
    return columnsId != 0 && columnsId == searchTextColumns_ && contentVersion_ == searchTextVersion_;
  }
  // Which cells a search text may be made of.
  enum class Reads { anyCells, texts, asciiTexts };
  enum class Made { made, notTexts, beyondAscii };
  // Unless made, the kept text stays as it was. Without `blocks` the text
  // takes a block of its own.
  Made makeSearchText(std::span<const MoslaColumnPtr> columns, Reads reads, SearchTextBlocks* blocks);
  std::string_view keptText() const {
    return searchTextSize_ == 0 ? std::string_view() : std::string_view(searchText_.get(), searchTextSize_);
  }

  int version_ = 0;
  std::uint32_t contentVersion_ = 0;
  std::uint32_t searchTextVersion_ = 0;
  std::uint64_t searchTextColumns_ = 0;
  // The kept search text's bytes, in a block of its own or in a share of
  // one (SearchTextBlocks).
  std::shared_ptr<const char> searchText_;
  std::size_t searchTextSize_ = 0;
  bool searchTextHasNul_ = false;
};

using MoslaRowPtr = std::shared_ptr<MoslaRow>;

}  // namespace tavrix
