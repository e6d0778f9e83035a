// The campaign week in the program, signed in to the fake service with the
// development service's campaign tree, driven through the display server:
// the root user steps an amount with the pointer and goes on by keyboard,
// steps and types amounts by keyboard alone, is refused an amount over the
// item's maximum and kept at the amount for text that is no number; in
// English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include <string>
#include <utility>
#include <vector>

#include "core/extensions/string_extension.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/shown_readings.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/fake_service/fake_campaign_copy.h"
#include "tests/support/fake_service/fake_campaign_uploads.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class CampaignWeekProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-campaign-week-"); }

  CampaignWeekProgramGtkTest() : ProgramWalk("campaign-week") {
    seedMaker();
    for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(customer, folder);
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    tree = fake::seedDemoCampaigns(records, customer, 2026);
    fake::seedCampaignUploadDemo(records, customer);
  }

  // The stored amount of the item of the open week.
  std::int64_t amountOf(const std::string& name) {
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("name", "") != name || f.value("parentId", fake::Json()) != tree.weeks["open"]) continue;
      for (const auto& row : f.value("metadata", fake::Json::array())) {
        if (row.value("key", "") == "campaignItemOrderAmount") {
          const auto& v = row["value"];
          return v.is_string() ? parseIntStrict(v.get<std::string>()).value_or(-1) : v.get<std::int64_t>();
        }
      }
    }
    return -1;
  }
  void openWeek(Gtk::Window& window, const std::string& week) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string entry = t("Packages", "Pakketten");
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, entry));
    ASSERT_TRUE(waitFor([&] { return shows(window, week); })) << shownTexts(window);
    clickText(window, week);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("4 Files", "4 Bestanden")) && shows(window, "25"); }))
        << shownTexts(window);
    pause(1500);
  }
  // The button right (+1) or left (-1) of the shown amount.
  Gtk::Button* stepperBeside(Gtk::Window& window, const std::string& amount, int step) {
    Gtk::Label* value = label(window, amount);
    if (value == nullptr) return nullptr;
    const auto at = placeOf(window, *value);
    Gtk::Button* best = nullptr;
    double bestDistance = 1e9;
    for (auto* b : find<Gtk::Button>(window)) {
      if (!visible(*b)) continue;
      const auto place = placeOf(window, *b);
      const double dy = (place.y + place.height / 2) - (at.y + at.height / 2);
      const double dx = step > 0 ? place.x - (at.x + at.width) : at.x - (place.x + place.width);
      if (dx < 0 || dx > 40 || dy * dy > 400) continue;
      if (dx < bestDistance) best = b, bestDistance = dx;
    }
    return best;
  }
  // The focused widget's place and texts, for a failure's message.
  static std::string focusOf(Gtk::Window& window) {
    Gtk::Widget* focus = window.get_focus();
    if (focus == nullptr) return "no focus";
    const auto at = placeOf(window, *focus);
    std::string texts;
    for (auto* l : find<Gtk::Label>(*focus)) texts += "[" + std::string(l->get_text()) + "]";
    return std::string(G_OBJECT_TYPE_NAME(focus->gobj())) + " at " + std::to_string(at.x) + "," + std::to_string(at.y) +
           " " + texts;
  }
  // The focus lies in the item table: below its titles, within the window.
  static bool focusInTable(Gtk::Window& window, const Gtk::Label& title) {
    Gtk::Widget* focus = window.get_focus();
    if (focus == nullptr) return false;
    const auto at = placeOf(window, *focus);
    const auto top = placeOf(window, const_cast<Gtk::Label&>(title));
    return at.y > top.y && at.y < window.get_allocated_height() - 40 && at.x > 250;
  }

  fake::DemoCampaigns tree;
  fake::FakeCampaigns campaigns{service, records};
  fake::FakeCampaignUploads uploads{service, records, storage};
  fake::FakeRecordEditing editing{service, records, &storage};
};

