// The web shop, the shop cart and its finalisation in the program, signed in
// to the fake service with the development service's shop, driven through
// the display server: the drawer's entry opens the shop, its menu button
// the masonry of its folders, a folder's tiles show with their pictures, a
// tile's cart button puts the item into the cart; the cart opens from the
// desktop's drawer, "Place order" opens the finalisation beside the lines
// with the user's shop's address proposed; the reference is typed, the
// confirmation ticked with the keyboard, and "Place order" finalises the
// cart on the service. A store kit's trunk order opens from its tile, shows
// its sets in panels and stores one cart line with an amount per file. In
// English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/mixins/root_context.h"
#include "core/services/file_io.h"
#include "core/text/text.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/shown_readings.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/engine/view_gtk/shown_contrast.h"
#include "tests/support/fake_service/fake_shop.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_users.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ShopProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-shop-"); }

  ShopProgramGtkTest() : ProgramWalk("shop") {
    seedMaker();
    const auto content = fake::seedDemoContent(records, storage, customer);
    fake::seedFileSystemDemoTree(records, storage, customer, content);
    fake::seedShopDemo(records, customer);
    // Four ranges more, each a block of its own: six blocks, three columns.
    std::int64_t shopFolder = 0;
    for (const auto& folder : records.records("TavrixFolder")) {
      if (folder.value("customerId", 0) == customer && folder.value("name", "") == "Shop") shopFolder = folder["id"];
    }
    for (int i = 1; i <= 4; ++i) {
      const auto range = records.seedFolder(customer, "Range " + std::to_string(i), shopFolder)["id"];
      const auto items = records.seedFolder(customer, "Range items " + std::to_string(i), range)["id"];
      records.seed("TavrixFile", {{"customerId", customer}, {"name", "Range card " + std::to_string(i) + ".pdf"},
                                  {"active", true}, {"version", 1}, {"createdAt", "2026-01-05T10:00:00.000Z"},
                                  {"parentId", items}});
    }
    fake::seedShopPictures(records, storage, customer);
  }

  std::string text(const char* english, const char* dutchText) const { return dutch() ? dutchText : english; }
  // Signs in and opens the web shop from the desktop's drawer; its shop
  // folder lists its own files.
  void openShop(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string webshop = text("Webshop", "Webwinkel");
    ASSERT_TRUE(waitFor([&] { return shows(window, webshop); })) << shownTexts(window);
    clickText(window, webshop);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Flyer A5"); })) << shownTexts(window);
    pause(800);
  }

  // The menu button left of the application's caption.
  void clickMenuButtonOf(Gtk::Window& window, const std::string& caption) {
    Gtk::Label* label = rightmost(window, caption);
    ASSERT_NE(label, nullptr) << caption;
    int x = 0, y = 0;
    label->translate_coordinates(window, 0, 0, x, y);
    clickAt(window, 1, Point{x - 28, y + label->get_allocated_height() / 2});
  }
  // The shown label whose text ends with the text (a bulleted entry).
  static Gtk::Label* endingWith(Gtk::Window& window, const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      const std::string shown = l->get_text();
      if (visible(*l) && shown.size() >= text.size() && shown.compare(shown.size() - text.size(), text.size(), text) == 0)
        return l;
    }
    return nullptr;
  }
  // Clicks the shown text in any case (buttons show their labels in capitals),
  // near its left edge: the edition's corner links lie over the right end of
  // the bottom row.
  static void clickFolded(Gtk::Window& window, const std::string& text) {
    auto fold = [](std::string t) {
      for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return t;
    };
    Gtk::Label* found = nullptr;
    int foundX = -1;
    ASSERT_TRUE(waitFor([&] {
      for (auto* l : find<Gtk::Label>(window)) {
        if (!visible(*l) || fold(l->get_text()) != fold(text)) continue;
        int x = 0, y = 0;
        l->translate_coordinates(window, 0, 0, x, y);
        if (x > foundX) found = l, foundX = x;
      }
      return found != nullptr;
    })) << "no " << text << " in " << shownTexts(window);
    pause(300);
    clickAt(*found, 1, Point{4, found->get_allocated_height() / 2});
  }
  // The shown widget above all others at the point: the last of the
  // window's widgets, in the order they are drawn, whose place holds it.
  static Gtk::Widget* topmostAt(Gtk::Window& window, double x, double y) {
    Gtk::Widget* top = nullptr;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!visible(*w)) continue;
      const auto at = placeOf(window, *w);
      if (x >= at.x && x < at.x + at.width && y >= at.y && y < at.y + at.height) top = w;
    }
    return top;
  }
  // The button of the caption (in any case) lies free: at its centre and
  // just inside each of its corners the widget on top is its own.
  void expectUncovered(Gtk::Window& window, const std::string& caption) {
    Gtk::Label* shown = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* l : find<Gtk::Label>(window)) {
        if (visible(*l) && text::toLower(std::string(l->get_text())) == text::toLower(caption)) shown = l;
      }
      return shown != nullptr;
    })) << "no " << caption << " in " << shownTexts(window);
    Gtk::Widget* button = shown;
    while (button->get_parent() != nullptr && !button->get_can_focus()) button = button->get_parent();
    ASSERT_TRUE(button->get_can_focus()) << caption << " is no button";
    const auto at = placeOf(window, *button);
    for (const auto& [x, y] : {std::pair{at.x + at.width / 2, at.y + at.height / 2}, {at.x + 3, at.y + 3},
                               {at.x + at.width - 4, at.y + 3}, {at.x + 3, at.y + at.height - 4},
                               {at.x + at.width - 4, at.y + at.height - 4}}) {
      Gtk::Widget* top = topmostAt(window, x, y);
      EXPECT_TRUE(top != nullptr && (top == button || top->is_ancestor(*button)))
          << caption << " is covered at " << x << "," << y << " by "
          << (top ? G_OBJECT_TYPE_NAME(top->gobj()) : "nothing");
    }
  }
  // Waits for the finalisation, with the address of the user's own shop.
  void awaitFinalisation(Gtk::Window& window, Gtk::TextView*& address) {
    ASSERT_TRUE(waitFor([&] { return shows(window, text("Finalize shop order", "Bestelling afronden")); }))
        << shownTexts(window);
    ASSERT_TRUE(waitFor([&] {
      address = rightmostOf<Gtk::TextView>(window);
      return address != nullptr && textOf(*address).find("Oudegracht 158") != std::string::npos;
    })) << "the user's shop's address is proposed";
  }
  // The customer's cart as the service holds it once it is finalized.
  std::optional<fake::Json> finalizedCart() const {
    for (const auto& c : records.records("TavrixShopCart")) {
      if (c.value("customerId", 0) == customer && c.value("finalized", false)) return c;
    }
    return std::nullopt;
  }
  std::vector<fake::Json> cartLines() const {
    std::vector<fake::Json> out;
    for (const auto& line : records.records("TavrixShopCartItem")) {
      if (line.value("customerId", 0) == customer) out.push_back(line);
    }
    return out;
  }
  // The rightmost shown widget of the type (the slide-out is at the right).
  template <class W>
  static W* rightmostOf(Gtk::Window& window) {
    W* found = nullptr;
    int foundX = -1;
    for (auto* w : find<W>(window)) {
      if (!visible(*w)) continue;
      int x = 0, y = 0;
      w->translate_coordinates(window, 0, 0, x, y);
      if (x > foundX) found = w, foundX = x;
    }
    return found;
  }
  static std::string textOf(Gtk::TextView& view) { return view.get_buffer()->get_text(); }

  // Opens the web shop's flyers and puts the flyer into the cart.
  void putAFlyerIntoTheCart(Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(openShop(window));
    const std::string webshop = text("Webshop", "Webwinkel");
    ASSERT_NO_FATAL_FAILURE(clickMenuButtonOf(window, webshop));
    ASSERT_TRUE(waitFor([&] { return endingWith(window, "Flyers") != nullptr; })) << shownTexts(window);
    pause(500);
    clickAt(*endingWith(window, "Flyers"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Flyers") && shows(window, "1 Item"); })) << shownTexts(window);
    pause(1000);
    clickAt(window, 1, Point{window.get_allocated_width() * 2 / 3, window.get_allocated_height() * 2 / 3});
    pause(800);
    const std::string addToCart = text("Add to shop cart", "Toevoegen aan winkelwagen");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, addToCart) != nullptr; })) << "no cart button on the tile";
    clickAt(*withTooltip(window, addToCart));
    ASSERT_TRUE(waitFor([&] { return cartLines().size() == 1; })) << "the item is in the cart";
  }
  // Opens the cart from the desktop's drawer, with its flyer line.
  void openTheCart(Gtk::Window& window) {
    clickAt(window, 1, Point{28, 40});
    clickText(window, text("Shop cart", "Winkelwagen"));
    ASSERT_TRUE(waitFor([&] { return endingWith(window, "Flyer A5") != nullptr; })) << shownTexts(window);
    pause(1000);
  }
  // The stepper's plus: the button right of the flyer line's amount.
  void findTheLinesPlus(Gtk::Window& window, Gtk::Button*& plus) {
    const auto name = placeOf(window, *endingWith(window, "Flyer A5"));
    Gtk::Label* shown = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      const std::string digits = l->get_text();
      if (visible(*l) && std::abs(placeOf(window, *l).y - name.y) < 30 && !digits.empty() &&
          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        shown = l;
    }
    ASSERT_NE(shown, nullptr) << "the line's amount: " << shownTexts(window);
    const auto at = placeOf(window, *shown);
    plus = nullptr;
    int plusX = 1 << 30;
    for (auto* b : find<Gtk::Button>(window)) {
      if (!visible(*b)) continue;
      const auto place = placeOf(window, *b);
      if (place.x > at.x + at.width && place.x < plusX && std::abs(place.y + place.height / 2 - (at.y + at.height / 2)) < 20)
        plus = b, plusX = place.x;
    }
    ASSERT_NE(plus, nullptr) << "the stepper's plus";
  }
  int cartLineUpdates() const {
    int n = 0;
    for (const auto& call : service.calls()) {
      if (call.path.find("ShopCartItem") != std::string::npos && call.body.find("update") != std::string::npos) ++n;
    }
    return n;
  }
  std::int64_t cartLineAmount() const {
    const auto lines = cartLines();
    return lines.empty() ? 0 : lines.front().value("amount", std::int64_t{0});
  }

  void placeWithOddFields(Gtk::Window& window, const std::string& reference, const std::string& address);

  fake::FakeShop shop{service, records};
};

