// The dashboard in the program, signed in to a campaign edition of the fake
// service with the development service's campaign weeks, driven through the
// display server: the dashboard opens by itself after sign-in, the user
// count, the storage and the managers' week cards show what the service
// counts, and a click on the user count lists the logged-in users; the
// cards' dialogs open by keyboard, take the focus and give it back when
// Escape closes them; in English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "core/services/file_io.h"

#include "core/mixins/root_context.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/dutch_texts_gtk.h"
#include "tests/support/fake_service/fake_campaign_copy.h"
#include "tests/support/fake_service/fake_campaign_uploads.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_dashboard.h"
#include "tests/support/fake_service/fake_week_mailing.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class DashboardProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-dashboard-"); }

  DashboardProgramGtkTest() : ProgramWalk("dashboard") {
    seedMaker();
    // The root user works as the product edition's customer.
    customer = records.seedCustomer("TalvoMediaManager", "media-manager.example")["id"].get<std::int64_t>();
    fake::seedDemoContent(records, storage, customer);
    year = fake::currentYear();
    fake::seedDemoCampaigns(records, customer, year);
    names = {"anna", "bram"};
    for (int i = 0; i < 25; ++i) names.push_back("user " + std::to_string(i));
    dashboard.loggedIn[customer] = names;
    fake::seedWeekReportArchives(records, customer);
    downloads = std::filesystem::temp_directory_path() / ("tavrix-dashboard-downloads-" + std::to_string(::getpid()));
    std::filesystem::remove_all(downloads);
    std::filesystem::create_directories(downloads);
    FileIo::instance().setDownloadsDirectory(downloads.string());
  }
  ~DashboardProgramGtkTest() override {
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    std::filesystem::remove_all(downloads);
  }
  std::vector<std::string> downloaded() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(downloads)) out.push_back(e.path().filename().string());
    return out;
  }

  void shoot(Gtk::Window& window, const std::string& what) {
    screenshotIfAsked(window, std::string("dashboard-") + what + "-" + GetParam().locale + "-" + GetParam().mode);
    if (rootTexts().language() == TextLanguage::nl) test_support::expectNoEnglishShown(what, shownData());
  }
  // What the service names: data, in whatever language.
  std::set<std::string> shownData() const {
    // The status names of the week cards' icons are the statuses' own names.
    std::set<std::string> out{"Maker", "...", "TalvoMediaManager", "edit", "published", "approved", "Affiche A1",
                              "Flyer", "Raamsticker", "E-Mail", "Status", "Test", "Filter status", "variable",
                              "E-Mail template", "Ready", "Week 06"};  // the report job's talkback
    out.insert(names.begin(), names.end());
    for (const int y : {year - 1, year}) {
      for (const char* w : {"Week 05", "Week 06", "Week 07", "Week 08", "Week 51"}) out.insert(std::to_string(y) + " - " + w);
    }
    return out;
  }

  int year = 0;
  std::vector<std::string> names;
  fake::FakeCampaigns campaigns{service, records};
  // Before the mailing, whose stored files it serves.
  fake::FakeCampaignUploads uploads{service, records, storage};
  fake::FakeDashboard dashboard{service, records};
  fake::FakeWeekMailing mailing{service, records};
  std::filesystem::path downloads;
};

