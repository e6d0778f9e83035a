// The file and folder pickers in GTK over the file system demo's session,
// driven through the display server: each picker opened with nothing
// chosen (-1) gives -1 back on Cancel, the several-files picker its list as
// it came, and the file picker gives the file clicked in its file pane on
// Apply; in the dark theme the page size of the file list's toolbar reads
// dark on its light bar.

#include <gtest/gtest.h>
#include <gtkmm/drawingarea.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/applications/gtk/demo_file_system.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class PickersGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  void SetUp() override {
    DemoPageGtkHost::SetUp();
    answers().clear();
  }
  void TearDown() override {
    ::unsetenv("DEMO_PICKER");
    ::unsetenv("GTK_THEME");
    DemoPageGtkHost::TearDown();
  }
  static std::vector<std::string>& answers() { return demo::demoFileSystemObserved().pickerAnswers; }
  static std::vector<Gtk::DrawingArea*> tables() { return demo::demoShownTables(); }
  // Waits for the picker's title and its footer, then presses the button.
  void press(const std::string& button) {
    ASSERT_TRUE(pumpUntil([&] { return frame(), label(button) && label(button)->is_sensitive(); }))
        << button << " is offered";
    click(label(button));
  }
  // The id of the file of the name in the folder.
  static std::int64_t fileNamed(const std::string& name, std::int64_t folder) {
    for (const auto& f : ::demo::frame().records().records("TavrixFile")) {
      if (f.value("name", "") == name && f.value("parentId", fake::Json()) == folder) return f["id"].get<std::int64_t>();
    }
    return 0;
  }
};

TEST_F(PickersGtkTest, EachPickerOpenedWithNothingChosenGivesItBackOnCancel) {
  struct Case {
    const char* picker;
    const char* title;
    const char* answer;
  };
  const Case cases[] = {
      {"file", "Select a file", "-1"},
      {"folder", "Select a folder", "-1"},
      {"fixed-file", "Select an item", "-1"},
      {"fixed-files", "Select one or more items", "[-1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picker);
    answers().clear();
    ::setenv("DEMO_PICKER", c.picker, 1);
    openPage("file-system-pickers-none", 1400, 900);
    ASSERT_TRUE(pumpUntil([&] { return label(c.title) != nullptr; }));
    // Apply waits for a choice.
    ASSERT_TRUE(pumpUntil([&] { return frame(), label("Apply") != nullptr; }));
    EXPECT_FALSE(label("Apply")->is_sensitive());
    press("Cancel");
    ASSERT_TRUE(pumpUntil([&] { return !answers().empty(); }));
    EXPECT_EQ(answers(), std::vector<std::string>{c.answer});
    EXPECT_TRUE(pumpUntil([&] { return label(c.title) == nullptr; })) << "the picker is gone";
    host.setView(engine::view::Empty());
    pumpPending();
  }
}

TEST_F(PickersGtkTest, TheFilePickerGivesTheClickedFileOnApply) {
  openPage("file-system-file-picker", 1400, 900);
  ASSERT_TRUE(pumpUntil([&] { return frame(), tables().size() == 2 && label("Apply") != nullptr; }))
      << "the folder pane beside the file pane";
  frame();
  EXPECT_FALSE(label("Apply")->is_sensitive()) << "nothing chosen yet";
  // The first body row of the file pane, below the 42 of the titles.
  const Point firstRow{120, 42 + 24};
  pointAt(*tables()[1], firstRow);
  clickAt(*tables()[1], 1, firstRow);
  press("Apply");
  ASSERT_TRUE(pumpUntil([&] { return !answers().empty(); }));
  EXPECT_EQ(answers(), std::vector<std::string>{std::to_string(fileNamed("Flyer A5.pdf", demo::demoShopFolderId()))});
}

// In the dark theme the sub-toolbar is a dark strip; what it shows is drawn
// in light ink there, also inside a picker.
TEST_F(PickersGtkTest, InTheDarkThemeThePageSizeReadsOnTheFileToolbar) {
  ::setenv("GTK_THEME", "Adwaita:dark", 1);
  openPage("file-system-file-picker", 1400, 900);
  ASSERT_TRUE(pumpUntil([&] { return frame(), tables().size() == 2 && label("10") != nullptr; }));
  frame();
  auto* size = label("10");
  const auto luminance = [](std::uint32_t rgb) {
    return 0.2126 * ((rgb >> 16) & 0xff) + 0.7152 * ((rgb >> 8) & 0xff) + 0.0722 * (rgb & 0xff);
  };
  const double bar = luminance(shownAt(*size, 0, 0));
  const double ink = luminance(inkOf(*size));
  EXPECT_LT(bar, 60) << "the bar is dark";
  EXPECT_GT(ink - bar, 120) << "the page size is drawn light on it";
}

}  // namespace
}  // namespace tavrix