TEST_P(ShopProgramGtkTest, AnItemGoesFromTheShopThroughTheCartIntoAFinalizedOrder) {
  runProgram({}, [&](Gtk::Window& window) {
    const std::string webshop = text("Webshop", "Webwinkel");
    ASSERT_NO_FATAL_FAILURE(openShop(window));
    // The shop's own drawer: the masonry of its folder blocks.
    ASSERT_NO_FATAL_FAILURE(clickMenuButtonOf(window, webshop));
    ASSERT_TRUE(waitFor([&] { return endingWith(window, "Flyers") != nullptr && shows(window, "Displays"); }))
        << shownTexts(window);
    pause(500);
    shoot(window, "masonry");
    {
      // The drawer is 240 pixels wide for each of its three columns: the
      // third column's entries show in full and are pressed like the others.
      Gtk::Label* far = endingWith(window, "Range items 2");
      ASSERT_NE(far, nullptr) << shownTexts(window);
      const auto at = placeOf(window, *far);
      EXPECT_GE(at.x, 480) << "in the third column";
      EXPECT_LE(at.x + at.width, 720) << "within the drawer";
      clickAt(*far);
      ASSERT_TRUE(waitFor([&] { return shows(window, "Range card 2"); })) << shownTexts(window);
      pause(800);
      // The drawer stays open after navigating; it covers the menu button.
      ASSERT_NE(endingWith(window, "Flyers"), nullptr) << "the drawer closed: " << shownTexts(window);
    }
    clickAt(*endingWith(window, "Flyers"));
    // The folder path names the folder once its files are listed.
    ASSERT_TRUE(waitFor([&] { return shows(window, "Flyers") && shows(window, "1 Item"); })) << shownTexts(window);
    pause(1000);
    // A click beside the drawer closes it.
    clickAt(window, 1, Point{window.get_allocated_width() * 2 / 3, window.get_allocated_height() * 2 / 3});
    pause(800);
    shoot(window, "tiles");
    const std::string addToCart = text("Add to shop cart", "Toevoegen aan winkelwagen");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, addToCart) != nullptr; })) << "no cart button on the tile";
    clickAt(*withTooltip(window, addToCart));
    ASSERT_TRUE(waitFor([&] { return cartLines().size() == 1; })) << "the item is in the cart";

    // The cart, from the desktop's drawer.
    clickAt(window, 1, Point{28, 40});
    const std::string cart = text("Shop cart", "Winkelwagen");
    clickText(window, cart);
    ASSERT_TRUE(waitFor([&] { return endingWith(window, "Flyer A5") != nullptr; })) << shownTexts(window);
    pause(800);
    shoot(window, "cart");
    {
      // The lines' panel follows the look: light grey, and dark grey in the
      // dark, where the lines' texts are light.
      int ox = 0, oy = 0;
      window.get_window()->get_origin(ox, oy);
      const std::uint32_t panel = screenPixels(ox + window.get_allocated_width() / 2, oy + 500, 1, 1).at(0);
      const unsigned green = (panel >> 8) & 0xFF;
      if (std::string(GetParam().mode) == "dark") {
        EXPECT_LT(green, 0x60u) << std::hex << panel;
      } else {
        EXPECT_GT(green, 0xC8u) << std::hex << panel;
      }
    }
    ASSERT_NO_FATAL_FAILURE(expectUncovered(window, text("Place order", "Plaats bestelling")));
    clickFolded(window, text("Place order", "Plaats bestelling"));
    Gtk::TextView* address = nullptr;
    ASSERT_NO_FATAL_FAILURE(awaitFinalisation(window, address));
    EXPECT_NE(textOf(*address).find("3511 AZ Utrecht"), std::string::npos) << textOf(*address);
    pause(500);
    // The reference by keyboard; the confirmation with Space.
    Gtk::Entry* reference = rightmostOf<Gtk::Entry>(window);
    ASSERT_NE(reference, nullptr);
    clickAt(*reference);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == reference; }));
    typeText(window, "PO-2026-17");
    // The other language, chosen in the bar with the finalisation open: its
    // texts follow at once, the typed reference stays, and the thanks are
    // told in the language the order is placed in.
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "English" : "Nederlands"));
    const auto after = [&](const char* english, const char* dutchText) { return text(dutchText, english); };
    // The box right of its label; Space with the keyboard focus on it ticks it.
    const std::string confirmation = after("Yes, I confirm this order", "Ja, ik bevestig deze bestelling");
    ASSERT_TRUE(waitFor([&] { return shows(window, confirmation); })) << shownTexts(window);
    reference = rightmostOf<Gtk::Entry>(window);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(std::string(reference->get_text()), "PO-2026-17") << "the reference typed before stays";
    Gtk::Widget* confirm = rightOf(window, *label(window, confirmation));
    ASSERT_NE(confirm, nullptr) << "no check box";
    confirm->grab_focus();
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == confirm; }));
    pressKey(window, GDK_KEY_space);
    pause(500);
    shoot(window, "finalisation");
    clickFolded(window, after("Place order", "Plaats bestelling"));
    ASSERT_TRUE(waitFor([&] { return finalizedCart().has_value(); })) << "the cart is finalized on the service";
    {
      const fake::Json c = *finalizedCart();
      EXPECT_EQ(c.value("reference", ""), "PO-2026-17");
      EXPECT_NE(c["address"].dump().find("Oudegracht 158"), std::string::npos) << c["address"].dump();
    }
    EXPECT_TRUE(waitFor([&] { return showsPart(window, after("Thank you for your order.", "Bedankt voor uw bestelling.")); }))
        << shownTexts(window);
    // The slide-out closes a second later; the cart is back in its edit mode.
    EXPECT_TRUE(waitFor([&] { return !shows(window, after("Finalize shop order", "Bestelling afronden")); }));
    settleForPicture(500);
    shoot(window, "ordered");
  });
}

