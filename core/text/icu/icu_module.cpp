// The module that links ICU (see core/text/icu_calls.h): every call of the
// program into ICU is made here. It depends on nothing of the program but
// that header.

#include "core/text/icu_calls.h"

#include <unicode/calendar.h>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <mutex>
#include <stdexcept>

namespace tavrix::icu {

namespace {

::icu::UnicodeString toUnicode(std::string_view s) {
  // The leading :: is needed, since a plain icu inside this namespace means tavrix::icu. The
  // length is passed along because a string_view need not end in a zero byte.
  return ::icu::UnicodeString::fromUTF8(::icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string fromUnicode(const ::icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

// Built on first use and then shared. Date patterns use this fixed locale, so their month and day
// names do not follow the default locale.
const ::icu::Locale& enUS() {
  static const ::icu::Locale locale("en", "US");
  return locale;
}

// ---- Text ----

std::u16string toUtf16(std::string_view utf8) {
  if (utf8.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  // The first call has no buffer and only measures: "é" is two bytes but one UTF-16 unit, an emoji
  // of four bytes needs two units. It reports a buffer overflow by design, so the status is reset
  // before the real conversion. Malformed bytes become U+FFFD instead of failing.
  u_strFromUTF8WithSub(nullptr, 0, &needed, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
  std::u16string out(static_cast<std::size_t>(needed), u'\0');
  status = U_ZERO_ERROR;
  // The buffer has exactly the measured length and no room for a terminator. ICU marks that with a
  // warning, which does not count as an error.
  u_strFromUTF8WithSub(out.data(), needed, nullptr, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr,
                       &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
    throw std::runtime_error("UTF-8 conversion failed");
  }
  return out;
}

std::string toUtf8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  // Measures first and converts second, like toUtf16. An unpaired surrogate becomes U+FFFD, which
  // takes three bytes in UTF-8.
  u_strToUTF8WithSub(nullptr, 0, &needed, utf16.data(), static_cast<int32_t>(utf16.size()), 0xFFFD, nullptr, &status);
  std::string out(static_cast<std::size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), needed, nullptr, utf16.data(), static_cast<int32_t>(utf16.size()), 0xFFFD, nullptr,
                     &status);
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING) {
    throw std::runtime_error("UTF-16 conversion failed");
  }
  return out;
}

std::string toUpper(std::string_view s) {
  ::icu::UnicodeString u = toUnicode(s);
  // The root locale keeps the result independent of the default locale; under Turkish rules "i"
  // would become a dotted capital. The text can grow: "ß" becomes "SS".
  u.toUpper(::icu::Locale::getRoot());
  return fromUnicode(u);
}

std::string toLower(std::string_view s) {
  ::icu::UnicodeString u = toUnicode(s);
  // Under the root locale "I" gives "i", where Turkish rules would give the dotless letter.
  u.toLower(::icu::Locale::getRoot());
  return fromUnicode(u);
}

std::string removeDiacritics(std::string_view s) {
  // Building the transliterator is costly: it is made once and shared. Its
  // transliterate() keeps no state between calls, but is guarded all the same.
  static std::mutex mutex;
  static std::unique_ptr<::icu::Transliterator> transliterator;
  ::icu::UnicodeString u = toUnicode(s);
  {
    std::lock_guard lock(mutex);
    if (!transliterator) {
      UErrorCode status = U_ZERO_ERROR;
      // NFD splits "é" into "e" and a combining accent, the middle rule drops the accent, and NFC
      // joins what can still be joined. Letters without such a decomposition, like "ø", stay as
      // they are.
      transliterator.reset(
          ::icu::Transliterator::createInstance("NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
      if (U_FAILURE(status) || !transliterator) {
        // Left null after a failure, so the next call tries to create it again.
        transliterator.reset();
        throw std::runtime_error("Cannot create the diacritics transliterator");
      }
    }
    transliterator->transliterate(u);
  }
  return fromUnicode(u);
}

bool isUpper(char32_t c) { return u_isupper(static_cast<UChar32>(c)); }
// Accepts decimal digits of every script, not just 0 to 9, so a true answer does not allow
// subtracting '0'.
bool isDigit(char32_t c) { return u_isdigit(static_cast<UChar32>(c)); }
bool isAlpha(char32_t c) { return u_isalpha(static_cast<UChar32>(c)); }

// ---- Locales ----

std::string canonicalLanguage(std::string_view locale) {
  // ICU wants a zero-terminated name, which a string_view does not promise. "nl_NL" gives "nl"; a
  // name ICU marks as bogus gives an empty text.
  const std::string name(locale);
  const ::icu::Locale canonical = ::icu::Locale::createCanonical(name.c_str());
  if (canonical.isBogus()) return {};
  return canonical.getLanguage();
}

// Changes ICU's default for the whole process. The functions here name their locale themselves, so
// casing and date patterns do not follow it.
void applyDefaultLocale(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  ::icu::Locale::setDefault(::icu::Locale(locale.c_str()), status);
}

// ---- Dates ----

// The proleptic Gregorian calendar, as the system's dates count.
void makeProleptic(::icu::Calendar& calendar) {
  if (auto* gregorian = dynamic_cast<::icu::GregorianCalendar*>(&calendar)) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU normally switches to the Julian calendar before October 1582. Moving the switch to 100
    // million days before 1970 applies Gregorian rules to all later dates.
    gregorian->setGregorianChange(-8.64e15, status);
  }
}

// Works in UTC on the wall-clock fields, so that what it writes always
// agrees with the fields given.
class IcuDateFormatter final : public DateFormatter {
 public:
  explicit IcuDateFormatter(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    formatter_ = std::make_unique<::icu::SimpleDateFormat>(toUnicode(pattern), enUS(), status);
    if (U_FAILURE(status)) throw std::invalid_argument("Invalid date pattern: " + std::string(pattern));
    // The calendar takes ownership of the zone it is given, and getGMT() returns a shared object,
    // hence the clone.
    std::unique_ptr<::icu::Calendar> calendar(
        ::icu::Calendar::createInstance(::icu::TimeZone::getGMT()->clone(), enUS(), status));
    if (U_FAILURE(status)) throw std::runtime_error("Cannot create a calendar");
    makeProleptic(*calendar);
    // The formatter becomes the owner, so the pointer is released and not freed a second time.
    formatter_->adoptCalendar(calendar.release());
  }

  std::string format(const DateFields& fields) const override {
    std::lock_guard lock(mutex_);  // ICU formatters are not safe for concurrent use
    // Each call fills its own copy, so the formatter's calendar keeps no fields of an earlier
    // date. The copy brings along the GMT zone and the Gregorian setting from the constructor.
    std::unique_ptr<::icu::Calendar> calendar(formatter_->getCalendar()->clone());
    // Drops the current time that a calendar starts with; otherwise fields not set below could
    // leak into the result.
    calendar->clear();
    if (fields.year <= 0) {
      calendar->set(UCAL_ERA, 0);  // BC: year 0 is 1 BC
      // Year 0 becomes 1 BC and year -43 becomes 44 BC, since the era has no year zero.
      calendar->set(UCAL_YEAR, 1 - fields.year);
    } else {
      calendar->set(UCAL_YEAR, fields.year);
    }
    // ICU counts months from 0, so January, 1 in the fields, is passed as 0.
    calendar->set(UCAL_MONTH, fields.month - 1);
    calendar->set(UCAL_DATE, fields.day);
    calendar->set(UCAL_HOUR_OF_DAY, fields.hour);
    calendar->set(UCAL_MINUTE, fields.minute);
    calendar->set(UCAL_SECOND, fields.second);
    calendar->set(UCAL_MILLISECOND, fields.millisecond);
    ::icu::UnicodeString out;
    ::icu::FieldPosition position;
    formatter_->format(*calendar, out, position);
    return fromUnicode(out);
  }

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<::icu::SimpleDateFormat> formatter_;
};

std::unique_ptr<DateFormatter> dateFormat(std::string_view pattern) {
  return std::make_unique<IcuDateFormatter>(pattern);
}

std::string bestDatePattern(std::string_view skeleton) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<::icu::DateTimePatternGenerator> generator(
      ::icu::DateTimePatternGenerator::createInstance(enUS(), status));
  if (U_FAILURE(status)) throw std::runtime_error("Cannot create a date pattern generator");
  // A skeleton names the wanted fields without order or punctuation: "yMMMd" gives "MMM d, y" in
  // US English.
  const ::icu::UnicodeString best = generator->getBestPattern(toUnicode(skeleton), status);
  if (U_FAILURE(status)) throw std::invalid_argument("Invalid date skeleton: " + std::string(skeleton));
  return fromUnicode(best);
}

// Formats a point in time in the host's zone, whereas IcuDateFormatter writes given fields
// unchanged.
class IcuMomentFormatter final : public MomentFormatter {
 public:
  explicit IcuMomentFormatter(std::string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    formatter_ = std::make_unique<::icu::SimpleDateFormat>(toUnicode(pattern), enUS(), status);
    if (U_FAILURE(status)) throw std::invalid_argument("Invalid date pattern: " + std::string(pattern));
    // The zone of the process (TZ), read when the formatter is made.
    formatter_->adoptTimeZone(::icu::TimeZone::detectHostTimeZone());
    // Cloned after the zone was set, so the calendar put back carries that zone as well.
    std::unique_ptr<::icu::Calendar> calendar(formatter_->getCalendar()->clone());
    makeProleptic(*calendar);
    formatter_->adoptCalendar(calendar.release());
  }

  std::string format(std::int64_t milliseconds) const override {
    ::icu::UnicodeString text;
    {
      std::lock_guard lock(mutex_);  // ICU formatters are not safe for concurrent use
      // UDate is a double counting milliseconds since 1970 in UTC; whole numbers up to 2^53 fit
      // exactly.
      formatter_->format(static_cast<UDate>(milliseconds), text);
    }
    return fromUnicode(text);
  }

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<::icu::SimpleDateFormat> formatter_;
};

std::unique_ptr<MomentFormatter> momentFormat(std::string_view pattern) {
  return std::make_unique<IcuMomentFormatter>(pattern);
}

// ---- Numbers ----

class IcuNumberFormatter final : public NumberFormatter {
 public:
  explicit IcuNumberFormatter(std::unique_ptr<::icu::NumberFormat> formatter) : formatter_(std::move(formatter)) {}

  std::string format(double amount) const override {
    ::icu::UnicodeString text;
    {
      std::lock_guard lock(mutex_);  // ICU formatters are not safe for concurrent use
      formatter_->format(amount, text);
    }
    return fromUnicode(text);
  }

 private:
  mutable std::mutex mutex_;
  std::unique_ptr<::icu::NumberFormat> formatter_;
};

// Gives null when ICU cannot make the format, unlike the date functions above, which throw.
std::unique_ptr<NumberFormatter> currencyFormat(std::string_view locale, bool grouping) {
  UErrorCode status = U_ZERO_ERROR;
  const ::icu::Locale where(std::string(locale).c_str());
  std::unique_ptr<::icu::NumberFormat> format(::icu::NumberFormat::createCurrencyInstance(where, status));
  if (U_FAILURE(status) || !format) return nullptr;
  if (auto* decimal = dynamic_cast<::icu::DecimalFormat*>(format.get())) {
    ::icu::DecimalFormatSymbols symbols(*decimal->getDecimalFormatSymbols());
    // Both symbols are emptied so that the amount appears without a currency sign or code. Spacing
    // that the locale's pattern holds is not touched here.
    symbols.setSymbol(::icu::DecimalFormatSymbols::kCurrencySymbol, ::icu::UnicodeString());
    symbols.setSymbol(::icu::DecimalFormatSymbols::kIntlCurrencySymbol, ::icu::UnicodeString());
    decimal->setDecimalFormatSymbols(symbols);
  }
  if (!grouping) format->setGroupingUsed(false);
  // Set after creation to override the currency's own number of decimals: 12.5 gets two, and so
  // does a currency that normally has none.
  format->setMinimumFractionDigits(2);
  format->setMaximumFractionDigits(2);
  return std::make_unique<IcuNumberFormatter>(std::move(format));
}

// ---- Calendars ----

CalendarSymbols calendarSymbols(std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  const ::icu::Locale where(std::string(locale).c_str());
  CalendarSymbols names;
  ::icu::DateFormatSymbols symbols(where, status);
  if (U_SUCCESS(status)) {
    int32_t count = 0;
    const ::icu::UnicodeString* months =
        symbols.getMonths(count, ::icu::DateFormatSymbols::STANDALONE, ::icu::DateFormatSymbols::WIDE);
    // Some calendars have a thirteenth month; at most twelve names are taken.
    for (int32_t i = 0; i < count && i < 12; ++i) names.months.push_back(fromUnicode(months[i]));
    // ICU counts the weekdays from 1, Sunday.
    const ::icu::UnicodeString* days =
        symbols.getWeekdays(count, ::icu::DateFormatSymbols::STANDALONE, ::icu::DateFormatSymbols::SHORT);
    // Starts with Monday (2) and ends with Sunday (1). Index 0 of ICU's array is not a weekday and
    // is left out.
    for (int32_t i : {2, 3, 4, 5, 6, 7, 1}) {
      if (i < count) names.weekdays.push_back(fromUnicode(days[i]));
    }
  }
  // Reset so that a failure to load the names does not also prevent finding the first weekday.
  status = U_ZERO_ERROR;
  std::unique_ptr<::icu::Calendar> calendar(::icu::Calendar::createInstance(where, status));
  if (U_SUCCESS(status) && calendar) {
    const int sundayFirst = calendar->getFirstDayOfWeek(status);  // 1 Sunday .. 7 Saturday
    // Renumbers to 1 for Monday up to 7 for Sunday, matching the order of the names: ICU's 1 gives
    // 7, 2 gives 1 and 7 gives 6.
    names.firstWeekday = sundayFirst == 1 ? 7 : sundayFirst - 1;
  }
  return names;
}

std::optional<std::string> longDate(double utcMilliseconds, std::string_view locale) {
  UErrorCode status = U_ZERO_ERROR;
  const ::icu::Locale where(std::string(locale).c_str());
  std::unique_ptr<::icu::DateFormat> format(::icu::DateFormat::createInstanceForSkeleton("yMMMEd", where, status));
  if (U_FAILURE(status) || !format) return std::nullopt;
  // Keeps the day from shifting with the host's zone: 0 milliseconds is 1 January 1970, but would
  // show as 31 December in a zone west of Greenwich.
  format->setTimeZone(*::icu::TimeZone::getGMT());
  ::icu::UnicodeString text;
  format->format(utcMilliseconds, text);
  return fromUnicode(text);
}

}  // namespace

}  // namespace tavrix::icu

// The C linkage and default visibility export the function under its plain name, so it can be
// looked up in the loaded module.
extern "C" __attribute__((visibility("default"))) const tavrix::icu::Calls* tavrix_icu_calls() {
  namespace m = tavrix::icu;
  // The table is filled once, on the first call, even with several threads. Callers share it
  // through the pointer and must not free it or use it after the module is unloaded.
  static const m::Calls calls = [] {
    m::Calls c;
    // Records the size of the table as this module was built, which a caller can compare with its
    // own.
    c.size = sizeof(m::Calls);
    c.toUtf16 = m::toUtf16;
    c.toUtf8 = m::toUtf8;
    c.toUpper = m::toUpper;
    c.toLower = m::toLower;
    c.removeDiacritics = m::removeDiacritics;
    c.isUpper = m::isUpper;
    c.isDigit = m::isDigit;
    c.isAlpha = m::isAlpha;
    c.canonicalLanguage = m::canonicalLanguage;
    c.setDefaultLocale = m::applyDefaultLocale;
    c.dateFormat = m::dateFormat;
    c.bestDatePattern = m::bestDatePattern;
    c.momentFormat = m::momentFormat;
    c.currencyFormat = m::currencyFormat;
    c.calendarSymbols = m::calendarSymbols;
    c.longDate = m::longDate;
    return c;
  }();
  return &calls;
}
