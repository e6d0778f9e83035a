// The record lists of the demonstration in GTK, signed in to the fake
// service in-process, driven as a user drives them: clicks on the drawn
// table's rows and titles, on tiles and grid rows, on the toolbar's pager,
// page-size select, record selector and view type selector, typing into
// the search box, the brand list and the saved filters' dialogs.

#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/element.h"
#include "lists/zq_record_list_table.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/lists/gtk/demo_lists.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"
#include "ui/kit/material/zq_icon_button.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;
using Ids = std::vector<std::int64_t>;

class ListsGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  void SetUp() override {
    DemoPageGtkHost::SetUp();
    observed().typeForTheLooker = false;
    observed().pages.clear();
    observed().selections.clear();
    observed().dialogAnswers.clear();
    observed().brandTaps.clear();
    observed().actions.clear();
    observed().titleLocales.clear();
  }
  static demo::DemoListsObserved& observed() { return demo::demoListsObserved(); }

  // The brochures' list once its first page is on the screen.
  void openBrochures(const std::string& name) {
    openPage(name);
    ASSERT_TRUE(pumpUntil([&] { return !observed().pages.empty() && observed().pages.back().size() == 10; }));
    frame();
  }

  // The widgets with the tooltip, top to bottom (one per row).
  std::vector<Gtk::Widget*> allWithTooltip(const std::string& text) {
    std::vector<std::pair<int, Gtk::Widget*>> found;
    for (auto* w : shown<Gtk::Widget>()) {
      if (!w->get_has_tooltip() || w->get_tooltip_text() != text) continue;
      int x = 0, y = 0;
      w->translate_coordinates(window, 0, 0, x, y);
      found.emplace_back(y, w);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Gtk::Widget*> out;
    for (const auto& [y, w] : found) out.push_back(w);
    return out;
  }
  // Opens a select by its tooltip and chooses the entry of the text.
  void choose(const std::string& select, const std::string& entry) {
    click(withTooltip(select));
    Gtk::Label* chosen = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (chosen = label(entry)) != nullptr; })) << entry;
    click(chosen);
  }
  // The drawn table or grid: the largest canvas.
  Gtk::DrawingArea* canvas() {
    Gtk::DrawingArea* largest = nullptr;
    for (auto* area : shown<Gtk::DrawingArea>()) {
      if (!largest || area->get_allocated_width() * area->get_allocated_height() >
                          largest->get_allocated_width() * largest->get_allocated_height()) {
        largest = area;
      }
    }
    return largest;
  }
  void clickCanvas(int x, int y) {
    // A change of the selection builds the table anew.
    Gtk::DrawingArea* area = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (area = canvas()) != nullptr && area->get_allocated_height() > y; }));
    frame();
    area = canvas();
    movePointer(*area, x, y);
    clickAt(*area, 1, std::pair{x, y});
    frame();
  }
  // The middle of a table row's name cell: after the check boxes and the
  // lock column, under the titles.
  void clickTableRow(int row) {
    const int y = static_cast<int>(ZQRecordListTable::kTitleHeight + ZQRecordListTable::kDefaultRowHeight * row +
                                   ZQRecordListTable::kDefaultRowHeight / 2);
    clickCanvas(150, y);
  }
  bool selectionIs(const Ids& ids) {
    if (observed().selections.empty()) return ids.empty();
    Ids last = observed().selections.back();
    Ids wanted = ids;
    std::sort(last.begin(), last.end());
    std::sort(wanted.begin(), wanted.end());
    return last == wanted;
  }
  const Ids& brochures() { return observed().brochures; }
  Ids lastPage() { return observed().pages.empty() ? Ids{} : observed().pages.back(); }
  // The page count of a brochure, as the demonstration gives it.
  std::string pagesOf(std::int64_t id) {
    const auto at = std::find(brochures().begin(), brochures().end(), id);
    const int i = static_cast<int>(at - brochures().begin()) + 1;
    return std::to_string(2 + (i * 7) % 30);
  }
};

