#pragma once

// The program against the in-process fake service, as the development
// service sets it up, driven through the display server as a user drives
// it: runs the program, waits for what it shows, clicks shown texts and
// signs in as the maker's root user.

#include <gtkmm.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/session/secure_storage.h"
#include "app/tavrix_main.h"
#include "core/platform/preference_store.h"
#include "runner/my_application.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_desktop_api.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"

namespace tavrix {

inline constexpr const char* kRootEmail = "maker@talvomerisk.example";
inline constexpr const char* kRootPassword = "Root!Pass12";

class ProgramGtkHost : public ::testing::Test {
 protected:
  // The last program's client and session storage go with the suite, so
  // that the test program's end finds nothing of them alive.
  static void TearDownTestSuite() {
    endTavrixMain();
    SecureStorage::setShared(nullptr);
  }

  // The language and the theme the next run starts in, as a user's earlier
  // choice leaves them in the local preferences.
  static void prefer(const std::string& locale, const std::string& mode) {
    PreferenceStore store(PreferenceStore::defaultPath());
    store.setString("userlocale", locale);
    store.setString("theme.mode", mode);
  }

  // Runs the program with the arguments after the host (this test's
  // service, or the one at the address given); body runs once the window
  // shows. Nothing on the way may make GTK complain.
  void runProgram(const std::vector<std::string>& arguments, const std::function<void(Gtk::Window&)>& body,
                  const std::string& host = {}) {
    engine::view::gtk::test_support::GtkCriticalWatch watch;
    {
      auto application = runner::MyApplication::create();
      bool ran = false;
      auto poll = Glib::signal_timeout().connect(
          [&] {
            Gtk::Window* window = application->window();
            if (window == nullptr || !window->get_visible() || ran) return true;
            ran = true;
            body(*window);
            window->hide();
            return false;
          },
          50);
      std::vector<std::string> args{"zq_pod_tavrix_webshop", "-h", host.empty() ? service.address() : host};
      args.insert(args.end(), arguments.begin(), arguments.end());
      const auto customerOption = std::find(arguments.begin(), arguments.end(), "--customer");
      edition_ = customerOption != arguments.end() && customerOption + 1 != arguments.end() ? *(customerOption + 1) : "";
      std::vector<char*> argv;
      for (auto& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      application->run(static_cast<int>(args.size()), argv.data());
      poll.disconnect();
      EXPECT_TRUE(ran);
    }
    // Calls that the program sent as it closed (a lock check, say) may still
    // be on their way: they end against this test's service, not in the next
    // test nor half-done when the process ends.
    settleCalls();
    EXPECT_THAT(watch.criticals(), ::testing::IsEmpty());
  }

  // Runs the loop until no call has reached the service for 300 ms.
  void settleCalls() {
    using Clock = std::chrono::steady_clock;
    std::size_t seen = service.calls().size();
    Clock::time_point quietSince = Clock::now();
    engine::view::gtk::test_support::pumpUntil(
        [&] {
          if (service.calls().size() != seen) seen = service.calls().size(), quietSince = Clock::now();
          return Clock::now() - quietSince > std::chrono::milliseconds(300);
        },
        std::chrono::seconds(5));
  }

  static bool waitFor(const std::function<bool()>& done) {
    return engine::view::gtk::test_support::pumpUntil(done, std::chrono::minutes(2));
  }
  static void pause(int millis) {
    bool over = false;
    Glib::signal_timeout().connect_once([&over] { over = true; }, millis);
    engine::view::gtk::test_support::pumpUntil([&over] { return over; });
  }
  // The pause that a picture of the window needs for the screen to settle
  // (a fade or a slide to end): none while no pictures are asked for
  // (TAVRIX_SCREENSHOTS, see screenshotIfAsked), for what the walk does
  // next waits for what it needs.
  static void settleForPicture(int millis) {
    if (std::getenv("TAVRIX_SCREENSHOTS") != nullptr) pause(millis);
  }
  // Shown: mapped, laid out, and not see-through.
  static bool visible(Gtk::Widget& widget) {
    if (!widget.get_mapped() || widget.get_allocated_width() <= 1) return false;
    for (Gtk::Widget* w = &widget; w != nullptr; w = w->get_parent()) {
      if (w->get_opacity() < 1) return false;
    }
    return true;
  }
  static Gtk::Label* label(Gtk::Widget& root, const std::string& text) {
    for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(root)) {
      if (l->get_text() == text && visible(*l)) return l;
    }
    return nullptr;
  }
  static bool shows(Gtk::Widget& root, const std::string& text) { return label(root, text) != nullptr; }
  // Whether a shown label's text holds the part.
  static bool showsPart(Gtk::Widget& root, const std::string& part) {
    for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(root)) {
      if (visible(*l) && std::string(l->get_text()).find(part) != std::string::npos) return true;
    }
    return false;
  }
  static std::string shownTexts(Gtk::Widget& root) {
    std::string out;
    for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(root)) {
      if (visible(*l)) out += "[" + std::string(l->get_text()) + "] ";
    }
    return out;
  }
  // The rightmost shown label of the text.
  static Gtk::Label* rightmost(Gtk::Window& window, const std::string& text) {
    Gtk::Label* found = nullptr;
    int foundX = -1;
    for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(window)) {
      if (l->get_text() != text || !visible(*l)) continue;
      int x = 0, y = 0;
      l->translate_coordinates(window, 0, 0, x, y);
      if (x > foundX) found = l, foundX = x;
    }
    return found;
  }
  // The leftmost shown label of the text: the drawer's entry rather than an
  // application's title of the same text.
  static Gtk::Label* leftmost(Gtk::Window& window, const std::string& text) {
    Gtk::Label* found = nullptr;
    int foundX = 0;
    for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(window)) {
      if (l->get_text() != text || !visible(*l)) continue;
      int x = 0, y = 0;
      l->translate_coordinates(window, 0, 0, x, y);
      if (found == nullptr || x < foundX) found = l, foundX = x;
    }
    return found;
  }
  // The height, from the window's top, of the middle of the desktop's bar
  // (the development banner lies above it).
  static int barMiddle(Gtk::Window& window) {
    for (const char* caption : {"LOGOUT", "UITLOGGEN"}) {
      if (Gtk::Label* l = label(window, caption)) {
        const auto at = engine::view::gtk::test_support::placeOf(window, *l);
        return static_cast<int>(at.y + at.height / 2);
      }
    }
    return 28;
  }
  // The menu button at the start of the desktop's bar, which opens the
  // desktop's drawer of applications.
  static void clickDesktopMenu(Gtk::Window& window) {
    engine::view::gtk::test_support::clickAt(window, 1, engine::view::gtk::test_support::Point{20, barMiddle(window)});
  }
  // The menu button left of an application's caption, which opens its drawer.
  static void clickMenuButton(Gtk::Window& window, const std::string& caption) {
    Gtk::Label* shown = nullptr;
    ASSERT_TRUE(waitFor([&] { return (shown = rightmost(window, caption)) != nullptr; })) << shownTexts(window);
    int x = 0, y = 0;
    shown->translate_coordinates(window, 0, 0, x, y);
    engine::view::gtk::test_support::clickAt(
        window, 1, engine::view::gtk::test_support::Point{x - 28, y + shown->get_allocated_height() / 2});
  }
  // The widget that find gives once it is shown and stands still where it
  // is laid out: the same widget, at the same place on the screen and of the
  // same size, in three frames of its window drawn one after another (a page
  // that slides, grows or fades in changes with every frame); none if it
  // never does.
  template <class W>
  static W* standingStill(const std::function<W*()>& find) {
    namespace t = engine::view::gtk::test_support;
    struct Place {
      W* widget = nullptr;
      int x = 0, y = 0, width = 0, height = 0;
      bool operator==(const Place&) const = default;
    };
    auto placeNow = [&] {
      Place at;
      at.widget = find();
      auto* window = at.widget ? dynamic_cast<Gtk::Window*>(at.widget->get_toplevel()) : nullptr;
      if (window == nullptr || !window->get_realized()) return Place{};
      at.widget->translate_coordinates(*window, 0, 0, at.x, at.y);
      int wx = 0, wy = 0;
      window->get_window()->get_origin(wx, wy);
      at.x += wx, at.y += wy;
      at.width = at.widget->get_allocated_width(), at.height = at.widget->get_allocated_height();
      return at;
    };
    Place last;
    int same = 0;
    const bool still = waitFor([&] {
      const Place now = placeNow();
      same = now.widget != nullptr && now == last ? same + 1 : 0;
      last = now;
      if (same >= 2) return true;
      if (auto* window = now.widget ? dynamic_cast<Gtk::Window*>(now.widget->get_toplevel()) : nullptr) {
        t::waitForDrawnFrame(*window);
      }
      return false;
    });
    return still ? last.widget : nullptr;
  }

  // Clicks a shown text (the rightmost of several) once it stands still
  // where it is laid out.
  static void clickText(Gtk::Window& window, const std::string& text) {
    ASSERT_TRUE(waitFor([&] { return rightmost(window, text) != nullptr; }))
        << "no " << text << " in " << shownTexts(window);
    Gtk::Label* target = standingStill<Gtk::Label>([&] { return rightmost(window, text); });
    ASSERT_NE(target, nullptr) << text << " does not stand still in " << shownTexts(window);
    engine::view::gtk::test_support::clickAt(*target);
  }

  // The open drawer of applications around a shown widget: the widget
  // around it that lies along the window's left edge, from the desktop's
  // bar down (taller than half the window), narrower than half the window;
  // none if the widget is not in the drawer.
  static Gtk::Widget* drawerAround(Gtk::Window& window, Gtk::Widget& widget) {
    namespace t = engine::view::gtk::test_support;
    Gtk::Widget* panel = nullptr;
    for (Gtk::Widget* w = &widget; w != nullptr && w != &window; w = w->get_parent()) {
      const auto at = t::placeOf(window, *w);
      if (at.x == 0 && at.width * 2 < window.get_allocated_width() && at.height * 2 > window.get_allocated_height()) {
        panel = w;
      }
    }
    return panel;
  }
  // The shown entry of the open drawer with one of the captions (a page
  // beside the drawer may show the same text: the dashboard's heading of its
  // campaign cards), or none.
  static Gtk::Label* drawerEntry(Gtk::Window& window, const std::vector<std::string>& captions) {
    for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(window)) {
      if (std::find(captions.begin(), captions.end(), std::string(l->get_text())) == captions.end()) continue;
      if (visible(*l) && drawerAround(window, *l) != nullptr) return l;
    }
    return nullptr;
  }
  // The shown caption of the application in front: a label of the text
  // outside the drawer, in the application's caption bar right below the
  // desktop's bar (a page's heading of the same text lies lower).
  static Gtk::Label* applicationCaption(Gtk::Window& window, const std::string& caption) {
    namespace t = engine::view::gtk::test_support;
    const int bar = barMiddle(window);
    for (auto* l : t::find<Gtk::Label>(window)) {
      if (l->get_text() != caption || !visible(*l) || drawerAround(window, *l) != nullptr) continue;
      const auto at = t::placeOf(window, *l);
      const double middle = at.y + at.height / 2;
      if (middle > bar && middle < bar + 100) return l;
    }
    return nullptr;
  }
  // Whether the edition the program runs as opens its dashboard by itself
  // shortly after the sign-in (the editions with the fixed drawer).
  bool dashboardOpensByItself() const {
    std::string key;
    for (char c : edition_) {
      if (c != '_' && c != '-' && c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key == "qo" || key == "wistarco" || key == "brantel" || key == "talvomediamanager";
  }
  // Opens an application from the drawer of applications as a user does:
  // waits for the drawer to show one of the captions as an entry, standing
  // still, clicks that entry and waits for the application's caption. In an
  // edition that opens its dashboard by itself, the user first sees it come
  // (for a user who may see one): an application opened before it would lie
  // behind it. A click that provably reached no control (neither the
  // application nor the keyboard focus moved to the entry, and the drawer
  // still shows it) is given again. The caption clicked goes to `clicked`.
  void openDrawerEntry(Gtk::Window& window, const std::vector<std::string>& captions, std::string* clicked = nullptr) {
    namespace t = engine::view::gtk::test_support;
    std::string caption;
    const auto shownEntry = [&] { return drawerEntry(window, captions); };
    if (dashboardOpensByItself()) {
      t::pumpUntil([&] { return applicationCaption(window, "Dashboard") != nullptr; }, std::chrono::seconds(6));
    }
    for (int tries = 0; tries < 3; ++tries) {
      ASSERT_TRUE(waitFor([&] { return shownEntry() != nullptr; }))
          << "no drawer entry " << captions.front() << " in " << shownTexts(window);
      Gtk::Label* entry = standingStill<Gtk::Label>(shownEntry);
      ASSERT_NE(entry, nullptr) << captions.front() << " does not stand still in the drawer: " << shownTexts(window);
      caption = entry->get_text();
      const auto focusOnEntry = [&] {
        Gtk::Widget* focus = window.get_focus();
        return focus != nullptr && (focus == entry || entry->is_ancestor(*focus));
      };
      const bool focusedBefore = focusOnEntry();
      t::clickAt(*entry);
      // What the click set off is drawn by the next frame.
      t::waitForDrawnFrame(window);
      const bool opened = applicationCaption(window, caption) != nullptr;
      if (opened || focusedBefore || shownEntry() != entry || focusOnEntry()) break;
    }
    ASSERT_TRUE(waitFor([&] { return applicationCaption(window, caption) != nullptr; }))
        << "the application " << caption << " does not open: " << shownTexts(window);
    if (clicked != nullptr) *clicked = caption;
  }
  void openDrawerEntry(Gtk::Window& window, const std::string& caption) {
    openDrawerEntry(window, std::vector<std::string>{caption});
  }

  // The entry's whole text replaced as a user does it: a click into it,
  // Ctrl+A, and the text typed, or pasted from the clipboard with Ctrl+V.
  static void typeOver(Gtk::Entry& entry, const std::string& text) {
    namespace t = engine::view::gtk::test_support;
    t::clickAt(entry);
    t::pressKey(entry, GDK_KEY_a, GDK_CONTROL_MASK);
    t::typeText(entry, text);
  }
  static void pasteOver(Gtk::Entry& entry, const std::string& text) {
    namespace t = engine::view::gtk::test_support;
    Gtk::Clipboard::get()->set_text(text);
    t::clickAt(entry);
    t::pressKey(entry, GDK_KEY_a, GDK_CONTROL_MASK);
    t::pressKey(entry, GDK_KEY_v, GDK_CONTROL_MASK);
  }

  // Clicks the shown label of the text in any window (a select's menu
  // opens in a pop-up of its own).
  static void clickAnywhere(const std::string& text) {
    auto shown = [&]() -> Gtk::Label* {
      for (auto* top : Gtk::Window::list_toplevels()) {
        if (Gtk::Label* found = top->get_mapped() ? label(*top, text) : nullptr) return found;
      }
      return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return shown() != nullptr; })) << "no " << text;
    Gtk::Label* found = standingStill<Gtk::Label>(shown);
    ASSERT_NE(found, nullptr) << text << " does not stand still";
    engine::view::gtk::test_support::clickAt(*found);
  }
  // The desktop's file chooser, once it is shown.
  static Gtk::Window* chooser() {
    for (auto* top : Gtk::Window::list_toplevels()) {
      if (top->get_mapped() && GTK_IS_FILE_CHOOSER_DIALOG(top->gobj())) return top;
    }
    return nullptr;
  }
  // A footer button's label, as shown (its caption or in capitals).
  static std::string shownCaption(Gtk::Window& window, const std::string& caption) {
    std::string upper = caption;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    waitFor([&] { return shows(window, caption) || shows(window, upper); });
    return shows(window, upper) ? upper : caption;
  }
  // A shown widget with that tooltip.
  static Gtk::Widget* withTooltip(Gtk::Window& window, const std::string& tooltip) {
    for (auto* w : engine::view::gtk::test_support::find<Gtk::Widget>(window)) {
      if (w->get_has_tooltip() && w->get_tooltip_text() == tooltip && visible(*w)) return w;
    }
    return nullptr;
  }
  // The one shown list (a combo box, such as the bar's language), or among
  // several the one that shows `showing`: opened with a click, then an
  // entry chosen in the desktop's menu with the arrow keys and Enter, until
  // the list shows the text.
  static void chooseInList(Gtk::Window& window, const std::string& text, const std::string& showing = {}) {
    namespace t = engine::view::gtk::test_support;
    Gtk::ComboBoxText* list = nullptr;
    for (auto* box : t::find<Gtk::ComboBoxText>(window)) {
      if (visible(*box) && (showing.empty() || std::string(box->get_active_text()) == showing)) list = box;
    }
    ASSERT_NE(list, nullptr) << "no list";
    // A choice may build the list anew (the bar follows the new language,
    // its texts of other widths): after each it is found again, the shown
    // list nearest to where it was.
    auto place = t::placeOf(window, *list);
    const auto again = [&] {
      Gtk::ComboBoxText* found = nullptr;
      long nearest = 0;
      for (auto* box : t::find<Gtk::ComboBoxText>(window)) {
        if (!visible(*box)) continue;
        const auto at = t::placeOf(window, *box);
        const long dx = at.x - place.x, dy = at.y - place.y;
        if (found == nullptr || dx * dx + dy * dy < nearest) {
          found = box;
          nearest = dx * dx + dy * dy;
        }
      }
      if (found != nullptr) place = t::placeOf(window, *found);
      return found;
    };
    for (guint key : {GDK_KEY_Up, GDK_KEY_Down, GDK_KEY_Down}) {
      list = again();
      ASSERT_NE(list, nullptr) << "the list is gone";
      if (std::string(list->get_active_text()).find(text) != std::string::npos) return;
      Gtk::Menu* menu = nullptr;
      const auto opened = [&] {
        for (auto* top : Gtk::Window::list_toplevels()) {
          for (auto* m : t::find<Gtk::Menu>(*top)) {
            if (m->get_mapped()) menu = m;
          }
        }
        return menu != nullptr;
      };
      // A click that the list does not take (one that lands while the bar
      // is still being laid out) is given again until the list opens.
      for (int tries = 0; tries < 6 && !opened(); ++tries) {
        t::clickAt(*list);
        t::pumpUntil(opened, std::chrono::seconds(10));
      }
      ASSERT_TRUE(opened()) << "the list did not open";
      pause(200);
      t::pressKey(*menu, key);
      t::pressKey(*menu, GDK_KEY_Return);
      pause(300);
    }
    list = again();
    ASSERT_NE(list, nullptr) << "the list is gone";
    EXPECT_NE(std::string(list->get_active_text()).find(text), std::string::npos) << list->get_active_text();
  }

  // The drawn tables that are shown, from left to right.
  static std::vector<Gtk::DrawingArea*> tables(Gtk::Window& window) {
    std::vector<Gtk::DrawingArea*> out;
    for (auto* area : engine::view::gtk::test_support::find<Gtk::DrawingArea>(window)) {
      if (visible(*area) && area->get_allocated_width() > 200 && area->get_allocated_height() > 200) out.push_back(area);
    }
    std::sort(out.begin(), out.end(), [&window](Gtk::DrawingArea* a, Gtk::DrawingArea* b) {
      return engine::view::gtk::test_support::placeOf(window, *a).x < engine::view::gtk::test_support::placeOf(window, *b).x;
    });
    return out;
  }
  // The middle of the name cell of a body row: below the 42 of the titles,
  // 48 a row.
  static engine::view::gtk::test_support::Point row(int index) { return {120, 42 + 48 * index + 24}; }

  void signIn(Gtk::Window& window) { signIn(window, signInEmail.c_str(), kRootPassword); }
  void signIn(Gtk::Window& window, const char* emailAddress, const char* secret) {
    namespace t = engine::view::gtk::test_support;
    ASSERT_TRUE(waitFor([&] {
      auto* focus = dynamic_cast<Gtk::Entry*>(window.get_focus());
      return shows(window, "E-Mail") && focus != nullptr;
    }));
    // What start-up reads in the background arrives first.
    pause(500);
    // The e-mail field and the password field below it, in the shell's form
    // and in an edition's login dialog alike; the e-mail field may hold the
    // address of the last sign-in.
    std::vector<Gtk::Entry*> fields;
    for (auto* entry : t::find<Gtk::Entry>(window)) {
      if (visible(*entry)) fields.push_back(entry);
    }
    ASSERT_GE(fields.size(), 2u) << "no e-mail and password fields";
    Gtk::Entry* email = fields[0];
    Gtk::Entry* password = fields[1];
    t::clickAt(*email);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == email; }));
    t::pressKey(window, GDK_KEY_a, GDK_CONTROL_MASK);
    t::typeText(window, emailAddress);
    t::clickAt(*password);
    ASSERT_TRUE(waitFor([&] { return window.get_focus() == password; }));
    t::typeText(window, secret);
    t::pressKey(window, GDK_KEY_Return);
  }

  // The height of the development banner's room above the window's
  // contents (the bar starts below it); 0 while it is not shown.
  static double bannerRoom(Gtk::Window& window) {
    for (auto* l : engine::view::gtk::test_support::find<Gtk::Label>(window)) {
      if (l->get_text() != "development" || !l->get_mapped()) continue;
      Gtk::Widget* band = l;
      while (band->get_parent() != nullptr && band->get_allocated_width() < window.get_allocated_width()) band = band->get_parent();
      return band->get_allocated_height();
    }
    return 0;
  }

  // The maker's customer and its root user, whom signIn signs in, against a
  // service that answers every call as the development service does; the
  // maker's user record.
  fake::Json seedMaker() {
    service.allowUnscriptedCalls();
    publicApi.setRunMode("development");
    const std::int64_t authId = service.auth().addUser("Maker", kRootEmail, kRootPassword);
    fake::Json maker = records.seedCustomerWithUser("TalvoMerisk", authId, "Maker", kRootEmail);
    customer = maker["customerId"].get<std::int64_t>();
    return maker;
  }
  // The records' name definition of a customer, which heads the lists'
  // first column.
  void seedNameDefinition(std::int64_t owner) {
    records.seed("TavrixMetadataDefinition", fake::Json{{"customerId", owner},
                                                         {"name", "name"},
                                                         {"active", true},
                                                         {"createdAt", "2025-09-01T08:00:00.000Z"},
                                                         {"description", ""},
                                                         {"sortKey", "00"},
                                                         {"label", {{"en_US", "Name"}, {"nl_NL", "Naam"}}},
                                                         {"valueType", "String"},
                                                         {"inputType", "TextInput"},
                                                         {"inputValidation", fake::Json::object()},
                                                         {"batchEditable", false},
                                                         {"private", false},
                                                         {"settings", fake::Json::object()},
                                                         {"userGroupIds", fake::Json::array()},
                                                         {"metadataDefinitionIds", fake::Json::array()},
                                                         {"metadata", fake::Json::array()}});
  }
  // The id of the maker's record of the class with that name, or 0.
  std::int64_t idOf(const char* className, const std::string& name) const {
    for (const auto& r : records.records(className)) {
      if (r.value("name", "") == name && r.value("customerId", 0) == customer) return r["id"].get<std::int64_t>();
    }
    return 0;
  }
  // The place of the maker's file of that name among the files of the
  // folder, listed by name.
  int fileRow(const fake::Json& folderId, const std::string& name) const {
    std::vector<std::string> names;
    for (const auto& f : records.records("TavrixFile")) {
      if (f.value("customerId", 0) == customer && f.value("parentId", fake::Json()) == folderId) {
        names.push_back(f.value("name", ""));
      }
    }
    std::sort(names.begin(), names.end());
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }
  // The row of the maker's root folder of that name in the file system's
  // list, which sorts by name without regard to case.
  int rootFolderRow(const std::string& name) const {
    std::vector<std::string> names;
    for (const auto& f : records.records("TavrixFolder")) {
      if (f.value("customerId", 0) == customer && f.value("parentId", fake::Json()).is_null() && f.value("active", true)) {
        names.push_back(f.value("name", ""));
      }
    }
    auto folded = [](std::string text) {
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return text;
    };
    std::sort(names.begin(), names.end(), [&](const auto& a, const auto& b) { return folded(a) < folded(b); });
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  }

  // The address signIn types (with kRootPassword).
  std::string signInEmail = kRootEmail;
  // The maker's customer, once seedMaker made it.
  std::int64_t customer = 0;
  // The edition the program runs as: its --customer option, if any.
  std::string edition_;
  fake::FakeService service;
  fake::FakeRecordStore records{service};
  fake::FakePublicApi publicApi{service, records};
  fake::FakeDesktopApi desktopApi{service};
  fake::FakeStorage storage{service, records};
  fake::FakeEntityLocks locks{service};
};

