/*
 * Converts between an instant, held as microseconds since 1970 with a UTC flag, and calendar
 * fields or ISO text. UTC fields are computed here with day-number arithmetic, while local fields
 * go through mktime and localtime_r and so follow the time zone of the process. The building
 * functions end in fromMicrosecondsSinceEpoch, which enforces the supported range. Divisions of
 * the instant round down, so that times before 1970 split into fields correctly.
 */
#include "core/values/date_time.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "core/values/errors.h"

namespace tavrix {
namespace {

constexpr std::int64_t kUsPerSecond = 1'000'000;
constexpr std::int64_t kMaxMicroseconds = DateTime::kMaxMilliseconds * 1000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // C++ division rounds towards zero; this step makes it round down, so -1 over 1000 gives -1
  // instead of 0.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date; month and day may lie
// outside their ranges and roll over.
int daysInMonth(std::int64_t year, int month) {
  // The month is an index here and must be 1 to 12. tryParse tests it earlier in the same
  // condition, so a bad month never reaches this table.
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  // Moves whole years out of the month: month 13 of 2024 becomes month 1 of 2025, and month 0
  // becomes month 12 of 2023.
  y += floorDiv(m - 1, 12);
  m = m - 1 - floorDiv(m - 1, 12) * 12 + 1;
  // The year is counted from March, which puts the leap day at its very end; January and February
  // belong to the year before.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = floorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  // Days since 1 March: the fraction 153/5 reproduces the pattern of 31 and 30 day months, giving
  // 0 for March, 31 for April and 61 for May.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days. The last term moves the zero point from 1 March of year 0
  // to 1970-01-01.
  return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil. For z = 0 the era is 4, the day of the era 135080, the year of the
// era 369 and the day since March 306, which gives 1 January 1970.
void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // Takes out the leap days that have passed, so that dividing by 365 cannot run ahead into the
  // next year.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = yoe + era * 400;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

// seconds * 1,000,000 + extraUs, checked before it is computed: seconds
// outside the supported range throw RangeError. extraUs is a few seconds'
// worth at most (the sub-second fields), far below what could overflow.
std::int64_t microseconds(std::int64_t seconds, std::int64_t extraUs) {
  // One second of slack, because the exact limit is checked in fromMicrosecondsSinceEpoch once the
  // fraction has been added.
  constexpr std::int64_t kMaxSeconds = kMaxMicroseconds / kUsPerSecond + 1;
  if (seconds > kMaxSeconds || seconds < -kMaxSeconds) throw RangeError("DateTime out of range");
  return seconds * kUsPerSecond + extraUs;
}

// Pads with zeros on the left; a longer value is written whole. The value must not be negative,
// since the zeros would land before its minus sign.
void append(std::string& out, std::int64_t value, int width) {
  std::array<char, 24> buf{};
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
  const int len = static_cast<int>(end - buf.data());
  for (int i = len; i < width; ++i) out += '0';
  out.append(buf.data(), end);
}

}  // namespace

DateTime DateTime::fromMicrosecondsSinceEpoch(std::int64_t us, bool isUtc) {
  if (us > kMaxMicroseconds || us < -kMaxMicroseconds) throw RangeError("DateTime out of range");
  DateTime d;
  d.us_ = us;
  d.utc_ = isUtc;
  return d;
}

DateTime DateTime::fromMillisecondsSinceEpoch(std::int64_t ms, bool isUtc) {
  // Tested before the multiplication, which could overflow for a large input.
  if (ms > kMaxMilliseconds || ms < -kMaxMilliseconds) throw RangeError("DateTime out of range");
  return fromMicrosecondsSinceEpoch(ms * 1000, isUtc);
}

DateTime DateTime::now() {
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return fromMicrosecondsSinceEpoch(us, false);
}

DateTime DateTime::utc(int year, int month, int day, int hour, int minute, int second, int millisecond,
                       int microsecond) {
  // Hours, minutes and seconds are simply added up, so hour 25 lands at 1 o'clock on the next day.
  const std::int64_t seconds =
      daysFromCivil(year, month, day) * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
  return fromMicrosecondsSinceEpoch(microseconds(seconds, std::int64_t{millisecond} * 1000 + microsecond), true);
}

DateTime DateTime::local(int year, int month, int day, int hour, int minute, int second, int millisecond,
                         int microsecond) {
  // Sub-second parts are added after the zone conversion, so that they roll
  // over without mktime's help.
  std::int64_t extraUs = std::int64_t{millisecond} * 1000 + microsecond;
  // Rounding down leaves 0 to 999999 microseconds: a millisecond of -1 becomes one second less and
  // 999000 microseconds.
  std::int64_t extraSeconds = floorDiv(extraUs, kUsPerSecond);
  extraUs -= extraSeconds * kUsPerSecond;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = static_cast<int>(second + extraSeconds);
  // Leaves it to mktime to find out whether summer time applies on that date.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  return fromMicrosecondsSinceEpoch(microseconds(static_cast<std::int64_t>(t), extraUs), false);
}

std::int64_t DateTime::millisecondsSinceEpoch() const { return floorDiv(us_, 1000); }

DateTime::Fields DateTime::fields() const {
  Fields f{};
  const std::int64_t seconds = floorDiv(us_, kUsPerSecond);
  // Lies in 0 to 999999 before 1970 too: an instant of -1 microsecond is second -1 with 999999
  // microseconds.
  const std::int64_t subUs = us_ - seconds * kUsPerSecond;
  f.millisecond = static_cast<int>(subUs / 1000);
  f.microsecond = static_cast<int>(subUs % 1000);
  if (utc_) {
    const std::int64_t days = floorDiv(seconds, 86400);
    const std::int64_t secOfDay = seconds - days * 86400;
    civilFromDays(days, f.year, f.month, f.day);
    f.hour = static_cast<int>(secOfDay / 3600);
    f.minute = static_cast<int>(secOfDay / 60 % 60);
    f.second = static_cast<int>(secOfDay % 60);
    // Counts from Monday as 0. Adding 7 keeps the sum positive for days before 1970; day 0 gives
    // 3, hence weekday 4.
    const std::int64_t wd = (days % 7 + 7 + 3) % 7;  // 1970-01-01 was a Thursday
    f.weekday = static_cast<int>(wd) + 1;
    f.dayOfYear = static_cast<int>(days - daysFromCivil(f.year, 1, 1)) + 1;
    f.offset = 0;
  } else {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    f.year = tm.tm_year + 1900;
    f.month = tm.tm_mon + 1;
    f.day = tm.tm_mday;
    f.hour = tm.tm_hour;
    f.minute = tm.tm_min;
    f.second = tm.tm_sec;
    // The C library numbers Sunday 0, whereas weekday() runs from Monday 1 to Sunday 7.
    f.weekday = tm.tm_wday == 0 ? 7 : tm.tm_wday;
    f.dayOfYear = tm.tm_yday + 1;
    f.offset = static_cast<int>(tm.tm_gmtoff);
  }
  return f;
}

// Each of these accessors computes all the fields anew, including a time zone lookup for a local
// time. Code in this class that needs several calls fields() once, as toIso8601String does.
int DateTime::year() const { return fields().year; }
int DateTime::month() const { return fields().month; }
int DateTime::day() const { return fields().day; }
int DateTime::hour() const { return fields().hour; }
int DateTime::minute() const { return fields().minute; }
int DateTime::second() const { return fields().second; }
int DateTime::millisecond() const { return fields().millisecond; }
int DateTime::microsecond() const { return fields().microsecond; }
int DateTime::weekday() const { return fields().weekday; }
int DateTime::dayOfYear() const { return fields().dayOfYear; }
int DateTime::zoneOffsetSeconds() const { return fields().offset; }

std::string DateTime::toIso8601String() const {
  const Fields f = fields();
  std::string out;
  out.reserve(32);
  if (f.year >= 0 && f.year <= 9999) {
    append(out, f.year, 4);
  } else {
    out += f.year < 0 ? '-' : '+';
    // The sign is already written, so only the size of the year follows: -5 gives "-000005" and
    // 10000 gives "+010000".
    append(out, std::abs(f.year), 6);
  }
  out += '-';
  append(out, f.month, 2);
  out += '-';
  append(out, f.day, 2);
  out += 'T';
  append(out, f.hour, 2);
  out += ':';
  append(out, f.minute, 2);
  out += ':';
  append(out, f.second, 2);
  out += '.';
  append(out, f.millisecond, 3);
  // Follows the milliseconds directly, so 123 and 456 read as ".123456".
  if (f.microsecond != 0) append(out, f.microsecond, 3);
  if (utc_) out += 'Z';
  return out;
}

std::string DateTime::toString() const {
  std::string s = toIso8601String();
  const std::size_t t = s.find('T');
  if (t != std::string::npos) s[t] = ' ';
  return s;
}

std::optional<DateTime> DateTime::tryParse(std::string_view text) {
  // [+-]YYYY[YY]-?MM-?DD([ T]HH(:?MM(:?SS([.,]f+)?)?)?( ?[zZ]| ?[+-]HH(:?MM)?)?)?
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto isDigit = [&](std::size_t at) { return at < n && text[at] >= '0' && text[at] <= '9'; };
  // A run of `count` decimal digits (at most six: a year, a month, a time
  // part), each checked as it is added, so that the value stays within
  // 0..999999; a time is read for every record that arrives.
  auto takeDigits = [&](std::size_t count) -> std::optional<std::int64_t> {
    std::int64_t v = 0;
    for (std::size_t k = 0; k < count; ++k) {
      if (!isDigit(i + k)) return std::nullopt;
      v = v * 10 + (text[i + k] - '0');
    }
    i += count;
    return v;
  };

  bool negativeYear = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negativeYear = text[i] == '-';
    ++i;
  }
  std::size_t yearDigits = 0;
  while (isDigit(i + yearDigits)) ++yearDigits;
  // The year takes 4 to 6 digits; with no separators the date part has 8 to 10.
  std::size_t take = yearDigits;
  // A dash ends the year, so the whole run of digits before it is the year.
  if (i + yearDigits < n && text[i + yearDigits] == '-') {
    take = yearDigits;
  } else {
    // Without a dash the last four digits are month and day: "20240305" leaves 4 for the year. A
    // run of 7 stays whole and is refused below.
    take = yearDigits >= 4 + 4 ? yearDigits - 4 : yearDigits;
  }
  if (take < 4 || take > 6) return std::nullopt;
  auto year = takeDigits(take);
  if (!year) return std::nullopt;
  if (i < n && text[i] == '-') ++i;
  auto month = takeDigits(2);
  if (!month) return std::nullopt;
  if (i < n && text[i] == '-') ++i;
  auto day = takeDigits(2);
  if (!day) return std::nullopt;

