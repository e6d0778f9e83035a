/*
 * Reads numbers strictly out of text, and searches, cuts, cleans, re-cases and hashes UTF-8
 * strings. Private helpers carry much of the work: literal replacement serves removal, escaping
 * and file names, and the case converters build on trimming, splitting and capitalising. Cutting
 * at a pattern works on bytes, while cutting by position goes through UTF-16, so those indexes
 * count UTF-16 units. The lenient number readers try the strict ones first and then a byte size
 * with a unit. The state kept between calls is the compiled expressions and the hash seed.
 */
#include "core/extensions/string_extension.h"

#include "core/extensions/number_extension.h"
#include "core/text/reg_exp.h"
#include "core/text/text.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include "core/values/errors.h"

namespace tavrix {

namespace {

// The expression is compiled on the first call and kept, so a caller that never gets here never
// pays for it.
const text::RegExp& reMultipleSpaces() {
  static const text::RegExp re("\\s{2,}");
  return re;
}

const text::RegExp& reSingleCapitalAZ() {
  static const text::RegExp re("([A-Z])");
  return re;
}

const text::RegExp& reInteger() {
  static const text::RegExp re("^[+-]?\\d+$");
  return re;
}

bool contains(std::string_view text, std::string_view pattern) {
  return text.find(pattern) != std::string_view::npos;
}

// Replaces every occurrence, scanning left to right without overlaps.
std::string replaceAllLiteral(std::string_view text, std::string_view from, std::string_view to) {
  // An empty pattern is found at every position without moving the scan forward, so the loop below
  // would never end.
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = text.find(from, pos);
    if (found == std::string_view::npos) break;
    out.append(text.substr(pos, found - pos));
    out.append(to);
    pos = found + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

// Gives at least one part, and neighbouring separators give empty parts: "a  b" cut at the space
// is "a", "" and "b".
std::vector<std::string> splitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = text.find(separator, pos);
    if (found == std::string_view::npos) {
      parts.emplace_back(text.substr(pos));
      return parts;
    }
    parts.emplace_back(text.substr(pos, found - pos));
    pos = found + 1;
  }
}

// Joins the words with their first letters raised, then puts the separator before each capital and
// lowers it: "foo barBaz" becomes "FooBarBaz", then "_foo_bar_baz", and loses its leading
// separator.
std::string camelCaseTo(std::string_view input, char separator) {
  // Without this exit "ABC" would come out as "a_b_c". A text without letters also equals its
  // upper case and leaves here with its spaces kept.
  if (StringExtension::isUpperCase(input)) return text::toLower(input);
  // The longest form goes first. It joins "salt & pepper" into one word, "saltpepper"; taking " &"
  // out first would leave a space and so two words.
  std::string s = replaceAllLiteral(input, " & ", "");
  s = replaceAllLiteral(s, " &", "");
  s = replaceAllLiteral(s, "& ", "");
  std::string joined;
  for (const std::string& word : splitAt(StringExtension::trimAll(s), ' ')) {
    joined += StringExtension::capitalizeFirst(word);
  }
  std::string out = reSingleCapitalAZ().replaceAllMapped(joined, [separator](const text::RegExpMatch& m) {
    // The expression matches exactly one ASCII capital, which is what makes this letter arithmetic
    // valid.
    return std::string(1, separator) + static_cast<char>(m.text()[0] - 'A' + 'a');
  });
  if (!out.empty() && out.front() == separator) out.erase(0, 1);
  // Rejoins a leading z and q that were split as two capitals: "ZQName" has become "z_q_name" and
  // ends as "zq_name".
  const std::string prefix = std::string("z") + separator + "q" + separator;
  if (out.starts_with(prefix)) out.replace(0, prefix.size(), std::string("zq") + separator);
  return out;
}

}  // namespace

// Accepts surrounding white space, one sign and a 0x prefix, but the whole rest must be digits.
// The value is read unsigned and the sign applied last, because the smallest 64-bit integer has a
// magnitude one above the largest.
std::optional<std::int64_t> parseIntStrict(std::string_view input) {
  const std::string trimmed = text::trim(input);
  std::string_view s = trimmed;
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  // The prefix counts only with something after it: "0x" alone stays decimal, stops at the x and
  // is rejected.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty() || !std::isxdigit(static_cast<unsigned char>(s.front()))) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  constexpr auto max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    if (magnitude > max + 1) return std::nullopt;
    // The smallest integer is returned by name, since its magnitude does not fit the signed type
    // and could not be negated there.
    return magnitude == max + 1 ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > max) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

