/*
 * Checks how timestamps, dates and empty values are turned into text, and how ISO weeks and day
 * bounds are computed. The mixin takes milliseconds since the epoch and shows them in the local
 * zone, while the DateTime helpers print the fields of the value in its own zone. The expected
 * texts therefore depend on the time zone set by the test main.
 */
#include "core/formatters/date_time_extension.h"
#include "core/formatters/zq_formatters_mixin.h"
#include "core/values/date_time.h"
#include "core/values/errors.h"

#include <gtest/gtest.h>

// The test main pins TZ=Europe/Amsterdam.
namespace tavrix {
namespace {

// Gives the mixin a concrete type, so that its methods can be called on an object.
class Formatters : public ZQFormattersMixin {};

// The two instants cover both offsets of the zone: winter adds one hour to 14:07:09, summer adds
// two to 12:00.
constexpr std::int64_t kWinter = 1709647629123;  // 2024-03-05T14:07:09.123Z, CET
constexpr std::int64_t kSummer = 1719835200000;  // 2024-07-01T12:00:00.000Z, CEST

TEST(ZQFormattersMixin, EmptyMarks) {
  const Formatters f;
  EXPECT_EQ(f.formatEmpty(std::nullopt), "--");
  EXPECT_EQ(f.formatEmpty(""), "--");
  // A blank is not treated as empty; only an absent or zero-length text gets the mark.
  EXPECT_EQ(f.formatEmpty(" "), " ");
  EXPECT_EQ(f.formatEmpty("x"), "x");
  EXPECT_EQ(f.formatEmpty(std::int64_t{0}), "0");
  EXPECT_EQ(f.formatEmpty(2.0), "2.0");
  EXPECT_EQ(f.nullForEmpty("--"), std::nullopt);
  // The word "null" is read as absent too, along with the mark and the empty text.
  EXPECT_EQ(f.nullForEmpty("null"), std::nullopt);
  EXPECT_EQ(f.nullForEmpty(""), std::nullopt);
  EXPECT_EQ(f.nullForEmpty(std::nullopt), std::nullopt);
  EXPECT_EQ(f.nullForEmpty("0"), "0");
}

TEST(ZQFormattersMixin, TimestampsInTheLocalZone) {
  const Formatters f;
  struct Case {
    std::string actual;
    const char* expected;
  } cases[] = {
      {f.formatDateTime(0), "--"},
      {f.formatDateTime(-5), "--"},
      {f.formatDateTime(1), "1970-01-01 - 01:00:00"},
      {f.formatDateTime(kWinter + 0.9), "2024-03-05 - 15:07:09"},
      {f.formatDateTime(kSummer), "2024-07-01 - 14:00:00"},
      {f.formatDate(0), "--"},
      {f.formatDate(kWinter), "2024-03-05"},
      {f.formatTime(0), "--"},
      {f.formatTime(0.5), "01:00:00"},  // above 0, then truncated
      {f.formatTime(kWinter), "15:07:09"},
      {f.formatTime(kSummer), "14:00:00"},
      {f.formatTimestamp(0), "--"},
      {f.formatTimestamp(1), "1970-01-01 01:00:00.001"},
      {f.formatTimestamp(kWinter), "2024-03-05 15:07:09.123"},
  };
  // Zero and negative timestamps mean "no time" and give the mark, so 1 ms is the earliest one
  // shown here. Fractions of a millisecond are dropped.
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
  EXPECT_EQ(f.shortTimeFormatter().pattern(), "HH:mm:ss");
  EXPECT_THROW(f.formatDateTime(9e15), RangeError);
  // One millisecond beyond the limit of 8.64e15, which is 100 million days from the epoch.
  EXPECT_THROW(f.formatDate(8'640'000'000'000'001), RangeError);
}

TEST(DateTimeExtension, TextsOfADateTimeInItsOwnZone) {
  const DateTime local = DateTime::local(2024, 3, 5, 14, 7, 9, 123);
  EXPECT_EQ(DateTimeExtension::toFormattedDate(local), "2024-03-05");
  EXPECT_EQ(DateTimeExtension::toFormattedTime(local), "14:07:09");
  EXPECT_EQ(DateTimeExtension::toFormattedDateTime(local), "2024-03-05 14:07:09");
  EXPECT_EQ(DateTimeExtension::toFormattedDateTime(DateTime::utc(2024, 3, 5, 23, 30)), "2024-03-05 23:30:00");
  EXPECT_EQ(DateTimeExtension::toPathSuitableString(local), "2024-03-05_14-07-09-123");
  // Microseconds are appended only when they aren't zero, and a UTC value ends in "Z". Dashes
  // replace the colons, which some file systems refuse.
  EXPECT_EQ(DateTimeExtension::toPathSuitableString(DateTime::local(2024, 3, 5, 14, 7, 9, 123, 456)),
            "2024-03-05_14-07-09-123456");
  EXPECT_EQ(DateTimeExtension::toPathSuitableString(DateTime::utc(2024, 3, 5, 14, 7, 9, 123)),
            "2024-03-05_14-07-09-123Z");
}

TEST(DateTimeExtension, IsoWeeks) {
  struct Case {
    DateTime date;
    int week;
  } cases[] = {{DateTime::local(2021, 1, 1), 53},  {DateTime::local(2018, 12, 31), 1},
               {DateTime::local(2020, 12, 31), 53}, {DateTime::local(2024, 3, 5), 10},
               {DateTime::local(2024, 1, 1), 1},    {DateTime::local(2022, 1, 2), 52},
               {DateTime::utc(2021, 1, 3, 23, 30), 53}};
  // A week belongs to the year of its Thursday: 1 January 2021 is a Friday, so it falls in week 53
  // of 2020. The UTC row is Sunday 23:30, already Monday in Amsterdam, and must still count as
  // week 53.
  for (const auto& c : cases) EXPECT_EQ(DateTimeExtension::weekNumber(c.date), c.week) << c.date.toString();
  EXPECT_EQ(DateTimeExtension::numberOfWeeksInYear(2020), 53);
  EXPECT_EQ(DateTimeExtension::numberOfWeeksInYear(2021), 52);
  EXPECT_EQ(DateTimeExtension::numberOfWeeksInYear(2026), 53);
}

TEST(DateExtension, DayBounds) {
  const DateTime lateUtc = DateTime::utc(2024, 3, 5, 22, 30);
  const DateTime start = Date::startOfDay(lateUtc);
  const DateTime end = Date::endOfDay(lateUtc);
  EXPECT_FALSE(start.isUtc());
  EXPECT_EQ(start, DateTime::local(2024, 3, 5));
  EXPECT_EQ(end, DateTime::local(2024, 3, 5, 23, 59, 59, 999, 999));
  EXPECT_EQ(Date::clone(lateUtc), lateUtc);
  // The zone flag must survive the copy, not just the instant.
  EXPECT_TRUE(Date::clone(lateUtc).isUtc());
  // Clocks jump from 02:00 to 03:00 on this day, so 02:30 does not exist and moves on to 03:30.
  EXPECT_EQ(Date::setHour(DateTime::local(2024, 3, 31, 18), 2, 30, 0, 0, 0).toString(), "2024-03-31 03:30:00.000");
}

}  // namespace
}  // namespace tavrix
