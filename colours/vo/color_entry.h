#pragma once

// One colour of a colour book: its hex key, its names and the flag that
// asks for the "PANTONE " prefix in PDF colour names. Entries are shared
// (std::shared_ptr) and compared by identity: a book's list and its
// hex-to-entry map hold the same objects.

#include <string>

namespace tavrix {

struct ColorEntry {
  // The constructor takes hex, name, flag and short name in this order.
  ColorEntry(std::string hex, std::string name, bool flag, std::string shortName)
      : hex(std::move(hex)), shortName(std::move(shortName)), name(std::move(name)), flag(flag) {}

  // Six hexadecimal digits without "#"; colorsInit upper-cases it in place.
  std::string hex;
  // The key of the look-ups by name, and the name a book gives for a hex.
  const std::string shortName;
  // The full name, which orders the book.
  const std::string name;
  const bool flag;
};

// The books' order: names compared ignoring case (negative, 0 or positive).
int compareEntryNames(const ColorEntry& a, const ColorEntry& b);

}  // namespace tavrix
