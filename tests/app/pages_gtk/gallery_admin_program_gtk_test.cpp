// The gallery's dialogs and buttons pages in the program, signed in to the
// fake service as the maker's root user and driven through the display
// server: the gallery opens from the drawer; a fresh dialogs page shows
// "Folder: -1", "File: -1" and five disabled buttons, and No in the question
// is logged; on the buttons page the switch disables all 228 buttons (the
// six user-settings buttons are disabled for a root user from the start).
// In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/log/logger.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/applications/gallery_admin_gtk/button_columns.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_store/fake_demo_content.h"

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
  // A shown label of the text, dimmed or not.
  static Gtk::Label* shownLabel(Gtk::Window& window, const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_mapped() && l->get_allocated_width() > 1 && l->get_text() == text) return l;
    }
    return nullptr;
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

INSTANTIATE_TEST_SUITE_P(Looks, GalleryAdminProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
