#pragma once

// The colour books as the PDF export names colours by them: the entry of the
// first book (named colours, then the process guides, then RAL) that holds a
// colour's six-digit key, the last such entry of that book.

#include <optional>
#include <string>
#include <string_view>

namespace tavrix::lettrix {

struct ColourBookEntry {
  std::string hex;        // six upper-case digits
  std::string shortName;  // such as "gray62"
  std::string name;
  bool flag = false;      // a spot colour the renderer knows as "PANTONE " + short name
};

// The book entry of the colour text's key (shortHex), or none.
std::optional<ColourBookEntry> findColourBookEntry(std::string_view colourText);
// The entry's short name, or the empty text.
std::string hex2name(std::string_view colourText);
// The entry, or one whose hex and names are the key itself, unflagged.
ColourBookEntry hex2entry(std::string_view colourText);

}  // namespace tavrix::lettrix
