#pragma once

// Spreadsheet cells pasted into the batch record editor: each line of two or
// more tab-separated cells gives the record's name (its first cell) and the
// new value (its last cell). Spaces next to a tab are dropped, a line is
// trimmed before it is split (a carriage return at its end included), and a
// line with fewer than two cells is no row. There is no header handling.
//
//   auto pasted = ZQBatchPaste::parse(clipboardText);
//   if (auto row = pasted.find("Flyer A ")) ...   // trimmed, case ignored, first row wins

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrix {

class ZQBatchPaste {
 public:
  struct Row {
    std::string name;
    std::string value;
  };

  static ZQBatchPaste parse(std::string_view text);
  // A line of the text holds two tabs with at least one character between
  // them: more than two columns were pasted.
  static bool hasMultipleTabs(std::string_view text);
  // The key a name is matched by: trimmed and lower-cased.
  static std::string matchKey(std::string_view name);
  // What the paste button's tooltip explains, with "--" where a line breaks.

  const std::vector<Row>& rows() const { return rows_; }
  // The first row whose name matches, or none.
  const Row* find(std::string_view name) const;

 private:
  std::vector<Row> rows_;
  std::unordered_map<std::string, std::size_t> byKey_;
};

}  // namespace tavrix
