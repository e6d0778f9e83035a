/*
 * Keeps the English and Dutch texts in constant tables and picks and fills them by entry and
 * language. The entry list is included three times, with the macros redefined so that each pass
 * keeps one kind of entry and drops the rest. The enums come from the same list, so an enumerator
 * is the index of its row. Member functions fetch the row and leave the filling to
 * substituteTextValues and countedText, while the static and free functions find the catalogue for
 * a view, a language or a locale.
 */
#include "core/translations/tavrix_text.h"

#include <charconv>
#include <stdexcept>

#include "core/translations/text_catalogue_scope.h"
#include "core/translations/text_locale.h"
#include "engine/view/build_context.h"

namespace tavrix {
namespace {

struct PlainTexts {
  const char* en;
  const char* nl;
};
// In each pair slot 0 is English and slot 1 Dutch, the numbering that index() gives.
struct CountTexts {
  const char* one[2];
  const char* other[2];
  const char* zero[2];  // "" when the other form serves for zero
};

#define TAVRIX_TEXT_PLAIN(id, en, nl) {en, nl},
#define TAVRIX_TEXT_VALUES1(...)
#define TAVRIX_TEXT_VALUES2(...)
#define TAVRIX_TEXT_VALUES3(...)
#define TAVRIX_TEXT_VALUES4(...)
// Stays defined through the second pass, which needs it empty too, and is redefined for the third.
#define TAVRIX_TEXT_COUNT(...)
constexpr PlainTexts kPlain[] = {
#include "core/translations/tavrix_text_entries.inc"
};
#undef TAVRIX_TEXT_PLAIN
#undef TAVRIX_TEXT_VALUES1
#undef TAVRIX_TEXT_VALUES2
#undef TAVRIX_TEXT_VALUES3
#undef TAVRIX_TEXT_VALUES4

// Stays empty through the third pass as well.
#define TAVRIX_TEXT_PLAIN(...)
#define TAVRIX_TEXT_VALUES1(id, a, en, nl) {en, nl},
#define TAVRIX_TEXT_VALUES2(id, a, b, en, nl) {en, nl},
#define TAVRIX_TEXT_VALUES3(id, a, b, c, en, nl) {en, nl},
#define TAVRIX_TEXT_VALUES4(id, a, b, c, d, en, nl) {en, nl},
// The four VALUES kinds share one table in list order, whatever their number of values.
constexpr PlainTexts kValued[] = {
#include "core/translations/tavrix_text_entries.inc"
};
#undef TAVRIX_TEXT_VALUES1
#undef TAVRIX_TEXT_VALUES2
#undef TAVRIX_TEXT_VALUES3
#undef TAVRIX_TEXT_VALUES4
#undef TAVRIX_TEXT_COUNT

#define TAVRIX_TEXT_VALUES1(...)
#define TAVRIX_TEXT_VALUES2(...)
#define TAVRIX_TEXT_VALUES3(...)
#define TAVRIX_TEXT_VALUES4(...)
// The list gives the three English forms and then the three Dutch ones; the row regroups them by
// form.
#define TAVRIX_TEXT_COUNT(id, en1, enN, en0, nl1, nlN, nl0) {{en1, nl1}, {enN, nlN}, {en0, nl0}},
constexpr CountTexts kCounted[] = {
#include "core/translations/tavrix_text_entries.inc"
};
#undef TAVRIX_TEXT_PLAIN
#undef TAVRIX_TEXT_VALUES1
#undef TAVRIX_TEXT_VALUES2
#undef TAVRIX_TEXT_VALUES3
#undef TAVRIX_TEXT_VALUES4
#undef TAVRIX_TEXT_COUNT

// The lookups below index without a range check, so a table and an enum of different sizes must
// stop the build.
static_assert(std::size(kPlain) == static_cast<std::size_t>(TavrixText::Plain::kCount));
static_assert(std::size(kValued) == static_cast<std::size_t>(TavrixText::Valued::kCount));
static_assert(std::size(kCounted) == static_cast<std::size_t>(TavrixText::Counted::kCount));

int index(TextLanguage language) { return language == TextLanguage::en ? 0 : 1; }

}  // namespace

// The entry must be a real one: kCount lies one past the last row. The view points at constant
// text and outlives the catalogue object.
std::string_view TavrixText::plain(Plain entry) const {
  const auto& texts = kPlain[static_cast<int>(entry)];
  return index(language_) == 0 ? texts.en : texts.nl;
}

std::string_view TavrixText::valuedTemplate(Valued entry) const {
  const auto& texts = kValued[static_cast<int>(entry)];
  return index(language_) == 0 ? texts.en : texts.nl;
}

std::string TavrixText::fill(Valued entry, std::initializer_list<std::string_view> values) const {
  return substituteTextValues(valuedTemplate(entry), values);
}

std::string TavrixText::counted(Counted entry, long long count) const {
  const auto& texts = kCounted[static_cast<int>(entry)];
  const int language = index(language_);
  return countedText(count, texts.one[language], texts.other[language], texts.zero[language]);
}

std::string substituteTextValues(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string result;
  result.reserve(text.size() + 32);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Slots have a single digit, so "{10}" stays as written.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' && text[i + 1] <= '9') {
      const auto slot = static_cast<std::size_t>(text[i + 1] - '0');
      // A slot without a value also stays as written: with two values, "{2}" is copied through.
      if (slot < values.size()) {
        result += *(values.begin() + slot);
        // Together with the loop's own step this passes the three characters of the slot.
        i += 2;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

std::string countedText(long long count, std::string_view one, std::string_view other, std::string_view zero) {
  std::string_view form = other;
  // With an empty zero form, 0 falls through to the other form, as negative counts do.
  if (count == 0 && !zero.empty()) {
    form = zero;
  } else if (count == 1) {
    form = one;
  }
  // A 64-bit count needs at most 20 characters with its sign, so to_chars cannot run out of room
  // and its error code is not read.
  char digits[24];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), count);
  const std::string_view number(digits, static_cast<std::size_t>(written.ptr - digits));
  std::string result;
  // Replaces every "{n}": "{n} of {n}" with 3 gives "3 of 3". A form without one is returned
  // unchanged.
  for (std::size_t at = 0;;) {
    const std::size_t found = form.find("{n}", at);
    if (found == std::string_view::npos) {
      result += form.substr(at);
      return result;
    }
    result += form.substr(at, found - at);
    result += number;
    at = found + 3;
  }
}

const TavrixText& TavrixText::of(engine::view::BuildContext& context) {
  const auto* scope = context.dependOnInheritedViewOfExactType<TavrixTextScope>();
  if (scope == nullptr || !scope->texts()) {
    throw std::logic_error("TavrixText.of: no text catalogues above this view");
  }
  // Hands out the lasting catalogue of that language and not the scope's own object, which may go
  // when the scope is replaced.
  return in(scope->texts()->language());
}

const TavrixText& TavrixText::of(engine::view::BuildContext& context, TextLanguage outside) {
  const auto* scope = context.dependOnInheritedViewOfExactType<TavrixTextScope>();
  // A missing scope and a scope with null texts both fall back to the language given.
  return in(scope != nullptr && scope->texts() ? scope->texts()->language() : outside);
}

bool isSupportedTextLocale(std::string_view locale) {
  const std::string language = canonicalLanguageCode(locale);
  return language == "en" || language == "nl";
}

const TavrixText& TavrixText::in(TextLanguage language) {
  // Both are made on the first call, whichever language is asked for; initialisation of local
  // statics is thread-safe.
  static const TavrixTextEn english;
  static const TavrixTextNl dutch;
  if (language == TextLanguage::nl) return dutch;
  return english;
}

// Makes a new object per call, owned by the caller, unlike in(). The codes accepted here must
// match those of isSupportedTextLocale.
std::unique_ptr<TavrixText> lookupTavrixText(std::string_view locale) {
  const std::string language = canonicalLanguageCode(locale);
  if (language == "en") return std::make_unique<TavrixTextEn>();
  if (language == "nl") return std::make_unique<TavrixTextNl>();
  throw std::invalid_argument("TavrixText.delegate failed to load unsupported locale \"" + std::string(locale) +
                              "\". The catalogues were generated without this language; please report this to the "
                              "makers of the catalogue generator.");
}

}  // namespace tavrix
