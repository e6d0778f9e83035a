#pragma once

// The program's calls into ICU. They are compiled into a module of the
// project's own (libtavrix_icu.so, built beside the program and installed
// with it), which links ICU and is opened when one of them is first made: a
// start that formats nothing and maps no text beyond ASCII neither loads
// ICU's three libraries nor relocates them, and the dynamic loader does not
// search their tables for every other name the program binds. ICU's C++
// interface cannot be bound by name; the module's single entry hands over
// this table instead. Nothing here includes an ICU header.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix::icu {

// The wall-clock fields of a date-time (month and day from 1).
struct DateFields {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// A date pattern with English (United States) symbols over the proleptic
// Gregorian calendar, writing the fields as given (no time zone). Safe for
// concurrent use.
class DateFormatter {
 public:
  virtual ~DateFormatter() = default;
  virtual std::string format(const DateFields& fields) const = 0;
};

// A date pattern with English (United States) symbols in the process's time
// zone, read when it was made. Safe for concurrent use.
class MomentFormatter {
 public:
  virtual ~MomentFormatter() = default;
  virtual std::string format(std::int64_t milliseconds) const = 0;
};

// A locale's currency pattern without a currency symbol or name, with two
// decimals. Safe for concurrent use.
class NumberFormatter {
 public:
  virtual ~NumberFormatter() = default;
  virtual std::string format(double amount) const = 0;
};

// The names of a locale's calendar.
struct CalendarSymbols {
  std::vector<std::string> months;    // stand-alone, wide, January first
  std::vector<std::string> weekdays;  // stand-alone, short, Monday first
  int firstWeekday = 0;               // 1 Monday to 7 Sunday; 0 where unknown
};

struct Calls {
  // sizeof(Calls) of the module, which must be the program's.
  std::size_t size = 0;

  // UTF-8 and UTF-16, ill-formed input replaced by U+FFFD.
  std::u16string (*toUtf16)(std::string_view utf8) = nullptr;
  std::string (*toUtf8)(std::u16string_view utf16) = nullptr;
  // Full case mapping of the root locale.
  std::string (*toUpper)(std::string_view text) = nullptr;
  std::string (*toLower)(std::string_view text) = nullptr;
  // Decomposed, the non-spacing marks removed, composed again.
  std::string (*removeDiacritics)(std::string_view text) = nullptr;
  // General categories of a code point.
  bool (*isUpper)(char32_t c) = nullptr;
  bool (*isDigit)(char32_t c) = nullptr;
  bool (*isAlpha)(char32_t c) = nullptr;

  // The language of the canonical form of a locale name; "" where the name
  // is no locale.
  std::string (*canonicalLanguage)(std::string_view locale) = nullptr;
  // ICU's default locale.
  void (*setDefaultLocale)(const std::string& locale) = nullptr;

  // Throws std::invalid_argument for a pattern that ICU rejects.
  std::unique_ptr<DateFormatter> (*dateFormat)(std::string_view pattern) = nullptr;
  // The English (United States) pattern that best fits a skeleton ("yMMMd");
  // throws std::invalid_argument for an invalid skeleton.
  std::string (*bestDatePattern)(std::string_view skeleton) = nullptr;
  // Throws std::invalid_argument for a pattern that ICU rejects.
  std::unique_ptr<MomentFormatter> (*momentFormat)(std::string_view pattern) = nullptr;
  // Null where ICU has no currency pattern for the locale.
  std::unique_ptr<NumberFormatter> (*currencyFormat)(std::string_view locale, bool grouping) = nullptr;

  CalendarSymbols (*calendarSymbols)(std::string_view locale) = nullptr;
  // The day at that moment (UTC) as the locale writes it with the skeleton
  // "yMMMEd"; none where the locale has no such format.
  std::optional<std::string> (*longDate)(double utcMilliseconds, std::string_view locale) = nullptr;
};

// The module's calls, the module opened on the first of them. Throws
// std::runtime_error (logged once) where it cannot be opened.
const Calls& calls();

// Sets ICU's default locale: at once where the module is open, else as it
// opens.
void setDefaultLocale(const std::string& locale);

}  // namespace tavrix::icu

// The module's entry, bound by name.
extern "C" const tavrix::icu::Calls* tavrix_icu_calls();
