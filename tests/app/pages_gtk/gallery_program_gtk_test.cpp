// The gallery in the program, signed in as the development service's root
// user, driven through the display server: it opens from the drawer on "MD
// parallelReviewers" under its caption; previous does nothing on the first
// page, next steps from there through the component pages to "IO server"
// and its red box; ticking the check box page's
// editor changes both viewers and not the disabled editor. In English and
// light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "applications/gallery/zq_test_pages.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

struct GalleryLook {
  const char* locale;
  const char* mode;
};

class GalleryProgramGtkTest : public ProgramGtkHost, public ::testing::WithParamInterface<GalleryLook> {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-gallery-"); }

  GalleryProgramGtkTest() {
    prefer(GetParam().locale, GetParam().mode);
    service.allowUnscriptedCalls();
    publicApi.setRunMode("development");
    const std::int64_t authId = service.auth().addUser("Maker", kRootEmail, kRootPassword);
    records.seedCustomerWithUser("TalvoMerisk", authId, "Maker", kRootEmail);
  }

  bool dutch() const { return std::string(GetParam().locale) == "nl_NL"; }
  std::string look() const { return std::string(GetParam().locale) + "-" + GetParam().mode; }

  // The label on the page drop-down's face: the leftmost shown label of one
  // of the page list's texts.
  static Gtk::Label* face(Gtk::Window& window, const std::string& label) {
    Gtk::Label* found = nullptr;
    int foundX = 1 << 30;
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() != label || !visible(*l)) continue;
      int x = 0, y = 0;
      l->translate_coordinates(window, 0, 0, x, y);
      if (x < foundX) found = l, foundX = x;
    }
    return found;
  }
  // Chooses the page in the drop-down.
  void choose(Gtk::Window& window, const std::string& current, const std::string& label) {
    Gtk::Label* shown = face(window, current);
    ASSERT_NE(shown, nullptr) << shownTexts(window);
    clickAt(*shown);
    ASSERT_NO_FATAL_FAILURE(clickAnywhere(label));
    ASSERT_TRUE(waitFor([&] { return face(window, label) != nullptr && !shows(window, current); }))
        << label << shownTexts(window);
    pause(400);
  }
  // The previous (0) or next (1) button: the two rightmost pressable areas
  // in the header row, level with the drop-down's face.
  void press(Gtk::Window& window, const std::string& current, int which) {
    Gtk::Label* shown = face(window, current);
    ASSERT_NE(shown, nullptr);
    const auto at = placeOf(window, *shown);
    const int middle = static_cast<int>(at.y + at.height / 2);
    std::vector<Gtk::Widget*> buttons;
    for (auto* box : find<Gtk::EventBox>(window)) {
      if (!visible(*box)) continue;
      const auto r = placeOf(window, *box);
      if (r.y <= middle && middle <= r.y + r.height && r.x > window.get_allocated_width() / 2 && r.width <= 64) {
        buttons.push_back(box);
      }
    }
    std::sort(buttons.begin(), buttons.end(),
              [&](Gtk::Widget* a, Gtk::Widget* b) { return placeOf(window, *a).x < placeOf(window, *b).x; });
    buttons.erase(std::unique(buttons.begin(), buttons.end(),
                              [&](Gtk::Widget* a, Gtk::Widget* b) {
                                return placeOf(window, *a).x == placeOf(window, *b).x;
                              }),
                  buttons.end());
    ASSERT_GE(buttons.size(), 2u) << "no previous and next buttons";
    clickAt(*buttons[buttons.size() - 2 + which]);
    pause(600);
  }
  // With pictures asked for, the page's picture once it has settled.
  void shoot(Gtk::Window& window, const std::string& label) {
    if (std::getenv("TAVRIX_SCREENSHOTS") == nullptr) return;
    pause(400);
    screenshotIfAsked(window, "gallery-" + label.substr(0, 2) + "-" + label.substr(3) + "-" + look());
  }
  // What the screen shows right of an entry's label, where its component is.
  std::vector<std::uint32_t> entryPixels(Gtk::Window& window, const std::string& entryLabel) {
    Gtk::Label* l = label(window, entryLabel);
    if (l == nullptr) return {};
    const auto r = placeOf(window, *l);
    int ox = 0, oy = 0;
    window.get_window()->get_origin(ox, oy);
    waitForDrawnFrame(window);
    return screenPixels(ox + static_cast<int>(r.x) + 150, oy + static_cast<int>(r.y) - 6, 120,
                        static_cast<int>(r.height) + 12);
  }
};

