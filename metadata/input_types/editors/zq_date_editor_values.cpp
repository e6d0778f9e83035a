/*
 * Keeps one count of milliseconds and converts it to and from text, picker days and outside
 * values. The constructor reads its start through startOf, while setValue goes through read, which
 * also takes date texts and DateTime values and cuts a date input down to midnight. A count below
 * 1 means no date, so the picker starts and the clear button test for at least 1. Days and times
 * are worked out in the machine's time zone, so the same count can show another day on another
 * machine.
 */
#include "metadata/input_types/editors/zq_date_editor_values.h"

#include <charconv>
#include <cmath>

#include "core/extensions/number_extension.h"
#include "core/formatters/zq_formatters_mixin.h"
#include "core/text/text.h"
#include "core/values/date_time.h"
#include "metadata/input_types/editors/zq_number_editor_values.h"

namespace tavrix {

namespace {

// Gives text() an object to call the mixin's formatting methods on; it adds nothing of its own.
struct DateEditorFormatters : ZQFormattersMixin {};

// The number of the digits at [at, at + count) of the text, or none.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    // Signs and spaces are refused too, so "+5" is no two-digit number.
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "yyyy-MM-dd" or "yyyy-MM-dd - HH:mm:ss" as local milliseconds.
std::optional<std::int64_t> readDateText(std::string_view text) {
  // 10 is the date alone, 21 is the date, the three characters " - " and eight for the time. The
  // fixed length keeps every index used below inside the text.
  if (text.size() != 10 && text.size() != 21) return std::nullopt;
  auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
  if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
  // The month is tested first, so daysInMonth is asked only about months 1 to 12. A day past the
  // month's end, such as 2025-04-31, is refused and does not roll over into May.
  if (*month < 1 || *month > 12 || *day < 1 || *day > material::ZQCalendarDate::daysInMonth(*year, *month)) {
    return std::nullopt;
  }
  int hour = 0, minute = 0, second = 0;
  if (text.size() == 21) {
    // The separator fills positions 10 to 12, so the hour starts at 13, the minute at 16 and the
    // second at 19, with the colons at 15 and 18.
    if (text.substr(10, 3) != " - " || text[15] != ':' || text[18] != ':') return std::nullopt;
    auto h = digitsAt(text, 13, 2), m = digitsAt(text, 16, 2), s = digitsAt(text, 19, 2);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
    hour = *h, minute = *m, second = *s;
  }
  return DateTime::local(*year, *month, *day, hour, minute, second).millisecondsSinceEpoch();
}

// The starting value: a whole number, or one read from the value's text; 0
// otherwise.
std::int64_t startOf(const Value& value) {
  if (value.isInt()) return value.asInt();
  // NaN and infinity have no whole number, so they skip the truncation and go on to the text
  // reading.
  if (value.isDouble() && std::isfinite(value.asDouble())) return DoubleExtension::truncateToInt64(value.asDouble());
  return ZQNumberEditorValue::readInteger(value.toString()).value_or(0);
}

material::ZQCalendarDate dayOf(std::int64_t millis) {
  const DateTime local = DateTime::fromMillisecondsSinceEpoch(millis, false);
  return {local.year(), local.month(), local.day()};
}

}  // namespace

// The start value is read from field_, as the parameter has been moved from by then. This relies
// on field_ being declared before timestamp_ in the class.
ZQDateEditorValue::ZQDateEditorValue(ZQMetadataEditorField field, ZQDateEditorKind kind)
    : field_(std::move(field)), kind_(kind), timestamp_(startOf(field_.shownValue(Value(0)))) {}

std::string ZQDateEditorValue::text() const {
  const DateEditorFormatters formatters;
  return kind_ == ZQDateEditorKind::date ? formatters.formatDate(timestamp_)
                                         : formatters.formatDateTime(static_cast<double>(timestamp_));
}

std::string ZQDateEditorValue::formatHint() const {
  return kind_ == ZQDateEditorKind::date ? "YYYY-MM-DD" : "YYYY-MM-DD - HH:MM:SS";
}

bool ZQDateEditorValue::offersClear() const { return timestamp_ >= 1 && field_.booleanSetting("emptyAllowed"); }

material::ZQCalendarDate ZQDateEditorValue::initialDay(std::int64_t nowMillis) const {
  return dayOf(timestamp_ >= 1 ? timestamp_ : nowMillis);
}

material::ZQTimeOfDay ZQDateEditorValue::initialTime(std::int64_t nowMillis) const {
  const DateTime local = DateTime::fromMillisecondsSinceEpoch(timestamp_ >= 1 ? timestamp_ : nowMillis, false);
  return {local.hour(), local.minute()};
}

void ZQDateEditorValue::pick(const material::ZQCalendarDate& day, std::optional<material::ZQTimeOfDay> time) {
  // A date input drops a time it is given, and a date-time input picked without one gets the day's
  // local midnight.
  timestamp_ = kind_ == ZQDateEditorKind::dateTime && time ? localMoment(day, *time) : localMidnight(day);
}

bool ZQDateEditorValue::setValue(const Value& value) {
  if (value.isNull()) {
    clear();
    return true;
  }
  auto millis = read(value, kind_);
  if (!millis) return false;
  timestamp_ = *millis;
  return true;
}

std::optional<std::int64_t> ZQDateEditorValue::read(const Value& value, ZQDateEditorKind kind) {
  std::optional<std::int64_t> millis;
  if (value.isInt()) {
    millis = value.asInt();
  } else if (value.isDouble()) {
    // A NaN or infinite number leaves millis empty, which the caller sees as unreadable.
    if (std::isfinite(value.asDouble())) millis = DoubleExtension::truncateToInt64(value.asDouble());
  } else if (value.isDateTime()) {
    millis = value.asDateTime().millisecondsSinceEpoch();
  } else if (value.isString()) {
    const std::string text = text::trim(value.asString());
    // The whole number goes first, so digits alone such as "20250305" count as milliseconds and
    // not as 5 March 2025.
    millis = ZQNumberEditorValue::readInteger(text);
    if (!millis) millis = readDateText(text);
  }
  // A date input keeps days: the local midnight of the moment's day.
  if (millis && kind == ZQDateEditorKind::date && *millis >= 1) millis = localMidnight(dayOf(*millis));
  return millis;
}

std::int64_t ZQDateEditorValue::localMidnight(const material::ZQCalendarDate& day) {
  // Midnight is built from the calendar day and not by rounding the count to whole days, which
  // would give midnight in UTC. One hour east of UTC, local midnight is 23:00 UTC of the day
  // before.
  return DateTime::local(day.year, day.month, day.day).millisecondsSinceEpoch();
}

std::int64_t ZQDateEditorValue::localMoment(const material::ZQCalendarDate& day, const material::ZQTimeOfDay& time) {
  return DateTime::local(day.year, day.month, day.day, time.hour, time.minute).millisecondsSinceEpoch();
}

}  // namespace tavrix
