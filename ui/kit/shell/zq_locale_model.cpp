/*
 * Answers from the static table locales(): a linear search returns a copy of the first entry with
 * the current locale, and the list of locale objects keeps the table's order.
 */
#include "ui/kit/shell/zq_locale_model.h"

namespace tavrix::shell {

std::optional<ZQLocaleInfo> ZQLocaleModel::localeInfo() const {
  const auto current = locale();
  for (auto& info : locales()) {
    if (info.locale == current) return info;
  }
  return std::nullopt;
}

std::vector<ZQLocaleObject> ZQLocaleModel::supportedLocales() {
  std::vector<ZQLocaleObject> out;
  for (const auto& info : locales()) {
    out.push_back(ZQLocaleObject{.languageCode = info.language(), .countryCode = info.country()});
  }
  return out;
}

}  // namespace tavrix::shell
