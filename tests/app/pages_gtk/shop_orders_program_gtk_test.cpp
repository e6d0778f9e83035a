// The web-shop orders in the program, signed in as the maker's root user to
// the fake service with the development service's orders, driven through
// the display server: Management → Webshop orders lists the finalized and
// processed orders; unticking "Finalized" lists the open cart, ticking it
// again the finalized orders still to process; a row's info button opens
// the order's viewer with its logs, a log opening with a click; the drawer's
// Edit opens the editor, where "Processed" is ticked and the order saved,
// its lock given back; by keyboard, Tab reaches a row's info button, Space
// opens the viewer and Escape closes it. In English and light, and in Dutch
// and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "engine/view/element.h"
#include "engine/view/picture_view.h"
#include "engine/view/gtk/view_host.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/shown_readings.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_service/fake_shop_orders.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ShopOrdersProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-shop-orders-"); }

  ShopOrdersProgramGtkTest() : ProgramWalk("orders") {
    const auto maker = seedMaker();
    // The web shop's folder, which the drawer's shop entries need.
    records.seedFolder(customer, "Shop");
    // Its records' name definition, which heads the list's first column (the
    // active one, too, would take the room of the row's info button).
    seedNameDefinition(customer);
    fake::seedShopOrdersDemo(records, orders, customer, maker["id"].get<std::int64_t>(), "Maker");
  }

  fake::Json order(const std::string& name) const {
    for (const auto& c : records.records("TavrixShopCart")) {
      if (c.value("name", "") == name) return c;
    }
    return nullptr;
  }

  // Signed in, the drawer's "Webshop orders" open with its two orders
  // listed in its one table.
  void openTheOrders(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    clickText(window, t("Management", "Beheer"));
    pause(800);
    clickText(window, t("Webshop orders", "Webwinkel orders"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("2 Shop orders", "2 Webwinkel orders")) && tables(window).size() == 1; }))
        << shownTexts(window);
    pause(1200);
  }
  // In the file picker opened: the first root folder, its first file, and
  // APPLY.
  void pickTheFirstFoldersFirstFile(Gtk::Window& window) {
    ASSERT_TRUE(waitFor([&] { return !tables(window).empty(); })) << shownTexts(window);
    pause(1500);
    clickAt(*tables(window)[0], 1, row(0));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the folder's files";
    pause(1000);
    clickAt(*tables(window)[1], 1, row(0));
    pause(600);
    clickText(window, t("APPLY", "TOEPASSEN"));
  }
  // The demo's material of the edition with the processor, with the
  // customer's name definition that names the pickers' rows.
  void seedProcessorDemo() {
    const std::int64_t fenwo = records.seedCustomer("Fenwo", "fenwo.example")["id"].get<std::int64_t>();
    fake::seedOrderProcessorDemo(records, storage, orders, fenwo);
  }
  // Signed in, the processor opened from the drawer.
  void openProcessor(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string caption = t("Simple order processor", "Simpele order verwerker");
    ASSERT_TRUE(waitFor([&] { return shows(window, caption); })) << shownTexts(window);
    clickText(window, caption);
  }
  // The shown widget with the tooltip on the line of a field's label.
  static Gtk::Widget* besideTheField(Gtk::Window& window, const std::string& field, const std::string& tooltip) {
    Gtk::Label* label = rightmost(window, field);
    if (!label) return nullptr;
    const auto by = placeOf(window, *label);
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_has_tooltip() || w->get_tooltip_text() != tooltip || !visible(*w)) continue;
      const auto at = placeOf(window, *w);
      if (std::abs((at.y + at.height / 2) - (by.y + by.height / 2)) < 16) return w;
    }
    return nullptr;
  }

  void chooseTheSheetAndATemplate(Gtk::Window& window);
  // The order number replaced by the text (pasted, its last two characters
  // typed) and PROCESS pressed at once: the run is sent with the number.
  void processWithOrderNumber(Gtk::Window& window, const std::string& number);

  fake::FakeShopOrders orders{service, records, &storage};
  fake::FakeEntityLocks locks{service};
  // A file's content: its existence and its preview pages.
  fake::FakeRecordEditing editing{service, records, &storage};
};

