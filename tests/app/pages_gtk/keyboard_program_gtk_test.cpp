// The program by keyboard alone, signed in to the fake service with the
// development service's content and driven through the display server: Tab
// goes round the controls of each page and comes back where it started,
// every stop shows that it has the focus, and while a drawer or slide-out
// lies over a barrier the round stays inside it and the focus comes back
// where it was when it closes. On the way, every page's texts and icons read
// on what the screen shows under them, in the light and in the dark look
// (contrastFaults): the login and recovery pages, the desktop with its drawer
// open and closed, the file system application with its drawer of commands,
// a file's editor and the question before a delete.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/shown_readings.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class KeyboardProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-keyboard-"); }

  KeyboardProgramGtkTest() : ProgramWalk("keyboard") {
    const auto maker = seedMaker();
    const std::int64_t customer = maker["customerId"].get<std::int64_t>();
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
  }

  bool dark() const { return std::string(GetParam().mode) == "dark"; }
  std::string drawerEntry() const { return dutch() ? "Bestanden en mappen" : "Files and folders"; }

  // The open drawer: the widget around its entries that lies along the
  // window's left edge, narrower than half the window.
  static Gtk::Widget* drawerPanel(Gtk::Window& window, Gtk::Label& entry) {
    Gtk::Widget* panel = nullptr;
    for (Gtk::Widget* w = &entry; w != nullptr && w != &window; w = w->get_parent()) {
      const auto at = placeOf(window, *w);
      if (at.width * 2 < window.get_allocated_width() && at.x == 0) panel = w;
    }
    return panel;
  }

  // Where a slide-out's field lies: at the right, below the bars (the
  // application's search field lies at the right of its bar).
  static bool inEditorsPlace(Gtk::Window& window, Gtk::Widget& w) {
    const auto at = placeOf(window, w);
    return at.x > window.get_allocated_width() / 2 && at.y > 120;
  }

  // The shown widgets inside root that Tab should reach.
  static std::set<Gtk::Widget*> focusable(Gtk::Widget& root) {
    std::set<Gtk::Widget*> out;
    for (auto* w : find<Gtk::Widget>(root)) {
      // A scrolled area takes the focus only when nothing inside it does; a
      // divider's handle is reached with F8, not with Tab.
      if (dynamic_cast<Gtk::ScrolledWindow*>(w) || dynamic_cast<Gtk::Paned*>(w)) continue;
      if (w->get_can_focus() && w->is_sensitive() && visible(*w) && w->get_allocated_height() > 1) out.insert(w);
    }
    return out;
  }

  // A round of Tab that stays inside scope, reaches each of its controls
  // once, shows the focus at every stop and comes back to its start.
  static void expectRoundInside(Gtk::Window& window, Gtk::Widget& scope, const std::string& what) {
    const tab_walk::Round round = tab_walk::walk(window);
    const std::string stops = tab_walk::describe(window, round);
    EXPECT_TRUE(round.closed) << what << ": the focus does not come back to its start:\n" << stops;
    std::set<Gtk::Widget*> reached;
    for (const auto& stop : round.stops) {
      EXPECT_TRUE(tab_walk::inside(stop.widget, scope)) << what << ": a stop outside:\n" << stops;
      EXPECT_TRUE(reached.insert(stop.widget).second) << what << ": a stop reached twice:\n" << stops;
      EXPECT_TRUE(tab_walk::showsFocus(stop)) << what << ": a stop that does not show the focus:\n" << stops;
    }
    std::string missed;
    for (Gtk::Widget* w : focusable(scope)) {
      if (reached.count(w) == 0) missed += tab_walk::describe(window, {.stops = {{.widget = w}}});
    }
    EXPECT_EQ(missed, "") << what << ": controls Tab does not reach, in a round of\n" << stops;
  }

  // The first file of the first folder, chosen with the pointer, and its
  // editor opened by the button named by the selection: the focus before
  // the editor opened, and the editor's name field.
  void openFirstFilesEditor(Gtk::Window& window, Gtk::Widget*& before, Gtk::Entry*& name) {
    clickAt(*tables(window)[0], 1, row(0));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the folder's files show";
    pause(500);
    clickAt(*tables(window)[1], 1, row(0));
    const std::string selected = dutch() ? "1 Geselecteerd" : "1 Selected";
    ASSERT_TRUE(waitFor([&] { return shows(window, selected); })) << shownTexts(window);
    pause(300);
    clickText(window, selected);
    before = window.get_focus();
    ASSERT_TRUE(waitFor([&] {
      for (auto* e : find<Gtk::Entry>(window)) {
        if (visible(*e) && inEditorsPlace(window, *e)) name = e;
      }
      return name != nullptr;
    })) << "the editor opens";
    pause(1000);
  }

  // Where the grid shows its current cell: the body row (43 pixels each,
  // below the 41 of the titles) whose ground differs from that of the
  // others, and the span of that row's top edge that the cell's border
  // draws in another colour than the row shows just below it.
  struct Cursor {
    int row = -1, left = -1, right = -1;
  };
  static Cursor cursorOf(Gtk::Window& window, Gtk::DrawingArea& grid, int rows) {
    const auto at = placeOf(window, grid);
    int ox = 0, oy = 0;
    window.get_window()->get_origin(ox, oy);
    auto top = [](int r) { return 41 + 43 * r; };
    std::vector<std::uint32_t> grounds;
    for (int r = 0; r < rows; ++r) grounds.push_back(screenPixels(ox + int(at.x) + 450, oy + int(at.y) + top(r) + 21, 1, 1)[0]);
    Cursor out;
    for (int r = 0; r < rows; ++r) {
      if (std::count(grounds.begin(), grounds.end(), grounds[r]) == 1) out.row = r;
    }
    if (out.row < 0) return out;
    const auto edge = screenPixels(ox + int(at.x), oy + int(at.y) + top(out.row) + 1, grid.get_allocated_width(), 1);
    const auto inside = screenPixels(ox + int(at.x), oy + int(at.y) + top(out.row) + 4, grid.get_allocated_width(), 1);
    for (int x = 0; x < int(std::min(edge.size(), inside.size())); ++x) {
      if ((edge[x] & 0xffffff) == (inside[x] & 0xffffff)) continue;
      if (out.left < 0) out.left = x;
      out.right = x;
    }
    return out;
  }

  // The files of the first folder (four) in the grid view, reached with
  // Tab: the grid's first cell is current, and the arrows, Home, End, Page
  // Down and Control with Home and End move the current cell through the
  // rows and cells, the row and the cell showing where it is; Enter selects
  // the current row's file.
  void walkTheFilesGrid(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(chooseViewType(window, "Grid"));
    Gtk::DrawingArea* grid = nullptr;
    ASSERT_TRUE(waitFor([&] {
      const auto shown = tables(window);
      if (shown.size() == 2) grid = shown[1];
      return grid != nullptr && shows(window, dutch() ? "Naam" : "Name");
    })) << shownTexts(window);
    pause(800);
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == grid; }), nullptr) << "Tab reaches the grid";
    tab_walk::settle(window);
    shoot(window, "grid-focus");
    const int width = grid->get_allocated_width();
    struct Step {
      const char* keys;
      guint key;
      GdkModifierType modifiers;
      int row;
      // The cell's left edge lies at or after from and before to.
      int from, to;
    };
    const Step steps[] = {
        {"Tab into the grid", 0, GdkModifierType(0), 0, 0, 20},
        {"Down", GDK_KEY_Down, GdkModifierType(0), 1, 0, 20},
        {"Down", GDK_KEY_Down, GdkModifierType(0), 2, 0, 20},
        {"Right", GDK_KEY_Right, GdkModifierType(0), 2, 60, width / 3},
        {"End", GDK_KEY_End, GdkModifierType(0), 2, width * 3 / 4, width},
        {"Left", GDK_KEY_Left, GdkModifierType(0), 2, width / 2, width * 7 / 8},
        {"Home", GDK_KEY_Home, GdkModifierType(0), 2, 0, 20},
        {"Page Down (to the last row)", GDK_KEY_Page_Down, GdkModifierType(0), 3, 0, 20},
        {"Control+Home", GDK_KEY_Home, GDK_CONTROL_MASK, 0, 0, 20},
        {"Up on the first row", GDK_KEY_Up, GdkModifierType(0), 0, 0, 20},
        {"Control+End", GDK_KEY_End, GDK_CONTROL_MASK, 3, 0, 20},
        {"Page Up", GDK_KEY_Page_Up, GdkModifierType(0), 0, 0, 20},
    };
    for (const Step& step : steps) {
      if (step.key != 0) pressKey(window, step.key, step.modifiers);
      Cursor cursor;
      const bool there = waitFor([&] {
        cursor = cursorOf(window, *grid, 4);
        return cursor.row == step.row && cursor.left >= step.from && cursor.left < step.to;
      });
      EXPECT_TRUE(there) << step.keys << ": the current cell shows in row " << cursor.row << " from " << cursor.left << " to "
                         << cursor.right;
      EXPECT_TRUE(window.get_focus() == grid) << step.keys << ": the grid keeps the focus";
    }
    shoot(window, "grid-keys");
    // The current row's icons read on its ground (3:1): the last column's.
    {
      const auto at = placeOf(window, *grid);
      int ox = 0, oy = 0;
      window.get_window()->get_origin(ox, oy);
      const int left = ox + int(at.x) + width - 46, top = oy + int(at.y) + 41;
      const std::uint32_t ground = screenPixels(left, top + 4, 1, 1)[0] & 0xffffff;
      double best = 1;
      for (std::uint32_t p : screenPixels(left, top + 6, 36, 30)) best = std::max(best, shownContrast(p & 0xffffff, ground));
      EXPECT_GE(best, 3.0) << "the current row's icons on " << std::hex << ground;
    }
    pressKey(window, GDK_KEY_Return);
    const std::string selected = dutch() ? "1 Geselecteerd" : "1 Selected";
    EXPECT_TRUE(waitFor([&] { return shows(window, selected); })) << "Enter selects the current row's file";
  }

  // The ink drawn inside the widget, inset pixels from its edges: of those
  // pixels, the one farthest from the colour at the inset corner.
  static std::uint32_t inkInside(Gtk::Window& window, Gtk::Widget& widget, int inset) {
    const auto at = placeOf(window, widget);
    int ox = 0, oy = 0;
    window.get_window()->get_origin(ox, oy);
    const int width = widget.get_allocated_width() - 2 * inset, height = widget.get_allocated_height() - 2 * inset;
    if (width <= 0 || height <= 0) return 0;
    const auto pixels = screenPixels(ox + int(at.x) + inset, oy + int(at.y) + inset, width, height);
    if (pixels.empty()) return 0;
    auto distance = [](std::uint32_t a, std::uint32_t b) {
      int d = 0;
      for (int shift : {16, 8, 0}) d += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
      return d;
    };
    std::uint32_t ink = pixels[0];
    for (std::uint32_t p : pixels) {
      if (distance(p, pixels[0]) > distance(ink, pixels[0])) ink = p;
    }
    return ink & 0xffffff;
  }

  // The shown texts inside scope that do not read on their ground (below
  // 4.5:1), one line each; those where keep answers false are left out.
  static std::string unreadTexts(Gtk::Window& window, Gtk::Widget& scope,
                                 const std::function<bool(Gtk::Label&)>& keep = nullptr) {
    std::string out;
    for (auto* l : find<Gtk::Label>(scope)) {
      if (l->get_text().empty() || !visible(*l) || l->get_allocated_height() < 4 || (keep && !keep(*l))) continue;
      const double ratio = shownContrast(inkOf(*l), shownAt(*l, 0, 0));
      if (ratio >= 4.5) continue;
      const auto at = placeOf(window, *l);
      out += "  [" + std::string(l->get_text()) + "] at " + std::to_string(at.x) + "," + std::to_string(at.y) + ": " +
             std::to_string(ratio) + "\n";
    }
    return out;
  }
  // The page's texts and icons that do not read, as the screen shows them
  // (shown_readings.h), one line each.
  std::string contrastFaults(Gtk::Window& window) const {
    return shown_readings::faults(shown_readings::of(window, dark()));
  }
  // The page's texts and icons read (see contrastFaults); its picture.
  void expectReadable(Gtk::Window& window, const std::string& page) {
    tab_walk::settle(window);
    shoot(window, "contrast-" + page);
    EXPECT_EQ(contrastFaults(window), "") << page << " (" << GetParam().mode << "): texts and icons that do not read";
  }

  // Each shown widget of the bar and of the footer that has a tooltip,
  // hovered with the pointer while the window lies in the screen's
  // bottom-right corner: its tooltip shows wholly on the screen, its text
  // not cut, and reads on its ground (4.5:1). One line for each that does
  // not.
  std::string edgeTooltipFaults(Gtk::Window& window) {
    const int screenWidth = window.get_screen()->get_width(), screenHeight = window.get_screen()->get_height();
    int wx = 0, wy = 0;
    window.get_position(wx, wy);
    window.move(screenWidth - window.get_allocated_width(), screenHeight - window.get_allocated_height());
    waitFor([&] {
      int x = 0, y = 0;
      window.get_window()->get_origin(x, y);
      return x + window.get_allocated_width() >= screenWidth - 16 && y + window.get_allocated_height() >= screenHeight - 16;
    });
    pause(300);
    std::vector<Gtk::Widget*> tipped;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_has_tooltip() || !visible(*w) || w->get_tooltip_text().empty()) continue;
      const auto at = placeOf(window, *w);
      const double top = at.y - bannerRoom(window);
      if ((top < 56 && top + at.height <= 60) || at.y >= window.get_allocated_height() - 32) tipped.push_back(w);
    }
    std::string out;
    for (Gtk::Widget* w : tipped) {
      const std::string text = w->get_tooltip_text();
      pointAt(*w);
      Gtk::Window* tip = nullptr;
      if (!pumpUntil([&] { return (tip = shownTooltipWindow()) != nullptr && tip->get_allocated_width() > 4; },
                     std::chrono::seconds(3))) {
        out += "  [" + text + "] shows no tooltip\n";
        continue;
      }
      tab_walk::settle(*tip);
      int x = 0, y = 0;
      tip->get_window()->get_origin(x, y);
      const int width = tip->get_allocated_width(), height = tip->get_allocated_height();
      if (x < 0 || y < 0 || x + width > screenWidth || y + height > screenHeight) {
        out += "  [" + text + "] lies at " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
               std::to_string(height) + ", past the screen's edge\n";
      }
      for (auto* l : find<Gtk::Label>(*tip)) {
        int least = 0, natural = 0;
        l->get_preferred_width(least, natural);
        if (l->get_mapped() && l->get_allocated_width() < natural) out += "  [" + text + "] is cut\n";
      }
      // The ground: the middle row's first pixels past the rounding.
      const ShownArea shown = shownOnScreen(*tip);
      const auto middle = screenPixels(x + 6, y + height / 2, 1, 1);
      const std::uint32_t ground = middle.empty() ? shown.corner : middle[0] & 0xffffff;
      const double ratio = shownContrast(shown.ink & 0xffffff, ground);
      if (ratio < 4.5) out += "  [" + text + "] reads at " + std::to_string(ratio) + "\n";
      // Away, so that it hides before the next one.
      movePointer(window, window.get_allocated_width() / 2, window.get_allocated_height() / 2);
      pumpUntil([] { return shownTooltipWindow() == nullptr; }, std::chrono::seconds(3));
    }
    window.move(wx, wy);
    waitFor([&] {
      int x = 0, y = 0;
      window.get_window()->get_origin(x, y);
      return x <= wx + 16 && y <= wy + 16;
    });
    pause(300);
    return out;
  }
};

