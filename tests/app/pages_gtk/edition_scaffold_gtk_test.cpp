// The program against the fake service as the development service sets it
// up (a root user of the maker's own customer, beside the product edition's
// customer), driven through the display server as a user drives it: the
// edition's scaffold after sign-in, every entry of its drawer opening its
// application in a tab, another customer's desktop on impersonation, the
// product edition's dashboard opening by itself, the default edition's plain
// frame, and sign-out; the product edition's own login screen while signed
// out; in English and Dutch, light and dark.

#include <gtkmm.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/platform/preference_store.h"
#include "runner/my_application.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_shop.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_desktop_api.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class EditionScaffoldGtkTest : public ProgramGtkHost {
 protected:
  static void SetUpTestSuite() {
    useFreshHome("tavrix-editions-");
  }

  EditionScaffoldGtkTest() {
    // Every run starts in English and light, whatever the one before chose.
    prefer("en_US", "light");
    service.allowUnscriptedCalls();
    publicApi.setRunMode("development");
    const std::int64_t authId = service.auth().addUser("Maker", kRootEmail, kRootPassword);
    const auto maker = records.seedCustomerWithUser("TalvoMerisk", authId, "Maker", kRootEmail);
    const auto product = records.seedCustomer("TalvoMediaManager", "media-manager.example");
    makerCustomer = maker["customerId"].get<std::int64_t>();
    for (const std::int64_t customer : {maker["customerId"].get<std::int64_t>(), product["id"].get<std::int64_t>()}) {
      for (const char* folder : {"Beeldbank", "Campagnes", "DNA", "Shop"}) records.seedFolder(customer, folder);
    }
  }

  std::int64_t makerCustomer = 0;
  // The web shop's folder tree, which its application shows before its frame.
  fake::FakeShop shop{service, records};

  // Files of the maker's folder of the name, as uploaded: their ids.
  std::vector<std::int64_t> seedFiles(const std::string& folderName, const std::vector<std::string>& names) {
    std::int64_t folder = 0;
    for (const auto& f : records.records("TavrixFolder")) {
      if (f["name"] == folderName && f["customerId"] == makerCustomer) folder = f["id"].get<std::int64_t>();
    }
    std::vector<std::int64_t> ids;
    for (const auto& name : names) {
      const auto stored = records.seed("TavrixFile", {{"id", nullptr},
                                                      {"active", true},
                                                      {"customerId", makerCustomer},
                                                      {"parentId", folder},
                                                      {"name", name},
                                                      {"createdAt", "2026-01-05T09:00:00.000Z"},
                                                      {"fileType", "pdf"}});
      ids.push_back(stored["id"].get<std::int64_t>());
    }
    return ids;
  }

  // Clicks the leftmost shown label of the text once it stands still (a
  // sub-menu slides in).
  static void clickEntry(Gtk::Window& window, const std::string& text) {
    std::optional<Point> at;
    ASSERT_TRUE(waitFor([&] {
      Gtk::Label* label = leftmost(window, text);
      if (label == nullptr) return false;
      int x = 0, y = 0;
      label->translate_coordinates(window, 0, 0, x, y);
      const bool still = at && *at == Point{x, y};
      at = Point{x, y};
      if (!still) pause(150);
      return still;
    })) << "no " << text << " in " << shownTexts(window);
    // An entry below the drawer's end (the window is low) is scrolled in.
    for (int i = 0; i < 5; ++i) {
      Gtk::Label* l = leftmost(window, text);
      Gtk::ScrolledWindow* scroller = nullptr;
      for (Gtk::Widget* p = l ? l->get_parent() : nullptr; p != nullptr && scroller == nullptr; p = p->get_parent()) {
        scroller = dynamic_cast<Gtk::ScrolledWindow*>(p);
      }
      if (scroller == nullptr) break;
      const auto a = placeOf(window, *l), shown = placeOf(window, *scroller);
      if (a.y + a.height <= shown.y + shown.height) break;
      scrollAt(*scroller, 2);
      pause(200);
    }
    pause(150);
    Gtk::Label* target = leftmost(window, text);
    ASSERT_NE(target, nullptr) << text;
    clickAt(*target);
  }
  // Whether the drawer's entry of the text is drawn in bold.
  static bool boldEntry(Gtk::Window& window, const std::string& text) {
    Gtk::Label* label = leftmost(window, text);
    return label != nullptr &&
           label->get_style_context()->get_font(Gtk::STATE_FLAG_NORMAL).get_weight() >= Pango::WEIGHT_BOLD;
  }
  // The drawer's toggle on its edge: the tabs toggle is the upper one, the
  // compact toggle the lower one.
  static void clickToggle(Gtk::Window& window, bool upper) {
    Gtk::Widget* found = nullptr;
    ASSERT_TRUE(waitFor([&] {
      found = nullptr;
      std::vector<Gtk::Widget*> toggles;
      for (auto* w : find<Gtk::Widget>(window)) {
        if (w->get_has_tooltip() && w->get_tooltip_text() == "Toggle sidebar" && visible(*w)) toggles.push_back(w);
      }
      if (toggles.empty()) return false;
      for (auto* w : toggles) {
        const double y = placeOf(window, *w).y;
        if (found == nullptr || (upper ? y < placeOf(window, *found).y : y > placeOf(window, *found).y)) found = w;
      }
      return true;
    })) << "no drawer toggle";
    clickAt(*found);
  }
  static int lightness(std::uint32_t c) {
    return static_cast<int>((c >> 16) & 0xff) + static_cast<int>((c >> 8) & 0xff) + static_cast<int>(c & 0xff);
  }
  // A caption of a dark part of the screen: what lies beside it is dark,
  // and it reads on it at 4.5:1.
  static void expectReadsOnDark(Gtk::Label& caption, const std::string& what) {
    const int middle = caption.get_allocated_height() / 2;
    EXPECT_LT(lightness(shownAt(caption, -6, middle)), 3 * 0x60) << what << std::hex << " " << shownAt(caption, -6, middle);
    EXPECT_GE(shownContrast(inkOf(caption), shownAt(caption, 0, 0)), 4.5) << what;
  }
  // The edition's tab strip in the dark, with the caption of a tab on it.
  static void expectDarkTabStrip(Gtk::Window& window, const std::string& caption) {
    ASSERT_TRUE(waitFor([&] { return label(window, caption) != nullptr; })) << shownTexts(window);
    pause(300);
    expectReadsOnDark(*label(window, caption), "the tab strip");
  }
  // No control that takes the focus overlaps the widget.
  static void expectCoversNoControl(Gtk::Window& window, Gtk::Widget& over) {
    const auto at = placeOf(window, over);
    int controls = 0;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_can_focus() || !visible(*w) || w->get_allocated_width() <= 1) continue;
      ++controls;
      const auto c = placeOf(window, *w);
      const bool apart = c.x >= at.x + at.width || at.x >= c.x + c.width || c.y >= at.y + at.height || at.y >= c.y + c.height;
      EXPECT_TRUE(apart) << "over a control at " << c.x << ", " << c.y << " (" << c.width << " by " << c.height << ")";
    }
    EXPECT_GT(controls, 3);
  }
  static int count(Gtk::Window& window, const std::string& text) {
    int n = 0;
    for (auto* l : find<Gtk::Label>(window)) n += l->get_text() == text ? 1 : 0;
    return n;
  }

  // An entry of the drawer (in the group, when one is named) and the text
  // its application shows once its tab is the active one.
  struct Launch {
    std::string group;
    std::string entry;
    std::string shows;
  };
  // Chooses each entry in turn with the pointer. A drawer that slides in is
  // opened with the menu button first. closing: the close button's tooltip,
  // with which each application is closed again before the next, so that
  // every entry shows it opened a tab of its own; without it the next entry
  // must show another text than the one before.
  static void launchEach(Gtk::Window& window, const std::vector<Launch>& launches, bool slides,
                         const std::string& closing = {}) {
    std::string before;
    for (const auto& launch : launches) {
      SCOPED_TRACE(launch.group + " / " + launch.entry);
      ASSERT_NE(launch.shows, before) << "two entries in a row that show the same";
      const std::string& first = launch.group.empty() ? launch.entry : launch.group;
      if (slides && leftmost(window, first) == nullptr) {
        pause(300);
        clickDesktopMenu(window);
      }
      if (!launch.group.empty()) {
        ASSERT_NO_FATAL_FAILURE(clickEntry(window, launch.group));
        screenshotIfAsked(window, "sub-menu-" + launch.group);
      }
      ASSERT_NO_FATAL_FAILURE(clickEntry(window, launch.entry));
      ASSERT_TRUE(waitFor([&] { return shows(window, launch.shows); })) << shownTexts(window);
      if (closing.empty()) {
        before = launch.shows;
        continue;
      }
      ASSERT_TRUE(waitFor([&] { return withTooltip(window, closing) != nullptr; })) << "no close button";
      pause(300);
      clickAt(*withTooltip(window, closing));
      ASSERT_TRUE(waitFor([&] { return !shows(window, launch.shows); })) << "not closed";
    }
  }

};

