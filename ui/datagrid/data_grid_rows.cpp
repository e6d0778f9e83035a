/*
 * Packs a table of texts into one string, each cell ended by a zero byte, with a start offset per
 * row. Rows come in order through beginRow(), addCell() and endRow(), then finish(); the JSON
 * reader and fromRows() both use these calls. The first row sets the number of columns, and later
 * rows are cut or filled up to it. As cells arrive, the row of each column's longest text and the
 * row with the most lines are noted, so a layout can measure a few rows instead of all.
 */
#include "ui/datagrid/data_grid_rows.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace tavrix {

namespace {

// Counts UTF-8 characters by leaving out continuation bytes (10xxxxxx): "é" is the bytes 0xC3 0xA9
// and counts as 1.
std::size_t charactersOf(std::string_view text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xc0) != 0x80;
  return n;
}

// Reads [[cell, ...], ...] straight into the arena.
class RowsReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit RowsReader(DataGridRows& rows) : rows_(rows) {}

  bool null() override { return cell({}, true); }
  bool boolean(bool v) override { return cell(v ? "true" : "false"); }
  bool number_integer(number_integer_t v) override { return number(v); }
  bool number_unsigned(number_unsigned_t v) override { return number(v); }
  // Keeps the number as written: 1.50 doesn't become 1.5.
  bool number_float(number_float_t, const string_t& text) override { return cell(text); }
  bool string(string_t& v) override { return cell(v); }
  bool binary(binary_t&) override { return fail("binary data"); }
  bool start_object(std::size_t) override { return fail("an object"); }
  bool key(string_t&) override { return fail("an object"); }
  bool end_object() override { return fail("an object"); }
  bool start_array(std::size_t) override {
    // depth_ is 0 outside, 1 in the outer array and 2 inside a row.
    if (depth_ == 2) return fail("an array in a cell");
    if (++depth_ == 2) rows_.beginRow();
    return true;
  }
  bool end_array() override {
    // Compares the depth before the decrement, so closing the outer array ends no row.
    if (depth_-- == 2) rows_.endRow();
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    throw std::invalid_argument("spreadsheet rows at " + std::to_string(position) + ": " + e.what());
  }

 private:
  template <class T>
  bool number(T v) {
    // A 64-bit integer takes at most 20 characters with its sign, so the conversion always fits.
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return cell(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  }
  bool cell(std::string_view text, bool absent = false) {
    if (depth_ != 2) return fail("a cell outside a row");
    rows_.addCell(text, absent);
    return true;
  }
  // Throws instead of returning false, which is why read() doesn't look at the parser's result.
  static bool fail(const char* what) { throw std::invalid_argument(std::string("spreadsheet rows: ") + what); }

  DataGridRows& rows_;
  int depth_ = 0;
};

}  // namespace

DataGridRows DataGridRows::read(std::string_view json) {
  DataGridRows rows;
  // The text of each cell and a separator, and a start per row, reserved
  // from the text's size: at most the text's bytes.
  rows.text_.reserve(json.size());
  RowsReader reader(rows);
  nlohmann::json::sax_parse(json.begin(), json.end(), &reader);
  rows.finish();
  return rows;
}

DataGridRows DataGridRows::fromRows(const std::vector<std::vector<std::string>>& source) {
  DataGridRows rows;
  for (const auto& row : source) {
    rows.beginRow();
    for (const auto& cell : row) rows.addCell(cell);
    rows.endRow();
  }
  rows.finish();
  return rows;
}

void DataGridRows::beginRow() {
  rowStart_.push_back(text_.size());
  cellsInRow_ = 0;
}

void DataGridRows::addCell(std::string_view text, bool absent) {
  const std::size_t row = rowStart_.size() - 1;
  if (row == 0) {
    ++columns_;
    widest_.push_back({});
  } else if (cellsInRow_ >= columns_) {
    // Cells beyond the first row's count are dropped.
    return;
  }
  const std::size_t column = cellsInRow_++;
  // A zero byte inside a text would end it early: it stands as a blank.
  const std::size_t at = text_.size();
  text_.append(text);
  std::replace(text_.begin() + static_cast<std::ptrdiff_t>(at), text_.end(), '\0', ' ');
  text_.push_back('\0');
  // An absent cell counts as one character although its text is empty.
  const std::size_t characters = absent ? 1 : charactersOf(text);
  // On a tie the earlier row stays.
  if (characters > widest_[column].characters) widest_[column] = {characters, row};
  const std::size_t lines = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  if (lines > mostLines_) {
    mostLines_ = lines;
    mostLinesRow_ = row;
  }
}

void DataGridRows::endRow() {
  // Short rows end in empty cells.
  while (cellsInRow_ < columns_) addCell({});
}

void DataGridRows::finish() {
  text_.shrink_to_fit();
  rowStart_.shrink_to_fit();
}

std::string_view DataGridRows::cell(std::size_t row, std::size_t column) const {
  if (row >= rowStart_.size() || column >= columns_) return {};
  const char* p = text_.data() + rowStart_[row];
  const char* end = text_.data() + text_.size();
  for (std::size_t c = 0; c < column; ++c) {
    // Each row holds exactly columns_ zero bytes, so the search always finds one. The walk starts
    // at the row's first cell, so later columns take longer to reach.
    p = static_cast<const char*>(std::memchr(p, '\0', static_cast<std::size_t>(end - p))) + 1;
  }
  // The view ends at the cell's zero byte and points into text_, so it lasts only as long as that
  // string is unchanged.
  return std::string_view(p);
}

std::size_t DataGridRows::bytes() const {
  return text_.capacity() + rowStart_.capacity() * sizeof(std::uint64_t) + widest_.capacity() * sizeof(Widest) +
         sizeof(*this);
}

}  // namespace tavrix
