#include "core/formatters/date_time_extension.h"

#include "core/formatters/date_format.h"
#include "core/values/date_time.h"

#include <algorithm>

namespace tavrix {

namespace {

const DateFormat& sharedShortDate() {
  static const DateFormat format("yyyy-MM-dd");
  return format;
}

const DateFormat& sharedShortTime() {
  static const DateFormat format = DateFormat::fromSkeleton("Hms");
  return format;
}

int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

namespace DateTimeExtension {

std::string toFormattedDate(const DateTime& dateTime) { return sharedShortDate().format(dateTime); }

std::string toFormattedTime(const DateTime& dateTime) { return sharedShortTime().format(dateTime); }

std::string toFormattedDateTime(const DateTime& dateTime) {
  return toFormattedDate(dateTime) + " " + toFormattedTime(dateTime);
}

std::string toPathSuitableString(const DateTime& dateTime) {
  std::string s = dateTime.toIso8601String();
  std::replace(s.begin(), s.end(), 'T', '_');
  std::replace(s.begin(), s.end(), ':', '-');
  std::replace(s.begin(), s.end(), '.', '-');
  return s;
}

int numberOfWeeksInYear(int year) {
  const DateTime december28 = DateTime::local(year, 12, 28);
  return floorDiv(december28.dayOfYear() - december28.weekday() + 10, 7);
}

int weekNumber(const DateTime& dateTime) {
  const int week = floorDiv(dateTime.dayOfYear() - dateTime.weekday() + 10, 7);
  if (week < 1) return numberOfWeeksInYear(dateTime.year() - 1);
  if (week > numberOfWeeksInYear(dateTime.year())) return 1;
  return week;
}

}  // namespace DateTimeExtension

namespace Date {

DateTime clone(const DateTime& dateTime) {
  return DateTime::fromMicrosecondsSinceEpoch(dateTime.microsecondsSinceEpoch(), dateTime.isUtc());
}

DateTime setHour(const DateTime& dateTime, int hour, int minute, int second, int millisecond, int microsecond) {
  return DateTime::local(dateTime.year(), dateTime.month(), dateTime.day(), hour, minute, second, millisecond,
                         microsecond);
}

DateTime startOfDay(const DateTime& dateTime) { return setHour(clone(dateTime), 0, 0, 0, 0, 0); }

DateTime endOfDay(const DateTime& dateTime) { return setHour(clone(dateTime), 23, 59, 59, 999, 999); }

}  // namespace Date

}  // namespace tavrix