// Checks the form by hand before converting, because from_chars also takes spellings such as "inf"
// that are not wanted here. "5." and ".5" pass; "." and "1e" do not.
std::optional<double> parseDoubleStrict(std::string_view input) {
  const std::string trimmed = text::trim(input);
  std::string_view s = trimmed;
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (s == "Infinity") return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  // digits [. digits] [e [sign] digits], at least one digit before the exponent.
  std::size_t i = 0;
  std::size_t mantissaDigits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double value = 0;
  // Reads the text without its sign, as from_chars takes no leading plus.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Overflow gives infinity, underflow zero, as the platform's reader does.
    const auto e = s.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && s.substr(e + 1).starts_with('-');
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (ec != std::errc() || end != s.data() + s.size()) {
    return std::nullopt;
  }
  // The sign comes back here, so "-0" gives negative zero.
  return negative ? -value : value;
}

// Both bounds are inclusive, and a value outside them is absent rather than clamped.
std::optional<std::int64_t> parseIntStrict(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
  const auto value = parseIntStrict(text);
  if (!value || *value < minimum || *value > maximum) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseDecimalIntStrict(std::string_view text, std::int64_t minimum, std::int64_t maximum) {
  // parseIntStrict would read "0x10" as 16, so any x in the text rejects it beforehand.
  const auto hex = text.find_first_of("xX");
  return hex == std::string_view::npos ? parseIntStrict(text, minimum, maximum) : std::nullopt;
}

std::optional<double> parseDoubleStrict(std::string_view text, double minimum, double maximum) {
  const auto value = parseDoubleStrict(text);
  // The finiteness test keeps infinity out even when a bound is itself infinite.
  if (!value || !std::isfinite(*value) || !(*value >= minimum && *value <= maximum)) return std::nullopt;
  return value;
}

// Negative positions count from the end, and positions out of range are clamped, so nothing is
// thrown. For "hello" from -4 to -1 the range becomes 1 to 4 and gives "ell".
std::string stringSlice(std::string_view input, std::int64_t start, std::optional<std::int64_t> end) {
  const std::u16string u = text::toUtf16(input);
  const auto length = static_cast<std::int64_t>(u.size());
  if (start < 0) start += length;
  std::int64_t e = end.value_or(length);
  if (e < 0) e += length;
  e = std::min(e, length);
  start = std::max<std::int64_t>(start, 0);
  // Covers crossed bounds, an empty text, and an end still negative after the length was added.
  if (start >= e) return {};
  return text::toUtf8(std::u16string_view(u).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(e - start)));
}

namespace StringExtension {

// An absent value equals no text, not even an empty one.
bool equals(std::string_view text, std::optional<std::string_view> other) {
  return other.has_value() && text == *other;
}

bool notEquals(std::string_view text, std::optional<std::string_view> other) { return !equals(text, other); }

bool equalsIgnoreCase(std::string_view text, std::string_view other) { return text::equalsIgnoreCase(text, other); }

bool notEqualsIgnoreCase(std::string_view text, std::string_view other) { return !equalsIgnoreCase(text, other); }

int compareToIgnoreCase(std::string_view text, std::string_view other) { return text::compareIgnoreCase(text, other); }

bool equalsAny(std::string_view text, const std::vector<std::string>& others) {
  return std::any_of(others.begin(), others.end(), [text](const std::string& o) { return o == text; });
}

bool notEqualsAny(std::string_view text, const std::vector<std::string>& others) { return !equalsAny(text, others); }

// Compares with the upper-cased text, so an empty text or one of digits counts as upper case; the
// case converters rely on this for their early exit.
bool isUpperCase(std::string_view text) { return text == text::toUpper(text); }

bool notContains(std::string_view text, std::string_view pattern) { return !contains(text, pattern); }

bool containsAny(std::string_view text, const std::vector<std::string>& patterns) {
  return std::any_of(patterns.begin(), patterns.end(), [text](const std::string& p) { return contains(text, p); });
}

bool notContainsAny(std::string_view text, const std::vector<std::string>& patterns) {
  return !containsAny(text, patterns);
}

bool containsIgnoreCase(std::string_view text, std::string_view pattern) {
  return contains(text::toLower(text), text::toLower(pattern));
}

bool endsWithIgnoreCase(std::string_view text, std::string_view ending) {
  // The view refers to a temporary that lives until the end of this statement, so it must not be
  // kept in a variable.
  return std::string_view(text::toLower(text)).ends_with(text::toLower(ending));
}

bool startsWithAny(std::string_view text, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [text](const std::string& p) { return text.starts_with(p); });
}

// Matches do not overlap: "aa" occurs twice in "aaaa". An empty pattern counts the text's length
// instead, since searching for it would never advance.
std::int64_t count(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return static_cast<std::int64_t>(text::length(text));
  std::int64_t n = 0;
  for (std::size_t pos = text.find(pattern); pos != std::string_view::npos; pos = text.find(pattern, pos + pattern.size())) {
    ++n;
  }
  return n;
}