// The finalisation's reference and address replaced by what the user
// pastes or types (the theme switched in between), the box ticked and
// "Place order" pressed at once, while the address is still being edited:
// the order is stored with the two texts exactly as they were left in the
// fields.
void ShopProgramGtkTest::placeWithOddFields(Gtk::Window& window, const std::string& reference,
                                            const std::string& address) {
  ASSERT_NO_FATAL_FAILURE(putAFlyerIntoTheCart(window));
  ASSERT_NO_FATAL_FAILURE(openTheCart(window));
  clickFolded(window, text("Place order", "Plaats bestelling"));
  Gtk::TextView* shown = nullptr;
  ASSERT_NO_FATAL_FAILURE(awaitFinalisation(window, shown));
  pause(500);
  const auto replace = [&](Gtk::Widget& field, const std::string& typed) {
    clickAt(field);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == &field; }));
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    pressKey(window, GDK_KEY_Delete);
    if (typed.size() > 40) {
      Gtk::Clipboard::get()->set_text(typed.substr(0, typed.size() - 2));
      pressKey(window, GDK_KEY_v, GDK_CONTROL_MASK);
      typeText(window, typed.substr(typed.size() - 2));
    } else if (!typed.empty()) {
      typeText(window, typed);
    }
  };
  Gtk::Entry* referenceField = rightmostOf<Gtk::Entry>(window);
  ASSERT_NE(referenceField, nullptr);
  ASSERT_NO_FATAL_FAILURE(replace(*referenceField, reference));
  // The other theme, the bar's last control, with the reference typed: it
  // stays.
  clickAt(window, 1, Point{window.get_allocated_width() - 24, 40});
  pause(1200);
  referenceField = rightmostOf<Gtk::Entry>(window);
  ASSERT_NE(referenceField, nullptr);
  EXPECT_EQ(std::string(referenceField->get_text()), reference) << "the reference typed stays";
  shown = rightmostOf<Gtk::TextView>(window);
  ASSERT_NE(shown, nullptr);
  const std::string confirmation = text("Yes, I confirm this order", "Ja, ik bevestig deze bestelling");
  Gtk::Widget* confirm = rightOf(window, *label(window, confirmation));
  ASSERT_NE(confirm, nullptr) << "no check box";
  clickAt(*confirm);
  pause(500);
  ASSERT_NO_FATAL_FAILURE(replace(*shown, address));
  clickFolded(window, text("Place order", "Plaats bestelling"));
  ASSERT_TRUE(waitFor([&] { return finalizedCart().has_value(); })) << "the cart is finalized on the service";
  const fake::Json c = *finalizedCart();
  EXPECT_EQ(c.value("reference", std::string("(none)")), reference);
  EXPECT_EQ(c["address"].value("value", std::string("(none)")), address) << c["address"].dump().substr(0, 200);
  EXPECT_TRUE(waitFor([&] { return !shows(window, text("Finalize shop order", "Bestelling afronden")); }));
}

TEST_P(ShopProgramGtkTest, AnOrderKeepsALongReferenceAndAClearedAddress) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(placeWithOddFields(window, std::string(9998, 'R') + "-5", ""));
  });
}

TEST_P(ShopProgramGtkTest, AnOrderKeepsDashesAndTwentyDigitsAsTyped) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(placeWithOddFields(window, "--", "-12345678901234567890"));
  });
}

