// The gallery's dialogs and buttons pages in the program, signed in to the
// fake service as the maker's root user and driven through the display
// server: the gallery opens from the drawer; a fresh dialogs page shows
// "Folder: -1", "File: -1" and five disabled buttons, and No in the question
// is logged; on the buttons page the switch disables all 228 buttons (the
// six user-settings buttons are disabled for a root user from the start).
// On the colour page the book pop-up's dialog of the largest book scrolls in
// the window to its last colour, which a click picks, and follows the frame
// the arrow keys move. In English and light,
// and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "colours/colors/colors.h"
#include "engine/log/logger.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/applications/gallery_admin_gtk/button_columns.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "ui/components/color/zq_color_models.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class GalleryAdminProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-gallery-admin-"); }

  GalleryAdminProgramGtkTest() : ProgramWalk("gallery") {
    const auto maker = seedMaker();
    fake::seedDemoContent(records, storage, maker["customerId"].get<std::int64_t>());
  }
  ~GalleryAdminProgramGtkTest() override {
    if (logHandler != 0) engine::log::removeHandler(logHandler);
    engine::log::setRootLevel(engine::log::Level::WARNING);
  }

  static std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
  }
  // Opens the gallery's page of the label through its page drop-down.
  void choosePage(Gtk::Window& window, const std::string& shownPage, const std::string& page) {
    clickText(window, shownPage);
    clickAnywhere(page);
    ASSERT_TRUE(waitFor([&] { return shows(window, page); })) << shownTexts(window);
    pause(500);
  }
  // The colour page's book pop-up, set to the largest book (2,864
  // colours), opened: its book and the drawn area of the dialog's groups.
  void openLargestBook(Gtk::Window& window, const ColorTable*& book, Gtk::DrawingArea*& groups) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    clickText(window, dutch() ? "Test applicatie" : "Test application");
    ASSERT_TRUE(waitFor([&] { return shows(window, "MD parallelReviewers"); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(choosePage(window, "MD parallelReviewers", "CO color"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "color popup"); })) << shownTexts(window);
    for (const ColorTable* each : aCOLORS()) {
      if (each->name == "CMYK_Coated") book = each;
    }
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->colors.size(), 2864u);
    // The book chooser's face shows the page's book; its menu lists the books.
    Gtk::Label* chooser = shownLabel(window, "Named");
    ASSERT_NE(chooser, nullptr) << shownTexts(window);
    clickAt(*chooser);
    clickAnywhere("CMYK_Coated");
    // The pop-up's field: the arrow at the start of the entry's control.
    ASSERT_TRUE(waitFor([&] { return shownLabel(window, "Named") == nullptr; })) << shownTexts(window);
    pause(500);
    Gtk::Label* entry = shownLabel(window, "color popup");
    ASSERT_NE(entry, nullptr);
    Gtk::Label* chooserNow = shownLabel(window, "CMYK_Coated");
    ASSERT_NE(chooserNow, nullptr) << shownTexts(window);
    const auto field = placeOf(window, *entry);
    const auto chooserPlace = placeOf(window, *chooserNow);
    clickAt(window, 1, Point{static_cast<int>(chooserPlace.x) - 12, static_cast<int>(field.y + field.height / 2)});
    const auto layout = color_pickers::BookLayout::of(book->colors.size(), book->uiCellsPerRow, book->uiColumns);
    const int width = static_cast<int>(std::ceil(layout.contentWidth()));
    ASSERT_TRUE(waitFor([&] {
      for (auto* area : find<Gtk::DrawingArea>(window)) {
        if (visible(*area) && area->get_allocated_width() == width && area->get_allocated_height() > 700) groups = area;
      }
      return groups != nullptr;
    })) << "the book's dialog";
  }
  // A shown label of the text, dimmed or not.
  static Gtk::Label* shownLabel(Gtk::Window& window, const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_mapped() && l->get_allocated_width() > 1 && l->get_text() == text) return l;
    }
    return nullptr;
  }
  // Switches the theme with the bar's last button.
  void switchTheme(Gtk::Window& window) {
    Gtk::Label* logout = shownLabel(window, dutch() ? "UITLOGGEN" : "LOGOUT");
    ASSERT_NE(logout, nullptr) << shownTexts(window);
    const auto bar = placeOf(window, *logout);
    clickAt(window, 1, Point{window.get_allocated_width() - 24, static_cast<int>(bar.y + bar.height / 2)});
  }
  static std::vector<Gtk::Container*> columns(Gtk::Window& window) { return testing::buttonColumns(window); }
  static int disabledButtons(Gtk::Window& window) { return testing::disabledButtons(window); }

  std::vector<std::string> logged;
  engine::log::HandlerId logHandler = 0;
};

