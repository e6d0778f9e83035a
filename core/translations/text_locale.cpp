#include "core/translations/text_locale.h"

#include <array>
#include <optional>
#include <string>

#include "core/text/icu_calls.h"

namespace tavrix {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The two-letter codes that canonicalisation replaces ("iw" gives "he").
constexpr std::array<std::string_view, 9> kReplacedLanguages = {"bh", "in", "iw", "ji", "jw", "mo", "sh", "tl", "tw"};

// The language of a plain name, which needs none of the locale data: two
// letters, then perhaps a region (two letters or three digits, after "_" or
// "-") and an encoding (".UTF-8"). Its canonical language is the code in
// lower case, but for the replaced codes. None for any other name.
std::optional<std::string> plainLanguage(std::string_view name) {
  if (const auto dot = name.find('.'); dot != std::string_view::npos) {
    const std::string_view encoding = name.substr(dot + 1);
    if (encoding.empty()) return std::nullopt;
    for (char c : encoding) {
      if (!isLetter(c) && !isDigit(c) && c != '-') return std::nullopt;
    }
    name = name.substr(0, dot);
  }
  if (name.size() < 2 || !isLetter(name[0]) || !isLetter(name[1])) return std::nullopt;
  std::string_view region = name.substr(2);
  if (!region.empty()) {
    if (region[0] != '_' && region[0] != '-') return std::nullopt;
    region.remove_prefix(1);
    const bool letters = region.size() == 2 && isLetter(region[0]) && isLetter(region[1]);
    const bool digits = region.size() == 3 && isDigit(region[0]) && isDigit(region[1]) && isDigit(region[2]);
    if (!letters && !digits) return std::nullopt;
  }
  const std::string language{lower(name[0]), lower(name[1])};
  for (std::string_view replaced : kReplacedLanguages) {
    if (language == replaced) return std::nullopt;
  }
  return language;
}

}  // namespace

std::string canonicalLanguageCode(std::string_view locale) {
  if (auto language = plainLanguage(locale)) return *language;
  return icu::calls().canonicalLanguage(locale);
}

}  // namespace tavrix