TEST_P(ShopProgramGtkTest, ATrunkOrderStoresOneLineWithAnAmountPerFileOfItsSets) {
  runProgram({}, [&](Gtk::Window& window) {
    const std::string webshop = text("Webshop", "Webwinkel");
    ASSERT_NO_FATAL_FAILURE(openShop(window));
    ASSERT_NO_FATAL_FAILURE(clickMenuButtonOf(window, webshop));
    ASSERT_TRUE(waitFor([&] { return endingWith(window, "Store kits") != nullptr; })) << shownTexts(window);
    pause(500);
    clickAt(*endingWith(window, "Store kits"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Store kit") && shows(window, "1 Item"); })) << shownTexts(window);
    pause(1000);
    clickAt(window, 1, Point{window.get_allocated_width() * 2 / 3, window.get_allocated_height() * 2 / 3});
    pause(800);
    // The tile's second cart button is its trunk order's (the first orders the item itself).
    const std::string addToCart = text("Add to shop cart", "Toevoegen aan winkelwagen");
    std::vector<Gtk::Widget*> buttons;
    ASSERT_TRUE(waitFor([&] {
      buttons.clear();
      for (auto* w : find<Gtk::Widget>(window)) {
        if (w->get_has_tooltip() && w->get_tooltip_text() == addToCart && visible(*w)) buttons.push_back(w);
      }
      return buttons.size() == 2;
    })) << "the item's and the trunk order's cart buttons";
    std::sort(buttons.begin(), buttons.end(),
              [&](Gtk::Widget* a, Gtk::Widget* b) { return placeOf(window, *a).y < placeOf(window, *b).y; });
    clickAt(*buttons.back());
    // The slide-out: a panel per set, each opening with a click on its title.
    ASSERT_TRUE(waitFor([&] { return shows(window, "Window set") && shows(window, "Counter set"); }))
        << shownTexts(window);
    pause(500);
    clickText(window, "Window set");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Window poster") && shows(window, "A poster for the shop window."); }))
        << shownTexts(window);
    pause(300);
    {
      // A table: the descriptions start on one line, and a line lies under
      // each row.
      const auto poster = placeOf(window, *label(window, "A poster for the shop window."));
      const auto strip = placeOf(window, *label(window, "A strip along the top of the window"));
      EXPECT_EQ(poster.x, strip.x) << "the names' column is as wide as the widest name";
      int lines = 0;
      for (auto* w : find<Gtk::Widget>(window)) {
        if (!visible(*w) || w->get_allocated_height() != 1 || w->get_allocated_width() < 300) continue;
        const auto at = placeOf(window, *w);
        if (at.y > poster.y + poster.height && at.y < strip.y) ++lines;
      }
      EXPECT_GE(lines, 1) << "a line between the rows";
    }
    // The set's files show their own thumbnails, fetched from the service.
    std::int64_t poster = 0;
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("name", "") == "Window poster.pdf") poster = f["id"].get<std::int64_t>();
    }
    EXPECT_TRUE(waitFor([&] {
      for (const auto& request : service.bodyRequests()) {
        if (request.path.find("thumbnails/" + std::to_string(poster) + "/") != std::string::npos) return true;
      }
      return false;
    })) << "the window poster's thumbnail";
    pause(800);
    shoot(window, "trunk-order");
    // An amount stepped up in one set outlasts its panel: opening the next
    // set closes it, and the order still takes the new amount.
    Gtk::Label* posterAmount = nullptr;
    const auto posterRow = placeOf(window, *label(window, "Window poster"));
    for (auto* l : find<Gtk::Label>(window)) {
      if (visible(*l) && l->get_text() == "2" && std::abs(placeOf(window, *l).y - posterRow.y) < 20) posterAmount = l;
    }
    ASSERT_NE(posterAmount, nullptr) << "the window poster's amount, 2";
    const auto amountAt = placeOf(window, *posterAmount);
    const Point plus{amountAt.x + amountAt.width / 2 + 33, amountAt.y + amountAt.height / 2};
    for (int i = 0; i < 2; ++i) {
      clickAt(window, 1, plus);
      pause(250);
    }
    ASSERT_TRUE(waitFor([&] { return shows(window, "4"); })) << "stepped to 4: " << shownTexts(window);
    clickText(window, "Counter set");
    ASSERT_TRUE(waitFor([&] { return shows(window, "A display for the counter") && !shows(window, "Window poster"); }))
        << shownTexts(window);
    pause(300);
    clickFolded(window, addToCart);
    ASSERT_TRUE(waitFor([&] {
      for (const auto& line : cartLines()) {
        if (line.value("trunk", false)) return true;
      }
      return false;
    })) << "one trunk line in the cart";
    for (const auto& line : cartLines()) {
      if (!line.value("trunk", false)) continue;
      EXPECT_EQ(line.at("amounts").size(), 3u) << line.at("amounts").dump();
      EXPECT_EQ(line.at("amounts").value(std::to_string(poster), 0), 4) << line.at("amounts").dump();
    }
    EXPECT_TRUE(waitFor([&] { return !shows(window, "Window set"); })) << "the slide-out closes";

    // The shop on another folder; the trunk line from the header's cart:
    // its buttons read on the white pop-up in both looks, and the line takes
    // the shop to its file's folder beside its order form.
    ASSERT_NO_FATAL_FAILURE(clickMenuButtonOf(window, webshop));
    ASSERT_TRUE(waitFor([&] { return endingWith(window, "Flyers") != nullptr; })) << shownTexts(window);
    pause(500);
    clickAt(*endingWith(window, "Flyers"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Flyer A5") && shows(window, "1 Item"); })) << shownTexts(window);
    pause(800);
    clickAt(window, 1, Point{window.get_allocated_width() * 2 / 3, window.get_allocated_height() * 2 / 3});
    pause(800);
    const std::string cart = text("Shop cart", "Winkelwagen");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, cart) != nullptr; })) << "no cart in the header";
    // The note of the line's adding goes first: it lies over the pop-up.
    const std::string added = text("Store kit added to shop cart", "Store kit toegevoegd aan winkelwagen");
    ASSERT_TRUE(waitFor([&] { return !shows(window, added); })) << shownTexts(window);
    clickAt(*withTooltip(window, cart));
    // The pop-up's line: the kit's name, with or without its extension.
    auto kitLine = [&]() -> Gtk::Label* {
      for (auto* l : find<Gtk::Label>(window)) {
        const std::string shown = l->get_text();
        if (visible(*l) && (shown == "Store kit" || shown == "Store kit.pdf")) return l;
      }
      return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return kitLine() != nullptr && rightmost(window, cart) != nullptr; })) << shownTexts(window);
    pause(500);
    shoot(window, "header-cart");
    for (const std::string& button : {cart, webshop}) {
      Gtk::Label* shown = rightmost(window, button);
      ASSERT_NE(shown, nullptr) << button;
      EXPECT_GE(shownContrast(inkOf(*shown), shownAt(*shown, 0, 0)), 4.5)
          << button << ": " << std::hex << inkOf(*shown) << " on " << shownAt(*shown, 0, 0);
    }
    clickAt(*kitLine());
    ASSERT_TRUE(waitFor([&] { return shows(window, "Window set") && shows(window, "Counter set"); }))
        << shownTexts(window);
    pause(1500);
    shoot(window, "trunk-line");
    EXPECT_TRUE(waitFor([&] { return !shows(window, "Flyer A5") && shows(window, "1 Item"); }))
        << "the shop on the trunk's folder: " << shownTexts(window);
  });
}

// The tile's quantity, typed as a user types it: only an amount an order
// line can hold goes into the cart; anything else is refused with a warning
// that names the bounds, and the cart keeps what it held.
TEST_P(ShopProgramGtkTest, ATilesQuantityTakesOnlyAnAmountAnOrderLineHolds) {
  runProgram({}, [&](Gtk::Window& window) {
    const std::string webshop = text("Webshop", "Webwinkel");
    ASSERT_NO_FATAL_FAILURE(openShop(window));
    ASSERT_NO_FATAL_FAILURE(clickMenuButtonOf(window, webshop));
    ASSERT_TRUE(waitFor([&] { return endingWith(window, "Flyers") != nullptr; })) << shownTexts(window);
    pause(500);
    clickAt(*endingWith(window, "Flyers"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Flyers") && shows(window, "1 Item"); })) << shownTexts(window);
    pause(1000);
    clickAt(window, 1, Point{window.get_allocated_width() * 2 / 3, window.get_allocated_height() * 2 / 3});
    pause(800);
    const std::string addToCart = text("Add to shop cart", "Toevoegen aan winkelwagen");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, addToCart) != nullptr; })) << "no cart button on the tile";
    // The quantity: the entry on the cart button's row, left of it.
    auto quantity = [&]() -> Gtk::Entry* {
      Gtk::Widget* button = withTooltip(window, addToCart);
      if (!button) return nullptr;
      const auto at = placeOf(window, *button);
      Gtk::Entry* found = nullptr;
      for (auto* e : find<Gtk::Entry>(window)) {
        if (!visible(*e)) continue;
        const auto place = placeOf(window, *e);
        if (place.x < at.x && std::abs((place.y + place.height / 2) - (at.y + at.height / 2)) < 60) found = e;
      }
      return found;
    };
    ASSERT_TRUE(waitFor([&] { return quantity() != nullptr; })) << "no quantity on the tile: " << shownTexts(window);
    auto amountInCart = [&]() -> std::int64_t {
      for (const auto& line : cartLines()) {
        if (!line.value("trunk", false)) return line.value("amount", std::int64_t{0});
      }
      return 0;
    };
    // Each text replaces the last; what the field keeps of it (digits
    // only, no more than the maximum of 10 has) is added, or refused with
    // the warning that names the bound the cart stays within.
    struct Case {
      std::string typed;
      bool paste;
      const char* kept;
      std::int64_t added;  // 0: refused
    };
    const std::vector<Case> cases = {{"3", false, "3", 3},
                                     {"12345678901234567890", false, "12", 0},
                                     {"-4", false, "4", 4},
                                     {"--", false, "", 0},
                                     {"", false, "", 0},
                                     {std::string(10000, '7'), true, "77", 0}};
    const std::string warning = text("Warning", "Waarschuwing");
    std::int64_t held = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE("typed " + c.typed.substr(0, 24));
      Gtk::Entry* entry = quantity();
      ASSERT_NE(entry, nullptr);
      if (c.paste) {
        pasteOver(*entry, c.typed);
      } else if (!c.typed.empty()) {
        typeOver(*entry, c.typed);
      } else {
        clickAt(*entry);
        pressKey(*entry, GDK_KEY_a, GDK_CONTROL_MASK);
        pressKey(*entry, GDK_KEY_BackSpace);
      }
      pause(300);
      EXPECT_EQ(std::string(entry->get_text()), c.kept);
      clickAt(*withTooltip(window, addToCart));
      if (c.added > 0) {
        held += c.added;
        EXPECT_TRUE(waitFor([&] { return amountInCart() == held; })) << amountInCart();
        pause(500);
      } else {
        EXPECT_TRUE(waitFor([&] { return shows(window, warning); })) << shownTexts(window);
        pause(500);
        if (c.paste) shoot(window, "quantity-refused");
        EXPECT_EQ(amountInCart(), held) << "the cart keeps its amount";
        pressKey(window, GDK_KEY_Escape);
        EXPECT_TRUE(waitFor([&] { return !shows(window, warning); })) << shownTexts(window);
      }
    }
    EXPECT_EQ(amountInCart(), 7);
  });
}

