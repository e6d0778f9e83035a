#pragma once

// What the plain-text and JSON viewers show, row by row, so that their
// lists build only the rows in view however long the file is.
//
// ZQTextLines: a text cut into display rows, one per line, a line longer
// than the row's columns wrapped after its last blank within them (a word
// longer than a row at that many characters). It keeps the text
// and the rows' places in it, nothing more.
//
// ZQJsonTree: a JSON value as the rows of a tree whose objects and arrays
// open and close: each row a key and either a value or the count of what
// the object or array holds. The first two levels start open.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/values/value.h"
#include "engine/view/view.h"

namespace tavrix {

class ZQTextLines {
 public:
  ZQTextLines() = default;
  // columns: the characters of a row (at least 1); 0 wraps nothing.
  ZQTextLines(std::shared_ptr<const std::string> text, std::size_t columns);

  std::size_t rowCount() const { return rows_.size(); }
  std::string_view row(std::size_t index) const;
  std::size_t columns() const { return columns_; }

 private:
  struct Row {
    std::uint64_t start;
    std::uint32_t length;
  };
  std::shared_ptr<const std::string> text_;
  std::vector<Row> rows_;
  std::size_t columns_ = 0;
};

// The rows of the lines as the plain-text viewer lists them: each a plain
// text in the monospace font, kRowHeight apart, built only while in view.
namespace ZQTextLinesList {
inline constexpr double kRowHeight = 18;
inline constexpr double kTextSize = 13;
engine::view::ViewPtr make(std::shared_ptr<const ZQTextLines> lines);
}  // namespace ZQTextLinesList

class ZQJsonTree {
 public:
  enum class Kind { object, array, text, number, boolean, null };
  struct Row {
    int depth = 0;
    std::string key{};      // the member's name or the item's index; empty for the root
    Kind kind = Kind::null;
    std::string value{};    // a scalar as JSON writes it; "{3}" or "[5]" for a closed container
    bool open = false;      // a container whose members follow
    std::size_t node = 0;   // what toggle() opens and closes
  };

  explicit ZQJsonTree(Value root = Value());

  const std::vector<Row>& rows() const { return rows_; }
  // Opens a closed container's row, closes an open one; other rows stay.
  void toggle(std::size_t row);

 private:
  void flatten(const Value& value, const std::string& key, int depth, std::size_t& counter);

  Value root_;
  std::set<std::size_t> open_;
  std::vector<Row> rows_;
};

// The rows of a JSON tree as the JSON viewer and the fall-back slide-out
// list them, in the monospace font: a container's row opens and closes with
// a click (toggle is given the row's index; its owner toggles the tree and
// builds again).
namespace ZQJsonTreeList {
engine::view::ViewPtr make(std::shared_ptr<const ZQJsonTree> tree, std::function<void(std::size_t row)> toggle);
}  // namespace ZQJsonTreeList

}  // namespace tavrix