TEST_F(EditionScaffoldGtkTest, TheMakersEditionOpensApplicationsFromItsDrawerAndFollowsTheCustomer) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    // The scaffold's bar: the user, the sign-out and the language.
    ASSERT_TRUE(waitFor([&] { return shows(window, "LOGOUT") && shows(window, "Maker"); })) << shownTexts(window);
    // The development service's banner has a room of its own above the bar:
    // it covers none of the bar's controls (the locale picker and the
    // dark-mode toggle stand in its corner).
    ASSERT_TRUE(waitFor([&] { return label(window, "development") != nullptr; })) << "the development banner";
    ASSERT_NO_FATAL_FAILURE(expectCoversNoControl(window, *label(window, "development")));
    // The drawer slides in by itself, a second after the scaffold shows.
    ASSERT_TRUE(waitFor([&] { return shows(window, "Files and folders"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, "Talvo Media Manager")) << "the title header";
    screenshotIfAsked(window, "talvo-merisk-drawer");

    // An entry opens its application in a tab and closes the drawer.
    clickText(window, "Files and folders");
    EXPECT_TRUE(waitFor([&] { return !shows(window, "Imagebank"); })) << "the drawer closed";
    // The file system application, under its caption.
    ASSERT_TRUE(waitFor([&] { return shows(window, "Files and folders"); })) << shownTexts(window);

    // The menu button opens the drawer again; a second entry, a second tab.
    pause(300);
    clickDesktopMenu(window);
    clickText(window, "Imagebank");
    ASSERT_TRUE(waitFor([&] { return shows(window, "FILES AND FOLDERS"); })) << "the tab strip, for two" << shownTexts(window);

    // A group opens its sub-menu; a sub-entry opens its application.
    pause(300);
    clickDesktopMenu(window);
    clickText(window, "Management");
    clickText(window, "User-groups");
    ASSERT_TRUE(waitFor([&] { return shows(window, "0 User-groups"); })) << shownTexts(window);
    screenshotIfAsked(window, "talvo-merisk-tabs");

    // The maker's links stand on its own desktop only: impersonating the
    // product edition's customer (with the customer picker, right of the
    // customer's title) gives that customer's desktop.
    EXPECT_TRUE(shows(window, "TM") && shows(window, "in"));
    clickText(window, "TalvoMerisk");
    clickText(window, "TalvoMediaManager");
    ASSERT_TRUE(waitFor([&] { return !shows(window, "TM") && !shows(window, "in"); })) << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return shows(window, "TalvoMediaManager") && shows(window, "LOGOUT"); }));
    // The scaffold is made anew for the other customer, and its drawer
    // slides in again; a click beside it closes it.
    ASSERT_TRUE(waitFor([&] { return shows(window, "Files and folders"); })) << shownTexts(window);
    screenshotIfAsked(window, "talvo-merisk-impersonating");
    pause(300);
    clickAt(window, 1, Point{900, 400});
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Files and folders"); })) << shownTexts(window);

    // Dark (the dark-mode toggle ends the bar), then signing out: the login
    // page keeps the mode chosen in the session.
    auto lightness = [](std::uint32_t c) {
      return static_cast<int>((c >> 16) & 0xff) + static_cast<int>((c >> 8) & 0xff) + static_cast<int>(c & 0xff);
    };
    const Point darkMode{window.get_allocated_width() - 24, barMiddle(window)};
    clickAt(window, 1, darkMode);
    pause(500);
    screenshotIfAsked(window, "talvo-merisk-dark");
    clickText(window, "LOGOUT");
    ASSERT_TRUE(waitFor([&] { return shows(window, "E-Mail"); })) << shownTexts(window);
    const int middle = window.get_allocated_height() / 2;
    EXPECT_TRUE(waitFor([&] { return lightness(shownAt(window, window.get_allocated_width() - 3, middle)) < 3 * 0x60; }))
        << "the login page is dark";
    screenshotIfAsked(window, "talvo-merisk-signed-out-dark");
  });
}