TEST_P(ShopOrdersProgramGtkTest, OrdersAreFilteredViewedAndEdited) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    clickText(window, t("Management", "Beheer"));
    settleForPicture(800);
    shoot(window, "drawer");
    clickText(window, t("Webshop orders", "Webwinkel orders"));
    // Finalized and processed: two orders.
    ASSERT_TRUE(waitFor([&] { return shows(window, t("2 Shop orders", "2 Webwinkel orders")); })) << shownTexts(window);
    pause(1200);
    shoot(window, "list");
    // Unticking "Finalized" unticks "Processed" too: the open cart.
    ASSERT_NO_FATAL_FAILURE(tick(window, t("Finalized: ", "Afgerond: ")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("1 Shop order", "1 Webwinkel order")); })) << shownTexts(window);
    pause(600);
    // Ticking it again: the finalized orders still to process.
    ASSERT_NO_FATAL_FAILURE(tick(window, t("Finalized: ", "Afgerond: ")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("2 Shop orders", "2 Webwinkel orders")); })) << shownTexts(window);
    pause(600);
    ASSERT_NO_FATAL_FAILURE(tick(window, t("Processed: ", "Verwerkt: ")));
    pause(1200);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    // The info button at the end of the first row: the viewer with its logs.
    auto* list = tables(window)[0];
    clickAt(*list, 1, Point{list->get_allocated_width() - 34, row(0).second});
    const std::string viewer = t("Webshop order 'Order 2026-0412-01'", "Webwinkel order 'Order 2026-0412-01'");
    ASSERT_TRUE(waitFor([&] { return shows(window, viewer) && shows(window, "Production"); })) << shownTexts(window);
    // The delivery address in its lines.
    EXPECT_TRUE(shows(window, "Filiaal 0412\nMarktstraat 1\n1234 AB Centrum")) << shownTexts(window);
    // When the order was last stored, by the service's time.
    EXPECT_TRUE(showsPart(window, t("Last modified", "Laatste bewerking"))) << shownTexts(window);
    EXPECT_FALSE(showsPart(window, "value:")) << shownTexts(window);
    pause(800);
    clickText(window, "Production");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Spreadsheet read: 12 shops"); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "viewer");
    clickText(window, t("CLOSE", "SLUITEN"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, viewer); })) << shownTexts(window);
    pause(800);
    // Select the second row; the drawer's Edit opens the editor.
    list = tables(window)[0];
    clickAt(*list, 1, row(1));
    pause(1200);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Webshop orders", "Webwinkel orders")));
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Edit", "Bewerken")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    ASSERT_TRUE(waitFor([&] { return locks.locks().size() == 1; })) << "the order is locked while it is edited";
    pause(1000);
    ASSERT_NO_FATAL_FAILURE(tick(window, t("Send mail after processing", "Stuur mail na verwerking")));
    settleForPicture(600);
    shoot(window, "editor");
    clickText(window, t("SAVE", "OPSLAAN"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << "the editor closed";
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
    const auto saved = order("Order 2026-0412-02");
    EXPECT_GT(saved.value("version", 0), 1);
    EXPECT_NE(saved.dump().find("sendProcessedMail"), std::string::npos) << saved.dump();
    settleForPicture(500);
    shoot(window, "saved");
  });
}

