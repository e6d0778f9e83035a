#pragma once

// The process-wide default locale of date, number and currency formatting
// ("nl_NL", "en_US"), which both locale models set, and the system locale it
// falls back to while none is set.

#include <optional>
#include <string>

namespace tavrix::DefaultLocale {

// The default locale when one is set.
std::optional<std::string> defaultLocale();
// Sets the default locale (also for ICU's formatters).
void setDefaultLocale(const std::string& locale);
// Forgets the default locale; for tests.
void resetDefaultLocale();

// The system locale recorded by findSystemLocale, else "".
std::string systemLocale();
// Looks the system locale up from the environment (LC_ALL, LC_MESSAGES,
// LANG; "C" and "POSIX" count as "en_US"), strips encoding and modifier
// ("nl_NL.UTF-8" gives "nl_NL"), records it and returns it.
std::string findSystemLocale();
// Replaces the recorded system locale; for tests.
void setSystemLocaleForTesting(std::optional<std::string> locale);

// The default locale, else the system locale.
std::string current();

}  // namespace tavrix::DefaultLocale