// A click on a row toggles its selection, also beside another one; a click
// on a title sorts the whole list by its field's texts (so "10" comes
// before "9"), a second one the other way round.
TEST_F(ListsGtkTest, ATableRowClickTogglesItsSelectionAndATitleClickSortsTheList) {
  openBrochures("lists-table");
  ASSERT_EQ(lastPage(), Ids(brochures().begin(), brochures().begin() + 10));

  clickTableRow(0);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[0]}); }));
  clickTableRow(2);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[0], brochures()[2]}); }));
  clickTableRow(0);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[2]}); }));

  // The "Pages" title, left of the four icon columns at the end.
  const int pagesTitle = canvas()->get_allocated_width() - 4 * 48 - 12 - 60;
  clickCanvas(pagesTitle, static_cast<int>(ZQRecordListTable::kTitleHeight / 2));
  ASSERT_TRUE(pumpUntil([&] { return !lastPage().empty() && pagesOf(lastPage().front()) == "10"; }))
      << pagesOf(lastPage().front());
  Ids page = lastPage();
  for (std::size_t i = 1; i < page.size(); ++i) EXPECT_LE(pagesOf(page[i - 1]), pagesOf(page[i]));

  clickCanvas(pagesTitle, static_cast<int>(ZQRecordListTable::kTitleHeight / 2));
  ASSERT_TRUE(pumpUntil([&] { return !lastPage().empty() && pagesOf(lastPage().front()) == "9"; }))
      << pagesOf(lastPage().front());
  page = lastPage();
  for (std::size_t i = 1; i < page.size(); ++i) EXPECT_GE(pagesOf(page[i - 1]), pagesOf(page[i]));
  EXPECT_TRUE(selectionIs({brochures()[2]})) << "sorting keeps the selection";
}

// A folder whose only record the service sent damaged shows no record, and
// its count says how many could not be shown, in the list's language.
TEST_F(ListsGtkTest, AFolderWithARecordThatCannotBeReadSaysHowManyCouldNotBeShown) {
  openPage("lists-empty");
  // The count as the list words it, in each language the demo runs in.
  const std::map<std::string, std::string> expected{{"en", "0 Files · 1 record could not be shown"},
                                                    {"nl", "0 Bestanden · 1 record kon niet worden getoond"}};
  const std::string told = expected.at(::demo::demoLocale().substr(0, 2));
  ASSERT_TRUE(pumpUntil([&] { return label(told) != nullptr; })) << told << " among " << [&] {
    std::string texts;
    for (auto* l : shown<Gtk::Label>()) texts += "[" + l->get_text() + "] ";
    return texts;
  }();
}

// The owner's column titles are made knowing the locale they are shown in:
// the locale model above the list.
TEST_F(ListsGtkTest, TheTablesOwnTitlesAreToldTheLocale) {
  openBrochures("lists-table");
  ASSERT_FALSE(observed().titleLocales.empty());
  for (const auto& locale : observed().titleLocales) EXPECT_EQ(locale, ::demo::demoLocale());
}

// A row's icons select the record and call the owner's action with it.
TEST_F(ListsGtkTest, ARowsIconsSelectTheRecordAndCallTheOwnersAction) {
  openBrochures("lists-table");
  observed().actions.clear();
  ASSERT_TRUE(pumpUntil([&] { return allWithTooltip("Edit").size() == 10; }));
  click(allWithTooltip("Edit")[2]);
  ASSERT_TRUE(pumpUntil([&] { return !observed().actions.empty(); }));
  EXPECT_EQ(observed().actions.back(), "edit " + std::to_string(brochures()[2]));
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[2]}); }));

  // The table is built anew for the selection: the icons are found again.
  ASSERT_TRUE(pumpUntil([&] { return allWithTooltip("Delete").size() == 10; }));
  click(allWithTooltip("Delete")[4]);
  ASSERT_TRUE(pumpUntil([&] { return observed().actions.size() == 2; }));
  EXPECT_EQ(observed().actions.back(), "delete " + std::to_string(brochures()[4]));
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[2], brochures()[4]}); }));

  ASSERT_TRUE(pumpUntil([&] { return allWithTooltip("Information").size() == 10; }));
  click(allWithTooltip("Information")[4]);
  ASSERT_TRUE(pumpUntil([&] { return observed().actions.size() == 3; }));
  EXPECT_EQ(observed().actions.back(), "info " + std::to_string(brochures()[4]));
  EXPECT_TRUE(selectionIs({brochures()[2], brochures()[4]})) << "an action selects, it never unselects";
}

