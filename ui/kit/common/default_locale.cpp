/*
 * Holds the default and the system locale in function-local statics, which are built on first use.
 * findSystemLocale fills the system slot; until it or the test setter has run, current answers an
 * empty text when no default is set.
 */
#include "ui/kit/common/default_locale.h"

#include <cstdlib>
#include <string_view>

#include "core/text/icu_calls.h"

namespace tavrix::DefaultLocale {

namespace {

std::optional<std::string>& defaultSlot() {
  static std::optional<std::string> slot;
  return slot;
}
std::optional<std::string>& systemSlot() {
  static std::optional<std::string> slot;
  return slot;
}
std::optional<std::string>& systemOverride() {
  static std::optional<std::string> slot;
  return slot;
}

std::string fromEnvironment() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string_view text(value);
    // Cuts at whichever mark comes first: "de_DE.UTF-8@euro" gives "de_DE", and "C.UTF-8" gives
    // "C", which the next test turns into "en_US".
    if (auto cut = text.find_first_of(".@"); cut != std::string_view::npos) text = text.substr(0, cut);
    if (text == "C" || text == "POSIX") return "en_US";
    return std::string(text);
  }
  return "en_US";
}

}  // namespace

std::optional<std::string> defaultLocale() { return defaultSlot(); }

void setDefaultLocale(const std::string& locale) {
  defaultSlot() = locale;
  icu::setDefaultLocale(locale);
}

void resetDefaultLocale() { defaultSlot().reset(); }

std::string systemLocale() { return systemSlot().value_or(""); }

std::string findSystemLocale() {
  systemSlot() = systemOverride() ? *systemOverride() : fromEnvironment();
  return *systemSlot();
}

void setSystemLocaleForTesting(std::optional<std::string> locale) {
  // The override makes a later findSystemLocale give the same answer; passing none clears both
  // slots, and the next lookup reads the environment again. The copy has to come before the move.
  systemOverride() = locale;
  systemSlot() = std::move(locale);
}

std::string current() {
  if (defaultSlot()) return *defaultSlot();
  return systemLocale();
}

}  // namespace tavrix::DefaultLocale