// After a step with the pointer the keyboard goes on in the list: Tab moves
// to the next of the row's controls; the arrow keys step the amount whose
// number has the focus, Enter opens its dialog.
TEST_P(CampaignWeekProgramGtkTest, AnAmountIsSteppedAndTypedByKeyboardAfterAPointerStep) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openWeek(window, "Week 08"));
    Gtk::Button* plus = stepperBeside(window, "25", +1);
    ASSERT_NE(plus, nullptr) << shownTexts(window);
    clickAt(*plus);
    ASSERT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 26 && shows(window, "26"); })) << shownTexts(window);
    pause(800);
    Gtk::Label* title = label(window, "Algemeen pakket");
    ASSERT_NE(title, nullptr) << shownTexts(window);
    ASSERT_TRUE(focusInTable(window, *title)) << "the pointer's step leaves the focus where it was: " << focusOf(window);
    pressKey(window, GDK_KEY_Tab);
    pause(400);
    EXPECT_TRUE(focusInTable(window, *title)) << "Tab stays in the list: " << focusOf(window);
    shoot(window, "tab-after-step");
    // Back to the plus and to the number: the arrow keys step it.
    pressKey(window, GDK_KEY_Tab, GDK_SHIFT_MASK);
    pause(300);
    pressKey(window, GDK_KEY_Tab, GDK_SHIFT_MASK);
    pause(300);
    ASSERT_TRUE(waitFor([&] { return focusOf(window).find("[26]") != std::string::npos; }))
        << "the number takes the focus: " << focusOf(window);
    shoot(window, "number-focused");
    pressKey(window, GDK_KEY_Up);
    ASSERT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 27 && shows(window, "27"); })) << shownTexts(window);
    pause(600);
    pressKey(window, GDK_KEY_Down);
    pause(600);
    pressKey(window, GDK_KEY_Down);
    ASSERT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 25 && shows(window, "25"); })) << shownTexts(window);
    pause(600);
    // Enter opens the amount dialog, whose number takes the keyboard.
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Cancel", "Annuleren")) && shows(window, "OK"); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<Gtk::Entry*>(window.get_focus()) != nullptr; })) << focusOf(window);
    // An amount over the item's maximum (50) is refused; the dialog says so.
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, "999");
    pressKey(window, GDK_KEY_Return);
    const std::string refused = t("Enter an amount from 0 to 50.", "Vul een aantal in van 0 tot en met 50.");
    ASSERT_TRUE(waitFor([&] { return shows(window, refused); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, "OK")) << "the dialog stays open";
    pause(400);
    shoot(window, "amount-refused");
    // Twenty digits are refused as well, and the program goes on.
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, "99999999999999999999");
    pause(300);
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return shows(window, refused); })) << shownTexts(window);
    pause(500);
    EXPECT_TRUE(shows(window, "OK"));
    EXPECT_EQ(amountOf("Flyer A5 actie.pdf"), 25);
    // An emptied number keeps the amount.
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    pressKey(window, GDK_KEY_BackSpace);
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return !shows(window, "OK"); })) << "Enter closes the dialog";
    pause(800);
    EXPECT_EQ(amountOf("Flyer A5 actie.pdf"), 25);
    EXPECT_TRUE(shows(window, "25")) << shownTexts(window);
  });
}

// With a week open, the bar's other language: the week's texts follow at
// once, the week stays open, and an amount stepped afterwards is stored.
TEST_P(CampaignWeekProgramGtkTest, AnOpenWeekFollowsTheLanguageAtOnce) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openWeek(window, "Week 08"));
    const std::string files = t("4 Files", "4 Bestanden"), switched = t("4 Bestanden", "4 Files");
    const std::string publish = t("Publish package", "Publiceer pakket"), publishSwitched = t("Publiceer pakket", "Publish package");
    ASSERT_TRUE(shows(window, publish)) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "English" : "Nederlands", dutch() ? "Nederlands" : "English"));
    EXPECT_TRUE(waitFor([&] { return shows(window, switched) && shows(window, publishSwitched) && !shows(window, publish); }))
        << shownTexts(window);
    pause(800);
    settleForPicture(300);
    shoot(window, "week-switched");
    Gtk::Button* plus = stepperBeside(window, "25", +1);
    ASSERT_NE(plus, nullptr) << shownTexts(window);
    clickAt(*plus);
    EXPECT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 26 && shows(window, "26"); })) << shownTexts(window);
  });
}

