#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tavrix {

class DateTime;

// A date formatter of an LDML pattern in the en_US locale (ASCII digits). It
// writes the calendar fields of a date-time as read in the date-time's own zone.
class DateFormat {
 public:
  explicit DateFormat(std::string_view pattern);
  // The en_US pattern that best fits an LDML skeleton ("Hms" gives HH:mm:ss).
  static DateFormat fromSkeleton(std::string_view skeleton);

  DateFormat(DateFormat&&) noexcept;
  DateFormat& operator=(DateFormat&&) noexcept;
  ~DateFormat();

  const std::string& pattern() const { return pattern_; }
  std::string format(const DateTime& dateTime) const;

 private:
  struct Impl;
  std::string pattern_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tavrix
