#include "core/formatters/date_format.h"

#include "core/values/date_time.h"

#include <unicode/calendar.h>
#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <mutex>
#include <stdexcept>

namespace tavrix {

namespace {

const icu::Locale& enUS() {
  static const icu::Locale locale("en", "US");
  return locale;
}

std::string toUtf8(const icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace

// The formatter works in UTC on the wall-clock fields of the date-time, so that
// what it writes always agrees with the date-time's own calendar fields.
struct DateFormat::Impl {
  std::mutex mutex;  // ICU formatters are not safe for concurrent use
  std::unique_ptr<icu::SimpleDateFormat> formatter;
  std::unique_ptr<icu::Calendar> calendar;
};

DateFormat::DateFormat(std::string_view pattern) : pattern_(pattern), impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString icuPattern =
      icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
  impl_->formatter = std::make_unique<icu::SimpleDateFormat>(icuPattern, enUS(), status);
  if (U_FAILURE(status)) throw std::invalid_argument("Invalid date pattern: " + pattern_);
  impl_->calendar.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), enUS(), status));
  if (U_FAILURE(status)) throw std::runtime_error("Cannot create a calendar");
  // Proleptic Gregorian calendar, as the date-times count.
  if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(impl_->calendar.get())) {
    gregorian->setGregorianChange(-8.64e15, status);
  }
  impl_->formatter->adoptCalendar(impl_->calendar->clone());
}

DateFormat DateFormat::fromSkeleton(std::string_view skeleton) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(enUS(), status));
  if (U_FAILURE(status)) throw std::runtime_error("Cannot create a date pattern generator");
  const icu::UnicodeString best = generator->getBestPattern(
      icu::UnicodeString::fromUTF8(icu::StringPiece(skeleton.data(), static_cast<int32_t>(skeleton.size()))), status);
  if (U_FAILURE(status)) throw std::invalid_argument("Invalid date skeleton: " + std::string(skeleton));
  return DateFormat(toUtf8(best));
}

DateFormat::DateFormat(DateFormat&&) noexcept = default;
DateFormat& DateFormat::operator=(DateFormat&&) noexcept = default;
DateFormat::~DateFormat() = default;

std::string DateFormat::format(const DateTime& dateTime) const {
  std::lock_guard lock(impl_->mutex);
  icu::Calendar& calendar = *impl_->formatter->getCalendar()->clone();
  std::unique_ptr<icu::Calendar> owner(&calendar);
  calendar.clear();
  const int year = dateTime.year();
  if (year <= 0) {
    calendar.set(UCAL_ERA, 0);  // BC: year 0 is 1 BC
    calendar.set(UCAL_YEAR, 1 - year);
  } else {
    calendar.set(UCAL_YEAR, year);
  }
  calendar.set(UCAL_MONTH, dateTime.month() - 1);
  calendar.set(UCAL_DATE, dateTime.day());
  calendar.set(UCAL_HOUR_OF_DAY, dateTime.hour());
  calendar.set(UCAL_MINUTE, dateTime.minute());
  calendar.set(UCAL_SECOND, dateTime.second());
  calendar.set(UCAL_MILLISECOND, dateTime.millisecond());
  icu::UnicodeString out;
  icu::FieldPosition position;
  impl_->formatter->format(calendar, out, position);
  return toUtf8(out);
}

}  // namespace tavrix