// The bar's dark-mode switch stands in the maker's own edition only (the
// shop chains' editions keep the look of the sign-in page), whose weeks list
// their items without amounts: pressed with a week open, the week stays open
// and chosen in the other look, every text of it reads, and the week's
// drawer still opens; and back again.
TEST_P(CampaignWeekProgramGtkTest, AnOpenWeekStaysOpenAndReadsThroughAThemeSwitch) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string entry = t("Packages", "Pakketten");
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, entry));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 08"); })) << shownTexts(window);
    clickText(window, "Week 08");
    const std::string files = t("4 Files", "4 Bestanden");
    ASSERT_TRUE(waitFor([&] { return shows(window, files) && shows(window, "Flyer A5 actie"); })) << shownTexts(window);
    pause(1500);
    bool dark = std::string(GetParam().mode) == "dark";
    auto pageIsDark = [&] {
      int ox = 0, oy = 0;
      window.get_window()->get_origin(ox, oy);
      const std::uint32_t p =
          screenPixels(ox + window.get_allocated_width() - 60, oy + window.get_allocated_height() - 120, 1, 1).at(0);
      return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 3 * 0x80;
    };
    ASSERT_EQ(pageIsDark(), dark);
    for (int round = 0; round < 2; ++round) {
      clickAt(window, 1, Point{window.get_allocated_width() - 24, barMiddle(window)});
      dark = !dark;
      ASSERT_TRUE(waitFor([&] { return pageIsDark() == dark; })) << "the other look";
      ASSERT_TRUE(waitFor([&] { return shows(window, files) && shows(window, "Flyer A5 actie") && shows(window, "Week 08"); }))
          << "the week stays open: " << shownTexts(window);
      pause(1500);
      settleForPicture(300);
      shoot(window, std::string("theme-switched-") + (dark ? "dark" : "light"));
      const auto shown = shown_readings::of(window, dark);
      EXPECT_EQ(shown_readings::faults(shown), "") << "texts that do not read in the " << (dark ? "dark" : "light");
    }
    // The week's drawer opens on the week still chosen.
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, entry));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Package", "Pakket")); })) << shownTexts(window);
  });
}

// The approved week's toolbar holds the export to the web shop for head
// office; a press exports the week and says that the package is there.
TEST_P(CampaignWeekProgramGtkTest, AnApprovedWeekIsExportedToTheWebShopFromItsToolbar) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string entry = t("Packages", "Pakketten");
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, entry));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 06"); })) << shownTexts(window);
    clickText(window, "Week 06");
    // The button shows its label in capitals.
    const std::string exportLabel = t("Export to webshop", "Exporteren naar webshop");
    auto folded = [](std::string text) {
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    };
    auto button = [&]() -> Gtk::Label* {
      for (auto* l : find<Gtk::Label>(window)) {
        if (visible(*l) && folded(l->get_text()) == folded(exportLabel)) return l;
      }
      return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return button() != nullptr; })) << shownTexts(window);
    pause(1500);
    shoot(window, "export-to-shop");
    clickAt(*button());
    ASSERT_TRUE(waitFor([&] {
      const auto m = campaigns.methods();
      return std::find(m.begin(), m.end(), "exportCampaignToShop") != m.end();
    })) << "the week is exported";
    EXPECT_EQ(campaigns.last("exportCampaignToShop").dump().find(std::to_string(tree.weeks["approved"])) != std::string::npos,
              true)
        << campaigns.last("exportCampaignToShop").dump();
    EXPECT_TRUE(waitFor([&] { return shows(window, t("The package is in the webshop.", "Het pakket staat in de webshop.")); }))
        << shownTexts(window);
  });
}

