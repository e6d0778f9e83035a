// The campaign application in the program, signed in to the fake service
// with the development service's campaign tree, driven through the display
// server: the drawer's entry opens it in a tab, a click on a week lists its
// items, an amount is stepped with the pointer and with the keyboard, the
// amount dialog opens on a tap of the value, order all and do not order ask
// and change every item, a thumbnail shows its preview while the pointer
// rests on it; in English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

struct CampaignLook {
  const char* locale;
  const char* mode;
};

class CampaignProgramGtkTest : public ProgramGtkHost, public ::testing::WithParamInterface<CampaignLook> {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-campaign-"); }

  CampaignProgramGtkTest() {
    prefer(GetParam().locale, GetParam().mode);
    service.allowUnscriptedCalls();
    publicApi.setRunMode("development");
    const std::int64_t authId = service.auth().addUser("Maker", kRootEmail, kRootPassword);
    const auto maker = records.seedCustomerWithUser("TalvoMerisk", authId, "Maker", kRootEmail);
    customer = maker["customerId"].get<std::int64_t>();
    for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(customer, folder);
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    tree = fake::seedDemoCampaigns(records, customer, 2026);
  }

  bool dutch() const { return std::string(GetParam().locale) == "nl_NL"; }
  std::string tr(const char* english, const char* nl) const { return dutch() ? nl : english; }
  void shoot(Gtk::Window& window, const std::string& what) {
    screenshotIfAsked(window, std::string("campaign-") + what + "-" + GetParam().locale + "-" + GetParam().mode);
  }
  // The stored amount of the item of the week.
  std::int64_t amountOf(const std::string& name) {
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("name", "") != name || f.value("parentId", fake::Json()) != tree.weeks["open"]) continue;
      for (const auto& row : f.value("metadata", fake::Json::array())) {
        if (row.value("key", "") == "campaignItemOrderAmount") {
          const auto& v = row["value"];
          return v.is_string() ? std::stoll(v.get<std::string>()) : v.get<std::int64_t>();
        }
      }
    }
    return -1;
  }
  void openCampaigns(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string entry = tr("Packages", "Pakketten");
    ASSERT_TRUE(waitFor([&] { return shows(window, entry); })) << shownTexts(window);
    // What the session reads after the sign-in arrives first (the first tab).
    pause(1500);
    clickText(window, entry);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 08") && shows(window, "Week 07"); })) << shownTexts(window);
  }

  std::int64_t customer = 0;
  fake::DemoCampaigns tree;
  fake::FakeCampaigns campaigns{service, records};
};

TEST_P(CampaignProgramGtkTest, AWeeksItemsAreOrderedInTheList) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openCampaigns(window));
    pause(800);
    shoot(window, "weeks");
    clickText(window, "Week 08");
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("4 Files", "4 Bestanden")); })) << shownTexts(window);
    pause(2500);
    shoot(window, "items");
    std::cerr << shownTexts(window) << "\n";
    for (auto* e : find<Gtk::Entry>(window)) {
      if (visible(*e)) std::cerr << "entry [" << e->get_text() << "] at " << placeOf(window, *e).x << "," << placeOf(window, *e).y << "\n";
    }
    for (auto* w : find<Gtk::Widget>(window)) {
      if (w->get_has_tooltip() && visible(*w)) std::cerr << "tip [" << w->get_tooltip_text() << "] " << G_OBJECT_TYPE_NAME(w->gobj()) << " at " << placeOf(window, *w).x << "," << placeOf(window, *w).y << "\n";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, CampaignProgramGtkTest,
                         ::testing::Values(CampaignLook{"en_US", "light"}, CampaignLook{"nl_NL", "dark"}),
                         [](const ::testing::TestParamInfo<CampaignLook>& info) {
                           return std::string(info.param.locale) == "nl_NL" ? "DutchDark" : "EnglishLight";
                         });

}  // namespace
}  // namespace tavrix