// With one menu of actions per row, the menu offers the row's actions as
// rows of an icon and a text, each passed through the owner's wrapper; a
// choice selects the record and calls the owner's action with it.
TEST_F(ListsGtkTest, ARowsActionMenuOffersTheWrappedActions) {
  openBrochures("lists-actions");
  observed().actions.clear();
  Gtk::DrawingArea* area = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (area = canvas()) != nullptr && area->get_allocated_height() > 300; }));
  frame();
  // The menu's button in the actions column at the end, on the third row.
  const int x = canvas()->get_allocated_width() - 12 - 30;
  const int y = static_cast<int>(ZQRecordListTable::kTitleHeight + ZQRecordListTable::kDefaultRowHeight * 2 +
                                 ZQRecordListTable::kDefaultRowHeight / 2);
  clickCanvas(x, y);
  const bool nl = ::demo::demoLocale().rfind("nl", 0) == 0;
  const std::string remove = nl ? "Verwijderen" : "Delete";
  ASSERT_TRUE(pumpUntil([&] {
    return label(remove) && label(nl ? "Informatie" : "Information") && label(nl ? "Bewerken" : "Edit");
  }));
  EXPECT_TRUE(withTooltip("Moves the brochure to the bin")) << "the owner's wrapper of the delete entry";
  screenshotIfAsked(window, "lists-actions-menu");
  click(label(remove));
  ASSERT_TRUE(pumpUntil([&] { return !observed().actions.empty(); }));
  EXPECT_EQ(observed().actions.back(), "delete " + std::to_string(brochures()[2]));
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[2]}); }));
}

// A row icon's handler that a component keeps beyond its row (as one that
// answers after a question would) does nothing once the row has gone with
// its page: it reaches neither the row's place nor the owner.
TEST_F(ListsGtkTest, ARowIconsHandlerKeptBeyondItsRowDoesNothing) {
  openBrochures("lists-table");
  ASSERT_TRUE(pumpUntil([&] { return allWithTooltip("Information").size() == 10; }));
  std::function<void()> kept;
  std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
    const auto* button = dynamic_cast<const material::ZQIconButton*>(&e.view());
    if (!kept && button && button->params.tooltip && button->params.tooltip() == "Information") {
      kept = button->params.onPressed;
    }
    e.visitChildren(visit);
  };
  visit(*host.owner().rootElement());
  ASSERT_TRUE(kept);

  // While its row is shown, the handler is the icon's click.
  observed().actions.clear();
  kept();
  ASSERT_EQ(observed().actions.size(), 1u);
  const std::string first = observed().actions.back();
  ASSERT_TRUE(first.starts_with("info ")) << first;

  click(withTooltip("Go to next"));
  ASSERT_TRUE(pumpUntil([&] { return lastPage() == Ids(brochures().begin() + 10, brochures().begin() + 20); }));
  frame();
  kept();
  pumpTurns(3);
  EXPECT_EQ(observed().actions, std::vector<std::string>{first}) << "the row of the handler is gone";
}