// The language and the theme a walk runs in.
struct ProgramLook {
  const char* locale;
  const char* mode;
};

// A walk in each look it is instantiated with (mostly English light and
// Dutch dark: `englishLightDutchDark()` and `lookName`); its pictures are
// named by its area, what they show and the look.
class ProgramWalk : public ProgramGtkHost, public ::testing::WithParamInterface<ProgramLook> {
 protected:
  explicit ProgramWalk(std::string area) : area_(std::move(area)) { prefer(GetParam().locale, GetParam().mode); }

  bool dutch() const { return std::string(GetParam().locale) == "nl_NL"; }
  // The walk's expectation of a text in its language.
  std::string t(const char* english, const char* dutchText) const { return dutch() ? dutchText : english; }
  void shoot(Gtk::Window& window, const std::string& what) {
    engine::view::gtk::test_support::screenshotIfAsked(
        window, area_ + "-" + what + "-" + GetParam().locale + "-" + GetParam().mode);
  }
  // The list's view chosen in its view type selector ("Grid", "Tiles").
  void chooseViewType(Gtk::Window& window, const std::string& viewType) {
    const std::string tooltip = t("View mode", "Weergave");
    ASSERT_TRUE(waitFor([&] { return withTooltip(window, tooltip) != nullptr; })) << "no view type selector";
    engine::view::gtk::test_support::clickAt(*withTooltip(window, tooltip));
    ASSERT_NO_FATAL_FAILURE(clickAnywhere(viewType));
  }
  // The editor's field that holds the text (the search field of the bar
  // above it aside).
  static Gtk::Entry* editorEntry(Gtk::Window& window, const std::string& text) {
    namespace t = engine::view::gtk::test_support;
    for (auto* entry : t::find<Gtk::Entry>(window)) {
      if (visible(*entry) && entry->get_text() == text && t::placeOf(window, *entry).y > 120) return entry;
    }
    return nullptr;
  }