// The delivery address in the order editor's JSON text, typed over and
// saved at once, before the editor reads it: a text that gives no JSON
// object ("--", nothing, twenty digits, a negative number, a list) is
// refused with a message at the field, the editor stays open and nothing is
// stored; an object typed and saved at once, its value ten thousand
// characters long, is stored as typed.
TEST_P(ShopOrdersProgramGtkTest, AnAddressThatGivesNoObjectIsRefusedAndATypedOneIsStored) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openTheOrders(window));
    clickAt(*tables(window)[0], 1, row(1));
    pause(1200);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Webshop orders", "Webwinkel orders")));
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Edit", "Bewerken")));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
    pause(1000);
    // The JSON editor's text.
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Text", "Tekst")));
    // The address's text as shown now (a report at the field redraws it).
    const auto addressText = [&]() -> Gtk::TextView* {
      Gtk::TextView* shown = nullptr;
      for (auto* v : find<Gtk::TextView>(window)) {
        if (visible(*v)) shown = v;
      }
      return shown;
    };
    ASSERT_TRUE(waitFor([&] { return addressText() != nullptr; })) << "no text of the address";
    pause(500);
    const auto typeInto = [&](const std::string& typed) {
      Gtk::TextView* text = addressText();
      ASSERT_NE(text, nullptr) << "no text of the address";
      clickAt(*text);
      pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
      if (typed.empty()) {
        pressKey(window, GDK_KEY_Delete);
      } else if (typed.size() > 40) {
        Gtk::Clipboard::get()->set_text(typed);
        pressKey(window, GDK_KEY_v, GDK_CONTROL_MASK);
      } else {
        typeText(window, typed);
      }
    };
    const std::string stored = order("Order 2026-0412-02").dump();
    const std::string refused = t("The text is no JSON object: it is not saved",
                                  "De tekst is geen JSON-object: hij wordt niet opgeslagen");
    for (const std::string bad : {"--", "", "12345678901234567890", "-5", "[\"Marktstraat 1\"]"}) {
      SCOPED_TRACE("typed: " + bad);
      ASSERT_NO_FATAL_FAILURE(typeInto(bad));
      clickText(window, t("SAVE", "OPSLAAN"));
      EXPECT_TRUE(waitFor([&] { return showsPart(window, refused); })) << shownTexts(window);
      // The pop-up that counts the fields in error, closed.
      ASSERT_TRUE(waitFor([&] { return shows(window, t("1 invalid field", "1 foutief veld")); })) << shownTexts(window);
      pressKey(window, GDK_KEY_Escape);
      ASSERT_TRUE(waitFor([&] { return !shows(window, t("1 invalid field", "1 foutief veld")); }));
      pause(800);
      ASSERT_TRUE(shows(window, t("SAVE", "OPSLAAN"))) << "the editor stays open";
      EXPECT_EQ(order("Order 2026-0412-02").dump(), stored) << "nothing is stored";
      Gtk::TextView* text = addressText();
      ASSERT_NE(text, nullptr) << "the address's text is no longer shown";
      EXPECT_EQ(std::string(text->get_buffer()->get_text()), bad) << "what was typed stays";
    }
    settleForPicture(300);
    shoot(window, "address-refused");
    // An object, the other language chosen in the bar while it is being
    // typed: the text stays; typed on and saved at once, it is stored.
    const std::string longLine(10000, 'x');
    const std::string typed = "{\"value\": \"Filiaal 7\\n" + longLine + "\"}";
    ASSERT_NO_FATAL_FAILURE(typeInto(typed));
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "English" : "Nederlands", dutch() ? "Nederlands" : "English"));
    const std::string save = dutch() ? "SAVE" : "OPSLAAN";
    ASSERT_TRUE(waitFor([&] { return shows(window, save); })) << shownTexts(window);
    pause(800);
    Gtk::TextView* text = addressText();
    ASSERT_NE(text, nullptr) << "the address's text is no longer shown";
    EXPECT_EQ(std::string(text->get_buffer()->get_text()), typed) << "what was typed stays";
    ASSERT_NO_FATAL_FAILURE(typeInto(typed + " "));
    clickText(window, save);
    ASSERT_TRUE(waitFor([&] { return !shows(window, save); })) << "the editor closed";
    const auto saved = order("Order 2026-0412-02");
    EXPECT_EQ(saved["address"].value("value", ""), "Filiaal 7\n" + longLine) << saved["address"].dump().substr(0, 200);
    EXPECT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
  });
}