TEST_P(DashboardProgramGtkTest, TheDashboardOpensAfterSignInWithItsLiveCards) {
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string users = dutch() ? "Gebruikers" : "Users";
    const std::string loggedIn = std::to_string(names.size()) + (dutch() ? " Ingelogd" : " Logged in");
    ASSERT_TRUE(waitFor([&] { return shows(window, loggedIn); })) << shownTexts(window);
    std::int64_t count = 0;
    for (const auto& u : records.records("TavrixUser")) count += u.value("customerId", 0) == customer;
    const std::string counted =
        std::to_string(count) + (count == 1 ? (dutch() ? " Gebruiker" : " User") : (dutch() ? " Gebruikers" : " Users"));
    EXPECT_TRUE(shows(window, counted)) << "the service's count of the customer's users" << shownTexts(window);
    EXPECT_TRUE(shows(window, dutch() ? "100.0 GB Beschikbaar" : "100.0 GB Available"));
    const std::string week = std::to_string(year) + " - Week 07";
    ASSERT_TRUE(waitFor([&] { return shows(window, week); })) << "the managers' week cards" << shownTexts(window);
    EXPECT_TRUE(shows(window, dutch() ? "Pakketten" : "Packages"));
    EXPECT_TRUE(shows(window, std::to_string(year) + " - Week 08"));
    settleForPicture(600);
    shoot(window, "cards");

    clickText(window, users);
    ASSERT_TRUE(waitFor([&] { return shows(window, "..."); })) << "27 logged in: 25 names and the ellipsis";
    EXPECT_TRUE(shows(window, "anna"));
    EXPECT_FALSE(shows(window, "user 24")) << "the 26th and 27th are left out";
    settleForPicture(400);
    shoot(window, "users");
  });
}

// The cards' dialogs by keyboard: Tab reaches the card, Space opens its
// dialog, which takes the focus, and Escape closes it and gives the focus
// back to the card: the logged-in users, a week's details and the question
// before the package distribution's download (Escape answers no, which
// opens the export's dialog; Escape closes that too, and nothing is
// downloaded).
TEST_P(DashboardProgramGtkTest, TheCardsDialogsOpenByKeyboardAndEscapeGivesTheFocusBack) {
  namespace t = engine::view::gtk::test_support;
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string week = std::to_string(year) + " - Week 07";
    ASSERT_TRUE(waitFor([&] { return shows(window, week) && shows(window, std::to_string(year) + " - Week 06"); }))
        << shownTexts(window);
    pause(1500);
    // The card of the dialog that holds the focus, away from the opener.
    const auto dialogOfFocus = [&](Gtk::Widget& opener) -> Gtk::Widget* {
      Gtk::Widget* focus = window.get_focus();
      if (focus == nullptr || focus == &opener) return nullptr;
      Gtk::Widget* card = t::surfaceOf(*focus);
      return card != nullptr && !tab_walk::inside(&opener, *card) ? card : nullptr;
    };
    const std::string users = dutch() ? "Gebruikers" : "Users";
    const std::string download = dutch() ? "Download pakket verdeling" : "Download package distribution";
    // A card shows its texts; the download's link inside a card only its own.
    struct Opener {
      std::string text, shows, name;
      bool alone = false;
    };
    for (const Opener& o : {Opener{users, "anna", "users"}, Opener{week, "Affiche A1", "details"},
                            Opener{download, dutch() ? "Ja" : "Yes", "question", true}}) {
      SCOPED_TRACE(o.name);
      const std::string shown = "[" + o.text + "]";
      Gtk::Widget* opener = tab_walk::tabTo(
          window,
          [&](Gtk::Widget& w) {
            const std::string texts = tab_walk::textsIn(w);
            return o.alone ? texts == shown + " " : texts.find(shown) != std::string::npos;
          },
          150);
      ASSERT_NE(opener, nullptr) << "Tab does not reach " << o.text;
      const auto place = t::placeOf(window, *opener);
      tab_walk::settle(window);
      shoot(window, "keys-" + o.name + "-opener");
      pressKey(window, GDK_KEY_space);
      ASSERT_TRUE(waitFor([&] { return shows(window, o.shows) && dialogOfFocus(*opener) != nullptr; }))
          << "no dialog takes the focus; it is on " << tab_walk::focusName(window) << " in " << shownTexts(window);
      pause(400);
      shoot(window, "keys-" + o.name);
      pressKey(window, GDK_KEY_Escape);
      if (o.name == "question") {
        // No: the export's dialog, with its Cancel.
        const std::string cancel = dutch() ? "Annuleren" : "Cancel";
        ASSERT_TRUE(waitFor([&] { return shows(window, cancel); })) << shownTexts(window);
        pause(400);
        pressKey(window, GDK_KEY_Escape);
        EXPECT_TRUE(waitFor([&] { return !shows(window, cancel); })) << "Escape does not close the export's dialog";
      }
      EXPECT_TRUE(waitFor([&] { return !shows(window, o.shows); })) << "Escape does not close the dialog";
      EXPECT_TRUE(waitFor([&] { return tab_walk::focusAt(window, place); }))
          << "the focus does not come back to " << o.text << ": " << tab_walk::focusName(window);
      pause(400);
    }
    EXPECT_TRUE(downloaded().empty()) << "nothing is downloaded";
  });
}

