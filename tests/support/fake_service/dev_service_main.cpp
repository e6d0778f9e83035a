// tavrix_dev_service: the fake service as a program, so that the client can be
// tried without the real service. It listens on 127.0.0.1 and prints the
// demo user's sign-in at start.

#include "tests/support/fake_service/development_service.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_entity_locks.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_storage.h"
#include "tests/support/fake_store/fake_desktop_api.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"

#include <CLI/CLI.hpp>
#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <string>

namespace {

// A password for the demo user when none is given: 12 letters and digits.
std::string generatedPassword() {
  // The alphabet leaves out l, o, I, O, 0 and 1, which are easily mistaken for one another when
  // the password is typed over from the terminal.
  static constexpr char kAlphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  unsigned char raw[12];
  if (getentropy(raw, sizeof raw) != 0) throw std::runtime_error("no entropy");
  std::string password;
  // sizeof counts the closing null too, so one is taken off to keep it out of passwords. That
  // leaves 56 characters: a byte of 60 gives index 4, an 'e'.
  for (unsigned char c : raw) password.push_back(kAlphabet[c % (sizeof kAlphabet - 1)]);
  return password;
}

// GLib calls this from the main loop rather than inside the signal handler itself, so ordinary
// calls are allowed here.
gboolean quit(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

// On SIGUSR1 the service sends the next of these over every open WebSocket,
// so that what the client makes of a hostile service can be tried by hand.
struct HostileFrames {
  tavrix::fake::FakeService& service;
  // Only counts up; the remainder picks the frame, so the sixth signal (next is 5, 5 % 5 = 0)
  // starts again with the binary one.
  std::size_t next = 0;

  static gboolean send(gpointer data) {
    auto& self = *static_cast<HostileFrames*>(data);
    switch (self.next++ % 5) {
      case 0:
        // The JSON is well formed here, so what is odd is the kind of frame alone.
        self.service.sendBinary(R"({"type":"ping"})");
        std::cout << "Sent a binary frame" << std::endl;
        break;
      case 1:
        // The brackets balance, so the depth is what a parser has to cope with, not a syntax
        // error.
        self.service.sendRaw(std::string(100'000, '[') + std::string(100'000, ']'));
        std::cout << "Sent a message nested 100,000 deep" << std::endl;
        break;
      case 2:
        self.service.sendRaw("{\"type\":");
        std::cout << "Sent a message that is no JSON" << std::endl;
        break;
      case 3:
        // 0xF0 opens a four-byte UTF-8 sequence, but a quote follows where a continuation byte has
        // to stand.
        self.service.sendRaw("{\"type\":\"\xF0\"}");
        std::cout << "Sent a text frame that is no UTF-8" << std::endl;
        break;
      case 4:
        self.service.sendStalledFrame();
        std::cout << "Sent a frame that stalls" << std::endl;
        break;
    }
    // Keeps the signal source installed, so that the next signal sends the next frame.
    return G_SOURCE_CONTINUE;
  }
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Development service for the Tavrix desktop client (in memory, on 127.0.0.1)"};
  unsigned port = 8080;
  std::string demoName = "Demo User";
  std::string demoEmail = "demo@tavrix.test";
  std::string demoPassword;
  app.add_option("--port", port, "Port to listen on (0: any free port)")->capture_default_str();
  app.add_option("--demo-name", demoName, "Name of the demo user")->capture_default_str();
  app.add_option("--demo-email", demoEmail, "E-mail address of the demo user")->capture_default_str();
  app.add_option("--demo-password", demoPassword, "Password of the demo user (default: generated at start)");
  std::int64_t stormMachines = 10'000, stormChat = 100'000;
  app.add_option("--storm-machines", stormMachines, "Machines that report once on SIGUSR2")->capture_default_str();
  app.add_option("--storm-chat", stormChat, "Users that enter the demo chat on SIGUSR2")->capture_default_str();
  // Returns from main on a wrong option and after --help, before any service is made.
  CLI11_PARSE(app, argc, argv);
  if (demoPassword.empty()) demoPassword = generatedPassword();

  try {
    // Declared first and so destroyed last: the objects below are built on the service and are
    // gone before it.
    tavrix::fake::FakeService service(port);
    service.setRecording(false);
    tavrix::fake::FakeRecordStore records(service);
    tavrix::fake::FakePublicApi publicApi(service, records);
    tavrix::fake::FakeDesktopApi desktopApi(service);
    tavrix::fake::FakeStorage storage(service, records);
    // Record locks: editing, impersonating and signing out release them.
    tavrix::fake::FakeEntityLocks locks(service);
    const std::string samples = std::string(g_get_tmp_dir()) + "/tavrix-import-samples";
    tavrix::fake::DevelopmentService development(service, records, publicApi, storage,
                                                       {demoName, demoEmail, demoPassword}, samples);
    // Stands in for the mail that carries account and password-reset codes.
    service.auth().setMailer([](const std::string& email, const std::string& code) {
      std::cout << "Verification code for " << email << ": " << code << std::endl;
    });
    std::cout << "Tavrix development service on " << service.address() << "\n"
              << "Sign in as " << demoEmail << " with the password " << demoPassword << "\n"
              << "A shop user of four shops: " << development.shopUserEmail() << " with the same password\n"
              << "Sample files to import are in " << samples << "\n"
              << "kill -USR1 " << getpid() << " sends the next of five hostile frames to the client\n"
              << "kill -USR2 " << getpid() << " sends a storm: " << stormMachines << " machines that report, "
              << stormChat << " users that enter the chat" << std::endl;

    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    // Both signals end the loop instead of the process, so main runs on to its end and the
    // destructors do their work. DevServiceProcess stops the service with SIGTERM and waits for
    // that exit.
    g_unix_signal_add(SIGINT, quit, loop);
    g_unix_signal_add(SIGTERM, quit, loop);
    // The signal source keeps a bare pointer to this local, which is valid because the loop runs
    // and ends within the same block.
    HostileFrames hostile{service};
    g_unix_signal_add(SIGUSR1, &HostileFrames::send, &hostile);
    // A GLib callback gets a single pointer, so the service and both counts travel in one struct.
    struct Storm {
      tavrix::fake::DevelopmentService& development;
      std::int64_t machines, chat;
    } storm{development, stormMachines, stormChat};
    g_unix_signal_add(
        SIGUSR2,
        +[](gpointer data) -> gboolean {
          auto& s = *static_cast<Storm*>(data);
          // A count of zero or less leaves out its half: --storm-chat 0 sends the machines alone.
          s.development.storm(s.machines, s.chat);
          std::cout << "Sent the storm" << std::endl;
          return G_SOURCE_CONTINUE;
        },
        &storm);
    // The service's clock, as the service pushes it to the desktop's footer.
    g_timeout_add_seconds(
        1,
        +[](gpointer fake) -> gboolean {
          static_cast<tavrix::fake::FakeService*>(fake)->pushNotification("tavrixServerTime", "TavrixServerTime",
                                                                            {{"time", tavrix::fake::nowText()}});
          return G_SOURCE_CONTINUE;
        },
        &service);
    g_main_loop_run(loop);
    g_main_loop_unref(loop);
  } catch (const std::exception& error) {
    // Goes to the error output, not the standard one: a DevServiceProcess then reads to the end
    // without finding an address, and its address() stays empty.
    std::cerr << error.what() << std::endl;
    return 1;
  }
  return 0;
}
