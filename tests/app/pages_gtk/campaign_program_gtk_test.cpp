// The campaign application in the program, signed in to the fake service
// with the development service's campaign tree, driven through the display
// server: the drawer's entry opens it in a tab, a click on a week lists its
// items, an amount is stepped with the pointer and with the keyboard, the
// amount dialog opens on a tap of the value and by keyboard, a thumbnail
// shows its preview while the pointer rests on it, and the root user's
// drawer offers the week's uploads; in English and light, and in Dutch and
// dark.

#include <gtkmm.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "core/extensions/string_extension.h"
#include "engine/view/element.h"
#include "engine/view/gtk/view_host.h"
#include "engine/view/table_view.h"
#include "lists/zq_record_list_table.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_campaigns.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class CampaignProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-campaign-"); }

  CampaignProgramGtkTest() : ProgramWalk("campaign") {
    seedMaker();
    for (const char* folder : {"Beeldbank", "Campagnes", "Shop"}) records.seedFolder(customer, folder);
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    tree = fake::seedDemoCampaigns(records, customer, 2026);
    fake::seedDemoCampaignHelp(records, storage, customer);
  }

  std::string tr(const char* english, const char* nl) const { return dutch() ? nl : english; }
  // The stored amount of the item of the week.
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
  void openCampaigns(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string entry = tr("Packages", "Pakketten");
    ASSERT_NO_FATAL_FAILURE(openDrawerEntry(window, entry));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Week 08") && shows(window, "Week 07"); })) << shownTexts(window);
  }

  // How many rows the shown item list has made since its page was set.
  static std::size_t rowsMade() {
    std::size_t made = 0;
    for (auto* top : Gtk::Window::list_toplevels()) {
      for (auto* host : find<engine::view::gtk::ViewHost>(*top)) {
        std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
          if (const auto* table = dynamic_cast<const engine::view::DrawnTableView*>(&e.view())) {
            if (auto model = std::dynamic_pointer_cast<ZQRecordListTableModel>(table->params.model)) {
              made = std::max(made, model->rowsMade());
            }
          }
          e.visitChildren(visit);
        };
        if (auto* root = host->owner().rootElement()) visit(*root);
      }
    }
    return made;
  }
  // Clicks the minus (-1) or plus (+1) beside the shown amount.
  void clickStepper(Gtk::Window& window, const std::string& amount, int step) {
    Gtk::Label* value = label(window, amount);
    ASSERT_NE(value, nullptr) << shownTexts(window);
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
    ASSERT_NE(best, nullptr) << "no stepper beside " << amount;
    clickAt(*best);
  }
  // Rests the pointer on the first row's thumbnail (left of the name).
  void hoverFirstThumbnail(Gtk::Window& window) {
    Gtk::Label* name = label(window, "Flyer A5 actie");
    ASSERT_NE(name, nullptr) << shownTexts(window);
    const auto at = placeOf(window, *name);
    movePointer(window, static_cast<int>(at.x) - 70, static_cast<int>(at.y + at.height / 2) - 15);
    pause(200);
    movePointer(window, static_cast<int>(at.x) - 70, static_cast<int>(at.y + at.height / 2));
  }
  // The preview: 400 high, as wide with its frame's pointer.
  static bool previewShown(Gtk::Window&) {
    for (auto* top : Gtk::Window::list_toplevels()) {
      if (!top->get_mapped()) continue;
      for (auto* w : find<Gtk::Widget>(*top)) {
        const int width = w->get_allocated_width(), height = w->get_allocated_height();
        if (w->get_mapped() && height == 400 && width >= 400 && width <= 430) return true;
      }
    }
    return false;
  }
  // Clicks the switch left of the shown label.
  void clickSwitchBefore(Gtk::Window& window, const std::string& text) {
    Gtk::Label* l = label(window, text);
    ASSERT_NE(l, nullptr);
    const auto at = placeOf(window, *l);
    Gtk::Widget* best = nullptr;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!visible(*w) || !dynamic_cast<Gtk::Switch*>(w)) continue;
      const auto place = placeOf(window, *w);
      if (place.x < at.x && at.x - (place.x + place.width) < 30 && std::abs((place.y + place.height / 2) - (at.y + at.height / 2)) < 15) best = w;
    }
    ASSERT_NE(best, nullptr) << "no switch before " << text;
    clickAt(*best);
  }
  // The rightmost shown label of the text: the application's caption.
  static Gtk::Label* rightmost(Gtk::Window& window, const std::string& text) {
    Gtk::Label* found = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() != text || !visible(*l)) continue;
      if (!found || placeOf(window, *l).x > placeOf(window, *found).x) found = l;
    }
    return found;
  }
  // The menu button, left of the caption, which opens the drawer.
  void clickMenuButton(Gtk::Window& window, const std::string& caption) {
    Gtk::Label* shown = rightmost(window, caption);
    ASSERT_NE(shown, nullptr) << shownTexts(window);
    int x = 0, y = 0;
    shown->translate_coordinates(window, 0, 0, x, y);
    clickAt(window, 1, Point{x - 28, y + shown->get_allocated_height() / 2});
  }
  // A week folder's boolean as the service stores it.
  bool weekFlag(std::int64_t week, const std::string& key) {
    auto folder = records.find("TavrixFolder", week);
    if (!folder) return false;
    for (const auto& row : folder->value("metadata", fake::Json::array())) {
      if (row.value("key", "") == key) return row["value"] == true || row["value"] == "true";
    }
    return false;
  }

  fake::DemoCampaigns tree;
  fake::FakeCampaigns campaigns{service, records};
  fake::FakeRecordEditing editing{service, records, &storage};
};

