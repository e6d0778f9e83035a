// The gallery's dialogs and buttons pages in GTK over the demonstration's
// signed-in session with the file system's stores, driven through the
// display server as the gallery shows them (two-column form layout):
// a fresh dialogs page shows "Folder: -1", "File: -1" and its five buttons
// that need a selection disabled, the question answered No is logged, and a
// cancelled folder picker keeps nothing selected; the buttons page's switch
// disables every one of its 228 buttons and enables them again.
// With TAVRIX_SCREENSHOTS set, each page is photographed light, and dark in
// Dutch.

#include <gtest/gtest.h>
#include <gtkmm/container.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "applications/gallery/pages/zq_test_co_buttons.h"
#include "applications/gallery/pages/zq_test_co_dialogs.h"
#include "applications/gallery/zq_test_pages.h"
#include "core/reactive/zq_provider.h"
#include "engine/log/logger.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "tests/appkit/dialogs_gtk/dialog_gtk_host.h"
#include "tests/applications/gallery_admin_gtk/button_columns.h"
#include "tests/applications/gtk/demo_file_system.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

constexpr int kWidth = 1500;

class GalleryAdminPagesGtkTest : public testing::DialogGtkHost {
 protected:
  void SetUp() override {
    DialogGtkHost::SetUp();
    engine::log::setRootLevel(engine::log::Level::INFO);
    logHandler = engine::log::addHandler([this](const engine::log::LogRecord& r) {
      if (r.loggerName == "ZQTestCoDialogs") logged.push_back(r.message);
    });
  }
  void TearDown() override {
    DialogGtkHost::TearDown();
    engine::log::removeHandler(logHandler);
    engine::log::setRootLevel(engine::log::Level::WARNING);
  }

  // The gallery's page of the label, under the stores and the two-column
  // form layout the gallery gives its pages.
  void openGalleryPage(const std::string& label, const std::string& locale = "en_US", bool dark = false) {
    auto page = ZQTestPages::create(label);
    ASSERT_TRUE(page) << label << " is registered";
    auto content = tavrix::demo::withFileSystemStores([page](ev::BuildContext&) {
      return ZQProvider<ZQFormFieldModel>::make(
          {.create = [](ev::BuildContext&) { return ZQFormFieldModel().copyWithForColumns(kWidth); },
           .child = ev::ScrollView({.child = page}),
           .disposeValue = true});
    });
    openAround(content, locale, dark, kWidth, 1000);
  }

  static std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
  }
  // The label shows a disabled button: it or a widget above it ignores input.
  static bool inert(Gtk::Widget& widget) { return !widget.is_sensitive(); }

  std::vector<std::string> logged;
  engine::log::HandlerId logHandler = 0;
};

TEST_F(GalleryAdminPagesGtkTest, AFreshDialogsPageSelectsNothingAndLogsTheAnswerNo) {
  openGalleryPage("CO dialogs");
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("Folder: -1"); })) << shownTexts();
  EXPECT_TRUE(shows("File: -1"));
  struct Row {
    const char* tag;
    bool enabled;
  };
  const Row rows[] = {
      {"zq-field-select-dialog", true},
      {"zq-file-overwrite-dialog", false},
      {"zq-file-select-dialog", true},
      {"zq-file-upload-dialog", false},
      {"zq-fixed-folder-file-select-dialog", false},
      {"zq-folder-select-dialog", true},
      {"zq-metadata-definitions-picker-dialog", false},
      {"zq-user-groups-picker-dialog", false},
      {"zq-yes-no-dialog", true},
  };
  int disabled = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tag);
    auto* button = label(upper(row.tag));
    ASSERT_NE(button, nullptr) << "in capitals: " << shownTexts();
    EXPECT_EQ(!inert(*button), row.enabled);
    disabled += inert(*button) ? 1 : 0;
  }
  EXPECT_EQ(disabled, 5);
  screenshot("gallery-co-dialogs");

  click(upper("zq-yes-no-dialog"));
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("message?"); })) << shownTexts();
  EXPECT_TRUE(shows("caption"));
  screenshot("gallery-co-dialogs-yes-no");
  click("NO");
  ASSERT_TRUE(pumpUntil([&] { return !logged.empty(); }));
  EXPECT_EQ(logged.back(), "ZQTestCoDialogsState.ON_ZQYesNoDialog(YES NO DIALOG RETURNED no)");

  click(upper("zq-folder-select-dialog"));
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("Select a folder") && (shows("Cancel") || shows("CANCEL")); })) << shownTexts();
  click(shows("Cancel") ? "Cancel" : "CANCEL");
  ASSERT_TRUE(pumpUntil([&] { return logged.size() == 2; }));
  EXPECT_EQ(logged.back(), "ZQTestCoDialogsState.ON_ZQFolderSelectDialog(FOLDER SELECT DIALOG RETURNED -1)");
  frame();
  EXPECT_TRUE(shows("Folder: -1"));
  EXPECT_TRUE(inert(*label(upper("zq-file-upload-dialog"))));
}

TEST_F(GalleryAdminPagesGtkTest, TheDialogsPageDarkInDutch) {
  openGalleryPage("CO dialogs", "nl_NL", true);
  ASSERT_TRUE(pumpUntil([&] { return frame(), shows("Folder: -1") && shows("File: -1"); })) << shownTexts();
  screenshot("gallery-co-dialogs-dark-nl");
}

class GalleryButtonsGtkTest : public GalleryAdminPagesGtkTest {
 protected:
  std::vector<Gtk::Container*> columns() { return testing::buttonColumns(window); }
  int disabledButtons() { return testing::disabledButtons(window); }
};

TEST_F(GalleryButtonsGtkTest, TheSwitchDisablesAll228ButtonsAndEnablesThemAgain) {
  openGalleryPage("CO buttons");
  ASSERT_TRUE(pumpUntil([&] { return frame(), columns().size() == 6; })) << columns().size() << " columns";
  EXPECT_EQ(disabledButtons(), 0) << "a fresh page has every button enabled";
  EXPECT_TRUE(shows("enable/disable"));
  EXPECT_TRUE(shows("FLAT BUTTON"));
  screenshot("gallery-co-buttons");

  // The check box stands just before its text.
  auto* text = label("enable/disable");
  const Point onBox{-12, text->get_allocated_height() / 2};
  pointAt(*text, onBox);
  clickAt(*text, 1, onBox);
  ASSERT_TRUE(pumpUntil([&] { return frame(), disabledButtons() == 228; })) << disabledButtons() << " disabled";
  screenshot("gallery-co-buttons-disabled");
  clickAt(*text, 1, onBox);
  ASSERT_TRUE(pumpUntil([&] { return frame(), disabledButtons() == 0; })) << disabledButtons() << " disabled";
}

TEST_F(GalleryButtonsGtkTest, TheButtonsPageDarkInDutch) {
  openGalleryPage("CO buttons", "nl_NL", true);
  ASSERT_TRUE(pumpUntil([&] { return frame(), columns().size() == 6; }));
  EXPECT_TRUE(shows("Toepassen")) << shownTexts();
  screenshot("gallery-co-buttons-dark-nl");
}

}  // namespace
}  // namespace tavrix
