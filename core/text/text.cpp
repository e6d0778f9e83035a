#include "core/text/text.h"

#include <unicode/utf8.h>

#include <algorithm>

#include "core/text/icu_calls.h"

namespace tavrix::text {

namespace {

// ASCII texts take fast paths: their case mapping stays within ASCII, their
// byte order is their UTF-16 order, and they carry no diacritics.
bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  while (i < n) {
    UChar32 c = 0;
    U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), i, n, c);
    if (c < 0) return false;
  }
  return true;
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  return icu::calls().toUtf16(utf8);
}

std::string toUtf8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  return icu::calls().toUtf8(utf16);
}

std::size_t length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    // Every lead byte counts one unit; a four-byte sequence is a surrogate pair.
    if ((c & 0xC0) != 0x80) n += (c >= 0xF0) ? 2 : 1;
  }
  return n;
}

std::size_t utf16Index(std::string_view s, std::size_t byteOffset) {
  return length(s.substr(0, std::min(byteOffset, s.size())));
}

std::size_t byteOffset(std::string_view s, std::size_t index) {
  std::size_t units = 0;
  const auto size = static_cast<int32_t>(s.size());
  int32_t pos = 0;
  while (pos < size && units < index) {
    UChar32 c = 0;
    U8_NEXT(s.data(), pos, size, c);
    units += (c >= 0x10000) ? 2 : 1;
  }
  return static_cast<std::size_t>(pos);
}

std::string substring(std::string_view s, std::size_t start, std::optional<std::size_t> end) {
  const std::u16string u = toUtf16(s);
  const std::size_t e = std::min(end.value_or(u.size()), u.size());
  const std::size_t b = std::min(start, e);
  return toUtf8(std::u16string_view(u).substr(b, e - b));
}

std::ptrdiff_t indexOf(std::string_view s, std::string_view pattern, std::size_t from) {
  const std::u16string u = toUtf16(s);
  const std::u16string p = toUtf16(pattern);
  const auto pos = u.find(p, std::min(from, u.size()));
  return pos == std::u16string::npos ? -1 : static_cast<std::ptrdiff_t>(pos);
}

std::ptrdiff_t lastIndexOf(std::string_view s, std::string_view pattern) {
  const std::u16string u = toUtf16(s);
  const auto pos = u.rfind(toUtf16(pattern));
  return pos == std::u16string::npos ? -1 : static_cast<std::ptrdiff_t>(pos);
}

std::ptrdiff_t lastIndexOf(std::string_view s, std::string_view pattern, std::size_t from) {
  const std::u16string u = toUtf16(s);
  const auto pos = u.rfind(toUtf16(pattern), from);
  return pos == std::u16string::npos ? -1 : static_cast<std::ptrdiff_t>(pos);
}

std::string toUpper(std::string_view s) {
  if (isAscii(s)) {
    std::string out(s);
    for (char& c : out) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
  }
  return icu::calls().toUpper(s);
}

std::string toLower(std::string_view s) {
  if (isAscii(s)) {
    std::string out(s);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }
  return icu::calls().toLower(s);
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return toLower(a) == toLower(b);
}

namespace detail {

int compareUtf16Rest(std::string_view a, std::string_view b, std::size_t i) {
  // Well-formed UTF-8 orders as code points do, and UTF-16 differs from
  // code point order only where a character of U+E000..U+FFFF (lead byte
  // 0xEE or 0xEF) meets a supplementary one (lead byte 0xF0..0xF4): the
  // surrogates of the latter sort first. So the bytes decide after the common
  // prefix, except at that meeting. Ill-formed text is compared as its
  // U+FFFD replacement.
  const auto byte = [](std::string_view s, std::size_t at) { return static_cast<unsigned char>(s[at]); };
  if (!isValidUtf8(a) || !isValidUtf8(b)) {
    const int c = toUtf16(a).compare(toUtf16(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  const std::size_t common = std::min(a.size(), b.size());
  if (i == common) return a.size() < b.size() ? -1 : 1;
  // The characters that differ start at the same place: back to it.
  std::size_t start = i;
  while (start > 0 && (byte(a, start) & 0xC0) == 0x80) --start;
  const unsigned leadA = byte(a, start), leadB = byte(b, start);
  const bool bmpHighA = leadA == 0xEE || leadA == 0xEF, bmpHighB = leadB == 0xEE || leadB == 0xEF;
  if (bmpHighA && leadB >= 0xF0) return 1;
  if (leadA >= 0xF0 && bmpHighB) return -1;
  return byte(a, i) < byte(b, i) ? -1 : 1;
}

}  // namespace detail

int compareIgnoreCase(std::string_view a, std::string_view b) {
  return compareUtf16(toLower(a), toLower(b));
}

std::string removeDiacritics(std::string_view s) {
  if (isAscii(s)) return std::string(s);
  return icu::calls().removeDiacritics(s);
}

bool isWhiteSpace(char32_t c) {
  // The White_Space property, which Unicode keeps stable.
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  switch (c) {
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string trim(std::string_view s) {
  const auto size = static_cast<int32_t>(s.size());
  int32_t begin = 0;
  while (begin < size) {
    int32_t next = begin;
    UChar32 c = 0;
    U8_NEXT(s.data(), next, size, c);
    if (c < 0 || !isWhiteSpace(static_cast<char32_t>(c))) break;
    begin = next;
  }
  int32_t end = size;
  while (end > begin) {
    // The last character: its lead byte at most three bytes back, and its
    // sequence ending at the end. Anything else is no white space.
    int32_t start = end - 1;
    while (start > begin && end - start < 4 && U8_IS_TRAIL(static_cast<uint8_t>(s[static_cast<std::size_t>(start)]))) {
      --start;
    }
    int32_t next = start;
    UChar32 c = 0;
    U8_NEXT(s.data(), next, end, c);
    if (next != end || c < 0 || !isWhiteSpace(static_cast<char32_t>(c))) break;
    end = start;
  }
  return std::string(s.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

}  // namespace tavrix::text