TEST_P(CampaignProgramGtkTest, AWeeksItemsAreOrderedInTheList) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openCampaigns(window));
    settleForPicture(800);
    shoot(window, "weeks");
    clickText(window, "Week 08");
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("4 Files", "4 Bestanden")) && shows(window, "25"); }))
        << shownTexts(window);
    pause(1500);
    shoot(window, "items");
    // The plus of the flyer's amount, with the pointer: 26 is stored. The
    // amount written makes only the flyer's row again: the rows made so far
    // stay (a table made anew would start counting its rows from none).
    const std::size_t made = rowsMade();
    ASSERT_GT(made, 0u) << "no rows of the list";
    ASSERT_NO_FATAL_FAILURE(clickStepper(window, "25", +1));
    ASSERT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 26 && shows(window, "26"); })) << shownTexts(window);
    pause(800);
    EXPECT_GT(rowsMade(), made) << "the list's rows were made anew after an amount write";
    settleForPicture(800);
    shoot(window, "stepped");
    // A tap on the value opens the amount dialog, which takes the keyboard:
    // a new amount typed and Enter store it.
    clickText(window, "26");
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Cancel", "Annuleren")) && shows(window, "OK"); })) << shownTexts(window);
    settleForPicture(800);
    shoot(window, "amount-dialog");
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<Gtk::Entry*>(window.get_focus()) != nullptr; })) << "the number takes the keyboard";
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, "30");
    pause(300);
    shoot(window, "amount-typed");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return !shows(window, "OK"); })) << "Enter closes the dialog";
    ASSERT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 30 && shows(window, "30"); })) << shownTexts(window);
    // Cancel writes the amount it found.
    pause(800);
    clickText(window, "30");
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Cancel", "Annuleren")); }));
    pause(500);
    clickText(window, tr("Cancel", "Annuleren"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "OK"); }));
    EXPECT_EQ(amountOf("Flyer A5 actie.pdf"), 30);
    // Twenty digits and Enter are no amount the item takes: the dialog says
    // which it takes and stays, Cancel keeps the amount it found, and the
    // program goes on.
    pause(800);
    clickText(window, "30");
    ASSERT_TRUE(waitFor([&] { return shows(window, "OK") && dynamic_cast<Gtk::Entry*>(window.get_focus()) != nullptr; }));
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, "12345678901234567890");
    pressKey(window, GDK_KEY_Return);
    const std::string takes = tr("Enter an amount from ", "Vul een aantal in van ");
    const auto saysWhichItTakes = [&] {
      for (auto* l : find<Gtk::Label>(window)) {
        if (visible(*l) && l->get_text().raw().starts_with(takes)) return true;
      }
      return false;
    };
    ASSERT_TRUE(waitFor([&] { return shows(window, "OK") && saysWhichItTakes(); })) << shownTexts(window);
    clickText(window, tr("Cancel", "Annuleren"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, "OK"); })) << "Cancel closes the dialog";
    settleCalls();
    EXPECT_EQ(amountOf("Flyer A5 actie.pdf"), 30);
    EXPECT_TRUE(shows(window, "30")) << shownTexts(window);
    // A handler that throws ends nothing either: the desktop tells that the
    // action failed, and the list still takes the pointer.
    Glib::signal_timeout().connect_once([] { throw std::runtime_error("planted failure"); }, 10);
    const std::string failed = tr("The action failed. The program goes on; what this action did may be unfinished.",
                                  "De actie is mislukt. Het programma gaat door; wat deze actie deed, is mogelijk niet af.");
    ASSERT_TRUE(waitFor([&] { return shows(window, failed); })) << shownTexts(window);
    pause(600);
    shoot(window, "action-failed");
    pressKey(window, GDK_KEY_Escape);
    ASSERT_TRUE(waitFor([&] { return !shows(window, failed); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(clickStepper(window, "30", +1));
    ASSERT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 31 && shows(window, "31"); })) << shownTexts(window);
    // The pointer resting on the first thumbnail opens its preview beside it.
    pause(800);
    ASSERT_NO_FATAL_FAILURE(hoverFirstThumbnail(window));
    ASSERT_TRUE(waitFor([&] { return previewShown(window); })) << "the preview opens";
    pause(600);
    shoot(window, "preview");
    movePointer(window, 700, 300);
    ASSERT_TRUE(waitFor([&] { return !previewShown(window); })) << "and closes when the pointer leaves";
    // Shops abroad may order from this week.
    const std::string off = dutch() ? "QO ABROAD UIT" : "QO ABROAD OFF";
    const std::string on = dutch() ? "QO ABROAD AAN" : "QO ABROAD ON";
    ASSERT_TRUE(shows(window, off)) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(clickSwitchBefore(window, off));
    ASSERT_TRUE(waitFor([&] { return shows(window, on); })) << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return weekFlag(tree.weeks["open"], "campaignWeekAbroadToggle"); })) << "stored";
    pause(500);
    shoot(window, "abroad");
    // The root user's drawer of the week's work: the upload entries open
    // beneath their heading; Escape closes the drawer again.
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, tr("Packages", "Pakketten")));
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Package", "Pakket")) && shows(window, "Upload"); }))
        << shownTexts(window);
    EXPECT_TRUE(shows(window, tr("Synchronize", "Synchroniseren"))) << shownTexts(window);
    pause(600);
    clickText(window, "Upload");
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Upload list", "Upload lijst")) && shows(window, "Upload media"); }))
        << shownTexts(window);
    settleForPicture(600);
    shoot(window, "drawer-uploads");
    clickText(window, tr("Synchronize", "Synchroniseren"));
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("Upload production list", "Upload productie lijst")); }))
        << shownTexts(window);
    settleForPicture(600);
    shoot(window, "drawer-synchronize");
  });
}

