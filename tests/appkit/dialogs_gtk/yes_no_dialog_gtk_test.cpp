// The yes/no dialog in GTK, driven through the display server: its detail,
// warning and Export button; a click on the barrier closes nothing; the
// first answer closes it half a second later, and only once; Export saves
// the text into the downloads folder and leaves the dialog open.

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "appkit/dialogs/yes_no/zq_yes_no_dialog.h"
#include "core/services/file_io.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "tests/appkit/dialogs_gtk/dialog_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/support/dutch_texts_gtk.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

class YesNoDialogGtkTest : public testing::DialogGtkHost {
 protected:
  void SetUp() override {
    DialogGtkHost::SetUp();
    std::filesystem::create_directories(downloads);
    FileIo::instance().setDownloadsDirectory(downloads.string());
  }
  void TearDown() override {
    DialogGtkHost::TearDown();
    std::filesystem::remove_all(downloads);
  }

  // A page whose button asks the question; the answers are collected.
  void openPage(const std::string& locale, bool dark) {
    ev::ViewPtr page = ev::Builder({.builder = [this, locale](ev::BuildContext& context) {
      const bool nl = locale == "nl_NL";
      return ev::Center(ev::Button({.label = "Ask", .onPressed = [this, &context, nl] {
        ZQYesNoDialog::show(context,
                            {.title = [nl] { return std::string(nl ? "Bestanden verwijderen" : "Delete files"); },
                             .question = [nl] {
                               return std::string(nl ? "Verwijder 'flyer.pdf'" : "Delete 'flyer.pdf'");
                             },
                             .detail = [nl] {
                               return std::string(nl ? "Het bestand gaat naar de prullenbak."
                                                     : "The file goes to the recycle bin.");
                             },
                             .warning = [nl] {
                               return std::string(nl ? "Dit kan niet ongedaan worden gemaakt."
                                                     : "This cannot be undone.");
                             },
                             .icon = material::ZQIcons::help,
                             .exportText = std::string("flyer.pdf\n")})
            .then([this](const std::string& answer) { answers.push_back(answer); });
      }}));
    }});
    openAround(page, locale, dark, 1000, 600);
  }

  std::vector<std::filesystem::path> saved() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(downloads)) files.push_back(entry.path());
    return files;
  }

  std::filesystem::path downloads =
      std::filesystem::temp_directory_path() / ("yes-no-gtk-" + std::to_string(getpid()));
  std::vector<std::string> answers;
};

TEST_F(YesNoDialogGtkTest, TheFirstAnswerClosesTheDialogOnceAndExportSavesTheText) {
  openPage("en_US", false);
  click("Ask");
  ASSERT_TRUE(pumpUntil([&] { return label("Delete 'flyer.pdf'?") != nullptr; })) << shownTexts();
  EXPECT_TRUE(label("The file goes to the recycle bin."));
  EXPECT_TRUE(label("This cannot be undone."));
  EXPECT_TRUE(label("Delete files"));
  screenshot("yes-no-en-light");

  // The barrier closes nothing.
  clickAt(window, 1, Point{20, 20});
  pause(300);
  EXPECT_TRUE(label("Delete 'flyer.pdf'?"));

  // Export writes the text and leaves the dialog open.
  click("EXPORT");
  ASSERT_TRUE(pumpUntil([&] { return saved().size() == 1; }));
  std::ifstream in(saved()[0]);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "flyer.pdf\n");
  EXPECT_TRUE(saved()[0].filename().string().find("_data_") != std::string::npos) << saved()[0];
  EXPECT_TRUE(label("Delete 'flyer.pdf'?"));

  // Yes twice: one answer, after half a second.
  Gtk::Label* yes = label("YES");
  ASSERT_NE(yes, nullptr);
  const auto clicked = std::chrono::steady_clock::now();
  clickAt(*yes);
  // On a busy machine the first press may have closed the dialog already.
  if (Gtk::Label* again = label("YES")) clickAt(*again);
  ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - clicked, std::chrono::milliseconds(450)) << "after half a second";
  pause(600);
  EXPECT_EQ(answers, std::vector<std::string>{"yes"});
  EXPECT_TRUE(pumpUntil([&] { return label("Delete 'flyer.pdf'?") == nullptr; }));
}

TEST_F(YesNoDialogGtkTest, NoInDutchAndDark) {
  openPage("nl_NL", true);
  click("Ask");
  ASSERT_TRUE(pumpUntil([&] { return label("Verwijder 'flyer.pdf'?") != nullptr; })) << shownTexts();
  EXPECT_TRUE(label("Dit kan niet ongedaan worden gemaakt."));
  screenshot("yes-no-nl-dark");
  test_support::expectNoEnglishShown("the question");
  click("NEE");
  ASSERT_TRUE(pumpUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<std::string>{"no"});
}

}  // namespace
}  // namespace tavrix
