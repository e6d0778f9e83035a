// The administration's record editors by keyboard alone, in the program
// signed in to the fake service with the development service's content,
// driven through the display server: a record of each list is chosen with
// the arrows and Space, and Enter on the edit button opens its editor, whose
// first control in reading order takes the focus; Tab goes round its
// controls in reading order showing the focus at each, Shift+Tab the same
// round backwards, and Escape closes the editor, gives the lock back and
// the focus back to the edit button. A user typed over, unticked and saved
// by keyboard is read back from the service. In English and light, and in
// Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_record_editing.h"
#include "tests/support/fake_store/fake_demo_content.h"
#include "tests/support/fake_store/fake_demo_definitions.h"
#include "tests/support/fake_store/fake_demo_users.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class RecordEditorsKeyboardProgramGtkTest : public ProgramWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-record-editors-keyboard-"); }

  RecordEditorsKeyboardProgramGtkTest() : ProgramWalk("record-editors-keyboard") {
    seedMaker();
    records.seedCustomer("TalvoMediaManager", "media-manager.example");
    fake::seedDemoContent(records, storage, customer);
    fake::seedDemoUsers(records, customer);
    fake::seedDemoDefinitions(records, customer);
  }

  static std::string focusName(Gtk::Window& window) {
    Gtk::Widget* focus = window.get_focus();
    return focus ? tab_walk::describe(window, {.stops = {{.widget = focus}}}) : "nothing";
  }
  bool editorOpen(Gtk::Window& window) const { return shows(window, t("CANCEL", "ANNULEREN")); }

  // The list of the management drawer opened, its first record chosen with
  // Down and Space, and its editor opened with Enter on the edit button,
  // which it gives.
  Gtk::Widget* openFirstRecord(Gtk::Window& window, const std::string& list) {
    openFromDrawer(window, t("Management", "Beheer"), list);
    Gtk::DrawingArea* table = nullptr;
    if (!waitFor([&] { return !tables(window).empty() && (table = tables(window)[0]) != nullptr; })) {
      ADD_FAILURE() << "no table: " << shownTexts(window);
      return nullptr;
    }
    pause(800);
    if (tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == table; }, 80) == nullptr) {
      ADD_FAILURE() << "Tab does not reach the table";
      return nullptr;
    }
    pressKey(window, GDK_KEY_Down);
    pressKey(window, GDK_KEY_space);
    Gtk::Widget* edit = nullptr;
    if (!waitFor([&] { return (edit = tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::showsRed(window, w); }, 1)); })) {
      ADD_FAILURE() << "Tab does not reach the edit button";
      return nullptr;
    }
    tab_walk::settle(window);
    pressKey(window, GDK_KEY_Return);
    if (!waitFor([&] { return editorOpen(window); })) ADD_FAILURE() << "Enter does not open the editor";
    return edit;
  }

  // Whether b comes after a in reading order: on a line below, or on the
  // same line further right.
  static bool reads(Gtk::Window& window, Gtk::Widget& a, Gtk::Widget& b) {
    const auto p = placeOf(window, a), q = placeOf(window, b);
    const double pm = p.y + p.height / 2, qm = q.y + q.height / 2;
    if (std::abs(pm - qm) < 14) return q.x > p.x;
    return qm > pm;
  }
};

