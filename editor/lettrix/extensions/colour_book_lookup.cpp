/*
 * Looks colours up by one route: shortHex makes the key, hex2table picks the book, and the book's
 * index gives the entry. hex2name and hex2entry share that search and differ in what they return
 * when it finds nothing.
 */
#include "editor/lettrix/extensions/colour_book_lookup.h"

#include "colours/colors/colors.h"
#include "colours/vo/color_table.h"

namespace tavrix::lettrix {

std::optional<ColourBookEntry> findColourBookEntry(std::string_view colourText) {
  const std::string key = shortHex(colourText);
  const ColorTable* book = hex2table(key);
  const ColorEntryPtr* entry = book ? book->hex2entry.find(key) : nullptr;
  // A null entry in the index counts as not found.
  if (!entry || !*entry) return std::nullopt;
  return ColourBookEntry{(*entry)->hex, (*entry)->shortName, (*entry)->name, (*entry)->flag};
}

std::string hex2name(std::string_view colourText) {
  const auto entry = findColourBookEntry(colourText);
  return entry ? entry->shortName : std::string();
}

ColourBookEntry hex2entry(std::string_view colourText) {
  if (auto entry = findColourBookEntry(colourText)) return *entry;
  const std::string key = shortHex(colourText);
  return {key, key, key, false};
}

}  // namespace tavrix::lettrix