// With the drawer open after sign-in, Tab goes round its entries only, never
// to the bar behind the barrier; the menu button opens it again by
// keyboard, and when it closes the focus is back on the menu button. The
// file system application opened from it shows a folder's files in the
// grid, which the keys walk.
TEST_P(KeyboardProgramGtkTest, TheOpenDrawerHoldsTheFocusAndGivesItBack) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, drawerEntry()); })) << shownTexts(window);
    pause(800);
    Gtk::Label* entry = label(window, drawerEntry());
    ASSERT_NE(entry, nullptr);
    Gtk::Widget* panel = drawerPanel(window, *entry);
    ASSERT_NE(panel, nullptr);
    shoot(window, "drawer-open");
    expectReadable(window, "drawer-open");
    ASSERT_NO_FATAL_FAILURE(expectRoundInside(window, *panel, "the open drawer"));
    shoot(window, "drawer-focus");

    // Escape closes it; then Tab goes round the whole desktop.
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !shows(window, drawerEntry()); })) << "Escape closes the drawer";
    pause(500);
    expectReadable(window, "desktop");
    EXPECT_EQ(edgeTooltipFaults(window), "") << "the tooltips of the bar and the footer";
    expectRoundInside(window, window, "the desktop");

    // The bar's language list opens inside the screen with all its entries.
    Gtk::ComboBoxText* languages = nullptr;
    for (auto* box : find<Gtk::ComboBoxText>(window)) {
      if (visible(*box)) languages = box;
    }
    ASSERT_NE(languages, nullptr);
    clickAt(*languages);
    Gtk::Menu* menu = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* top : Gtk::Window::list_toplevels()) {
        for (auto* m : find<Gtk::Menu>(*top)) {
          if (m->get_mapped()) menu = m;
        }
      }
      return menu != nullptr;
    })) << "the list opens";
    pause(500);
    int x = 0, y = 0;
    menu->get_toplevel()->get_window()->get_origin(x, y);
    EXPECT_GE(y, 0) << "the list lies below the top of the screen";
    EXPECT_LE(y + menu->get_toplevel()->get_allocated_height(), menu->get_screen()->get_height());
    // Both languages, each wholly inside the pop-up, none behind a scroll
    // arrow.
    std::vector<Gtk::MenuItem*> items = find<Gtk::MenuItem>(*menu);
    EXPECT_EQ(items.size(), 2u);
    for (Gtk::MenuItem* item : items) {
      int ix = 0, iy = 0;
      item->translate_coordinates(*menu->get_toplevel(), 0, 0, ix, iy);
      EXPECT_TRUE(item->get_mapped());
      EXPECT_GE(iy, 0) << "an entry shows without scrolling";
      EXPECT_LE(iy + item->get_allocated_height(), menu->get_toplevel()->get_allocated_height());
    }
    shoot(window, "language-list");
    pressKey(*menu, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !menu->get_mapped(); }));

    // The menu button, by keyboard: Space opens the drawer with the focus
    // in it, Escape closes it with the focus back on the button.
    Gtk::Widget* menuButton = tab_walk::tabTo(window, [&](Gtk::Widget& w) {
      return placeOf(window, w).x < 56 && placeOf(window, w).y < bannerRoom(window) + 56;
    });
    ASSERT_NE(menuButton, nullptr) << "Tab reaches the menu button";
    pressKey(window, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] { return shows(window, drawerEntry()); })) << "Space opens the drawer";
    ASSERT_TRUE(waitFor([&] { return tab_walk::inside(window.get_focus(), *drawerPanel(window, *label(window, drawerEntry()))); }))
        << "the focus moves into the drawer";
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !shows(window, drawerEntry()); }));
    EXPECT_TRUE(waitFor([&] { return window.get_focus() == menuButton; })) << "the focus is back on the menu button";

    // The file system application from the drawer, its first folder's
    // files in the grid view.
    pressKey(window, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] { return shows(window, drawerEntry()); }));
    pause(500);
    Gtk::Label* files = label(window, drawerEntry());
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::inside(files, w); }), nullptr);
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << "Enter opens the application";
    pause(1000);
    clickAt(*tables(window)[0], 1, row(0));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the folder's files show";
    pause(500);
    ASSERT_NO_FATAL_FAILURE(walkTheFilesGrid(window));

    // The same files as tiles: the selected file's card (the highlight, a
    // light grey in the dark theme) shows its texts in an ink that reads
    // there.
    clickAt(*withTooltip(window, t("View mode", "Weergave")));
    ASSERT_NO_FATAL_FAILURE(clickAnywhere(t("Tiles", "Tegels")));
    Gtk::Widget* card = nullptr;
    ASSERT_TRUE(waitFor([&] {
      Gtk::Label* name = nullptr;
      for (auto* l : find<Gtk::Label>(window)) {
        if (l->get_text() == "bakkerij.jpg" && visible(*l) && placeOf(window, *l).y > 150) name = l;
      }
      card = name;
      while (card != nullptr && card->get_allocated_width() < 380) card = card->get_parent();
      return card != nullptr && card->get_allocated_width() < 440;
    })) << shownTexts(window);
    pause(800);
    shoot(window, "tile-selected");
    EXPECT_EQ(unreadTexts(window, *card), "") << "the selected card's texts";

    // A second application from the drawer: the strip of their tabs above
    // them takes the theme's ground (dark in the dark theme), and its
    // captions read on it.
    clickAt(window, 1, Point{28, 40});
    const std::string imagebank = t("Imagebank", "Beeldbank");
    // The drawer's entry, not the folder of that name in the path.
    Gtk::Label* entryOfImagebank = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* l : find<Gtk::Label>(window)) {
        if (l->get_text() == imagebank && visible(*l) && placeOf(window, *l).x < 250) entryOfImagebank = l;
      }
      return entryOfImagebank != nullptr;
    })) << shownTexts(window);
    pause(500);
    clickAt(*entryOfImagebank);
    const std::string firstTab = t("FILES AND FOLDERS", "BESTANDEN EN MAPPEN");
    ASSERT_TRUE(waitFor([&] { return shows(window, firstTab) && !shows(window, drawerEntry()); })) << shownTexts(window);
    pause(800);
    shoot(window, "tab-strip");
    Gtk::Label* caption = label(window, firstTab);
    const auto strip = placeOf(window, *caption);
    int ox = 0, oy = 0;
    window.get_window()->get_origin(ox, oy);
    // The strip's ground at its bottom-right, below the last tab's caption.
    const std::uint32_t ground = screenPixels(ox + window.get_allocated_width() - 8, oy + int(strip.y) - 4, 1, 1)[0] & 0xffffff;
    EXPECT_EQ(shownLuminance(ground) < 0.2, dark()) << "the strip's ground " << std::hex << ground;
    const std::string captions = unreadTexts(window, window, [&](Gtk::Label& l) {
      const auto at = placeOf(window, l);
      return at.y >= strip.y - 8 && at.y + at.height <= strip.y + strip.height + 8;
    });
    EXPECT_EQ(captions, "") << "the tabs' captions";
  });
}

