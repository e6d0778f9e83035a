// The file system application in GTK, signed in to the fake service
// in-process with the demo tree, driven by clicks through the display
// server: a click on a root folder lists its files beside it and a click
// on a file selects it, and a click on the edit button launches its editor.

#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>

#include <algorithm>
#include <string>

#include "tests/applications/gtk/demo_file_system.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class FileSystemGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  // The drawn tables that are shown, from left to right.
  std::vector<Gtk::DrawingArea*> tables() {
    std::vector<Gtk::DrawingArea*> out;
    for (auto* area : find<Gtk::DrawingArea>(window)) {
      if (area->is_visible() && area->get_mapped() && area->get_allocated_width() > 200) out.push_back(area);
    }
    std::sort(out.begin(), out.end(), [this](Gtk::DrawingArea* a, Gtk::DrawingArea* b) {
      int ax = 0, ay = 0, bx = 0, by = 0;
      a->translate_coordinates(window, 0, 0, ax, ay);
      b->translate_coordinates(window, 0, 0, bx, by);
      return ax < bx;
    });
    return out;
  }
  // The middle of the name cell of a body row: below the 42 of the titles,
  // 48 a row.
  static Point row(int index) { return {120, 42 + 48 * index + 24}; }
};

TEST_F(FileSystemGtkTest, AFolderClickListsItsFilesAndAFileClickSelectsIt) {
  openPage("file-system", 1400, 820);
  ASSERT_TRUE(pumpUntil([&] { return label("Files and folders") && tables().size() == 1; }));
  // The root folders, by name.
  ASSERT_TRUE(pumpUntil([&] { return frame(), tables().size() == 1 && tables()[0]->get_allocated_height() > 300; }));
  frame();
  auto* folders = tables()[0];
  const int shop = tavrix::demo::demoRootFolderRow("Shop");
  pointAt(*folders, row(shop));
  clickAt(*folders, 1, row(shop));
  ASSERT_TRUE(pumpUntil([&] { return tables().size() == 2; })) << "the file pane shows the folder's files";
  ASSERT_TRUE(pumpUntil([&] { return frame(), tables()[1]->get_allocated_height() > 300; }));
  frame();
  // The first file by name, "Flyer A5.pdf", a blocks file: the standard editor.
  auto* files = tables()[1];
  pointAt(*files, row(0));
  clickAt(*files, 1, row(0));
  // The edit button names the selection; a click on it locks the file and
  // launches its editor.
  ASSERT_TRUE(pumpUntil([&] { return label("1 Selected") != nullptr; }));
  frame();
  auto& launched = tavrix::demo::demoFileSystemObserved().launched;
  launched.clear();
  clickAt(*label("1 Selected"));
  EXPECT_TRUE(pumpUntil([&] { return !launched.empty(); }))
      << ::testing::PrintToString(tavrix::demo::demoFileSystemObserved().errors);
  EXPECT_EQ(launched, (std::vector<std::string>{"zq-file-record-editor-slideout"}));
}

TEST_F(FileSystemGtkTest, TheShopDnaApplicationListsTheShopsWithoutAFolderPane) {
  openPage("file-system-dna", 1400, 820);
  ASSERT_TRUE(pumpUntil([&] { return label("Shop DNA") && tables().size() == 1; }));
  EXPECT_EQ(tables().size(), 1u) << "no folder pane in the fixed-folder mode";
}

}  // namespace
}  // namespace tavrix