// The image bank's status line follows the language at once, and a
// selected file that is saved inactive elsewhere leaves the list, the
// selection and the count.
TEST_F(EditionScaffoldGtkTest, TheFileListsStatusLineFollowsTheLanguageAndTheFilesThatLeaveTheList) {
  const auto ids = seedFiles("Beeldbank", {"flyer.pdf", "poster.pdf"});
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Imagebank"); })) << shownTexts(window);
    clickText(window, "Imagebank");
    ASSERT_TRUE(waitFor([&] { return shows(window, "2 Files"); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, "Selection") != nullptr; })) << "no record selector";
    pause(300);
    clickAt(*withTooltip(window, "Selection"));
    ASSERT_NO_FATAL_FAILURE(clickAnywhere("Select all"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "2 Files, 2 Selected"); })) << shownTexts(window);

    ASSERT_NO_FATAL_FAILURE(chooseInList(window, "Nederlands"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "2 Bestanden, 2 Geselecteerd"); })) << shownTexts(window);
    screenshotIfAsked(window, "talvo-merisk-imagebank-dutch");
    // The footer's status line reads in full in a window 1280 wide, beside
    // the other footer components.
    ASSERT_LE(window.get_allocated_width(), 1280);
    pause(300);
    Gtk::Label* status = label(window, "2 Bestanden, 2 Geselecteerd");
    ASSERT_NE(status, nullptr);
    int least = 0, natural = 0;
    status->get_preferred_width(least, natural);
    EXPECT_GE(status->get_allocated_width(), natural) << "the status line is cut";

    records.change("TavrixFile", ids[1], [](fake::Json& file) { file["active"] = false; });
    ASSERT_TRUE(waitFor([&] { return shows(window, "1 Bestand, 1 Geselecteerd"); })) << shownTexts(window);
  });
}