TEST_P(DashboardProgramGtkTest, TheWeekDetailsTheMailingAndTheReportFromTheCards) {
  namespace t = engine::view::gtk::test_support;
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string approved = std::to_string(year) + " - Week 06";
    ASSERT_TRUE(waitFor([&] { return shows(window, approved); })) << shownTexts(window);

    // A published week's details.
    const std::string week = std::to_string(year) + " - Week 07";
    clickText(window, week);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Affiche A1"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, dutch() ? "Soort" : "Kind"));
    EXPECT_TRUE(shows(window, dutch() ? "Verschil" : "Difference"));
    settleForPicture(400);
    shoot(window, "details");
    clickText(window, dutch() ? "Sluiten" : "Close");
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Affiche A1"); })) << "the dialog closed";

    // The approved week's report: its stored archive, after the question.
    clickText(window, dutch() ? "Download pakket verdeling" : "Download package distribution");
    ASSERT_NO_FATAL_FAILURE(clickText(window, dutch() ? "Ja" : "Yes"));
    ASSERT_TRUE(waitFor([&] { return downloaded() == std::vector<std::string>{"manager-reports Week 06.zip"}; }))
        << "the archive lands in the downloads folder";
    // Declined: the campaign's export dialog builds the report anew.
    pause(600);
    clickText(window, dutch() ? "Download pakket verdeling" : "Download package distribution");
    ASSERT_NO_FATAL_FAILURE(clickText(window, dutch() ? "Nee" : "No"));
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "Annuleren" : "Cancel"); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "report-dialog");
    clickText(window, dutch() ? "Exporteren" : "Export");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Download") && shows(window, dutch() ? "Sluiten" : "Close"); }))
        << shownTexts(window);
    settleForPicture(600);
    shoot(window, "report-done");
    clickText(window, "Download");
    ASSERT_TRUE(waitFor([&] { return downloaded().size() == 2; })) << "the new report lands beside the first";
    const auto reported = records.find("TavrixFolder", uploads.last("createCampaignManagerProductionReport").value("weekFolderId", 0));
    EXPECT_TRUE(reported && reported->value("name", "") == "Week 06") << "the report of the approved week";
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Download"); })) << "the dialog closes after the download";

    // The week's mailing, from its details.
    clickText(window, week);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Affiche A1"); })) << shownTexts(window);
    // Every shop, a body, a test mail.
    clickText(window, dutch() ? "E-Mails n.a.v. bestellingen naar filialen" : "E-Mails following orders to shops");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Utrecht Centrum"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, dutch() ? "Aantal winkels niet besteld" : "Total Stores Not Ordered"));
    // The header's box: beside the first column's title.
    Gtk::Label* title = label(window, dutch() ? "Winkel nr." : "Shop nr.");
    ASSERT_NE(title, nullptr);
    const auto at = t::placeOf(window, *title);
    Gtk::CheckButton* all = nullptr;
    for (auto* box : t::find<Gtk::CheckButton>(window)) {
      const auto place = t::placeOf(window, *box);
      if (visible(*box) && place.x < at.x && std::abs(place.y + place.height / 2 - at.y - at.height / 2) < 12) all = box;
    }
    ASSERT_NE(all, nullptr);
    // Ticked from the keyboard: the box takes the focus, Space ticks it.
    all->grab_focus();
    t::pressKey(*all, GDK_KEY_space);
    const std::string selected = dutch() ? " Geselecteerd]" : " Selected]";
    ASSERT_TRUE(waitFor([&] { return shownTexts(window).find(selected) != std::string::npos; })) << shownTexts(window);
    Gtk::TextView* body = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* v : t::find<Gtk::TextView>(window)) {
        if (visible(*v) && v->get_editable()) body = v;
      }
      return body != nullptr;
    })) << "the mail form";
    // The body lies below the fold of the slide-out: it takes the focus, and
    // the keyboard types into it.
    body->grab_focus();
    pause(300);
    ASSERT_TRUE(body->has_focus());
    t::typeText(*body, "Orders close on Friday <noon> & not later.");
    settleForPicture(600);
    shoot(window, "mailing");
    clickText(window, "Test");
    ASSERT_NO_FATAL_FAILURE(clickText(window, dutch() ? "Ja" : "Yes"));
    // While the five seconds run, the form stays in view.
    pause(1000);
    ASSERT_TRUE(mailing.mails.empty());
    EXPECT_TRUE(shows(window, dutch() ? "E-Mail onderwerp" : "E-Mail subject")) << "the fields, in view while the mail waits";
    shoot(window, "mailing-wait");
    ASSERT_TRUE(waitFor([&] { return mailing.mails.size() == 1; })) << "the test mail, five seconds on";
    EXPECT_EQ(mailing.mails[0].value("body", ""), "Orders close on Friday &lt;noon&gt; &amp; not later.<br />");
    EXPECT_EQ(mailing.mails[0].value("recipientAddress", "").empty(), false);
  });
}

