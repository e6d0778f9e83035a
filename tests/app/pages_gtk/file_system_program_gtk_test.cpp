// The file system application in the program, signed in to the fake service
// with the development service's folder tree, driven through the display
// server: the drawer's entry opens it in a tab, a click on a root folder
// lists its files beside it, a click on a file selects it, the menu button
// opens the drawer of its commands, a click on the edit button opens
// the file's editor and a click on a file's content icon its viewer in the
// tab's slide-out area; in
// English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/mixins/root_context.h"
#include "engine/view/gtk/view_host.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/appkit/viewers/drawn_text_rows.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/dutch_texts_gtk.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class FileSystemProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-file-system-"); }

  FileSystemProgramGtkTest() : ProgramWalk("file-system") {
    const auto maker = seedMaker();
    user = maker["id"].get<std::int64_t>();
    const auto content = fake::seedDemoContent(records, storage, customer);
    tree = fake::seedFileSystemDemoTree(records, storage, customer, content);
  }


  static bool showsEntry(Gtk::Window& window, const std::string& text) { return entryWith(window, text) != nullptr; }
  // In the editor that just opened: a click in the field that holds the
  // name, the text typed at its end, every key in the field and the field
  // still holding the keyboard; then Save, and the service holds the record
  // of the class under the new name.
  void typeIntoTheNameAndSave(Gtk::Window& window, const std::string& name, const std::string& typed,
                              const char* className) {
    ASSERT_TRUE(waitFor([&] { return showsEntry(window, name); })) << shownTexts(window);
    pause(800);
    Gtk::Entry* field = entryWith(window, name);
    clickAt(*field);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == field; }));
    pressKey(window, GDK_KEY_End);
    typeText(window, typed);
    pause(800);
    const std::string renamed = name + typed;
    ASSERT_NE(entryWith(window, renamed), nullptr) << "every typed key is in the field";
    EXPECT_EQ(window.get_focus(), entryWith(window, renamed)) << "the field keeps the keyboard";
    shoot(window, std::string("typed-") + className);
    clickText(window, dutch() ? "OPSLAAN" : "SAVE");
    EXPECT_TRUE(waitFor([&] {
      for (const auto& r : records.records(className)) {
        if (r.value("name", "") == renamed) return true;
      }
      return false;
    })) << "the service holds the new name";
  }
  // Signs in, opens the application from the drawer and clicks the root
  // folder of the row, whose files then show beside the folders.
  void openRootFolder(Gtk::Window& window, int folderRow) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, drawerEntry()); })) << shownTexts(window);
    clickText(window, drawerEntry());
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(500);
    clickAt(*tables(window)[0], 1, row(folderRow));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the file pane shows the folder's files";
  }
  // The menu button, left of the application's caption, which opens the
  // drawer of the commands.
  void clickMenuButton(Gtk::Window& window) {
    Gtk::Label* caption = rightmost(window, drawerEntry());
    ASSERT_NE(caption, nullptr);
    int x = 0, y = 0;
    caption->translate_coordinates(window, 0, 0, x, y);
    clickAt(window, 1, Point{x - 28, y + caption->get_allocated_height() / 2});
  }
  std::string drawerEntry() const { return dutch() ? "Bestanden en mappen" : "Files and folders"; }
  // Each shot while the program shows Dutch also checks that no English
  // text shows.
  void shoot(Gtk::Window& window, const std::string& what) {
    ProgramWalk::shoot(window, what);
    if (rootTexts().language() == TextLanguage::nl) test_support::expectNoEnglishShown(what, recordNames());
  }
  // The names of the service's records: data, in whatever language.
  std::set<std::string> recordNames() const {
    std::set<std::string> names{"Maker"};
    for (const char* className : {"TavrixFolder", "TavrixFile", "TavrixUser", "TavrixCustomer", "TavrixUserGroup"}) {
      for (const auto& r : records.records(className)) {
        if (r.contains("name") && r["name"].is_string()) names.insert(r["name"].get<std::string>());
      }
    }
    return names;
  }
  // Clicks the shown text in any case (buttons show their labels in capitals).
  static void clickFolded(Gtk::Window& window, const std::string& text) {
    auto fold = [](std::string t) {
      for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return t;
    };
    Gtk::Label* found = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* top : Gtk::Window::list_toplevels()) {
        if (!top->get_mapped()) continue;
        for (auto* l : find<Gtk::Label>(*top)) {
          if (visible(*l) && fold(l->get_text()) == fold(text)) found = l;
        }
      }
      return found != nullptr;
    })) << "no " << text << " in " << shownTexts(window);
    pause(300);
    clickAt(*found);
  }

  // The id of the file of the name.
  std::int64_t fileNamed(const std::string& name) {
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("name", "") == name) return f["id"].get<std::int64_t>();
    }
    return 0;
  }
  // The small widgets with a tooltip that are shown in the band of the body
  // row of the table (its icons: the texts and check boxes are drawn).
  static std::vector<Gtk::Widget*> iconsInRow(Gtk::Window& window, Gtk::Widget& table, int index) {
    const auto band = placeOf(window, table);
    const double top = band.y + 42 + 48 * index, bottom = top + 48;
    std::vector<Gtk::Widget*> out;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_has_tooltip() || !visible(*w)) continue;
      const auto at = placeOf(window, *w);
      const double middle = at.y + at.height / 2;
      if (at.width > 48 || at.height > 48 || middle < top || middle > bottom || at.x < band.x) continue;
      out.push_back(w);
    }
    return out;
  }
  static double contrastOf(Gtk::Widget& w) { return shownContrast(inkOf(w), shownAt(w, 0, 0)); }
  // The same inside the frame the current row has along its edges: what
  // stands out most from the ground 3 pixels in from the widget's corner.
  static double contrastInsideFrame(Gtk::Window& window, Gtk::Widget& w) {
    int ox = 0, oy = 0;
    window.get_window()->get_origin(ox, oy);
    const auto at = placeOf(window, w);
    const int inset = 3, width = int(at.width) - 2 * inset, height = int(at.height) - 2 * inset;
    if (width <= 0 || height <= 0) return 1;
    const auto pixels = screenPixels(ox + int(at.x) + inset, oy + int(at.y) + inset, width, height);
    double most = 1;
    for (std::uint32_t p : pixels) most = std::max(most, shownContrast(p & 0xffffff, pixels.front() & 0xffffff));
    return most;
  }

  std::int64_t user = 0;
  fake::FakeFileSystemTree tree;
  fake::FakeRecordEditing editing{service, records, &storage};
};