// The toolbar works on the list's own paging and selection: the next page,
// 25 a page, every filtered record selected (not only the page's), and a
// typed search that narrows the list a second after the last key.
TEST_F(ListsGtkTest, TheToolbarPagesSizesSelectsAndSearchesTheList) {
  openBrochures("lists-table");
  click(withTooltip("Go to next"));
  ASSERT_TRUE(pumpUntil([&] { return lastPage() == Ids(brochures().begin() + 10, brochures().begin() + 20); }));

  // The second page stays open: now the second of two.
  choose("Number of items", "25");
  ASSERT_TRUE(pumpUntil([&] { return lastPage() == Ids(brochures().begin() + 25, brochures().end()); }))
      << lastPage().size();
  click(withTooltip("Go to first page"));
  ASSERT_TRUE(pumpUntil([&] { return lastPage() == Ids(brochures().begin(), brochures().begin() + 25); }));
  bool stored = false;
  for (const auto& [name, value] : observed().settings) {
    stored |= name.starts_with("zq-data-pager-limit-select-zq-brochures") && value.find("\"25\"") != std::string::npos;
  }
  EXPECT_TRUE(stored) << "the page size is kept for the list";

  choose("Selection", "Select all");
  ASSERT_TRUE(pumpUntil([&] { return selectionIs(brochures()); }));
  choose("Selection", "Select none");
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({}); }));

  // Typed within a second: the list is handed one filter, a second after
  // the last key.
  Gtk::Entry* search = shown<Gtk::Entry>().front();
  click(search);
  observed().searchFilters = 0;
  typeText(*search, "BROCHURE-07");
  ASSERT_TRUE(pumpUntil([&] { return lastPage() == Ids{brochures()[6]}; }));
  EXPECT_EQ(observed().searchFilters, 1);

  // The selection outlives the search: toggling it with every record
  // selected unselects the one found only.
  choose("Selection", "Select all");
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[6]}); }));
  click(search);
  pressKey(*search, GDK_KEY_End);
  for (int i = 0; i < 11; ++i) pressKey(*search, GDK_KEY_BackSpace);
  ASSERT_TRUE(pumpUntil([&] { return lastPage().size() == 25; }));
  choose("Selection", "Select all");
  ASSERT_TRUE(pumpUntil([&] { return selectionIs(brochures()); }));
  click(search);
  typeText(*search, "brochure-07");
  ASSERT_TRUE(pumpUntil([&] { return lastPage() == Ids{brochures()[6]}; }));
  choose("Selection", "Toggle selection");
  Ids others = brochures();
  others.erase(others.begin() + 6);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs(others); }));
}

// Tiles and the grid are chosen from the view type selector; a click on a
// tile's body or on a grid row toggles the record's selection.
TEST_F(ListsGtkTest, TilesAndGridRowsToggleTheirSelectionOnAClick) {
  openBrochures("lists-table");
  choose("View mode", "Tiles");
  Gtk::Label* description = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (description = label("Summer sale 2021")) != nullptr; }));
  frame();
  click(description);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[0]}); }));
  click(label("Summer sale 2021"));
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({}); }));

  choose("View mode", "Grid");
  ASSERT_TRUE(pumpUntil([&] { return canvas() && canvas()->get_allocated_height() > 300 && !label("Summer sale 2021"); }));
  frame();
  // Titles and rows 42 high, each row with its line.
  clickCanvas(180, 42 + 43 + 21);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[1]}); }));
  clickCanvas(180, 42 + 43 + 21);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({}); }));
  // The check box at the start of a name cell, after the lock's 34 pixels.
  clickCanvas(34 + 8, 42 + 2 * 43 + 21);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[2]}); }));
}

// An unticked check box reads on its row in either theme, on the current
// row's grey too, which in the light theme is about the frame's own colour:
// 3:1 at least, as a control's outline must.
class ListsThemeGtkTest : public InBothThemes<ListsGtkTest> {};

