// Start-up to the first frame of the login page, beside a bare gtkmm window
// of the same size: the program's start stays within twice the bare
// window's (the ratio to compare is LoginPageFirstFrame / BareWindow).
//
// Each start runs in a process of its own, forked before GTK or the
// application library has done anything, so that every start is a first
// one: nothing that a start computes once per process (fonts, themes, type
// registrations, the display connection) is left over from the one before.
// Both clocks start before the application object is made and stop when its
// window has drawn for the first time; both windows are 1280 x 768 (the
// program's default), and both register on the session bus the same way (run
// the benchmark under dbus-run-session to compare them with a bus, without it
// to compare them without one). The program runs against an address where no
// service listens, so no answer of a service is waited for: the login page
// is the first page either way.

#include <benchmark/benchmark.h>
#include <gtkmm.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runner/my_application.h"

namespace {

using Clock = std::chrono::steady_clock;

// Preferences and secrets in a home of the benchmark's own.
void ownHome() {
  static const bool done = [] {
    const auto home = std::filesystem::temp_directory_path() / ("tavrix-startup-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    return true;
  }();
  (void)done;
}

// Makes the application and runs it until its first window has drawn; the
// seconds from before the application was made.
double runUntilFirstDraw(const std::function<Glib::RefPtr<Gtk::Application>()>& make, std::vector<std::string> args) {
  const auto start = Clock::now();
  auto application = make();
  Clock::time_point drawn{};
  application->signal_window_added().connect([&](Gtk::Window* window) {
    window->signal_draw().connect(
        [&, window](const Cairo::RefPtr<Cairo::Context>&) {
          if (drawn == Clock::time_point{}) {
            drawn = Clock::now();
            Glib::signal_idle().connect_once([window] { window->hide(); });
          }
          return false;
        },
        true);
  });
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  application->run(static_cast<int>(args.size()), argv.data());
  return std::chrono::duration<double>(drawn - start).count();
}

struct Start {
  double seconds = 0;     // to the first frame drawn
  double cpuSeconds = 0;  // the processor time of the whole process, to its end
};

// Runs one start in a forked process, or none when it failed.
std::optional<Start> inOwnProcess(const std::function<double()>& start) {
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    const double seconds = start();
    const bool written = ::write(pipe[1], &seconds, sizeof seconds) == sizeof seconds;
    // No teardown: the process ends as a closed program's would.
    ::_exit(written && seconds > 0 ? 0 : 1);
  }
  ::close(pipe[1]);
  double seconds = 0;
  const bool read = child > 0 && ::read(pipe[0], &seconds, sizeof seconds) == sizeof seconds;
  ::close(pipe[0]);
  int status = 0;
  rusage usage{};
  if (child > 0) ::wait4(child, &status, 0, &usage);
  if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  const auto cpu = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return Start{.seconds = seconds, .cpuSeconds = cpu(usage.ru_utime) + cpu(usage.ru_stime)};
}

// The time column is the wall time to the first frame; the counter cpu_ms
// is the processor time a start costs, which a loaded machine disturbs less.
void measureStarts(benchmark::State& state, const std::function<double()>& start) {
  double cpuSeconds = 0;
  for (auto _ : state) {
    const auto measured = inOwnProcess(start);
    if (!measured) {
      state.SkipWithError("the start did not draw its window");
      break;
    }
    state.SetIterationTime(measured->seconds);
    cpuSeconds += measured->cpuSeconds;
  }
  state.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_BareWindow(benchmark::State& state) {
  measureStarts(state, [] {
    Gtk::Label* label = nullptr;
    std::unique_ptr<Gtk::Window> window;
    Glib::RefPtr<Gtk::Application> application;
    return runUntilFirstDraw(
        [&] {
          application = Gtk::Application::create("com.tavrix.bench.bare", Gio::APPLICATION_NON_UNIQUE);
          application->signal_activate().connect([&] {
            window = std::make_unique<Gtk::Window>();
            window->set_default_size(1280, 768);
            label = Gtk::make_managed<Gtk::Label>("ZQ - tavrix webshop");
            window->add(*label);
            label->show();
            application->add_window(*window);
            window->show();
          });
          return application;
        },
        {"bare"});
  });
}
BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoginPageFirstFrame(benchmark::State& state) {
  ownHome();
  measureStarts(state, [] {
    return runUntilFirstDraw([] { return tavrix::runner::MyApplication::create(); },
                             {"zq_pod_tavrix_webshop", "-h", "http://127.0.0.1:9/"});
  });
}
BENCHMARK(BM_LoginPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