TEST_P(FileSystemProgramGtkTest, TheEditButtonOpensTheSelectedFilesEditor) {
  const int shopRow = rootFolderRow("Shop");
  ASSERT_LT(shopRow, 10) << "on the first page";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openRootFolder(window, shopRow));
    pause(500);
    // The first file by name, "Flyer A5.pdf", a blocks file: the standard editor.
    clickAt(*tables(window)[1], 1, row(0));
    const std::string selected = dutch() ? "1 Geselecteerd" : "1 Selected";
    ASSERT_TRUE(waitFor([&] { return shows(window, selected); })) << shownTexts(window);
    pause(300);
    shoot(window, "tab");
    // The menu button, left of the application's caption, opens the drawer
    // of the commands for the selected file; a click beside it closes it.
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window));
    const std::string edit = dutch() ? "Bewerken" : "Edit";
    ASSERT_TRUE(waitFor([&] { return shows(window, edit); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, dutch() ? "Verwijderen" : "Delete")) << "a root user may delete";
    pause(500);
    shoot(window, "drawer");
    clickAt(window, 1, Point{window.get_allocated_width() - 60, window.get_allocated_height() / 2});
    ASSERT_TRUE(waitFor([&] { return !shows(window, edit); })) << "the drawer closed";
    pause(300);
    // The edit button, named by the selection.
    clickText(window, selected);
    ASSERT_TRUE(waitFor([&] { return showsEntry(window, "Flyer A5.pdf"); })) << "the editor shows the name" << shownTexts(window);
    pause(800);
    shoot(window, "editor");
    EXPECT_EQ(locks.locks().size(), 1u) << "the edited file is locked";
  });
}

// The first keys typed into a freshly opened editor stay in the field, which
// keeps the keyboard, and Save stores what was typed.
TEST_P(FileSystemProgramGtkTest, TheFirstKeysTypedIntoTheEditorStayAndAreSaved) {
  const int examplesRow = rootFolderRow("Voorbeelden");
  ASSERT_LT(examplesRow, 10) << "on the first page";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openRootFolder(window, examplesRow));
    pause(1500);
    // By name: bestelling.xlsx, brochure.pdf, ...
    clickAt(*tables(window)[1], 1, row(1));
    const std::string selected = dutch() ? "1 Geselecteerd" : "1 Selected";
    ASSERT_TRUE(waitFor([&] { return shows(window, selected); })) << shownTexts(window);
    pause(300);
    clickText(window, selected);
    ASSERT_NO_FATAL_FAILURE(typeIntoTheNameAndSave(window, "brochure.pdf", " v2", "TavrixFile"));
  });
}