TEST_P(ListsThemeGtkTest, AGridRowsCheckBoxFrameReadsOnTheCurrentRowAndTheOthers) {
  const bool dark = GetParam();
  openBrochures("lists-grid");
  ASSERT_TRUE(pumpUntil([&] { return canvas() && canvas()->get_allocated_height() > 300; }));
  // Twice on the third row's description: selected and let go again, it
  // stays the current row, its box unticked.
  const int rowHeight = 43, current = 42 + 2 * rowHeight, other = 42 + 3 * rowHeight;
  clickCanvas(400, current + 21);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[2]}); }));
  clickCanvas(400, current + 21);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({}); }));
  movePointer(*canvas(), 600, other + 3 * rowHeight);
  frame();
  Gtk::DrawingArea* area = canvas();
  // The box stands after the lock's 34 pixels, the cell's padding of 8 and
  // 12 of the check box's room: the strongest pixel about its left edge
  // against the ground inside it.
  auto frameContrast = [&](int top) {
    const int left = 34 + 8 + 12;
    const std::uint32_t ground = shownAt(*area, left + 8, top + 21);
    double best = 1;
    for (int x = left - 4; x <= left + 4; ++x) {
      for (int y = top + 8; y <= top + 34; ++y) best = std::max(best, shownContrast(shownAt(*area, x, y), ground));
    }
    return std::pair{ground, best};
  };
  const auto [currentGround, onCurrent] = frameContrast(current);
  EXPECT_EQ(currentGround, dark ? 0x2A2A2AU : 0xD0D0D0U) << "the current row's colour";
  EXPECT_GE(onCurrent, 3.0) << "on the current row";
  const auto [otherGround, onOther] = frameContrast(other);
  EXPECT_NE(otherGround, currentGround);
  EXPECT_GE(onOther, 3.0) << "on another row";
}

// Scrolled to its end, a table of more rows than it shows leaves room under
// its last row, so the desktop's buttons that float over the lower right
// corner cover none of its icons: 48 pixels of the table's ground under the
// last row, in the table view and in the grid.
TEST_F(ListsGtkTest, ScrolledToItsEndAListLeavesRoomUnderItsLastRow) {
  openBrochures("lists-table");
  choose("Number of items", "25");
  ASSERT_TRUE(pumpUntil([&] { return lastPage().size() == 25; }));
  for (const char* view : {"Table", "Grid"}) {
    if (std::string(view) == "Grid") choose("View mode", "Grid");
    Gtk::DrawingArea* area = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (area = canvas()) != nullptr && area->get_allocated_height() > 300; }));
    frame();
    area = canvas();
    // Turned down until what it shows no longer changes.
    std::vector<std::uint32_t> shown, before;
    for (int i = 0; i < 40 && (shown.empty() || shown != before); ++i) {
      before = shown;
      scrollAt(*area, 5, false, Point{area->get_allocated_width() / 2, area->get_allocated_height() / 2});
      pumpTurns(20);
      frame();
      shown.clear();
      for (int y = 0; y < area->get_allocated_height(); y += 7) shown.push_back(shownAt(*area, 200, y));
    }
    screenshotIfAsked(window, std::string("lists-end-room-") + view);
    // The lowest ink in the left half (clear of the scroll bars): the last
    // row's line, the room under it (and the bar's strip, when shown).
    const int width = area->get_allocated_width(), height = area->get_allocated_height();
    const std::uint32_t ground = shownAt(*area, width / 4, height - 2);
    int lowest = height - 1;
    auto inked = [&](int y) {
      for (int x = 0; x < width / 2; x += 2) {
        if (shownAt(*area, x, y) != ground) return true;
      }
      return false;
    };
    while (lowest > 0 && !inked(lowest)) --lowest;
    EXPECT_GE(height - 1 - lowest, 47) << view << ": the last row's line at " << lowest << " of " << height;
    EXPECT_LE(height - 1 - lowest, 48 + 14) << view << ": the last row's line at " << lowest << " of " << height;
  }
}

