/*
 * Shows a month calendar in a dialog and hands back the chosen day. Dates are plain year, month
 * and day values; weekdays and steps by days are worked out by converting to a day number and
 * back. ZQDatePickerModel holds the allowed range, the selected day and the month on view, and
 * keeps the selection inside the range. The dialog's state turns clicks and keys into calls on the
 * model inside setState, and rebuilds the grid from it.
 */
#include "ui/kit/material/zq_date_picker.h"

#include <algorithm>
#include <memory>

#include "core/text/icu_calls.h"
#include "core/values/date_time.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/pointer_views.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_outlined_button.h"

namespace tavrix::material {

namespace ev = engine::view;
using ev::ViewPtr;

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian).
long long daysFromCivil(int y, int m, int d) {
  // January and February count as the end of the previous year, so the year starts on 1 March and
  // a leap day falls last.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives era -1 and year 399 within it, where plain
  // division would give era 0.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // With March as 0, (153 * month + 2) / 5 is the number of days before the month: 31 for April,
  // 61 for May.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years, and 719468 the distance from 1 March of year 0 to
  // 1970-01-01. For that date the terms are 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil; the two must keep the same shift and the same start of the year.
// Day 0 gives year 1969 counted from March, month index 10 and day 1, which the last lines turn
// into 1970-01-01.
ZQCalendarDate civilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365. On the last day of an era, 146096, the sum is
  // 146096 - 100 + 4 - 1 = 145999 and the year 399; without the last term it would be 400, one too
  // many.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

}  // namespace

// ---- Calendar ----

int ZQCalendarDate::daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year and 1900 is not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month must be 1 or more: 13 wraps to January, but 0 would index before the table.
  return month == 2 && leap ? 29 : kDays[(month - 1) % 12];
}

int ZQCalendarDate::weekday() const {
  // 1970-01-01 was a Thursday.
  const long long days = daysFromCivil(year, month, day);
  // Monday is 1 and Sunday 7. Day 0 gives 3 + 1 = 4, a Thursday. The second % 7 is for days before
  // 1970, where the first leaves a negative remainder: day -4 gives -1, then 6, then 7, a Sunday.
  return static_cast<int>(((days + 3) % 7 + 7) % 7) + 1;
}

ZQCalendarDate ZQCalendarDate::plusDays(int days) const { return civilFromDays(daysFromCivil(year, month, day) + days); }

// Counts months from year 0, then shortens the day to fit: 2024-01-31 plus one month is
// 2024-02-29. Going back one month from there gives 2024-01-29, so the steps do not undo each
// other.
ZQCalendarDate ZQCalendarDate::plusMonths(int months) const {
  const int index = year * 12 + (month - 1) + months;
  // Rounds down for a negative index: -1 becomes year -1, month 12.
  const int y = index >= 0 ? index / 12 : (index - 11) / 12;
  const int m = index - y * 12 + 1;
  return {y, m, std::min(day, daysInMonth(y, m))};
}

// A last day before the first is raised to the first, which leaves a range of one day and meets
// std::clamp's demand that the bounds be in order.
ZQDatePickerModel::ZQDatePickerModel(ZQCalendarDate initial, ZQCalendarDate first, ZQCalendarDate last,
                                     int firstWeekday)
    : first_(first), last_(std::max(first, last)), firstWeekday_(firstWeekday) {
  selected_ = clamp(initial);
  // The month on view is stored as its first day; weeks and the paging checks rely on that.
  month_ = {selected_.year, selected_.month, 1};
}

ZQCalendarDate ZQDatePickerModel::clamp(ZQCalendarDate day) const { return std::clamp(day, first_, last_); }

// With a first weekday of 7 the columns are 7, 1, 2, 3, 4, 5, 6.
std::vector<int> ZQDatePickerModel::weekdayColumns() const {
  std::vector<int> columns;
  for (int i = 0; i < 7; ++i) columns.push_back((firstWeekday_ - 1 + i) % 7 + 1);
  return columns;
}

// Six weeks of seven places hold the longest case, 6 empty places and 31 days. A month starting on
// a Thursday, 4, in weeks starting on Sunday, 7, has (4 - 7 + 7) % 7 = 4 empty places in front.
std::vector<std::optional<ZQCalendarDate>> ZQDatePickerModel::weeks() const {
  std::vector<std::optional<ZQCalendarDate>> places(42);
  const int lead = (month_.weekday() - firstWeekday_ + 7) % 7;
  const int days = ZQCalendarDate::daysInMonth(month_.year, month_.month);
  for (int d = 1; d <= days; ++d) places[lead + d - 1] = ZQCalendarDate{month_.year, month_.month, d};
  return places;
}

bool ZQDatePickerModel::canShowPreviousMonth() const {
  return ZQCalendarDate{first_.year, first_.month, 1} < month_;
}

// Compares first days of months. Against the last day itself, a range ending on 20 March would
// still let March page on to April.
bool ZQDatePickerModel::canShowNextMonth() const { return month_ < ZQCalendarDate{last_.year, last_.month, 1}; }

