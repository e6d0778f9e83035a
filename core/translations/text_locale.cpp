#include "core/translations/text_locale.h"

#include <unicode/locid.h>

#include <string>

namespace tavrix {

std::string canonicalLanguageCode(std::string_view locale) {
  const std::string name(locale);
  const icu::Locale canonical = icu::Locale::createCanonical(name.c_str());
  if (canonical.isBogus()) return {};
  return canonical.getLanguage();
}

}  // namespace tavrix
