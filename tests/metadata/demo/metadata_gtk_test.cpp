// The metadata pages of the demonstration in GTK, signed in to the fake
// service in-process: a click on a first-level DNA key tab shows its
// captioned sections, one red from the validation report, and the media tab
// lists the record's files; the viewers of every type show what the service
// resolves, and a click on a file link's download button saves the file.

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/services/file_io.h"
#include "tests/metadata/demo/metadata_demo.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class MetadataTabsGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  Gtk::Label* label(const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->is_visible() && l->get_mapped() && l->get_text() == text) return l;
    }
    return nullptr;
  }
  // The widget whose tooltip is the text, in the order of the window's tree.
  Gtk::Widget* withTooltip(const std::string& text) {
    for (auto* w : find<Gtk::Widget>(window)) {
      if (w->get_mapped() && w->get_has_tooltip() && w->get_tooltip_text() == text) return w;
    }
    return nullptr;
  }
  // Whether the widget lies inside the window's height.
  bool inView(Gtk::Widget& widget) {
    int x = 0, y = 0;
    widget.translate_coordinates(window, 0, 0, x, y);
    return y >= 0 && y + widget.get_allocated_height() <= window.get_allocated_height();
  }
};

TEST_F(MetadataTabsGtkTest, AClickOnATabShowsItsSectionsAndTheMediaTabItsFiles) {
  window.set_default_size(1200, 760);
  open(page("metadata-tabs"));
  ASSERT_TRUE(pumpUntil([&] { return label("WINKEL") && label("Branch name"); }));
  EXPECT_FALSE(label("STRAAT"));
  // The tab takes a click once the pointer came in over the laid-out strip.
  frame();
  auto* shop = label("WINKEL");
  pointAt(*shop);
  clickAt(*shop);
  ASSERT_TRUE(pumpUntil([&] { return label("STRAAT") && label("Oudegracht"); }));
  EXPECT_TRUE(label("Street is required"));
  EXPECT_TRUE(label("Zoals op de gevel"));
  // The red of the report marks the section's caption bar.
  ASSERT_TRUE(pumpUntil([&] { return shownAt(*label("STRAAT"), -4, 0) == 0xDC3545u; }));

  // As a user does, the pointer comes in over the tab before it clicks.
  auto* media = label("MEDIA");
  ASSERT_TRUE(media);
  frame();
  pointAt(*media);
  clickAt(*media);
  EXPECT_TRUE(pumpUntil([&] { return label("gevel.jpg") && label("interieur.jpg") && label("plattegrond.pdf"); }));
}

// The common tab frames its fields with a margin of 20; a first-level key
// without second-level keys shows its fields right below its tab.
TEST_F(MetadataTabsGtkTest, AKeyWithoutSecondLevelShowsItsFieldsWithoutAFrame) {
  window.set_default_size(1200, 760);
  open(page("metadata-tabs"));
  // The fields' labels in the demonstration's language.
  auto shown = [&](const char* english, const char* dutch) {
    auto* found = label(english);
    return found ? found : label(dutch);
  };
  ASSERT_TRUE(pumpUntil([&] { return label("KASSA") && shown("Branch name", "Filiaalnaam"); }));
  frame();
  auto left = [&](Gtk::Widget& widget) {
    int x = 0, y = 0;
    widget.translate_coordinates(window, 0, 0, x, y);
    return x;
  };
  const int common = left(*shown("Branch name", "Filiaalnaam"));
  auto* till = label("KASSA");
  pointAt(*till);
  clickAt(*till);
  ASSERT_TRUE(pumpUntil([&] { return shown("Contactless payment", "Contactloos betalen") != nullptr; }));
  frame();
  screenshotIfAsked(window, "metadata-tabs-till");
  EXPECT_EQ(left(*shown("Contactless payment", "Contactloos betalen")), common - 20);
}

// The editing order line of a cart item: a tap on the line reports the
// item, the amount once its steps have rested (quick steps the last amount
// only), and the trash button the deletion.
TEST_F(MetadataTabsGtkTest, AnOrderLineReportsTapsAmountsAndItsDeletion) {
  window.set_default_size(1320, 600);
  open(page("metadata-views"));
  ASSERT_TRUE(pumpUntil([&] { return label("Poster A2 spring campaign") && label("Quantity: 25"); }));
  frame();
  // The steppers' buttons, minus and plus, and right of them the trash
  // button: the smallest widget there that takes the pointer.
  std::vector<std::pair<int, Gtk::Widget*>> buttons;
  int lineY = 0, lineX = 0;
  label("Poster A2 spring campaign")->translate_coordinates(window, 0, 0, lineX, lineY);
  auto at = [&](Gtk::Widget& w) {
    int x = 0, y = 0;
    w.translate_coordinates(window, 0, 0, x, y);
    return std::pair{x, y};
  };
  for (auto* b : find<Gtk::Button>(window)) {
    if (b->get_mapped() && std::abs(at(*b).second - lineY) < 40) buttons.emplace_back(at(*b).first, b);
  }
  std::sort(buttons.begin(), buttons.end());
  ASSERT_EQ(buttons.size(), 2u);
  Gtk::Widget* trash = nullptr;
  for (auto* w : find<Gtk::Widget>(window)) {
    const auto [x, y] = at(*w);
    if (!w->get_mapped() || x <= buttons[1].first + 20 || std::abs(y - lineY) > 40 || w->get_allocated_width() < 8) continue;
    if ((w->get_events() & Gdk::BUTTON_PRESS_MASK) == 0) continue;
    if (!trash || w->get_allocated_width() * w->get_allocated_height() <
                      trash->get_allocated_width() * trash->get_allocated_height()) {
      trash = w;
    }
  }
  ASSERT_TRUE(trash);
  buttons.emplace_back(at(*trash).first, trash);
  auto press = [&](Gtk::Widget& widget) {
    pointAt(widget);
    clickAt(widget);
  };
  auto& calls = ::demo::orderLineCalls();
  calls.clear();
  press(*label("Poster A2 spring campaign"));
  ASSERT_TRUE(pumpUntil([&] { return !calls.empty(); }));
  EXPECT_EQ(calls, std::vector<std::string>{"tap 77"});

  calls.clear();
  press(*buttons[1].second);
  press(*buttons[1].second);
  ASSERT_TRUE(pumpUntil([&] { return !calls.empty(); }));
  press(*buttons[0].second);
  ASSERT_TRUE(pumpUntil([&] { return calls.size() >= 2; }));
  EXPECT_EQ(calls, (std::vector<std::string>{"amount 77 27", "amount 77 26"}));
  // Up and back down before the rest: nothing to report.
  calls.clear();
  press(*buttons[1].second);
  press(*buttons[0].second);
  pumpUntil([&] { return !calls.empty(); }, std::chrono::milliseconds(1500));
  EXPECT_TRUE(calls.empty()) << calls.front();

  calls.clear();
  press(*buttons[2].second);
  ASSERT_TRUE(pumpUntil([&] { return !calls.empty(); }));
  EXPECT_EQ(calls.front(), "delete 77");
}

