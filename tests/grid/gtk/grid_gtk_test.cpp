#include <gtest/gtest.h>
#include <gtkmm.h>


#include "engine/view/basic_views.h"
#include "engine/view/drag_views.h"
#include "engine/view/layout_views.h"
#include "grid/manager/event/mosla_grid_event.h"
#include "grid/manager/mosla_grid_event_manager.h"
#include "grid/ui/mosla_grid.h"
#include "grid/helper/mosla_filter_helper.h"
#include "grid/helper/mosla_filter_type.h"
#include "grid/model/mosla_column_type.h"
#include "grid/ui/mosla_grid_popup.h"
#include "grid/ui/scrolls/linked_scroll_controller_group.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/grid/gtk/demo_grid.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

// The demonstration's grid: 30 columns (Number 110 and Name 160 frozen at
// the start, the others 130), titles 45 high, rows 46 (45 and a line).
class GridGtk : public GtkHost {
 protected:
  void open(std::size_t rows, bool dark = false, MoslaTextDirection direction = MoslaTextDirection::ltr) {
    window.set_default_size(1000, 640);
    GtkHost::open(demo::demoGrid(rows, dark, [this](MoslaGridStateManager& s) { state = &s; }, direction));
    ASSERT_TRUE(pumpUntil([this] { return state != nullptr && canvas() && canvas()->get_allocated_height() > 200; }));
    pumpPending();
  }
  Gtk::DrawingArea* canvas() {
    auto areas = find<Gtk::DrawingArea>(window);
    return areas.empty() ? nullptr : areas.front();
  }
  Gtk::Entry* editor() { return find<Gtk::Entry>(window).front(); }
  // A scroll position of the grid, read and moved as a scroll bar would.
  struct Axis {
    MoslaGridScrollAxis* a;
    double get_value() const { return a->offset(); }
    void set_value(double v) const { a->jumpTo(std::min(v, a->maxScrollExtent())); }
    double get_upper() const { return a->maxScrollExtent() + a->viewportDimension(); }
    double get_page_size() const { return a->viewportDimension(); }
    const Axis* operator->() const { return this; }
  };
  Axis axis(bool vertical) { return {vertical ? &state->scroll().vertical : &state->scroll().horizontal}; }
  // A point of the canvas: the middle of a row's cell at x, or of a title.
  void clickCell(int row, int x) { clickAt(window, *canvas(), 1, std::pair{x, 45 + 46 * row + 23}); }
  void clickTitle(int x) { clickAt(window, *canvas(), 1, std::pair{x, 22}); }
  bool currentIs(int row, int column) {
    return state->currentCellPosition() == MoslaGridCellPosition{column, row};
  }
  std::string text(int row, const std::string& field) {
    return moslaTextOf(state->rows()[static_cast<std::size_t>(row)]->cells.find(field)->value());
  }

  // The label of a column menu's entry once it shows (the menu lies in the
  // window's overlay).
  Gtk::Widget* menuEntry(const std::string& text) {
    Gtk::Widget* entry = nullptr;
    pumpUntil([&] {
      for (auto* label : find<Gtk::Label>(window)) {
        if (label->get_text() == text && label->get_mapped() && label->get_allocated_height() > 0) entry = label;
      }
      return entry != nullptr;
    });
    return entry;
  }

