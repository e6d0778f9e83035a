// The gallery in the program, signed in as the maker's root user to the
// fake service with the development service's demo content, driven through
// the display server: the drawer's "Test application" opens the gallery on
// "MD parallelReviewers" under its caption. On the first page previous does
// nothing; next steps from there through the component pages to "IO server"
// and its red box, and on through the metadata type pages to "RS icons",
// the last, where next does nothing and previous steps back. Each of the
// sixteen link, choice, review, JSON, print-block and stock pages shows its
// entries and, in English, every other metadata type page its editor; a
// page wider than the gallery leaves the window within the screen; ticking
// the check box page's editor changes both viewers and not the disabled
// editor. In English and light, every page with its picture; in Dutch and
// dark, the component pages and four of the sixteen.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "applications/gallery/zq_test_pages.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_definitions.h"
#include "tests/support/fake_store/fake_demo_users.h"
#include "tests/support/fake_store/fake_gallery_demo.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

// The pages, and a text each shows once it has settled.
struct GalleryMdPage {
  const char* label;
  const char* shows;
};
const GalleryMdPage kGalleryMdPages[] = {
    {"MD brandsList", "Alvenor"},
    {"MD comboBox", "Houten planken"},
    {"MD dnaLink", "plain input (disabled)"},
    {"MD dnaLinks", "plain input (disabled)"},
    {"MD fileLink", "plain input (disabled)"},
    {"MD folderLink", "plain input (disabled)"},
    {"MD jsonProperty", "123, one"},
    {"MD multiComboBox", "Brobankratten, Houten planken"},
    {"MD parallelReviewers", "viewer (tile, disabled)"},
    {"MD pdflibBlocksFieldMapping", "plain input (disabled)"},
    {"MD pdflibBlocksTemplateLink", "plain input (disabled)"},
    {"MD readOnlyJsonProperty", "table, tile viewer (disabled)"},
    {"MD shopTrunkOrderButton", "shop (disabled)"},
    {"MD stockItem", "This item has no viewer"},
    {"MD stockItemViewer", "viewer"},
    {"MD workflowSelect", "ScriptRunner"},
};

class GalleryMdProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-gallery-md-"); }

  GalleryMdProgramGtkTest() : ProgramWalk("gallery") {
    const auto maker = seedMaker();
    const std::int64_t customer = maker["customerId"].get<std::int64_t>();
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedDemoDefinitions(records, customer);
    fake::seedDemoUsers(records, customer);
    fake::seedGalleryDemo(records, storage, customer);
  }


  // The page drop-down's face: the label of the page shown.
  static Gtk::Label* face(Gtk::Window& window) {
    for (auto* l : find<Gtk::Label>(window)) {
      const std::string text = l->get_text();
      if (!visible(*l) || text.size() < 4 || text[2] != ' ') continue;
      for (const char* group : {"MD ", "CO ", "IO ", "RS "}) {
        if (text.starts_with(group)) return l;
      }
    }
    return nullptr;
  }
  static std::string shownLabel(Gtk::Window& window) {
    Gtk::Label* shown = face(window);
    return shown ? std::string(shown->get_text()) : std::string();
  }
  // Previous (0) or next (1): the two buttons at the right end of the
  // drop-down's row.
  static void step(Gtk::Window& window, int which) {
    Gtk::Label* shown = face(window);
    ASSERT_NE(shown, nullptr);
    const auto row = placeOf(window, *shown);
    const double middle = row.y + row.height / 2;
    std::vector<engine::view::Rect> places;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!visible(*w)) continue;
      const auto at = placeOf(window, *w);
      if (at.width < 20 || at.width > 64 || at.height < 20 || at.height > 64) continue;
      if (std::abs(at.y + at.height / 2 - middle) > 14 || at.x < row.x + 300) continue;
      places.push_back(at);
    }
    std::sort(places.begin(), places.end(), [](const engine::view::Rect& a, const engine::view::Rect& b) { return a.x < b.x; });
    // Nested widgets of one button lie in one place: the distinct ones.
    std::vector<engine::view::Rect> buttons;
    for (const auto& at : places) {
      if (buttons.empty() || at.x - buttons.back().x > 20) buttons.push_back(at);
    }
    ASSERT_GE(buttons.size(), 2u);
    const engine::view::Rect& button = buttons[buttons.size() - 2 + static_cast<std::size_t>(which)];
    clickAt(window, 1, Point{static_cast<int>(button.x + button.width / 2), static_cast<int>(button.y + button.height / 2)});
  }
  // One step, to the label: a click on previous or next. (Return on the
  // button would not do: a page may take the focus when it shows, as the
  // text input page's password field does.)
  void stepTo(Gtk::Window& window, const std::string& label, int which) {
    const std::string before = shownLabel(window);
    ASSERT_NO_FATAL_FAILURE(step(window, which));
    ASSERT_TRUE(waitFor([&] { return shownLabel(window) != before; })) << before;
    ASSERT_EQ(shownLabel(window), label);
  }
  // Chooses the page in the drop-down.
  void choose(Gtk::Window& window, const std::string& label) {
    const std::string current = shownLabel(window);
    Gtk::Label* shown = face(window);
    ASSERT_NE(shown, nullptr) << shownTexts(window);
    clickAt(*shown);
    ASSERT_NO_FATAL_FAILURE(clickAnywhere(label));
    ASSERT_TRUE(waitFor([&] { return shownLabel(window) == label && !shows(window, current); }))
        << label << shownTexts(window);
  }
  // With pictures asked for, the page's picture once it has settled.
  void shoot(Gtk::Window& window, const std::string& name) {
    settleForPicture(300);
    ProgramWalk::shoot(window, name);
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
  // The check box page: the editor's tick reaches both viewers, not the
  // disabled editor.
  void tickTheCheckBox(Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return shows(window, "viewer (disabled)"); })) << shownTexts(window);
    const auto viewerBefore = entryPixels(window, "viewer");
    const auto disabledViewerBefore = entryPixels(window, "viewer (disabled)");
    const auto disabledEditorBefore = entryPixels(window, "plain input (disabled)");
    Gtk::Label* editor = label(window, "plain input");
    ASSERT_NE(editor, nullptr);
    const auto r = placeOf(window, *editor);
    clickAt(window, 1, Point{static_cast<int>(r.x) + 150 + 20 + 12, static_cast<int>(r.y + r.height / 2)});
    ASSERT_TRUE(waitFor([&] { return entryPixels(window, "viewer") != viewerBefore; })) << "the viewer follows";
    EXPECT_NE(entryPixels(window, "viewer (disabled)"), disabledViewerBefore) << "the disabled viewer follows";
    EXPECT_EQ(entryPixels(window, "plain input (disabled)"), disabledEditorBefore) << "the disabled editor stays";
    shoot(window, "checkBox-ticked");
  }
  void look(Gtk::Window& window, const GalleryMdPage& page, bool listed = true) {
    ASSERT_TRUE(waitFor([&] { return shows(window, page.shows) && shows(window, "plain input"); }))
        << page.label << ": " << shownTexts(window);
    // A page wider than the gallery scrolls inside it: the window stays
    // within the screen, previous and next in view.
    EXPECT_LE(window.get_allocated_width(), window.get_screen()->get_root_window()->get_width()) << page.label;
    shoot(window, page.label + 3);
    if (listed) seen.insert(page.label);
  }

  std::set<std::string> seen;
};