TEST_F(EditionScaffoldGtkTest, TheProductEditionOpensItsDashboardAndKeepsItsDrawerFixed) {
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    // A root user works as the product edition's customer: its dashboard
    // opens by itself with the manager's components.
    ASSERT_TRUE(waitFor([&] { return shows(window, "Disk storage used"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, "Users")) << "the user count";
    EXPECT_TRUE(shows(window, "Dashboard") && shows(window, "TMM")) << "the entry and the drawn logo";
    screenshotIfAsked(window, "talvo-media-manager-dashboard");
    // The drawer's toggles are small circles on its edge (250 wide), clear
    // of the application's menu icon beside it.
    pause(300);
    int toggles = 0;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_has_tooltip() || w->get_tooltip_text() != "Toggle sidebar" || !visible(*w)) continue;
      ++toggles;
      EXPECT_NEAR(placeOf(window, *w).x, 250 - 9, 1);
      // The button and what it holds (its hover, its icon).
      for (auto* part : find<Gtk::Widget>(*w)) {
        const auto at = placeOf(window, *part);
        EXPECT_LE(at.width, 18) << "a toggle at " << at.x << ", " << at.y;
        EXPECT_LE(at.height, 18) << "a toggle at " << at.x << ", " << at.y;
        // The menu icon of the application's bar, 16 to 40 right of the drawer.
        EXPECT_LE(at.x + at.width, 250 + 16) << "over the menu icon";
      }
    }
    EXPECT_GE(toggles, 1);

    // The entry of the active tab is the bold one.
    ASSERT_TRUE(waitFor([&] { return boldEntry(window, "Dashboard"); })) << "the dashboard's entry";
    EXPECT_FALSE(boldEntry(window, "Shop cart"));

    // The fixed drawer stays while its entries open tabs; the bold entry
    // follows the active tab.
    clickText(window, "Shop cart");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Shop cart"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, "Webshop")) << "the drawer stands";
    EXPECT_TRUE(waitFor([&] { return boldEntry(window, "Shop cart") && !boldEntry(window, "Dashboard"); }))
        << "the shop cart's entry";
    clickText(window, "Webshop");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Webshop"); })) << shownTexts(window);

    // The compact toggle on the drawer's edge: icons only, then back.
    ASSERT_NO_FATAL_FAILURE(clickToggle(window, false));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Dashboard"); })) << "icons only" << shownTexts(window);
    screenshotIfAsked(window, "talvo-media-manager-compact");
    pause(300);
    ASSERT_NO_FATAL_FAILURE(clickToggle(window, false));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Dashboard"); })) << "the whole drawer again" << shownTexts(window);

    // In Dutch, chosen with the locale picker (the desktop's own list): the
    // drawer's captions and the bar follow at once.
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, "Nederlands"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Webwinkel") && shows(window, "UITLOGGEN"); })) << shownTexts(window);
    screenshotIfAsked(window, "talvo-media-manager-dutch");
  });
}