// The cart line's amount, stepped quickly as a user does: the line is
// written once the stepping pauses, with the last amount, and what the
// service then sends back is not written again.
TEST_P(ShopProgramGtkTest, ACartLinesQuickStepsAreWrittenOnceWithTheLastAmount) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(putAFlyerIntoTheCart(window));
    ASSERT_NO_FATAL_FAILURE(openTheCart(window));
    // The other language, chosen with the cart open: the cart's texts follow,
    // and so does the note of the stored amount.
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "English" : "Nederlands"));
    const auto after = [&](const char* english, const char* dutchText) { return text(dutchText, english); };
    ASSERT_TRUE(shows(window, shownCaption(window, after("Place order", "Plaats bestelling")))) << shownTexts(window);
    pause(800);
    Gtk::Button* plus = nullptr;
    ASSERT_NO_FATAL_FAILURE(findTheLinesPlus(window, plus));
    const int before = cartLineUpdates();
    for (int i = 0; i < 4; ++i) {
      clickAt(*plus);
      pause(120);
    }
    ASSERT_TRUE(waitFor([&] { return cartLineAmount() == 5; })) << "the line holds the last amount: " << cartLineAmount();
    EXPECT_TRUE(waitFor([&] { return showsPart(window, after(" updated", " bijgewerkt")); })) << shownTexts(window);
    pause(2500);
    shoot(window, "cart-stepped");
    EXPECT_EQ(cartLineUpdates() - before, 1) << "one write for the four steps";
    EXPECT_EQ(cartLineAmount(), 5);
    EXPECT_TRUE(shows(window, "5")) << shownTexts(window);
  });
}

// A step taken just before the cart goes is written all the same: the cart
// closed by its close button at once, and the user signing out at once.
TEST_P(ShopProgramGtkTest, ACartLinesLastStepOutlastsTheCartClosingAndTheUserSigningOut) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(putAFlyerIntoTheCart(window));
    ASSERT_NO_FATAL_FAILURE(openTheCart(window));
    Gtk::Button* plus = nullptr;
    ASSERT_NO_FATAL_FAILURE(findTheLinesPlus(window, plus));
    const std::string caption = text("Shop cart", "Winkelwagen");
    // The application bar's close button, at its right end level with the
    // bar's caption (the lower of the two captions; the tab is above).
    Gtk::Label* barCaption = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      if (visible(*l) && l->get_text() == caption && (!barCaption || placeOf(window, *l).y > placeOf(window, *barCaption).y))
        barCaption = l;
    }
    ASSERT_NE(barCaption, nullptr) << shownTexts(window);
    const auto bar = placeOf(window, *barCaption);
    const Point close{window.get_allocated_width() - 40, bar.y + bar.height / 2};
    clickAt(*plus);
    pause(120);
    clickAt(*plus);
    clickAt(window, 1, close);
    ASSERT_TRUE(waitFor([&] { return !shows(window, caption); })) << "the cart closes: " << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return cartLineAmount() == 3; })) << "the last step is written: " << cartLineAmount();

    ASSERT_NO_FATAL_FAILURE(openTheCart(window));
    ASSERT_NO_FATAL_FAILURE(findTheLinesPlus(window, plus));
    ASSERT_TRUE(shows(window, "3")) << shownTexts(window);
    // The service refuses what comes once the sign-out dropped the key, as
    // the service does: the step lands before the sign-out.
    service.setRefuseCallsWithoutKey(true);
    clickAt(*plus);
    clickText(window, t("LOGOUT", "UITLOGGEN"));
    ASSERT_TRUE(waitFor([&] { return !shows(window, t("LOGOUT", "UITLOGGEN")); })) << "signed out";
    EXPECT_TRUE(waitFor([&] { return cartLineAmount() == 4 || !service.refusedWithoutKey().empty(); }));
    EXPECT_EQ(cartLineAmount(), 4) << "the step before signing out is written";
    for (const auto& refused : service.refusedWithoutKey()) {
      EXPECT_EQ(refused.find("ShopCartItem"), std::string::npos) << refused << " came after the sign-out";
    }
    service.setRefuseCallsWithoutKey(false);
  });
}

