#include "core/text/text.h"

#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace tavrix::text {

namespace {

icu::UnicodeString toUnicode(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string fromUnicode(const icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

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
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  u_strFromUTF8WithSub(nullptr, 0, &needed, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  std::u16string out(static_cast<std::size_t>(needed), u'\0');
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), needed, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr,
                       &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
    throw std::runtime_error("UTF-8 conversion failed");
  }
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  u_strToUTF8WithSub(nullptr, 0, &needed, utf16.data(), static_cast<int32_t>(utf16.size()), 0xFFFD, nullptr, &status);
  std::string out(static_cast<std::size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), needed, nullptr, utf16.data(), static_cast<int32_t>(utf16.size()), 0xFFFD, nullptr,
                     &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
    throw std::runtime_error("UTF-16 conversion failed");
  }
  return out;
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
  icu::UnicodeString u = toUnicode(s);
  u.toUpper(icu::Locale::getRoot());
  return fromUnicode(u);
}

std::string toLower(std::string_view s) {
  if (isAscii(s)) {
    std::string out(s);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }
  icu::UnicodeString u = toUnicode(s);
  u.toLower(icu::Locale::getRoot());
  return fromUnicode(u);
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
  // Building the transliterator is costly: it is made once and shared. Its
  // transliterate() keeps no state between calls, but is guarded all the same.
  static std::mutex mutex;
  static std::unique_ptr<icu::Transliterator> transliterator;
  icu::UnicodeString u = toUnicode(s);
  {
    std::lock_guard lock(mutex);
    if (!transliterator) {
      UErrorCode status = U_ZERO_ERROR;
      transliterator.reset(icu::Transliterator::createInstance("NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD,
                                                               status));
      if (U_FAILURE(status) || !transliterator) {
        transliterator.reset();
        throw std::runtime_error("Cannot create the diacritics transliterator");
      }
    }
    transliterator->transliterate(u);
  }
  return fromUnicode(u);
}

bool isWhiteSpace(char32_t c) {
  return c == 0xFEFF || u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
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
    int32_t prev = end;
    UChar32 c = 0;
    U8_PREV(s.data(), begin, prev, c);
    if (c < 0 || !isWhiteSpace(static_cast<char32_t>(c))) break;
    end = prev;
  }
  return std::string(s.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

}  // namespace tavrix::text