TEST_P(GalleryProgramGtkTest, TheGalleryOpensFromTheDrawerAndShowsItsPages) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string entry = dutch() ? "Test applicatie" : "Test application";
    clickText(window, entry);
    ASSERT_TRUE(waitFor([&] { return face(window, "MD parallelReviewers") != nullptr; })) << shownTexts(window);
    EXPECT_TRUE(shows(window, entry)) << "the caption";
    pause(600);
    screenshotIfAsked(window, "gallery-opened-" + look());

    // The first page: previous changes nothing; next steps through the
    // component pages to the fall-back box.
    ASSERT_NO_FATAL_FAILURE(choose(window, "MD parallelReviewers", "CO customerConfiguration"));
    shoot(window, "CO customerConfiguration");
    ASSERT_NO_FATAL_FAILURE(press(window, "CO customerConfiguration", 0));
    EXPECT_TRUE(face(window, "CO customerConfiguration") != nullptr) << shownTexts(window);
    const auto labels = ZQTestPages::labels();
    for (int i = 1; i <= ZQTestPages::indexOf("IO server"); ++i) {
      ASSERT_NO_FATAL_FAILURE(press(window, std::string(labels[i - 1]), 1));
      ASSERT_TRUE(waitFor([&] { return face(window, std::string(labels[i])) != nullptr; })) << shownTexts(window);
      shoot(window, std::string(labels[i]));
    }
    ASSERT_TRUE(waitFor([&] { return shows(window, "IO server not implemented yet"); })) << shownTexts(window);

    // The check box page: the editor's tick reaches both viewers, not the
    // disabled editor.
    ASSERT_NO_FATAL_FAILURE(choose(window, "IO server", "MD checkBox"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "viewer (disabled)"); })) << shownTexts(window);
    pause(400);
    screenshotIfAsked(window, "gallery-checkBox-" + look());
    const auto viewerBefore = entryPixels(window, "viewer");
    const auto disabledViewerBefore = entryPixels(window, "viewer (disabled)");
    const auto disabledEditorBefore = entryPixels(window, "plain input (disabled)");
    Gtk::Label* editor = label(window, "plain input");
    ASSERT_NE(editor, nullptr);
    const auto r = placeOf(window, *editor);
    clickAt(window, 1, Point{static_cast<int>(r.x) + 150 + 20 + 12, static_cast<int>(r.y + r.height / 2)});
    pause(800);
    screenshotIfAsked(window, "gallery-checkBox-ticked-" + look());
    EXPECT_NE(entryPixels(window, "viewer"), viewerBefore) << "the viewer follows";
    EXPECT_NE(entryPixels(window, "viewer (disabled)"), disabledViewerBefore) << "the disabled viewer follows";
    EXPECT_EQ(entryPixels(window, "plain input (disabled)"), disabledEditorBefore) << "the disabled editor stays";

  });
}

INSTANTIATE_TEST_SUITE_P(Looks, GalleryProgramGtkTest,
                         ::testing::Values(GalleryLook{"en_US", "light"}, GalleryLook{"nl_NL", "dark"}),
                         [](const ::testing::TestParamInfo<GalleryLook>& info) {
                           return std::string(info.param.locale == std::string("en_US") ? "English" : "Dutch") +
                                  (info.param.mode == std::string("light") ? "Light" : "Dark");
                         });

}  // namespace
}  // namespace tavrix
