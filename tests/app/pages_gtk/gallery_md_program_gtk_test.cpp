// The gallery's link, choice, workflow, reviewer, order-button, brand-list,
// JSON, print-block and stock pages in the program, signed in as the maker's
// root user to the fake service with the development service's demo content,
// driven through the display server: the drawer's "Test application" opens
// the gallery on "MD parallelReviewers"; previous and next step through the
// pages, each of these sixteen shows its entries and, in English, every
// metadata type page between shows its editor; a page wider than the
// gallery leaves the window within the screen; on the last page, "RS
// icons", next does nothing. In English and light, and four of them in
// Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

struct GalleryMdLook {
  const char* locale;
  const char* mode;
};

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

class GalleryMdProgramGtkTest : public ProgramGtkHost, public ::testing::WithParamInterface<GalleryMdLook> {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-gallery-md-"); }

  GalleryMdProgramGtkTest() {
    prefer(GetParam().locale, GetParam().mode);
    service.allowUnscriptedCalls();
    publicApi.setRunMode("development");
    const std::int64_t authId = service.auth().addUser("Maker", kRootEmail, kRootPassword);
    const auto maker = records.seedCustomerWithUser("TalvoMerisk", authId, "Maker", kRootEmail);
    const std::int64_t customer = maker["customerId"].get<std::int64_t>();
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedDemoDefinitions(records, customer);
    fake::seedDemoUsers(records, customer);
    fake::seedGalleryDemo(records, storage, customer);
  }

  bool dutch() const { return std::string(GetParam().locale) == "nl_NL"; }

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
  void look(Gtk::Window& window, const GalleryMdPage& page, bool listed = true) {
    ASSERT_TRUE(waitFor([&] { return shows(window, page.shows) && shows(window, "plain input"); }))
        << page.label << ": " << shownTexts(window);
    // A page wider than the gallery scrolls inside it: the window stays
    // within the screen, previous and next in view.
    EXPECT_LE(window.get_allocated_width(), window.get_screen()->get_root_window()->get_width()) << page.label;
    if (std::getenv("TAVRIX_SCREENSHOTS") != nullptr) pause(300);
    screenshotIfAsked(window, std::string("gallery-") + (page.label + 3) + "-" + GetParam().locale + "-" + GetParam().mode);
    if (listed) seen.insert(page.label);
  }

  std::set<std::string> seen;
};

TEST_P(GalleryMdProgramGtkTest, TheDrawersTestApplicationOpensOnTheReviewersAndEachPageShowsItsEntries) {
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
    ASSERT_NO_FATAL_FAILURE(visit(window, "MD parallelReviewers"));
    // Back to "MD brandsList", the first of them, then forward to "MD
    // workflowSelect", the last, over the other developers' pages between.
    const auto labels = ZQTestPages::labels();
    const int start = ZQTestPages::indexOf("MD parallelReviewers");
    const int first = ZQTestPages::indexOf("MD brandsList");
    const int last = ZQTestPages::indexOf("MD workflowSelect");
    for (int i = start - 1; i >= first; --i) {
      ASSERT_NO_FATAL_FAILURE(stepTo(window, std::string(labels[i]), 0));
      ASSERT_NO_FATAL_FAILURE(visit(window, std::string(labels[i])));
    }
    for (int i = first + 1; i <= last; ++i) {
      ASSERT_NO_FATAL_FAILURE(stepTo(window, std::string(labels[i]), 1));
      if (i > start) {
        ASSERT_NO_FATAL_FAILURE(visit(window, std::string(labels[i])));
      }
    }
    // The last page: next does nothing there.
    ASSERT_NO_FATAL_FAILURE(stepTo(window, "RS icons", 1));
    if (picked.empty()) {
      if (std::getenv("TAVRIX_SCREENSHOTS") != nullptr) pause(300);
      screenshotIfAsked(window, std::string("gallery-icons-") + GetParam().locale + "-" + GetParam().mode);
    }
    ASSERT_NO_FATAL_FAILURE(step(window, 1));
    pause(300);
    EXPECT_EQ(shownLabel(window), "RS icons");
    EXPECT_EQ(seen.size(), picked.empty() ? std::size(kGalleryMdPages) : picked.size());
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, GalleryMdProgramGtkTest,
                         ::testing::Values(GalleryMdLook{"en_US", "light"}, GalleryMdLook{"nl_NL", "dark"}),
                         [](const ::testing::TestParamInfo<GalleryMdLook>& info) {
                           return std::string(info.param.locale) + "_" + info.param.mode;
                         });

}  // namespace
}  // namespace tavrix