// The bar's cart pop-up opened right after a step of a line's amount, then
// the theme and the language switched in the bar while it is open: the
// pop-up closes at the bar's press and opens again in the new look and
// language with the stepped amount; the step is stored.
TEST_P(ShopProgramGtkTest, TheBarsCartPopUpOutlastsASwitchOfThemeAndLanguage) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(putAFlyerIntoTheCart(window));
    ASSERT_NO_FATAL_FAILURE(openTheCart(window));
    Gtk::Button* plus = nullptr;
    ASSERT_NO_FATAL_FAILURE(findTheLinesPlus(window, plus));
    const std::string cart = text("Shop cart", "Winkelwagen");
    const std::string webshop = text("Webshop", "Webwinkel");
    auto popUpShows = [&](const std::string& amount, const std::string& cartText) {
      return shows(window, amount + " \u00D7") && shows(window, "Flyer A5") && rightmost(window, cartText) != nullptr;
    };
    clickAt(*plus);
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, cart) != nullptr; })) << "no cart in the bar";
    clickAt(*withTooltip(window, cart));
    ASSERT_TRUE(waitFor([&] { return popUpShows("2", cart); })) << shownTexts(window);
    pause(300);
    shoot(window, "pop-up-stepped");
    {
      const auto shown = shown_readings::of(window, std::string(GetParam().mode) == "dark");
      EXPECT_EQ(shown_readings::faults(shown), "") << "texts that do not read in the first look";
    }
    // The theme: the bar's last control lies under the pop-up's barrier,
    // whose press closes the pop-up; the next press switches the theme.
    const bool dark = std::string(GetParam().mode) == "dark";
    auto pageIsDark = [&] {
      int ox = 0, oy = 0;
      window.get_window()->get_origin(ox, oy);
      const std::uint32_t p = screenPixels(ox + window.get_allocated_width() / 2, oy + 500, 1, 1).at(0);
      return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff) < 3 * 0x80;
    };
    const Point themeSwitch{window.get_allocated_width() - 24, barMiddle(window)};
    clickAt(window, 1, themeSwitch);
    EXPECT_TRUE(waitFor([&] { return !shows(window, "2 \u00D7"); })) << "the press beside the pop-up closes it";
    EXPECT_TRUE(waitFor([&] { return cartLineAmount() == 2; })) << "the step is stored: " << cartLineAmount();
    pause(600);
    if (pageIsDark() == dark) clickAt(window, 1, themeSwitch);
    ASSERT_TRUE(waitFor([&] { return pageIsDark() != dark; })) << "the other look";
    pause(800);
    clickAt(*withTooltip(window, cart));
    ASSERT_TRUE(waitFor([&] { return popUpShows("2", cart); })) << shownTexts(window);
    pause(500);
    shoot(window, "pop-up-other-theme");
    {
      const auto shown = shown_readings::of(window, !dark);
      EXPECT_EQ(shown_readings::faults(shown), "") << "texts that do not read in the other look";
    }
    // The language, with the pop-up open: its list lies under the barrier
    // too; the pop-up opens again in the other language.
    ASSERT_NO_FATAL_FAILURE(chooseInList(window, dutch() ? "English" : "Nederlands"));
    const std::string cartAfter = text("Winkelwagen", "Shop cart");
    const std::string webshopAfter = text("Webwinkel", "Webshop");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, cartAfter) != nullptr; })) << "the bar's cart in the new language";
    pause(500);
    if (!popUpShows("2", cartAfter)) {
      if (shows(window, "2 \u00D7")) clickAt(window, 1, Point{700, 500});
      pause(500);
      clickAt(*withTooltip(window, cartAfter));
    }
    ASSERT_TRUE(waitFor([&] { return popUpShows("2", cartAfter) && rightmost(window, webshopAfter) != nullptr; }))
        << shownTexts(window);
    EXPECT_FALSE(shows(window, webshop) && webshop != webshopAfter) << shownTexts(window);
    pause(500);
    shoot(window, "pop-up-other-language");
    const auto shown = shown_readings::of(window, !dark);
    EXPECT_EQ(shown_readings::faults(shown), "") << "texts that do not read in the other language";
    EXPECT_EQ(cartLineAmount(), 2);
  });
}

// The shop's drawer under the pointer: the hovered entry takes the
// highlight, and still reads on its block, in either look.
TEST_P(ShopProgramGtkTest, TheDrawersHoveredEntryReadsOnItsBlock) {
  runProgram({}, [&](Gtk::Window& window) {
    const std::string webshop = text("Webshop", "Webwinkel");
    ASSERT_NO_FATAL_FAILURE(openShop(window));
    ASSERT_NO_FATAL_FAILURE(clickMenuButtonOf(window, webshop));
    ASSERT_TRUE(waitFor([&] { return endingWith(window, "Flyers") != nullptr; })) << shownTexts(window);
    pause(500);
    Gtk::Label* entry = endingWith(window, "Flyers");
    const std::uint32_t block = shownAt(*entry, entry->get_allocated_width() + 4, entry->get_allocated_height() / 2);
    const std::uint32_t resting = inkOf(*entry);
    movePointer(*entry, entry->get_allocated_width() / 2, entry->get_allocated_height() / 2);
    pause(500);
    shoot(window, "drawer-hover");
    entry = endingWith(window, "Flyers");
    ASSERT_NE(entry, nullptr);
    const std::uint32_t hovered = inkOf(*entry);
    EXPECT_GE(shownContrast(hovered, block), 4.5) << std::hex << hovered << " on " << block;
    if (std::string(GetParam().mode) == "light") {
      EXPECT_NE(hovered, resting) << "the light look shows the hover";
    }
  });
}

// Just signed in, before anything went into the cart, the bar's cart
// button opens its pop-up at the first click: the empty cart says so, and
// offers the cart and the web shop.
TEST_P(ShopProgramGtkTest, TheBarsCartButtonOpensItsPopUpRightAfterSignIn) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string cart = text("Shop cart", "Winkelwagen");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, cart) != nullptr; })) << "no cart in the bar";
    clickAt(*withTooltip(window, cart));
    const std::string empty = text("Shop cart is empty", "Winkelwagen is leeg");
    ASSERT_TRUE(waitFor([&] { return shows(window, empty); })) << shownTexts(window);
    pause(500);
    shoot(window, "bar-cart-empty");
    EXPECT_NE(rightmost(window, text("Webshop", "Webwinkel")), nullptr) << shownTexts(window);
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ShopProgramGtkTest, englishLightDutchDark(), lookName);

// The duplicates report, walked by a manager: the file system on the shop
// folder offers it in its drawer; a run lists the shop's article that lies
// twice on other media, Export writes the lines with plain bullets into the
// downloads folder and Close shuts the dialog half a second later.
class ShopDuplicatesWalk : public ShopProgramGtkTest {
 protected:
  ShopDuplicatesWalk() {
    fake::seedDemoUsers(records, customer);
    const std::int64_t auth = service.auth().addUser("Carla Smit", kManagerEmail, kRootPassword);
    for (const auto& u : records.records("TavrixUser")) {
      if (u.value("name", "") == "Carla Smit") {
        records.change("TavrixUser", u["id"].get<std::int64_t>(), [&](fake::Json& r) { r["userInfo"] = auth; });
      }
    }
    signInEmail = kManagerEmail;
    std::filesystem::create_directories(downloads);
    FileIo::instance().setDownloadsDirectory(downloads.string());
  }
  ~ShopDuplicatesWalk() override {
    FileIo::instance().setDownloadsDirectory(std::nullopt);
    std::filesystem::remove_all(downloads);
  }
  std::vector<std::filesystem::path> reports() const {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(downloads)) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("TalvoMerisk_shop_report_") && name.ends_with(".txt")) out.push_back(e.path());
    }
    return out;
  }
  static std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static constexpr const char* kManagerEmail = "carla@talvo-merisk.example";
  std::filesystem::path downloads =
      std::filesystem::temp_directory_path() / ("shop-duplicates-" + std::to_string(getpid()));
};