// The same in the folder editor, opened from the drawer's Edit on the
// selected folder.
TEST_P(FileSystemProgramGtkTest, TheFirstKeysTypedIntoTheFolderEditorStayAndAreSaved) {
  const int helpRow = rootFolderRow("Help");
  ASSERT_LT(helpRow, 10) << "on the first page";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openRootFolder(window, helpRow));
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window));
    const std::string edit = dutch() ? "Bewerken" : "Edit";
    ASSERT_TRUE(waitFor([&] { return shows(window, edit); })) << shownTexts(window);
    pause(500);
    clickText(window, edit);
    ASSERT_NO_FATAL_FAILURE(typeIntoTheNameAndSave(window, "Help", "desk", "TavrixFolder"));
  });
}

// The grid follows a change of the language and of the dark mode in the bar
// at once, as the folder list does: its column titles and its colours.
TEST_P(FileSystemProgramGtkTest, TheGridFollowsTheLanguageAndTheDarkMode) {
  const int examplesRow = rootFolderRow("Voorbeelden");
  ASSERT_LT(examplesRow, 10) << "on the first page";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openRootFolder(window, examplesRow));
    pause(800);
    const char* viewMode = dutch() ? "Weergave" : "View mode";
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, viewMode) != nullptr; })) << "no view type selector";
    clickAt(*withTooltip(window, viewMode));
    ASSERT_NO_FATAL_FAILURE(clickAnywhere("Grid"));
    const std::string before = dutch() ? "Naam" : "Name";
    const std::string after = dutch() ? "Name" : "Naam";
    // The grid's titles are labels; the folder list draws its own.
    ASSERT_TRUE(waitFor([&] { return shows(window, before); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "English" : "Nederlands"));
    EXPECT_TRUE(waitFor([&] { return shows(window, after) && !shows(window, before); })) << shownTexts(window);
    shoot(window, "grid-language");
    // The grid's body below its rows, light in light mode and dark in dark
    // mode; the dark-mode toggle ends the bar.
    auto lightness = [&] {
      const std::uint32_t rgb = shownAt(window, window.get_allocated_width() * 3 / 4, window.get_allocated_height() - 150);
      return ((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3;
    };
    const bool dark = std::string(GetParam().mode) == "dark";
    ASSERT_TRUE(waitFor([&] { return dark ? lightness() < 80 : lightness() > 176; })) << lightness();
    clickAt(window, 1, Point{window.get_allocated_width() - 24, 40});
    EXPECT_TRUE(waitFor([&] { return dark ? lightness() > 176 : lightness() < 80; })) << lightness();
    shoot(window, "grid-mode");
  });
}

// What a drawn area shows, read in one grab: its pixels as 0xRRGGBB.
struct Shown {
  explicit Shown(Gtk::Widget& area) : width(area.get_allocated_width()), height(area.get_allocated_height()) {
    int x = 0, y = 0;
    Gtk::Widget* top = area.get_toplevel();
    area.translate_coordinates(*top, 0, 0, x, y);
    GdkPixbuf* grab = gdk_pixbuf_get_from_window(top->get_window()->gobj(), x, y, width, height);
    if (!grab) return;
    const int stride = gdk_pixbuf_get_rowstride(grab), channels = gdk_pixbuf_get_n_channels(grab);
    const guchar* data = gdk_pixbuf_read_pixels(grab);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) {
        const guchar* p = data + row * stride + col * channels;
        pixels[static_cast<std::size_t>(row * width + col)] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
      }
    }
    g_object_unref(grab);
  }
  std::uint32_t at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 0xFF000000 : pixels[static_cast<std::size_t>(y * width + x)];
  }
  static int lightness(std::uint32_t rgb) { return static_cast<int>((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF)) / 3; }
  // The shape of a grid row's name: which pixels after its check box stand
  // out from the row's ground, whatever the ground's colour.
  std::vector<bool> nameShape(int top) const {
    const int ground = lightness(at(400, top + 4));
    std::vector<bool> shape;
    for (int y = top + 12; y < top + 32; ++y) {
      for (int x = 130; x < 330; ++x) shape.push_back(std::abs(lightness(at(x, y)) - ground) > 80);
    }
    return shape;
  }
  int width, height;
  std::vector<std::uint32_t> pixels;
};