// Signed out, the edition that the command line names shows its own login
// screen: the login background with the edition's title and subtitle and,
// in the left half, the common login dialog without its locale picker,
// through which the user signs in to the edition's scaffold; signing out
// comes back to it.
// The footer's clock ("2027-01-01 • 05:02:07", en spaces around the
// bullet), or the empty text.
std::string footerClock(Gtk::Window& window) {
  static const std::regex clock("\\d{4}-\\d{2}-\\d{2}\u2002\u2022\u2002\\d{2}:\\d{2}:\\d{2}");
  for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(window)) {
    const std::string text = l->get_text();
    if (l->get_mapped() && std::regex_match(text, clock)) return text;
  }
  return "";
}

// Whether the footer's clock shows and goes on: its text changes within a
// few seconds.
::testing::AssertionResult clockGoesOn(Gtk::Window& window) {
  const std::string first = footerClock(window);
  if (first.empty()) return ::testing::AssertionFailure() << "no clock in the footer";
  if (!engine::view::gtk::test_support::pumpUntil([&] { return footerClock(window) != first; },
                                                 std::chrono::milliseconds(3500))) {
    return ::testing::AssertionFailure() << "the clock stands at " << first;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(EditionScaffoldGtkTest, TheProductEditionSignsInThroughItsOwnLoginScreen) {
  // The service's clock, every second, as the service pushes it to a session.
  auto serviceClock = Glib::signal_timeout().connect_seconds(
      [this] {
        service.pushNotification("tavrixServerTime", "TavrixServerTime", {{"time", fake::nowText()}});
        return true;
      },
      1);
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return shows(window, "POS DEMO") && shows(window, "E-Mail"); })) << shownTexts(window);
    EXPECT_TRUE(clockGoesOn(window)) << "before the first sign-in";
    EXPECT_FALSE(shows(window, "English") || shows(window, "Nederlands")) << "no locale picker in the dialog";
    EXPECT_FALSE(shows(window, "Don't have an account? Call us:")) << "not the shell's form";
    Gtk::Label* email = label(window, "E-Mail");
    int x = 0, y = 0;
    email->translate_coordinates(window, 0, 0, x, y);
    EXPECT_LT(x, window.get_allocated_width() / 2) << "the dialog stands in the left half";
    screenshotIfAsked(window, "talvo-media-manager-login");

    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Disk storage used"); })) << shownTexts(window);
    EXPECT_FALSE(shows(window, "POS DEMO"));
    EXPECT_TRUE(clockGoesOn(window)) << "signed in";
    clickText(window, "LOGOUT");
    ASSERT_TRUE(waitFor([&] { return shows(window, "POS DEMO") && shows(window, "E-Mail"); })) << shownTexts(window);
    EXPECT_TRUE(clockGoesOn(window)) << "after the sign-out";
  });
  serviceClock.disconnect();
}

