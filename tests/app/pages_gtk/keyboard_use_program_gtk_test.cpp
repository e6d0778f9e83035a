// The applications used by keyboard in the program, signed in to the fake
// service and driven through the display server: a control reached by Tab
// opens its dialog with Space or Enter, the dialog takes the focus, Escape
// closes it (a Cancel or Close button's dialog too, though a click beside
// it does nothing) and the focus comes back to the control. The gallery's
// dialogs, the colour page's book, the order processor's file picker, and
// the chat room's Send. In English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_server_admin.h"
#include "tests/support/fake_service/fake_shop_orders.h"
#include "tests/support/fake_store/fake_demo_content.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class KeyboardUseProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-keyboard-use-"); }

  KeyboardUseProgramGtkTest() : ProgramWalk("keyboard-use") {
    const auto maker = seedMaker();
    fake::seedDemoContent(records, storage, maker["customerId"].get<std::int64_t>());
  }

  static std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
  }
  static std::string focusName(Gtk::Window& window) {
    Gtk::Widget* focus = window.get_focus();
    return focus ? G_OBJECT_TYPE_NAME(focus->gobj()) + (" " + tab_walk::textsIn(*focus)) : "nothing";
  }
  // The widget that takes the focus for what the label names: the label's
  // nearest ancestor that takes it.
  static Gtk::Widget* controlOf(Gtk::Widget* label) {
    for (Gtk::Widget* w = label; w != nullptr; w = w->get_parent()) {
      if (w->get_can_focus()) return w;
    }
    return nullptr;
  }
  // The card of the dialog that holds the focus, away from its opener: none
  // while the focus stays on the opener or in the page around it.
  static Gtk::Widget* dialogOfFocus(Gtk::Window& window, Gtk::Widget& opener) {
    Gtk::Widget* focus = window.get_focus();
    if (focus == nullptr || focus == &opener) return nullptr;
    Gtk::Widget* card = surfaceOf(*focus);
    return card != nullptr && !tab_walk::inside(&opener, *card) ? card : nullptr;
  }
  static bool briefly(const std::function<bool()>& done) { return pumpUntil(done, std::chrono::seconds(6)); }

  // Tab reaches the opener; key opens its dialog, which takes the focus; a
  // click beside a dialog that is not dismissible does nothing; Escape
  // closes it and gives the focus back to the opener, or, where the
  // opener's form builds the opener anew once the dialog has answered, to
  // the widget that backOn takes for it.
  void openAndEscape(Gtk::Window& window, Gtk::Widget& opener, const std::string& what, guint key = GDK_KEY_space,
                     bool dismissible = false, const std::function<bool(Gtk::Widget&)>& backOn = nullptr) {
    SCOPED_TRACE(what);
    ASSERT_EQ(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == &opener; }, 150), &opener)
        << "Tab does not reach it";
    tab_walk::settle(window);
    pressKey(window, key);
    ASSERT_TRUE(briefly([&] { return dialogOfFocus(window, opener) != nullptr; }))
        << "no dialog takes the focus; it is on " << focusName(window) << " in " << shownTexts(window);
    pause(400);
    shoot(window, what);
    if (!dismissible) {
      clickAt(window, 1, Point{8, window.get_allocated_height() - 8});
      pause(400);
      EXPECT_NE(dialogOfFocus(window, opener), nullptr) << "a click beside closes it";
    }
    Gtk::Widget* focus = window.get_focus();
    pressKey(window, GDK_KEY_Escape);
    auto gone = [&] {
      for (auto* w : find<Gtk::Widget>(window)) {
        if (w == focus) return false;
      }
      return true;
    };
    if (!backOn) {
      EXPECT_TRUE(briefly([&] { return window.get_focus() == &opener; }))
          << "Escape does not close the dialog and give the focus back; it is on " << focusName(window);
    } else {
      EXPECT_TRUE(briefly([&] { return gone() && window.get_focus() != nullptr && backOn(*window.get_focus()); }))
          << "Escape does not close the dialog and give the focus back; it is on " << focusName(window);
    }
    pause(400);
  }
};