// The grid's rows: 42 for the titles, 43 a row.
constexpr int kGridTitles = 42, kGridRow = 43;
int gridRowTop(int index) { return kGridTitles + kGridRow * index; }

// The rows' order as the names' shapes show it: for each shown row, the
// row of `before` whose name has the nearest shape.
std::vector<int> orderAgainst(const Shown& now, const Shown& before, int rows) {
  std::vector<int> order;
  for (int r = 0; r < rows; ++r) {
    const auto shape = now.nameShape(gridRowTop(r));
    int best = -1;
    std::size_t bestDistance = ~std::size_t{0};
    for (int b = 0; b < rows; ++b) {
      const auto other = before.nameShape(gridRowTop(b));
      std::size_t distance = 0;
      for (std::size_t i = 0; i < shape.size(); ++i) distance += shape[i] != other[i];
      if (distance < bestDistance) bestDistance = distance, best = b;
    }
    order.push_back(best);
  }
  return order;
}

// The file system's grid, signed in: after a descending sort in the table,
// the first tap on the grid's name title sorts it ascending; ticked rows and
// the current row go on in their colours, and the title band in its own,
// through the room before the columns frozen to the end; a ticked row next
// to the current one shows its tick; a change of language and then of the
// dark mode keeps the grid's sort and its current row.
TEST_P(FileSystemProgramGtkTest, TheGridKeepsItsSortAndCurrentRowAndNoStripSplitsIt) {
  const int examplesRow = rootFolderRow("Voorbeelden");
  ASSERT_LT(examplesRow, 10) << "on the first page";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openRootFolder(window, examplesRow));
    pause(800);
    // The table's name title, tapped twice: by name, then descending.
    Gtk::Widget* files = tables(window)[1];
    for (int tap = 0; tap < 2; ++tap) {
      clickAt(*files, 1, Point{120, 21});
      pause(400);
    }
    const char* viewMode = dutch() ? "Weergave" : "View mode";
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, viewMode) != nullptr; })) << "no view type selector";
    clickAt(*withTooltip(window, viewMode));
    ASSERT_NO_FATAL_FAILURE(clickAnywhere("Grid"));
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "Naam" : "Name"); })) << shownTexts(window);
    pause(800);
    Gtk::Widget* grid = tables(window)[1];
    ASSERT_TRUE(waitForDrawnFrame(window));
    const Shown cameDescending(*grid);
    const int rows = 10;
    // The first tap on the name title turns the page's rows round.
    clickAt(*grid, 1, Point{200, 21});
    std::vector<int> reversed;
    for (int r = rows - 1; r >= 0; --r) reversed.push_back(r);
    ASSERT_TRUE(waitFor([&] { return orderAgainst(Shown(*grid), cameDescending, rows) == reversed; }))
        << "the first tap after a descending sort sorts ascending";
    const Shown ascending(*grid);

    // Rows 1 and 2 ticked, row 3 current and not ticked.
    for (int r : {1, 2, 3, 3}) {
      clickAt(*grid, 1, Point{200, gridRowTop(r) + 21});
      pause(250);
    }
    const std::string twoSelected = dutch() ? "2 Geselecteerd" : "2 Selected";
    ASSERT_TRUE(waitFor([&] { return shows(window, twoSelected); })) << shownTexts(window);
    pause(300);
    ASSERT_TRUE(waitForDrawnFrame(window));
    shoot(window, "grid-ticked");
    auto noStrip = [&](const Shown& shown, const char* look) {
      // Along the top of the title band and of the rows, from the name
      // column (past the current cell's frame in the current row) to the
      // end: no strip before the icons frozen to the end.
      const int nameEnd = shown.width - 204;
      for (const auto& [what, y, from] : std::vector<std::tuple<std::string, int, int>>{
               {"the title band", 4, 110}, {"a ticked row", gridRowTop(1) + 4, 110},
               {"the current row", gridRowTop(3) + 4, nameEnd}}) {
        const std::uint32_t ground = shown.at(from, y);
        for (int x = from; x < shown.width - 4; ++x) {
          ASSERT_EQ(shown.at(x, y), ground) << look << ", " << what << " at " << x << " of " << shown.width;
        }
      }
    };
    const Shown ticked(*grid);
    ASSERT_NO_FATAL_FAILURE(noStrip(ticked, "ticked"));
    EXPECT_NE(ticked.at(300, gridRowTop(2) + 4), ticked.at(300, gridRowTop(3) + 4)) << "the current row's colour";
    // The check box of the ticked row is filled, the current row's is not:
    // the most inked pixels of the box's place differ.
    auto boxInk = [&](const Shown& shown, int r) {
      int inked = 0;
      const int ground = Shown::lightness(shown.at(400, gridRowTop(r) + 4));
      for (int y = gridRowTop(r) + 14; y < gridRowTop(r) + 30; ++y) {
        for (int x = 100; x < 128; ++x) inked += std::abs(Shown::lightness(shown.at(x, y)) - ground) > 60;
      }
      return inked;
    };
    EXPECT_GT(boxInk(ticked, 2), 2 * boxInk(ticked, 3)) << "the ticked row's box against the current row's";

    // Another language: the grid is built anew, sorted as the user left it,
    // the same row current.
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "English" : "Nederlands"));
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "Name" : "Naam"); })) << shownTexts(window);
    // The grid built anew shows the rows in the order they had.
    auto sortedAsBefore = [&] {
      pause(800);
      grid = tables(window)[1];
      std::vector<int> same;
      for (int r = 0; r < rows; ++r) same.push_back(r);
      return waitFor([&] { return orderAgainst(Shown(*grid), ascending, rows) == same; });
    };
    ASSERT_TRUE(sortedAsBefore()) << "sorted as before the change of language";
    shoot(window, "grid-other-language");
    const Shown switched(*grid);
    EXPECT_EQ(switched.at(300, gridRowTop(3) + 4), ticked.at(300, gridRowTop(3) + 4)) << "the current row";
    ASSERT_NO_FATAL_FAILURE(noStrip(switched, "after the change of language"));
    // The dark mode toggled: still sorted, the same row current.
    clickAt(window, 1, Point{window.get_allocated_width() - 24, static_cast<int>(bannerRoom(window)) + 28});
    ASSERT_TRUE(waitFor([&] { return Shown(*tables(window)[1]).at(300, gridRowTop(6) + 4) != switched.at(300, gridRowTop(6) + 4); }))
        << "the other look";
    ASSERT_TRUE(sortedAsBefore()) << "sorted as before the change of the dark mode";
    const Shown toggled(*grid);
    EXPECT_NE(toggled.at(300, gridRowTop(3) + 4), toggled.at(300, gridRowTop(4) + 4)) << "the current row stands out";
    ASSERT_NO_FATAL_FAILURE(noStrip(toggled, "after the change of the dark mode"));
    shoot(window, "grid-other-mode");
  });
}