// UTF-8 is self-synchronising: a byte search of valid UTF-8 finds the same
// places as a search of UTF-16 code units, so the cuts below work on bytes.
std::string beforeFirst(std::string_view text, std::string_view pattern) {
  // A missing pattern gives the whole text back, not an empty one. The other cuts here keep the
  // same rule, so a caller cannot tell a miss from the result alone.
  const std::size_t pos = text.find(pattern);
  return std::string(pos == std::string_view::npos ? text : text.substr(0, pos));
}

std::string afterFirst(std::string_view text, std::string_view pattern) {
  const std::size_t pos = text.find(pattern);
  return std::string(pos == std::string_view::npos ? text : text.substr(pos + pattern.size()));
}

std::string beforeLast(std::string_view text, std::string_view pattern) {
  const std::size_t pos = text.rfind(pattern);
  return std::string(pos == std::string_view::npos ? text : text.substr(0, pos));
}

std::string afterLast(std::string_view text, std::string_view pattern) {
  const std::size_t pos = text.rfind(pattern);
  return std::string(pos == std::string_view::npos ? text : text.substr(pos + pattern.size()));
}

// For "a[b]c" with the two brackets this gives "b". A missing start marker leaves everything up to
// the first end marker; a missing end marker leaves everything after the start.
std::string between(std::string_view text, std::string_view startMarker, std::string_view endMarker) {
  return beforeFirst(afterFirst(text, startMarker), endMarker);
}

std::string afterFirstAndIncluding(std::string_view text, std::string_view pattern) {
  const std::size_t pos = text.find(pattern);
  return std::string(pos == std::string_view::npos ? text : text.substr(pos));
}

// Unlike stringSlice, this throws on a negative start or a start past the end. Only an end beyond
// the text is clamped, so 0 to 1 of an empty text is empty, while a negative end throws.
std::string getRange(std::string_view text, std::int64_t start, std::optional<std::int64_t> end) {
  const std::u16string u = text::toUtf16(text);
  const auto length = static_cast<std::int64_t>(u.size());
  const std::int64_t e = std::min(end.value_or(length), length);
  if (start < 0 || start > length || start > e) {
    throw RangeError("start " + std::to_string(start) + " is not within 0.." + std::to_string(e));
  }
  return text::toUtf8(std::u16string_view(u).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(e - start)));
}

std::string slice(std::string_view text, std::int64_t start, std::optional<std::int64_t> end) {
  return stringSlice(text, start, end);
}

std::string trimMid(std::string_view text) {
  // An ASCII text without two white space characters side by side (most
  // names and labels) is as it was, without the expression, which is
  // compiled only for a text that may need it.
  const auto space = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  bool ascii = true, run = false;
  for (std::size_t i = 0; i < text.size() && ascii && !run; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A byte outside ASCII ends the loop and sends the text to the expression, as this byte test
    // cannot judge such characters.
    ascii = c < 0x80;
    run = i > 0 && space(c) && space(static_cast<unsigned char>(text[i - 1]));
  }
  if (ascii && !run) return std::string(text);
  // Only runs are replaced: two tabs become one space, while a single tab stays a tab.
  return reMultipleSpaces().replaceAll(text, " ");
}

// Trimming goes first, so that runs at either end vanish instead of shrinking to one space.
std::string trimAll(std::string_view text) { return trimMid(text::trim(text)); }

bool isBlank(std::string_view text) { return trimAll(text).empty(); }

bool isNotBlank(std::string_view text) { return !isBlank(text); }

std::string removeAll(std::string_view text, std::string_view pattern) { return replaceAllLiteral(text, pattern, ""); }

std::string resolveSoftHyphen(std::string_view text) {
  // A text that is nothing but the two hyphens is kept, since a soft hyphen alone would normally
  // be invisible.
  if (text == "--") return std::string(text);
  return replaceAllLiteral(text, "--", "\u00AD");
}

std::string xmlEscape(std::string_view text) {
  // The ampersand must go first: done later, it would escape the entities just written and turn
  // "&lt;" into "&amp;lt;".
  std::string s = replaceAllLiteral(text, "&", "&amp;");
  s = replaceAllLiteral(s, "\"", "&quot;");
  s = replaceAllLiteral(s, "'", "&apos;");
  s = replaceAllLiteral(s, "<", "&lt;");
  return replaceAllLiteral(s, ">", "&gt;");
}

std::string toSafeFilename(std::string_view text) {
  std::string s = text::removeDiacritics(text);
  for (std::string_view dash : {"\u2010", "\u2011", "\u2012", "\u2013", "\u2014", "\u2015"}) {
    s = replaceAllLiteral(s, dash, "-");
  }
  for (std::string_view c : {",", " ", ";", "/", "\\", ":", "'", "\""}) {
    s = replaceAllLiteral(s, c, "_");
  }
  // Neighbouring replaced characters leave pairs: "a, b" is "a__b" at this point and becomes
  // "a_b".
  s = replaceAllLiteral(s, "__", "_");
  // Plain spaces are underscores by now, so this affects other white space such as tabs and line
  // ends.
  return trimAll(s);
}

