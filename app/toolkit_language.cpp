/*
 * Derives the toolkit's language from the stored choice and the system locale, and puts it in the
 * environment.
 */
#include "app/toolkit_language.h"

#include <cstdlib>
#include <exception>

#include "core/platform/preference_store.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/common/zq_locale_model_base.h"

namespace tavrix {

std::string toolkitLanguage(std::optional<std::string_view> stored, std::string_view systemLocale) {
  const std::string locale = ZQLocaleModelBase::chosenLocale(stored.value_or(""), systemLocale);
  // "nl_NL" gives "nl"; without an underscore find returns npos and the whole string stays.
  return locale.substr(0, locale.find('_'));
}

void nameToolkitLanguage() {
  std::optional<std::string> stored;
  try {
    // With no store or a throwing one, stored stays empty and chosenLocale gets "".
    if (auto store = PreferenceStore::shared()) stored = store->getString(ZQLocaleModelBase::kUserLocaleSetting);
  } catch (const std::exception&) {
    // No readable store: no choice.
  }
  const std::string language = toolkitLanguage(stored, DefaultLocale::findSystemLocale());
  ::setenv("LANGUAGE", language.c_str(), 1);
}

}  // namespace tavrix
