/*
 * Decides whether a cell's text passes a filter. Each filter type is one shared, unchanging
 * object, and a matcher joins a type with a search prepared once: lower-cased for the text types,
 * compiled for the regex type. matches() tests one text and matchesValue() passes it a cell's
 * value, while matchesOneOf() looks through a row's joined texts with a single byte search.
 * compare() builds a matcher for each call, so testing many cells is cheaper with one matcher kept
 * by the caller.
 */
#include "grid/helper/mosla_filter_type.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/text/reg_exp.h"
#include "core/text/text.h"
#include "grid/manager/mosla_grid_configuration.h"
#include "grid/model/mosla_column.h"

namespace tavrix {

namespace {

// The number of enumerators in Kind. all() turns each number below it into a Kind and name() sizes
// its table by it, so a new kind needs this raised and a name at the matching position.
constexpr std::size_t kKinds = 11;

bool onlyWhiteSpace(std::string_view text) { return text::trim(text).empty(); }

}  // namespace

// Indexing by the enumerator's number works because all() builds its list in the order of Kind.
std::shared_ptr<const MoslaFilterType> MoslaFilterType::of(Kind kind) { return all()[static_cast<std::size_t>(kind)]; }

const std::vector<std::shared_ptr<const MoslaFilterType>>& MoslaFilterType::all() {
  // Built on the first call, and only once even when threads race for it; afterwards callers share
  // the same objects.
  static const auto types = [] {
    std::vector<std::shared_ptr<const MoslaFilterType>> list;
    for (std::size_t i = 0; i < kKinds; ++i) list.push_back(std::make_shared<const MoslaFilterType>(Kind(i)));
    return list;
  }();
  return types;
}

std::string MoslaFilterType::name() const {
  // Listed in the order of Kind. fromValue() compares stored text with these names exactly, so
  // after a change here a filter row holding the old name resolves to no type.
  static const std::array<const char*, kKinds> names = {
      "MoslaFilterTypeContains",         "MoslaFilterTypeEquals",   "MoslaFilterTypeStartsWith",
      "MoslaFilterTypeEndsWith",         "MoslaFilterTypeGreaterThan", "MoslaFilterTypeGreaterThanOrEqualTo",
      "MoslaFilterTypeLessThan",         "MoslaFilterTypeLessThanOrEqualTo", "MoslaFilterTypeRegex",
      "MoslaFilterTypeIsEmpty",          "MoslaFilterTypeIsNotEmpty"};
  return names[static_cast<std::size_t>(kind_)];
}

std::shared_ptr<const MoslaFilterType> MoslaFilterType::fromValue(const Value& value) {
  if (!value.isString()) return nullptr;
  for (const auto& type : all()) {
    if (type->name() == value.asString()) return type;
  }
  return nullptr;
}

std::string MoslaFilterType::title() const { return title(MoslaGridLocaleText{}); }

std::string MoslaFilterType::title(const MoslaGridLocaleText& texts) const {
  switch (kind_) {
    case Kind::contains: return texts.filterContains;
    case Kind::equals: return texts.filterEquals;
    case Kind::startsWith: return texts.filterStartsWith;
    case Kind::endsWith: return texts.filterEndsWith;
    case Kind::greaterThan: return texts.filterGreaterThan;
    case Kind::greaterThanOrEqualTo: return texts.filterGreaterThanOrEqualTo;
    case Kind::lessThan: return texts.filterLessThan;
    case Kind::lessThanOrEqualTo: return texts.filterLessThanOrEqualTo;
    case Kind::regex: return "Regex";
    case Kind::isEmpty: return "Is Empty";
    case Kind::isNotEmpty: return "Is Not Empty";
  }
  return {};
}

bool MoslaFilterType::compare(std::string_view base, std::string_view search, const MoslaColumn& column) const {
  // The matcher needs a shared pointer, and this object may not be held by one, so the shared
  // object of the same kind stands in.
  return MoslaFilterMatcher(of(kind_), std::string(search)).matches(base, column);
}

namespace {

// In UTF-8 every byte of a character beyond ASCII is 0x80 or higher, so one such byte settles the
// answer. An empty text counts as ASCII.
bool isAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

// Lower-cases an ASCII text into out (of the text's size); false, with out
// undefined, when the text holds anything beyond ASCII.
bool foldAscii(std::string_view text, char* out) {
  // Collects the bits of all bytes, so the top bit is tested once after the loop instead of at
  // each byte.
  unsigned char beyond = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    beyond |= c;
    out[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  }
  return beyond < 0x80;
}

}  // namespace

// A null type means contains, so type_ is set from here on and the other methods read it without a
// check.
MoslaFilterMatcher::MoslaFilterMatcher(MoslaFilterTypePtr type, std::string search)
    : type_(type ? std::move(type) : MoslaFilterType::contains()), search_(std::move(search)) {
  using Kind = MoslaFilterType::Kind;
  switch (type_->kind()) {
    case Kind::contains:
    case Kind::equals:
    case Kind::startsWith:
    case Kind::endsWith:
      lowered_ = text::toLower(search_);
      loweredAscii_ = isAscii(lowered_);
      // Joined texts are parted by NULs, so a search with a NUL could match across two of them.
      // needle_ then stays empty, searchesTexts() is false and cells are tested one by one.
      if (lowered_.find('\0') == std::string::npos) {
        const bool before = type_->kind() == Kind::equals || type_->kind() == Kind::startsWith;
        const bool after = type_->kind() == Kind::equals || type_->kind() == Kind::endsWith;
        // For the search "Ab", contains looks for "ab", starts with for NUL "ab", ends with for
        // "ab" NUL, and equals for "ab" with a NUL on both sides. An empty contains search leaves
        // the needle empty as well.
        needle_ = std::string(before ? 1 : 0, '\0') + lowered_ + std::string(after ? 1 : 0, '\0');
      }
      break;
    case Kind::regex:
      // With no expression set, matches() answers false, so an empty pattern matches nothing
      // rather than every text.
      if (search_.empty()) break;
      try {
        expression_.emplace(search_, text::RegExpOptions{.caseSensitive = true, .userPattern = true});
      } catch (const text::RegExpError&) {
        // Matches nothing.
      }
      break;
    default:
      break;
  }
}

namespace {

// Whether `needle` occurs in `text`. Where the processor has 16-byte
// vectors, sixteen places are tried at once by the needle's first and last
// bytes, and only those where both match are compared whole.
bool holdsNeedle(std::string_view text, std::string_view needle) {
#if defined(__SSE2__)
  const std::size_t m = needle.size();
  // At least two bytes keep m - 2 below from wrapping, and m + 15 bytes of text are what one full
  // block reads: 18 for a needle of 3.
  if (m >= 2 && text.size() >= m + 15) {
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    const char* const data = text.data();
    // Sixteen places from `at` while the last byte of the needle at the
    // sixteenth lies in the text.
    std::size_t at = 0;
    for (; at + 15 + m <= text.size(); at += 16) {
      const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
      const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + m - 1));
      // Bit i is set where the byte at at + i equals the needle's first byte and the byte m - 1
      // further on equals its last.
      unsigned both = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
      while (both != 0) {
        const std::size_t place = at + static_cast<std::size_t>(__builtin_ctz(both));
        // Both end bytes are known to match, so only those between are compared; for a needle of
        // two bytes that is none, and the place is a hit.
        if (std::memcmp(data + place + 1, needle.data() + 1, m - 2) == 0) return true;
        // Clears the lowest set bit, so the next candidate comes up: 0110 becomes 0100.
        both &= both - 1;
      }
    }
    // Tries the places the blocks did not reach. With a needle of 3 and a text of 40 bytes, the
    // blocks at 0 and 16 cover places 0 to 31, and this searches the last 8 bytes.
    return text.substr(at).find(needle) != std::string_view::npos;
  }
#endif
  return text.find(needle) != std::string_view::npos;
}

}  // namespace