// In either look the icons of the file rows read on their rows (3:1, as
// graphics read), those of a selected row and a locked file's closed lock
// too; the help menu of a
// folder without help documents looks disabled beside the toolbar's filter
// button; the footer's run mode reads on the footer.
TEST_P(FileSystemProgramGtkTest, TheRowsToolbarAndFooterReadOnTheirGround) {
  const int shopRow = rootFolderRow("Shop");
  ASSERT_LT(shopRow, 10) << "on the first page";
  // The second file by name, held by the user in another session.
  locks.lock(customer, "TavrixFile", fileNamed("Huisstijl.ttf"), user);
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openRootFolder(window, shopRow));
    pause(500);
    Gtk::Widget* files = tables(window)[1];
    clickAt(*files, 1, row(0));
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "1 Geselecteerd" : "1 Selected"); })) << shownTexts(window);
    const std::string locked = std::string(dutch() ? "Element is vergrendeld door " : "Item is locked by ") + "Maker";
    auto lockIcon = [&]() -> Gtk::Widget* {
      for (auto* w : iconsInRow(window, *files, 1)) {
        if (w->get_tooltip_text() == locked) return w;
      }
      return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return lockIcon() != nullptr; })) << "no closed lock in the second row";
    pause(500);
    ASSERT_TRUE(waitForDrawnFrame(window));
    shoot(window, "rows");

    // The clicked row is the current one, framed along its edges: its icons
    // read on the row's ground inside the frame.
    const auto selectedIcons = iconsInRow(window, *files, 0);
    EXPECT_GE(selectedIcons.size(), 3u) << "the lock, content and tag icons of the selected row";
    for (auto* icon : selectedIcons) {
      EXPECT_GE(contrastInsideFrame(window, *icon), 3.0) << "in the selected row: " << icon->get_tooltip_text();
    }
    EXPECT_GE(contrastOf(*lockIcon()), 3.0) << "the closed lock: " << std::hex << inkOf(*lockIcon()) << " on "
                                            << shownAt(*lockIcon(), 0, 0);
    for (auto* icon : iconsInRow(window, *files, 1)) {
      EXPECT_GE(contrastOf(*icon), 3.0) << "in the second row: " << icon->get_tooltip_text() << std::hex << " "
                                        << inkOf(*icon) << " on " << shownAt(*icon, 0, 0);
    }

    Gtk::Widget* help = nullptr;
    Gtk::Widget* filter = nullptr;
    // (The disabled help menu is drawn at half opacity: mapped, not visible.)
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_has_tooltip() || !w->get_mapped() || w->get_allocated_width() > 48) continue;
      if (w->get_tooltip_text() == "Help") help = w;
      if (w->get_tooltip_text() == (dutch() ? "Lijst filteren" : "Filter list")) filter = w;
    }
    ASSERT_NE(help, nullptr);
    ASSERT_NE(filter, nullptr);
    EXPECT_GE(contrastOf(*filter), 4.5) << std::hex << inkOf(*filter) << " on " << shownAt(*filter, 0, 0);
    EXPECT_LE(contrastOf(*help), contrastOf(*filter) * 0.3)
        << "the help menu without documents beside the filter: " << std::hex << inkOf(*help) << " on "
        << shownAt(*help, 0, 0);

    Gtk::Label* mode = label(window, "DEV");
    ASSERT_NE(mode, nullptr);
    EXPECT_GE(contrastOf(*mode), 4.5) << std::hex << inkOf(*mode) << " on " << shownAt(*mode, 0, 0);
  });
}

