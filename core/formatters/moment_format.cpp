#include "core/formatters/moment_format.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <mutex>
#include <stdexcept>

namespace tavrix {

struct MomentFormat::Impl {
  std::mutex mutex;  // ICU formatters are not safe for concurrent use
  std::unique_ptr<icu::SimpleDateFormat> formatter;
};

MomentFormat::MomentFormat(std::string_view pattern) : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString icuPattern =
      icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size())));
  impl_->formatter = std::make_unique<icu::SimpleDateFormat>(icuPattern, icu::Locale("en", "US"), status);
  if (U_FAILURE(status)) throw std::invalid_argument("Invalid date pattern: " + std::string(pattern));
  // The zone of the process (TZ), read when the formatter is made; the
  // proleptic Gregorian calendar, as the system's dates count.
  impl_->formatter->adoptTimeZone(icu::TimeZone::detectHostTimeZone());
  if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(impl_->formatter->getCalendar()->clone())) {
    gregorian->setGregorianChange(-8.64e15, status);
    impl_->formatter->adoptCalendar(gregorian);
  }
}

MomentFormat::MomentFormat(MomentFormat&&) noexcept = default;
MomentFormat::~MomentFormat() = default;

std::string MomentFormat::format(std::int64_t milliseconds) const {
  if (milliseconds > kMaxMilliseconds || milliseconds < -kMaxMilliseconds) return {};
  icu::UnicodeString text;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->formatter->format(static_cast<UDate>(milliseconds), text);
  }
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace tavrix