// The gallery's buttons that open the kit's dialogs (those that are not
// disabled for want of a chosen folder or file): each is pressed by Space
// and closed by Escape, the question of yes and no too (Escape answers no).
TEST_P(KeyboardUseProgramGtkTest, TheGallerysDialogsOpenBySpaceAndEscapeClosesEach) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    clickText(window, t("Test application", "Test applicatie"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "MD parallelReviewers"); })) << shownTexts(window);
    clickText(window, "MD parallelReviewers");
    clickAnywhere("CO dialogs");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Folder: -1"); })) << shownTexts(window);
    pause(800);
    int opened = 0;
    for (const char* tag : {"zq-field-select-dialog", "zq-file-overwrite-dialog", "zq-file-select-dialog",
                            "zq-file-upload-dialog", "zq-fixed-folder-file-select-dialog", "zq-folder-select-dialog",
                            "zq-metadata-definitions-picker-dialog", "zq-user-groups-picker-dialog", "zq-yes-no-dialog"}) {
      // A disabled one is drawn dimmed, and takes no focus.
      Gtk::Label* caption = label(window, upper(tag));
      if (caption == nullptr) continue;
      Gtk::Widget* button = controlOf(caption);
      ASSERT_NE(button, nullptr) << tag << " in " << shownTexts(window);
      ++opened;
      ASSERT_NO_FATAL_FAILURE(openAndEscape(window, *button, tag));
    }
    EXPECT_EQ(opened, 4) << "the chooser of fields, of a file and of a folder, and the question";
  });
}

// The colour page's book field: Tab reaches it, Enter opens the book,
// Escape closes it; opened again, the arrow keys and Enter pick a colour.
TEST_P(KeyboardUseProgramGtkTest, TheColourBookOpensByEnterAndEscapeClosesIt) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    clickText(window, t("Test application", "Test applicatie"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "MD parallelReviewers"); })) << shownTexts(window);
    clickText(window, "MD parallelReviewers");
    clickAnywhere("CO color");
    ASSERT_TRUE(waitFor([&] { return shows(window, "color popup"); })) << shownTexts(window);
    pause(800);
    Gtk::Widget* field = rightOf(window, *label(window, "color popup"));
    ASSERT_NE(field, nullptr) << "nothing beside the book field's caption takes the focus";
    ASSERT_NO_FATAL_FAILURE(openAndEscape(window, *field, "colour book", GDK_KEY_Return, true));
    // Open again: the arrow keys move through the cells, Enter picks the
    // one they reached, and the field shows that colour.
    const std::string before = tab_walk::textsIn(*field);
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(briefly([&] { return dialogOfFocus(window, *field) != nullptr; })) << "the book takes the focus";
    pause(400);
    for (guint key : {GDK_KEY_Right, GDK_KEY_Right, GDK_KEY_Down}) pressKey(window, key);
    tab_walk::settle(window);
    shoot(window, "colour book cell");
    pressKey(window, GDK_KEY_Return);
    EXPECT_TRUE(briefly([&] {
      Gtk::Widget* now = rightOf(window, *label(window, "color popup"));
      return now != nullptr && dialogOfFocus(window, *now) == nullptr && tab_walk::textsIn(*now) != before;
    })) << "the book's cell is not picked: " << before;
  });
}

