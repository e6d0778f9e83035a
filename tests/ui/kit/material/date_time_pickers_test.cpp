// The models of the kit's date and time pickers: the month grid and its
// bounds, moving the chosen day, the names of a locale, and the time's
// steps and typed digits.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/kit/material/zq_date_picker.h"
#include "ui/kit/material/zq_time_picker.h"

namespace tavrix::material {
namespace {

// Moving by days crosses the ends of months and years, also back past 1970. Moving by months keeps
// the day where it exists and otherwise takes the month's last one: 31 January 2025 plus one month
// is 28 February, and 31 March 2024 minus one is 29 February.
TEST(CalendarDateTest, DaysAndMonthsCountLikeTheCalendar) {
  struct Case {
    ZQCalendarDate from;
    int days;
    int months;
    ZQCalendarDate to;
  };
  const Case cases[] = {
      {{2025, 1, 31}, 1, 0, {2025, 2, 1}},  {{2024, 2, 28}, 1, 0, {2024, 2, 29}}, {{2025, 12, 31}, 1, 0, {2026, 1, 1}},
      {{1970, 1, 1}, -1, 0, {1969, 12, 31}}, {{2025, 1, 31}, 0, 1, {2025, 2, 28}}, {{2024, 3, 31}, 0, -1, {2024, 2, 29}},
      {{2025, 11, 15}, 0, 14, {2027, 1, 15}},
  };
  for (const auto& c : cases) {
    // Each row moves by days or by months and leaves the other at 0, so the order of the two calls
    // does not affect the results.
    EXPECT_EQ(c.from.plusDays(c.days).plusMonths(c.months), c.to) << c.from.year << "-" << c.from.month;
  }
  // Weekdays run from 1 for Monday to 7 for Sunday: 1 January 1970 was a Thursday, 1 March 2025 a
  // Saturday.
  EXPECT_EQ((ZQCalendarDate{1970, 1, 1}).weekday(), 4);
  EXPECT_EQ((ZQCalendarDate{2025, 3, 1}).weekday(), 6);
  // A century year is a leap year only when 400 divides it, so 2100 has 28 days in February and
  // 2000 has 29.
  EXPECT_EQ(ZQCalendarDate::daysInMonth(2100, 2), 28);
  EXPECT_EQ(ZQCalendarDate::daysInMonth(2000, 2), 29);
}

TEST(DatePickerModelTest, AMonthStartsInTheColumnOfItsWeekday) {
  // The last argument is the weekday of the first column, in the same 1 to 7 numbering.
  const ZQDatePickerModel monday({2025, 3, 5}, {1970, 1, 1}, {2100, 1, 1}, 1);
  const auto places = monday.weeks();
  // The grid is six rows of seven places, empty where the month has no day. March 2025 starts on a
  // Saturday, the sixth column from Monday, so place 4 is empty, the 1st is at 5 and the 31st at 5
  // + 30 = 35.
  ASSERT_EQ(places.size(), 42u);
  EXPECT_FALSE(places[4].has_value());
  EXPECT_EQ(places[5], (ZQCalendarDate{2025, 3, 1}));
  EXPECT_EQ(places[35], (ZQCalendarDate{2025, 3, 31}));
  EXPECT_EQ(monday.weekdayColumns(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // With Sunday first, the same Saturday falls in the last column, place 6.
  const ZQDatePickerModel sunday({2025, 3, 5}, {1970, 1, 1}, {2100, 1, 1}, 7);
  EXPECT_EQ(sunday.weeks()[6], (ZQCalendarDate{2025, 3, 1}));
  EXPECT_EQ(sunday.weekdayColumns().front(), 7);
}

TEST(DatePickerModelTest, NothingBeforeTheFirstOrAfterTheLastDateCanBeChosen) {
  // A starting date before the first allowed one is brought up to it, and with it the month on
  // show.
  ZQDatePickerModel model({1960, 6, 1}, {1970, 1, 1}, {2100, 1, 1});
  EXPECT_EQ(model.selected(), (ZQCalendarDate{1970, 1, 1}));
  EXPECT_FALSE(model.canShowPreviousMonth());
  model.moveBy(-1);
  EXPECT_EQ(model.selected(), (ZQCalendarDate{1970, 1, 1}));
  model.moveBy(7);
  EXPECT_EQ(model.selected(), (ZQCalendarDate{1970, 1, 8}));
  // Selecting a date out of bounds changes nothing, while a move past a bound stops at the bound:
  // 31 December 2099 plus two months would be in February 2100 and ends on 1 January 2100.
  model.select({2101, 1, 1});
  EXPECT_EQ(model.selected(), (ZQCalendarDate{1970, 1, 8}));
  model.select({2099, 12, 31});
  model.moveByMonths(2);
  EXPECT_EQ(model.selected(), (ZQCalendarDate{2100, 1, 1}));
  EXPECT_EQ(model.month(), (ZQCalendarDate{2100, 1, 1}));
  EXPECT_FALSE(model.canShowNextMonth());
  EXPECT_FALSE(model.allows({2100, 1, 2}));
  // Turning the page changes only the month on show, which is kept as its first day; the chosen
  // day stays.
  model.showPreviousMonth();
  EXPECT_EQ(model.month(), (ZQCalendarDate{2099, 12, 1}));
  EXPECT_EQ(model.selected(), (ZQCalendarDate{2100, 1, 1}));
}

TEST(CalendarNamesTest, MonthsAndWeekdaysAreTheLocalesOwn) {
  const auto dutch = ZQCalendarNames::of("nl_NL");
  EXPECT_EQ(dutch.monthTitle({2025, 3, 1}), "maart 2025");
  EXPECT_EQ(dutch.firstWeekday, 1);
  EXPECT_EQ(dutch.weekdays.front(), "ma");
  const auto english = ZQCalendarNames::of("en_US");
  EXPECT_EQ(english.monthTitle({2025, 3, 1}), "March 2025");
  EXPECT_EQ(english.firstWeekday, 7);
  // The weekday names stay in order from Monday even where the week starts on Sunday, so a column
  // finds its name by weekday number and not by position.
  EXPECT_EQ(english.weekdays.back(), "Su");
  EXPECT_EQ(ZQCalendarNames::longDate({2025, 3, 5}, "en_US"), "Wed, Mar 5, 2025");
}

TEST(TimePickerModelTest, StepsGoRoundTheClockAndOnlyTimesAreTaken) {
  // Hour and minute each wrap on their own. From 23:59 the hour goes to 0 and then the minute to 0
  // without a carry, which would have given 01:00; stepping the minute back gives 59 and leaves
  // the hour at 00.
  ZQTimePickerModel model({23, 59});
  model.step(ZQTimePickerModel::Part::hour, 1);
  model.step(ZQTimePickerModel::Part::minute, 1);
  EXPECT_EQ(model.time(), (ZQTimeOfDay{0, 0}));
  model.step(ZQTimePickerModel::Part::minute, -1);
  EXPECT_EQ(model.text(ZQTimePickerModel::Part::minute), "59");
  EXPECT_EQ(model.text(ZQTimePickerModel::Part::hour), "00");
  EXPECT_TRUE(model.type(ZQTimePickerModel::Part::hour, "7"));
  // Refused text leaves the earlier 7 in place, which the check for 7:05 relies on.
  EXPECT_FALSE(model.type(ZQTimePickerModel::Part::hour, "24"));
  EXPECT_FALSE(model.type(ZQTimePickerModel::Part::minute, ""));
  EXPECT_TRUE(model.type(ZQTimePickerModel::Part::minute, "05"));
  EXPECT_EQ(model.time(), (ZQTimeOfDay{7, 5}));
  // Other characters are dropped first and then two digits are kept.
  EXPECT_EQ(ZQTimePickerModel::digitsOf("1a23"), "12");
}

TEST(TimePickerModelTest, TypedTextOutsideTheClockKeepsTheTime) {
  using Part = ZQTimePickerModel::Part;
  // Text is taken whole or not at all: "5x" does not count as 5, and a number too long for a
  // signed 64-bit integer is refused like any other hour out of range.
  const struct {
    Part part;
    const char* typed;
  } refused[]{{Part::hour, "-1"}, {Part::minute, "-5"}, {Part::hour, "--"}, {Part::minute, ""},
              {Part::hour, "12345678901234567890"}, {Part::minute, "5x"}, {Part::hour, "60"}};
  for (const auto& c : refused) {
    // A new model for each row keeps one wrongly taken text from upsetting the rows after it.
    ZQTimePickerModel model({9, 30});
    EXPECT_FALSE(model.type(c.part, c.typed)) << c.typed;
    EXPECT_EQ(model.time(), (ZQTimeOfDay{9, 30})) << c.typed;
  }
}

}  // namespace
}  // namespace tavrix::material
