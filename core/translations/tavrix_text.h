#pragma once

// The system's text catalogue: every text the interface shows, in English
// (TavrixTextEn) and Dutch (TavrixTextNl). Each entry is an accessor: a fixed
// text, an operation that puts its values into the text, or an operation that
// chooses the text's form by a count (zero, one, other). Callers that must
// tell the language apart test the object's class.
//
// The entries are listed once, in tavrix_text_entries.inc.

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace engine::view {
class BuildContext;
}

namespace tavrix {

enum class TextLanguage { en, nl };

class TavrixText {
 public:
  virtual ~TavrixText() = default;
  TavrixText(const TavrixText&) = delete;
  TavrixText& operator=(const TavrixText&) = delete;

  // The canonical name of the catalogue's locale, "en" or "nl"; the plural
  // rule of the count entries is that locale's.
  std::string_view localeName() const { return language_ == TextLanguage::en ? "en" : "nl"; }
  TextLanguage language() const { return language_; }

  // The catalogue of the nearest text scope above context (TavrixTextScope),
  // the one of its language that lasts for the whole run, so that a model or
  // a callback may keep it. There is always a scope below the application
  // view; asking outside it is a programming error.
  static const TavrixText& of(engine::view::BuildContext& context);
  // The same, or outside every text scope the catalogue of the language
  // given: for a kit's control that also serves without the application's
  // texts.
  static const TavrixText& of(engine::view::BuildContext& context, TextLanguage outside);
  // The catalogue of the language, made once and kept for the whole run.
  static const TavrixText& in(TextLanguage language);
  // The lasting catalogue of the language of texts: for a model that keeps
  // a catalogue it was handed, which its caller may not keep.
  static const TavrixText& lasting(const TavrixText& texts) { return in(texts.language()); }

#define TAVRIX_TEXT_PLAIN(id, en, nl) \
  std::string_view id() const { return plain(Plain::id); }
#define TAVRIX_TEXT_VALUES1(id, a, en, nl) \
  std::string id(std::string_view a) const { return fill(Valued::id, {a}); }
#define TAVRIX_TEXT_VALUES2(id, a, b, en, nl) \
  std::string id(std::string_view a, std::string_view b) const { return fill(Valued::id, {a, b}); }
#define TAVRIX_TEXT_VALUES3(id, a, b, c, en, nl) \
  std::string id(std::string_view a, std::string_view b, std::string_view c) const { return fill(Valued::id, {a, b, c}); }
#define TAVRIX_TEXT_VALUES4(id, a, b, c, d, en, nl)                                                     \
  std::string id(std::string_view a, std::string_view b, std::string_view c, std::string_view d) const { \
    return fill(Valued::id, {a, b, c, d});                                                               \
  }
#define TAVRIX_TEXT_COUNT(id, en1, enN, en0, nl1, nlN, nl0) \
  std::string id(long long count) const { return counted(Counted::id, count); }
#include "core/translations/tavrix_text_entries.inc"
#undef TAVRIX_TEXT_PLAIN
#undef TAVRIX_TEXT_VALUES1
#undef TAVRIX_TEXT_VALUES2
#undef TAVRIX_TEXT_VALUES3
#undef TAVRIX_TEXT_VALUES4
#undef TAVRIX_TEXT_COUNT

  // The entries by kind, in the order of the list.
  enum class Plain : int {
#define TAVRIX_TEXT_PLAIN(id, en, nl) id,
#define TAVRIX_TEXT_VALUES1(...)
#define TAVRIX_TEXT_VALUES2(...)
#define TAVRIX_TEXT_VALUES3(...)
#define TAVRIX_TEXT_VALUES4(...)
#define TAVRIX_TEXT_COUNT(...)
#include "core/translations/tavrix_text_entries.inc"
#undef TAVRIX_TEXT_PLAIN
    kCount
  };
  enum class Valued : int {
#undef TAVRIX_TEXT_VALUES1
#undef TAVRIX_TEXT_VALUES2
#undef TAVRIX_TEXT_VALUES3
#undef TAVRIX_TEXT_VALUES4
#define TAVRIX_TEXT_PLAIN(...)
#define TAVRIX_TEXT_VALUES1(id, ...) id,
#define TAVRIX_TEXT_VALUES2(id, ...) id,
#define TAVRIX_TEXT_VALUES3(id, ...) id,
#define TAVRIX_TEXT_VALUES4(id, ...) id,
#include "core/translations/tavrix_text_entries.inc"
    kCount
  };
  enum class Counted : int {
#undef TAVRIX_TEXT_VALUES1
#undef TAVRIX_TEXT_VALUES2
#undef TAVRIX_TEXT_VALUES3
#undef TAVRIX_TEXT_VALUES4
#undef TAVRIX_TEXT_COUNT
#define TAVRIX_TEXT_VALUES1(...)
#define TAVRIX_TEXT_VALUES2(...)
#define TAVRIX_TEXT_VALUES3(...)
#define TAVRIX_TEXT_VALUES4(...)
#define TAVRIX_TEXT_COUNT(id, ...) id,
#include "core/translations/tavrix_text_entries.inc"
#undef TAVRIX_TEXT_PLAIN
#undef TAVRIX_TEXT_VALUES1
#undef TAVRIX_TEXT_VALUES2
#undef TAVRIX_TEXT_VALUES3
#undef TAVRIX_TEXT_VALUES4
#undef TAVRIX_TEXT_COUNT
    kCount
  };

  // The text of an entry in this catalogue's language (the template of a
  // valued entry, with {0}, {1}, ... in place of the values).
  std::string_view plain(Plain entry) const;
  std::string_view valuedTemplate(Valued entry) const;
  // The valued entry's text with the values in their places.
  std::string fill(Valued entry, std::initializer_list<std::string_view> values) const;
  // The count entry's text for count: the zero form for 0 when the entry has
  // one, the one form for 1, else the other form; {n} becomes the count.
  std::string counted(Counted entry, long long count) const;

 protected:
  explicit TavrixText(TextLanguage language) : language_(language) {}

 private:
  TextLanguage language_;
};

class TavrixTextEn final : public TavrixText {
 public:
  TavrixTextEn() : TavrixText(TextLanguage::en) {}
};

class TavrixTextNl final : public TavrixText {
 public:
  TavrixTextNl() : TavrixText(TextLanguage::nl) {}
};

// A template's text with each "{i}" replaced by the i-th value; the values
// are not read again, so braces inside them stay as they are.
std::string substituteTextValues(std::string_view text, std::initializer_list<std::string_view> values);
// The form of a count text for count: zero for 0 when it is not empty, one
// for 1, else other; "{n}" becomes the count.
std::string countedText(long long count, std::string_view one, std::string_view other, std::string_view zero);

// Whether a locale ("nl_BE", "en-GB", "de") has a catalogue: its language
// code, canonicalised, is "en" or "nl".
bool isSupportedTextLocale(std::string_view locale);

// The catalogue for a locale: English for "en", Dutch for "nl" (any region).
// Throws std::invalid_argument for any other language.
std::unique_ptr<TavrixText> lookupTavrixText(std::string_view locale);

}  // namespace tavrix
