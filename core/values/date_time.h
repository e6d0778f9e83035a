#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

// An instant with microsecond resolution and a flag that says whether its
// calendar fields are read in UTC or in the local time zone. Two date-times are
// equal when they name the same instant with the same flag.
class DateTime {
 public:
  // Limit of the supported range: plus or minus 8,640,000,000,000,000 ms.
  static constexpr std::int64_t kMaxMilliseconds = 8'640'000'000'000'000;

  DateTime() = default;

  static DateTime fromMillisecondsSinceEpoch(std::int64_t ms, bool isUtc = false);
  static DateTime fromMicrosecondsSinceEpoch(std::int64_t us, bool isUtc = false);
  static DateTime now();
  // Builds from calendar fields, read in UTC or in the local zone; fields out of
  // range roll over into the next larger unit (month 13 is January next year).
  // A date outside the supported range throws RangeError.
  static DateTime utc(int year, int month = 1, int day = 1, int hour = 0, int minute = 0, int second = 0,
                      int millisecond = 0, int microsecond = 0);
  static DateTime local(int year, int month = 1, int day = 1, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0, int microsecond = 0);

  // ISO-8601 reader: "2024-03-05", "2024-03-05T14:07:09.123", "2024-03-05 14:07",
  // "20240305T140709Z", "2024-03-05T14:07:09+01:00" and the like. A text
  // without zone gives a local time, "Z" or an offset a UTC time. A date
  // outside the supported range is not read.
  static std::optional<DateTime> tryParse(std::string_view text);
  // As tryParse; throws FormatException for a text it cannot read.
  static DateTime parse(std::string_view text);

  std::int64_t millisecondsSinceEpoch() const;  // floor division of the microseconds
  std::int64_t microsecondsSinceEpoch() const { return us_; }
  bool isUtc() const { return utc_; }

  DateTime toUtc() const { return fromMicrosecondsSinceEpoch(us_, true); }
  DateTime toLocal() const { return fromMicrosecondsSinceEpoch(us_, false); }

  // Calendar fields in the date-time's own zone.
  int year() const;
  int month() const;        // 1 to 12
  int day() const;          // 1 to 31
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  int microsecond() const;  // 0 to 999, beyond the millisecond
  int weekday() const;      // Monday 1 to Sunday 7
  int dayOfYear() const;    // 1 to 366
  // Offset of the zone from UTC in seconds at this instant (0 for UTC).
  int zoneOffsetSeconds() const;

  // 2024-03-05T14:07:09.123, three more digits when the microseconds are not
  // zero, Z for a UTC time; a year outside 0..9999 has a sign and six digits.
  std::string toIso8601String() const;
  // The same with a blank in place of the T: 2024-03-05 14:07:09.123
  std::string toString() const;

  bool operator==(const DateTime& other) const = default;
  bool isBefore(const DateTime& other) const { return us_ < other.us_; }
  bool isAfter(const DateTime& other) const { return us_ > other.us_; }

 private:
  struct Fields {
    int year, month, day, hour, minute, second, millisecond, microsecond, weekday, dayOfYear, offset;
  };
  Fields fields() const;

  std::int64_t us_ = 0;
  bool utc_ = false;
};

}  // namespace tavrix