// An item stored with odd values in the fields beside its amount (the
// maximum "--", the given amount null, the fixed flag a list, the
// description a number, an object where a text belongs, an empty text in a
// row without its type): the plus and the minus step the
// amount it shows, and the service then holds the item as it was but for
// the amount.
// An amount by keyboard alone: Tab reaches the plus beside it and Space
// steps it, the focus staying on the plus (Tab then goes on inside the
// list, not out to the desktop); Tab reaches the value, Space opens the
// amount dialog, which takes the keyboard, and a number typed and Enter
// store it.
TEST_P(CampaignProgramGtkTest, AnAmountIsSteppedAndTypedByKeyboard) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openCampaigns(window));
    clickText(window, "Week 08");
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("4 Files", "4 Bestanden")) && shows(window, "25"); }))
        << shownTexts(window);
    pause(1500);
    // The plus: the button right of the value on its line.
    const auto plusOf = [&](const std::string& amount) -> Gtk::Widget* {
      Gtk::Label* value = label(window, amount);
      if (value == nullptr) return nullptr;
      const auto at = placeOf(window, *value);
      Gtk::Widget* best = nullptr;
      double bestDistance = 1e9;
      for (auto* b : find<Gtk::Button>(window)) {
        if (!visible(*b)) continue;
        const auto place = placeOf(window, *b);
        const double dy = (place.y + place.height / 2) - (at.y + at.height / 2), dx = place.x - (at.x + at.width);
        if (dx < 0 || dx > 40 || dy * dy > 400) continue;
        if (dx < bestDistance) best = b, bestDistance = dx;
      }
      return best;
    };
    Gtk::Widget* plus = plusOf("25");
    ASSERT_NE(plus, nullptr) << "no plus beside the amount";
    const auto plusAt = placeOf(window, *plus);
    ASSERT_EQ(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == plus; }, 150), plus) << "Tab does not reach the plus";
    tab_walk::settle(window);
    shoot(window, "keys-plus");
    pressKey(window, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 26 && shows(window, "26"); })) << shownTexts(window);
    pause(500);
    EXPECT_TRUE(tab_walk::focusAt(window, plusAt)) << "the focus left the plus: " << tab_walk::focusName(window);
    pressKey(window, GDK_KEY_Tab);
    tab_walk::settle(window);
    Gtk::Label* name = label(window, "Flyer A5 actie");
    ASSERT_NE(name, nullptr);
    Gtk::Widget* next = window.get_focus();
    EXPECT_TRUE(next != nullptr && placeOf(window, *next).y > placeOf(window, *name).y - 200)
        << "Tab after the step leaves the list for " << tab_walk::focusName(window);
    // The value, which opens the amount dialog.
    Gtk::Label* value = label(window, "26");
    ASSERT_NE(value, nullptr);
    const auto v = placeOf(window, *value);
    // The button the value is drawn on.
    Gtk::Widget* button = value->get_parent();
    while (button != nullptr && !button->get_can_focus()) button = button->get_parent();
    ASSERT_TRUE(button != nullptr && dynamic_cast<Gtk::Button*>(button) != nullptr) << "the value is no button";
    ASSERT_EQ(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == button; }, 150, true), button)
        << "Shift+Tab does not reach the amount's value";
    tab_walk::settle(window);
    shoot(window, "keys-value");
    pressKey(window, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] { return shows(window, "OK") && dynamic_cast<Gtk::Entry*>(window.get_focus()) != nullptr; }))
        << "the amount dialog does not take the keyboard: " << tab_walk::focusName(window);
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, "31");
    tab_walk::settle(window);
    shoot(window, "keys-amount-typed");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 31 && shows(window, "31"); })) << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return !shows(window, "OK"); })) << "the dialog closes";
    EXPECT_TRUE(waitFor([&] { return tab_walk::focusAt(window, v); }))
        << "the focus does not come back to the value: " << tab_walk::focusName(window);
    tab_walk::settle(window);
    shoot(window, "keys-amount-stored");
  });
}