// With dark mode stored, the signed-out desktop keeps the desktop kit's look
// outside a session, which is light: the page lies on the kit's light
// ground like its dialog, not on the dark window, so that the footer's
// texts read; in Dutch.
TEST_F(EditionScaffoldGtkTest, TheProductEditionsLoginScreenInDutchWithADarkModeStored) {
  prefer("nl_NL", "dark");
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return shows(window, "POS DEMO") && shows(window, "Wachtwoord"); })) << shownTexts(window);
    pause(500);
    auto lightness = [](std::uint32_t c) {
      return static_cast<int>((c >> 16) & 0xff) + static_cast<int>((c >> 8) & 0xff) + static_cast<int>(c & 0xff);
    };
    const int below = window.get_allocated_height() - 60;
    EXPECT_GT(lightness(shownAt(window, 20, below)), 3 * 160) << "the page's ground, left below the dialog";
    screenshotIfAsked(window, "talvo-media-manager-login-dutch-dark");
  });
}

TEST_F(EditionScaffoldGtkTest, EveryEntryOfTheMakersDrawerOpensATabInDutch) {
  prefer("nl_NL", "light");
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "UITLOGGEN") && shows(window, "Bestanden en mappen"); }))
        << shownTexts(window);
    screenshotIfAsked(window, "talvo-merisk-dutch");
    const std::string dashboardShows = "Schijfgebruik";
    ASSERT_NO_FATAL_FAILURE(launchEach(window,
                                       {
                                           {"Beheer", "Admin tools", "Start onderhoud"},
                                           {"Beheer", "Klanten", "2 Klanten"},
                                           {"Beheer", "Gebruikers", "1 Gebruiker"},
                                           {"Beheer", "Gebruikersgroepen", "0 Gebruikersgroepen"},
                                           {"Beheer", "Gebruikers instellingen", "0 Gebruikers instellingen"},
                                           {"Beheer", "Metadata-definities", "Metadata-definities"},
                                           {"Beheer", "Import definities", "Import definities"},
                                           {"Beheer", "JSON importeren", "Bestemming"},
                                           {"Beheer", "Webwinkel orders", "Webwinkel orders"},
                                           {"Statistieken", "Queue metrics", "Queue metrics"},
                                           {"Statistieken", "Machine metrics", "Machine metrics"},
                                           {"", "Chatroom", "Chatroom"},
                                           // The file system application: its breadcrumb at the root, the
                                           // image bank's files and the shops' records.
                                           {"", "Bestanden en mappen", "basis"},
                                           {"", "Beeldbank", "0 Bestanden"},
                                           {"", "Winkel DNA", "0 Bestanden"},
                                           {"", "Winkel DNA (lezen)", "0 Bestanden"},
                                           // The maker's own dashboard: the counters and the storage.
                                           {"", "Dashboard", dashboardShows},
                                           {"", "Pakketten", "Pakketten"},
                                           {"", "Winkelwagen", "Winkelwagen"},
                                           {"", "Webwinkel", "Webwinkel"},
                                           // The gallery, on the page it opens on.
                                           {"", "Test applicatie", "MD parallelReviewers"},
                                       },
                                       true, "Sluit de actieve applicatie"));
    clickText(window, "UITLOGGEN");
    ASSERT_TRUE(waitFor([&] { return shows(window, "E-Mail"); })) << shownTexts(window);
  });
}