  MoslaColumnPtr columnTitled(const std::string& title) {
    for (const auto& column : state->displayColumns()) {
      if (column->title == title) return column;
    }
    return nullptr;
  }
  // A drag with the primary button, as a user's hand makes it: pressed,
  // moved in steps, let go.
  void drag(int fromX, int fromY, int toX, int toY, int steps = 6) {
    pressAt(*canvas(), fromX, fromY);
    pumpTurns(5);
    for (int i = 1; i <= steps; ++i) {
      movePointer(*canvas(), fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
      pumpTurns(5);
    }
    releasePointer();
    pumpTurns(5);
  }

  // Opens the title's column menu at x with a secondary click, clicks the
  // entry of that label and gives the grid of the pop-up it opens (the
  // second table in the window).
  Gtk::DrawingArea* openFromColumnMenu(int x, const std::string& entry) {
    clickAt(*canvas(), 3, Point{x, 22});
    Gtk::Widget* chosen = menuEntry(entry);
    if (!chosen) return nullptr;
    clickAt(*chosen);
    if (!pumpUntil([&] { return find<Gtk::DrawingArea>(window).size() == 2; })) return nullptr;
    Gtk::DrawingArea* popup = find<Gtk::DrawingArea>(window)[1];
    if (!pumpUntil([&] { return popup->get_mapped() && popup->get_allocated_height() > 100; })) return nullptr;
    pumpPending();
    return popup;
  }
  // The pop-up's header button with the tooltip.
  Gtk::Button* popupButton(const std::string& tooltip) {
    for (auto* button : find<Gtk::Button>(window)) {
      if (button->get_tooltip_text() == tooltip) return button;
    }
    return nullptr;
  }

  MoslaGridStateManager* state = nullptr;
};

// The body rows and the rows frozen to the start are members of the
// vertical linked group, the titles and the body rows of the sideways one
// (the footers too while shown): the wheel over the frozen rows moves every
// member, and the group's jumps move the table.
TEST_F(GridGtk, TheFrozenRowsTitlesAndBodyScrollThroughTheLinkedGroups) {
  ASSERT_NO_FATAL_FAILURE(open(1000));
  MoslaGridScrollController& scroll = state->scroll();
  ASSERT_EQ(scroll.verticalGroup.attached().size(), 2u);
  ASSERT_EQ(scroll.horizontalGroup.attached().size(), state->showColumnFooter() ? 3u : 2u);
  auto allAt = [](const LinkedScrollControllerGroup& group, double offset) {
    for (LinkedScrollController* member : group.attached()) {
      if (member->position().pixels() != offset) return false;
    }
    return true;
  };
  scrollAt(*canvas(), 3, false, std::pair{50, 300});
  ASSERT_TRUE(pumpUntil([&] { return state->verticalOffset() > 0; }));
  // Until the wheel's glide has ended.
  for (int turn = 0; turn < 40; ++turn) {
    g_usleep(20'000);
    pumpPending();
  }
  EXPECT_TRUE(allAt(scroll.verticalGroup, state->verticalOffset())) << state->verticalOffset();

  scroll.verticalGroup.jumpTo(46 * 20);
  ASSERT_TRUE(pumpUntil([&] { return state->verticalOffset() == 46 * 20; })) << state->verticalOffset();
  EXPECT_TRUE(allAt(scroll.verticalGroup, 46 * 20));
  scroll.horizontalGroup.jumpTo(200);
  ASSERT_TRUE(pumpUntil([&] { return scroll.horizontal.offset() == 200; })) << scroll.horizontal.offset();
  EXPECT_TRUE(allAt(scroll.horizontalGroup, 200));
  // The keys' jumps go through the state's axis: the group follows.
  scroll.vertical.jumpTo(46 * 5);
  ASSERT_TRUE(pumpUntil([&] { return state->verticalOffset() == 46 * 5; }));
  EXPECT_TRUE(allAt(scroll.verticalGroup, 46 * 5));
}

// A title's end edge resizes its column when dragged: never below the
// column's minimum, and a frozen column only while the body keeps its room.
TEST_F(GridGtk, DraggingATitlesEdgeResizesItsColumnWithinItsLimits) {
  open(50);
  MoslaColumnPtr third = columnTitled("Column 3");
  MoslaColumnPtr name = columnTitled("Name");
  ASSERT_TRUE(third && name);
  // "Column 3" lies from 270 to 400, after the frozen 110 and 160.
  drag(397, 22, 457, 22);
  ASSERT_TRUE(pumpUntil([&] { return third->width == 190; })) << third->width;
  EXPECT_EQ(third->sort, MoslaColumnSort::none) << "a drag from the edge does not sort";
  // The next title's first pixels still belong to this edge.
  drag(461, 22, 421, 22);
  ASSERT_TRUE(pumpUntil([&] { return third->width == 150; })) << third->width;
  // Narrower than the minimum: the minimum.
  drag(417, 22, 300, 22);
  ASSERT_TRUE(pumpUntil([&] { return third->width == third->minWidth; })) << third->width;
  EXPECT_EQ(columnTitled("Column 4")->width, 130) << "the next column keeps its width";

  // A frozen column grows only while the body keeps 206 pixels beside the
  // frozen ones: the grid is 970 wide inside its frame and padding. A move
  // that would take it past that room is refused whole, so the first steps
  // wait until the grid has taken each: a busy display may otherwise deliver
  // them merged into one refused move.
  pressAt(*canvas(), 266, 22);
  pumpTurns(5);
  for (int x = 316; x <= 416; x += 50) {
    movePointer(*canvas(), x, 22);
    ASSERT_TRUE(pumpUntil([&] { return name->width == 160 + (x - 266); })) << x << ": " << name->width;
  }
  for (int x = 500; x <= 900; x += 100) {
    movePointer(*canvas(), x, 22);
    pumpTurns(5);
  }
  releasePointer();
  pumpPending();
  EXPECT_GE(name->width, 310);
  EXPECT_LE(state->leftFrozenColumnsWidth(), *state->maxWidth() - 206) << name->width;
  EXPECT_TRUE(state->showFrozenColumn());
}

// The pointer entering and leaving rows tells the grid: once for each row
// it enters and each it leaves, also when it leaves the table.
TEST_F(GridGtk, ThePointerEnteringAndLeavingARowTellsTheGrid) {
  open(50);
  int hovers = 0;
  auto subscription = state->eventManager()->listener([&](const std::shared_ptr<MoslaGridEvent>& event) {
    if (dynamic_cast<const MoslaGridRowHoverEvent*>(event.get())) ++hovers;
  });
  movePointer(*canvas(), 300, 22);
  pumpPending();
  EXPECT_EQ(hovers, 0) << "over a title";
  movePointer(*canvas(), 300, 45 + 23);
  ASSERT_TRUE(pumpUntil([&] { return hovers == 1; })) << hovers;
  movePointer(*canvas(), 320, 45 + 30);
  pumpPending();
  EXPECT_EQ(hovers, 1) << "within the same row";
  movePointer(*canvas(), 320, 45 + 46 + 23);
  ASSERT_TRUE(pumpUntil([&] { return hovers == 3; })) << "left one, entered the next: " << hovers;
  movePointer(*canvas(), 320, 22);
  ASSERT_TRUE(pumpUntil([&] { return hovers == 4; })) << hovers;
  movePointer(*canvas(), 320, 45 + 23);
  ASSERT_TRUE(pumpUntil([&] { return hovers == 5; })) << hovers;
  // Out of the table, into the page's margin.
  movePointer(*canvas(), -6, 45 + 23);
  ASSERT_TRUE(pumpUntil([&] { return hovers == 6; })) << hovers;
  subscription.cancel();
}

// The sidebar floating over the rows' end edge slides in from beyond it and
// out again, the rows keeping their width; docked, it stands beside them and
// takes its width from theirs.
TEST_F(GridGtk, TheSidebarFloatsOverTheRowsSlidingInAndOutOrDocksBesideThem) {
  open(1000);
  state->setCurrentCell(state->cellAt(4, *state->displayColumns()[2]), 4);
  const int rowsWidth = canvas()->get_allocated_width();
  auto search = [&]() -> Gtk::Entry* {
    for (Gtk::Entry* e : find<Gtk::Entry>(window)) {
      if (e->get_mapped() && e->get_placeholder_text() == "Search for field...") return e;
    }
    return nullptr;
  };
  const int right = window.get_width();
  state->setSidebarVisible(true, MoslaGridSidebarMode::floating);
  ASSERT_TRUE(pumpUntil([&] { return search() != nullptr; }));
  const int first = placeOf(window, *search()).x;
  // Slid in over its 250 ms: inside the end edge, clear of the panel's own
  // close button, and no further in than the panel is wide.
  EXPECT_TRUE(pumpUntil([&] {
    const auto at = placeOf(window, *search());
    return at.x + at.width <= right - 50;
  })) << "at " << placeOf(window, *search()).x;
  const auto at = placeOf(window, *search());
  EXPECT_GE(at.x, right - 320);
  EXPECT_GT(first, at.x + 200) << "slid in from beyond the edge";
  screenshotIfAsked(window, "grid-floating");
  EXPECT_EQ(canvas()->get_allocated_width(), rowsWidth) << "over the rows";

  state->setSidebarVisible(false);
  EXPECT_TRUE(pumpUntil([&] { return !search() || placeOf(window, *search()).x >= right; })) << "slid out";

  state->setSidebarVisible(true, MoslaGridSidebarMode::docked);
  EXPECT_TRUE(pumpUntil([&] { return search() && std::abs(rowsWidth - canvas()->get_allocated_width() - 320) <= 2; }))
      << "beside the rows: " << canvas()->get_allocated_width();
}

// In right-to-left text the grid is mirrored: the first column at the
// right end, a title's right icon at its left edge, where a drag to the
// left widens the column, and the Left key goes to the next column.
TEST_F(GridGtk, InRightToLeftTextTheFirstColumnStandsAtTheRightAndDragsAreMirrored) {
  open(50, false, MoslaTextDirection::rtl);
  const int width = canvas()->get_allocated_width();
  // "Number" (110) at the right edge, "Name" (160) left of it, then the
  // body's "Column 3" (130) from width - 400 to width - 270.
  clickCell(0, width - 50);
  ASSERT_TRUE(pumpUntil([&] { return currentIs(0, 0); }));
  clickCell(2, width - 330);
  ASSERT_TRUE(pumpUntil([&] { return currentIs(2, 2); }));
  pressKey(window, GDK_KEY_Left);
  ASSERT_TRUE(pumpUntil([&] { return currentIs(2, 3); }));

  MoslaColumnPtr third = columnTitled("Column 3");
  drag(width - 397, 22, width - 457, 22);
  ASSERT_TRUE(pumpUntil([&] { return third->width == 190; })) << third->width;
  EXPECT_EQ(third->sort, MoslaColumnSort::none) << "a drag from the icon does not sort";
}

std::vector<std::string> titles(MoslaGridStateManager& state, std::size_t count) {
  std::vector<std::string> out;
  for (const auto& column : state.displayColumns()) {
    if (out.size() < count) out.push_back(column->title);
  }
  return out;
}

// A title dragged onto another title moves its column there; dropped on a
// frozen column's title it joins the frozen ones. A title dropped where it
// came from, or a click, moves nothing.
TEST_F(GridGtk, DraggingATitleOntoAnotherMovesItsColumn) {
  open(50);
  using Titles = std::vector<std::string>;
  // "Column 5" (530 to 660) onto "Column 3" (270 to 400).
  drag(595, 22, 335, 22);
  ASSERT_TRUE(pumpUntil([&] {
    return titles(*state, 5) == Titles{"Number", "Name", "Column 5", "Column 3", "Column 4"};
  }));
  EXPECT_EQ(columnTitled("Column 5")->sort, MoslaColumnSort::none) << "the drop does not sort";

  // Back onto its own title: nothing moves.
  drag(335, 22, 345, 30);
  pumpPending();
  EXPECT_EQ(titles(*state, 5), (Titles{"Number", "Name", "Column 5", "Column 3", "Column 4"}));

  // "Column 4" (now 530 to 660) onto the frozen "Name" (110 to 270).
  drag(595, 22, 190, 22);
  ASSERT_TRUE(pumpUntil([&] { return state->leftFrozenColumns().size() == 3u; }));
  EXPECT_EQ(titles(*state, 5), (Titles{"Number", "Column 4", "Name", "Column 5", "Column 3"}));
  EXPECT_EQ(columnTitled("Column 4")->frozen, MoslaColumnFrozen::start);
}

// The cursor over a title shows what a press there would do: over the right
// icon a resize where a drag resizes the column, else a hand where the icon
// opens the menu; over the rest of a sortable title a hand.
TEST_F(GridGtk, TheCursorOverATitleShowsWhatAPressThereWouldDo) {
  open(20);
  // "Column 3" (270 to 400) has no resizing, "Column 4" (400 to 530) no
  // sorting and neither menu nor resizing.
  columnTitled("Column 3")->enableDropToResize = false;
  columnTitled("Column 4")->enableSorting = false;
  columnTitled("Column 4")->enableContextMenu = false;
  columnTitled("Column 4")->enableDropToResize = false;
  // The cursor of the region round the table.
  auto shown = [&]() -> GdkCursor* {
    for (Gtk::Widget* w = canvas(); w; w = w->get_parent()) {
      if (auto* cursor = gdk_window_get_cursor(w->get_window()->gobj())) return cursor;
    }
    return nullptr;
  };
  auto named = [&](const char* name) { return Gdk::Cursor::create(canvas()->get_display(), name)->gobj(); };
  struct Case {
    int x, y;
    const char* cursor;
    const char* what;
  };
  const std::vector<Case> cases = {
      {190, 22, "pointer", "a sortable title"},
      {256, 22, "ew-resize", "the right icon of a resizable column"},
      {190, 45 + 23, "default", "a cell"},
      {386, 22, "pointer", "the right icon of a column with a menu only"},
      {465, 22, "default", "a title that does not sort"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    movePointer(*canvas(), c.x - 3, c.y);
    pumpTurns(3);
    movePointer(*canvas(), c.x, c.y);
    EXPECT_TRUE(pumpUntil([&] { return shown() == named(c.cursor); }));
  }
}

// The right icon of a column that sorts and has no menu sorts it when
// pressed; a drag from it resizes the column and sorts nothing.
TEST_F(GridGtk, PressingTheRightIconOfASortableColumnWithoutAMenuSortsIt) {
  open(20);
  // "Column 3": 270 to 400, its icon at the end.
  const MoslaColumnPtr column = columnTitled("Column 3");
  column->enableContextMenu = false;
  clickTitle(386);
  ASSERT_TRUE(pumpUntil([&] { return column->sort == MoslaColumnSort::ascending; }));
  clickTitle(386);
  ASSERT_TRUE(pumpUntil([&] { return column->sort == MoslaColumnSort::descending; }));
  drag(397, 22, 437, 22);
  ASSERT_TRUE(pumpUntil([&] { return column->width > 160; })) << column->width;
  EXPECT_EQ(column->sort, MoslaColumnSort::descending);
}

// Selected cells are framed as the current cell is: in the active border
// colour while the grid has the focus.
TEST_F(GridGtk, SelectedCellsAreFramedInTheActiveBorderColour) {
  open(20);
  // From "Column 3" of row 2 (270 to 400) down and right by two.
  clickCell(2, 330);
  ASSERT_TRUE(pumpUntil([&] { return currentIs(2, 2); }));
  for (guint key : {GDK_KEY_Down, GDK_KEY_Down, GDK_KEY_Right, GDK_KEY_Right}) pressKey(window, key, GDK_SHIFT_MASK);
  ASSERT_TRUE(pumpUntil([&] { return state->isSelectedCell(*columnTitled("Column 5"), 4); }));
  pumpPending();
  const std::uint32_t frame = state->style().activatedBorderColor & 0xffffff;
  const std::uint32_t fill = state->style().activatedColor & 0xffffff;
  // "Column 4" of row 3: 400 to 530, rows 46 from 45.
  const int top = 45 + 46 * 3;
  EXPECT_EQ(shownAt(*canvas(), 400, top + 23), frame) << std::hex << shownAt(*canvas(), 400, top + 23);
  EXPECT_EQ(shownAt(*canvas(), 465, top), frame);
  EXPECT_EQ(shownAt(*canvas(), 470, top + 30), fill);
  // "Column 6", not selected, has no frame.
  EXPECT_NE(shownAt(*canvas(), 661, top + 23), frame);
}

// The sort mark of a title: three lines, shorter downwards from the left
// in red while descending, the same turned half round in green while
// ascending ("Name" 110 to 270: its icon's 14 pixels from 249, its lines 2
// high from 17.5, 21.5 and 25.5).
TEST_F(GridGtk, TheSortMarkIsTurnedHalfRoundWhileAscending) {
  open(20);
  clickTitle(150);
  ASSERT_TRUE(pumpUntil([&] { return columnTitled("Name")->sort == MoslaColumnSort::ascending; }));
  pumpPending();
  auto green = [&](int x, int y) { return shownAt(*canvas(), x, y) == 0x4caf50; };
  auto red = [&](int x, int y) { return shownAt(*canvas(), x, y) == 0xf44336; };
  // Ascending: the shortest line on top at the right, the longest below.
  EXPECT_TRUE(green(260, 18));
  EXPECT_FALSE(green(251, 18));
  EXPECT_TRUE(green(251, 26));
  clickTitle(150);
  ASSERT_TRUE(pumpUntil([&] { return columnTitled("Name")->sort == MoslaColumnSort::descending; }));
  pumpPending();
  // Descending: the longest line on top, the shortest below at the left.
  EXPECT_TRUE(red(260, 18));
  EXPECT_TRUE(red(251, 26));
  EXPECT_FALSE(red(260, 26));
}

// A ticked row check box is filled in the style's active check-box colour
// and its tick reads on it, light and dark ("Column 3", 270 to 400: after
// the padding of 10 the kit's check box keeps its room of 40, the box 16
// wide in its middle, in the middle of row 1); the cell's text starts after
// that room, clear of the box.
class GridCheckBoxGtk : public GridGtk, public ::testing::WithParamInterface<bool> {};

TEST_P(GridCheckBoxGtk, ATickedRowCheckBoxIsFilledInTheActiveColourAndItsTickReads) {
  open(20, GetParam());
  const MoslaColumnPtr column = columnTitled("Column 3");
  column->enableRowChecked = true;
  state->setRowChecked(state->rows()[1], true);
  pumpPending();
  const int left = 280 + 12, top = 45 + 46 + 15;
  const std::uint32_t fill = state->style().checkBoxActiveColor & 0xffffff;
  ASSERT_TRUE(pumpUntil([&] { return shownAt(*canvas(), left + 1, top + 1) == fill; }))
      << std::hex << shownAt(*canvas(), left + 1, top + 1);
  // Between the box and the text only the row's ground; the text's ink
  // starts where the room ends.
  const std::uint32_t ground = shownAt(*canvas(), 282, top + 8);
  for (int x = left + 17; x < 320; ++x) {
    for (int y = top - 4; y < top + 20; ++y) {
      ASSERT_EQ(shownAt(*canvas(), x, y), ground) << "beside the box at " << x << "," << y;
    }
  }
  bool inked = false;
  for (int x = 320; x < 330 && !inked; ++x) {
    for (int y = top - 4; y < top + 20; ++y) inked = inked || shownAt(*canvas(), x, y) != ground;
  }
  EXPECT_TRUE(inked) << "the cell's text follows the check box's room";
  // The tick: of the box's pixels, the one farthest from the fill.
  std::uint32_t tick = fill;
  int farthest = 0;
  for (int y = top; y < top + 16; ++y) {
    for (int x = left; x < left + 16; ++x) {
      const std::uint32_t p = shownAt(*canvas(), x, y);
      int d = 0;
      for (int shift : {16, 8, 0}) d += std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((fill >> shift) & 0xff));
      if (d > farthest) {
        farthest = d;
        tick = p;
      }
    }
  }
  // (White on the light style's blue, the kit's own look, gives 2.6.)
  EXPECT_GE(shownContrast(tick, fill), 2.5) << std::hex << tick << " on " << fill;
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, GridCheckBoxGtk, ::testing::Bool());

// A title's text stands as the column's title alignment says, apart from
// its cells' alignment ("Name", 110 to 270: cells at the start, the title
// in the middle of what the menu icon leaves), and so does the title that
// follows the pointer while it is dragged.
TEST_F(GridGtk, ATitleAndItsDraggedImageStandAsItsTitleAlignmentSays) {
  open(20);
  // The columns of the title row's pixels (of the Name title) that differ
  // from its background.
  auto inkColumns = [&](int left, int right) {
    std::vector<int> ink;
    const std::uint32_t background = shownAt(*canvas(), left + 2, 3);
    for (int x = left; x < right; ++x) {
      for (int y = 12; y < 34; ++y) {
        const std::uint32_t p = shownAt(*canvas(), x, y);
        int d = 0;
        for (int shift : {16, 8, 0}) d += std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((background >> shift) & 0xff));
        if (d > 200) {
          ink.push_back(x);
          break;
        }
      }
    }
    return ink;
  };
  // The text's place: between the padding (10) and the icon's room (31).
  const std::vector<int> ink = inkColumns(112, 270 - 41);
  ASSERT_FALSE(ink.empty());
  const double middle = (ink.front() + ink.back()) / 2.0;
  EXPECT_NEAR(middle, (120 + 229) / 2.0, 4) << ink.front() << " to " << ink.back();
  EXPECT_GT(ink.front(), 135);

  // Dragged (within its own title, where it lands on itself): the image,
  // centred on the pointer, holds the title in its middle.
  pressAt(*canvas(), 150, 22);
  pumpTurns(5);
  for (int x = 155; x <= 200; x += 5) {
    movePointer(*canvas(), x, 24);
    pumpTurns(3);
  }
  Gtk::Label* dragged = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    for (auto* label : find<Gtk::Label>(window)) {
      if (label->get_text() == "Name" && label->get_mapped() && label->get_allocated_width() > 0) dragged = label;
    }
    return dragged != nullptr;
  }));
  pumpPending();
  int x = 0, y = 0;
  dragged->translate_coordinates(*canvas(), 0, 0, x, y);
  EXPECT_NEAR(x + dragged->get_allocated_width() / 2.0, 200, 3);
  releasePointer();
  pumpTurns(5);
  EXPECT_EQ(state->displayColumns()[1]->title, "Name");
}