// The root user publishes the open week from the drawer of the week's work:
// once the question is answered, the progress of the shops' order folders
// opens, counts the shops as the service reports them, and closes when the
// service is done; the bar then shows the published week's shop choice.
TEST_P(CampaignWeekProgramGtkTest, PublishingFromTheDrawerShowsTheProgressOfTheShopsOrderFolders) {
  campaigns.talkbackStepMillis = 400;
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openWeek(window, "Week 08"));
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Packages", "Pakketten")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Package", "Pakket")); })) << shownTexts(window);
    pause(600);
    clickText(window, t("Package", "Pakket"));
    const std::string publish = t("Publish package", "Publiceer pakket");
    ASSERT_TRUE(waitFor([&] { return shows(window, publish); })) << shownTexts(window);
    pause(600);
    shoot(window, "drawer-package");
    // The drawer's entry: the toolbar's button of the same text lies under
    // the drawer, right of it.
    Gtk::Label* entry = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() == publish && visible(*l) && (!entry || placeOf(window, *l).x < placeOf(window, *entry).x)) {
        entry = l;
      }
    }
    ASSERT_NE(entry, nullptr) << shownTexts(window);
    clickAt(*entry);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Yes", "Ja")); })) << shownTexts(window);
    pause(600);
    shoot(window, "drawer-publish-question");
    clickText(window, t("Yes", "Ja"));
    // The progress opens while the service still reports (a step each 400 ms).
    const std::string caption = t("Create user order folders", "Maak order folders voor de gebruikers");
    ASSERT_TRUE(waitFor([&] { return shows(window, caption) && shows(window, "Creating user order folders"); }))
        << shownTexts(window) << [&] {
             std::string out;
             for (const auto& m : campaigns.methods()) out += m + " ";
             return out;
           }();
    settleForPicture(300);
    shoot(window, "drawer-publish-progress");
    const fake::Json created = campaigns.last("createAllUserOrderFolders");
    ASSERT_TRUE(created.is_object()) << "the shops' order folders are asked for";
    EXPECT_EQ(created.value("weekFolderId", fake::Json()), tree.weeks["open"]) << created.dump();
    bool barShown = false;
    for (auto* bar : find<Gtk::ProgressBar>(window)) barShown = barShown || visible(*bar);
    EXPECT_TRUE(barShown) << "the progress shows its bar";
    // The last report ends it: its message, and Close may be used.
    ASSERT_TRUE(waitFor([&] {
      for (const auto& l : find<Gtk::Label>(window)) {
        if (visible(*l) && std::string(l->get_text()).starts_with("Ready: ")) return true;
      }
      return false;
    })) << shownTexts(window);
    settleForPicture(300);
    shoot(window, "drawer-publish-ready");
    clickText(window, t("CLOSE", "SLUITEN"));
    EXPECT_TRUE(waitFor([&] { return !shows(window, caption); })) << shownTexts(window);
    // The bar above the published week shows the manager's shop by its
    // viewer, never the raw form of the shops the manager stands for; also
    // once the week is chosen again.
    pressKey(window, GDK_KEY_Escape);
    auto rawListShown = [&] {
      for (auto* l : find<Gtk::Label>(window)) {
        const std::string text = l->get_text();
        if (visible(*l) && (text.starts_with("array") || text.find("[0]:") != std::string::npos)) return true;
      }
      return false;
    };
    pause(1500);
    shoot(window, "published-header");
    EXPECT_FALSE(rawListShown()) << shownTexts(window);
    clickText(window, "Week 07");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 07") && !shows(window, caption); })) << shownTexts(window);
    pause(800);
    clickText(window, "Week 08");
    pause(1500);
    EXPECT_FALSE(rawListShown()) << shownTexts(window);
  });
}

class CampaignShopUserProgramGtkTest : public CampaignWeekProgramGtkTest {
 protected:
  CampaignShopUserProgramGtkTest() {
    shopUser = fake::seedDemoShopCustomer(service, records, storage, "Bakkerij Noord", kShopPassword, 2026);
  }
  static constexpr const char* kShopPassword = "Shop!Pass12";
  // The stored value of a row of the file of that name in the shop's order
  // of the published week.
  std::string orderRow(std::int64_t shop, const std::string& name, const std::string& key) {
    for (const auto& f : records.records("TavrixFolder")) {
      if (f.value("name", "") != "#dna:" + std::to_string(shop) + ";") continue;
      const auto week = records.find("TavrixFolder", f.value("parentId", fake::Json(0)).get<std::int64_t>());
      if (!week || week->value("name", "") != "Week 07") continue;
      for (const auto& file : records.records("TavrixFile")) {
        if (file.value("parentId", fake::Json()) != f["id"] || file.value("name", "") != name) continue;
        for (const auto& r : file.value("metadata", fake::Json::array())) {
          if (r.value("key", "") == key) return r["value"].is_string() ? r["value"].get<std::string>() : r["value"].dump();
        }
      }
    }
    return "";
  }
  fake::DemoShopUser shopUser;
  fake::FakeCampaignCopy copies{service, records};
};