TEST_F(EditionScaffoldGtkTest, EveryEntryOfTheProductEditionsDrawerOpensATabInTheDark) {
  prefer("en_US", "dark");
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Disk storage used"); })) << shownTexts(window);
    // The root user works as the customer the option names.
    ASSERT_TRUE(waitFor([&] { return shows(window, "TalvoMediaManager"); })) << shownTexts(window);
    pause(500);
    screenshotIfAsked(window, "talvo-media-manager-dark");
    // The fixed drawer lies on the dark theme's ground.
    ASSERT_NE(leftmost(window, "Packages"), nullptr);
    expectReadsOnDark(*leftmost(window, "Packages"), "the drawer");
    const std::string dashboardShows = "Disk storage used";
    // The fixed drawer stays: each entry shows another application than
    // the one before.
    ASSERT_NO_FATAL_FAILURE(launchEach(window,
                                       {
                                           {"", "Packages", "Packages"},
                                           {"", "Dashboard", dashboardShows},
                                           {"Management", "Customers", "2 Customers"},
                                           // The file system application: its breadcrumb at the root, the
                                           // image bank's files and the shops' records.
                                           {"", "Files and folders", "root"},
                                           {"Management", "Users", "0 Users"},
                                           {"", "Imagebank", "0 Files"},
                                           {"Management", "User-groups", "0 User-groups"},
                                           {"", "Shop DNA", "0 Files"},
                                           {"Management", "User settings", "0 User settings"},
                                           {"", "Shop cart", "Shop cart"},
                                           {"Management", "Metadata-definitions", "Metadata-definitions"},
                                           {"", "Webshop", "Webshop"},
                                           {"Management", "Import definitions", "Import definitions"},
                                           {"", "Test application", "MD parallelReviewers"},
                                           {"Management", "JSON import", "Target"},
                                           {"Metrics", "Queue metrics", "Queue metrics"},
                                           {"Management", "Webshop orders", "Webshop orders"},
                                           {"Metrics", "Machine metrics", "Machine metrics"},
                                       },
                                       false));
    // The tabs toggle of a root user shows the tab strip: the three file
    // system entries (files, image bank, shop records) run in tabs of their own.
    ASSERT_NO_FATAL_FAILURE(clickToggle(window, true));
    ASSERT_TRUE(waitFor([&] {
      return count(window, "FILES AND FOLDERS") == 1 && count(window, "IMAGEBANK") == 1 && count(window, "SHOP DNA") == 1;
    })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(expectDarkTabStrip(window, "IMAGEBANK"));
    screenshotIfAsked(window, "talvo-media-manager-dark-tabs");
    clickText(window, "LOGOUT");
    ASSERT_TRUE(waitFor([&] { return shows(window, "E-Mail"); })) << shownTexts(window);
  });
}

