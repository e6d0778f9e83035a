#include <gtest/gtest.h>
#include <gtkmm.h>
#include <algorithm>
#include <vector>

#include "engine/view/gtk/key_events.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/basic_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/table_view.h"
#include "tests/engine/view_gtk/demo_table.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

TEST(GdkKeys, MapOntoKeyEventsWithSuperAsMeta) {
  struct Case {
    guint keyval;
    guint state;
    std::string name;
    std::uint32_t unicode;
    bool ctrl, shift, alt, meta;
  } cases[] = {
      {GDK_KEY_a, 0, "a", 'a', false, false, false, false},
      {GDK_KEY_A, GDK_SHIFT_MASK, "A", 'A', false, true, false, false},
      {GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK, "ISO_Left_Tab", 0, false, true, false, false},
      {GDK_KEY_Return, 0, "Return", '\r', false, false, false, false},
      {GDK_KEY_KP_Enter, 0, "KP_Enter", 0, false, false, false, false},
      {GDK_KEY_Escape, 0, "Escape", 0x1b, false, false, false, false},
      {GDK_KEY_F3, 0, "F3", 0, false, false, false, false},
      {GDK_KEY_Page_Down, GDK_CONTROL_MASK, "Page_Down", 0, true, false, false, false},
      {GDK_KEY_c, GDK_SUPER_MASK, "c", 'c', false, false, false, true},
      {GDK_KEY_c, GDK_META_MASK, "c", 'c', false, false, false, true},
      {GDK_KEY_v, GDK_CONTROL_MASK | GDK_MOD1_MASK, "v", 'v', true, false, true, false},
      {GDK_KEY_eacute, 0, "eacute", 0xe9, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GdkEventKey ev{};
    ev.type = GDK_KEY_PRESS;
    ev.keyval = c.keyval;
    ev.state = c.state;
    KeyEvent k = keyEventOf(&ev, KeyPhase::repeat);
    EXPECT_EQ(k.name, c.name);
    EXPECT_EQ(k.unicode, c.unicode);
    EXPECT_EQ((std::array{k.ctrl, k.shift, k.alt, k.meta}), (std::array{c.ctrl, c.shift, c.alt, c.meta}));
    EXPECT_EQ(k.phase, KeyPhase::repeat);
  }
}

// The demonstration's table of 100,000 rows and 30 columns, two of them
// frozen, rows of 34 under titles of 32.
class DrawnTable : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    window.set_default_size(960, 640);
    open(demo::tableDemo(model));
    ASSERT_TRUE(pumpUntil([this] { return canvas() && canvas()->get_allocated_height() > 100; }));
    pumpPending();
  }
  Gtk::DrawingArea* canvas() {
    auto areas = find<Gtk::DrawingArea>(window);
    return areas.empty() ? nullptr : areas.front();
  }
  // A scroll position of the table, read and moved as a scroll bar would.
  struct Axis {
    std::shared_ptr<ScrollController> c;
    double get_value() const { return c->offset(); }
    void set_value(double v) const { c->jumpTo(v); }
    double get_upper() const { return c->maxOffset() + c->viewportExtent(); }
    double get_page_size() const { return c->viewportExtent(); }
    const Axis* operator->() const { return this; }
  };
  Axis axis(bool vertical) { return {vertical ? model->vertical : model->horizontal}; }
  // Repaints the table and waits until it asked for its cells.
  void repaint() {
    model->resetAsked();
    canvas()->queue_draw();
    ASSERT_TRUE(pumpUntil([this] { return model->cellsAsked > 0; }));
  }
  Gtk::Entry* editor() {
    auto entries = find<Gtk::Entry>(window);
    return entries.empty() ? nullptr : entries.front();
  }
  // Where the editor lies over the canvas.
  Rect editorPlace() {
    Rect e = placeOf(window, *editor());
    Rect c = placeOf(window, *canvas());
    return {e.x - c.x, e.y - c.y, e.width, e.height};
  }
  void press(guint keyval, int times = 1, GdkModifierType state = GdkModifierType(0)) {
    for (int i = 0; i < times; ++i) pressKey(window, keyval, state);
    frame();
  }

  std::shared_ptr<demo::DemoTableModel> model = std::make_shared<demo::DemoTableModel>(100'000);
};