TEST_P(GalleryAdminProgramGtkTest, TheDialogsAndButtonsPagesInTheGallery) {
  runProgram({}, [&](Gtk::Window& window) {
    engine::log::setRootLevel(engine::log::Level::INFO);
    logHandler = engine::log::addHandler([this](const engine::log::LogRecord& r) {
      if (r.loggerName == "ZQTestCoDialogs") logged.push_back(r.message);
    });
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    clickText(window, dutch() ? "Test applicatie" : "Test application");
    ASSERT_TRUE(waitFor([&] { return shows(window, "MD parallelReviewers"); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(choosePage(window, "MD parallelReviewers", "CO dialogs"));

    ASSERT_TRUE(waitFor([&] { return shows(window, "Folder: -1") && shows(window, "File: -1"); }))
        << shownTexts(window);
    int disabled = 0;
    for (const char* tag : {"zq-field-select-dialog", "zq-file-overwrite-dialog", "zq-file-select-dialog",
                            "zq-file-upload-dialog", "zq-fixed-folder-file-select-dialog", "zq-folder-select-dialog",
                            "zq-metadata-definitions-picker-dialog", "zq-user-groups-picker-dialog",
                            "zq-yes-no-dialog"}) {
      auto* button = shownLabel(window, upper(tag));
      ASSERT_NE(button, nullptr) << tag << " in " << shownTexts(window);
      disabled += button->is_sensitive() ? 0 : 1;
    }
    EXPECT_EQ(disabled, 5);
    shoot(window, "co-dialogs");
    clickText(window, upper("zq-yes-no-dialog"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "message?"); })) << shownTexts(window);
    shoot(window, "co-dialogs-yes-no");
    clickText(window, dutch() ? "NEE" : "NO");
    ASSERT_TRUE(waitFor([&] { return !logged.empty(); }));
    EXPECT_EQ(logged.back(), "ZQTestCoDialogsState.ON_ZQYesNoDialog(YES NO DIALOG RETURNED no)");

    ASSERT_NO_FATAL_FAILURE(choosePage(window, "CO dialogs", "CO buttons"));
    ASSERT_TRUE(waitFor([&] { return columns(window).size() == 6; })) << columns(window).size() << " columns";
    EXPECT_EQ(disabledButtons(window), 6) << "the user-settings buttons are disabled for a root user";
    shoot(window, "co-buttons");
    auto* text = shownLabel(window, "enable/disable");
    ASSERT_NE(text, nullptr);
    const Point onBox{-12, text->get_allocated_height() / 2};
    pointAt(*text, onBox);
    clickAt(*text, 1, onBox);
    ASSERT_TRUE(waitFor([&] { return disabledButtons(window) == 228; })) << disabledButtons(window) << " disabled";
    settleForPicture(300);
    shoot(window, "co-buttons-disabled");
  });
}

// The colour page's book pop-up with the largest book (2,864 colours) in
// the program's window, lower than the dialog's ten groups: the dialog
// scrolls, and its last colour is reached with the wheel and picked.
TEST_P(GalleryAdminProgramGtkTest, TheLargestColourBookIsReachedToItsLastColourInTheWindow) {
  runProgram({}, [&](Gtk::Window& window) {
    const ColorTable* book = nullptr;
    Gtk::DrawingArea* groups = nullptr;
    ASSERT_NO_FATAL_FAILURE(openLargestBook(window, book, groups));
    const auto layout = color_pickers::BookLayout::of(book->colors.size(), book->uiCellsPerRow, book->uiColumns);
    pause(800);
    shoot(window, "colour-book-dialog-top");
    ASSERT_LE(window.get_allocated_height(), 768);
    // The last colour: the second cell of the tenth group's last row.
    const std::size_t lastGroup = layout.groups.size() - 1;
    const double cellX = layout.groupLeft(lastGroup) + 1.5 * color_pickers::BookLayout::kCell;
    const double cellY = (static_cast<double>(layout.groups[lastGroup]) - 0.5) * color_pickers::BookLayout::kCell;
    auto lastCellInView = [&] {
      const auto at = placeOf(window, *groups);
      const double y = at.y + cellY;
      return y > 0 && y + color_pickers::BookLayout::kCell < window.get_allocated_height();
    };
    EXPECT_FALSE(lastCellInView()) << "the window holds the whole book: nothing to scroll";
    const auto first = placeOf(window, *groups);
    const Point over{static_cast<int>(first.x + cellX), window.get_allocated_height() / 2};
    for (int turn = 0; turn < 20 && !lastCellInView() && !HasFailure(); ++turn) scrollAt(window, 3, false, over);
    ASSERT_TRUE(lastCellInView()) << "the wheel brings the book's last colour into view";
    pause(300);
    shoot(window, "colour-book-dialog-end");
    const auto at = placeOf(window, *groups);
    clickAt(window, 1, Point{static_cast<int>(at.x + cellX), static_cast<int>(at.y + cellY)});
    const std::string lastName = hex2name(book->colors.back()->hex);
    ASSERT_FALSE(lastName.empty());
    EXPECT_TRUE(waitFor([&] { return shownLabel(window, lastName) != nullptr; }))
        << "the field shows the last colour, " << lastName << ": " << shownTexts(window);
  });
}

// The same book by keyboard: the arrow keys move the frame down a group
// below the window's edge and back, and the dialog scrolls to keep the
// framed colour in view.
TEST_P(GalleryAdminProgramGtkTest, TheLargestColourBookScrollsToFollowTheFramedColour) {
  runProgram({}, [&](Gtk::Window& window) {
    const ColorTable* book = nullptr;
    Gtk::DrawingArea* groups = nullptr;
    ASSERT_NO_FATAL_FAILURE(openLargestBook(window, book, groups));
    const auto layout = color_pickers::BookLayout::of(book->colors.size(), book->uiCellsPerRow, book->uiColumns);
    pause(800);
    if (!groups->has_focus()) pressKey(window, GDK_KEY_Tab);
    ASSERT_TRUE(waitFor([&] { return groups->has_focus(); })) << "the book's cells take the focus";
    // The frame starts on the page's colour where the book holds it, else
    // on the first: Up to the top row of its group, then Down to its last.
    std::size_t start = 0;
    for (auto* l : find<Gtk::Label>(window)) {
      const std::string text = l->get_text();
      if (!visible(*l) || text.size() != 7 || text[0] != '#') continue;
      for (std::size_t i = 0; i < book->colors.size(); ++i) {
        if (shortHex(book->colors[i]->hex) == shortHex(text.substr(1))) start = i;
      }
    }
    std::size_t group = 0;
    while (group + 1 < layout.groups.size() && start >= layout.firstEntry(group + 1)) ++group;
    const int startRow = static_cast<int>((start - layout.firstEntry(group)) / layout.cellsPerRow);
    const int rows = static_cast<int>(layout.groups[group]);
    const double kCell = color_pickers::BookLayout::kCell;
    // The part of the dialog that scrolls.
    Gtk::Widget* port = groups;
    while (port != nullptr && dynamic_cast<Gtk::ScrolledWindow*>(port) == nullptr) port = port->get_parent();
    ASSERT_NE(port, nullptr) << "the book does not scroll";
    const auto shown = placeOf(window, *port);
    ASSERT_GT(rows * kCell, shown.height) << "the group fits: nothing to follow";
    // In view to the pixel: the area is laid out in whole pixels, its
    // cells in fractions of one.
    auto framedInView = [&](int row) {
      const double y = placeOf(window, *groups).y + row * kCell;
      return y >= shown.y - 1 && y + kCell <= shown.y + shown.height + 1;
    };
    // Up to the group's top row and Left to its first column, which every
    // row of the group has (its last row may be short).
    for (int row = startRow; row > 0; --row) pressKey(window, GDK_KEY_Up);
    const int startColumn = static_cast<int>((start - layout.firstEntry(group)) % layout.cellsPerRow);
    for (int column = startColumn; column > 0; --column) pressKey(window, GDK_KEY_Left);
    ASSERT_TRUE(waitFor([&] { return framedInView(0); })) << "the top row of the group is out of view";
    for (int row = 1; row < rows && !HasFailure(); ++row) {
      pressKey(window, GDK_KEY_Down);
      if (row % 8 == 0 || row == rows - 1) {
        EXPECT_TRUE(waitFor([&] { return framedInView(row); }))
            << "the framed colour of row " << row << " is out of view: its top at "
            << placeOf(window, *groups).y + row * kCell << ", the view " << shown.y << " to " << shown.y + shown.height;
      }
    }
    settleForPicture(300);
    shoot(window, "colour-book-keyboard-end");
    // And back up to the group's first row.
    for (int row = rows - 2; row >= 0; --row) pressKey(window, GDK_KEY_Up);
    EXPECT_TRUE(waitFor([&] { return framedInView(0); })) << "the first row is out of view";
    pressKey(window, GDK_KEY_Escape);
  });
}

// The theme switched with the colour page open, from the bar's button: the
// page's labels and the application's caption on its bar read on
// their new ground at once, as the screen shows them, and the black chip of
// the page's colour stands out from it; again after the switch back.
TEST_P(GalleryAdminProgramGtkTest, TheColourPagesTextsFollowAThemeSwitchAtOnce) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    clickText(window, dutch() ? "Test applicatie" : "Test application");
    ASSERT_TRUE(waitFor([&] { return shows(window, "MD parallelReviewers"); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(choosePage(window, "MD parallelReviewers", "CO color"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "color popup"); })) << shownTexts(window);
    const std::vector<std::string> texts = {"CO color", "color table name", "color viewer", "color combo box",
                                            "color popup", "color range", "color palette", "color matches"};
    const std::string caption = dutch() ? "Test applicatie" : "Test application";
    // The texts that do not read on their ground, one line each.
    auto unread = [&] {
      waitForDrawnFrame(window);
      std::string out;
      std::vector<std::string> all = texts;
      all.push_back(caption);
      for (const std::string& text : all) {
        Gtk::Label* l = shownLabel(window, text);
        if (l == nullptr) {
          out += "  [" + text + "] not shown\n";
          continue;
        }
        const std::uint32_t ink = inkOf(*l), ground = shownAt(*l, 0, 0);
        // The light theme names both colours of the application bar's
        // caption: white on its secondary colour.
        if (ink == 0xffffff && ground == 0x00adf0) continue;
        const double ratio = shownContrast(ink, ground);
        if (ratio < 4.5) out += "  [" + text + "]: " + std::to_string(ratio) + "\n";
      }
      // The colour viewer's chip of the page's colour (black) stands out
      // from the page's ground, light or dark: its edge, where not its fill.
      Gtk::Label* viewer = shownLabel(window, "color viewer");
      Gtk::DrawingArea* range = nullptr;  // the colour range, where the controls start
      for (auto* area : find<Gtk::DrawingArea>(window)) {
        if (visible(*area) && area->get_allocated_width() == 215 && area->get_allocated_height() == 20) range = area;
      }
      if (viewer == nullptr || range == nullptr) return out + "  no colour viewer\n";
      const auto row = placeOf(window, *viewer);
      const std::uint32_t ground = shownAt(*viewer, 0, 0);
      double best = 1;
      int ox = 0, oy = 0;
      window.get_window()->get_origin(ox, oy);
      const int left = ox + static_cast<int>(placeOf(window, *range).x);
      const int top = oy + static_cast<int>(row.y + row.height / 2) - 16;
      for (std::uint32_t p : screenPixels(left, top, 60, 32)) best = std::max(best, shownContrast(p & 0xffffff, ground));
      if (best < 3) out += "  the black chip on its ground: " + std::to_string(best) + "\n";
      return out;
    };
    EXPECT_EQ(unread(), "") << "before the switch (" << GetParam().mode << ")";
    Gtk::Label* entry = shownLabel(window, "color popup");
    ASSERT_NE(entry, nullptr);
    const std::uint32_t groundBefore = shownAt(*entry, 0, 0);
    for (int round = 0; round < 2; ++round) {
      const std::uint32_t ground = shownAt(*entry, 0, 0);
      ASSERT_NO_FATAL_FAILURE(switchTheme(window));
      ASSERT_TRUE(waitFor([&] { return shownAt(*entry, 0, 0) != ground; })) << "the page's ground changes";
      // At once: the frame after the ground changed, not after a rebuild of the page.
      EXPECT_EQ(unread(), "") << "after switch " << round + 1;
      shoot(window, "co-color-switched-" + std::to_string(round + 1));
    }
    EXPECT_EQ(shownAt(*entry, 0, 0), groundBefore) << "switched back";
  });
}

