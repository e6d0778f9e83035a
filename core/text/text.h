#pragma once

// Unicode text helpers. Texts are UTF-8 std::string; lengths and positions are
// counted in UTF-16 code units, as users of the system see them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix::text {

// Conversions between UTF-8 and UTF-16. Ill-formed input is replaced by U+FFFD.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// Number of UTF-16 code units of the text.
std::size_t length(std::string_view s);

// The code units [start, end) of the text; end is clamped to the length and
// start to end. A lone surrogate at a cut becomes U+FFFD.
std::string substring(std::string_view s, std::size_t start, std::optional<std::size_t> end = std::nullopt);

// UTF-16 position of the first (last) occurrence of the pattern at or after (at
// or before) `from`, or -1. An empty pattern is found at `from` (clamped).
std::ptrdiff_t indexOf(std::string_view s, std::string_view pattern, std::size_t from = 0);
std::ptrdiff_t lastIndexOf(std::string_view s, std::string_view pattern);
std::ptrdiff_t lastIndexOf(std::string_view s, std::string_view pattern, std::size_t from);

// Converts a UTF-8 byte offset into the UTF-16 position of the same place.
std::size_t utf16Index(std::string_view s, std::size_t byteOffset);
// Converts a UTF-16 position into the UTF-8 byte offset (clamped to the text).
std::size_t byteOffset(std::string_view s, std::size_t utf16Index);

// Full Unicode case mapping (locale independent).
std::string toUpper(std::string_view s);
std::string toLower(std::string_view s);

// Both texts lower-cased, then equal / compared code unit by code unit
// (negative, 0 or positive; a proper prefix sorts first).
bool equalsIgnoreCase(std::string_view a, std::string_view b);
int compareIgnoreCase(std::string_view a, std::string_view b);
namespace detail {
// compareUtf16 past the common prefix of `same` bytes, where a byte of the
// difference is not ASCII.
int compareUtf16Rest(std::string_view a, std::string_view b, std::size_t same);
}  // namespace detail

// Compares two texts code unit by code unit in UTF-16 order: -1, 0 or 1.
// Inline for sorting: texts that differ in an ASCII character after a prefix
// ending in ASCII (or at the start) are decided here by their bytes.
inline int compareUtf16(std::string_view a, std::string_view b) {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  std::size_t i = 0;
  while (i < common && a[i] == b[i]) ++i;
  if (i == common && a.size() == b.size()) return 0;
  if (i == 0 || static_cast<unsigned char>(a[i - 1]) < 0x80) {
    if (i == common) return a.size() < b.size() ? -1 : 1;
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca < 0x80 && cb < 0x80) return ca < cb ? -1 : 1;
  }
  return detail::compareUtf16Rest(a, b, i);
}

// Removes diacritics: decomposes, drops the non-spacing marks and recomposes
// ("Été" gives "Ete").
std::string removeDiacritics(std::string_view s);

// True for the characters of the Unicode White_Space property and U+FEFF.
bool isWhiteSpace(char32_t c);
// The text without white space (isWhiteSpace) at both ends.
std::string trim(std::string_view s);

}  // namespace tavrix::text
