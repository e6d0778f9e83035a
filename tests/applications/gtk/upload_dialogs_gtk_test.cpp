// The upload dialog in GTK over the file system demo's session, driven
// through the display server: the skip-existing box and Browse are clicked
// as a user clicks them, the desktop's file selector stands in with four
// prepared files, and the log shows one line for each.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <string>

#include "tests/applications/gtk/demo_upload_dialogs.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class UploadDialogGtkTest : public GtkHost {
 protected:
  bool shown(const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->is_visible() && l->get_mapped() && l->get_text() == text) return true;
    }
    return false;
  }
  engine::view::ViewPtr page(const std::string& name) {
    for (const auto* section : ::demo::demoSections()) {
      if (section->name == name) return section->build(std::make_shared<::demo::DemoModel>());
    }
    return nullptr;
  }
};

const std::string kBullet = "\u2022\u2002";

TEST_F(UploadDialogGtkTest, ARunLogsUploadedSkippedTooLargeAndRejectedFilesAndCloseClosesTheDialog) {
  window.set_default_size(1100, 860);
  open(page("file-system-upload"));
  ASSERT_TRUE(pumpUntil([&] { return shown("Maximum upload size is 65.5 KB per file") && shown("Shop"); }))
      << "the service's maximum and the cached target folder";
  frame();
  EXPECT_TRUE(shown("Close") || shown("CLOSE"));

  ASSERT_TRUE(demo::clickSkipExisting());
  frame();
  demo::holdFileSelector();
  ASSERT_TRUE(demo::clickBrowse());
  // The click starts the run: while the user chooses and the files go up,
  // Cancel instead of Close.
  EXPECT_TRUE(pumpUntil([&] { return demo::shownLabel("Cancel") != nullptr; }))
      << "Cancel is offered while the run goes on";
  EXPECT_FALSE(demo::shownLabel("Close")) << "Close is not reachable during a run";
  EXPECT_FALSE(demo::shownLabel("Drop files here")) << "nor the drop zone";
  ASSERT_TRUE(demo::releaseFileSelector());

  ASSERT_TRUE(pumpUntil([&] { return shown("4 / 4") && demo::shownLabel("Close"); }));
  frame();
  EXPECT_TRUE(shown(kBullet + "Window sticker.pdf"));
  EXPECT_TRUE(shown(kBullet + "Flyer A5.pdf: File upload skipped")) << "the box was ticked by the click";
  EXPECT_TRUE(shown(kBullet + "Banner 3m.pdf: File too large (70.5 KB). Maximum size is 65.5 KB"));
  EXPECT_TRUE(shown(kBullet + "Price list.pdf: File upload rejected"));
  EXPECT_FALSE(demo::shownLabel("Cancel"));

  ASSERT_TRUE(demo::clickLabel("Close"));
  EXPECT_TRUE(pumpUntil([&] { return !shown("Upload"); })) << "Close closes the dialog";
}

}  // namespace
}  // namespace tavrix

namespace tavrix {
namespace {

TEST_F(UploadDialogGtkTest, CancelWhileTheUserChoosesEndsTheRunBeforeTheFirstFile) {
  window.set_default_size(1100, 860);
  open(page("file-system-upload"));
  ASSERT_TRUE(pumpUntil([&] { return shown("Shop"); }));
  frame();
  demo::holdFileSelector();
  ASSERT_TRUE(demo::clickBrowse());
  ASSERT_TRUE(pumpUntil([&] { return demo::shownLabel("Cancel") != nullptr; }));
  frame();
  ASSERT_TRUE(demo::clickLabel("Cancel"));
  ASSERT_TRUE(demo::releaseFileSelector());
  ASSERT_TRUE(pumpUntil([&] { return demo::shownLabel("Close") != nullptr; }));
  EXPECT_TRUE(shown("--")) << "no file was logged";
  EXPECT_FALSE(shown(kBullet + "Window sticker.pdf"));
}

}  // namespace
}  // namespace tavrix
