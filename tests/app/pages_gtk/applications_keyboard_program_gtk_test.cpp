// Every application of the product edition by keyboard, in the program
// signed in to the fake service and driven through the display server: the
// dashboard it opens on and each application opened from the fixed drawer,
// then Tab goes round the window's controls and comes back where it
// started, reaching each once and showing at every stop that it has the
// focus, and Shift+Tab goes the same round backwards; the same for the
// maker's chat room and administration tools. In English and light, and in
// Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_shop.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

// An application opened from the drawer: its group's entry (none for an
// entry of the drawer's first level), its own entry and a text it shows once
// it is open, in English and in Dutch.
struct Launch {
  const char* group[2];
  const char* entry[2];
  const char* shows[2];
};

class ApplicationsKeyboardProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-applications-keyboard-"); }

  ApplicationsKeyboardProgramGtkTest() : ProgramWalk("applications-keyboard") {
    seedMaker();
    const auto product = records.seedCustomer("TalvoMediaManager", "media-manager.example");
    for (const std::int64_t owner : {customer, product["id"].get<std::int64_t>()}) {
      for (const char* folder : {"Beeldbank", "Campagnes", "DNA", "Shop"}) records.seedFolder(owner, folder);
    }
  }

  std::string in(const char* const (&texts)[2]) const { return texts[dutch() ? 1 : 0] ? texts[dutch() ? 1 : 0] : ""; }

  // The leftmost shown label of the text: the drawer's entry rather than an
  // application's caption of the same text.
  static Gtk::Label* leftmost(Gtk::Window& window, const std::string& text) {
    Gtk::Label* found = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() != text || !visible(*l)) continue;
      if (found == nullptr || placeOf(window, *l).x < placeOf(window, *found).x) found = l;
    }
    return found;
  }
  static void clickEntry(Gtk::Window& window, const std::string& text) {
    ASSERT_TRUE(waitFor([&] { return leftmost(window, text) != nullptr; })) << "no " << text << " in " << shownTexts(window);
    Gtk::Label* entry = standingStill<Gtk::Label>([&] { return leftmost(window, text); });
    ASSERT_NE(entry, nullptr) << text << " does not stand still";
    clickAt(*entry);
  }
  void launch(Gtk::Window& window, const Launch& app) {
    if (in(app.group).empty()) {
      ASSERT_NO_FATAL_FAILURE(clickEntry(window, in(app.entry)));
    } else {
      ASSERT_NO_FATAL_FAILURE(openFromDrawer(window, in(app.group), in(app.entry)));
    }
    ASSERT_TRUE(waitFor([&] { return shows(window, in(app.shows)); })) << shownTexts(window);
    // What the application reads after it opens arrives first.
    pause(1500);
  }

  // A round of Tab and one of Shift+Tab: each closes, reaches every stop
  // once and shows the focus at each, and the second is the first
  // backwards.
  static void expectRounds(Gtk::Window& window, const std::string& what) {
    const tab_walk::Round forward = tab_walk::walk(window, 150);
    const std::string stops = tab_walk::describe(window, forward);
    EXPECT_TRUE(forward.closed) << what << ": Tab does not come back to its start:\n" << stops;
    std::set<Gtk::Widget*> reached;
    for (const auto& stop : forward.stops) {
      EXPECT_NE(stop.widget, nullptr) << what << ": Tab leaves the window's controls:\n" << stops;
      EXPECT_TRUE(reached.insert(stop.widget).second) << what << ": a stop reached twice:\n" << stops;
      EXPECT_TRUE(tab_walk::showsFocus(stop)) << what << ": a stop that does not show the focus:\n" << stops;
    }
    // Every shown control is a stop (a scrolled area takes the focus only
    // when nothing inside it does; a divider's handle is reached with F8).
    std::string missed;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (dynamic_cast<Gtk::ScrolledWindow*>(w) || dynamic_cast<Gtk::Paned*>(w)) continue;
      if (w->get_can_focus() && w->is_sensitive() && visible(*w) && w->get_allocated_height() > 1 && reached.count(w) == 0) {
        missed += tab_walk::describe(window, {.stops = {{.widget = w}}});
      }
    }
    EXPECT_EQ(missed, "") << what << ": controls Tab does not reach, in a round of\n" << stops;
    if (!forward.closed) return;
    const tab_walk::Round backward = tab_walk::walk(window, 150, true);
    std::vector<Gtk::Widget*> ahead, back;
    for (const auto& stop : forward.stops) ahead.push_back(stop.widget);
    for (const auto& stop : backward.stops) back.push_back(stop.widget);
    std::reverse(back.begin(), back.end());
    EXPECT_TRUE(backward.closed && ahead == back)
        << what << ": Shift+Tab does not go Tab's round backwards; Tab:\n" << stops << "Shift+Tab:\n"
        << tab_walk::describe(window, backward);
  }
  fake::FakeShop shop{service, records};
};