// Orders stored with odd values (a number where a text belongs, a list
// where an object belongs, "", "--", null, missing fields) are listed, each
// opens in its viewer and in its editor, and a save without a change
// leaves every field the user did not touch as it was stored.
TEST_P(ShopOrdersProgramGtkTest, OrdersWithOddStoredValuesOpenAndKeepTheirValues) {
  const fake::Json odd[] = {
      {{"name", 12345}, {"address", {"Marktstraat 1", "Centrum"}}, {"reference", nullptr}, {"userName", 7},
       {"createdAt", nullptr}},
      {{"name", ""}, {"address", "--"}, {"reference", 42}, {"userName", nullptr}, {"productionPath", {{"a", 1}}},
       {"createdAt", "--"}},
      {{"name", "--"}, {"address", nullptr}, {"createdAt", {2026, 1}}},
      {{"name", "Odd 4"}, {"address", {{"value", 42}}}, {"reference", {"PO", 1}}, {"orderId", 9}, {"createdAt", ""}},
      {{"name", nullptr}, {"address", {{"value", nullptr}}}, {"reference", ""}, {"productionPath", nullptr},
       {"createdAt", 99999999999999999}},
  };
  std::vector<std::int64_t> ids;
  for (const auto& values : odd) {
    fake::Json cart{{"customerId", customer}, {"active", true}, {"version", 1},
                    {"createdAt", "2026-01-23T10:00:00.000Z"}, {"finalized", true}, {"processed", true},
                    {"userId", order("Order 2026-0412-01")["userId"]}};
    cart.update(values);
    ids.push_back(records.seed("TavrixShopCart", std::move(cart))["id"].get<std::int64_t>());
  }
  const auto storedOdd = [&] {
    std::vector<fake::Json> out;
    for (const auto id : ids) out.push_back(records.find("TavrixShopCart", id).value_or(fake::Json()));
    return out;
  };
  const auto before = storedOdd();
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    clickText(window, t("Management", "Beheer"));
    pause(800);
    clickText(window, t("Webshop orders", "Webwinkel orders"));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("7 Shop orders", "7 Webwinkel orders")) && tables(window).size() == 1; }))
        << shownTexts(window);
    pause(1500);
    settleForPicture(300);
    shoot(window, "odd-list");
    const std::string caption = t("Webshop order '", "Webwinkel order '");
    const auto captionShown = [&] {
      for (auto* l : find<Gtk::Label>(window)) {
        if (visible(*l) && std::string(l->get_text()).starts_with(caption)) return true;
      }
      return false;
    };
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE("row " + std::to_string(i));
      // The viewer, through the row's info button.
      auto* list = tables(window)[0];
      clickAt(*list, 1, Point{list->get_allocated_width() - 34, row(i).second});
      ASSERT_TRUE(waitFor(captionShown)) << shownTexts(window);
      pause(800);
      clickText(window, t("CLOSE", "SLUITEN"));
      ASSERT_TRUE(waitFor([&] { return !captionShown(); })) << shownTexts(window);
      pause(800);
      // The editor, saved as it opened: the info button's row is the one
      // selected, else the row is selected by a click.
      ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Webshop orders", "Webwinkel orders")));
      pause(800);
      if (!shows(window, t("Edit", "Bewerken"))) {
        pressKey(window, GDK_KEY_Escape);
        pause(800);
        clickAt(*tables(window)[0], 1, row(i));
        pause(1000);
        ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Webshop orders", "Webwinkel orders")));
        pause(800);
      }
      ASSERT_NO_FATAL_FAILURE(clickText(window, t("Edit", "Bewerken")));
      ASSERT_TRUE(waitFor([&] { return shows(window, t("SAVE", "OPSLAAN")); })) << shownTexts(window);
      pause(1000);
      if (i == 0) {
        settleForPicture(300);
        shoot(window, "odd-editor");
      }
      clickText(window, t("SAVE", "OPSLAAN"));
      ASSERT_TRUE(waitFor([&] { return !shows(window, t("SAVE", "OPSLAAN")); })) << "the editor closed";
      ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
      pause(1000);
    }
  });
  const auto after = storedOdd();
  // A null field may be written back as no field at all: both are none.
  const char* kept[] = {"name", "address", "reference", "userName", "productionPath", "orderId", "finalized", "processed"};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    for (const char* field : kept) {
      EXPECT_EQ(after[i].value(field, fake::Json()), before[i].value(field, fake::Json()))
          << "order " << i << " field " << field << ": " << after[i].dump();
    }
  }
}

// An order stored with a delivery address of ten thousand characters on
// one line opens in its editor within the window: its fields and its Save
// stand in sight, its texts read in both looks (the theme switched with it
// open), and a save keeps the address as it was stored.
TEST_P(ShopOrdersProgramGtkTest, AnOrderWithAVeryLongAddressOpensItsEditorWithinTheWindow) {
  const std::string address = std::string(9998, 'A') + "-5";
  records.change("TavrixShopCart", order("Order 2026-0412-02")["id"].get<std::int64_t>(),
                 [&](fake::Json& cart) { cart["address"] = {{"value", address}}; });
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openTheOrders(window));
    clickAt(*tables(window)[0], 1, row(1));
    pause(1200);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Webshop orders", "Webwinkel orders")));
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickText(window, t("Edit", "Bewerken")));
    const std::string save = t("SAVE", "OPSLAAN");
    ASSERT_TRUE(waitFor([&] { return shows(window, save) || shows(window, t("CANCEL", "ANNULEREN")); })) << shownTexts(window);
    pause(1500);
    settleForPicture(300);
    shoot(window, "long-address-editor");
    const auto withinWindow = [&](const std::string& text) {
      Gtk::Label* l = label(window, text);
      if (l == nullptr) return false;
      const auto at = placeOf(window, *l);
      return at.x >= 0 && at.x + at.width <= window.get_allocated_width();
    };
    EXPECT_TRUE(withinWindow(save)) << "Save in sight: " << shownTexts(window);
    for (const char* field : {"Reference", "Send mail after processing"}) {
      const std::string shown = dutch() ? (std::string(field) == "Reference" ? "Referentie" : "Stuur mail na verwerking") : field;
      EXPECT_TRUE(withinWindow(shown)) << shown << " in sight: " << shownTexts(window);
    }
    // The editor's texts read, in the look it opened in and, with the editor
    // open, in the other one, where it stays within the window.
    const auto editorReads = [&](bool dark, const char* when) {
      std::vector<shown_readings::Shown> editor;
      for (const auto& r : shown_readings::of(window, dark)) {
        if (r.at.x >= window.get_allocated_width() / 2) editor.push_back(r);
      }
      EXPECT_EQ(shown_readings::faults(editor), "") << "the editor's texts that do not read " << when;
    };
    const bool dark = std::string(GetParam().mode) == "dark";
    editorReads(dark, "as it opened");
    clickAt(window, 1, Point{window.get_allocated_width() - 24, barMiddle(window)});
    pause(1500);
    settleForPicture(300);
    shoot(window, "long-address-editor-switched");
    EXPECT_TRUE(withinWindow(save)) << "Save in sight after the switch: " << shownTexts(window);
    editorReads(!dark, "after the switch");
    ASSERT_TRUE(shows(window, save)) << shownTexts(window);
    clickText(window, save);
    ASSERT_TRUE(waitFor([&] { return !shows(window, save); })) << "the editor closed";
    ASSERT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
    EXPECT_EQ(order("Order 2026-0412-02")["address"].value("value", std::string()), address);
  });
}