// The content icon at the end of a file's row (before its tag icon) opens
// the viewer of the file's kind in the tab's slide-out area, which shows the
// file's stored text; Close removes it.
TEST_P(FileSystemProgramGtkTest, AFilesContentIconOpensItsViewer) {
  const int examplesRow = rootFolderRow("Voorbeelden");
  ASSERT_LT(examplesRow, 10) << "on the first page";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openRootFolder(window, examplesRow));
    // By name: bestelling.xlsx, brochure.pdf, catalogus.json, catalogus.xml,
    // clip.mp4, DejaVuSans-Bold.ttf, etalage.png, laden.gif, leesmij.txt.
    pause(1500);
    auto* files = tables(window)[1];
    clickAt(*files, 1, Point{files->get_allocated_width() - 84, row(8).second});
    // The text is drawn: its rows are those of the body's view.
    auto showsText = [&] {
      for (auto* host : find<engine::view::gtk::ViewHost>(window)) {
        for (const auto& row : tavrix::testing::drawnTextRows(host->owner().rootElement())) {
          if (row.find("Tavrix print-on-demand: notes for the shops") != std::string::npos) return true;
        }
      }
      return false;
    };
    ASSERT_TRUE(waitFor(showsText)) << shownTexts(window);
    EXPECT_TRUE(shows(window, std::string(dutch() ? "Bestand" : "File") + " 'leesmij.txt'")) << shownTexts(window);
    pause(500);
    shoot(window, "text-viewer");
    // The cross of the Close button, left of its label: the desktop's link
    // buttons in its lower right corner lie over the label.
    Gtk::Label* close = nullptr;
    ASSERT_TRUE(waitFor([&] { return (close = rightmost(window, dutch() ? "SLUITEN" : "CLOSE")) != nullptr; }))
        << shownTexts(window);
    int x = 0, y = 0;
    close->translate_coordinates(window, 0, 0, x, y);
    clickAt(window, 1, Point{x - 12, y + close->get_allocated_height() / 2});
    EXPECT_TRUE(waitFor([&] { return !showsText(); })) << "Close removes the viewer";
  });
}

