// The administration tools, the chat room and the metrics screens in the
// program, signed in as the maker's root user against the fake service and
// driven through the display server: the tools list the scheduled jobs,
// two signed-in clients talk in the chat room (the program and a second
// client of another user), and both metrics screens draw graphs that move
// as the service reports; in English and light, and in Dutch and dark.

#include <gtkmm.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <typeinfo>
#include <set>
#include <string>
#include <vector>

#include "engine/rpc/auth/auth_module.h"
#include "protocol/client/client.h"
#include "protocol/messages/tavrix_chat_message.h"
#include "tests/app/pages_gtk/graph_walk.h"
#include "tests/app/pages_gtk/program_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/dutch_texts_gtk.h"
#include "tests/support/fake_service/fake_server_admin.h"
#include "tests/support/fake_service/memory_key_manager.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

constexpr const char* kServerAdminBramEmail = "bram@talvomerisk.example";
constexpr const char* kServerAdminBramPassword = "Bram!Pass12";

class ServerAdminProgramGtkTest : public GraphWalk {
 protected:
  static void SetUpTestSuite() { useFreshHome("tavrix-server-admin-"); }

  ServerAdminProgramGtkTest() : GraphWalk("server-admin") {
    admin.maintenanceChanged = [this](bool on) { publicApi.setMaintenance(on); };
    const auto maker = seedMaker();
    const std::int64_t bramAuth = service.auth().addUser("Bram", kServerAdminBramEmail, kServerAdminBramPassword);
    bramId = records.seed("TavrixUser", fake::Json{{"id", nullptr}, {"active", true}, {"createdAt", fake::nowText()},
                                                   {"customerId", maker["customerId"]}, {"name", "Bram"},
                                                   {"userInfo", bramAuth}, {"version", 1}})["id"].get<std::int64_t>();
    customerId = maker["customerId"].get<std::int64_t>();
    admin.futureCalls[1]["data"] = "{\"customerId\": " + std::to_string(customerId) + "}";
    admin.startMetricsFeed(600);
  }

  void shoot(Gtk::Window& window, const std::string& what) {
    pause(400);
    screenshotIfAsked(window, std::string("server-admin-") + what + "-" + GetParam().locale + "-" + GetParam().mode);
  }

  // Opens a drawer entry (of a group when given), the drawer first; the
  // entry is the only label of its text until its application opens.
  void open(Gtk::Window& window, const std::string& group, const std::string& entry) {
    const std::string& first = group.empty() ? entry : group;
    if (!pumpUntil([&] { return rightmost(window, first) != nullptr; }, std::chrono::seconds(3))) {
      clickAt(window, 1, Point{28, 40});
    }
    for (const auto& text : group.empty() ? std::vector<std::string>{entry} : std::vector<std::string>{group, entry}) {
      ASSERT_TRUE(waitFor([&] { return rightmost(window, text) != nullptr; })) << text << shownTexts(window);
      pause(500);
      clickAt(*rightmost(window, text));
    }
  }
  // The machine cards built (their headings, shown or not) and those shown.
  static int cardsBuilt(Gtk::Window& window) {
    int n = 0;
    for (auto* l : find<Gtk::Label>(window)) {
      const std::string text = l->get_text();
      if (text.rfind("storm-", 0) == 0 || text.rfind("pod-", 0) == 0) ++n;
    }
    return n;
  }
  static int cardsShown(Gtk::Window& window) {
    int n = 0;
    for (auto* l : find<Gtk::Label>(window)) {
      if (visible(*l) && std::string(l->get_text()).rfind("storm-", 0) == 0) ++n;
    }
    return n;
  }

  // A second client, signed in as Bram, that listens to the chat.
  struct SecondClient {
    std::shared_ptr<fake::MemoryKeyManager> keys = std::make_shared<fake::MemoryKeyManager>();
    Client client;
    std::vector<std::string> heard;
    engine::async::StreamSubscription chat;
    explicit SecondClient(const std::string& address) : client(address, [](auto&&...) {}) {
      client.setAuthenticationKeyManager(keys);
    }
  };
  void signInSecond(SecondClient& second) {
    std::optional<engine::rpc::auth::AuthenticationResponse> response;
    second.client.modules.auth.email.authenticate(kServerAdminBramEmail, kServerAdminBramPassword)
        .then([&](const engine::rpc::auth::AuthenticationResponse& r) { response = r; });
    ASSERT_TRUE(waitFor([&] { return response.has_value(); }));
    ASSERT_TRUE(response->success);
    second.keys->put(engine::rpc::auth::keyText(response->keyId.value_or(0), response->key.value_or("")));
    second.chat = second.client.tavrixChat.notifications().listen([&second](const ModelPtr& m) {
      if (auto message = std::dynamic_pointer_cast<TavrixChatMessage>(m)) {
        second.heard.push_back(message->userName + ": " + message->message);
      }
    });
    pause(500);
  }

  fake::FakeServerAdmin admin{service, records};
  std::int64_t customerId = 0;
  std::int64_t bramId = 0;
};