// An order's viewer by keyboard: Tab reaches the info button of the first
// row, Space opens the viewer, which takes the focus, and Escape closes it,
// giving the focus back to the button; nothing is locked or stored.
TEST_P(ShopOrdersProgramGtkTest, AnOrdersViewerOpensAndClosesByKeyboard) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openTheOrders(window));
    std::string before;
    for (const auto& c : records.records("TavrixShopCart")) before += c.dump();
    auto* list = tables(window)[0];
    int lx = 0, ly = 0;
    ASSERT_TRUE(list->translate_coordinates(window, list->get_allocated_width() - 34, row(0).second, lx, ly));
    const auto isInfo = [&](Gtk::Widget& w) { return &w != list && tab_walk::covers(window, w, lx, ly); };
    Gtk::Widget* info = tab_walk::tabTo(window, isInfo, 150);
    ASSERT_NE(info, nullptr) << "Tab does not reach the first row's info button";
    tab_walk::settle(window);
    shoot(window, "keys-info");
    pressKey(window, GDK_KEY_space);
    const std::string caption = t("Webshop order '", "Webwinkel order '");
    const auto viewerOpen = [&] {
      for (auto* l : find<Gtk::Label>(window)) {
        if (visible(*l) && std::string(l->get_text()).starts_with(caption)) return true;
      }
      return false;
    };
    ASSERT_TRUE(waitFor(viewerOpen)) << "Space does not open the viewer: " << shownTexts(window);
    pause(800);
    shoot(window, "keys-viewer");
    Gtk::Widget* focus = window.get_focus();
    // In the panel at the right: the middle of the focused control lies in
    // the window's right half.
    ASSERT_TRUE(focus != nullptr &&
                placeOf(window, *focus).x + placeOf(window, *focus).width / 2 > window.get_allocated_width() / 2)
        << "the viewer does not take the focus: " << tab_walk::focusName(window);
    pressKey(window, GDK_KEY_Escape);
    EXPECT_TRUE(waitFor([&] { return !viewerOpen(); })) << "Escape does not close the viewer";
    tab_walk::settle(window);
    shoot(window, "keys-viewer-escaped");
    // The keyboard is back on the row's info button (made anew where the
    // viewer's panel hid its cell meanwhile).
    Gtk::Widget* back = window.get_focus();
    EXPECT_TRUE(back != nullptr && back != list && tab_walk::covers(window, *back, lx, ly))
        << "the focus does not come back to the row's info button: " << tab_walk::focusName(window);
    EXPECT_TRUE(locks.locks().empty());
    std::string after;
    for (const auto& c : records.records("TavrixShopCart")) after += c.dump();
    EXPECT_EQ(after, before) << "the viewer stored nothing";
  });
}

// A selected order that a filter change hides is no longer selected: the
// drawer offers no Edit for it, and nothing is locked.
TEST_P(ShopOrdersProgramGtkTest, AnOrderTheFiltersHideIsNoLongerSelected) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openTheOrders(window));
    clickAt(*tables(window)[0], 1, row(1));
    pause(1200);
    // The processed orders give way to those still to process.
    ASSERT_NO_FATAL_FAILURE(tick(window, t("Processed: ", "Verwerkt: ")));
    pause(1200);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("2 Shop orders", "2 Webwinkel orders")); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(clickMenuButton(window, t("Webshop orders", "Webwinkel orders")));
    pause(800);
    shoot(window, "hidden-selection");
    EXPECT_FALSE(shows(window, t("Edit", "Bewerken"))) << shownTexts(window);
    if (shows(window, t("Edit", "Bewerken"))) {
      clickText(window, t("Edit", "Bewerken"));
      pause(1500);
    }
    EXPECT_TRUE(locks.locks().empty()) << "a hidden order was locked";
    EXPECT_FALSE(shows(window, t("SAVE", "OPSLAAN"))) << "a hidden order's editor opened";
  });
}