TEST_P(ShopDuplicatesWalk, AManagerRunsTheReportOnTheShopFolderExportsItAndClosesIt) {
  const int shopRow = rootFolderRow("Shop");
  ASSERT_LT(shopRow, 10) << "on the first page";
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string fileSystem = text("Files and folders", "Bestanden en mappen");
    ASSERT_TRUE(waitFor([&] { return shows(window, fileSystem); })) << shownTexts(window);
    clickText(window, fileSystem);
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 1; })) << shownTexts(window);
    pause(500);
    clickAt(*tables(window)[0], 1, row(shopRow));
    ASSERT_TRUE(waitFor([&] { return tables(window).size() == 2 && shows(window, "Shop"); })) << shownTexts(window);
    pause(800);
    ASSERT_NO_FATAL_FAILURE(clickMenuButtonOf(window, fileSystem));
    // The report is one of the management entries.
    const std::string management = text("Management", "Beheer");
    ASSERT_TRUE(waitFor([&] { return rightmost(window, management) != nullptr; })) << shownTexts(window);
    pause(500);
    clickAt(*rightmost(window, management));
    const std::string entry = text("Shop item duplicates report", "Webwinkel dubbele artikelen rapport");
    ASSERT_TRUE(waitFor([&] { return shows(window, entry); })) << shownTexts(window);
    settleForPicture(500);
    shoot(window, "duplicates-drawer");
    clickText(window, entry);
    const std::string duplicates = text("Duplicates", "Dubbelen");
    ASSERT_NO_FATAL_FAILURE(clickFolded(window, duplicates));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Ready..."); })) << shownTexts(window);
    pause(800);
    shoot(window, "duplicates-report");
    // The dialog takes four fifths of the window: its title starts a tenth
    // of the window in, past the header's padding.
    int titleX = 0, titleY = 0;
    ASSERT_TRUE(label(window, entry)->translate_coordinates(window, 0, 0, titleX, titleY));
    EXPECT_NEAR(titleX, 0.1 * window.get_allocated_width() + 20, 12);
    EXPECT_NEAR(titleY, 0.1 * window.get_allocated_height(), 40);
    const std::string bullet = "\u2022", en = "\u2002", em = "\u2003";
    for (const std::string& line : {bullet + en + "Flyer A5.pdf: Error: files link to nothing.", em + bullet + en + "Shop",
                                    bullet + en + "Poster A3.pdf: Not all files link to the same media.",
                                    em + bullet + en + "Shop/Posters -> a1f00d",
                                    em + bullet + en + "Shop/Seasonal posters -> b7e1c2"}) {
      EXPECT_TRUE(shows(window, line)) << line << " in " << shownTexts(window);
      // Each line's colour (the warnings' amber, the findings' blue) reads
      // on the dialog as it shows.
      if (Gtk::Label* shown = label(window, line)) {
        EXPECT_GE(shownContrast(inkOf(*shown), shownAt(*shown, 0, 0)), 4.5)
            << line << ": " << std::hex << inkOf(*shown) << " on " << shownAt(*shown, 0, 0);
      }
    }
    ASSERT_NO_FATAL_FAILURE(clickFolded(window, text("Export", "Exporteren")));
    ASSERT_TRUE(waitFor([&] { return reports().size() == 1; })) << "the report in the downloads folder";
    EXPECT_EQ(contentOf(reports().front()),
              "* Flyer A5.pdf: Error: files link to nothing.\n  * Shop\n  * Shop/Flyers\n"
              "* Poster A3.pdf: Not all files link to the same media.\n  * Shop/Posters -> a1f00d\n"
              "  * Shop/Seasonal posters -> b7e1c2\nReady...");
    pause(500);
    ASSERT_NO_FATAL_FAILURE(clickFolded(window, text("Close", "Sluiten")));
    // Dimmed under the closing's progress ring for half a second, then gone.
    const auto inDialog = [&] {
      for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(window)) {
        if (l->get_text() == "Ready..." && l->get_mapped()) return true;
      }
      return false;
    };
    pause(200);
    shoot(window, "duplicates-closing");
    EXPECT_TRUE(inDialog()) << "still open within the half second";
    EXPECT_FALSE(shows(window, "Ready...")) << "dimmed";
    EXPECT_TRUE(waitFor([&] { return !inDialog(); })) << "the dialog closed";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ShopDuplicatesWalk, englishLightDutchDark(), lookName);

// The keyboard's walk: the keyboard focus moves with the keys a user
// presses, and each step is taken on the widget that holds it.
class ShopKeyboardWalk : public ShopProgramGtkTest {
 protected:
  static std::string folded(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  }
  // Whether the widget or one inside it shows a text that ends with the text
  // (in any case: buttons show their labels in capitals).
  static bool holds(Gtk::Widget& widget, const std::string& text) {
    const std::string wanted = folded(text);
    for (auto* l : find<Gtk::Label>(widget)) {
      const std::string shown = folded(l->get_text());
      if (visible(*l) && shown.size() >= wanted.size() &&
          shown.compare(shown.size() - wanted.size(), wanted.size(), wanted) == 0)
        return true;
    }
    return false;
  }
  static std::string describe(Gtk::Widget* w) {
    if (w == nullptr) return "(none)";
    std::string out = G_OBJECT_TYPE_NAME(w->gobj());
    for (auto* l : find<Gtk::Label>(*w)) {
      if (visible(*l) && !l->get_text().empty()) {
        out += " \"" + std::string(l->get_text()) + "\"";
        break;
      }
    }
    if (w->get_has_tooltip()) out += " [" + std::string(w->get_tooltip_text()) + "]";
    return out;
  }
  // Presses the key until the keyboard focus is on a widget that the test
  // wants, at most `most` times; fails with the widgets it went through.
  void moveFocusTo(Gtk::Window& window, const std::function<bool(Gtk::Widget&)>& wanted, const std::string& what,
                   guint key = GDK_KEY_Tab, GdkModifierType modifiers = GdkModifierType(0), int most = 60) {
    std::string trail;
    for (int i = 0; i < most; ++i) {
      Gtk::Widget* focus = window.get_focus();
      if (focus != nullptr && visible(*focus) && wanted(*focus)) return;
      trail += "\n  " + describe(focus);
      pressKey(window, key, modifiers);
      pause(60);
    }
    Gtk::Widget* focus = window.get_focus();
    if (focus != nullptr && visible(*focus) && wanted(*focus)) return;
    FAIL() << "the keyboard never reaches " << what << "; the focus went through:" << trail;
  }
  void moveFocusToText(Gtk::Window& window, const std::string& text, GdkModifierType modifiers = GdkModifierType(0)) {
    moveFocusTo(window, [&](Gtk::Widget& w) { return holds(w, text); }, "\"" + text + "\"", GDK_KEY_Tab, modifiers);
  }
  // The focused widget covers the point of the window.
  static std::function<bool(Gtk::Widget&)> covering(Gtk::Window& window, Point at) {
    return [&window, at](Gtk::Widget& w) {
      const auto place = placeOf(window, w);
      return at.first >= place.x && at.first < place.x + place.width && at.second >= place.y &&
             at.second < place.y + place.height;
    };
  }
};

