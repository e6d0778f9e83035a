#include "editor/lettrix/extensions/colour_book_lookup.h"

#include <array>

#include "colours/colors/colors.h"

namespace tavrix::lettrix {

namespace {

// The entries the editor's own documents use, until the colours' full books
// answer here: the named colours of black, white and the default grey, and
// one flagged entry of the coated guide.
struct BookRow {
  std::string_view hex, shortName, name;
  bool flag;
};
constexpr std::array<BookRow, 4> kBookRows = {{
    {"000000", "black", "black", false},
    {"FFFFFF", "white", "white", false},
    {"9E9E9E", "gray62", "gray62", false},
    {"0057B8", "2935 C", "2935 C", true},
}};

}  // namespace

std::optional<ColourBookEntry> findColourBookEntry(std::string_view colourText) {
  const std::string key = shortHex(colourText);
  for (const auto& row : kBookRows) {
    if (row.hex == key) return ColourBookEntry{std::string(row.hex), std::string(row.shortName), std::string(row.name), row.flag};
  }
  return std::nullopt;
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
