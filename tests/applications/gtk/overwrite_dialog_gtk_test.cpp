// The file overwrite dialog in GTK over the file system demo's session,
// driven through the display server: a typed name is checked against the
// service and switches Rename and Overwrite, Suggest fills in a free name,
// "Apply to all" switches Suggest and Rename, a decision closes the dialog
// half a second later with the payload, and whether the name is valid is
// said when that changes, not at every keystroke.

#include <gtest/gtest.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <string>

#include "tests/applications/gtk/demo_file_system.h"
#include "tests/applications/gtk/demo_upload_dialogs.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class OverwriteDialogGtkTest : public GtkHost {
 protected:
  void SetUp() override {
    GtkHost::SetUp();
    demo::demoOverwriteAnswers().clear();
    window.set_default_size(1100, 700);
    for (const auto* section : ::demo::demoSections()) {
      if (section->name == "file-system-overwrite") open(section->build(std::make_shared<::demo::DemoModel>()));
    }
    ASSERT_TRUE(pumpUntil([&] { return demo::shownLabel("File already exists") && entry(); }));
    frame();
  }
  // Whether the control that shows the label takes input: a disabled
  // control's subtree is insensitive.
  bool sensitive(const std::string& text) {
    auto* label = demo::shownLabel(text);
    return label && label->is_sensitive();
  }
  Gtk::Entry* entry() {
    for (auto* e : find<Gtk::Entry>(window)) {
      if (e->get_mapped()) return e;
    }
    return nullptr;
  }
  const std::vector<std::string>& answers() { return demo::demoOverwriteAnswers(); }
};

TEST_F(OverwriteDialogGtkTest, ATypedFreeNameOffersRenameAndSuggestFindsTheNextFreeOne) {
  EXPECT_TRUE(sensitive("OVERWRITE")) << "right after opening";
  EXPECT_FALSE(sensitive("RENAME"));
  EXPECT_EQ(entry()->get_text(), "Flyer A5.pdf");

  clickAt(*entry());
  pressKey(*entry(), GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*entry(), "Flyer A6.pdf");
  ASSERT_TRUE(pumpUntil([&] { return sensitive("RENAME") && !sensitive("OVERWRITE"); }))
      << "the name is free in the target folder";

  ASSERT_TRUE(demo::clickLabel("Suggest"));
  ASSERT_TRUE(pumpUntil([&] { return entry()->get_text() == "Flyer A6 (1).pdf"; }));
  ASSERT_TRUE(pumpUntil([&] { return sensitive("RENAME"); }));

  ASSERT_TRUE(demo::clickLabel("RENAME"));
  ASSERT_TRUE(pumpUntil([&] { return !answers().empty(); }));
  EXPECT_EQ(answers().front(),
            "ZQFileOverwriteDialogPayload(all=false, rename=true, overwrite=false, skip=false, cancel=false, "
            "targetName=Flyer A6 (1).pdf)");
  EXPECT_TRUE(pumpUntil([&] { return !demo::shownLabel("File already exists"); }));
}

TEST_F(OverwriteDialogGtkTest, ApplyToAllOffersRenameWithoutSuggestAndCancelClearsIt) {
  auto* label = demo::shownLabel("Apply to all");
  ASSERT_TRUE(label);
  // The box right of its label.
  clickAt(*label, 1, Point{label->get_allocated_width() + 20 + 12, label->get_allocated_height() / 2});
  ASSERT_TRUE(pumpUntil([&] { return sensitive("RENAME"); })) << "Rename whatever the name";
  EXPECT_FALSE(sensitive("Suggest"));

  ASSERT_TRUE(demo::clickLabel("CANCEL"));
  ASSERT_TRUE(pumpUntil([&] { return !answers().empty(); }));
  EXPECT_EQ(answers().front(),
            "ZQFileOverwriteDialogPayload(all=false, rename=false, overwrite=false, skip=false, cancel=true, "
            "targetName=Flyer A5.pdf)");
}

TEST_F(OverwriteDialogGtkTest, WhetherTheNameIsValidIsSaidOnlyWhenThatChanges) {
  auto& observed = demo::demoFileSystemObserved();
  observed.oks.clear();
  observed.errors.clear();
  clickAt(*entry());
  pressKey(*entry(), GDK_KEY_a, GDK_CONTROL_MASK);
  typeText(*entry(), "Flyer A6.pdf");
  ASSERT_TRUE(pumpUntil([&] { return sensitive("RENAME"); }));
  pumpTurns(50);
  // The first key replaces the selection: the name is empty for a moment.
  EXPECT_EQ(observed.errors, std::vector<std::string>{"1 invalid field"});
  EXPECT_EQ(observed.oks, std::vector<std::string>{"All fields are valid"}) << "once for the twelve keys";

  pressKey(*entry(), GDK_KEY_End);
  typeText(*entry(), "x");
  ASSERT_TRUE(pumpUntil([&] { return entry()->get_text() == "Flyer A6.pdfx"; }));
  pumpTurns(50);
  EXPECT_EQ(observed.oks.size(), 1u) << "still valid: nothing is said";

  pressKey(*entry(), GDK_KEY_a, GDK_CONTROL_MASK);
  pressKey(*entry(), GDK_KEY_BackSpace);
  ASSERT_TRUE(pumpUntil([&] { return observed.errors.size() == 2; })) << "an empty name is not valid";
  EXPECT_FALSE(sensitive("RENAME"));
}

}  // namespace
}  // namespace tavrix
