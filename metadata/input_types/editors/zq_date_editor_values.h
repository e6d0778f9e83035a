#pragma once

// The value of the date and date-time editors, tested without a screen: the
// milliseconds since 1970-01-01 00:00:00 UTC (below 1: no date), shown in
// the machine's time zone. A picked day is kept as its local midnight, a
// picked day and time as that local moment with no seconds.
//
//   ZQDateEditorValue date(field, ZQDateEditorKind::dateTime);
//   date.text();                                  // "2025-03-05 - 14:35:00"
//   date.pick({2025, 3, 6}, ZQTimeOfDay{14, 35});
//   date.setValue(Value("2025-03-06"));           // a pasted text: local midnight
//
// A value given from outside (a batch editor's paste) is read when it is a
// number of milliseconds, "yyyy-MM-dd" or "yyyy-MM-dd - HH:mm:ss"; a text it
// cannot read keeps the value, and none clears it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/values/value.h"
#include "metadata/input_types/editors/zq_metadata_editor_field.h"
#include "ui/kit/material/zq_date_picker.h"
#include "ui/kit/material/zq_time_picker.h"

namespace tavrix {

enum class ZQDateEditorKind { date, dateTime };

class ZQDateEditorValue {
 public:
  // The earliest and the latest day the pickers offer.
  static constexpr material::ZQCalendarDate kFirstDate{1970, 1, 1};
  static constexpr material::ZQCalendarDate kLastDate{2100, 1, 1};

  // Starts from the record's value, else "defaultValue", else 0.
  ZQDateEditorValue(ZQMetadataEditorField field, ZQDateEditorKind kind);

  std::int64_t timestamp() const { return timestamp_; }
  // What the owner saves: the timestamp, 0 for none.
  Value value() const { return Value(timestamp_); }
  bool drawnDisabled() const { return field_.shouldRenderDisabled(false); }
  // "2025-03-05" or "2025-03-05 - 14:35:00"; "--" without a date.
  std::string text() const;
  // The label's tooltip: "YYYY-MM-DD" or "YYYY-MM-DD - HH:MM:SS".
  std::string formatHint() const;
  // The clear button shows while there is a date and "emptyAllowed" holds.
  bool offersClear() const;

  // Where the pickers start: the date's day and time, else now's.
  material::ZQCalendarDate initialDay(std::int64_t nowMillis) const;
  material::ZQTimeOfDay initialTime(std::int64_t nowMillis) const;
  // A day picked (the date input: its local midnight), or a day and a time
  // (the date-time input).
  void pick(const material::ZQCalendarDate& day, std::optional<material::ZQTimeOfDay> time = std::nullopt);
  void clear() { timestamp_ = 0; }
  // A value from outside: none clears; a readable number or text is taken;
  // any other keeps the value. Whether it was taken.
  bool setValue(const Value& value);

  // The milliseconds a value stands for; none when it cannot be read.
  static std::optional<std::int64_t> read(const Value& value, ZQDateEditorKind kind);
  // Local midnight of a day, and the local moment of a day and a time.
  static std::int64_t localMidnight(const material::ZQCalendarDate& day);
  static std::int64_t localMoment(const material::ZQCalendarDate& day, const material::ZQTimeOfDay& time);

 private:
  ZQMetadataEditorField field_;
  ZQDateEditorKind kind_;
  std::int64_t timestamp_ = 0;
};

}  // namespace tavrix