// A shop user of four shops: the bar's selector switches the shop whose
// order the list shows; a changed amount is marked, legibly.
TEST_P(CampaignShopUserProgramGtkTest, AShopUserSwitchesShopsInTheBarAndSeesTheChangedAmount) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window, shopUser.email.c_str(), kShopPassword));
    const std::string entry = t("Package", "Pakket");
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, entry));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("4 Files", "4 Bestanden")); })) << shownTexts(window);
    pause(1500);
    shoot(window, "shop-order");
    // The bar's shop: another of the user's shops.
    clickText(window, "DNA/0412, Utrecht Centrum");
    ASSERT_TRUE(waitFor([&] { return shows(window, "DNA/0520, Bakkerij Breda"); })) << shownTexts(window);
    pause(300);
    shoot(window, "shop-choice");
    clickText(window, "DNA/0520, Bakkerij Breda");
    ASSERT_TRUE(waitFor([&] {
      return shows(window, "DNA/0520, Bakkerij Breda") && !shows(window, "DNA/0412, Utrecht Centrum") &&
             shows(window, t("4 Files", "4 Bestanden")) && shows(window, "25");
    })) << shownTexts(window);
    pause(1500);
    // Its order takes the steps, and the amount given it shows marked.
    Gtk::Button* plus = stepperBeside(window, "25", +1);
    ASSERT_NE(plus, nullptr) << shownTexts(window);
    clickAt(*plus);
    ASSERT_TRUE(waitFor([&] { return orderRow(shopUser.shops[3], "Flyer A5 actie.pdf", "campaignItemOrderAmount") == "26"; }))
        << orderRow(shopUser.shops[3], "Flyer A5 actie.pdf", "campaignItemOrderAmount");
    EXPECT_EQ(orderRow(shopUser.shops[0], "Flyer A5 actie.pdf", "campaignItemOrderAmount"), "25") << "the first shop's order stays";
    Gtk::Label* given = nullptr;
    ASSERT_TRUE(waitFor([&] { return shows(window, "26") && (given = label(window, "25")) != nullptr; })) << shownTexts(window);
    pause(800);
    shoot(window, "amount-marked");
    given = label(window, "25");
    ASSERT_NE(given, nullptr) << shownTexts(window);
    const double contrast = shownContrast(inkOf(*given), shownAt(*given, 0, 0));
    EXPECT_GE(contrast, 4.5) << std::hex << inkOf(*given) << " on " << shownAt(*given, 0, 0);
  });
}

// A shop user who signs in again and opens the package while the session
// still reads the user's shops (the drawer, kept from the last sign-in,
// shows at once): the page shows the shop's order once they have come, not
// the read-only page of a user without shops.
TEST_P(CampaignShopUserProgramGtkTest, APackageOpenedBeforeTheShopsAreReadShowsTheOrderOnceTheyCome) {
  const auto answer = service.handler("tavrixFilePersister", "findById");
  std::vector<std::pair<fake::CallRequest, fake::Reply>> held;
  bool holding = false;
  service.handleAsync("tavrixFilePersister", "findById", [&](const fake::CallRequest& r, fake::Reply reply) {
    const auto id = r.arguments.value("id", fake::Json(0));
    const bool shop = id.is_number_integer() &&
                      std::find(shopUser.shops.begin(), shopUser.shops.end(), id.get<std::int64_t>()) != shopUser.shops.end();
    if (holding && shop) {
      held.emplace_back(r, reply);
    } else {
      reply.result(answer(r));
    }
  });
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window, shopUser.email.c_str(), kShopPassword));
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, t("Package", "Pakket")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("4 Files", "4 Bestanden")); })) << shownTexts(window);
    clickText(window, t("LOGOUT", "UITLOGGEN"));
    holding = true;
    ASSERT_NO_FATAL_FAILURE(signIn(window, shopUser.email.c_str(), kShopPassword));
    ASSERT_TRUE(waitFor([&] { return !held.empty(); })) << "the session reads no shop";
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, t("Package", "Pakket")));
    pause(1000);
    shoot(window, "before-the-shops");
    holding = false;
    for (auto& [request, reply] : held) reply.result(answer(request));
    const std::string readOnly = t("This user profile has no (active) shop DNA attached. Functionality is limited to `read-only`.",
                                   "Geen (actief) winkel DNA gekoppeld aan deze gebruiker. Functionaliteit is gelimiteerd tot `alleen lezen`.");
    EXPECT_TRUE(waitFor([&] { return shows(window, t("4 Files", "4 Bestanden")) && shows(window, "25") && !shows(window, readOnly); }))
        << shownTexts(window);
    pause(500);
    shoot(window, "after-the-shops");
    // The toolbar, now full, still shows the page size on one line.
    const auto placeOf = [&](Gtk::Widget& w) { return engine::view::gtk::test_support::placeOf(window, w); };
    Gtk::Label* copy = label(window, t("Copy to another order", "Kopi\u00ebren naar bestelling"));
    ASSERT_NE(copy, nullptr) << shownTexts(window);
    Gtk::Label* pageSize = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      const double middle = placeOf(*l).y + placeOf(*l).height / 2;
      // Drawn faded while the week holds fewer items than the smallest page.
      if (l->get_mapped() && l->get_text() == "10" && std::abs(middle - (placeOf(*copy).y + placeOf(*copy).height / 2)) < 22) {
        pageSize = l;
      }
    }
    ASSERT_NE(pageSize, nullptr) << shownTexts(window);
    EXPECT_EQ(pageSize->get_layout()->get_line_count(), 1) << "the page size wraps";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, CampaignShopUserProgramGtkTest, englishLightDutchDark(), lookName);

INSTANTIATE_TEST_SUITE_P(Looks, CampaignWeekProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
