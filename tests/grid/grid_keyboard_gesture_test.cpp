/*
 * Drives a whole grid through its input paths and checks what the state says afterwards. Key
 * presses, taps, long presses, scroll updates and filter text go in as events, settle() lets the
 * queued work run, and the tests then read the cursor, the editing flag, the selection or the
 * published events. Time comes from a virtual scheduler that the tests advance by hand, so
 * throttles, debounces and double taps are checked to the millisecond. Many cases depend on order:
 * the layout, the current cell and the focus are set before the input whose effect they decide.
 */
#include <gtest/gtest.h>

#include "grid/helper/mosla_double_tap_detector.h"
#include "grid/manager/event/mosla_grid_event.h"
#include "grid/manager/shortcut/mosla_grid_shortcut.h"
#include "grid_test_support.h"

namespace tavrix {
namespace {

using testing::GridHarness;
using testing::GridSpec;
using K = MoslaLogicalKey;
using engine::async::Millis;

constexpr MoslaHeldKeys kShift{.shift = true};
constexpr MoslaHeldKeys kCtrl{.ctrl = true};

TEST(GridKeyboardTest, ArrowsMoveTheCursorAndReportRefusedMoves) {
  GridHarness grid({.rows = 3});
  std::vector<std::shared_ptr<MoslaGridEvent>> published;
  auto listening = grid.events->listener([&](const auto& e) { published.push_back(e); });
  // No cell is current yet, so this press only picks row 0. The second press is the first one that
  // moves, to row 1. Two presses up then give one move back to row 0 and one refusal at the top
  // edge.
  grid.key(K::arrowDown);
  EXPECT_EQ(grid.currentRow(), 0) << "the first arrow makes the first cell current";
  grid.key(K::arrowDown);
  EXPECT_EQ(grid.currentRow(), 1);
  grid.key(K::arrowUp);
  grid.key(K::arrowUp);
  EXPECT_EQ(grid.currentRow(), 0);
  // The successful moves published nothing, so the single event belongs to the refused one. ASSERT
  // stops the test here, before published[0] is read from an empty vector.
  ASSERT_EQ(published.size(), 1u);
  auto* refused = dynamic_cast<MoslaGridCannotMoveCurrentCellEvent*>(published[0].get());
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->direction, MoslaMoveDirection::up);
  grid.key(K::arrowRight);
  // End alone goes to the last column of the row, 2 of the three; with Control it goes to the last
  // row as well.
  grid.key(K::end);
  EXPECT_EQ(grid.currentColumn(), 2);
  grid.key(K::end, kCtrl);
  EXPECT_EQ(grid.currentRow(), 2);
  // The listener writes to a vector that is destroyed before the grid, so it is cancelled first.
  listening.cancel();
}

TEST(GridKeyboardTest, PageDownMovesByTheRowsThatFit) {
  MoslaGridConfiguration config;
  config.style.rowHeight = 42;
  struct Case {
    int rows, from, to;
  };
  // A row takes its height of 42 plus 1, so 430 / 43 = 10 rows fit and row 3 goes to 13. With 8
  // rows the same jump would end past the data and stops at the last index, 7.
  for (const Case& c : std::vector<Case>{{30, 3, 13}, {8, 3, 7}}) {
    GridHarness grid({.rows = c.rows, .configuration = config});
    // The 45 added here goes to the part above the rows, which leaves them exactly 430.
    grid.state->setLayout(800, 430 + 45);
    ASSERT_EQ(grid.state->rowContainerHeight(), 430);
    grid.current(c.from);
    grid.key(K::pageDown);
    EXPECT_EQ(grid.currentRow(), c.to) << c.rows << " rows";
  }
}

TEST(GridKeyboardTest, MovingDownScrollsOnlyWhenTheRowLeavesTheView) {
  MoslaGridConfiguration config;
  config.style.rowHeight = 42;
  GridHarness grid({.rows = 30, .configuration = config});
  grid.state->setLayout(800, 430 + 45);
  grid.current(8);
  // Row 9 ends at 10 * 43 = 430, exactly the bottom of the view, so nothing scrolls. Row 10 ends
  // at 473, and the offset grows by just the missing 43.
  grid.state->moveCurrentCell(MoslaMoveDirection::down);
  EXPECT_EQ(grid.state->verticalOffset(), 0);
  grid.state->moveCurrentCell(MoslaMoveDirection::down);
  EXPECT_EQ(grid.state->verticalOffset(), 43);
}

TEST(GridKeyboardTest, ModifiersSelectTheShortcutOrCharacterInput) {
  GridHarness grid({.rows = 3});
  auto editor = std::make_shared<engine::view::TextEditingController>("old");
  grid.state->setTextEditingController(editor);
  grid.current(1);
  grid.key(K::arrowDown, MoslaHeldKeys{.shift = true, .ctrl = true});
  EXPECT_EQ(grid.currentRow(), 1) << "Control with Shift with an arrow matches nothing";
  grid.key(K::keyA, MoslaHeldKeys{.alt = true}, "a");
  EXPECT_FALSE(grid.state->isEditing()) << "Alt with a letter is no input";
  grid.key(K::keyX, {}, "x");
  EXPECT_TRUE(grid.state->isEditing());
  // The typed character reaches the text controller after editing has begun, so the clock must
  // move before the text is read. It replaces "old" rather than being appended, and the caret
  // stands behind it at 1.
  grid.scheduler.advance(Millis(20));
  EXPECT_EQ(editor->text(), "x");
  EXPECT_EQ(editor->selectionStart(), 1);
  grid.key(K::escape);
  EXPECT_FALSE(grid.state->isEditing());

  // Escape has ended editing, so the copy takes the value of the current cell, row 1 of column a.
  // Meta works as the copy modifier here.
  grid.key(K::keyC, MoslaHeldKeys{.meta = true});
  EXPECT_EQ(dynamic_cast<engine::view::MemoryClipboard&>(grid.keys->clipboard()).text(), "a1");
  grid.key(K::keyC, MoslaHeldKeys{.shift = true, .ctrl = true}, "C");
  EXPECT_TRUE(grid.state->isEditing()) << "Control with Shift with C is input, not a copy";
}

// The grid answers the shortcut map of its configuration: another map binds
// other keys, and without one only typed characters reach the grid.
TEST(GridKeyboardTest, TheConfigurationsShortcutMapDecidesWhatTheKeysDo) {
  using A = MoslaGridShortcutAction::Kind;
  EXPECT_EQ(MoslaGridConfiguration{}.shortcut, MoslaGridShortcut::standard());
  EXPECT_EQ(MoslaGridShortcut::standard()->actions().size(), MoslaGridShortcut::defaultActions().size());
  MoslaGridConfiguration config;
  // J moves down; the arrows are not bound.
  config.shortcut = std::make_shared<const MoslaGridShortcut>(std::vector<MoslaGridShortcut::Entry>{
      {MoslaSingleActivator{K::keyJ, true}, MoslaGridShortcutAction(A::moveCellFocus, MoslaMoveDirection::down)}});
  GridHarness grid({.rows = 5, .configuration = config});
  grid.current(1);
  // handleKey returns whether the grid took the key. Calling it directly shows the refusal itself;
  // the key() call after it shows that the cursor does not move either.
  EXPECT_FALSE(grid.keys->handleKey({MoslaKeyEventKind::down, K::arrowDown, "", {}})) << "not the grid's key";
  grid.key(K::arrowDown);
  EXPECT_EQ(grid.currentRow(), 1);
  grid.key(K::keyJ, kCtrl);
  EXPECT_EQ(grid.currentRow(), 2);

  // A null map is a valid configuration: arrow down and F2 find no action, while character input
  // does not go through the map and still opens the editor.
  config.shortcut = nullptr;
  GridHarness bare({.rows = 5, .configuration = config});
  bare.current(1);
  bare.key(K::arrowDown);
  bare.key(K::f2);
  EXPECT_EQ(bare.currentRow(), 1);
  EXPECT_FALSE(bare.state->isEditing());
  bare.key(K::keyX, {}, "x");
  EXPECT_TRUE(bare.state->isEditing()) << "a typed character still edits";
}

TEST(GridKeyboardTest, KeyUpAndQuickRepeatsAreDropped) {
  GridHarness grid({.rows = 5});
  grid.current(0);
  grid.keys->addEvent({MoslaKeyEventKind::up, K::arrowDown, "", {}});
  grid.settle();
  EXPECT_EQ(grid.currentRow(), 0);
  // The gap puts the next press outside the 1 ms window, whatever the key-up event did to the
  // throttle. The press and its repeat then share one moment, and the second of them is dropped.
  grid.scheduler.advance(Millis(2));
  grid.keys->addEvent({MoslaKeyEventKind::down, K::arrowDown, "", {}});
  grid.keys->addEvent({MoslaKeyEventKind::repeat, K::arrowDown, "", {}});
  grid.settle();
  EXPECT_EQ(grid.currentRow(), 1) << "two arrows within 1 ms move once";
}

// Presses that waited behind a slow frame arrive together; the throttle
// counts from when each was pressed, so only those pressed within 1 ms of
// the last one passed are dropped.
TEST(GridKeyboardTest, TheThrottleCountsFromWhenEachKeyWasPressed) {
  struct Press {
    std::uint32_t time;
    bool moves;
  };
  // In the first list 1001 passes, since a full millisecond after 1000 is enough, and 1039 is
  // dropped because it lies before the last passed press, 1040. That makes four moves. In the
  // second list 5 is 6 ms after 0xFFFFFFFF in 32-bit arithmetic, so it passes and makes two moves.
  const std::vector<std::vector<Press>> cases = {
      {{1000, true}, {1000, false}, {1001, true}, {1040, true}, {1040, false}, {1039, false}, {1080, true}},
      // The clock wraps: a press just after the wrap is later than one before it.
      {{0xFFFFFFFFu, true}, {0xFFFFFFFFu, false}, {5, true}},
  };
  for (const auto& presses : cases) {
    // Ten rows leave room for every expected move, so the last row can't stop the cursor and hide
    // a press that should have been dropped.
    GridHarness grid({.rows = 10});
    grid.current(0);
    int expected = 0;
    // All queued at one moment of the loop, as behind a long frame.
    for (const Press& press : presses) {
      grid.keys->addEvent({MoslaKeyEventKind::down, K::arrowDown, "", {}, press.time});
      // The cursor starts at row 0, so the number of presses that pass is also the row it must end
      // on.
      expected += press.moves;
    }
    grid.settle();
    EXPECT_EQ(grid.currentRow(), expected) << presses.front().time;
  }
}

TEST(GridKeyboardTest, TabEnterAndSortInTheModes) {
  GridHarness grid({.rows = 3, .mode = MoslaGridMode::popup});
  // The cursor starts in the last column, where Tab has nowhere to go: the column stays 2 and one
  // event is published.
  grid.current(0, 2);
  std::vector<std::shared_ptr<MoslaGridEvent>> published;
  auto listening = grid.events->listener([&](const auto& e) { published.push_back(e); });
  grid.key(K::tab);
  EXPECT_EQ(grid.currentColumn(), 2);
  EXPECT_EQ(published.size(), 1u);
  grid.current(0, 0);
  grid.state->setEditing(true);
  grid.key(K::tab);
  EXPECT_EQ(grid.currentColumn(), 1);
  EXPECT_TRUE(grid.state->isEditing()) << "Tab while editing keeps editing";
  // While editing, Enter moves down and takes the editor along to row 1.
  grid.key(K::enter);
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_TRUE(grid.state->isEditing());
  grid.key(K::escape);
  // With editing turned off for the current column, Shift with Enter moves up a row, from 1 to 0.
  grid.column(1)->enableEditingMode = false;
  grid.key(K::enter, kShift);
  EXPECT_EQ(grid.currentRow(), 0);
  listening.cancel();

  int selected = 0;
  GridHarness select({.rows = 3, .mode = MoslaGridMode::selectWithOneTap,
                      .callbacks = {.onSelected = [&](const auto&) { ++selected; }}});
  select.current(1);
  // In this mode Enter reports the row through onSelected instead of opening the editor.
  select.key(K::enter);
  EXPECT_EQ(selected, 1);
  EXPECT_FALSE(select.state->isEditing());

  GridHarness sorting({.rows = 3});
  sorting.current(1, 1);
  sorting.key(K::f4);
  EXPECT_EQ(sorting.column(1)->sort, MoslaColumnSort::ascending);
  EXPECT_EQ(sorting.currentRow(), 1) << "the cursor stays at its row index in the sorted column";
  sorting.column(1)->enableSorting = false;
  sorting.key(K::f4);
  EXPECT_EQ(sorting.column(1)->sort, MoslaColumnSort::ascending);
}

TEST(GridGestureTest, DoubleTapsNeedTwoQuickTapsOnOneCell) {
  struct Case {
    long gap;
    bool sameCell;
    bool doubleTap;
  };
  // The limit is exclusive: 299 ms is a double tap and 300 ms is not. In the third case the time
  // would do, but the second tap lands on another cell.
  for (const Case& c : std::vector<Case>{{299, true, true}, {300, true, false}, {100, false, false}}) {
    engine::async::VirtualScheduler scheduler;
    engine::async::ScopedScheduler scoped(scheduler);
    // The detector is used through static calls and remembers the last tap, so a tap from the
    // previous case would otherwise carry over.
    MoslaDoubleTapDetector::reset();
    MoslaCell first, second;
    scheduler.advance(Millis(1000));
    MoslaDoubleTapDetector::isDoubleTap(&first);
    scheduler.advance(Millis(c.gap));
    EXPECT_EQ(MoslaDoubleTapDetector::isDoubleTap(c.sameCell ? &first : &second), c.doubleTap) << c.gap;
  }
}

TEST(GridGestureTest, TapsFollowTheGridMode) {
  int selected = 0;
  GridHarness grid({.rows = 3, .mode = MoslaGridMode::select,
                    .callbacks = {.onSelected = [&](const auto&) { ++selected; }}});
  // A tap on a grid without the focus does nothing but give it the focus, as the unfocused grid
  // further down shows. Both calls are needed first so that the taps count as cell taps.
  grid.focus->setHasFocus(true);
  grid.state->setKeepFocus(true);
  auto tap = [&](GridHarness& g, int row, std::size_t column) {
    g.events->addEvent(std::make_shared<MoslaGridCellGestureEvent>(
        MoslaGridGestureType::onTapUp, MoslaOffset{}, g.state->cellAt(row, *g.column(column)), g.column(column), row));
    g.settle();
  };
  tap(grid, 1, 0);
  EXPECT_EQ(selected, 0) << "the first tap only moves the cursor";
  tap(grid, 1, 0);
  EXPECT_EQ(selected, 1);

  GridHarness normal({.rows = 3});
  normal.focus->setHasFocus(true);
  normal.state->setKeepFocus(true);
  tap(normal, 2, 1);
  EXPECT_FALSE(normal.state->isEditing());
  // In normal mode the second tap on the current cell opens the editor. A tap on another cell then
  // moves the cursor there, even though editing was on.
  tap(normal, 2, 1);
  EXPECT_TRUE(normal.state->isEditing());
  tap(normal, 0, 0);
  EXPECT_EQ(normal.currentRow(), 0);

  GridHarness unfocused({.rows = 3});
  unfocused.current(1);
  tap(unfocused, 1, 0);
  EXPECT_TRUE(unfocused.state->keepFocus());
  EXPECT_FALSE(unfocused.state->isEditing()) << "the tap only gave the grid the focus";

  GridHarness extend({.rows = 4});
  extend.focus->setHasFocus(true);
  extend.state->setKeepFocus(true);
  extend.current(0);
  // A tap event carries no modifiers; the state asks this reader for them. With Shift held, the
  // tap extends the selection from the current cell to the tapped one.
  extend.state->setHeldKeysReader([] { return kShift; });
  tap(extend, 2, 2);
  EXPECT_EQ(extend.state->currentSelectingPosition(), (MoslaGridCellPosition{2, 2}));
}

TEST(GridGestureTest, LongPressesSelectRowsInMultiSelect) {
  int selected = 0;
  GridHarness grid({.rows = 5, .mode = MoslaGridMode::multiSelect,
                    .callbacks = {.onSelected = [&](const MoslaGridOnSelectedEvent& e) {
                      ++selected;
                      EXPECT_TRUE(e.selectedRows.has_value());
                    }}});
  auto press = [&](MoslaGridGestureType type, int row) {
    grid.events->addEvent(std::make_shared<MoslaGridCellGestureEvent>(
        type, MoslaOffset{}, grid.state->cellAt(row, *grid.column(0)), grid.column(0), row));
    grid.settle();
  };
  // The start of the press selects row 2 and reports it; the end reports again and leaves
  // selecting mode, hence a count of 1 and then 2.
  press(MoslaGridGestureType::onLongPressStart, 2);
  EXPECT_TRUE(grid.state->isSelecting());
  EXPECT_EQ(grid.state->currentSelectingRows().size(), 1u);
  EXPECT_EQ(selected, 1);
  press(MoslaGridGestureType::onLongPressEnd, 2);
  EXPECT_FALSE(grid.state->isSelecting());
  EXPECT_EQ(selected, 2);
}

TEST(GridFocusTest, KeepingTheFocusRequestsItAndNotifiesAfterTheFrame) {
  GridHarness grid({.rows = 3});
  bool requested = false;
  // The callback plays the part of the view: it grants the requested focus by setting it on the
  // node, which hasFocus() depends on.
  grid.focus->attach([&](bool focus) {
    requested = focus;
    grid.focus->setHasFocus(focus);
  });
  // Notifications from the setup are flushed and cleared, so the one counted below comes from
  // setKeepFocus, which notifies after the frame and not at once.
  grid.settle();
  grid.notifications.clear();
  grid.state->setKeepFocus(true);
  EXPECT_TRUE(requested);
  EXPECT_TRUE(grid.state->hasFocus());
  EXPECT_TRUE(grid.notifications.empty());
  grid.settle();
  EXPECT_EQ(grid.notifications.size(), 1u);
  grid.focus->setHasFocus(false);
  EXPECT_FALSE(grid.state->hasFocus()) << "another field holds the focus";
}

TEST(GridFocusTest, TheFocusMovesAlongTheFilterFields) {
  GridHarness grid({.rows = 2, .fields = {"a", "b", "c"}});
  for (std::size_t i = 0; i < 3; ++i) grid.column(i)->filterFocusNode = std::make_shared<engine::view::FocusNode>();
  std::vector<std::string> focused;
  for (std::size_t i = 0; i < 3; ++i) {
    // i is captured by value because the callbacks run after the loop has ended.
    grid.column(i)->filterFocusNode->attach([&, i](bool) { focused.push_back(grid.column(i)->field); });
  }
  grid.column(1)->enableFilterMenuItem = false;
  // From a the focus skips b, whose filter is off, and reaches c. From c there is no next field,
  // so nothing is recorded; backwards from c it skips b again and reaches a.
  grid.state->nextFocusOfColumnFilter(*grid.column(0));
  grid.state->nextFocusOfColumnFilter(*grid.column(2));
  grid.state->nextFocusOfColumnFilter(*grid.column(2), true);
  EXPECT_EQ(focused, (std::vector<std::string>{"c", "a"}));
}

TEST(GridEventManagerTest, ThrottledAndDebouncedEventsRunOnTime) {
  GridHarness grid({.rows = 20, .fields = {"name"}});
  grid.state->setLayout(400, 300);
  // The extent is set by hand because no view is laid out. The pointer at y 299 is at the bottom
  // edge of a grid 300 high, so the grid scrolls down until it reaches this extent.
  grid.state->scroll().vertical.setMaxScrollExtent(600);
  // Three scroll updates inside 10 ms: one handled.
  for (int i = 0; i < 3; ++i) {
    grid.events->addEvent(
        std::make_shared<MoslaGridScrollUpdateEvent>(MoslaOffset{200, 299}, MoslaGridScrollUpdateDirection::all));
    grid.scheduler.advance(Millis(3));
  }
  EXPECT_TRUE(grid.state->scroll().vertical.isScrolling());
  grid.scheduler.advance(Millis(3000));
  EXPECT_EQ(grid.state->verticalOffset(), 600);

  int seen = 0;
  auto listening = grid.events->listener([&](const auto&) { ++seen; });
  for (const char* text : {"n", "na", "name1"}) {
    grid.events->addEvent(std::make_shared<MoslaGridChangeColumnFilterEvent>(grid.column(0), nullptr, text));
    grid.scheduler.advance(Millis(100));
  }
  // Listeners get each event at once, while the filter waits for 300 ms of quiet. The last text
  // came at 200 ms and the clock stands at 300, so 200 ms more are needed.
  EXPECT_EQ(seen, 3);
  EXPECT_FALSE(grid.state->hasFilter());
  grid.scheduler.advance(Millis(200));
  EXPECT_TRUE(grid.state->hasFilter());
  EXPECT_EQ(grid.state->rows().size(), 11u) << "name1 and name10 to name19";
  listening.cancel();
}

// Two quick keystrokes in a column's filter field: the rows are filtered
// once, 300 ms after the second, by both letters.
TEST(GridColumnFilterField, TwoQuickKeystrokesFilterOnceThreeHundredMillisecondsLater) {
  GridHarness grid({.rows = 30});
  grid.state->setShowColumnFilter(true);
  grid.settle();
  const std::size_t before = grid.notifications.size();
  auto filtered = [&] {
    int count = 0;
    // Counting starts after the notifications of the setup, and settle() must run before each
    // count because notifications wait for the frame.
    for (std::size_t i = before; i < grid.notifications.size(); ++i) {
      count += grid.notifications[i].operations.contains(MoslaGridOperation::setFilter);
    }
    return count;
  };
  grid.events->addEvent(std::make_shared<MoslaGridChangeColumnFilterEvent>(grid.column(0), nullptr, "a"));
  grid.scheduler.advance(Millis(40));
  grid.events->addEvent(std::make_shared<MoslaGridChangeColumnFilterEvent>(grid.column(0), nullptr, "a2"));
  // This is 339 ms after the first keystroke, so a timer still running from that one would have
  // fired by now.
  grid.scheduler.advance(Millis(299));
  grid.settle();
  EXPECT_EQ(filtered(), 0) << "299 ms after the second keystroke";
  grid.scheduler.advance(Millis(1));
  grid.settle();
  EXPECT_EQ(filtered(), 1);
  EXPECT_EQ(grid.shownColumn("a"), (std::vector<std::string>{"a2", "a20", "a21", "a22", "a23", "a24", "a25", "a26",
                                                               "a27", "a28", "a29"}));
}

}  // namespace
}  // namespace tavrix