TEST_P(CampaignProgramGtkTest, AnItemOfOddStoredValuesKeepsWhatTheStepDidNotTouch) {
  std::int64_t id = 0;
  for (const auto& f : records.records("TavrixFile")) {
    if (f.value("name", "") == "Flyer A5 actie.pdf" && f.value("parentId", fake::Json()) == tree.weeks["open"]) id = f["id"].get<std::int64_t>();
  }
  ASSERT_NE(id, 0);
  records.change("TavrixFile", id, [](fake::Json& item) {
    for (auto& row : item["metadata"]) {
      const std::string key = row.value("key", "");
      if (key == "campaignItemOrderAmount") row["value"] = "8";
      if (key == "campaignItemOrderAmountMaximum") row["value"] = "--";
      if (key == "campaignItemOrderAmountOriginalViewer") row["value"] = nullptr;
      if (key == "campaignItemDescription") row["value"] = 7;
    }
    const fake::Json like = item["metadata"][0];
    auto add = [&](const char* key, fake::Json value, const char* type) {
      fake::Json row = like;
      row["key"] = key;
      row["value"] = std::move(value);
      row["type"] = type;
      row.erase("id");
      item["metadata"].push_back(std::move(row));
    };
    add("campaignItemOrderAmountFixed", fake::Json::array({true, false}), "bool");
    add("campaignItemMaterial", fake::Json{{"paper", "silk"}}, "String");
    add("campaignItemMediaSize", "", "String");
    item["metadata"].back().erase("type");
  });
  const fake::Json before = *records.find("TavrixFile", id);
  // The item without what a save counts or stamps and without its amount,
  // its keys in one order (the client writes its own) and a row's null value
  // as the client writes it, left out.
  const auto untouched = [](const fake::Json& stored) {
    nlohmann::json item = nlohmann::json::parse(stored.dump());
    for (const char* key : {"version", "updatedAt", "updatedBy", "__className__"}) item.erase(key);
    nlohmann::json rows = nlohmann::json::array();
    for (auto row : item["metadata"]) {
      if (row.value("key", "") == "campaignItemOrderAmount") continue;
      row.erase("__className__");
      if (row.contains("value") && row["value"].is_null()) row.erase("value");
      rows.push_back(std::move(row));
    }
    item["metadata"] = std::move(rows);
    return item.dump();
  };
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openCampaigns(window));
    clickText(window, "Week 08");
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("4 Files", "4 Bestanden")) && shows(window, "8"); }))
        << shownTexts(window);
    pause(1500);
    shoot(window, "odd-item");
    ASSERT_NO_FATAL_FAILURE(clickStepper(window, "8", +1));
    ASSERT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 9 && shows(window, "9"); })) << shownTexts(window);
    settleCalls();
    const fake::Json after = *records.find("TavrixFile", id);
    EXPECT_GT(after.value("version", 0), before.value("version", 0));
    EXPECT_EQ(untouched(after), untouched(before));
    // And once more, from the amount the service now holds.
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickStepper(window, "9", -1));
    ASSERT_TRUE(waitFor([&] { return amountOf("Flyer A5 actie.pdf") == 8 && shows(window, "8"); })) << shownTexts(window);
    settleCalls();
    EXPECT_EQ(untouched(*records.find("TavrixFile", id)), untouched(before));
    shoot(window, "odd-item-stepped");
  });
}

// The list's help icon offers the documents of the campaigns' help folder;
// the one chosen opens in its viewer beside the application.
TEST_P(CampaignProgramGtkTest, TheHelpMenuOpensADocumentOfTheCampaignsHelp) {
  runProgram({"--customer", "qo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openCampaigns(window));
    clickText(window, "Week 08");
    ASSERT_TRUE(waitFor([&] { return shows(window, tr("4 Files", "4 Bestanden")); })) << shownTexts(window);
    Gtk::Widget* help = nullptr;
    ASSERT_TRUE(waitFor([&] { return (help = withTooltip(window, "Help")) != nullptr; })) << "no help icon";
    pause(300);
    clickAt(*help);
    ASSERT_NO_FATAL_FAILURE(clickAnywhere("Handleiding campagnes"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Kies een week, vul de aantallen in en keur de bestelling goed."); }))
        << shownTexts(window);
    settleForPicture(300);
    shoot(window, "help");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, CampaignProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