TEST_F(DrawnTable, AsksOnlyForTheCellsInViewWhereverItIsScrolled) {
  const int rowsInView = (canvas()->get_allocated_height() - 32) / 34 + 1;
  repaint();
  EXPECT_EQ(model->lowestRowAsked, 0u);
  EXPECT_LE(model->highestRowAsked, static_cast<std::size_t>(rowsInView));
  // At most the visible columns of each visible row: far from 30.
  EXPECT_LE(model->cellsAsked, static_cast<std::size_t>((rowsInView + 1) * 12));

  // 1.7 million pixels down, set on the table's scroll position: the wheel
  // would take some 28,000 notches to get there.
  axis(true)->set_value(34.0 * 50'000);
  repaint();
  EXPECT_EQ(model->lowestRowAsked, 50'000u);
  EXPECT_LE(model->highestRowAsked, 50'000u + rowsInView);

  // The vertical bar's thumb dragged to the end of its track, along the
  // table's end edge under the titles (rows of 34 under titles of 32).
  auto vertical = axis(true);
  const int width = canvas()->get_allocated_width(), height = canvas()->get_allocated_height();
  const double track = height - 12 - 32;
  const int thumbMiddle = static_cast<int>(32 + vertical->get_value() / (vertical->get_upper() - vertical->get_page_size()) *
                                                    (track - 40) + 20);
  pressAt(*canvas(), width - 6, thumbMiddle);
  for (int y = thumbMiddle + 40; y < height; y += 40) movePointer(*canvas(), width - 6, y);
  movePointer(*canvas(), width - 6, height - 1);
  releasePointer();
  ASSERT_TRUE(pumpUntil([&] { return vertical->get_value() == vertical->get_upper() - vertical->get_page_size(); }))
      << vertical->get_value();
  repaint();
  EXPECT_EQ(model->highestRowAsked, 99'999u);
  EXPECT_GE(model->lowestRowAsked, 99'999u - rowsInView);
}

TEST_F(DrawnTable, MovesTheCurrentCellWithTheKeyboardAndKeepsItInView) {
  ASSERT_TRUE(canvas()->is_focus());
  press(GDK_KEY_Down, 3);
  press(GDK_KEY_Right, 2);
  EXPECT_EQ(model->current, (TableCell{3, 2}));

  auto vertical = axis(true);
  EXPECT_EQ(vertical->get_value(), 0);
  press(GDK_KEY_Page_Down, 5);
  ASSERT_EQ(model->current, (TableCell{53, 2}));
  // Row 53 is the last one in view.
  EXPECT_DOUBLE_EQ(vertical->get_value() + vertical->get_page_size(), 54.0 * 34);

  press(GDK_KEY_End, 1, GDK_CONTROL_MASK);
  EXPECT_EQ(model->current, (TableCell{99'999, 2}));
  EXPECT_DOUBLE_EQ(vertical->get_value(), vertical->get_upper() - vertical->get_page_size());

  // The body scrolls sideways to the current column; the frozen ones stay.
  auto horizontal = axis(false);
  press(GDK_KEY_Right, 27);
  EXPECT_EQ(model->current, (TableCell{99'999, 29}));
  EXPECT_GT(horizontal->get_value(), 0);
  EXPECT_DOUBLE_EQ(horizontal->get_value(), horizontal->get_upper() - horizontal->get_page_size());
}

TEST_F(DrawnTable, EditsACellInPlaceAndTheEditorFollowsItsRow) {
  press(GDK_KEY_Down);
  press(GDK_KEY_Right);
  ASSERT_FALSE(editor()->get_visible());
  press(GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([this] { return editor()->get_visible() && editor()->is_focus(); }));
  EXPECT_EQ(editor()->get_text(), "Item 2");
  // Over cell (1, 1): after the first column (90), under the titles and a row.
  ASSERT_TRUE(pumpUntil([this] { return editorPlace() == Rect{90, 32 + 34, 140, 34}; }));

  // A row comes in above: the editor moves down with its row.
  model->order.insert(model->order.begin(), 1'000'000);
  model->rowsInserted(0);
  frame();
  ASSERT_TRUE(pumpUntil([this] { return editorPlace().y == 32 + 2 * 34; }));

  // The editor's text replaced as a user does: all of it chosen, then typed over.
  press(GDK_KEY_a, 1, GDK_CONTROL_MASK);
  typeText(*editor(), "Renamed");
  EXPECT_EQ(editor()->get_text(), "Renamed");
  press(GDK_KEY_Return);
  EXPECT_FALSE(editor()->get_visible());
  EXPECT_TRUE(canvas()->is_focus());
  EXPECT_EQ(model->cellText(2, 1), "Renamed");
  EXPECT_EQ(model->cellText(1, 1), "Item 1");
  // Enter keeps the text and moves down.
  EXPECT_EQ(model->current, (TableCell{3, 1}));

  // Typing starts an edit with the typed text; Escape drops it.
  press(GDK_KEY_x);
  ASSERT_TRUE(pumpUntil([this] { return editor()->get_visible() && editor()->is_focus(); }));
  press(GDK_KEY_y);
  EXPECT_EQ(editor()->get_text(), "xy");
  press(GDK_KEY_Escape);
  EXPECT_FALSE(editor()->get_visible());
  EXPECT_EQ(model->cellText(3, 1), "Item 3");
}

}  // namespace
}  // namespace engine::view::gtk

namespace engine::view::gtk {
namespace {

// A table that lets drags scroll, under a scroll behaviour that drags with
// the mouse or not; its owner keeps what it was told.
class DraggedTable : public GtkHost {
 protected:
  void show(bool drags) {
    events.clear();
    window.set_default_size(700, 500);
    open(ScrollBehavior({.dragWithMouse = drags,
                         .child = TableView({.model = model,
                                             .frozenLeading = 1,
                                             .rowHeight = 34,
                                             .horizontal = model->horizontal,
                                             .vertical = model->vertical,
                                             .dragScrolls = true,
                                             .onPointer = [this](const TablePointerEvent& e) {
                                               if (e.kind != TablePointerEvent::Kind::move) events.push_back(e);
                                             }})}));
    ASSERT_TRUE(pumpUntil([this] { return canvas() && canvas()->get_allocated_height() > 300; }));
    pumpPending();
  }
  Gtk::DrawingArea* canvas() {
    auto areas = find<Gtk::DrawingArea>(window);
    return areas.empty() ? nullptr : areas.front();
  }
  // Pressed at the point, dragged by (dx, dy) in six steps, let go.
  void drag(int x, int y, int dx, int dy) {
    pressAt(*canvas(), x, y);
    for (int step = 1; step <= 6; ++step) {
      movePointer(*canvas(), x + dx * step / 6, y + dy * step / 6);
      pumpTurns(3);
    }
    releasePointer();
    pumpTurns(5);
  }
  int count(TablePointerEvent::Kind kind) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [kind](const auto& e) { return e.kind == kind; }));
  }

  std::shared_ptr<demo::DemoTableModel> model = std::make_shared<demo::DemoTableModel>(1000);
  std::vector<TablePointerEvent> events;
};

// A drag on the rows moves them with the pointer along the axis it follows,
// and the owner hears no release (the drag ticks nothing); a click within
// the threshold reaches it as before; a press on a title never drags; and
// without the behaviour the mouse does not drag.
TEST_F(DraggedTable, ADragOnTheRowsScrollsThemAndIsNoClick) {
  using Kind = TablePointerEvent::Kind;
  for (bool drags : {true, false}) {
    SCOPED_TRACE(drags ? "dragging" : "no behaviour");
    ASSERT_NO_FATAL_FAILURE(show(drags));
    model->vertical->jumpTo(0);
    model->horizontal->jumpTo(0);
    pumpPending();

    drag(300, 400, 10, -204);
    EXPECT_EQ(model->vertical->offset(), drags ? 204 : 0);
    EXPECT_EQ(model->horizontal->offset(), 0) << "the drag follows one axis";
    EXPECT_EQ(count(Kind::down), 1);
    EXPECT_EQ(count(Kind::up), drags ? 0 : 1);
    EXPECT_EQ(count(Kind::cancel), drags ? 1 : 0);

    // Sideways over the body, which scrolls sideways.
    events.clear();
    drag(400, 200, -150, 6);
    EXPECT_EQ(model->horizontal->offset(), drags ? 150 : 0);
    EXPECT_EQ(model->vertical->offset(), drags ? 204 : 0);

    // A click that trembles within the threshold.
    events.clear();
    pressAt(*canvas(), 300, 200);
    movePointer(*canvas(), 302, 197);
    pumpTurns(3);
    releasePointer();
    pumpTurns(5);
    EXPECT_EQ(count(Kind::up), 1);
    EXPECT_EQ(count(Kind::cancel), 0);
    EXPECT_EQ(model->vertical->offset(), drags ? 204 : 0);

    // From a title (rows under titles of 32).
    events.clear();
    drag(300, 16, 0, 200);
    EXPECT_EQ(model->vertical->offset(), drags ? 204 : 0);
    EXPECT_EQ(count(Kind::cancel), 0);
  }
}

// Rows of 110 whose second cell holds a control of 24 pixels 43 down the
// cell (it keeps the rows it was tapped on), in a table of 283 (the empty bar strip of 8 under 275 of rows): the
// third row shows its top 55, the upper half of its control.
class ControlCells final : public TableModel {
 public:
  std::size_t rowCount() const override { return 6; }
  std::size_t columnCount() const override { return 2; }
  TableColumn column(std::size_t c) const override {
    return {.title = c ? "control" : "name", .width = 150, .key = c ? "control" : "name", .cellViews = c == 1};
  }
  std::string cellText(std::size_t row, std::size_t) const override { return "row " + std::to_string(row); }
  ViewPtr cellView(std::size_t row, std::size_t) const override {
    return Column({.children = {SizedBox({.height = 43}),
                                Gesture({.child = Focus({.child = SizedBox({.width = 24,
                                                                            .height = 24,
                                                                            .child = Text(std::to_string(row))}),
                                                         .focusable = true}),
                                         .onTap = [this, row] { tapped.push_back(row); }})},
                   .crossAlign = CrossAlign::Start});
  }
  mutable std::vector<std::size_t> tapped;
};

class TableOfControls : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    window.set_default_size(500, 400);
    open(Align({.x = 0,
                .y = 0,
                .child = SizedBox({.width = 400,
                                   .height = 283,
                                   .child = TableView({.model = model, .rowHeight = 110, .titleHeight = 0,
                                                       .vertical = vertical})})}));
    ASSERT_TRUE(pumpUntil([this] { return control(2) != nullptr; }));
    frame();
  }
  Gtk::DrawingArea* canvas() {
    auto areas = find<Gtk::DrawingArea>(window);
    return areas.empty() ? nullptr : areas.front();
  }
  // The focusable widget of a row's control.
  Gtk::Widget* control(std::size_t row) {
    for (auto* label : find<Gtk::Label>(window)) {
      if (label->get_text() != std::to_string(row)) continue;
      for (Gtk::Widget* w = label; w != nullptr; w = w->get_parent()) {
        if (w->get_can_focus()) return w;
      }
    }
    return nullptr;
  }

  std::shared_ptr<ControlCells> model = std::make_shared<ControlCells>();
  std::shared_ptr<ScrollController> vertical = std::make_shared<ScrollController>();
};

// Tab onto the control of a row cut at the table's bottom edge scrolls the
// row into view, so that the focus shows; a click on the part of it that
// shows gives it the focus and leaves the rows where they are, so that the
// release lands where the press did.
TEST_F(TableOfControls, TheKeyboardBringsAFocusedCellIntoViewAndAClickLeavesTheRowsWhereTheyAre) {
  struct Case {
    const char* how;
    bool byKeyboard;
    double offset;  // the rows' scroll position after
  } cases[] = {
      {"by Tab", true, 3 * 110 - 275},
      {"by a click", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    vertical->jumpTo(0);
    model->tapped.clear();
    window.unset_focus();
    frame();
    if (c.byKeyboard) {
      for (int i = 0; i < 12 && window.get_focus() != control(2); ++i) pressKey(window, GDK_KEY_Tab);
    } else {
      Gtk::Widget* third = control(2);
      ASSERT_NE(third, nullptr);
      clickAt(*third, 1, Point{12, 6});
    }
    frame();
    Gtk::Widget* focused = window.get_focus();
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused, control(2));
    EXPECT_EQ(vertical->offset(), c.offset);
    if (!c.byKeyboard) {
      EXPECT_EQ(model->tapped, std::vector<std::size_t>{2}) << "the click reached the control";
      continue;
    }
    const Rect rows = placeOf(window, *canvas()), shown = placeOf(window, *focused);
    EXPECT_GE(shown.y, rows.y);
    EXPECT_LE(shown.y + shown.height, rows.y + 275) << "the focused control lies within the rows that show";
  }
}


// Rows of 110 under no titles, of four columns: a frozen one of 100 and a
// body of 150, 300 and 60, in a table of 400 by 283 (271 of rows over the
// horizontal bar's strip). The cells of columns 0, 1 and 3 hold a focusable
// control named "row.column" at their start; the body shows columns 1 and 2
// at first, and column 3 in place of column 1 when it is scrolled 200
// sideways.
class ControlGrid final : public TableModel {
 public:
  std::size_t rowCount() const override { return 6; }
  std::size_t columnCount() const override { return 4; }
  TableColumn column(std::size_t c) const override {
    static constexpr double widths[] = {100, 150, 300, 60};
    return {.title = std::to_string(c), .width = widths[c], .key = std::to_string(c), .cellViews = c != 2};
  }
  std::string cellText(std::size_t row, std::size_t c) const override {
    return std::to_string(row) + "." + std::to_string(c);
  }
  ViewPtr cellView(std::size_t row, std::size_t c) const override {
    return Column({.children = {Focus({.child = SizedBox({.width = 40, .height = 24, .child = Text(cellText(row, c))}),
                                       .focusable = true})},
                   .crossAlign = CrossAlign::Start});
  }
};

// The grid's table between two focusable views, "before" above it and
// "after" under it.
class TableOfControlsBetweenTwoViews : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    window.set_default_size(500, 400);
    auto stop = [](const char* name) {
      return Focus({.child = SizedBox({.width = 60, .height = 20, .child = Text(name)}), .focusable = true});
    };
    open(Align({.x = 0,
                .y = 0,
                .child = Column({.children = {stop("before"),
                                              SizedBox({.width = 400,
                                                        .height = 283,
                                                        .child = TableView({.model = model,
                                                                            .frozenLeading = 1,
                                                                            .rowHeight = 110,
                                                                            .titleHeight = 0,
                                                                            .horizontal = horizontal,
                                                                            .vertical = vertical})}),
                                              stop("after")},
                                 .crossAlign = CrossAlign::Start})}));
    ASSERT_TRUE(pumpUntil([this] { return shows("2.1"); }));
    frame();
  }
  bool shows(const std::string& name) {
    auto labels = find<Gtk::Label>(window);
    return std::any_of(labels.begin(), labels.end(), [&](Gtk::Label* l) { return l->get_text() == name; });
  }
  // What has the focus: the name on the focused control, or "table" for
  // the table itself.
  std::string focused() {
    Gtk::Widget* focus = window.get_focus();
    if (focus == nullptr) return "nothing";
    auto labels = find<Gtk::Label>(*focus);
    if (!labels.empty()) return labels.front()->get_text();
    return dynamic_cast<Gtk::DrawingArea*>(focus) != nullptr ? "table" : "something else";
  }
  // The stops of Tab (or Shift+Tab) from the focus until it leaves what
  // lies between the two views, the last stop included.
  std::vector<std::string> tabStops(bool backwards) {
    std::vector<std::string> stops;
    for (int i = 0; i < 20; ++i) {
      pressKey(window, backwards ? GDK_KEY_ISO_Left_Tab : GDK_KEY_Tab,
               backwards ? GDK_SHIFT_MASK : GdkModifierType(0));
      frame();
      stops.push_back(focused());
      if (stops.back() == (backwards ? "before" : "after")) break;
    }
    return stops;
  }

  std::shared_ptr<ControlGrid> model = std::make_shared<ControlGrid>();
  std::shared_ptr<ScrollController> horizontal = std::make_shared<ScrollController>();
  std::shared_ptr<ScrollController> vertical = std::make_shared<ScrollController>();
};

// Tab goes through the cells' controls in reading order, row after row and
// within a row from its frozen column on, whatever order their rows and
// columns were mounted in; past the last one it goes on to what follows the
// table, and Shift+Tab goes the same way back.
TEST_F(TableOfControlsBetweenTwoViews, TabFollowsTheRowsAndColumnsAfterAScrollMountedThemAnew) {
  struct Case {
    const char* how;
    bool vertical;
    double away;  // scrolled there and back to the start before the walk
  } cases[] = {
      {"as first shown", true, 0},
      {"the first row scrolled out and in again", true, 110},
      {"the first body column scrolled out and in again", false, 200},
  };
  const std::vector<std::string> forwards = {"table", "0.0", "0.1", "1.0", "1.1", "2.0", "2.1", "after"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    auto& axis = c.vertical ? vertical : horizontal;
    if (c.away > 0) {
      axis->jumpTo(c.away);
      ASSERT_TRUE(pumpUntil([this] { return !shows("0.1"); })) << "cell 0.1 left";
      axis->jumpTo(0);
    }
    ASSERT_TRUE(pumpUntil([this] { return shows("0.1") && !shows("3.0") && !shows("0.3"); }));
    frame();

    for (int i = 0; i < 20 && focused() != "before"; ++i) pressKey(window, GDK_KEY_Tab);
    ASSERT_EQ(focused(), "before");
    EXPECT_EQ(tabStops(false), forwards);
    EXPECT_EQ(vertical->offset(), 3 * 110 - 271) << "the third row came into view with its controls";

    std::vector<std::string> backwards(forwards.rbegin() + 1, forwards.rend());
    backwards.push_back("before");
    EXPECT_EQ(tabStops(true), backwards);
    EXPECT_EQ(vertical->offset(), 0) << "the first row came into view again";
  }
}

}  // namespace
}  // namespace engine::view::gtk