// A folder holding a file whose name takes 17 MB, more than the client takes
// of one stream message: its other file is listed, and the folder's count
// says that one record was too large to be read; the connection and the
// notification streams go on, and the folder's files are not asked for
// again.
TEST_P(FileSystemProgramGtkTest, AFileTooLargeToBeReadIsToldInItsFolderAndTheStreamsGoOn) {
  const auto folder = records.seedFolder(customer, "Archief")["id"].get<std::int64_t>();
  for (const std::string& name : {std::string("klein.pdf"), std::string(17'000'000, 'n')}) {
    records.seed("TavrixFile", {{"customerId", customer}, {"parentId", folder}, {"name", name}, {"active", true},
                                {"createdAt", "2025-09-01T08:00:00.000Z"}, {"fileType", "--"}});
  }
  const int archiveRow = rootFolderRow("Archief");
  ASSERT_LT(archiveRow, 10) << "on the first page";
  // The calls that ask for the folder's files.
  auto folderFetches = [&] {
    std::size_t n = 0;
    const std::string parent = "\"parentId\":" + std::to_string(folder);
    for (const auto& c : service.calls()) {
      n += c.path.find("tavrixFilePersister") != std::string::npos &&
           c.body.find("\"method\":\"findIdsByParentId\"") != std::string::npos && c.body.find(parent) != std::string::npos;
    }
    return n;
  };
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openRootFolder(window, archiveRow));
    const std::string count = dutch() ? "1 Bestand · 1 record te groot om te lezen" : "1 File · 1 record too large to be read";
    ASSERT_TRUE(waitFor([&] { return showsPart(window, count); })) << shownTexts(window);
    const auto sockets = service.webSocketsOpened();
    const auto fetches = folderFetches();
    pause(4000);
    shoot(window, "too-large");
    EXPECT_TRUE(showsPart(window, count)) << shownTexts(window);
    // Twice as the folder opens, as for any folder, and not again.
    EXPECT_LE(fetches, 2u);
    EXPECT_EQ(folderFetches(), fetches) << "the folder's files are not asked for again";
    EXPECT_EQ(service.webSocketsOpened(), sockets) << "the connection goes on";
    EXPECT_EQ(service.openStreams({}, "notifications").size(), 18u);
  });
}

// In Dutch, no page or dialog shows an English text that has a Dutch one:
// the sign-in and the password recovery, the desktop with its drawer, the
// tab of the file system application with its command drawer, a file's
// editor and the question before a delete.
TEST_P(FileSystemProgramGtkTest, ThePagesAndDialogsShowNoEnglishInDutch) {
  if (!dutch()) GTEST_SKIP() << "a Dutch walk";
  const int shopRow = rootFolderRow("Shop");
  ASSERT_LT(shopRow, 10) << "on the first page";
  runProgram({}, [&](Gtk::Window& window) {
    namespace ts = test_support;
    ASSERT_TRUE(waitFor([&] { return shows(window, "Wachtwoord vergeten?"); })) << shownTexts(window);
    pause(500);
    ts::expectNoEnglishShown("the sign-in", recordNames());
    clickText(window, "Wachtwoord vergeten?");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Wachtwoord herstellen"); })) << shownTexts(window);
    pause(500);
    ts::expectNoEnglishShown("the password recovery", recordNames());
    ASSERT_NO_FATAL_FAILURE(clickFolded(window, "Terug"));
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, drawerEntry()); })) << shownTexts(window);
    pause(800);
    ts::expectNoEnglishShown("the desktop with its drawer", recordNames());
    clickText(window, drawerEntry());
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(500);
    clickAt(*tables(window)[0], 1, row(shopRow));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the file pane shows the folder's files";
    pause(500);
    clickAt(*tables(window)[1], 1, row(0));
    ASSERT_TRUE(waitFor([&] { return shows(window, "1 Geselecteerd"); })) << shownTexts(window);
    pause(300);
    ts::expectNoEnglishShown("the file system application", recordNames());
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Verwijderen"); })) << shownTexts(window);
    pause(500);
    ts::expectNoEnglishShown("the command drawer", recordNames());
    clickText(window, "Verwijderen");
    clickText(window, "Verwijder bestand");
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Bewerken"); })) << shownTexts(window);
    pause(1000);
    ts::expectNoEnglishShown("the question before a delete", recordNames());
    ASSERT_NO_FATAL_FAILURE(clickFolded(window, "Nee"));
    pause(800);
    clickText(window, "1 Geselecteerd");
    ASSERT_TRUE(waitFor([&] { return showsEntry(window, "Flyer A5.pdf"); })) << "the editor shows the name" << shownTexts(window);
    pause(800);
    ts::expectNoEnglishShown("a file's editor", recordNames());
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, FileSystemProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