// Each editor's keyboard round: the first control has the focus once it
// opens, Tab goes in reading order and shows the focus, Shift+Tab goes
// back the same way, Escape closes it and the focus is the edit button's
// again.
TEST_P(RecordEditorsKeyboardProgramGtkTest, EachRecordEditorTakesTheFocusGoesInReadingOrderAndClosesByEscape) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    for (const std::string& list : {t("Users", "Gebruikers"), t("User-groups", "Gebruikersgroepen"), t("Customers", "Klanten"),
                                    t("Metadata-definitions", "Metadata-definities")}) {
      SCOPED_TRACE(list);
      Gtk::Widget* edit = openFirstRecord(window, list);
      ASSERT_NE(edit, nullptr);
      // The first control in reading order takes the focus once the form
      // is shown.
      pause(1200);
      Gtk::Widget* first = window.get_focus();
      ASSERT_NE(first, nullptr);
      shoot(window, "editor-" + list);
      const tab_walk::Round forward = tab_walk::walk(window, 80);
      const std::string stops = tab_walk::describe(window, forward);
      ASSERT_TRUE(forward.closed) << "Tab does not come back to its start:\n" << stops;
      std::vector<Gtk::Widget*> order;
      for (const auto& stop : forward.stops) {
        order.push_back(stop.widget);
        if (tab_walk::showsFocus(stop)) continue;
        // A ring that comes late on a loaded machine: the stop once more,
        // given a second to show it.
        ASSERT_EQ(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == stop.widget; }, 80), stop.widget);
        pause(1000);
        const tab_walk::Stop again{.widget = stop.widget,
                                   .focused = tab_walk::shownPixels(window, *stop.widget),
                                   .unfocused = stop.unfocused};
        EXPECT_TRUE(tab_walk::showsFocus(again)) << "a stop that does not show the focus:\n" << stops;
        ASSERT_EQ(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == forward.stops.front().widget; }, 80),
                  forward.stops.front().widget);
      }
      const auto at = std::find(order.begin(), order.end(), first);
      ASSERT_NE(at, order.end()) << "the opening focus " << focusName(window) << " is no stop of\n" << stops;
      std::rotate(order.begin(), at, order.end());
      for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_TRUE(reads(window, *order[i - 1], *order[i]))
            << "stop " << i << " comes before the one ahead of it in reading order (the focus opened on "
            << tab_walk::describe(window, {.stops = {{.widget = first}}}) << "):\n" << stops;
      }
      const tab_walk::Round backward = tab_walk::walk(window, 80, true);
      std::vector<Gtk::Widget*> ahead, back;
      for (const auto& stop : forward.stops) ahead.push_back(stop.widget);
      for (const auto& stop : backward.stops) back.push_back(stop.widget);
      std::reverse(back.begin(), back.end());
      EXPECT_TRUE(backward.closed && ahead == back) << "Shift+Tab does not go Tab's round backwards; Tab:\n"
                                                     << stops << "Shift+Tab:\n" << tab_walk::describe(window, backward);
      pressKey(window, GDK_KEY_Escape);
      EXPECT_TRUE(waitFor([&] { return !editorOpen(window); })) << "Escape does not close the editor";
      EXPECT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
      Gtk::Widget* focus = nullptr;
      EXPECT_TRUE(waitFor([&] { return (focus = window.get_focus()) != nullptr && tab_walk::showsRed(window, *focus); }))
          << "the focus does not come back to the edit button: " << focusName(window);
      tab_walk::settle(window);
      shoot(window, "escaped-" + list);
      const std::string closing = t("Close active application", "Sluit de actieve applicatie");
      ASSERT_NE(withTooltip(window, closing), nullptr);
      clickAt(*withTooltip(window, closing));
      ASSERT_TRUE(waitFor([&] { return tables(window).empty(); })) << shownTexts(window);
      // The desktop's drawer, for the next list.
      if (!pumpUntil([&] { return shows(window, t("Management", "Beheer")); }, std::chrono::seconds(2))) {
        clickDesktopMenu(window);
      }
    }
  });
}

// A user edited by keyboard alone, whose empty fields show no "--": its
// name typed over, Active unticked by Space and Save pressed by Space; the
// service holds both, and nothing of the escaped editor.
TEST_P(RecordEditorsKeyboardProgramGtkTest, AUserEditedByKeyboardIsSaved) {
  const auto stored = [&](const std::string& named) -> std::optional<fake::Json> {
    for (const auto& r : records.records("TavrixUser")) {
      if (r.value("customerId", 0) == customer && r.value("name", "") == named) return r;
    }
    return std::nullopt;
  };
  ASSERT_TRUE(stored("* Kantoor").has_value());
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, t("Management", "Beheer")); })) << shownTexts(window);
    ASSERT_NE(openFirstRecord(window, t("Users", "Gebruikers")), nullptr);
    Gtk::Entry* name = nullptr;
    ASSERT_TRUE(waitFor([&] { return (name = editorEntry(window, "* Kantoor")) != nullptr; })) << shownTexts(window);
    pause(800);
    // Its empty fields (the e-mail, the password) show their hint or
    // nothing, never "--".
    int empty = 0;
    for (auto* e : find<Gtk::Entry>(window)) {
      if (!visible(*e) || !std::string(e->get_text()).empty()) continue;
      ++empty;
      EXPECT_NE(std::string(e->get_placeholder_text()), "--") << "an empty field shows \"--\"";
    }
    EXPECT_GT(empty, 0) << "the user's e-mail is empty";
    // The box Active has the focus; Tab goes on to the name.
    Gtk::Widget* active = window.get_focus();
    ASSERT_NE(active, nullptr);
    ASSERT_EQ(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == name; }, 5), name) << focusName(window);
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    typeText(window, "Kantoor by keys");
    // Back to Active: Space unticks it (the fields of an inactive user
    // take no more edits).
    pressKey(window, GDK_KEY_Tab, GDK_SHIFT_MASK);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == active; })) << focusName(window);
    pressKey(window, GDK_KEY_space);
    tab_walk::settle(window);
    shoot(window, "user-typed");
    ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) {
      return tab_walk::textsIn(w).find(t("[SAVE]", "[OPSLAAN]")) != std::string::npos;
    }, 20), nullptr) << "Tab does not reach Save";
    pressKey(window, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] { return stored("Kantoor by keys").has_value(); })) << shownTexts(window);
    EXPECT_EQ(stored("Kantoor by keys")->value("active", true), false) << "Space unticked Active";
    EXPECT_TRUE(waitFor([&] { return !editorOpen(window); })) << "the editor closes once saved";
    EXPECT_TRUE(waitFor([&] { return locks.locks().empty(); })) << "the lock went back";
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, RecordEditorsKeyboardProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