// The Fenwo edition, named on the command line: a root user works as its
// customer, whose desktop shows the edition's picture and none of the
// maker's links; in the dark, the picture and the edition's tab strip.
TEST_F(EditionScaffoldGtkTest, TheFenwoEditionShowsItsPictureAndItsTabStripInTheDark) {
  const auto fenwo = records.seedCustomer("Fenwo", "fenwo.example");
  for (const char* folder : {"Beeldbank", "Campagnes", "DNA", "Shop"}) records.seedFolder(fenwo["id"].get<std::int64_t>(), folder);
  prefer("en_US", "dark");
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "LOGOUT") && shows(window, "Fenwo"); })) << shownTexts(window);
    // The drawer slides in by itself; a click beside it closes it.
    ASSERT_TRUE(waitFor([&] { return shows(window, "Files and folders"); })) << shownTexts(window);
    pause(300);
    clickAt(window, 1, Point{window.get_allocated_width() - 40, window.get_allocated_height() - 80});
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Files and folders"); })) << shownTexts(window);
    // The edition's picture, drawn: its name over a landscape.
    ASSERT_TRUE(waitFor([&] {
      int shown = 0;
      for (auto* l : find<Gtk::Label>(window)) shown += l->get_text() == "Fenwo" && visible(*l) ? 1 : 0;
      return shown >= 2;
    })) << shownTexts(window);
    pause(1000);
    EXPECT_FALSE(shows(window, "TM") || shows(window, "in")) << "the maker's links";
    // Its sun, up right of the name in the middle of the 640 by 360 picture.
    Gtk::Label* name = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() == "Fenwo" && visible(*l) && (name == nullptr || placeOf(window, *l).y > placeOf(window, *name).y)) name = l;
    }
    ASSERT_NE(name, nullptr);
    const auto at = placeOf(window, *name);
    const std::uint32_t sun = shownAt(window, static_cast<int>(at.x + at.width / 2 + 0.28 * 640),
                                      static_cast<int>(at.y + at.height / 2 - 0.22 * 360));
    EXPECT_GT(sun >> 16 & 0xFF, 230u) << std::hex << sun;
    EXPECT_GT(sun >> 8 & 0xFF, 210u) << std::hex << sun;
    screenshotIfAsked(window, "fenwo-dark");
    // Two applications from the drawer, in the edition's tab strip.
    ASSERT_NO_FATAL_FAILURE(launchEach(window, {{"", "Files and folders", "root"}, {"", "Imagebank", "0 Files"}}, true));
    ASSERT_NO_FATAL_FAILURE(expectDarkTabStrip(window, "FILES AND FOLDERS"));
    screenshotIfAsked(window, "fenwo-dark-tabs");
  });
}

TEST_F(EditionScaffoldGtkTest, TheDefaultEditionShowsThePlainFrame) {
  runProgram({"--customer", "default"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    // The desktop of the user's customer, without the maker's links: they
    // are the maker's own edition's.
    ASSERT_TRUE(waitFor([&] { return shows(window, "Talvo Media Manager") && shows(window, "DEV"); })) << shownTexts(window);
    pause(1500);
    EXPECT_FALSE(shows(window, "TM") || shows(window, "in")) << shownTexts(window);
    EXPECT_FALSE(shows(window, "LOGOUT") || shows(window, "Files and folders")) << shownTexts(window);
    screenshotIfAsked(window, "default");
  });
}

// The default frame has no theme of its own to load: a dark mode chosen in
// another edition leaves it light.
TEST_F(EditionScaffoldGtkTest, TheDefaultEditionInDutchWithADarkModeStored) {
  prefer("nl_NL", "dark");
  runProgram({"--customer", "default"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Talvo Media Manager") && shows(window, "DEV"); })) << shownTexts(window);
    pause(1500);
    EXPECT_FALSE(shows(window, "TM") || shows(window, "in")) << shownTexts(window);
    EXPECT_FALSE(shows(window, "UITLOGGEN") || shows(window, "Bestanden en mappen")) << shownTexts(window);
    screenshotIfAsked(window, "default-dutch-dark");
  });
}

}  // namespace
}  // namespace tavrix
