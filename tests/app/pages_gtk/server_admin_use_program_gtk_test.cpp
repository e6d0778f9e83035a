// The administration tools, the metrics screens and the chat room used by
// keyboard as their users use them, in the program signed in as the maker's
// root user against the fake service and driven through the display server:
// each tool opened from the drawer by keys, asked, answered and run, its
// result shown and the service called as it should be, Escape giving the
// focus back; the metrics screens chosen by keys, their graphs following
// the service, texts and colours right after a theme and a language switch;
// chat messages said with Enter, long ones and blank ones among them. In
// English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/app/pages_gtk/graph_walk.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/app/pages_gtk/shown_readings.h"
#include "tests/app/pages_gtk/tab_walk.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_server_admin.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ServerAdminUseProgramGtkTest : public GraphWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-server-admin-use-"); }

  ServerAdminUseProgramGtkTest() : GraphWalk("server-admin-use") {
    admin.maintenanceChanged = [this](bool on) { publicApi.setMaintenance(on); };
    admin.talkbackStepMillis = 300;
    seedMaker();
  }

  static std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
  }
  static bool briefly(const std::function<bool()>& done) { return pumpUntil(done, std::chrono::seconds(8)); }
  // What holds the focus, its texts shown or not, for a failure's message.
  std::string focusName(Gtk::Window& window) const {
    Gtk::Widget* focus = window.get_focus();
    if (focus == nullptr) return "nothing";
    std::string texts;
    for (auto* l : find<Gtk::Label>(*focus)) texts += "[" + std::string(l->get_text()) + "] ";
    return tab_walk::focusName(window) + " holding " + texts + (focus->is_sensitive() ? "" : " (insensitive)") +
           (surfaceOf(*focus) != page_ ? " (in a dialog)" : "");
  }
  // Whether the widget shows only the text (a button's caption).
  static bool named(Gtk::Widget& w, const std::string& text) {
    return w.get_mapped() && tab_walk::textsIn(w) == "[" + text + "] ";
  }
  // The card of the dialog that holds the focus: none while the focus is
  // on the page (whose own surface in the window's overlay was noted as
  // page_ when the application opened).
  Gtk::Widget* dialogOfFocus(Gtk::Window& window) const {
    Gtk::Widget* focus = window.get_focus();
    if (focus == nullptr) return nullptr;
    Gtk::Widget* card = surfaceOf(*focus);
    return card != page_ ? card : nullptr;
  }

  // The calls of the method received, their bodies read.
  std::vector<fake::Json> callsOf(const std::string& endpoint, const std::string& method) const {
    std::vector<fake::Json> out;
    for (const auto& call : service.calls()) {
      if (call.path.find(endpoint) == std::string::npos) continue;
      auto body = fake::Json::parse(call.body, nullptr, false);
      if (body.is_object() && body.value("method", "") == method) out.push_back(body);
    }
    return out;
  }

  // Opens the application by keys: the drawer, which opens by itself after
  // sign-in and holds the focus while it is open, or else opens by Enter on
  // the desktop's menu button at the start of its bar (reached by Tab), and
  // Tab and Enter to each entry in turn.
  void openByKeys(Gtk::Window& window, const std::vector<std::string>& entries, const std::string& opened) {
    ASSERT_TRUE(waitFor([&] { return shows(window, t("LOGOUT", "UITLOGGEN")); })) << shownTexts(window);
    pause(1500);
    const auto isEntry = [&](Gtk::Widget& w) { return named(w, entries.front()); };
    if (tab_walk::tabTo(window, isEntry, 20) == nullptr) {
      const double x = 20, y = barMiddle(window);
      Gtk::Widget* menu = tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::covers(window, w, x, y); }, 120);
      ASSERT_NE(menu, nullptr) << "Tab does not reach the desktop's menu button; a round of Tab:\n"
                               << tab_walk::describe(window, tab_walk::walk(window, 60));
      tab_walk::settle(window);
      pressKey(window, GDK_KEY_Return);
    }
    for (const std::string& entry : entries) {
      Gtk::Widget* found = nullptr;
      // The drawer slides in, and its groups open, while the keys go.
      ASSERT_TRUE(pumpUntil([&] { return (found = tab_walk::tabTo(window, [&](Gtk::Widget& w) { return named(w, entry); }, 40)) != nullptr; },
                            std::chrono::seconds(10)))
          << "Tab does not reach " << entry << ": " << focusName(window) << shownTexts(window);
      tab_walk::settle(window);
      pressKey(window, GDK_KEY_Return);
    }
    ASSERT_TRUE(waitFor([&] { return shows(window, opened); })) << shownTexts(window);
    pause(1200);
  }

  // Tab (or Shift+Tab) to the shown button of the caption.
  Gtk::Widget* tabToButton(Gtk::Window& window, const std::string& caption) {
    return tab_walk::tabTo(window, [&](Gtk::Widget& w) { return named(w, caption); }, 80);
  }

  // Presses the focused control with the key and waits for a question that
  // takes the focus; the question's title must show.
  void expectQuestion(Gtk::Window& window, const std::string& title, guint key = GDK_KEY_space) {
    pressKey(window, key);
    ASSERT_TRUE(briefly([&] { return dialogOfFocus(window) != nullptr && shows(window, title); }))
        << "no question takes the focus; it is on " << focusName(window) << " in " << shownTexts(window);
    pause(500);
  }
  // Answers the question that holds the focus by keys: Tab to its Yes,
  // then Enter.
  void answerYes(Gtk::Window& window) {
    Gtk::Widget* yes = tabToButton(window, t("YES", "JA"));
    ASSERT_NE(yes, nullptr) << "Tab does not reach Yes: " << focusName(window);
    tab_walk::settle(window);
    pressKey(window, GDK_KEY_Return);
  }
  // The focus back on the page's button of the caption, once the dialog
  // went.
  bool focusBackOn(Gtk::Window& window, const std::string& caption) {
    return pumpUntil([&] {
      Gtk::Widget* focus = window.get_focus();
      return focus != nullptr && named(*focus, caption) && surfaceOf(*focus) == page_ && focus->is_sensitive();
    }, std::chrono::seconds(20));
  }
  // Whether a shown label's text starts with the part.
  static Gtk::Label* startingWith(Gtk::Window& window, const std::string& part) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (visible(*l) && std::string(l->get_text()).rfind(part, 0) == 0) return l;
    }
    return nullptr;
  }


  // The theme switched by keys: Tab to the bar's last button, Space.
  void switchThemeByKeys(Gtk::Window& window) {
    Gtk::Label* logout = label(window, "LOGOUT");
    if (logout == nullptr) logout = label(window, "UITLOGGEN");
    ASSERT_NE(logout, nullptr) << shownTexts(window);
    const auto bar = placeOf(window, *logout);
    const double x = window.get_allocated_width() - 24, y = bar.y + bar.height / 2;
    Gtk::Widget* button = tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::covers(window, w, x, y); }, 120);
    ASSERT_NE(button, nullptr) << "Tab does not reach the theme button";
    tab_walk::settle(window);
    pressKey(window, GDK_KEY_space);
    // The bar follows the theme; the keyboard stays on the theme button.
    EXPECT_TRUE(briefly([&] {
      Gtk::Widget* focus = window.get_focus();
      return focus != nullptr && focus->get_mapped() && tab_walk::covers(window, *focus, x, y);
    })) << "after the theme switch the focus is on " << focusName(window);
  }
  // The language chosen by keys in the bar's list: Tab to it, Space opens
  // it, the arrows and Enter choose.
  void chooseLanguageByKeys(Gtk::Window& window, const std::string& language) {
    Gtk::ComboBoxText* list = nullptr;
    for (auto* box : find<Gtk::ComboBoxText>(window)) {
      if (visible(*box)) list = box;
    }
    ASSERT_NE(list, nullptr) << "no language list";
    for (guint key : {GDK_KEY_Up, GDK_KEY_Down, GDK_KEY_Down}) {
      if (std::string(list->get_active_text()).find(language) != std::string::npos) return;
      ASSERT_NE(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return tab_walk::inside(&w, *list); }, 120), nullptr)
          << "Tab does not reach the language list";
      tab_walk::settle(window);
      pressKey(window, GDK_KEY_space);
      Gtk::Menu* menu = nullptr;
      ASSERT_TRUE(briefly([&] {
        for (auto* top : Gtk::Window::list_toplevels()) {
          for (auto* m : find<Gtk::Menu>(*top)) {
            if (m->get_mapped()) menu = m;
          }
        }
        return menu != nullptr;
      })) << "Space does not open the language list";
      pause(300);
      pressKey(*menu, key);
      pressKey(*menu, GDK_KEY_Return);
      pause(500);
      // The bar may be built anew in the other language; the keyboard
      // stays on its language list, so that the next key goes on from
      // there.
      const auto shownList = [&] {
        Gtk::ComboBoxText* shown = nullptr;
        for (auto* box : find<Gtk::ComboBoxText>(window)) {
          if (visible(*box)) shown = box;
        }
        return shown;
      };
      EXPECT_TRUE(briefly([&] {
        Gtk::ComboBoxText* now = shownList();
        return now != nullptr && tab_walk::inside(window.get_focus(), *now);
      })) << "after the choice of " << language << " the focus is on " << focusName(window);
      list = shownList();
      ASSERT_NE(list, nullptr) << "no language list";
    }
    EXPECT_NE(std::string(list->get_active_text()).find(language), std::string::npos) << list->get_active_text();
  }

  // The shown texts and icons that do not read on their ground.
  std::string unread(Gtk::Window& window, bool dark) {
    waitForDrawnFrame(window);
    return shown_readings::faults(shown_readings::of(window, dark));
  }

  // The chat's message field, once shown.
  Gtk::Entry* chatInput(Gtk::Window& window) {
    Gtk::Entry* input = nullptr;
    waitFor([&] {
      for (auto* e : find<Gtk::Entry>(window)) {
        if (visible(*e) && e->get_placeholder_text() == t("message", "bericht")) input = e;
      }
      return input != nullptr;
    });
    return input;
  }

  fake::FakeServerAdmin admin{service, records};
  Gtk::Widget* page_ = nullptr;
};