// The theme switched with tab strips open (the page's own tabs, and the
// desktop's strip of two applications): the captions of the chosen tab and
// of the other read on the strip's new ground in the first frame after the
// switch, not only once another tab is chosen.
TEST_P(GalleryAdminProgramGtkTest, TheTabStripsCaptionsFollowAThemeSwitchAtOnce) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    clickText(window, dutch() ? "Test applicatie" : "Test application");
    ASSERT_TRUE(waitFor([&] { return shows(window, "MD parallelReviewers"); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(choosePage(window, "MD parallelReviewers", "CO tabbedPages"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "one"); })) << shownTexts(window);
    // A second application beside the gallery, from the drawer.
    pause(300);
    clickDesktopMenu(window);
    clickText(window, "Chatroom");
    ASSERT_TRUE(waitFor([&] { return shows(window, "CHATROOM"); })) << "the strip of two" << shownTexts(window);
    pause(500);
    clickText(window, dutch() ? "TEST APPLICATIE" : "TEST APPLICATION");
    ASSERT_TRUE(waitFor([&] { return shows(window, "one"); })) << shownTexts(window);
    pause(500);
    Gtk::Label* page = shownLabel(window, "one");
    ASSERT_NE(page, nullptr);
    const std::vector<std::string> captions = {"1", "2", dutch() ? "TEST APPLICATIE" : "TEST APPLICATION", "CHATROOM"};
    auto unread = [&] {
      waitForDrawnFrame(window);
      std::string out;
      for (const std::string& caption : captions) {
        Gtk::Label* l = shownLabel(window, caption);
        if (l == nullptr) {
          out += "  [" + caption + "] not shown\n";
          continue;
        }
        const double ratio = shownContrast(inkOf(*l), shownAt(*l, 0, 0));
        if (ratio < 4.5) out += "  [" + caption + "]: " + std::to_string(ratio) + "\n";
      }
      return out;
    };
    EXPECT_EQ(unread(), "") << "before the switch";
    for (int round = 0; round < 2; ++round) {
      const std::uint32_t ground = shownAt(*page, 0, 0);
      ASSERT_NO_FATAL_FAILURE(switchTheme(window));
      ASSERT_TRUE(waitFor([&] { return shownAt(*page, 0, 0) != ground; })) << "the page's ground changes";
      EXPECT_EQ(unread(), "") << "after switch " << round + 1;
      shoot(window, "tabbed-pages-switched-" + std::to_string(round + 1));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, GalleryAdminProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