TEST_P(ServerAdminProgramGtkTest, ToolsChatAndLiveMetrics) {
  SecondClient bram(service.address());
  runProgram({}, [&](Gtk::Window& window) {
    ASSERT_NO_FATAL_FAILURE(signIn(window));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Maker"); })) << shownTexts(window);
    const std::string management = dutch() ? "Beheer" : "Management";
    const std::string metrics = dutch() ? "Statistieken" : "Metrics";

    // The administration tools: the greeting, then the scheduled jobs.
    ASSERT_NO_FATAL_FAILURE(open(window, management, "Admin tools"));
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "Start onderhoud" : "Start maintenance"); }))
        << shownTexts(window);
    shoot(window, "admin-greeting");
    // Maintenance started and stopped again, each after its question. The
    // button follows the service, also once the desktop asked it again (it
    // does every 15 seconds).
    clickText(window, dutch() ? "START ONDERHOUD" : "START MAINTENANCE");
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "JA" : "YES"); })) << shownTexts(window);
    clickText(window, dutch() ? "JA" : "YES");
    ASSERT_TRUE(waitFor([&] { return admin.maintenance; })) << "the service is in maintenance";
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "STOP ONDERHOUD" : "STOP MAINTENANCE"); }))
        << shownTexts(window);
    pause(16000);
    ASSERT_TRUE(shows(window, dutch() ? "STOP ONDERHOUD" : "STOP MAINTENANCE"))
        << "still in maintenance after the desktop asked again: " << shownTexts(window);
    pressKey(window, GDK_KEY_Escape);
    pause(500);
    clickText(window, dutch() ? "STOP ONDERHOUD" : "STOP MAINTENANCE");
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "JA" : "YES"); })) << shownTexts(window);
    clickText(window, dutch() ? "JA" : "YES");
    ASSERT_TRUE(waitFor([&] { return !admin.maintenance; })) << "the service left maintenance";
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "START ONDERHOUD" : "START MAINTENANCE"); }))
        << shownTexts(window);
    clickText(window, dutch() ? "ACHTERGROND TAKEN" : "FUTURE CALLS");
    ASSERT_TRUE(waitFor([&] {
      for (auto* l : find<Gtk::Label>(window)) {
        if (visible(*l) && std::string(l->get_text()).rfind("Week mailing, TalvoMerisk, 2030-02-10 08:30:00", 0) == 0) {
          return true;
        }
      }
      return false;
    })) << "the scheduled jobs, with the customer of their data" << shownTexts(window);
    EXPECT_TRUE(waitFor([&] {
      for (auto* l : find<Gtk::Label>(window)) {
        if (visible(*l) && std::string(l->get_text()).rfind("Nightly clean-up, system, ", 0) == 0) return true;
      }
      return false;
    }));
    EXPECT_FALSE(shows(window, dutch() ? "Start onderhoud" : "Start maintenance")) << "the listing replaced the greeting";
    shoot(window, "admin-future-calls");

    // The chat room: the program and Bram talk.
    ASSERT_NO_FATAL_FAILURE(signInSecond(bram));
    ASSERT_NO_FATAL_FAILURE(open(window, "", "Chatroom"));
    ASSERT_TRUE(waitFor([&] { return shows(window, dutch() ? "Bericht" : "Message"); })) << shownTexts(window);
    Gtk::Entry* input = nullptr;
    ASSERT_TRUE(waitFor([&] {
      for (auto* e : find<Gtk::Entry>(window)) {
        if (visible(*e) && e->get_placeholder_text() == (dutch() ? "bericht" : "message")) input = e;
      }
      return input != nullptr;
    }));
    clickAt(*input);
    typeText(*input, "Hello Bram");
    clickText(window, dutch() ? "Verzenden" : "Send");
    ASSERT_TRUE(waitFor([&] { return shows(window, "Hello Bram"); })) << "the service announced it" << shownTexts(window);
    EXPECT_EQ(input->get_text(), "") << "the input was cleared";
    ASSERT_TRUE(waitFor([&] { return !bram.heard.empty(); }));
    EXPECT_EQ(bram.heard.front(), "Maker: Hello Bram") << "the second client received it";

    std::optional<bool> said;
    bram.client.tavrixChat.say(customerId, bramId, DateTime::now(), "Hi @Maker, the week is ready")
        .then([&](bool ok) { said = ok; });
    ASSERT_TRUE(waitFor([&] { return said.has_value(); }));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Hi @Maker, the week is ready"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, "Bram"));
    {
      // The text of the message that mentions the program's user is red;
      // its time and its sender on the same row are not.
      const auto reddish = [](std::uint32_t rgb) {
        const int r = static_cast<int>(rgb >> 16 & 0xff), g = static_cast<int>(rgb >> 8 & 0xff),
                  b = static_cast<int>(rgb & 0xff);
        return r > 0xa0 && g < 0x90 && b < 0x90;
      };
      settleForPicture(300);
      Gtk::Label* mention = label(window, "Hi @Maker, the week is ready");
      ASSERT_NE(mention, nullptr);
      EXPECT_TRUE(reddish(inkOf(*mention))) << std::hex << inkOf(*mention);
      const auto at = placeOf(window, *mention);
      int others = 0;
      for (auto* l : find<Gtk::Label>(window)) {
        const auto place = placeOf(window, *l);
        if (l == mention || !visible(*l) || place.x >= at.x || std::abs((place.y + place.height / 2) - (at.y + at.height / 2)) > 4) {
          continue;
        }
        ++others;
        EXPECT_FALSE(reddish(inkOf(*l))) << l->get_text() << std::hex << " " << inkOf(*l);
      }
      EXPECT_EQ(others, 2) << "the time and the sender beside the message";
    }
    // Who is present; a double click on Bram mentions him at the end.
    admin.announce(customerId, 1, "Maker");
    admin.announce(customerId, bramId, "Bram");
    ASSERT_TRUE(waitFor([&] { return rightmost(window, "Bram") != nullptr && shows(window, "Maker"); }));
    clickAt(*input);
    typeText(*input, "see you");
    pause(300);
    clickAt(*rightmost(window, "Bram"), 1, std::nullopt, 2);
    ASSERT_TRUE(waitFor([&] { return input->get_text() == "see you @Bram "; })) << input->get_text();
    // The next key goes on with the message: nothing of it is selected.
    int start = 0, end = 0;
    EXPECT_FALSE(input->get_selection_bounds(start, end)) << start << "-" << end;
    typeText(*input, "ok");
    ASSERT_TRUE(waitFor([&] { return input->get_text() == "see you @Bram ok"; })) << input->get_text();
    // A message of many lines takes one line of its row.
    said.reset();
    bram.client.tavrixChat.say(customerId, bramId, DateTime::now(), "first line\nsecond line\n\nthird")
        .then([&](bool ok) { said = ok; });
    ASSERT_TRUE(waitFor([&] { return shows(window, "first line \u21b5 second line \u21b5 third"); })) << shownTexts(window);
    for (auto* l : find<Gtk::Label>(window)) {
      const std::string text = l->get_text();
      if (text.find("first line") != std::string::npos) {
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
      }
    }
    input->set_text("");
    clickAt(*input);
    typeText(*input, "  ");
    pressKey(*input, GDK_KEY_Return);
    pause(400);
    EXPECT_EQ(admin.said.size(), 3u) << "blanks send nothing (two messages and the one of many lines)";
    shoot(window, "chat");
    // A storm of twenty thousand "user entered" messages: the room lists
    // them and still answers the keyboard at once.
    admin.announceStorm(customerId, 20'000);
    ASSERT_TRUE(waitFor([&] { return shows(window, "Storm 0"); })) << shownTexts(window);
    settleCalls();
    input->set_text("");
    clickAt(*input);
    typeText(*input, "still here");
    ASSERT_TRUE(waitFor([&] { return input->get_text() == "still here"; })) << input->get_text();
    input->set_text("");

    // Both metrics screens follow the service.
    ASSERT_NO_FATAL_FAILURE(open(window, metrics, "Machine metrics"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "pod-2"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, "Used phys. memory:"));
    EXPECT_TRUE(shows(window, "--")) << "pod-2 reports no build revision";
    EXPECT_TRUE(moves(window, 100, 28)) << "the memory graphs move";
    shoot(window, "machines");
    // A storm of ten thousand machines, after pod-1 reported more memory
    // than an integer holds: the screen builds the cards it shows only, the
    // store keeps a bounded number of machines (the ones that report all
    // along among them), and the window goes on.
    admin.pushMachineStorm(10'000);
    ASSERT_TRUE(waitFor([&] { return shows(window, "storm-9999") || cardsShown(window) > 2; })) << shownTexts(window);
    settleCalls();
    pause(1000);
    EXPECT_TRUE(shows(window, "pod-1")) << shownTexts(window);
    EXPECT_FALSE(shows(window, "storm-9999")) << "a storm cannot push out the machines that report";
    EXPECT_LE(cardsBuilt(window), 24) << "cards are built for what is on screen";
    EXPECT_TRUE(moves(window, 100, 28)) << "and the graphs still move";
    shoot(window, "machine-storm");
    ASSERT_NO_FATAL_FAILURE(open(window, metrics, "Queue metrics"));
    ASSERT_TRUE(waitFor([&] { return shows(window, "Orders"); })) << shownTexts(window);
    EXPECT_TRUE(shows(window, "Previews"));
    EXPECT_TRUE(shows(window, "Mailer"));
    EXPECT_FALSE(shows(window, "pod_tavrix_orders"));
    EXPECT_TRUE(moves(window, 340, 100)) << "the jobs graphs move";
    settleForPicture(2500);
    shoot(window, "queues");
  });
  bram.chat.cancel();
}

INSTANTIATE_TEST_SUITE_P(Looks, ServerAdminProgramGtkTest, englishLightDutchDark(), lookName);

}  // namespace
}  // namespace tavrix