// Signed in, the processor opened: the shop-specific sheet chosen through
// the file picker fills the media folder and the column fields, and a
// template of the service's list completes the form.
void ShopOrdersProgramGtkTest::chooseTheSheetAndATemplate(Gtk::Window& window) {
  ASSERT_NO_FATAL_FAILURE(openProcessor(window));
  ASSERT_TRUE(waitFor([&] {
    return shows(window, t("Shop-specific", "Winkel-specifiek")) && shows(window, t("Zipcode", "Postcode"));
  })) << shownTexts(window);
  pause(1500);
  shoot(window, "processor");
  EXPECT_TRUE(shows(window, t("Imposition template", "Impositie template"))) << shownTexts(window);
  // The shop-specific sheet through the file picker.
  Gtk::Widget* browse = besideTheField(window, t("Shop-specific", "Winkel-specifiek"), t("Browse", "Bladeren"));
  ASSERT_NE(browse, nullptr) << "no browse button beside the sheet";
  clickAt(*browse);
  // The picker's folders, then its files: Orders' sub-folders through its
  // row's button, the week, its sheet.
  ASSERT_TRUE(waitFor([&] { return !tables(window).empty(); })) << shownTexts(window);
  pause(1500);
  auto* folders = tables(window)[0];
  clickAt(*folders, 1, Point{folders->get_allocated_width() - 30, row(1).second});
  pause(1500);
  folders = tables(window)[0];
  clickAt(*folders, 1, row(0));
  ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the week's files";
  pause(1000);
  auto* files = tables(window)[1];
  clickAt(*files, 1, row(1));
  settleForPicture(1000);
  shoot(window, "picker");
  clickText(window, t("APPLY", "TOEPASSEN"));
  // The sheet's columns fill the column fields, its folder's media folder
  // the media field.
  ASSERT_TRUE(waitFor([&] { return shows(window, "Orders/Week 12/winkels.csv") && shows(window, "E: Postcode"); }))
      << shownTexts(window);
  EXPECT_TRUE(shows(window, "Orders/Week 12/media/")) << shownTexts(window);
  // A template of the service's list.
  Gtk::Label* templateLabel = rightmost(window, t("Imposition template", "Impositie template"));
  ASSERT_NE(templateLabel, nullptr);
  Gtk::Widget* templates = rightOf(window, *templateLabel);
  ASSERT_NE(templates, nullptr) << "no list beside the template";
  clickAt(*templates);
  ASSERT_NO_FATAL_FAILURE(clickAnywhere("A4 1-up"));
  settleForPicture(800);
  shoot(window, "sheet");
}

void ShopOrdersProgramGtkTest::processWithOrderNumber(Gtk::Window& window, const std::string& number) {
  ASSERT_NO_FATAL_FAILURE(chooseTheSheetAndATemplate(window));
  scrollAt(window, 10, false, Point{640, 500});
  pause(800);
  Gtk::Entry* field = entryBeside(window, t("Order number", "Ordernummer"));
  ASSERT_NE(field, nullptr) << shownTexts(window);
  clickAt(*field);
  ASSERT_TRUE(waitFor([&] { return field->has_focus(); })) << "the order number takes the keyboard";
  pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
  Gtk::Clipboard::get()->set_text(number.substr(0, number.size() - 2));
  pressKey(window, GDK_KEY_v, GDK_CONTROL_MASK);
  typeText(window, number.substr(number.size() - 2));
  clickText(window, t("PROCESS", "VERWERKEN"));
  ASSERT_TRUE(waitFor([&] { return shows(window, "Ready") && shows(window, "DOWNLOAD"); })) << shownTexts(window);
  ASSERT_EQ(orders.runs.size(), 1u);
  EXPECT_NE(orders.runs.front().dump().find("\"" + number + "\""), std::string::npos)
      << orders.runs.front().dump().substr(0, 400);
}

// The simple order processor in the edition that offers it, as the root
// user working as its customer: the shop sheet chosen through the file
// picker fills the media folder and the column fields, a template of the
// service's list completes the form, and Process shows the service's
// talkbacks on the output page and offers the output to download.
TEST_P(ShopOrdersProgramGtkTest, TheSimpleOrderProcessorRunsOnASheet) {
  seedProcessorDemo();
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(chooseTheSheetAndATemplate(window));
    // An order number typed and Process pressed at once, while the field
    // is still being edited: the run takes the number typed.
    scrollAt(window, 10, false, Point{640, 500});
    pause(800);
    Gtk::Entry* number = entryBeside(window, t("Order number", "Ordernummer"));
    ASSERT_NE(number, nullptr) << shownTexts(window);
    clickAt(*number);
    ASSERT_TRUE(waitFor([&] { return number->has_focus(); })) << "the order number takes the keyboard";
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, "PO--77");
    EXPECT_TRUE(editorEntry(window, "PO--77") != nullptr) << "what was typed stays in the field" << shownTexts(window);
    settleForPicture(300);
    shoot(window, "order-number-typed");
    // The run: the service's talkbacks on the output page, then the output
    // to download.
    clickText(window, t("PROCESS", "VERWERKEN"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Ready") && shows(window, "DOWNLOAD"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, "Reading spreadsheet") && shows(window, "Sheet 2")) << shownTexts(window);
    ASSERT_EQ(orders.runs.size(), 1u);
    const auto& sent = orders.runs.front();
    EXPECT_NE(sent.dump().find("\"PO--77\""), std::string::npos) << sent.dump();
    EXPECT_NE(sent.dump().find("E: Postcode"), std::string::npos) << sent.dump();
    settleForPicture(300);
    shoot(window, "processor-output");
  });
}