// The service fails the week's details: the user is told, and the dialog
// keeps what came before the failure.
TEST_P(DashboardProgramGtkTest, AFailureOfTheWeekDetailsIsTold) {
  runProgram({"--customer", "TalvoMediaManager"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string week = std::to_string(year) + " - Week 07";
    ASSERT_TRUE(waitFor([&] { return shows(window, week); })) << shownTexts(window);
    mailing.failDetails = true;
    clickText(window, week);
    ASSERT_TRUE(waitFor([&] { return shownTexts(window).find("The orders could not be read") != std::string::npos; }))
        << shownTexts(window);
    EXPECT_TRUE(shows(window, "Affiche A1")) << "the first step's rows stay";
    settleForPicture(400);
    shoot(window, "details-failed");
    clickText(window, dutch() ? "Sluiten" : "Close");
    ASSERT_TRUE(waitFor([&] { return !shows(window, "Affiche A1"); })) << "the dialog closed";
  });
}

// A shop user of its own customer: the closed order of the approved week
// offers its packing slip, which lands in the downloads folder.
class DashboardShopUserProgramGtkTest : public DashboardProgramGtkTest {
 protected:
  DashboardShopUserProgramGtkTest() {
    shopUser = fake::seedDemoShopCustomer(service, records, storage, "Bakkerij Noord", kShopPassword, year);
  }
  static constexpr const char* kShopPassword = "Shop!Pass12";
  fake::DemoShopUser shopUser;
};

TEST_P(DashboardShopUserProgramGtkTest, TheClosedOrdersPackingSlipDownloadsByPointer) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window, shopUser.email.c_str(), kShopPassword));
    const std::string link = dutch() ? "Download pakbon" : "Download packing slip";
    ASSERT_TRUE(waitFor([&] { return shows(window, link); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, dutch() ? "Bestelde orders" : "Closed orders")) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "shop-user");
    clickText(window, link);
    ASSERT_TRUE(waitFor([&] { return downloaded().size() == 1; })) << shownTexts(window);
    const std::string file = downloaded().front();
    // Named after the order's year and week and the user's shop.
    EXPECT_TRUE(file.find(" - Week ") != std::string::npos && file.ends_with(" - Utrecht_Centrum.pdf")) << file;
    EXPECT_EQ(mailing.calls["createUserOrderPackingSlip"], 1);
    // The saved file is announced; the link shows itself busy meanwhile.
    settleForPicture(400);
    shoot(window, "shop-user-downloaded");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, DashboardProgramGtkTest, englishLightDutchDark(), lookName);
INSTANTIATE_TEST_SUITE_P(Looks, DashboardShopUserProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