TEST_F(MetadataTabsGtkTest, TheViewersShowWhatTheServiceResolvesAndAFileLinkDownloadsItsFile) {
  const auto downloads = std::filesystem::temp_directory_path() / ("viewers-gtk-" + std::to_string(getpid()));
  std::filesystem::create_directories(downloads);
  FileIo::instance().setDownloadsDirectory(downloads.string());
  window.set_default_size(1700, 1000);
  open(page("metadata-viewers"));
  // Paths asked of the service and from the stores, the template's blocks
  // counted, the stock summed, the production code composed.
  ASSERT_TRUE(pumpUntil([&] {
    return label("Demo/Sjablonen/affiche.pdf") && label("DNA/0412, Utrecht Centrum") && label("3 / 3") &&
           label("17") && label("A2_Rood_wit") && label("1,234.50");
  }));
  auto* download = withTooltip("Download");
  ASSERT_TRUE(download);
  // The front picture's row lies below the window: the wheel brings it up.
  for (int i = 0; i < 20 && !inView(*download); ++i) {
    scrollAt(window, 3);
    pumpTurns(5);
  }
  ASSERT_TRUE(inView(*download));
  frame();
  pointAt(*download);
  clickAt(*download);
  const auto saved = downloads / "gevel.jpg";
  EXPECT_TRUE(pumpUntil([&] { return std::filesystem::exists(saved) && std::filesystem::file_size(saved) > 0; }));
  std::ifstream bytes(saved);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(bytes), {}), "demo gevel.jpg");
  FileIo::instance().setDownloadsDirectory(std::nullopt);
  std::filesystem::remove_all(downloads);
}

// A field the record does not carry shows the placeholder in a drawn
// table's cell as a box crossed by both diagonals, 21 high in the middle of
// its row, not as a grey cell: around the box and between its diagonals the
// row keeps its own colour.
class MetadataTableThemeGtkTest : public InBothThemes<MetadataTabsGtkTest> {};

TEST_P(MetadataTableThemeGtkTest, APlaceholderCellShowsACrossedBoxOnTheRowsOwnColour) {
  window.set_default_size(1560, 1200);
  open(page("metadata-viewers-table"));
  // The last of the tables of eight fields holds the unconnected field
  // fourth, after the captions' column 150 wide; its columns are 172 wide,
  // under titles 32 high, its rows 44 high.
  Gtk::DrawingArea* table = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    table = nullptr;
    int lowest = -1;
    for (auto* area : find<Gtk::DrawingArea>(window)) {
      if (!area->get_mapped() || area->get_allocated_width() < 1000) continue;
      int x = 0, y = 0;
      area->translate_coordinates(window, 0, 0, x, y);
      if (y > lowest) lowest = y, table = area;
    }
    return table && table->get_allocated_height() > 150 && inView(*table);
  }));
  frame();
  const int left = 150 + 3 * 172, top = 32, pad = 8, boxTop = top + (44 - 21 + 1) / 2;
  const std::uint32_t row = shownAt(*table, 140, top + 4);
  EXPECT_EQ(shownAt(*table, left + 40, top + 4), row) << "above the box";
  EXPECT_EQ(shownAt(*table, left + 40, top + 40), row) << "below the box";
  EXPECT_EQ(shownAt(*table, left + pad + 20, boxTop + 10), row) << "between the diagonals";
  EXPECT_NE(shownAt(*table, left + 86, boxTop), row) << "the box's top line";
  EXPECT_NE(shownAt(*table, left + pad, boxTop + 10), row) << "the box's left line";
  EXPECT_NE(shownAt(*table, left + 86, boxTop + 10), row) << "where the diagonals cross";
}

INSTANTIATE_TEST_SUITE_P(Themes, MetadataTableThemeGtkTest, ::testing::Bool(), themeName);

}  // namespace
}  // namespace tavrix