// Odd order numbers reach the run as they were typed: ten thousand
// characters, twenty digits, a negative number.
TEST_P(ShopOrdersProgramGtkTest, ALongOrderNumberIsSentAsTyped) {
  seedProcessorDemo();
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(processWithOrderNumber(window, std::string(9998, 'N') + "-5"));
  });
}

TEST_P(ShopOrdersProgramGtkTest, ANumericOrderNumberIsSentAsTyped) {
  seedProcessorDemo();
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(processWithOrderNumber(window, "-12345678901234567890"));
  });
}

// A sheet the processor refuses is refused in the language in use: a PDF
// chosen as the shop-specific sheet is "not a spreadsheet" at its field,
// and after a switch of the bar's language the same refusal speaks the
// other language, and goes on doing so in the other theme.
TEST_P(ShopOrdersProgramGtkTest, ASheetRefusalFollowsTheLanguage) {
  seedProcessorDemo();
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openProcessor(window));
    const std::string field = t("Shop-specific", "Winkel-specifiek");
    ASSERT_TRUE(waitFor([&] { return shows(window, field); })) << shownTexts(window);
    pause(1500);
    Gtk::Widget* browse = besideTheField(window, field, t("Browse", "Bladeren"));
    ASSERT_NE(browse, nullptr) << "no browse button beside the sheet";
    clickAt(*browse);
    // The folder "Imposition" first among the root folders; its PDF.
    ASSERT_NO_FATAL_FAILURE(pickTheFirstFoldersFirstFile(window));
    const std::string refused = t("This is not a spreadsheet", "Dit is geen spreadsheet");
    const std::string switched = t("Dit is geen spreadsheet", "This is not a spreadsheet");
    ASSERT_TRUE(waitFor([&] { return shows(window, refused); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "refused");
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "English" : "Nederlands", dutch() ? "Nederlands" : "English"));
    EXPECT_TRUE(waitFor([&] { return shows(window, switched) && !shows(window, refused); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "refused-switched");
    // The other theme (the bar's last control) keeps the refusal as it is.
    clickAt(window, 1, Point{window.get_allocated_width() - 24, 40});
    pause(1200);
    EXPECT_TRUE(waitFor([&] { return shows(window, switched) && !shows(window, refused); })) << shownTexts(window);
    settleForPicture(600);
    shoot(window, "refused-theme");
  });
}