TEST_P(ApplicationsKeyboardProgramGtkTest, EveryApplicationOfTheProductEditionIsWalkedByTab) {
  const Launch applications[] = {
      {{nullptr, nullptr}, {"Packages", "Pakketten"}, {"Packages", "Pakketten"}},
      {{nullptr, nullptr}, {"Test application", "Test applicatie"}, {"MD parallelReviewers", "MD parallelReviewers"}},
      {{nullptr, nullptr}, {"Shop cart", "Winkelwagen"}, {"Shop cart", "Winkelwagen"}},
      {{nullptr, nullptr}, {"Webshop", "Webwinkel"}, {"Webshop", "Webwinkel"}},
      {{"Management", "Beheer"}, {"Webshop orders", "Webwinkel orders"}, {"Webshop orders", "Webwinkel orders"}},
      {{"Management", "Beheer"}, {"Metadata-definitions", "Metadata-definities"}, {"Metadata-definitions", "Metadata-definities"}},
      {{"Management", "Beheer"}, {"Import definitions", "Import definities"}, {"Import definitions", "Import definities"}},
      {{"Management", "Beheer"}, {"Customers", "Klanten"}, {"2 Customers", "2 Klanten"}},
      {{"Management", "Beheer"}, {"Users", "Gebruikers"}, {"0 Users", "0 Gebruikers"}},
      {{"Management", "Beheer"}, {"User-groups", "Gebruikersgroepen"}, {"0 User-groups", "0 Gebruikersgroepen"}},
      {{"Management", "Beheer"}, {"User settings", "Gebruikers instellingen"}, {"0 User settings", "0 Gebruikers instellingen"}},
      {{"Metrics", "Statistieken"}, {"Queue metrics", "Queue metrics"}, {"Queue metrics", "Queue metrics"}},
      {{"Metrics", "Statistieken"}, {"Machine metrics", "Machine metrics"}, {"Machine metrics", "Machine metrics"}},
  };
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Disk storage used", "Schijfgebruik")); })) << shownTexts(window);
    pause(1500);
    // The desktop opens on the dashboard.
    shoot(window, "dashboard");
    expectRounds(window, "Dashboard");
    for (const Launch& app : applications) {
      SCOPED_TRACE(in(app.entry));
      ASSERT_NO_FATAL_FAILURE(launch(window, app));
      shoot(window, in(app.entry));
      expectRounds(window, in(app.entry));
    }
  });
}

// The maker's own edition, whose drawer slides in over the desktop: its
// chat room and the administration tools.
TEST_P(ApplicationsKeyboardProgramGtkTest, TheMakersChatAndAdminToolsAreWalkedByTab) {
  const Launch applications[] = {
      {{nullptr, nullptr}, {"Chatroom", "Chatroom"}, {"Chatroom", "Chatroom"}},
      {{"Management", "Beheer"}, {"Admin tools", "Admin tools"}, {"Start maintenance", "Start onderhoud"}},
  };
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Files and folders", "Bestanden en mappen")); })) << shownTexts(window);
    pause(1500);
    for (const Launch& app : applications) {
      SCOPED_TRACE(in(app.entry));
      const std::string first = in(app.group).empty() ? in(app.entry) : in(app.group);
      if (leftmost(window, first) == nullptr) {
        // The application bar's button opens the drawer.
        Gtk::Label* signOut = label(window, t("LOGOUT", "UITLOGGEN"));
        ASSERT_NE(signOut, nullptr) << shownTexts(window);
        const auto bar = placeOf(window, *signOut);
        clickAt(window, 1, Point{20, static_cast<int>(bar.y + bar.height / 2)});
      }
      ASSERT_NO_FATAL_FAILURE(launch(window, app));
      shoot(window, in(app.entry));
      expectRounds(window, in(app.entry));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ApplicationsKeyboardProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
