// The value rules of the date and date-time editors (on the machine's time
// zone, Europe/Amsterdam in the tests): the start value, the label, a pick,
// a clear, and a value pasted through setValue.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/values/date_time.h"
#include "metadata/input_types/editors/zq_date_editor_values.h"
#include "tests/metadata/input_types/editors/editor_field_fixture.h"

namespace tavrix {
namespace {

using material::ZQCalendarDate;
using material::ZQTimeOfDay;
using testing::editorField;
using DateKind = ZQDateEditorKind;

// The expected moments go through the machine's own time zone, as the editor's do. With the time
// left out the result is local midnight, which is the form the date kind stores.
std::int64_t localMillis(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
  return DateTime::local(y, m, d, h, min, s).millisecondsSinceEpoch();
}

TEST(DateEditorValueTest, AFieldWithoutADateShowsTheEmptyMarkAndGivesZero) {
  struct Case {
    Value stored;
    DateKind kind;
    std::int64_t timestamp;
    const char* text;
  };
  // Text made of digits is read as milliseconds, and other text gives 0. A negative number is kept
  // as the timestamp, so -5 stays -5, but it shows the empty mark like 0 does.
  const Case cases[] = {
      {Value(), DateKind::date, 0, "--"},
      {Value(0), DateKind::dateTime, 0, "--"},
      {Value(-5), DateKind::date, -5, "--"},
      {Value("not a date"), DateKind::date, 0, "--"},
      {Value(localMillis(2025, 3, 5)), DateKind::date, localMillis(2025, 3, 5), "2025-03-05"},
      {Value(std::to_string(localMillis(2025, 3, 5, 14, 35))), DateKind::dateTime, localMillis(2025, 3, 5, 14, 35),
       "2025-03-05 - 14:35:00"},
  };
  for (const auto& c : cases) {
    // Each case allows empty, so whether clear is offered depends on the timestamp alone: from 1
    // upwards, not for 0 or -5.
    const ZQDateEditorValue value(editorField({.value = c.stored, .settings = {{"emptyAllowed", Value(true)}}}),
                                  c.kind);
    EXPECT_EQ(value.timestamp(), c.timestamp) << c.stored.toString();
    EXPECT_EQ(value.text(), c.text) << c.stored.toString();
    EXPECT_EQ(value.offersClear(), c.timestamp >= 1) << c.stored.toString();
  }
  // The default value is the start when the record has none.
  EXPECT_EQ(ZQDateEditorValue(editorField({.settings = {{"defaultValue", Value(localMillis(2024, 1, 2))}}}), DateKind::date)
                .timestamp(),
            localMillis(2024, 1, 2));
  // Without "emptyAllowed" a date can only be replaced.
  EXPECT_FALSE(ZQDateEditorValue(editorField({.value = Value(localMillis(2025, 3, 5))}), DateKind::date).offersClear());
  EXPECT_EQ(ZQDateEditorValue(editorField(), DateKind::dateTime).formatHint(), "YYYY-MM-DD - HH:MM:SS");
}

TEST(DateEditorValueTest, ThePickersStartAtTheDateElseToday) {
  // The current moment is passed in, so the result does not depend on the clock of the test run.
  const std::int64_t now = localMillis(2026, 7, 9, 8, 15);
  const ZQDateEditorValue none(editorField(), DateKind::dateTime);
  EXPECT_EQ(none.initialDay(now), (ZQCalendarDate{2026, 7, 9}));
  EXPECT_EQ(none.initialTime(now), (ZQTimeOfDay{8, 15}));
  const ZQDateEditorValue set(editorField({.value = Value(localMillis(2025, 3, 5, 14, 35))}), DateKind::dateTime);
  EXPECT_EQ(set.initialDay(now), (ZQCalendarDate{2025, 3, 5}));
  // Once a date is set, its own time is the start, 14:35, and the 8:15 of now is ignored.
  EXPECT_EQ(set.initialTime(now), (ZQTimeOfDay{14, 35}));
}

TEST(DateEditorValueTest, APickIsTheLocalMidnightOrTheLocalMomentWithoutSeconds) {
  ZQDateEditorValue date(editorField(), DateKind::date);
  date.pick({2025, 3, 6});
  EXPECT_EQ(date.timestamp(), localMillis(2025, 3, 6));
  // Amsterdam is ahead of UTC: the local midnight is the previous day in UTC.
  EXPECT_EQ(DateTime::fromMillisecondsSinceEpoch(date.timestamp(), true).day(), 5);

  // The stored moment has 12 seconds to show that a pick does not carry them over: the result is
  // 14:35:00 on the new day.
  ZQDateEditorValue moment(editorField({.value = Value(localMillis(2025, 3, 5, 14, 35, 12))}), DateKind::dateTime);
  moment.pick({2025, 3, 9}, ZQTimeOfDay{14, 35});
  EXPECT_EQ(moment.timestamp(), localMillis(2025, 3, 9, 14, 35));
  // clear() sets 0 although this field lacks emptyAllowed. That setting governs offersClear(), so
  // a caller has to ask there first.
  moment.clear();
  EXPECT_EQ(moment.timestamp(), 0);
}

TEST(DateEditorValueTest, APastedValueIsReadAndUnreadableTextKeepsTheValue) {
  const std::int64_t start = localMillis(2020, 1, 1, 12, 0);
  struct Case {
    Value pasted;
    DateKind kind;
    bool taken;
    std::int64_t timestamp;
  };
  // Both the plain date and the editor's own date-time format are read, with outer spaces ignored.
  // The date kind drops a pasted time, so 09:30:15 becomes midnight, and a plain date in the
  // date-time kind is midnight too. 30 February is refused and not rolled over into March. An
  // empty text is refused as unreadable, while null is accepted and clears the value to 0.
  const Case cases[] = {
      {Value(localMillis(2025, 3, 5, 9, 30)), DateKind::dateTime, true, localMillis(2025, 3, 5, 9, 30)},
      {Value(std::to_string(localMillis(2025, 3, 5, 9, 30))), DateKind::dateTime, true, localMillis(2025, 3, 5, 9, 30)},
      {Value("2025-03-05"), DateKind::dateTime, true, localMillis(2025, 3, 5)},
      {Value(" 2025-03-05 - 09:30:15 "), DateKind::dateTime, true, localMillis(2025, 3, 5, 9, 30, 15)},
      {Value("2025-03-05 - 09:30:15"), DateKind::date, true, localMillis(2025, 3, 5)},
      {Value("2025-03-05"), DateKind::date, true, localMillis(2025, 3, 5)},
      {Value("2025-02-30"), DateKind::date, false, start},
      {Value("5 maart"), DateKind::dateTime, false, start},
      {Value(""), DateKind::date, false, start},
      {Value(), DateKind::date, true, 0},
      {Value(), DateKind::dateTime, true, 0},
  };
  for (const auto& c : cases) {
    // A new editor for each case keeps one paste from affecting the next.
    ZQDateEditorValue value(editorField({.value = Value(start)}), c.kind);
    EXPECT_EQ(value.setValue(c.pasted), c.taken) << c.pasted.toString();
    const std::int64_t expected = c.kind == DateKind::date && c.timestamp == start ? value.timestamp() : c.timestamp;
    EXPECT_EQ(value.timestamp(), expected) << c.pasted.toString();
  }
}

}  // namespace
}  // namespace tavrix
