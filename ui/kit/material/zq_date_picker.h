#pragma once

// The desktop kit's date picker: an in-window dialog with a month of days
// between the earliest and the latest date it allows. A click on a day, or
// the arrow keys (a day, a week), Page Up and Page Down (a month) and Enter,
// choose the day; OK closes it with the chosen day, Cancel and Escape
// without one.
//
//   showZQDatePicker(context, {.initialDate = {2025, 3, 5}, .locale = "nl_NL",
//                              .helpText = "Selecteer datum", .cancelText = "Annuleren"})
//       .then(guard().bind([this](const std::optional<ZQCalendarDate>& day) { ... }));
//
// ZQDatePickerModel holds what it shows and is tested without a screen.

#include <compare>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/future.h"
#include "engine/view/view.h"

namespace tavrix::material {

// A day of the calendar, without a time or a zone.
struct ZQCalendarDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  auto operator<=>(const ZQCalendarDate&) const = default;
  bool operator==(const ZQCalendarDate&) const = default;

  static int daysInMonth(int year, int month);
  // Monday 1 to Sunday 7.
  int weekday() const;
  // The day so many days later (earlier when negative), and the same day of
  // the month so many months later (the last day of a shorter month).
  ZQCalendarDate plusDays(int days) const;
  ZQCalendarDate plusMonths(int months) const;
};

class ZQDatePickerModel {
 public:
  // The chosen day starts at the initial date, kept between the bounds.
  ZQDatePickerModel(ZQCalendarDate initial, ZQCalendarDate first, ZQCalendarDate last, int firstWeekday = 1);

  const ZQCalendarDate& selected() const { return selected_; }
  // The month shown (its year and month; day 1).
  const ZQCalendarDate& month() const { return month_; }
  const ZQCalendarDate& first() const { return first_; }
  const ZQCalendarDate& last() const { return last_; }
  bool allows(const ZQCalendarDate& day) const { return !(day < first_) && !(last_ < day); }

  // Six weeks of seven places from the first weekday on; the places outside
  // the shown month are empty.
  std::vector<std::optional<ZQCalendarDate>> weeks() const;
  // The weekday of each column (1 Monday to 7 Sunday).
  std::vector<int> weekdayColumns() const;

  bool canShowPreviousMonth() const;
  bool canShowNextMonth() const;
  void showPreviousMonth();
  void showNextMonth();
  // Chooses a day the bounds allow, and shows its month.
  void select(const ZQCalendarDate& day);
  // Moves the chosen day (the arrow keys), within the bounds.
  void moveBy(int days);
  void moveByMonths(int months);

 private:
  ZQCalendarDate clamp(ZQCalendarDate day) const;

  ZQCalendarDate first_;
  ZQCalendarDate last_;
  ZQCalendarDate selected_;
  ZQCalendarDate month_;
  int firstWeekday_;
};

// The names a locale gives to months and weekdays, and its first weekday.
struct ZQCalendarNames {
  std::vector<std::string> months;    // 12, January first
  std::vector<std::string> weekdays;  // 7 short names, Monday first
  int firstWeekday = 1;               // 1 Monday to 7 Sunday
  // "maart 2025"
  std::string monthTitle(const ZQCalendarDate& month) const;
  // The day as the locale writes it in full.
  static std::string longDate(const ZQCalendarDate& day, const std::string& locale);
  static ZQCalendarNames of(const std::string& locale);
};

struct ZQDatePickerParams {
  ZQCalendarDate initialDate{};
  ZQCalendarDate firstDate{1970, 1, 1};
  ZQCalendarDate lastDate{2100, 1, 1};
  // "nl_NL", "en_US".
  std::string locale = "en_US";
  std::string helpText = "Select date";
  std::string cancelText = "Cancel";
  std::string confirmText = "OK";
};

// Opens the picker over a barrier; none when it is cancelled.
engine::async::Future<std::optional<ZQCalendarDate>> showZQDatePicker(engine::view::BuildContext& context,
                                                                      ZQDatePickerParams params);

}  // namespace tavrix::material