// Every tool of the administration tools by keys: each that asks first is
// asked, Escape answers no and calls nothing, the focus back on its button;
// asked again and answered yes by Tab and Enter, it calls the service with
// its arguments and the page shows what came of it, the focus on its
// button again. The restart asks twice; the scheduled jobs are listed.
TEST_P(ServerAdminUseProgramGtkTest, EveryAdminToolIsUsedByKeys) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string files = t("Files and folders", "Bestanden en mappen");
    ASSERT_TRUE(waitFor([&] { return shows(window, files); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(openByKeys(window, {t("Management", "Beheer"), "Admin tools"}, t("Start maintenance", "Start onderhoud")));
    page_ = surfaceOf(*label(window, "Admin tools"));
    shoot(window, "greeting");
    const std::string sure = t("Are you sure?", "Zeker weten?");

    // Maintenance: Escape answers no; yes starts it, and the button then
    // stops it.
    const std::string start = t("START MAINTENANCE", "START ONDERHOUD"), stop = t("STOP MAINTENANCE", "STOP ONDERHOUD");
    ASSERT_NE(tabToButton(window, start), nullptr) << "Tab does not reach " << start << ": " << focusName(window);
    tab_walk::settle(window);
    ASSERT_NO_FATAL_FAILURE(expectQuestion(window, sure));
    shoot(window, "maintenance-question");
    EXPECT_EQ(unread(window, std::string(GetParam().mode) == "dark"), "") << "the question";
    pressKey(window, GDK_KEY_Escape);
    EXPECT_TRUE(focusBackOn(window, start)) << "Escape gives the focus back; it is on " << focusName(window);
    EXPECT_TRUE(callsOf("tavrixAdmin", "setMaintenanceMode").empty()) << "no answers nothing";
    ASSERT_NO_FATAL_FAILURE(expectQuestion(window, sure, GDK_KEY_Return));
    ASSERT_NO_FATAL_FAILURE(answerYes(window));
    ASSERT_TRUE(waitFor([&] { return admin.maintenance; })) << "the service is in maintenance";
    // The desktop tells of the maintenance in a message that takes the
    // focus; Escape closes it.
    ASSERT_TRUE(waitFor([&] { return dialogOfFocus(window) != nullptr && showsPart(window, t("scheduled maintenance", "gepland onderhoud")); }))
        << focusName(window) << shownTexts(window);
    pause(500);
    pressKey(window, GDK_KEY_Escape);
    ASSERT_EQ(callsOf("tavrixAdmin", "setMaintenanceMode").size(), 1u);
    EXPECT_EQ(callsOf("tavrixAdmin", "setMaintenanceMode").back().value("maintenance", false), true);
    EXPECT_TRUE(focusBackOn(window, stop)) << "the focus is on the button, now " << stop << ": " << focusName(window);
    ASSERT_NO_FATAL_FAILURE(expectQuestion(window, sure));
    ASSERT_NO_FATAL_FAILURE(answerYes(window));
    ASSERT_TRUE(waitFor([&] { return !admin.maintenance; })) << "the service left maintenance";
    EXPECT_EQ(callsOf("tavrixAdmin", "setMaintenanceMode").back().value("maintenance", true), false);
    EXPECT_TRUE(focusBackOn(window, start)) << focusName(window);

    // The updates: the run's progress in the log, the buttons disabled
    // while it runs, the focus back on the button once it ended.
    struct Update {
      const char* caption;
      const char* method;
    };
    for (const Update update : {Update{"UPDATE SCRIPTS", "activateScriptExecutables"},
                                Update{"UPDATE SERVER", "activateServerExecutables"}}) {
      SCOPED_TRACE(update.caption);
      ASSERT_NE(tabToButton(window, update.caption), nullptr) << focusName(window);
      tab_walk::settle(window);
      ASSERT_NO_FATAL_FAILURE(expectQuestion(window, sure));
      pressKey(window, GDK_KEY_Escape);
      EXPECT_TRUE(focusBackOn(window, update.caption)) << focusName(window);
      EXPECT_TRUE(callsOf("tavrixAdmin", update.method).empty());
      ASSERT_NO_FATAL_FAILURE(expectQuestion(window, sure));
      ASSERT_NO_FATAL_FAILURE(answerYes(window));
      // The log is cleared before the run starts.
      ASSERT_TRUE(waitFor([&] { return callsOf("tavrixAdmin", update.method).size() == 1; })) << "the run starts";
      ASSERT_TRUE(waitFor([&] { return shows(window, "[PROCESS] Compiling executables"); })) << shownTexts(window);
      ASSERT_TRUE(waitFor([&] { return shows(window, "Installed the new executables."); })) << shownTexts(window);
      EXPECT_TRUE(shows(window, "linking 12 units"));
      EXPECT_FALSE(showsPart(window, "KWindowSystem"));
      EXPECT_FALSE(shows(window, t("Start maintenance", "Start onderhoud"))) << "the run's log replaced the greeting";
      const auto calls = callsOf("tavrixAdmin", update.method);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls.back().value("locale", ""), GetParam().locale);
      EXPECT_EQ(calls.back().value("talkbackAddress", "").rfind("admin.tools", 0), 0u) << calls.back().dump();
      EXPECT_TRUE(focusBackOn(window, update.caption)) << "the focus after the run: " << focusName(window);
      shoot(window, std::string("run-") + update.method);
    }

    // The restart asks twice; no to either calls nothing.
    const std::string restart = t("SERVER RESTART", "SERVER HERSTART");
    ASSERT_NE(tabToButton(window, restart), nullptr) << focusName(window);
    tab_walk::settle(window);
    ASSERT_NO_FATAL_FAILURE(expectQuestion(window, sure));
    pressKey(window, GDK_KEY_Escape);
    EXPECT_TRUE(focusBackOn(window, restart)) << focusName(window);
    ASSERT_NO_FATAL_FAILURE(expectQuestion(window, sure));
    ASSERT_NO_FATAL_FAILURE(answerYes(window));
    ASSERT_TRUE(briefly([&] { return dialogOfFocus(window) != nullptr && showsPart(window, t("instantly restart", "onmiddellijk opnieuw")); }))
        << "the second question takes the focus: " << focusName(window) << shownTexts(window);
    pause(500);
    shoot(window, "restart-second-question");
    EXPECT_EQ(unread(window, std::string(GetParam().mode) == "dark"), "") << "the second question";
    pressKey(window, GDK_KEY_Escape);
    EXPECT_TRUE(focusBackOn(window, restart)) << focusName(window);
    EXPECT_EQ(admin.restarts, 0);
    ASSERT_NO_FATAL_FAILURE(expectQuestion(window, sure));
    ASSERT_NO_FATAL_FAILURE(answerYes(window));
    ASSERT_TRUE(briefly([&] { return dialogOfFocus(window) != nullptr && showsPart(window, t("instantly restart", "onmiddellijk opnieuw")); }))
        << focusName(window) << shownTexts(window);
    pause(500);
    ASSERT_NO_FATAL_FAILURE(answerYes(window));
    ASSERT_TRUE(waitFor([&] { return admin.restarts == 1; })) << "the service restarted";
    EXPECT_EQ(callsOf("tavrixAdmin", "restart").size(), 1u);
    EXPECT_TRUE(focusBackOn(window, restart)) << focusName(window);

    // The scheduled jobs: asked nothing, listed at once.
    const std::string future = t("FUTURE CALLS", "ACHTERGROND TAKEN");
    ASSERT_NE(tabToButton(window, future), nullptr) << focusName(window);
    tab_walk::settle(window);
    pressKey(window, GDK_KEY_space);
    ASSERT_TRUE(waitFor([&] { return startingWith(window, "Nightly clean-up, system, 2030-01-01 03:00:00") != nullptr; }))
        << shownTexts(window);
    EXPECT_NE(startingWith(window, "Week mailing, "), nullptr);
    const auto listed = callsOf("tavrixFutureCalls", "list");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed.back().value("limit", 0), 100) << listed.back().dump();
    EXPECT_TRUE(focusBackOn(window, future)) << focusName(window);
    shoot(window, "future-calls");
    const bool dark = std::string(GetParam().mode) == "dark";
    EXPECT_EQ(unread(window, dark), "") << "the listing";

    // A language switch by keys rewrites the greeting in the other
    // language, and the buttons follow; the theme switched by keys keeps
    // every text readable.
    ASSERT_NO_FATAL_FAILURE(chooseLanguageByKeys(window, dutch() ? "English" : "Nederlands"));
    EXPECT_TRUE(waitFor([&] { return shows(window, dutch() ? "Start maintenance" : "Start onderhoud"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, dutch() ? "FUTURE CALLS" : "ACHTERGROND TAKEN")) << shownTexts(window);
    EXPECT_TRUE(shows(window, dutch() ? "SERVER RESTART" : "SERVER HERSTART")) << shownTexts(window);
    EXPECT_FALSE(startingWith(window, "Nightly clean-up") != nullptr) << "the greeting replaced the listing";
    ASSERT_NO_FATAL_FAILURE(switchThemeByKeys(window));
    pause(1000);
    EXPECT_EQ(unread(window, !dark), "") << "the greeting after the switches";
    shoot(window, "switched");
  });
}