// A grid row's check box keeps the kit's room, so the name stands clear of
// it; the room after the body's last column (kept for the scroll bar) goes
// on in the title band's and the current row's colours up to the columns
// frozen to the end.
TEST_P(ListsThemeGtkTest, AGridRowsCheckBoxStandsClearOfTheNameAndNoStripSplitsTheRows) {
  const bool dark = GetParam();
  openBrochures("lists-grid");
  ASSERT_TRUE(pumpUntil([&] { return canvas() && canvas()->get_allocated_height() > 300; }));
  const int rowHeight = 43, current = 42 + 2 * rowHeight;
  clickCanvas(400, current + 21);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[2]}); }));
  clickCanvas(400, current + 21);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({}); }));
  movePointer(*canvas(), 600, current + 4 * rowHeight);
  frame();
  screenshotIfAsked(window, std::string("lists-grid-strip-") + (dark ? "dark" : "light"));
  Gtk::DrawingArea* area = canvas();
  const std::uint32_t ground = dark ? 0x2A2A2AU : 0xD0D0D0U;
  ASSERT_EQ(shownAt(*area, 580, current + 21), ground) << "the current row's colour";
  // In the name cell (after the lock's 34 pixels): the box, then only the
  // row's ground for at least 8 pixels, then the name.
  const int middleTop = current + 10, middleBottom = current + 32;
  auto inked = [&](int x) {
    for (int y = middleTop; y <= middleBottom; ++y) {
      if (shownAt(*area, x, y) != ground) return true;
    }
    return false;
  };
  int x = 34;
  while (x < 120 && !inked(x)) ++x;
  const int boxStart = x;
  while (x < 120 && inked(x)) ++x;
  const int boxEnd = x;
  while (x < 160 && !inked(x)) ++x;
  EXPECT_LE(boxEnd - boxStart, 18) << "the box from " << boxStart;
  EXPECT_GE(x - boxEnd, 8) << "between the box (" << boxStart << " to " << boxEnd << ") and the name";
  // From the body's last column up to the icons frozen to the end (the
  // last 4 x 43 pixels), the title band and the current row go on in their
  // colours.
  const int width = area->get_allocated_width();
  const std::uint32_t band = shownAt(*area, 580, 4);
  for (int at = 580; at < width - 4 * 43 - 1; ++at) {
    ASSERT_EQ(shownAt(*area, at, 4), band) << "the title band at " << at;
    ASSERT_EQ(shownAt(*area, at, current + 4), ground) << "the current row at " << at;
  }
}

