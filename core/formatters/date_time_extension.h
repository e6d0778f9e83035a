#pragma once

// Date and time texts of a date-time, ISO-8601 week numbers, and day bounds.
// Nothing is converted between zones: a date-time's fields are read in its own zone.

#include <string>

namespace tavrix {

class DateTime;

namespace DateTimeExtension {
std::string toFormattedDate(const DateTime& dateTime);      // 2024-03-05
std::string toFormattedTime(const DateTime& dateTime);      // 14:07:09
std::string toFormattedDateTime(const DateTime& dateTime);  // 2024-03-05 14:07:09
// The ISO-8601 text with "T" to "_", ":" and "." to "-": 2024-03-05_14-07-09-123.
std::string toPathSuitableString(const DateTime& dateTime);
// ISO-8601 week number, 1 to 53.
int weekNumber(const DateTime& dateTime);
// ISO-8601 weeks of a year, 52 or 53.
int numberOfWeeksInYear(int year);
}  // namespace DateTimeExtension

namespace Date {
DateTime clone(const DateTime& dateTime);
// A local date-time on the date-time's calendar day at the given time of day.
DateTime setHour(const DateTime& dateTime, int hour, int minute, int second, int millisecond, int microsecond);
DateTime startOfDay(const DateTime& dateTime);
DateTime endOfDay(const DateTime& dateTime);
}  // namespace Date

}  // namespace tavrix