// The order processor: the sheet's Browse button opens the file picker by
// Space and Escape closes it. The cancelled pick is reported to the form,
// which builds its fields anew: the focus comes back to the sheet's Browse.
TEST_P(KeyboardUseProgramGtkTest, TheOrderProcessorsPickerOpensBySpaceAndEscapeClosesIt) {
  const std::int64_t fenwo = records.seedCustomer("Fenwo", "fenwo.example")["id"].get<std::int64_t>();
  fake::FakeShopOrders orders{service, records, &storage};
  fake::seedOrderProcessorDemo(records, storage, orders, fenwo);
  runProgram({"--customer", "Fenwo"}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string caption = t("Simple order processor", "Simpele order verwerker");
    ASSERT_TRUE(waitFor([&] { return shows(window, caption); })) << shownTexts(window);
    clickText(window, caption);
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Shop-specific", "Winkel-specifiek")); })) << shownTexts(window);
    pause(1500);
    Gtk::Label* sheetLabel = rightmost(window, t("Shop-specific", "Winkel-specifiek"));
    ASSERT_NE(sheetLabel, nullptr);
    Gtk::Widget* browse = nullptr;
    for (auto* w : find<Gtk::Widget>(window)) {
      if (!w->get_has_tooltip() || w->get_tooltip_text() != t("Browse", "Bladeren") || !visible(*w)) continue;
      const auto at = placeOf(window, *w);
      const auto by = placeOf(window, *sheetLabel);
      if (std::abs((at.y + at.height / 2) - (by.y + by.height / 2)) < 16) browse = w;
    }
    ASSERT_NE(browse, nullptr) << "no browse button beside the sheet";
    Gtk::Widget* control = browse->get_can_focus() ? browse : nullptr;
    for (auto* w : find<Gtk::Widget>(*browse)) {
      if (control == nullptr && w->get_can_focus()) control = w;
    }
    ASSERT_NE(control, nullptr) << "the browse button does not take the focus";
    auto sheetsBrowse = [&](Gtk::Widget& focused) {
      for (Gtk::Widget* w = &focused; w != nullptr; w = w->get_parent()) {
        if (!w->get_has_tooltip() || w->get_tooltip_text() != t("Browse", "Bladeren")) continue;
        const auto at = placeOf(window, *w);
        const auto by = placeOf(window, *rightmost(window, t("Shop-specific", "Winkel-specifiek")));
        return std::abs((at.y + at.height / 2) - (by.y + by.height / 2)) < 16;
      }
      return false;
    };
    ASSERT_NO_FATAL_FAILURE(openAndEscape(window, *control, "processor picker", GDK_KEY_space, false, sheetsBrowse));
    // Space opens the picker again from there.
    Gtk::Widget* again = window.get_focus();
    ASSERT_NE(again, nullptr);
    pause(400);
    pressKey(window, GDK_KEY_space);
    EXPECT_TRUE(briefly([&] { return dialogOfFocus(window, *again) != nullptr; }))
        << "Space on Browse does not open the picker again";
    pressKey(window, GDK_KEY_Escape);
    pause(400);
  });
}

// The chat room: a message typed into its field, Tab goes on to Send, and
// Space sends it; the field is empty again and the room shows the message.
TEST_P(KeyboardUseProgramGtkTest, TheChatRoomsSendIsReachedByTabAndPressedBySpace) {
  fake::FakeServerAdmin admin{service, records};
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    if (!pumpUntil([&] { return rightmost(window, "Chatroom") != nullptr; }, std::chrono::seconds(3))) {
      clickAt(window, 1, Point{28, 40});  // the bar's button opens the drawer
    }
    ASSERT_TRUE(waitFor([&] { return rightmost(window, "Chatroom") != nullptr; })) << shownTexts(window);
    pause(500);
    clickAt(*rightmost(window, "Chatroom"));
    Gtk::Entry* input = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* e : find<Gtk::Entry>(window)) {
        if (visible(*e) && e->get_placeholder_text() == t("message", "bericht")) input = e;
      }
      return input != nullptr;
    })) << shownTexts(window);
    pause(800);
    clickAt(*input);
    typeText(*input, "Said by keyboard");
    pressKey(window, GDK_KEY_Tab);
    tab_walk::settle(window);
    Gtk::Widget* send = window.get_focus();
    ASSERT_NE(send, nullptr);
    EXPECT_NE(tab_walk::textsIn(*send).find(t("Send", "Verzenden")), std::string::npos) << "Tab goes on to " << focusName(window);
    pressKey(window, GDK_KEY_space);
    EXPECT_TRUE(waitFor([&] { return shows(window, "Said by keyboard"); })) << shownTexts(window);
    EXPECT_EQ(input->get_text(), "") << "the field is emptied";
    EXPECT_EQ(admin.said.size(), 1u);
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, KeyboardUseProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