// A grid cell of a field the record does not carry shows the placeholder as
// the drawn tables do: a box crossed by both diagonals in the grey of a field
// not connected, 21 high in the middle of its row, on the row's own colour,
// in either theme. The fifth brochure does without the page count; the
// fourth shows its number.
TEST_P(ListsThemeGtkTest, AGridCellOfAFieldTheRecordDoesNotCarryShowsTheCrossedBox) {
  openBrochures("lists-grid");
  ASSERT_TRUE(pumpUntil([&] { return canvas() && canvas()->get_allocated_height() > 300; }));
  // The pointer rests below the rows, so that no row is the current one.
  movePointer(*canvas(), 600, 42 + 12 * 43);
  frame();
  Gtk::DrawingArea* area = canvas();
  constexpr std::uint32_t kGrey = 0xDCDCDC;
  const int rowHeight = 43, width = area->get_allocated_width();
  // The longest run of pixels of exactly the colour along a line: its start
  // and length.
  auto longestRun = [&](int y, std::uint32_t colour) {
    std::pair<int, int> best{0, 0};
    int start = -1;
    for (int x = 0; x <= width; ++x) {
      if (x < width && shownAt(*area, x, y) == colour) {
        if (start < 0) start = x;
        continue;
      }
      if (start >= 0 && x - start > best.second) best = {start, x - start};
      start = -1;
    }
    return best;
  };
  auto distance = [](std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    return d;
  };
  const int unconnected = 42 + 4 * rowHeight, carried = 42 + 3 * rowHeight;
  const int boxTop = unconnected + (rowHeight - 21 + 1) / 2;
  const auto [left, length] = longestRun(boxTop, kGrey);
  ASSERT_GE(length, 100) << "the box's top line, across the page count's cell";
  EXPECT_GE(longestRun(boxTop + 20, kGrey).second, length - 2) << "the box's bottom line";
  const std::uint32_t row = shownAt(*area, left + length / 2, unconnected + 3);
  EXPECT_NE(row, kGrey);
  EXPECT_EQ(shownAt(*area, left + length / 2, boxTop - 3), row) << "above the box";
  EXPECT_EQ(shownAt(*area, left + length / 2, boxTop + 24), row) << "below the box";
  EXPECT_EQ(shownAt(*area, left + 20, boxTop + 10), row) << "between the diagonals";
  // Where the diagonals cross, in the middle of the cell: the grey, drawn
  // soft on the row's colour.
  int closest = 3 * 255;
  for (int dx = -3; dx <= 3; ++dx) {
    for (int dy = -3; dy <= 3; ++dy) closest = std::min(closest, distance(shownAt(*area, left + length / 2 + dx, boxTop + 10 + dy), kGrey));
  }
  EXPECT_LT(closest, distance(row, kGrey) / 3) << "the crossing of the diagonals";
  for (int y : {boxTop - unconnected, boxTop - unconnected + 20}) {
    EXPECT_LT(longestRun(carried + y, kGrey).second, 100) << "no box on the row that carries the field";
  }
  screenshotIfAsked(window, std::string("grid-placeholder-") + (GetParam() ? "dark" : "light"));
}

// A tile stands on the colour the owner gives its record, in either theme:
// the summer sale's tiles on their orange, the others on the page's card
// colour; selected, a tile takes the highlight all the same.
TEST_P(ListsThemeGtkTest, ATileTakesTheColourTheOwnerGivesItsRecord) {
  openBrochures("lists-tiles-coloured");
  Gtk::Label* summer = nullptr;
  Gtk::Label* autumn = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    return (summer = label("Summer sale 2021")) != nullptr && (autumn = label("Autumn menu 2022")) != nullptr;
  }));
  frame();
  // The ground of a tile: the colour met most along the top and bottom
  // lines of a field's label, above and below its glyphs.
  auto ground = [](Gtk::Label& field) {
    std::map<std::uint32_t, int> seen;
    for (int y : {1, field.get_allocated_height() - 2}) {
      for (int x = 0; x < field.get_allocated_width(); ++x) ++seen[shownAt(field, x, y)];
    }
    return std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
  };
  // The owner's colour may come a few frames after the tile on a busy
  // machine: the tile is read once it is drawn in a colour of its own.
  const auto orange = [](std::uint32_t c) { return static_cast<int>(c >> 16) - static_cast<int>(c & 0xff) > 40; };
  pumpUntil([&] {
    frame();
    return orange(ground(*summer));
  });
  const std::uint32_t coloured = ground(*summer), plain = ground(*autumn);
  const int red = static_cast<int>(coloured >> 16), blue = static_cast<int>(coloured & 0xff);
  EXPECT_NE(coloured, plain);
  EXPECT_GT(red - blue, 40) << std::hex << coloured << " is no orange";
  const int plainRed = static_cast<int>(plain >> 16), plainBlue = static_cast<int>(plain & 0xff);
  EXPECT_LT(std::abs(plainRed - plainBlue), 10) << std::hex << plain << " is the card colour";
  screenshotIfAsked(window, std::string("tiles-coloured-") + (GetParam() ? "dark" : "light"));

  click(summer);
  ASSERT_TRUE(pumpUntil([&] { return selectionIs({brochures()[0]}); }));
  frame();
  ASSERT_TRUE(pumpUntil([&] { return (summer = label("Summer sale 2021")) != nullptr; }));
  frame();
  EXPECT_NE(ground(*summer), coloured) << "a selected tile shows the highlight";
}