// Paging moves the view and leaves the selection where it was.
void ZQDatePickerModel::showPreviousMonth() {
  if (canShowPreviousMonth()) month_ = month_.plusMonths(-1);
}

void ZQDatePickerModel::showNextMonth() {
  if (canShowNextMonth()) month_ = month_.plusMonths(1);
}

// A day outside the range changes nothing; an accepted one also brings its month into view.
void ZQDatePickerModel::select(const ZQCalendarDate& day) {
  if (!allows(day)) return;
  selected_ = day;
  month_ = {day.year, day.month, 1};
}

// Clamping comes before select, which would ignore a day out of range. With the 18th selected and
// the 20th as the last day, a week forward lands on the 20th.
void ZQDatePickerModel::moveBy(int days) { select(clamp(selected_.plusDays(days))); }

void ZQDatePickerModel::moveByMonths(int months) { select(clamp(selected_.plusMonths(months))); }

std::string ZQCalendarNames::monthTitle(const ZQCalendarDate& month) const {
  return months[static_cast<std::size_t>(month.month - 1)] + " " + std::to_string(month.year);
}

ZQCalendarNames ZQCalendarNames::of(const std::string& locale) {
  icu::CalendarSymbols symbols = icu::calls().calendarSymbols(locale);
  ZQCalendarNames names;
  names.months = std::move(symbols.months);
  names.weekdays = std::move(symbols.weekdays);
  // Lists of the wrong length are replaced by empty names, so that indexing by month or weekday
  // stays within bounds.
  if (names.months.size() != 12) names.months.assign(12, "");
  if (names.weekdays.size() != 7) names.weekdays.assign(7, "");
  // A first weekday of 0 leaves the default in place.
  if (symbols.firstWeekday != 0) names.firstWeekday = symbols.firstWeekday;
  return names;
}

std::string ZQCalendarNames::longDate(const ZQCalendarDate& day, const std::string& locale) {
  // A day is 86,400,000 milliseconds, counted from 1970-01-01.
  const double millis = static_cast<double>(daysFromCivil(day.year, day.month, day.day)) * 86'400'000.0;
  if (auto text = icu::calls().longDate(millis, locale)) return *std::move(text);
  // Without a formatted text the date is written as plain numbers with no padding, such as
  // 2024-3-5.
  return std::to_string(day.year) + "-" + std::to_string(day.month) + "-" + std::to_string(day.day);
}

// ---- The dialog ----

namespace {

constexpr double kDayWidth = 44;
constexpr double kDayHeight = 36;

struct DatePickerDialogParams {
  ev::KeyPtr key{};
  ZQDatePickerParams picker{};
};

class DatePickerDialog final : public ev::ParamsView<DatePickerDialog, DatePickerDialogParams, ev::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<ev::StateBase> createState() const override;
};

class DatePickerDialogState final : public ev::State<DatePickerDialog> {
 public:
  // The names come first, because the model needs their first weekday. Today is read once and
  // stays the same while the dialog is open.
  void initState() override {
    const auto& p = view().params.picker;
    names_ = ZQCalendarNames::of(p.locale);
    model_.emplace(p.initialDate, p.firstDate, p.lastDate, names_.firstWeekday);
    const DateTime now = DateTime::now();
    today_ = {now.year(), now.month(), now.day()};
  }

  ViewPtr build(ev::BuildContext& context) override {
    const auto& p = view().params.picker;
    const ZQMaterialStyle& style = ZQMaterialTheme::of(context);
    auto nav = [this](bool back) {
      const bool can = back ? model_->canShowPreviousMonth() : model_->canShowNextMonth();
      return ZQIconButton::make({.onPressed = [this, back] { setState([&] { back ? model_->showPreviousMonth() : model_->showNextMonth(); }); },
                                 .icon = back ? ZQIcons::chevronLeft : ZQIcons::chevronRight,
                                 .disabled = !can});
    };
    auto title = ev::Row({.children = {ev::Text(names_.monthTitle(model_->month()), {.size = 15, .weight = 500}),
                                       ev::Spacer(), nav(true), nav(false)},
                          .crossAlign = ev::CrossAlign::Center});
    std::vector<ViewPtr> header;
    for (int weekday : model_->weekdayColumns()) {
      header.push_back(ev::SizedBox({.width = kDayWidth,
                                     .child = ev::Text({.text = names_.weekdays[static_cast<std::size_t>(weekday - 1)],
                                                        .style = {.color = style.colors.onSurfaceVariant, .size = 12},
                                                        .align = ev::TextAlign::Center})}));
    }
    std::vector<ViewPtr> rows{ev::Row({.children = std::move(header)})};
    const auto places = model_->weeks();
    // Six rows are drawn even for a short month, so the dialog keeps its height while paging.
    for (std::size_t week = 0; week < 6; ++week) {
      std::vector<ViewPtr> days;
      for (std::size_t i = 0; i < 7; ++i) days.push_back(dayCell(places[week * 7 + i], style));
      rows.push_back(ev::Row({.children = std::move(days)}));
    }
    // Takes the focus on opening, so the arrow keys work without a click.
    auto grid = ev::Focus({.child = ev::Column({.children = std::move(rows), .spacing = 2}),
                           .focusable = true,
                           .autofocus = true,
                           .onKey = [this](const ev::KeyEvent& key) { return onKey(key); }});
    auto body = ZQDialogBody::make(
        {.children = {ev::Text(ZQCalendarNames::longDate(model_->selected(), p.locale), {.size = 22, .weight = 400}),
                      title, grid},
         .padding = ev::EdgeInsets{20, 12, 20, 12}});
    auto footer = ZQDialogFooter::make(
        {.children = {ZQOutlinedButton::make({.onPressed = [this] { ev::dismissDialog(this->context()); },
                                              .label = [text = p.cancelText] { return text; }}),
                      ZQFilledButton::make({.onPressed = [this] { confirm(); },
                                            .label = [text = p.confirmText] { return text; }})}});
    // Seven columns of 44 make 308; the 40 added matches the body's two paddings of 20.
    return ZQDialog::make({.width = 7 * kDayWidth + 40,
                           .footer = footer,
                           .body = body,
                           .header = ZQDialogHeader::make({.title = [text = p.helpText] { return text; }})});
  }