// The processor's file picker reads in the look it opens in: the texts,
// hints and icons of its head (its search field among them, disabled while
// the folders hold the focus) and those of its enabled controls below (the
// icons of Cancel and Apply on the footer's grey among them) stand out from
// their grounds, as opened and with a folder's file chosen.
TEST_P(ShopOrdersProgramGtkTest, TheProcessorsFilePickerReads) {
  seedProcessorDemo();
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openProcessor(window));
    const std::string field = t("Shop-specific", "Winkel-specifiek");
    ASSERT_TRUE(waitFor([&] { return shows(window, field); })) << shownTexts(window);
    pause(1500);
    Gtk::Widget* browse = besideTheField(window, field, t("Browse", "Bladeren"));
    ASSERT_NE(browse, nullptr) << "no browse button beside the sheet";
    clickAt(*browse);
    const std::string title = t("Select a file", "Selecteer een bestand");
    ASSERT_TRUE(waitFor([&] { return !tables(window).empty() && label(window, title) != nullptr; })) << shownTexts(window);
    pause(1500);
    const bool dark = std::string(GetParam().mode) == "dark";
    // The dialog's head, down to below its title, with its disabled
    // controls; the rest of the dialog, its enabled controls.
    const auto unreadInDialog = [&] {
      waitForDrawnFrame(window);
      Gtk::Label* heading = label(window, title);
      Gtk::Widget* card = heading != nullptr ? surfaceOf(*heading) : nullptr;
      if (card == nullptr) return std::string("no dialog");
      const auto area = placeOf(window, *card);
      const auto named = placeOf(window, *heading);
      const double headEnd = named.y + named.height + 16;
      const auto within = [&](const shown_readings::Shown& shown, bool head) {
        const double x = shown.at.x + shown.at.width / 2, y = shown.at.y + shown.at.height / 2;
        return x >= area.x && x < area.x + area.width && y < area.y + area.height && y >= area.y &&
               (y < headEnd) == head;
      };
      std::vector<shown_readings::Shown> inside;
      for (const auto& shown : shown_readings::of(window, dark, shown_readings::Reach::everything)) {
        if (within(shown, true)) inside.push_back(shown);
      }
      for (const auto& shown : shown_readings::of(window, dark, shown_readings::Reach::enabledShown)) {
        if (within(shown, false)) inside.push_back(shown);
      }
      return shown_readings::faults(inside);
    };
    settleForPicture(600);
    shoot(window, "picker-read");
    EXPECT_EQ(unreadInDialog(), "") << "the picker as opened";
    // A folder's files, one of them chosen: the search field in use, Apply
    // enabled.
    clickAt(*tables(window)[0], 1, row(0));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2; })) << "the folder's files";
    pause(1000);
    clickAt(*tables(window)[1], 1, row(0));
    pause(1200);
    settleForPicture(600);
    shoot(window, "picker-read-files");
    EXPECT_EQ(unreadInDialog(), "") << "the picker with a folder's file chosen";
  });
}

// The processor's imposition template file offers the file's content: the
// template chosen through the file picker in the folder "Imposition", the
// content icon beside its link opens the PDF viewer in the tab's slide-out
// area with the template's one page; Close removes it.
TEST_P(ShopOrdersProgramGtkTest, TheTemplateFilesContentOpensInItsViewer) {
  seedProcessorDemo();
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openProcessor(window));
    const std::string field = t("Imposition template file", "Impositie template bestand");
    ASSERT_TRUE(waitFor([&] { return shows(window, field); })) << shownTexts(window);
    pause(1500);
    const auto besideTheTemplate = [&](const std::string& tooltip) { return besideTheField(window, field, tooltip); };
    // No template yet: no content to show.
    EXPECT_EQ(besideTheTemplate(t("Display file content", "Inhoud weergeven")), nullptr);
    Gtk::Widget* browse = besideTheTemplate(t("Browse", "Bladeren"));
    ASSERT_NE(browse, nullptr) << "no browse button beside the template file";
    clickAt(*browse);
    // The root folders by name: Imposition, Orders; the template in the first.
    ASSERT_NO_FATAL_FAILURE(pickTheFirstFoldersFirstFile(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Imposition/Poster A4 2x2.pdf"); })) << shownTexts(window);
    // The template file takes the place of the service's list.
    Gtk::Widget* content = nullptr;
    ASSERT_TRUE(waitFor([&] { return (content = besideTheTemplate(t("Display file content", "Inhoud weergeven"))); }))
        << "the content icon stays off";
    settleForPicture(600);
    shoot(window, "template-file");
    content = besideTheTemplate(t("Display file content", "Inhoud weergeven"));
    ASSERT_NE(content, nullptr) << shownTexts(window);
    clickAt(*content);
    // The PDF viewer with the template's page, under its caption.
    const auto pages = [&]() -> long {
      long found = -1;
      for (auto* top : Gtk::Window::list_toplevels()) {
        for (auto* host : find<engine::view::gtk::ViewHost>(*top)) {
          std::function<void(engine::view::Element&)> visit = [&](engine::view::Element& e) {
            if (const auto* v = dynamic_cast<const engine::view::PictureViewView*>(&e.view())) {
              found = static_cast<long>(v->params.pages.size());
            }
            e.visitChildren(visit);
          };
          if (auto* root = host->owner().rootElement()) visit(*root);
        }
      }
      return found;
    };
    const auto shownAnywhere = [&](const std::string& text) {
      for (auto* top : Gtk::Window::list_toplevels()) {
        if (top->get_mapped() && shows(*top, text)) return true;
      }
      return false;
    };
    ASSERT_TRUE(waitFor([&] { return pages() == 1; })) << pages() << " pages; " << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return shownAnywhere(t("File", "Bestand") + " 'Poster A4 2x2.pdf'"); }))
        << shownTexts(window);
    settleForPicture(1200);
    shoot(window, "template-content");
    ASSERT_NO_FATAL_FAILURE(clickAnywhere(t("CLOSE", "SLUITEN")));
    EXPECT_TRUE(waitFor([&] { return pages() < 0; })) << "Close removes the viewer";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ShopOrdersProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