  std::int64_t hour = 0, minute = 0, second = 0, fractionUs = 0;
  bool isUtc = false;
  std::int64_t offsetMinutes = 0, offsetHourPart = 0, offsetMinutePart = 0;
  if (i < n) {
    if (text[i] != ' ' && text[i] != 'T') return std::nullopt;
    ++i;
    auto h = takeDigits(2);
    if (!h) return std::nullopt;
    hour = *h;
    // A colon counts only with a digit after it. In "14:" it is left in place, and the zone part
    // then refuses it.
    auto minutesAhead = [&]() { return isDigit(i) || (i < n && text[i] == ':' && isDigit(i + 1)); };
    if (minutesAhead()) {
      if (text[i] == ':') ++i;
      auto m = takeDigits(2);
      if (!m) return std::nullopt;
      minute = *m;
      if (minutesAhead()) {
        if (text[i] == ':') ++i;
        auto s = takeDigits(2);
        if (!s) return std::nullopt;
        second = *s;
        if (i < n && (text[i] == '.' || text[i] == ',') && isDigit(i + 1)) {
          ++i;
          std::int64_t digits = 0;
          // The weight of the first decimal in microseconds, so ".5" gives 500000 and ".123" gives
          // 123000. Digits after the sixth are read past and dropped, not rounded.
          std::int64_t scale = 100000;
          while (isDigit(i)) {
            if (digits < 6) {
              fractionUs += (text[i] - '0') * scale;
              scale /= 10;
            }
            ++digits;
            ++i;
          }
        }
      }
    }
    if (i < n) {
      // A blank must be followed by a zone; a text that ends in a blank is refused.
      if (text[i] == ' ') ++i;
      if (i < n && (text[i] == 'z' || text[i] == 'Z')) {
        ++i;
        isUtc = true;
      } else if (i < n && (text[i] == '+' || text[i] == '-')) {
        const bool negative = text[i] == '-';
        ++i;
        auto oh = takeDigits(2);
        if (!oh) return std::nullopt;
        std::int64_t om = 0;
        if (i < n && text[i] == ':') ++i;
        if (isDigit(i)) {
          auto m = takeDigits(2);
          if (!m) return std::nullopt;
          om = *m;
        }
        // Kept apart for the range check below, as the total would hide a bad part: "+00:90" adds
        // up to the same 90 minutes as "+01:30".
        offsetHourPart = *oh;
        offsetMinutePart = om;
        // The sign covers both parts, so "-01:30" is -90 minutes.
        offsetMinutes = (*oh * 60 + om) * (negative ? -1 : 1);
        isUtc = true;
      } else {
        return std::nullopt;
      }
    }
    // Anything left after the time or zone makes the whole text unreadable.
    if (i != n) return std::nullopt;
  }