 private:
  ViewPtr dayCell(const std::optional<ZQCalendarDate>& day, const ZQMaterialStyle& style) {
    // An empty place keeps the full cell size, or the days after it would slide out of their
    // columns.
    if (!day) return ev::SizedBox({.width = kDayWidth, .height = kDayHeight});
    const bool selected = *day == model_->selected();
    const bool allowed = model_->allows(*day);
    auto text = ev::Text({.text = std::to_string(day->day),
                          .style = {.color = selected ? std::optional<ev::ColorRef>(style.colors.onPrimary)
                                                      : std::nullopt,
                                    .size = 14},
                          .align = ev::TextAlign::Center});
    const bool today = *day == today_;
    auto box = ev::DecoratedBox({.color = selected ? std::optional<ev::ColorRef>(style.colors.primary) : std::nullopt,
                                 .borderColor = today && !selected ? std::optional<ev::ColorRef>(style.colors.primary)
                                                                   : std::nullopt,
                                 .borderWidth = today && !selected ? 1.0 : 0.0,
                                 .radius = kDayHeight / 2,
                                 .child = ev::Center(text)});
    ViewPtr cell = ev::SizedBox({.width = kDayWidth, .height = kDayHeight,
                                 .child = ev::Opacity({.opacity = allowed ? 1.0 : 0.38, .child = box})});
    // A day out of range is returned without cursor or gesture, so it cannot be clicked.
    if (!allowed) return cell;
    // Copied because day refers to a vector local to build, which is gone when the tap arrives.
    const ZQCalendarDate chosen = *day;
    return ev::Cursor({.shape = ev::CursorShape::Pointer,
                       .child = ev::Gesture({.child = cell,
                                             .onTap = [this, chosen] { setState([&] { model_->select(chosen); }); },
                                             .onDoubleTap = [this, chosen] {
                                               model_->select(chosen);
                                               confirm();
                                             }})});
  }

  // Returns true for keys it has used and false for the rest.
  bool onKey(const ev::KeyEvent& key) {
    int days = 0, months = 0;
    if (key.name == "Left") days = -1;
    else if (key.name == "Right") days = 1;
    else if (key.name == "Up") days = -7;
    else if (key.name == "Down") days = 7;
    else if (key.name == "Page_Up") months = -1;
    else if (key.name == "Page_Down") months = 1;
    else if (key.name == "Return" || key.name == "KP_Enter") {
      confirm();
      return true;
    } else {
      return false;
    }
    // Either days or months is non-zero here, never both, so a zero in days means a step by
    // months.
    setState([&] { days ? model_->moveBy(days) : model_->moveByMonths(months); });
    return true;
  }

  void confirm() { ev::closeDialog<ZQCalendarDate>(context(), model_->selected()); }

  ZQCalendarNames names_;
  // Optional because the model is created in initState, once the range and first weekday are
  // known.
  std::optional<ZQDatePickerModel> model_;
  ZQCalendarDate today_;
};

std::unique_ptr<ev::StateBase> DatePickerDialog::createState() const {
  return std::make_unique<DatePickerDialogState>();
}

}  // namespace

// The parameters are copied into the builder, since the dialog lives on after this call returns.
engine::async::Future<std::optional<ZQCalendarDate>> showZQDatePicker(ev::BuildContext& context,
                                                                      ZQDatePickerParams params) {
  return ev::showDialog<ZQCalendarDate>(
      context, [params](ev::BuildContext&) { return DatePickerDialog::make({.picker = params}); });
}

}  // namespace tavrix::material
