#pragma once

// The rows of a spreadsheet preview as one text arena: the cells' texts one
// after another, each ended by a zero byte, and where each row starts. A
// million rows cost their texts and a few bytes each, and no object per
// cell. The first row's length is the number of columns: longer rows are
// cut, shorter ones end in empty cells.
//
// While reading, each column keeps its widest estimated cell (its number of
// characters) and the table its cell of the most lines, with the first row
// that has each: the grid measures only those rows.
//
//   DataGridRows rows = DataGridRows::read(R"([["Name","Size"],["a.pdf","12"]])");
//   rows.cell(1, 0);  // "a.pdf"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

class DataGridRows {
 public:
  // One column's widest estimate and the first row that has it.
  struct Widest {
    std::size_t characters = 0;
    std::size_t row = 0;
  };

  // The rows of a JSON text: an array of rows, each an array of texts (a
  // number or a truth value stands as its text, null as no text). Reads it
  // in one pass without a tree; anything else throws std::invalid_argument.
  static DataGridRows read(std::string_view json);
  static DataGridRows fromRows(const std::vector<std::vector<std::string>>& rows);

  std::size_t rowCount() const { return rowStart_.size(); }
  std::size_t columnCount() const { return columns_; }
  // A cell's text; empty beyond the table.
  std::string_view cell(std::size_t row, std::size_t column) const;
  // The estimates of the widest cell of each column, and of the cell with
  // the most lines (split at "\n"; one for no text).
  const std::vector<Widest>& widest() const { return widest_; }
  std::size_t mostLines() const { return mostLines_; }
  std::size_t mostLinesRow() const { return mostLinesRow_; }
  // The bytes the rows take.
  std::size_t bytes() const;

  // Building, row by row (the reader's steps).
  void beginRow();
  void addCell(std::string_view text, bool absent = false);
  void endRow();
  void finish();

 private:
  std::string text_;
  std::vector<std::uint64_t> rowStart_;
  std::size_t columns_ = 0;
  std::size_t cellsInRow_ = 0;
  std::vector<Widest> widest_;
  std::size_t mostLines_ = 0, mostLinesRow_ = 0;
};

}  // namespace tavrix