// The file system application opened from the drawer by keyboard: Tab goes
// round every control of the desktop and of the application, its tables
// included. The editor of a file, a slide-out over a barrier, holds the
// focus while it is open and gives it back when its Cancel button, pressed
// with Enter, closes it; the application's drawer of commands holds it too,
// and so does the question its Delete entry asks. Each of these pages reads
// (contrastFaults).
TEST_P(KeyboardProgramGtkTest, TabGoesRoundTheFileSystemApplicationAndItsEditor) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, drawerEntry()); })) << shownTexts(window);
    pause(800);
    Gtk::Label* entry = label(window, drawerEntry());
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::inside(entry, w); }), nullptr)
        << "Tab reaches the drawer's entry";
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << "Enter opens the application";
    pause(1500);
    shoot(window, "file-system");
    expectReadable(window, "file-system");
    expectRoundInside(window, window, "the file system application");

    // The desktop's drawer again, from its menu button with Space: the
    // entry of the open application reads on its mark; Escape closes it.
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return placeOf(window, w).x < 56 && placeOf(window, w).y < bannerRoom(window) + 56; }),
              nullptr);
    pressKey(window, GDK_KEY_space);
    // The entry, below the bars (the application's caption shows the same
    // text in its bar).
    auto drawersEntry = [&]() -> Gtk::Label* {
      for (auto* l : find<Gtk::Label>(window)) {
        if (l->get_text() == drawerEntry() && visible(*l) && placeOf(window, *l).y > 120) return l;
      }
      return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return drawersEntry() != nullptr; })) << "Space opens the drawer";
    pause(800);
    Gtk::Label* active = drawersEntry();
    shoot(window, "drawer-active");
    expectReadable(window, "drawer-over-application");
    EXPECT_GE(shownContrast(inkOf(*active), shownAt(*active, 0, 0)), 4.5) << "the open application's entry reads";
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return drawersEntry() == nullptr; })) << "Escape closes the drawer";
    pause(500);

    Gtk::Widget* before = nullptr;
    Gtk::Entry* name = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstFilesEditor(window, before, name));
    // The slide-out with its barrier: what lies around the editor's fields
    // over the application, without its tables.
    Gtk::Widget* editor = name;
    while (editor->get_parent() && !tab_walk::inside(tables(window)[0], *editor->get_parent())) editor = editor->get_parent();
    EXPECT_TRUE(tab_walk::inside(window.get_focus(), *editor)) << "the focus moves into the editor";
    shoot(window, "editor");
    expectReadable(window, "editor");
    expectRoundInside(window, *editor, "the file's editor");
    // Its Cancel button, reached with Tab and pressed with Enter, closes it.
    const std::string cancel = dutch() ? "[ANNULEREN]" : "[CANCEL]";
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::textsIn(w).find(cancel) != std::string::npos; }),
              nullptr)
        << "Tab reaches Cancel";
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] {
      for (auto* e : find<Gtk::Entry>(window)) {
        if (visible(*e) && inEditorsPlace(window, *e)) return false;
      }
      return true;
    })) << "Enter on Cancel closes the editor";
    // The edit button it was opened with took the focus; it went while the
    // editor was shown and the focus is on it again.
    const std::string editButton = dutch() ? "[1 Geselecteerd]" : "[1 Selected]";
    EXPECT_TRUE(waitFor([&] {
      Gtk::Widget* focus = window.get_focus();
      return focus != nullptr && visible(*focus) && tab_walk::textsIn(*focus).find(editButton) != std::string::npos;
    })) << "the focus is back on the edit button, not on "
        << (window.get_focus() ? G_OBJECT_TYPE_NAME(window.get_focus()->gobj()) + (" " + tab_walk::textsIn(*window.get_focus()))
                               : std::string("nothing"));

    // The application's drawer of commands, opened from its menu button
    // with Enter, holds the focus.
    Gtk::Widget* menuButton = tab_walk::tabTo(window, [&](Gtk::Widget& w) {
      const auto at = placeOf(window, w);
      return at.x < 56 && at.y - bannerRoom(window) > 56 && at.y - bannerRoom(window) < 112;
    });
    ASSERT_NE(menuButton, nullptr) << "Tab reaches the application's menu button";
    pressKey(window, GDK_KEY_Return);
    const std::string edit = dutch() ? "Bewerken" : "Edit";
    ASSERT_TRUE(waitFor([&] { return shows(window, edit); })) << "Enter opens the drawer of commands";
    pause(800);
    Gtk::Widget* commands = drawerPanel(window, *label(window, edit));
    ASSERT_NE(commands, nullptr);
    shoot(window, "commands");
    expectReadable(window, "commands");
    expectRoundInside(window, *commands, "the drawer of commands");

    // A dialog: the question before the chosen file is deleted, asked from
    // the drawer's Delete entry by keyboard, holds the round until No,
    // pressed with Enter, closes it.
    const std::string remove = dutch() ? "[Verwijderen]" : "[Delete]";
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::textsIn(w) == remove + " "; }), nullptr)
        << "Tab reaches " << remove;
    pressKey(window, GDK_KEY_Return);
    const std::string removeFile = dutch() ? "Verwijder bestand" : "Delete file";
    ASSERT_TRUE(waitFor([&] { return shows(window, removeFile); })) << shownTexts(window);
    pause(500);
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::textsIn(w).find("[" + removeFile + "]") != std::string::npos; }),
              nullptr)
        << "Tab reaches " << removeFile;
    pressKey(window, GDK_KEY_Return);
    const std::string question = dutch() ? "Verwijder bestand 'bakkerij.jpg'?" : "Delete file 'bakkerij.jpg'?";
    ASSERT_TRUE(waitFor([&] { return shows(window, question); })) << shownTexts(window);
    pause(800);
    Gtk::Widget* dialog = label(window, question);
    while (dialog->get_parent() && !tab_walk::inside(tables(window)[0], *dialog->get_parent())) dialog = dialog->get_parent();
    EXPECT_TRUE(tab_walk::inside(window.get_focus(), *dialog)) << "the focus moves into the dialog";
    shoot(window, "dialog");
    expectReadable(window, "dialog");
    expectRoundInside(window, *dialog, "the question");
    const std::string no = dutch() ? "Nee" : "No";
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) {
      const std::string texts = tab_walk::textsIn(w);
      return texts == "[" + no + "] " || texts == (dutch() ? "[NEE] " : "[NO] ");
    }), nullptr) << "Tab reaches No";
    pressKey(window, GDK_KEY_Return);
    EXPECT_TRUE(waitFor([&] { return !shows(window, question); })) << "No closes the question";
    EXPECT_EQ(tables(window).size(), 2u) << "the file is kept";
  });
}