// The filter row under the titles: typing into a column's field filters the
// rows by that column after a pause, and fields of two columns both apply;
// Down goes to the column's cell in the first row, Up from the first row
// back into the field, Tab to the next column's field, and Escape without a
// current cell to the first row.
TEST_F(GridGtk, TypingIntoAColumnsFilterFieldFiltersTheRows) {
  open(200);
  state->setShowColumnFilter(true);
  ASSERT_TRUE(pumpUntil([&] { return state->rowsTopOffset() == 90; }));
  pumpPending();
  // The field of "Name" (110 to 270) lies under its title, from 45 to 90.
  clickAt(*canvas(), 1, Point{190, 67});
  ASSERT_TRUE(pumpUntil([&] { return editor()->get_visible() && editor()->is_focus(); }));
  pressKey(*canvas(), GDK_KEY_9);
  pressKey(*canvas(), GDK_KEY_9);
  ASSERT_TRUE(pumpUntil([&] { return state->rows().size() == 2u; })) << state->rows().size();
  EXPECT_EQ(text(0, "name"), "Item 99");
  EXPECT_EQ(text(1, "name"), "Item 199");
  EXPECT_EQ(state->filterRows().size(), 1u) << "one burst of typing, one filter";

  pressKey(*canvas(), GDK_KEY_Down);
  ASSERT_TRUE(pumpUntil([&] { return currentIs(0, 1) && !editor()->get_visible() && canvas()->is_focus(); }));
  pressKey(*canvas(), GDK_KEY_Up);
  ASSERT_TRUE(pumpUntil([&] { return editor()->get_visible() && editor()->is_focus(); }));
  EXPECT_EQ(editor()->get_text(), "99");
  EXPECT_FALSE(state->currentCell());

  // Tab: the field of "Column 3" (270 to 400), empty.
  pressKey(*canvas(), GDK_KEY_Tab);
  auto editorX = [&] {
    int x = 0, y = 0;
    editor()->translate_coordinates(*canvas(), 0, 0, x, y);
    return x;
  };
  ASSERT_TRUE(pumpUntil([&] { return editorX() >= 270 && editor()->is_focus(); })) << editorX();
  EXPECT_EQ(editor()->get_text(), "");
  pressKey(*canvas(), GDK_KEY_1);
  ASSERT_TRUE(pumpUntil([&] { return state->rows().size() == 1u; })) << state->rows().size();
  EXPECT_EQ(text(0, "name"), "Item 199");
  pressKey(*canvas(), GDK_KEY_Escape);
  ASSERT_TRUE(pumpUntil([&] { return currentIs(0, 2) && !editor()->get_visible(); }));
}

