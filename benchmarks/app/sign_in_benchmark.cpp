// From the sign-in answer to the first frame of the signed-in window: the
// program against the fake service in the same process, a user signing in
// with the login form. The clock starts when the service has answered the
// sign-in (the client reads that answer on the same loop at once) and stops
// when a frame is drawn that shows the signed-in window: the shell's home
// page for a customer without an edition (HomePage), the edition's scaffold
// for a customer of one (EditionScaffold). The edition's frame stays within
// 1.5 times the home page's (compare EditionScaffold / HomePage).
//
// Each run is a process of its own, forked before GTK or the application
// library has done anything (as in the start-up benchmark), so that nothing
// one run computed once per process is left for the next. Run it under a
// display (xvfb-run).

#include <benchmark/benchmark.h>
#include <gtkmm.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "runner/my_application.h"
#include "tests/support/fake_service/fake_auth.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_store/fake_desktop_api.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/support/fake_service/fake_storage.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kEmail = "bench@shop.example";
constexpr const char* kPassword = "a long pass phrase";

template <class W>
void collect(Gtk::Widget& root, std::vector<W*>& out) {
  if (auto* w = dynamic_cast<W*>(&root)) out.push_back(w);
  if (auto* c = dynamic_cast<Gtk::Container*>(&root)) {
    for (Gtk::Widget* child : c->get_children()) collect(*child, out);
  }
}

// Drawn and not see-through: no widget from it to the top is transparent.
bool visible(Gtk::Widget& widget) {
  if (!widget.get_mapped() || widget.get_allocated_width() <= 1) return false;
  for (Gtk::Widget* w = &widget; w != nullptr; w = w->get_parent()) {
    if (w->get_opacity() < 1) return false;
  }
  return true;
}

// A shown label with one of the texts.
bool shows(Gtk::Widget& root, const std::vector<std::string>& texts) {
  std::vector<Gtk::Label*> labels;
  collect(root, labels);
  for (auto* label : labels) {
    if (!visible(*label)) continue;
    for (const auto& text : texts) {
      if (label->get_text() == text) return true;
    }
  }
  return false;
}

// Runs the program, signs in once the login form shows and gives the
// seconds from the sign-in answer to the first frame that shows one of the
// marker texts; 0 when that never happened.
double signInToFirstFrame(const std::string& customerName, const std::vector<std::string>& marker) {
  tavrix::fake::FakeService service;
  service.setRecording(false);
  service.allowUnscriptedCalls();
  const std::int64_t authId = service.auth().addUser("Bench User", kEmail, kPassword);
  tavrix::fake::FakeRecordStore records(service);
  records.seedCustomerWithUser(customerName, authId, "Bench User", kEmail);
  tavrix::fake::FakePublicApi publicApi(service, records);
  tavrix::fake::FakeDesktopApi desktopApi(service);
  tavrix::fake::FakeStorage storage(service, records);

  std::optional<Clock::time_point> answered;
  auto authenticate = service.handler("auth.email", "authenticate");
  service.handle("auth.email", "authenticate", [&](const tavrix::fake::CallRequest& request) {
    auto answer = authenticate(request);
    answered = Clock::now();
    return answer;
  });

  auto application = tavrix::runner::MyApplication::create();
  std::optional<Clock::time_point> drawn;
  bool typed = false;
  // Start-up reads in the background what it finds stored (and signs the
  // device out when nothing is): a sign-in while that runs is skipped, as
  // nobody types that fast. The form is filled half a second after it shows.
  std::optional<Clock::time_point> formShown;
  auto poll = Glib::signal_timeout().connect(
      [&] {
        Gtk::Window* window = application->window();
        if (window == nullptr || !window->get_visible()) return true;
        if (!typed) {
          std::vector<Gtk::Entry*> entries;
          collect(*window, entries);
          std::erase_if(entries, [](Gtk::Entry* e) { return !e->get_mapped(); });
          if (entries.size() != 2) return true;
          if (!formShown) formShown = Clock::now();
          if (Clock::now() - *formShown < std::chrono::milliseconds(500)) return true;
          typed = true;
          entries[0]->set_text(kEmail);
          entries[1]->set_text(kPassword);
          entries[1]->grab_focus();
          entries[1]->activate();
          window->signal_draw().connect(
              [&, window](const Cairo::RefPtr<Cairo::Context>&) {
                if (answered && !drawn && shows(*window, marker)) {
                  drawn = Clock::now();
                  Glib::signal_idle().connect_once([window] { window->hide(); });
                }
                return false;
              },
              true);
        }
        return true;
      },
      20);
  // Gives up on a run that never gets there.
  auto limit = Glib::signal_timeout().connect_seconds(
      [&] {
        if (auto* window = application->window()) window->hide();
        return false;
      },
      60);
  std::string program = "zq_pod_tavrix_webshop", flag = "-h", host = service.address();
  std::vector<char*> argv{program.data(), flag.data(), host.data(), nullptr};
  application->run(3, argv.data());
  poll.disconnect();
  limit.disconnect();
  if (!answered || !drawn) return 0;
  return std::chrono::duration<double>(*drawn - *answered).count();
}

// Runs one sign-in in a forked process with a home of its own; the seconds,
// or none when it failed.
std::optional<double> inOwnProcess(const std::function<double()>& run) {
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const auto home = std::filesystem::temp_directory_path() / ("tavrix-sign-in-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    const double seconds = run();
    std::filesystem::remove_all(home);
    const bool written = ::write(pipe[1], &seconds, sizeof seconds) == sizeof seconds;
    ::_exit(written && seconds > 0 ? 0 : 1);
  }
  ::close(pipe[1]);
  double seconds = 0;
  const bool read = child > 0 && ::read(pipe[0], &seconds, sizeof seconds) == sizeof seconds;
  ::close(pipe[0]);
  int status = 0;
  if (child > 0) ::waitpid(child, &status, 0);
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return seconds;
}

void measure(benchmark::State& state, const std::string& customer, const std::vector<std::string>& marker) {
  for (auto _ : state) {
    const auto seconds = inOwnProcess([&] { return signInToFirstFrame(customer, marker); });
    if (!seconds) {
      state.SkipWithError("the signed-in window was not drawn");
      break;
    }
    state.SetIterationTime(*seconds);
  }
}

// The home page's side bar lists its parts.
void BM_HomePage(benchmark::State& state) { measure(state, "Shop", {"Analytics", "Analyse"}); }
BENCHMARK(BM_HomePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The product edition's scaffold (a cookie edition: it shows once the
// user's drawer setting is read) has the sign-out button in its bar.
void BM_EditionScaffold(benchmark::State& state) { measure(state, "TalvoMediaManager", {"LOGOUT", "UITLOGGEN"}); }
BENCHMARK(BM_EditionScaffold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