  // The entry right of a form label (the bar's search field aside).
  static Gtk::Entry* entryBeside(Gtk::Window& window, const std::string& labelText) {
    namespace t = engine::view::gtk::test_support;
    Gtk::Label* l = nullptr;
    for (auto* shown : t::find<Gtk::Label>(window)) {
      if (shown->get_text() == labelText && visible(*shown) && t::placeOf(window, *shown).y > 120) l = shown;
    }
    if (!l) return nullptr;
    const auto at = t::placeOf(window, *l);
    Gtk::Entry* nearest = nullptr;
    double nearestX = 1e9;
    for (auto* entry : t::find<Gtk::Entry>(window)) {
      if (!visible(*entry)) continue;
      const auto e = t::placeOf(window, *entry);
      const double middle = e.y + e.height / 2, labelMiddle = at.y + at.height / 2;
      if (e.x > at.x && middle > labelMiddle - 24 && middle < labelMiddle + 24 && e.x < nearestX) {
        nearest = entry, nearestX = e.x;
      }
    }
    return nearest;
  }

  // Opens an entry of a group of the main drawer: a click on the group's
  // entry, then one on the entry of the panel that opens beside it. A card
  // of the page may carry the same text (the dashboard's "Users"): the
  // entry is the label that shares with the group's entry a part of the
  // window narrower than the window, the drawer.
  void openFromDrawer(Gtk::Window& window, const std::string& group, const std::string& entry) {
    namespace t = engine::view::gtk::test_support;
    Gtk::Label* groupLabel = nullptr;
    ASSERT_TRUE(waitFor([&] {
      groupLabel = nullptr;
      for (auto* l : t::find<Gtk::Label>(window)) {
        if (l->get_text() == group && visible(*l) &&
            (!groupLabel || t::placeOf(window, *l).x < t::placeOf(window, *groupLabel).x)) {
          groupLabel = l;
        }
      }
      return groupLabel != nullptr;
    })) << shownTexts(window);
    pause(300);
    t::clickAt(*groupLabel);
    const auto inDrawer = [&](Gtk::Label& l) {
      for (Gtk::Widget* w = groupLabel; w != nullptr; w = w->get_parent()) {
        if (l.is_ancestor(*w)) return w->get_allocated_width() < window.get_allocated_width();
      }
      return false;
    };
    Gtk::Label* entryLabel = nullptr;
    ASSERT_TRUE(waitFor([&] {
      entryLabel = nullptr;
      for (auto* l : t::find<Gtk::Label>(window)) {
        if (l->get_text() == entry && visible(*l) && inDrawer(*l)) entryLabel = l;
      }
      return entryLabel != nullptr;
    })) << "no " << entry << " beside " << group << " in " << shownTexts(window);
    pause(300);
    t::clickAt(*entryLabel);
  }

