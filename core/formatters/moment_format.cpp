#include "core/formatters/moment_format.h"

#include "core/text/icu_calls.h"

namespace tavrix {

struct MomentFormat::Impl {
  std::unique_ptr<icu::MomentFormatter> formatter;
};

MomentFormat::MomentFormat(std::string_view pattern) : impl_(std::make_unique<Impl>()) {
  impl_->formatter = icu::calls().momentFormat(pattern);
}

MomentFormat::MomentFormat(MomentFormat&&) noexcept = default;
MomentFormat::~MomentFormat() = default;

std::string MomentFormat::format(std::int64_t milliseconds) const {
  if (milliseconds > kMaxMilliseconds || milliseconds < -kMaxMilliseconds) return {};
  return impl_->formatter->format(milliseconds);
}

}  // namespace tavrix