TEST_P(GalleryMdProgramGtkTest, TheDrawersTestApplicationOpensOnTheReviewersAndPreviousAndNextStepThroughThePages) {
  const std::set<std::string> picked =
      dutch() ? std::set<std::string>{"MD parallelReviewers", "MD comboBox", "MD jsonProperty", "MD brandsList"}
              : std::set<std::string>{};
  // A page of the list is looked at; in English every other page between
  // gets its picture as well.
  auto visit = [&](Gtk::Window& window, const std::string& label) {
    for (const auto& page : kGalleryMdPages) {
      if (label == page.label) {
        if (picked.empty() || picked.contains(label)) look(window, page);
        return;
      }
    }
    if (picked.empty()) look(window, GalleryMdPage{label.c_str(), "plain input"}, false);
  };
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string entry = dutch() ? "Test applicatie" : "Test application";
    ASSERT_TRUE(waitFor([&] { return shows(window, entry); })) << shownTexts(window);
    clickText(window, entry);
    ASSERT_TRUE(waitFor([&] { return shownLabel(window) == "MD parallelReviewers"; })) << shownTexts(window);
    EXPECT_TRUE(shows(window, entry)) << "the caption";
    ASSERT_NO_FATAL_FAILURE(visit(window, "MD parallelReviewers"));

    // The first page: previous does nothing there; next steps through the
    // component pages to "IO server" and its red box, and on through the
    // metadata type pages to "RS icons", the last.
    ASSERT_NO_FATAL_FAILURE(choose(window, "CO customerConfiguration"));
    shoot(window, "CO-customerConfiguration");
    ASSERT_NO_FATAL_FAILURE(step(window, 0));
    pause(300);
    EXPECT_EQ(shownLabel(window), "CO customerConfiguration");
    const auto labels = ZQTestPages::labels();
    const int server = ZQTestPages::indexOf("IO server");
    for (int i = 1; i <= server; ++i) {
      ASSERT_NO_FATAL_FAILURE(stepTo(window, std::string(labels[i]), 1));
      shoot(window, std::string(labels[i]).replace(2, 1, "-"));
    }
    ASSERT_TRUE(waitFor([&] { return shows(window, "IO server not implemented yet"); })) << shownTexts(window);
    const int last = static_cast<int>(labels.size()) - 1;
    for (int i = server + 1; i < last; ++i) {
      const std::string label(labels[i]);
      ASSERT_NO_FATAL_FAILURE(stepTo(window, label, 1));
      if (label != "MD parallelReviewers") {
        ASSERT_NO_FATAL_FAILURE(visit(window, label));
      }
      if (label == "MD checkBox") {
        ASSERT_NO_FATAL_FAILURE(tickTheCheckBox(window));
      }
    }
    EXPECT_EQ(seen.size(), picked.empty() ? std::size(kGalleryMdPages) : picked.size());

    // The last page: next does nothing there, previous steps back.
    ASSERT_NO_FATAL_FAILURE(stepTo(window, "RS icons", 1));
    if (picked.empty()) shoot(window, "icons");
    ASSERT_NO_FATAL_FAILURE(step(window, 1));
    pause(300);
    EXPECT_EQ(shownLabel(window), "RS icons");
    ASSERT_NO_FATAL_FAILURE(stepTo(window, "MD workflowSelect", 0));
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, GalleryMdProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