  // The nearest shown focusable widget right of the label, on its line.
  static Gtk::Widget* rightOf(Gtk::Window& window, Gtk::Widget& label) {
    const auto at = engine::view::gtk::test_support::placeOf(window, label);
    Gtk::Widget* found = nullptr;
    double nearest = 1e9;
    for (auto* w : engine::view::gtk::test_support::find<Gtk::Widget>(window)) {
      if (!visible(*w) || !w->get_can_focus()) continue;
      const auto place = engine::view::gtk::test_support::placeOf(window, *w);
      const double middle = place.y + place.height / 2;
      if (place.x < at.x + at.width || middle < at.y - 8 || middle > at.y + at.height + 8) continue;
      if (place.x - at.x < nearest) nearest = place.x - at.x, found = w;
    }
    return found;
  }
  // The box right of the caption (the rightmost shown), clicked.
  static void tick(Gtk::Window& window, const std::string& caption) {
    Gtk::Label* shown = nullptr;
    ASSERT_TRUE(waitFor([&] { return (shown = rightmost(window, caption)) != nullptr; })) << shownTexts(window);
    Gtk::Widget* box = rightOf(window, *shown);
    ASSERT_NE(box, nullptr) << "no box right of " << caption;
    engine::view::gtk::test_support::clickAt(*box);
  }
  // The shown text entry that holds the text, or none.
  static Gtk::Entry* entryWith(Gtk::Window& window, const std::string& text) {
    for (auto* entry : engine::view::gtk::test_support::find<Gtk::Entry>(window)) {
      if (visible(*entry) && entry->get_text() == text) return entry;
    }
    return nullptr;
  }

 private:
  std::string area_;
};

inline auto englishLightDutchDark() {
  return ::testing::Values(ProgramLook{"en_US", "light"}, ProgramLook{"nl_NL", "dark"});
}
inline std::string lookName(const ::testing::TestParamInfo<ProgramLook>& info) {
  return std::string(info.param.locale) + "_" + info.param.mode;
}

}  // namespace tavrix