TEST_P(ShopKeyboardWalk, AnItemGoesFromTheShopThroughTheCartIntoAFinalizedOrderByKeyboard) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string webshop = text("Webshop", "Webwinkel");
    ASSERT_TRUE(waitFor([&] { return shows(window, webshop); })) << shownTexts(window);
    pause(800);
    // The edition's drawer: its entry opens the shop.
    ASSERT_NO_FATAL_FAILURE(moveFocusToText(window, webshop));
    shoot(window, "keys-drawer");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Flyer A5"); })) << shownTexts(window);
    pause(800);
    // The shop's menu button, left of its caption, opens its drawer.
    Gtk::Label* caption = rightmost(window, webshop);
    ASSERT_NE(caption, nullptr);
    const auto at = placeOf(window, *caption);
    ASSERT_NO_FATAL_FAILURE(moveFocusTo(
        window, covering(window, {static_cast<int>(at.x) - 28, static_cast<int>(at.y + at.height / 2)}),
        "the shop's menu button"));
    shoot(window, "keys-menu-button");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return endingWith(window, "Flyers") != nullptr && shows(window, "Displays"); }))
        << shownTexts(window);
    pause(500);
    ASSERT_NO_FATAL_FAILURE(moveFocusToText(window, "Flyers"));
    shoot(window, "keys-masonry");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Flyers") && shows(window, "1 Item"); })) << shownTexts(window);
    pause(1000);
    // Escape closes the drawer where it is still open.
    if (shows(window, "Displays")) {
      pressKey(window, GDK_KEY_Escape);
      ASSERT_TRUE(waitFor([&] { return !shows(window, "Displays"); })) << "the drawer closes";
      pause(800);
    }
    // The tile itself: Tab reaches it and Space selects its item, as a
    // click does; Space again lets it go.
    Gtk::Widget* tile = nullptr;
    for (Gtk::Widget* w = endingWith(window, "Flyer A5"); w != nullptr && tile == nullptr; w = w->get_parent()) {
      if (w->get_can_focus()) tile = w;
    }
    ASSERT_NE(tile, nullptr) << "the tile takes the focus";
    ASSERT_NO_FATAL_FAILURE(moveFocusTo(window, [&](Gtk::Widget& w) { return &w == tile; }, "the tile"));
    auto tilePixels = [&] {
      int ox = 0, oy = 0;
      window.get_window()->get_origin(ox, oy);
      const auto place = placeOf(window, *tile);
      return screenPixels(ox + int(place.x) + 4, oy + int(place.y) + 4, int(place.width) - 8, int(place.height) - 8);
    };
    pause(300);
    const auto unselected = tilePixels();
    pressKey(window, GDK_KEY_space);
    EXPECT_TRUE(waitFor([&] {
      const auto now = tilePixels();
      std::size_t differ = 0;
      for (std::size_t i = 0; i < std::min(now.size(), unselected.size()); ++i) differ += now[i] != unselected[i] ? 1 : 0;
      return differ > 200;
    })) << "Space selects the tile's item";
    shoot(window, "keys-tile-selected");
    pressKey(window, GDK_KEY_space);
    EXPECT_TRUE(waitFor([&] { return tilePixels() == unselected; })) << "Space again lets it go";
    // The list is built again after a change of the selection.
    pause(800);
    // The tile's cart button.
    const std::string addToCart = text("Add to shop cart", "Toevoegen aan winkelwagen");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, addToCart) != nullptr; })) << "no cart button on the tile";
    // The tooltip lies around the button that takes the focus.
    Gtk::Widget* cartButton = withTooltip(window, addToCart);
    ASSERT_NO_FATAL_FAILURE(moveFocusTo(
        window, [&](Gtk::Widget& w) { return &w == cartButton || w.is_ancestor(*cartButton); },
        "the tile's cart button"));
    shoot(window, "keys-tile");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return cartLines().size() == 1; })) << "the item is in the cart";
    pause(500);

    // The cart, from the desktop's drawer.
    ASSERT_NO_FATAL_FAILURE(moveFocusTo(window, covering(window, {28, 40}), "the desktop's menu button"));
    pressKey(window, GDK_KEY_Return);
    const std::string cart = text("Shop cart", "Winkelwagen");
    ASSERT_TRUE(waitFor([&] { return shows(window, cart); })) << shownTexts(window);
    pause(500);
    ASSERT_NO_FATAL_FAILURE(moveFocusToText(window, cart));
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return endingWith(window, "Flyer A5") != nullptr; })) << shownTexts(window);
    pause(800);
    // The line's amount, one up with its stepper right of it.
    Gtk::Widget* plus = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      if (visible(*l) && l->get_text() == "1" && placeOf(window, *l).y > 100) plus = rightOf(window, *l);
    }
    ASSERT_NE(plus, nullptr) << "no stepper beside the line's amount";
    ASSERT_NO_FATAL_FAILURE(moveFocusTo(window, [&](Gtk::Widget& w) { return &w == plus; }, "the amount's stepper"));
    shoot(window, "keys-amount");
    pressKey(window, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] {
      const auto lines = cartLines();
      return lines.size() == 1 && lines[0].value("amount", 0) == 2;
    })) << "the line's amount on the service";
    pause(500);
    const std::string placeOrder = text("Place order", "Plaats bestelling");
    ASSERT_NO_FATAL_FAILURE(moveFocusToText(window, placeOrder));
    shoot(window, "keys-cart");
    pressKey(window, GDK_KEY_Return);
    Gtk::TextView* address = nullptr;
    ASSERT_NO_FATAL_FAILURE(awaitFinalisation(window, address));
    pause(500);
    // Escape closes the finalisation as its Cancel does: nothing is placed,
    // and the focus is back on the cart's "Place order".
    ASSERT_NO_FATAL_FAILURE(moveFocusTo(window, [&](Gtk::Widget& w) { return &w == rightmostOf<Gtk::Entry>(window); },
                                        "the reference"));
    typeText(window, "Escaped");
    pressKey(window, GDK_KEY_Escape);
    EXPECT_TRUE(waitFor([&] { return !shows(window, text("Finalize shop order", "Bestelling afronden")); }))
        << "Escape does not close the finalisation";
    EXPECT_TRUE(waitFor([&] {
      Gtk::Widget* focus = window.get_focus();
      return focus != nullptr && visible(*focus) && holds(*focus, placeOrder);
    })) << "the focus does not come back to the cart's \"" << placeOrder << "\": " << describe(window.get_focus());
    pause(500);
    shoot(window, "keys-finalisation-escaped");
    EXPECT_FALSE(finalizedCart().has_value()) << "an escaped finalisation places nothing";
    ASSERT_NO_FATAL_FAILURE(moveFocusToText(window, placeOrder));
    pressKey(window, GDK_KEY_Return);
    ASSERT_NO_FATAL_FAILURE(awaitFinalisation(window, address));
    pause(500);
    Gtk::Entry* reference = rightmostOf<Gtk::Entry>(window);
    ASSERT_NE(reference, nullptr);
    ASSERT_NO_FATAL_FAILURE(moveFocusTo(window, [&](Gtk::Widget& w) { return &w == reference; }, "the reference"));
    typeText(window, "PO-2026-17");
    shoot(window, "keys-reference");
    const std::string confirmation = text("Yes, I confirm this order", "Ja, ik bevestig deze bestelling");
    ASSERT_TRUE(shows(window, confirmation)) << shownTexts(window);
    Gtk::Widget* confirm = rightOf(window, *label(window, confirmation));
    ASSERT_NE(confirm, nullptr) << "no check box";
    ASSERT_NO_FATAL_FAILURE(moveFocusTo(window, [&](Gtk::Widget& w) { return &w == confirm; }, "the confirmation"));
    pressKey(window, GDK_KEY_space);
    pause(500);
    shoot(window, "keys-confirmation");
    // The slide-out's own "Place order", right of the cart's.
    ASSERT_NO_FATAL_FAILURE(moveFocusTo(
        window,
        [&](Gtk::Widget& w) { return holds(w, placeOrder) && placeOf(window, w).x > window.get_allocated_width() / 2; },
        "the finalisation's \"" + placeOrder + "\""));
    shoot(window, "keys-finalisation");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return finalizedCart().has_value(); })) << "the cart is finalized on the service";
    {
      const fake::Json c = *finalizedCart();
      EXPECT_EQ(c.value("reference", ""), "PO-2026-17");
      EXPECT_NE(c["address"].dump().find("Oudegracht 158"), std::string::npos) << c["address"].dump();
      // Tab went on from the address to the next field, typing nothing into it.
      EXPECT_EQ(c["address"].dump().find("\\t"), std::string::npos) << c["address"].dump();
    }
    EXPECT_TRUE(waitFor([&] { return !shows(window, text("Finalize shop order", "Bestelling afronden")); }));
    settleForPicture(500);
    shoot(window, "keys-ordered");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ShopKeyboardWalk, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
