#include "core/formatters/date_format.h"

#include "core/text/icu_calls.h"
#include "core/values/date_time.h"

namespace tavrix {

// The formatter works in UTC on the wall-clock fields of the date-time, so that
// what it writes always agrees with the date-time's own calendar fields.
struct DateFormat::Impl {
  std::unique_ptr<icu::DateFormatter> formatter;
};

DateFormat::DateFormat(std::string_view pattern) : pattern_(pattern), impl_(std::make_unique<Impl>()) {
  impl_->formatter = icu::calls().dateFormat(pattern);
}

DateFormat DateFormat::fromSkeleton(std::string_view skeleton) {
  return DateFormat(icu::calls().bestDatePattern(skeleton));
}

DateFormat::DateFormat(DateFormat&&) noexcept = default;
DateFormat& DateFormat::operator=(DateFormat&&) noexcept = default;
DateFormat::~DateFormat() = default;

std::string DateFormat::format(const DateTime& dateTime) const {
  return impl_->formatter->format({.year = dateTime.year(),
                                   .month = dateTime.month(),
                                   .day = dateTime.day(),
                                   .hour = dateTime.hour(),
                                   .minute = dateTime.minute(),
                                   .second = dateTime.second(),
                                   .millisecond = dateTime.millisecond()});
}

}  // namespace tavrix
