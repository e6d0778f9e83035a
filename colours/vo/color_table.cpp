/*
 * Builds colour books: sortedBook orders the entries by name, then the ColorTable constructor
 * fills the three look-up maps from that order. The order therefore also settles which of two
 * entries sharing a key wins.
 */
#include "colours/vo/color_table.h"

#include <algorithm>

#include "colours/vo/color_distance.h"
#include "core/extensions/number_extension.h"
#include "core/extensions/string_extension.h"

namespace tavrix {

int compareEntryNames(const ColorEntry& a, const ColorEntry& b) { return StringExtension::compareToIgnoreCase(a.name, b.name); }

std::string ColorDistance::toString() const {
  return formatDouble(distance) + ",  " + std::to_string(index) + ", " + hex;
}

ColorTable::ColorTable(std::vector<ColorEntryPtr> colors, std::string name, int uiCellsPerRow, int uiColumns,
                       Colorspace value)
    : name(std::move(name)), value(value), uiCellsPerRow(uiCellsPerRow), uiColumns(uiColumns), colors(std::move(colors)) {
  // The loops read this->colors because the parameter of the same name has already been moved
  // from. When two entries share a hex, the later one supplies both the short name here and the
  // entry in hex2entry.
  for (const auto& entry : this->colors) hex2name.set(entry->hex, entry->shortName);
  for (const auto& entry : this->colors) name2hex.set(entry->shortName, entry->hex);
  for (const auto& entry : this->colors) hex2entry.set(entry->hex, entry);
}

ColorTable sortedBook(std::vector<ColorEntryPtr> entries, std::string name, int uiCellsPerRow, int uiColumns,
                      Colorspace value) {
  // No two names of a book are equal ignoring case, so the order is total.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const ColorEntryPtr& a, const ColorEntryPtr& b) { return compareEntryNames(*a, *b) < 0; });
  // Sorting has to come first, since the constructor keeps the order it is given.
  return ColorTable(std::move(entries), std::move(name), uiCellsPerRow, uiColumns, value);
}

}  // namespace tavrix