bool MoslaFilterMatcher::matchesOneOf(std::string_view loweredTexts) const {
  // An empty needle is found in any text, so searchesTexts() has to be true before this answer
  // means anything.
  return holdsNeedle(loweredTexts, needle_);
}

bool MoslaFilterMatcher::matchesValue(const Value& value, const MoslaColumn& column) const {
  if (value.isString()) return matches(value.asString(), column);
  return matches(value.toString(), column);
}

bool MoslaFilterMatcher::matches(std::string_view base, const MoslaColumn& column) const {
  using Kind = MoslaFilterType::Kind;
  const Kind kind = type_->kind();
  switch (kind) {
    case Kind::contains:
    case Kind::equals:
    case Kind::startsWith:
    case Kind::endsWith: {
      // Texts of ASCII are lower-cased on the stack; others, or long ones,
      // by the full case mapping. Whole characters of well-formed UTF-8
      // match where their UTF-16 forms do.
      constexpr std::size_t kShort = 256;
      char buffer[kShort];
      std::string mapped;
      std::string_view lowered;
      // The size is checked first because foldAscii() writes one byte for each byte of the text; a
      // text of 257 bytes takes the full mapping.
      if (base.size() <= kShort && foldAscii(base, buffer)) {
        // ASCII lower-cases to ASCII: a search beyond it never matches.
        if (!loweredAscii_) return false;
        lowered = std::string_view(buffer, base.size());
      } else {
        mapped = text::toLower(base);
        lowered = mapped;
      }
      switch (kind) {
        case Kind::contains: return lowered.find(lowered_) != std::string_view::npos;
        case Kind::equals: return lowered == lowered_;
        case Kind::startsWith: return lowered.starts_with(lowered_);
        default: return lowered.ends_with(lowered_);
      }
    }
    case Kind::greaterThan:
      // Both sides reach the column type as Values made from text, whatever the cell held. The
      // strict kinds accept exactly 1 or -1, the inclusive ones any result on their side of 0, or
      // 0 itself.
      return column.type->compare(Value(base), Value(search_)) == 1;
    case Kind::greaterThanOrEqualTo:
      return column.type->compare(Value(base), Value(search_)) >= 0;
    case Kind::lessThan:
      return column.type->compare(Value(base), Value(search_)) == -1;
    case Kind::lessThanOrEqualTo:
      return column.type->compare(Value(base), Value(search_)) <= 0;
    case Kind::regex:
      if (!expression_) return false;
      try {
        return expression_->hasMatch(base);
      } catch (const text::RegExpError&) {
        // A match over the bounds of a typed pattern.
        return false;
      }
    // The search plays no part in the two emptiness kinds, and a cell of nothing but white space
    // counts as empty.
    case Kind::isEmpty:
      return onlyWhiteSpace(base);
    case Kind::isNotEmpty:
      return !onlyWhiteSpace(base);
  }
  return false;
}

}  // namespace tavrix
