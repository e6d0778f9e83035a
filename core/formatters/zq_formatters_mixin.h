#pragma once

// Display texts of stored values: missing values as "--", millisecond
// timestamps (since the epoch, UTC) as local dates and times.

#include "core/formatters/date_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

class ZQFormattersMixin {
 public:
  // The text that stands for a missing value.
  static constexpr std::string_view kEmptyMark = "--";

  // yyyy-MM-dd - HH:mm:ss, yyyy-MM-dd and HH:mm:ss (en_US); a new formatter on each call.
  DateFormat dateTimeFormatter() const;
  DateFormat shortDateFormatter() const;
  DateFormat shortTimeFormatter() const;

  // "--" for an absent or empty value, else its text.
  std::string formatEmpty(std::optional<std::string_view> value) const;
  std::string formatEmpty(std::int64_t value) const;
  std::string formatEmpty(double value) const;
  // Absent for an absent value and for "", "--" and "null"; else the text.
  std::optional<std::string> nullForEmpty(std::optional<std::string_view> value) const;

  // "--" when the timestamp is not above 0; else the local date-time, date,
  // time or full timestamp (2024-03-05 14:07:09.123). Reals are truncated toward
  // zero. A timestamp outside the date range throws RangeError.
  std::string formatDateTime(double timestamp) const;
  std::string formatDate(std::int64_t timestamp) const;
  std::string formatTime(double timestamp) const;
  std::string formatTimestamp(std::int64_t timestamp) const;

 protected:
  ~ZQFormattersMixin() = default;
};

}  // namespace tavrix