INSTANTIATE_TEST_SUITE_P(Themes, ListsThemeGtkTest, ::testing::Bool(), themeName);

// The search boxes of the toolbar and of the brand list show their label
// as written inside the empty box, where a hint would stand.
TEST_F(ListsGtkTest, TheSearchBoxesShowTheirLabelInside) {
  const std::string wanted = ::demo::demoLocale().rfind("nl", 0) == 0 ? "Zoeken" : "Search";
  openBrochures("lists-table");
  ASSERT_FALSE(shown<Gtk::Entry>().empty());
  EXPECT_EQ(shown<Gtk::Entry>().front()->get_placeholder_text(), wanted);
  EXPECT_FALSE(label(wanted)) << "the label does not stand above the box";

  host.setView(engine::view::Empty());
  frame();
  window.set_default_size(720, 720);
  openPage("lists-brand");
  ASSERT_TRUE(pumpUntil([&] { return !shown<Gtk::Entry>().empty(); }));
  EXPECT_EQ(shown<Gtk::Entry>().front()->get_placeholder_text(), wanted);
}

// The brand list shows the cards whose names hold the typed text, without
// regard to case; a tap on a number hands it on.
TEST_F(ListsGtkTest, TheBrandListNarrowsToTheTypedNameAndHandsOnATappedNumber) {
  window.set_default_size(720, 720);
  openPage("lists-brand");
  ASSERT_TRUE(pumpUntil([&] { return label("Albert Heijn") && label("Plus"); }));
  Gtk::Entry* search = shown<Gtk::Entry>().front();
  click(search);
  typeText(*search, "AL");
  ASSERT_TRUE(pumpUntil([&] { return !label("Plus"); }));
  EXPECT_TRUE(label("Albert Heijn"));
  EXPECT_TRUE(label("Aldi"));
  EXPECT_FALSE(label("Jumbo"));
  EXPECT_FALSE(label("Lidl"));
  click(label("120 +"));
  ASSERT_TRUE(pumpUntil([&] { return observed().brandTaps == std::vector<std::int64_t>{120}; }));
}

// The save dialog keeps the conditions under the typed name, after the
// entries it read; the load dialog answers a clicked entry's conditions.
TEST_F(ListsGtkTest, TheSaveDialogKeepsTheConditionsUnderANameAndTheLoadDialogGivesThemBack) {
  window.set_default_size(1000, 640);
  openPage("lists-save-filter");
  ASSERT_TRUE(pumpUntil([&] { return label("Spring brochures") && !shown<Gtk::Entry>().empty(); }));
  frame();
  Gtk::Entry* name = shown<Gtk::Entry>().front();
  click(name);
  typeText(*name, "Open PDF");
  frame();
  click(label("Save"));
  ASSERT_TRUE(pumpUntil([&] { return observed().dialogAnswers.size() == 1; }));
  EXPECT_EQ(observed().dialogAnswers.front(), (std::vector<std::string>{"name endsWith pdf", "printed equals true"}));
  std::string stored;
  for (const auto& [key, value] : observed().settings) {
    if (key.starts_with("zq-list-filter-edit-saved-zq-list-filter-brochures")) stored = value;
  }
  const auto spring = stored.find("Spring brochures"), open = stored.find("Open PDF");
  ASSERT_NE(open, std::string::npos) << stored;
  EXPECT_LT(spring, open) << "a new entry comes last";

  host.setView(engine::view::Empty());
  frame();
  openPage("lists-load-filter");
  ASSERT_TRUE(pumpUntil([&] { return label("Spring brochures") != nullptr; }));
  frame();
  click(label("Spring brochures"));
  click(label("Apply"));
  ASSERT_TRUE(pumpUntil([&] { return observed().dialogAnswers.size() == 2; }));
  EXPECT_EQ(observed().dialogAnswers.back(), std::vector<std::string>{"name contains spring"});
}

}  // namespace
}  // namespace tavrix