TEST_F(GridGtk, AGridOf100000RowsScrollsMovesWithKeysEditsInPlaceAndSorts) {
  open(100'000);
  ASSERT_EQ(state->rows().size(), 100'000u);
  ASSERT_TRUE(state->showFrozenColumn());
  EXPECT_EQ(state->leftFrozenColumns().size(), 2u);

  // A tap makes a cell current; the keys move it.
  clickCell(2, 300);
  ASSERT_TRUE(pumpUntil([&] { return currentIs(2, 2); }));
  for (int i = 0; i < 3; ++i) pressKey(window, GDK_KEY_Down);
  pressKey(window, GDK_KEY_Right);
  ASSERT_TRUE(pumpUntil([&] { return currentIs(5, 3); }));

  // The body scrolls sideways under the frozen columns (the horizontal
  // bar's thumb, at the start of its strip under the rows after the frozen
  // 270, dragged to its end): a tap at the same place of a frozen column
  // finds the same column.
  const int width = canvas()->get_allocated_width(), height = canvas()->get_allocated_height();
  drag(290, height - 6, width - 1, height - 6);
  ASSERT_TRUE(pumpUntil([&] { return state->horizontalOffset() == state->scroll().horizontal.maxScrollExtent(); }))
      << state->horizontalOffset() << " of " << state->scroll().horizontal.maxScrollExtent();
  clickCell(1, 150);
  ASSERT_TRUE(pumpUntil([&] { return currentIs(1, 1); }));

  // Scrolling down reaches the state's scroll position. The 2.3 million
  // pixels are set on the state's position: the wheel would take some
  // 38,000 notches, and a pixel of the thumb moves the rows by some 10,000.
  auto vertical = axis(true);
  vertical->set_value(46.0 * 50'000);
  ASSERT_TRUE(pumpUntil([&] { return state->verticalOffset() == 46.0 * 50'000; }));
  clickCell(0, 300);
  ASSERT_TRUE(pumpUntil([&] { return state->currentCellPosition() && state->currentCellPosition()->rowIdx == 50'000; }));
  const int column = *state->currentCellPosition()->columnIdx;
  const std::string field = state->displayColumns()[static_cast<std::size_t>(column)]->field;

  // F2 edits the current cell in place; leaving the cell writes the text.
  pressKey(window, GDK_KEY_F2);
  ASSERT_TRUE(pumpUntil([&] { return editor()->get_visible() && editor()->is_focus(); }));
  EXPECT_EQ(editor()->get_text(), text(50'000, field));
  // All of the text chosen and typed over.
  pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(window, "Edited in place");
  EXPECT_EQ(editor()->get_text(), "Edited in place");
  pressKey(window, GDK_KEY_Down);
  ASSERT_TRUE(pumpUntil([&] { return text(50'000, field) == "Edited in place"; }));
  ASSERT_TRUE(pumpUntil([&] { return currentIs(50'001, column) && !editor()->get_visible(); }));
  EXPECT_FALSE(state->isEditing());
  EXPECT_TRUE(canvas()->is_focus());

  // Typing edits the current cell with what is typed; Escape ends the
  // editing and takes back what was typed.
  const std::string before = text(50'001, field);
  pressKey(window, GDK_KEY_x);
  ASSERT_TRUE(pumpUntil([&] { return editor()->get_visible() && editor()->is_focus() && editor()->get_text() == "x"; }));
  pressKey(window, GDK_KEY_y);
  EXPECT_EQ(editor()->get_text(), "xy");
  pressKey(window, GDK_KEY_Escape);
  ASSERT_TRUE(pumpUntil([&] { return !editor()->get_visible(); }));
  pumpPending();
  EXPECT_EQ(text(50'001, field), before);
  EXPECT_TRUE(canvas()->is_focus());

  // Enter writes what was typed (in this mode it reports the row and the
  // editing goes on); Escape then takes back only what was typed after it.
  pressKey(window, GDK_KEY_p);
  ASSERT_TRUE(pumpUntil([&] { return editor()->get_visible() && editor()->get_text() == "p"; }));
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return text(50'001, field) == "p"; }));
  EXPECT_TRUE(editor()->get_visible());
  pressKey(window, GDK_KEY_End);
  typeText(window, "q");
  ASSERT_TRUE(pumpUntil([&] { return editor()->get_text() == "pq"; }));
  pressKey(window, GDK_KEY_Escape);
  ASSERT_TRUE(pumpUntil([&] { return !editor()->get_visible(); }));
  pumpPending();
  EXPECT_EQ(text(50'001, field), "p");

  // A tap on a title sorts by its column, the next one the other way (back
  // at the top: a jump of millions of pixels again).
  vertical->set_value(0);
  clickTitle(150);
  ASSERT_TRUE(pumpUntil([&] { return state->displayColumns()[1]->sort == MoslaColumnSort::ascending; }));
  EXPECT_EQ(text(0, "name"), "Item 1");
  EXPECT_EQ(text(1, "name"), "Item 10");
  EXPECT_EQ(text(2, "name"), "Item 100");
  clickTitle(150);
  ASSERT_TRUE(pumpUntil([&] { return state->displayColumns()[1]->sort == MoslaColumnSort::descending; }));
  EXPECT_EQ(text(0, "name"), "Item 99999");
}

// A grid under a field of the page: the focus can leave the grid for it.
class GridBesideAFieldGtk : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    window.set_default_size(1000, 640);
    GtkHost::open(engine::view::Column(
        {.children = {engine::view::TextInput({.controller = other}),
                      engine::view::Expanded(
                          {.child = demo::demoGrid(20, false, [this](MoslaGridStateManager& s) { state = &s; })})}}));
    ASSERT_TRUE(pumpUntil([this] { return state != nullptr && canvas() && canvas()->get_allocated_height() > 200; }));
    pumpPending();
  }
  Gtk::DrawingArea* canvas() {
    auto areas = find<Gtk::DrawingArea>(window);
    return areas.empty() ? nullptr : areas.front();
  }
  std::string text(int row, const std::string& field) {
    return moslaTextOf(state->rows()[static_cast<std::size_t>(row)]->cells.find(field)->value());
  }
  std::shared_ptr<engine::view::TextEditingController> other = std::make_shared<engine::view::TextEditingController>();
  MoslaGridStateManager* state = nullptr;
};

// What was typed into a cell is written to it when the focus moves to
// another field, though the cell is still being edited.
TEST_F(GridBesideAFieldGtk, TypingIntoACellAndMovingTheFocusElsewhereWritesTheText) {
  other->setText("elsewhere");
  pumpPending();
  Gtk::Entry* field = nullptr;
  for (auto* entry : find<Gtk::Entry>(window)) {
    if (entry->get_text() == "elsewhere") field = entry;
  }
  ASSERT_NE(field, nullptr);
  // "Column 3" of row 1 (the frozen 270, then 130 a column; the page's
  // field above the grid).
  clickAt(*canvas(), 1, Point{330, 45 + 46 + 23});
  ASSERT_TRUE(pumpUntil([&] { return state->currentCellPosition() == MoslaGridCellPosition{2, 1}; }));
  pressKey(window, GDK_KEY_F2);
  Gtk::Entry* cellEditor = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    for (auto* entry : find<Gtk::Entry>(window)) {
      if (entry != field && entry->get_visible() && entry->is_focus()) cellEditor = entry;
    }
    return cellEditor != nullptr;
  }));
  pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(window, "Typed then left");
  ASSERT_EQ(cellEditor->get_text(), "Typed then left");
  clickAt(*field);
  ASSERT_TRUE(pumpUntil([&] { return field->is_focus(); }));
  EXPECT_TRUE(pumpUntil([&] { return text(1, "c3") == "Typed then left"; })) << text(1, "c3");
}

// The column menu of a title opens on a secondary click; its "Set columns"
// shows a popup grid of the columns with check boxes, and unticking one
// hides that column in the grid.
TEST_F(GridGtk, TheColumnMenuHidesAColumnThroughTheSetColumnsPopup) {
  open(50);
  Gtk::DrawingArea* popup = openFromColumnMenu(300, "Set columns");
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(state->displayColumns().size(), 30u);
  // Row 3 of the popup is "Column 3"; its check box lies at the start of
  // the title cell.
  clickAt(*popup, 1, Point{10 + 8, 45 + 46 * 2 + 23});
  ASSERT_TRUE(pumpUntil([&] { return state->displayColumns().size() == 29u; }));
  EXPECT_TRUE(state->displayColumns()[2]->title == "Column 4");

  // The check-all box in the title shows some rows checked; a click checks
  // every row, and so shows every column again; the next unchecks them all.
  clickAt(*popup, 1, Point{10 + 8, 22});
  ASSERT_TRUE(pumpUntil([&] { return state->displayColumns().size() == 30u; }));
  clickAt(*popup, 1, Point{10 + 8, 22});
  ASSERT_TRUE(pumpUntil([&] { return state->displayColumns().empty(); }));
  // A click beside the box sorts the popup's rows instead.
  clickAt(*popup, 1, Point{120, 22});
  pumpPending();
  EXPECT_TRUE(state->displayColumns().empty());
}

// A row added in the filter pop-up, edited and removed while its value is
// being typed: the typed text goes nowhere, neither into the freed row nor
// into the grid's filter.
TEST_F(GridGtk, AFilterRowRemovedWhileItsValueIsTypedTakesNothing) {
  open(50);
  Gtk::DrawingArea* popup = openFromColumnMenu(300, "Set filter");
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popupButton("Add"), nullptr);
  clickAt(*popupButton("Add"));
  pumpTurns(10);
  // The pop-up's columns are 200 wide: "value" is the third; row 2 is new.
  clickAt(*popup, 1, Point{500, 45 + 46 + 23});
  pumpTurns(10);
  typeText(*popup, "R7 C9");
  ASSERT_TRUE(pumpUntil([&] { return editor() && find<Gtk::Entry>(window).back()->get_text() == "R7 C9"; }));
  clickAt(*popupButton("Remove"));
  pumpTurns(30);
  EXPECT_TRUE(state->filterRows().empty());
  EXPECT_EQ(state->rows().size(), 50u);
}

// A row dragged from outside the grid (other code carries MoslaRow data)
// onto a row of the grid: dropped on another row it moves there, dropped
// where it stands nothing moves.
class RowDropGtk : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    window.set_default_size(1000, 640);
    rows = demo::demoGridRows(20);
    using namespace engine::view;
    ViewPtr grid = MoslaGrid::make({.columns = demo::demoGridColumns(), .rows = rows,
                                    .onLoaded = [this](const MoslaGridOnLoadedEvent& e) { state = e.stateManager; }});
    ViewPtr handle = DragSource({.child = SizedBox({.width = 160, .height = 40, .child = Center(Text("Item 1"))}),
                                 .value = rows[0],
                                 .onDragEnd = [this](bool dropped) { ended.push_back(dropped); }});
    open(Column({.children = {handle, Expanded({.child = grid})}}));
    ASSERT_TRUE(pumpUntil([this] { return state != nullptr && canvas() && canvas()->get_allocated_height() > 200; }));
    pumpPending();
  }
  Gtk::DrawingArea* canvas() {
    auto areas = find<Gtk::DrawingArea>(window);
    return areas.empty() ? nullptr : areas.front();
  }
  Gtk::Widget& handle() {
    for (auto* label : find<Gtk::Label>(window)) {
      if (label->get_text() == "Item 1") return *label;
    }
    return window;
  }
  // Presses on the handle, moves in steps to a row's cell and wiggles there
  // until GTK has shown the drag to the grid, then lets go.
  void dragTo(int row) {
    const std::size_t before = ended.size();
    pressAt(handle(), 80, 10);
    const int x = 300, y = 45 + 46 * row + 23;
    for (int i = 1; i <= 8; ++i) movePointer(*canvas(), x * i / 8, y * i / 8);
    for (int i = 0; i < 6; ++i) {
      movePointer(*canvas(), x + i % 2, y);
      pumpTurns(3);
    }
    releaseDrag();
    ASSERT_TRUE(pumpUntil([&] { return ended.size() > before; }));
  }
  std::string nameAt(std::size_t row) { return moslaTextOf(state->rows()[row]->cells.find("name")->value()); }

  std::vector<MoslaRowPtr> rows;
  MoslaGridStateManager* state = nullptr;
  std::vector<bool> ended;
};

TEST_F(RowDropGtk, ARowDroppedOnAnotherMovesThereAndWhereItStandsNothing) {
  dragTo(0);
  EXPECT_FALSE(ended.back()) << "where it stands: refused";
  EXPECT_EQ(nameAt(0), "Item 1");
  dragTo(3);
  EXPECT_TRUE(ended.back());
  ASSERT_TRUE(pumpUntil([&] { return nameAt(3) == "Item 1"; })) << nameAt(3);
  EXPECT_EQ(nameAt(0), "Item 2");
}

// The filter pop-up, opened from a title's menu: its filter type is a
// select cell; a tap on the current cell edits it, a tap on the edited cell
// opens the menu of the types in the shell kit's colours, and a click on an
// entry picks it and filters by it.
TEST_F(GridGtk, TheFilterPopupsSelectCellPicksATypeFromItsMenu) {
  open(50);
  clickAt(window, *canvas(), 3, std::pair{190, 22});
  Gtk::Widget* setFilter = menuEntry("Set filter");
  ASSERT_NE(setFilter, nullptr);
  clickAt(*setFilter);
  ASSERT_TRUE(pumpUntil([&] { return find<Gtk::DrawingArea>(window).size() == 2; }));
  Gtk::DrawingArea* popup = find<Gtk::DrawingArea>(window)[1];
  ASSERT_TRUE(pumpUntil([&] { return popup->get_mapped() && popup->get_allocated_height() > 100; }));
  pumpPending();

  // "Type" lies from 200 to 400 of the pop-up's grid and "Value" from 400,
  // its first row under the titles.
  auto labelled = [&](const std::string& text) -> Gtk::Label* {
    for (auto* top : Gtk::Window::list_toplevels()) {
      for (auto* label : find<Gtk::Label>(*top)) {
        if (label->get_text() == text && label->get_mapped()) return label;
      }
    }
    return nullptr;
  };
  // The pop-up opens editing the new row's value, the focus in its editor
  // (not on the header's first button): typed, the value filters once the
  // editing moves on. A tap on "Type" makes it current and ends the
  // editing, the next one edits it.
  auto editing = [&] {
    for (auto* e : find<Gtk::Entry>(window)) {
      if (e->has_focus() && e->get_mapped()) return true;
    }
    return false;
  };
  ASSERT_TRUE(pumpUntil(editing)) << "the value's editor has the focus at once";
  typeText(*popup, "1");
  clickAt(*popup, 1, Point{300, 45 + 23});
  ASSERT_TRUE(pumpUntil([&] { return state->filterRows().size() == 1u && popup->has_focus(); }));
  pumpTurns(5);
  EXPECT_EQ(labelled("Contains"), nullptr) << "the first tap only makes the cell current";
  clickAt(*popup, 1, Point{300, 45 + 23});
  ASSERT_TRUE(pumpUntil([&] { return labelled("Contains") != nullptr; })) << "the select cell shows its value";
  ASSERT_EQ(labelled("Equals"), nullptr) << "the menu is closed while the cell is first shown";
  clickAt(*labelled("Contains"));
  ASSERT_TRUE(pumpUntil([&] { return labelled("Equals") != nullptr; })) << "the menu opens";
  clickAt(*labelled("Equals"));
  ASSERT_TRUE(pumpUntil([&] {
    if (state->filterRows().empty()) return false;
    MoslaCell* type = state->filterRows()[0]->cells.find(MoslaFilterHelper::typeField);
    return type && MoslaFilterType::fromValue(type->value()) == MoslaFilterType::of(MoslaFilterType::Kind::equals);
  }));
  EXPECT_EQ(labelled("Starts with"), nullptr) << "the pick closes the menu";
}

// The column menu lies in the window in the grid's look: entries 36 high,
// dividers 16, labels in the cells' ink on the menu's background and a
// disabled one paler; a click outside and Escape close it without a choice,
// Down and Enter choose with the keys.
class ColumnMenuGtk : public GridGtk, public ::testing::WithParamInterface<bool> {};

TEST_P(ColumnMenuGtk, TheColumnMenuIsDrawnInTheGridsLookAndAnswersPointerAndKeys) {
  const bool dark = GetParam();
  open(50, dark);
  const MoslaGridStyleConfig& style = state->style();
  const std::uint32_t background = style.menuBackgroundColor & 0xFFFFFF, ink = style.cellTextStyle.color & 0xFFFFFF;
  auto top = [&](Gtk::Widget* w) {
    int x = 0, y = 0;
    w->translate_coordinates(window, 0, 0, x, y);
    return y;
  };
  clickAt(*canvas(), 3, Point{300, 22});
  Gtk::Widget* start = menuEntry("Freeze to start");
  Gtk::Widget* end = menuEntry("Freeze to end");
  Gtk::Widget* fit = menuEntry("Auto fit");
  Gtk::Widget* reset = menuEntry("Reset filter");
  ASSERT_TRUE(start && end && fit && reset);
  EXPECT_EQ(top(end) - top(start), 36);
  EXPECT_EQ(top(fit) - top(end), 36 + 16);
  frame();
  EXPECT_EQ(shownAt(*fit, -8, 0), background) << std::hex << shownAt(*fit, -8, 0);
  // The divider above "Auto fit": a line across the menu, 9 above the
  // entry's top (7 below the one before it).
  const int labelInEntry = (36 - fit->get_allocated_height()) / 2;
  for (int x : {-8, 0, 40}) {
    const std::uint32_t line = shownAt(*fit, x, -labelInEntry - 9);
    EXPECT_NE(line, background) << "the divider at " << x << ": " << std::hex << line;
    EXPECT_EQ(shownAt(*fit, x, -labelInEntry - 5), background) << "beside the divider";
  }
  EXPECT_EQ(inkOf(*fit), ink) << std::hex << inkOf(*fit);
  // No filter: "Reset filter" cannot be chosen and is paler.
  const std::uint32_t pale = inkOf(*reset);
  auto distance = [](std::uint32_t a, std::uint32_t b) {
    return std::abs(static_cast<int>(a >> 8 & 0xff) - static_cast<int>(b >> 8 & 0xff));
  };
  EXPECT_GT(distance(pale, ink), 0x50) << std::hex << pale;
  EXPECT_GT(distance(pale, background), 0x50) << std::hex << pale;
  clickAt(*reset);
  pumpTurns(5);
  ASSERT_NE(menuEntry("Auto fit"), nullptr) << "a disabled entry keeps the menu open";

  // A click outside closes it, and nothing is done.
  const auto columns = state->displayColumns().size();
  clickAt(*canvas(), 1, Point{600, 400});
  auto open = [&] {
    for (auto* label : find<Gtk::Label>(window)) {
      if (label->get_text() == "Auto fit" && label->get_mapped()) return true;
    }
    return false;
  };
  ASSERT_TRUE(pumpUntil([&] { return !open(); }));
  EXPECT_EQ(state->displayColumns().size(), columns);

  // Escape closes it too.
  clickAt(*canvas(), 3, Point{300, 22});
  ASSERT_NE(menuEntry("Auto fit"), nullptr);
  pressKey(window, GDK_KEY_Escape);
  ASSERT_TRUE(pumpUntil([&] { return !open(); }));

  // Down goes to the first entry ("Freeze to start"), Enter chooses it.
  clickAt(*canvas(), 3, Point{300, 22});
  ASSERT_NE(menuEntry("Auto fit"), nullptr);
  pumpTurns(5);
  pressKey(window, GDK_KEY_Down);
  pumpTurns(5);
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& column : state->displayColumns()) {
      if (column->frozen == MoslaColumnFrozen::start) return true;
    }
    return false;
  }));
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, ColumnMenuGtk, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

// A popup grid of 20 rows, 600 x 450, opened from a page.
class GridPopupGtk : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    window.set_default_size(1000, 700);
    open(engine::view::Builder({.builder = [this](engine::view::BuildContext& c) -> engine::view::ViewPtr {
      page = &c;
      return engine::view::Text("page");
    }}));
  }
  void openPopup() {
    state = nullptr;
    closed = false;
    auto popup = std::make_unique<MoslaGridPopup>(MoslaGridPopupParams{
        .context = page,
        .columns = demo::demoGridColumns(),
        .rows = demo::demoGridRows(20),
        .onLoaded = [this](const MoslaGridOnLoadedEvent& e) { state = e.stateManager; },
        .onSelected = [this](const MoslaGridOnSelectedEvent& e) { selected.push_back(e); },
        .width = 600,
        .height = 450});
    popup->closed().then([this] { closed = true; });
    ASSERT_TRUE(pumpUntil([this] { return state != nullptr && canvas() && canvas()->get_mapped(); }));
    pumpPending();
  }
  Gtk::DrawingArea* canvas() {
    auto areas = find<Gtk::DrawingArea>(window);
    return areas.empty() ? nullptr : areas.front();
  }

  engine::view::BuildContext* page = nullptr;
  MoslaGridStateManager* state = nullptr;
  std::vector<MoslaGridOnSelectedEvent> selected;
  bool closed = false;
};

TEST_F(GridPopupGtk, EscapeClosesItWithAnEmptySelectionAndAClickOutsideWithNone) {
  openPopup();
  EXPECT_EQ(state->mode(), MoslaGridMode::popup);
  // The grid inside the dialog's 606 x 450 is 600 wide within its frame.
  EXPECT_EQ(state->maxWidth(), 600);
  EXPECT_EQ(state->maxHeight(), 444);

  // A tap on a cell and Enter (which edits it) leave it open; Escape while
  // the cell is edited only ends the editing.
  clickAt(window, *canvas(), 1, std::pair{300, 45 + 46 + 23});
  ASSERT_TRUE(pumpUntil([&] { return state->currentCellPosition() == MoslaGridCellPosition{2, 1}; }));
  pressKey(window, GDK_KEY_Return);
  ASSERT_TRUE(pumpUntil([&] { return state->isEditing(); }));
  pressKey(window, GDK_KEY_Escape);
  ASSERT_TRUE(pumpUntil([&] { return !state->isEditing(); }));
  pumpTurns(50);
  EXPECT_FALSE(closed);
  EXPECT_TRUE(selected.empty());

  pressKey(window, GDK_KEY_Escape);
  ASSERT_TRUE(pumpUntil([&] { return closed; }));
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0].row, nullptr);
  EXPECT_EQ(selected[0].cell, nullptr);
  ASSERT_TRUE(pumpUntil([&] { return canvas() == nullptr; }));

  openPopup();
  clickAt(window, window, 1, std::pair{5, 5});
  ASSERT_TRUE(pumpUntil([&] { return closed; }));
  EXPECT_EQ(selected.size(), 1u) << "closed from outside: nothing picked";
}

// Component cells under the pointer: a click on a cell's view (a badge, a
// frozen column's icon) makes its cell current as a click on a text cell
// does; a click on the horizontal scroll bar's track glides the body there.
class ComponentGridGtk : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    window.set_default_size(1000, 640);
    GtkHost::open(demo::demoComponentGrid(false, [this](MoslaGridStateManager& s) { state = &s; }));
    ASSERT_TRUE(pumpUntil([this] { return state != nullptr && canvas() && canvas()->get_allocated_height() > 200; }));
    pumpPending();
  }
  Gtk::DrawingArea* canvas() {
    auto areas = find<Gtk::DrawingArea>(window);
    return areas.empty() ? nullptr : areas.front();
  }
  MoslaGridStateManager* state = nullptr;
};

TEST_F(ComponentGridGtk, AClickOnACellsViewMakesItCurrentAndTheBarsTrackScrolls) {
  // "No." 80 and "Lock" 90 frozen, then "Column 3" and "Column 4" of 130
  // and "Status 5" of 140 from 430; titles 45, rows 46.
  clickAt(*canvas(), 1, Point{455, 45 + 46 * 2 + 23});
  ASSERT_TRUE(pumpUntil([&] { return state->currentCellPosition() == MoslaGridCellPosition{4, 2}; }));
  clickAt(*canvas(), 1, Point{120, 45 + 46 * 4 + 23});
  ASSERT_TRUE(pumpUntil([&] { return state->currentCellPosition() == MoslaGridCellPosition{1, 4}; }));

  ASSERT_EQ(state->horizontalOffset(), 0);
  const int width = canvas()->get_allocated_width(), height = canvas()->get_allocated_height();
  // The bar's track lies under the rows, across the body (up to the frozen
  // "Total" and "Actions", 210 wide).
  movePointer(*canvas(), width - 260, height - 6);
  pumpTurns(5);
  clickAt(*canvas(), 1, Point{width - 260, height - 6});
  ASSERT_TRUE(pumpUntil([&] { return state->horizontalOffset() > 1000; })) << state->horizontalOffset();
}

}  // namespace
}  // namespace tavrix