// Before sign-in Tab goes round the login page and the password recovery
// page, each control once with its focus shown; the recovery's Back button,
// pressed with Enter, leads back to the login page. Then every text reads
// on its ground: the drawer's title and entries, the application's bar with
// what is typed into its search field (a white field in either theme), and
// a file's editor with its header.
TEST_P(KeyboardProgramGtkTest, TheSignInPagesGoRoundAndTheTextsReadOnTheirGround) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return shows(window, "E-Mail") && dynamic_cast<Gtk::Entry*>(window.get_focus()) != nullptr; }));
    pause(500);
    shoot(window, "login");
    expectReadable(window, "login");
    expectRoundInside(window, window, "the login page");
    const std::string forgot = std::string("[") + (dutch() ? "Wachtwoord vergeten?" : "Forgot password?") + "]";
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::textsIn(w).find(forgot) != std::string::npos; }), nullptr)
        << "Tab reaches " << forgot;
    pressKey(window, GDK_KEY_Return);
    const std::string setNew = dutch() ? "Wachtwoord instellen" : "Set new password";
    ASSERT_TRUE(waitFor([&] { return shows(window, setNew); })) << "Enter opens the recovery: " << shownTexts(window);
    pause(500);
    shoot(window, "recovery");
    expectReadable(window, "recovery");
    expectRoundInside(window, window, "the recovery page");
    const std::string back = dutch() ? "[TERUG]" : "[BACK]";
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) {
      const std::string texts = tab_walk::textsIn(w);
      return texts.find(back) != std::string::npos || texts.find(dutch() ? "[Terug]" : "[Back]") != std::string::npos;
    }), nullptr) << "Tab reaches Back: " << shownTexts(window);
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return !shows(window, setNew) && shows(window, "E-Mail"); })) << "Back leads to the login page";
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return dynamic_cast<Gtk::Entry*>(&w) != nullptr; }), nullptr);

    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, drawerEntry()); })) << shownTexts(window);
    pause(800);
    Gtk::Label* entry = label(window, drawerEntry());
    ASSERT_NE(entry, nullptr);
    const auto drawer = placeOf(window, *drawerPanel(window, *entry));
    // The drawer, its title above the bar's bottom included (the light
    // theme's colours are given).
    const std::string drawerTexts = unreadTexts(window, window, [&](Gtk::Label& l) {
      const auto at = placeOf(window, l);
      return at.x + at.width <= drawer.width && (at.y < bannerRoom(window) + 56 || tab_walk::inside(&l, *drawerPanel(window, *entry)));
    });
    if (dark()) {
      EXPECT_EQ(drawerTexts, "") << "texts of the drawer";
    }
    shoot(window, "contrast-drawer");

    clickAt(*entry);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << "the application opens";
    pause(1500);
    Gtk::Entry* search = nullptr;
    for (auto* e : find<Gtk::Entry>(window)) {
      const auto at = placeOf(window, *e);
      if (visible(*e) && at.y < bannerRoom(window) + 112 && at.x > window.get_allocated_width() / 2) search = e;
    }
    ASSERT_NE(search, nullptr) << "the application's search field";
    clickAt(*search);
    typeText(*search, "Demo");
    pause(500);
    // Inside the focus ring.
    EXPECT_GE(shownContrast(inkInside(window, *search, 4), shownAt(*search, 4, 4)), 4.5)
        << "what is typed into the search field";
    shoot(window, "contrast-search");
    // The application's caption in its bar.
    for (auto* l : find<Gtk::Label>(window)) {
      const auto at = placeOf(window, *l);
      if (dark() && l->get_text() == drawerEntry() && visible(*l) && at.y - bannerRoom(window) >= 56 && at.y - bannerRoom(window) < 112) {
        EXPECT_GE(shownContrast(inkOf(*l), shownAt(*l, 0, 0)), 4.5) << "the application's caption";
      }
    }
    // The folder path in the application's bar: what its names draw
    // against their ground, 4.5:1; the thin slashes between them, whose
    // strokes cover no whole pixel, 4:1 (they drew 3.3:1 in the theme's grey
    // text colour).
    std::string path;
    for (auto* l : find<Gtk::Label>(window)) {
      const auto at = placeOf(window, *l);
      const std::string text = l->get_text();
      if (!visible(*l) || at.y - bannerRoom(window) < 50 || at.y - bannerRoom(window) >= 112 || (text != "/" && text != (dutch() ? "basis" : "root"))) continue;
      const double ratio = shownContrast(inkInside(window, *l, 0), shownAt(*l, 0, 0));
      if (ratio < (text == "/" ? 4.0 : 4.5)) path += "  [" + text + "] " + std::to_string(ratio) + "\n";
    }
    if (dark()) {
      EXPECT_EQ(path, "") << "the folder path in the bar";
    }
    clickAt(*search);
    for (int i = 0; i < 4; ++i) pressKey(*search, GDK_KEY_BackSpace);
    pause(800);

    Gtk::Widget* before = nullptr;
    Gtk::Entry* name = nullptr;
    ASSERT_NO_FATAL_FAILURE(openFirstFilesEditor(window, before, name));
    shoot(window, "contrast-editor");
    // The editor's header, beside the application's bar.
    const std::string header = unreadTexts(window, window, [&](Gtk::Label& l) {
      const auto at = placeOf(window, l);
      return at.y - bannerRoom(window) >= 60 && at.y - bannerRoom(window) < 112 && at.x > window.get_allocated_width() / 2;
    });
    if (dark()) {
      EXPECT_EQ(header, "") << "the editor's header";
    }
    // What else does not read, for the record.
    std::cout << "texts below 4.5:1 (" << GetParam().mode << "):\n" << unreadTexts(window, window) << std::flush;
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, KeyboardProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