// The metrics screens chosen by keys from the drawer: the machines' graphs
// and the queues' follow the service; a theme switch and a language switch
// by keys with a screen open keep its texts in the language and every text
// readable on its new ground.
TEST_P(ServerAdminUseProgramGtkTest, TheMetricsFollowTheServiceAndASwitchOfThemeAndLanguage) {
  admin.startMetricsFeed(600);
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string files = t("Files and folders", "Bestanden en mappen");
    ASSERT_TRUE(waitFor([&] { return shows(window, files); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(openByKeys(window, {t("Metrics", "Statistieken"), "Machine metrics"}, "pod-1"));
    EXPECT_TRUE(showsPart(window, t("Last update: ", "Laatste update: "))) << shownTexts(window);
    EXPECT_TRUE(moves(window, 100, 28)) << "the memory graphs follow the service";
    const bool startedDark = std::string(GetParam().mode) == "dark";
    EXPECT_EQ(unread(window, startedDark), "") << "as opened";
    shoot(window, "machines");

    // The theme, there and back.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      Gtk::Label* heading = label(window, "pod-1");
      ASSERT_NE(heading, nullptr);
      const std::uint32_t ground = shownAt(*heading, 0, 0);
      ASSERT_NO_FATAL_FAILURE(switchThemeByKeys(window));
      ASSERT_TRUE(waitFor([&] {
        Gtk::Label* now = label(window, "pod-1");
        return now != nullptr && shownAt(*now, 0, 0) != ground;
      })) << "the cards' ground follows the theme";
      pause(400);
      const bool dark = startedDark != (round == 0);
      EXPECT_EQ(unread(window, dark), "") << "after the theme switch";
      EXPECT_TRUE(showsPart(window, t("Last update: ", "Laatste update: "))) << shownTexts(window);
      EXPECT_TRUE(moves(window, 100, 28)) << "the graphs go on";
      shoot(window, "machines-theme-" + std::to_string(round + 1));
    }

    // The language, there and back: every text follows at once.
    const std::string other = dutch() ? "English" : "Nederlands";
    const std::string own = dutch() ? "Nederlands" : "English";
    ASSERT_NO_FATAL_FAILURE(chooseLanguageByKeys(window, other));
    const std::string lastUpdate = dutch() ? "Last update: " : "Laatste update: ";
    EXPECT_TRUE(waitFor([&] { return showsPart(window, lastUpdate); })) << shownTexts(window);
    EXPECT_FALSE(showsPart(window, dutch() ? "Laatste update" : "Last update")) << shownTexts(window);
    EXPECT_TRUE(shows(window, dutch() ? "LOGOUT" : "UITLOGGEN")) << shownTexts(window);
    EXPECT_TRUE(shows(window, "Used phys. memory:"));
    EXPECT_EQ(unread(window, startedDark), "") << "after the language switch";
    shoot(window, "machines-language");
    ASSERT_NO_FATAL_FAILURE(chooseLanguageByKeys(window, own));
    EXPECT_TRUE(waitFor([&] { return showsPart(window, t("Last update: ", "Laatste update: ")); })) << shownTexts(window);

    // The queues, chosen by keys from the drawer.
    ASSERT_NO_FATAL_FAILURE(openByKeys(window, {t("Metrics", "Statistieken"), "Queue metrics"}, "Orders"));
    EXPECT_TRUE(shows(window, "Mailer"));
    EXPECT_TRUE(shows(window, t("Items:", "Items:"))) << shownTexts(window);
    EXPECT_TRUE(moves(window, 340, 100)) << "the jobs graphs follow the service";
    EXPECT_EQ(unread(window, startedDark), "") << "the queues";
    shoot(window, "queues");

    // Odd reports: two queues without a name, a negative count of jobs
    // and consumers, and a count of twenty digits, which no integer holds.
    const auto oddQueue = [](std::int64_t id, fake::Json jobs) {
      const std::string time = fake::nowText();
      return fake::Json{{"id", id},        {"time", time},     {"version", 1},     {"serverId", "pod-1"},
                        {"name", ""},      {"jobs", jobs},     {"consumers", -1},  {"customerId", 0},
                        {"active", true},  {"createdAt", time}};
    };
    for (int round = 0; round < 2; ++round) {
      service.pushNotification("tavrixQueueMetrics", "QueueMetrics", oddQueue(90, -5 - round));
      service.pushNotification("tavrixQueueMetrics", "QueueMetrics", oddQueue(91, -7));
      service.pushNotification("tavrixQueueMetrics", "QueueMetrics",
                               oddQueue(92, fake::Json::parse("99999999999999999999")));
      pause(700);
    }
    EXPECT_TRUE(waitFor([&] { return shows(window, "-6") && shows(window, "-7"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, "Orders")) << "the other queues stay";
    EXPECT_TRUE(moves(window, 340, 100)) << "and their graphs go on";
    shoot(window, "queues-odd");
  });
}

// The chat room by keys: Tab into its field, a message typed and said with
// Enter shows in the list and the focus stays in the field; a message of
// ten thousand characters is said whole; blanks, or nothing, say nothing
// and the blanks stay in the field.
TEST_P(ServerAdminUseProgramGtkTest, TheChatIsUsedByKeys) {
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    const std::string files = t("Files and folders", "Bestanden en mappen");
    ASSERT_TRUE(waitFor([&] { return shows(window, files); })) << shownTexts(window);
    ASSERT_NO_FATAL_FAILURE(openByKeys(window, {"Chatroom"}, t("Message", "Bericht")));
    Gtk::Entry* input = chatInput(window);
    ASSERT_NE(input, nullptr) << shownTexts(window);
    ASSERT_EQ(tab_walk::tabTo(window, [&](Gtk::Widget& w) { return &w == input; }, 80), input)
        << "Tab does not reach the message field: " << focusName(window);
    typeText(window, "Hello by keys");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Hello by keys"); })) << shownTexts(window);
    ASSERT_EQ(admin.said.size(), 1u);
    EXPECT_EQ(admin.said.back().value("message", ""), "Hello by keys");
    EXPECT_EQ(input->get_text(), "");
    EXPECT_TRUE(waitFor([&] { return window.get_focus() == input; })) << "the focus stays in the field: " << focusName(window);
    // The next message goes on from there at once.
    typeText(window, "and again");
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return shows(window, "and again"); })) << shownTexts(window);
    EXPECT_TRUE(waitFor([&] { return window.get_focus() == input; })) << focusName(window);
    shoot(window, "said");
    const bool dark = std::string(GetParam().mode) == "dark";
    EXPECT_EQ(unread(window, dark), "") << "the room";

    // Ten thousand characters, pasted with Ctrl+V: said whole, shown on one
    // row, and the room goes on.
    std::string longMessage;
    for (int i = 0; longMessage.size() < 10'000; ++i) longMessage += "word" + std::to_string(i % 10) + " ";
    longMessage.resize(9'999);
    longMessage += "!";
    Gtk::Clipboard::get()->set_text(longMessage);
    pause(200);
    pressKey(window, GDK_KEY_v, GDK_CONTROL_MASK);
    ASSERT_TRUE(waitFor([&] { return input->get_text().bytes() == longMessage.size(); }))
        << "the field takes ten thousand characters: " << input->get_text().bytes();
    pressKey(window, GDK_KEY_Return);
    ASSERT_TRUE(waitFor([&] { return admin.said.size() == 3u; })) << "the long message is said";
    EXPECT_EQ(admin.said.back().value("message", ""), longMessage);
    ASSERT_TRUE(waitFor([&] { return startingWith(window, "word0 word1 word2") != nullptr; })) << shownTexts(window);
    EXPECT_LT(startingWith(window, "word0 word1 word2")->get_allocated_height(), 40) << "one row";
    EXPECT_EQ(input->get_text(), "");
    EXPECT_TRUE(waitFor([&] { return window.get_focus() == input; })) << focusName(window);
    shoot(window, "long");

    // Only blanks: nothing is said, and the blanks stay; nothing at all:
    // nothing is said either.
    typeText(window, "     ");
    pressKey(window, GDK_KEY_Return);
    pause(800);
    EXPECT_EQ(admin.said.size(), 3u) << "blanks say nothing";
    EXPECT_EQ(input->get_text(), "     ") << "the input stays as it was";
    EXPECT_EQ(window.get_focus(), input) << focusName(window);
    pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    pressKey(window, GDK_KEY_BackSpace);
    pressKey(window, GDK_KEY_Return);
    pause(800);
    EXPECT_EQ(admin.said.size(), 3u) << "nothing says nothing";
    EXPECT_EQ(window.get_focus(), input) << focusName(window);
    // Tab goes on to Send; Space there on an empty field says nothing.
    pressKey(window, GDK_KEY_Tab);
    tab_walk::settle(window);
    ASSERT_NE(window.get_focus(), nullptr);
    EXPECT_TRUE(named(*window.get_focus(), t("SEND", "VERZENDEN")) || named(*window.get_focus(), t("Send", "Verzenden")))
        << focusName(window);
    pressKey(window, GDK_KEY_space);
    pause(800);
    EXPECT_EQ(admin.said.size(), 3u);

    // The language and the theme switched by keys with the room open: its
    // texts follow at once and read on the new ground.
    ASSERT_NO_FATAL_FAILURE(chooseLanguageByKeys(window, dutch() ? "English" : "Nederlands"));
    EXPECT_TRUE(waitFor([&] { return shows(window, dutch() ? "Message" : "Bericht"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, dutch() ? "SEND" : "VERZENDEN") || shows(window, dutch() ? "Send" : "Verzenden")) << shownTexts(window);
    EXPECT_TRUE(waitFor([&] {
      for (auto* e : find<Gtk::Entry>(window)) {
        if (visible(*e) && e->get_placeholder_text() == (dutch() ? "message" : "bericht")) return true;
      }
      return false;
    })) << "the field's hint follows";
    EXPECT_TRUE(shows(window, "Hello by keys")) << "the messages stay";
    ASSERT_NO_FATAL_FAILURE(switchThemeByKeys(window));
    pause(1000);
    EXPECT_EQ(unread(window, !dark), "") << "the room after the switches";
    shoot(window, "switched");
  });
}

INSTANTIATE_TEST_SUITE_P(Looks, ServerAdminUseProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
