#pragma once

// A colour book: its entries in the book's order and three maps built from
// them once, when the book is made (hex to short name, short name to hex,
// hex to entry). The maps keep the texts exactly as the entries held them
// then; a later entry with a key already present replaces the value and
// keeps the key's first place.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "colours/enums/colorspace.h"
#include "colours/vo/color_entry.h"

namespace tavrix {

using ColorEntryPtr = std::shared_ptr<ColorEntry>;

// A map of texts that iterates in the order of first insertion.
template <class V>
class InsertionOrderedMap {
 public:
  void set(const std::string& key, V value) {
    auto [at, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(key, std::move(value));
    } else {
      entries_[at->second].second = std::move(value);
    }
  }
  const V* find(std::string_view key) const {
    auto at = index_.find(key);
    return at == index_.end() ? nullptr : &entries_[at->second].second;
  }
  bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }
  std::size_t size() const { return entries_.size(); }
  const std::vector<std::pair<std::string, V>>& entries() const { return entries_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::pair<std::string, V>> entries_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

class ColorTable {
 public:
  ColorTable(std::vector<ColorEntryPtr> colors, std::string name, int uiCellsPerRow, int uiColumns, Colorspace value);

  const std::string name;
  const Colorspace value;
  // Swatches to a line of the book dialog, and the columns it spreads the lines over.
  const int uiCellsPerRow;
  const int uiColumns;
  const std::vector<ColorEntryPtr> colors;
  InsertionOrderedMap<std::string> hex2name;
  InsertionOrderedMap<std::string> name2hex;
  InsertionOrderedMap<ColorEntryPtr> hex2entry;
};

// The rows of a built-in book as its source writes them, each text held in
// the row (Width: room for the book's longest name or short name and its
// end), so that a book's rows are constant data that the program's loading
// does not have to relocate: they stay out of memory until the book is read.
template <std::size_t Width>
struct ColorRow {
  char hex[7];
  char name[Width];
  bool flag;
  char shortName[Width];
};

// The entries made from a built-in book's rows, sorted by compareEntryNames,
// as the book.
ColorTable sortedBook(std::vector<ColorEntryPtr> entries, std::string name, int uiCellsPerRow, int uiColumns,
                      Colorspace value);

// A built-in book: its rows made into entries, sorted by compareEntryNames.
template <std::size_t Width>
ColorTable makeBook(const ColorRow<Width>* rows, std::size_t count, std::string name, int uiCellsPerRow,
                    int uiColumns, Colorspace value) {
  std::vector<ColorEntryPtr> entries;
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    entries.push_back(std::make_shared<ColorEntry>(rows[i].hex, rows[i].name, rows[i].flag, rows[i].shortName));
  }
  return sortedBook(std::move(entries), std::move(name), uiCellsPerRow, uiColumns, value);
}

}  // namespace tavrix