  const std::int64_t y = negativeYear ? -*year : *year;
  // A text names a real moment: a field out of its range (month 13, 30
  // February, 25 o'clock, minute 61) is refused, not rolled over.
  if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(y, static_cast<int>(*month)) || hour > 23 ||
      minute > 59 || second > 59 || offsetHourPart > 23 || offsetMinutePart > 59) {
    return std::nullopt;
  }
  try {
    if (isUtc) {
      // The offset is subtracted to reach UTC: 14:07 at +01:00 is 13:07. The offset itself is not
      // kept in the result.
      const std::int64_t seconds =
          daysFromCivil(y, *month, *day) * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
      return fromMicrosecondsSinceEpoch(microseconds(seconds, fractionUs), true);
    }
    return local(static_cast<int>(y), static_cast<int>(*month), static_cast<int>(*day), static_cast<int>(hour),
                 static_cast<int>(minute), static_cast<int>(second), 0, static_cast<int>(fractionUs));
  } catch (const RangeError&) {
    // Six digits allow years beyond the supported range, such as +300000; they pass the checks
    // above and are turned away here.
    return std::nullopt;
  }
}

DateTime DateTime::parse(std::string_view text) {
  auto d = tryParse(text);
  if (!d) throw FormatException("Invalid date format\n" + std::string(text));
  return *d;
}

}  // namespace tavrix
