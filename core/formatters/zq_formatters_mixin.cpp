#include "core/formatters/zq_formatters_mixin.h"

#include "core/extensions/number_extension.h"
#include "core/values/date_time.h"
#include "core/values/errors.h"

#include <cmath>

namespace tavrix {

namespace {

// Truncated toward zero; a count that cannot be a timestamp (not finite) is out of range.
std::int64_t timestampOf(double value) {
  if (!std::isfinite(value)) throw RangeError("Timestamp out of range");
  return DoubleExtension::truncateToInt64(value);
}

DateTime localOf(std::int64_t ms) { return DateTime::fromMillisecondsSinceEpoch(ms, false); }

}  // namespace

DateFormat ZQFormattersMixin::dateTimeFormatter() const { return DateFormat("yyyy-MM-dd - HH:mm:ss"); }

DateFormat ZQFormattersMixin::shortDateFormatter() const { return DateFormat("yyyy-MM-dd"); }

DateFormat ZQFormattersMixin::shortTimeFormatter() const { return DateFormat::fromSkeleton("Hms"); }

std::string ZQFormattersMixin::formatEmpty(std::optional<std::string_view> value) const {
  if (!value || value->empty()) return std::string(kEmptyMark);
  return std::string(*value);
}

std::string ZQFormattersMixin::formatEmpty(std::int64_t value) const { return std::to_string(value); }

std::string ZQFormattersMixin::formatEmpty(double value) const { return formatDouble(value); }

std::optional<std::string> ZQFormattersMixin::nullForEmpty(std::optional<std::string_view> value) const {
  if (!value || value->empty() || *value == kEmptyMark || *value == "null") return std::nullopt;
  return std::string(*value);
}

std::string ZQFormattersMixin::formatDateTime(double timestamp) const {
  if (!(timestamp > 0)) return std::string(kEmptyMark);
  return dateTimeFormatter().format(localOf(timestampOf(timestamp)));
}

std::string ZQFormattersMixin::formatDate(std::int64_t timestamp) const {
  if (timestamp < 1) return std::string(kEmptyMark);
  return shortDateFormatter().format(localOf(timestamp));
}

std::string ZQFormattersMixin::formatTime(double timestamp) const {
  if (!(timestamp > 0)) return std::string(kEmptyMark);
  return shortTimeFormatter().format(localOf(timestampOf(timestamp)));
}

std::string ZQFormattersMixin::formatTimestamp(std::int64_t timestamp) const {
  if (timestamp < 1) return std::string(kEmptyMark);
  return localOf(timestamp).toString();
}

}  // namespace tavrix
