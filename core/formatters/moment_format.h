#pragma once

// Moments (whole milliseconds since 1970, UTC) written by an LDML pattern
// with English (United States) symbols in the process's time zone. Made once
// and kept, so that formatting many moments makes no formatter:
//
//   static const MomentFormat date("yyyy-MM-dd");
//   date.format(86400000);  // "1970-01-02" east of UTC

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tavrix {

class MomentFormat {
 public:
  // The moments a date can hold: within 8,640,000,000,000,000 ms of 1970.
  static constexpr std::int64_t kMaxMilliseconds = 8'640'000'000'000'000;

  explicit MomentFormat(std::string_view pattern);
  MomentFormat(MomentFormat&&) noexcept;
  ~MomentFormat();

  // The moment in local time; "" outside the range of dates.
  std::string format(std::int64_t milliseconds) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tavrix
