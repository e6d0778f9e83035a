// Start-up to the first frame of the login page, beside a bare gtkmm window
// of the same size: the program's start stays within twice the bare
// window's (the ratio to compare is LoginPageFirstFrame / BareWindow).
//
// Each iteration starts a GTK application and stops the clock when its
// window has drawn for the first time. The program runs against an address
// where no service listens, so no answer of a service is waited for: the
// login page is the first page either way.

#include <benchmark/benchmark.h>
#include <gtkmm.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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

// Runs the application until its first window has drawn; the seconds from
// the start of the run.
double runUntilFirstDraw(const Glib::RefPtr<Gtk::Application>& application, int argc, char** argv) {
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
  const auto start = Clock::now();
  application->run(argc, argv);
  return std::chrono::duration<double>(drawn - start).count();
}

void BM_BareWindow(benchmark::State& state) {
  for (auto _ : state) {
    auto application = Gtk::Application::create("com.tavrix.bench.bare", Gio::APPLICATION_NON_UNIQUE);
    std::unique_ptr<Gtk::Window> window;
    Gtk::Label label("ZQ - tavrix webshop");
    application->signal_activate().connect([&] {
      window = std::make_unique<Gtk::Window>();
      window->set_default_size(1280, 768);
      window->add(label);
      label.show();
      application->add_window(*window);
      window->show();
    });
    std::string program = "bare";
    std::vector<char*> argv{program.data(), nullptr};
    state.SetIterationTime(runUntilFirstDraw(application, 1, argv.data()));
  }
}
BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoginPageFirstFrame(benchmark::State& state) {
  ownHome();
  for (auto _ : state) {
    auto application = tavrix::runner::MyApplication::create();
    std::string program = "zq_pod_tavrix_webshop", flag = "-h", host = "http://127.0.0.1:9/";
    std::vector<char*> argv{program.data(), flag.data(), host.data(), nullptr};
    state.SetIterationTime(runUntilFirstDraw(application, 3, argv.data()));
  }
}
BENCHMARK(BM_LoginPageFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