std::string suffix(std::string_view text, std::string_view ending) {
  std::string s(text);
  s += ending;
  return s;
}

std::string capitalizeFirst(std::string_view text) {
  if (text.empty()) return {};
  const std::u16string u = text::toUtf16(text);
  // A lone half of a surrogate pair has no case.
  if (u[0] >= 0xD800 && u[0] <= 0xDFFF) return std::string(text);
  // Raises the first UTF-16 unit and keeps the rest as it is: "fooBar" becomes "FooBar".
  return text::toUpper(text::toUtf8(std::u16string_view(u).substr(0, 1))) + text::toUtf8(std::u16string_view(u).substr(1));
}

std::string camelCaseToSnakeCase(std::string_view text) {
  // camelCaseTo has the same exit, but its result would then lose doubled underscores below;
  // leaving here keeps "A__B" as "a__b".
  if (isUpperCase(text)) return text::toLower(text);
  // An underscore already before a capital is doubled by the conversion: "foo_Bar" gives
  // "foo__bar", which this reduces to "foo_bar".
  return replaceAllLiteral(camelCaseTo(text, '_'), "__", "_");
}

std::string camelCaseToDashCase(std::string_view text) { return camelCaseTo(text, '-'); }

// Judges the form and not the range: thirty digits pass here, although parseIntStrict finds no
// value in them.
bool isInteger(std::string_view text) { return reInteger().hasMatch(text); }

// Tries the readers from strictest to loosest: "0x1F" gives 31, "12.9" gives 12, "1.5 KB" gives
// 1500, and a text none of them reads gives 0.
std::int64_t toInt(std::string_view text) {
  if (auto i = parseIntStrict(text)) return *i;
  // An infinity or NaN is passed on instead of being clamped, so "1e999" ends as 0.
  if (auto d = parseDoubleStrict(text); d && std::isfinite(*d)) return DoubleExtension::truncateToInt64(*d);
  if (auto bytes = IntExtension::tryParseBytes(text)) return *bytes;
  return 0;
}

// Reals go first, so an integer beyond 64 bits still gives its approximate value. The integer
// reader then adds the hexadecimal form. Infinity and NaN are returned as read, unlike in toInt.
double toDouble(std::string_view text, double defaultValue) {
  if (auto d = parseDoubleStrict(text)) return *d;
  if (auto i = parseIntStrict(text)) return static_cast<double>(*i);
  if (auto bytes = IntExtension::tryParseBytes(text)) return static_cast<double>(*bytes);
  return defaultValue;
}

// Equal texts hash alike within one run only, because the seed is drawn at random once per
// process. The result must not be stored or compared between runs.
std::int64_t fastHash(std::string_view text) {
  // Keeps the hash to 29 bits, from 0 to 536870911. The shifts may wrap in 32 bits, but the masked
  // low bits come out the same.
  constexpr std::uint32_t mask = (1u << 29) - 1;
  static const std::uint32_t seed = [] {
    std::random_device device;
    return static_cast<std::uint32_t>(device()) & mask;
  }();
  std::uint32_t hash = seed;
  const auto mix = [&hash](std::uint32_t unit) {
    hash = (hash + unit) & mask;
    hash = (hash + (hash << 10)) & mask;
    hash ^= hash >> 6;
  };
  // The UTF-16 code units, decoded on the fly: no copy of the text.
  const auto size = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < size;) {
    UChar32 c = 0;
    U8_NEXT(text.data(), i, size, c);
    // U8_NEXT reports malformed bytes as a negative value; the replacement character stands in, so
    // that they still enter the hash.
    if (c < 0) c = 0xFFFD;
    if (c > 0xFFFF) {
      // Characters above U+FFFF enter as their two surrogates: U+1F600 is mixed as D83D and then
      // DE00.
      mix(U16_LEAD(c));
      mix(U16_TRAIL(c));
    } else {
      mix(static_cast<std::uint32_t>(c));
    }
  }
  // A last scramble, so that the final units, mixed the fewest times, also reach the other bits.
  hash = (hash + (hash << 3)) & mask;
  hash ^= hash >> 11;
  hash = (hash + (hash << 15)) & mask;
  return hash;
}

}  // namespace StringExtension

namespace StringListExtension {

bool containsIgnoreCase(const std::vector<std::string>& list, std::string_view text) {
  // Lowered once outside the search, as it is the same for every element.
  const std::string lower = text::toLower(text);
  return std::any_of(list.begin(), list.end(), [&lower](const std::string& e) { return text::toLower(e) == lower; });
}

}  // namespace StringListExtension

}  // namespace tavrix
