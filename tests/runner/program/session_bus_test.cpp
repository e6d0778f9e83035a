#include "runner/session_bus.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace tavrix::runner {
namespace {

namespace fs = std::filesystem;

// The children that a process saw end (SIGCHLD), so that a start that ran
// no program at all is seen too.
volatile std::sig_atomic_t childrenEnded = 0;
void noteChildEnded(int) { childrenEnded = childrenEnded + 1; }

// What a process did, settling the bus and then asking for it three times,
// as the application's registration, the secret store and the settings do.
struct Outcome {
  std::optional<std::string> addressAfter;  // DBUS_SESSION_BUS_ADDRESS after settling
  int busesFound = 0;                       // of the three requests
  int childrenEnded = 0;                    // processes that it started
};

// A program search path of a folder of its own, with or without a
// dbus-launch that notes each start in a file and fails (as where none can
// start a bus), and an empty runtime folder (no bus socket).
class SessionBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tavrix-session-bus-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "bin");
    fs::create_directories(folder_ / "runtime");
    fs::permissions(folder_ / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  }
  void TearDown() override {
    if (daemon_ > 0) {
      ::kill(daemon_, SIGTERM);
      ::waitpid(daemon_, nullptr, 0);
    }
    fs::remove_all(folder_);
  }

  void installLauncher() {
    const fs::path launcher = folder_ / "bin" / "dbus-launch";
    std::ofstream(launcher) << "#!/bin/sh\necho started >> \"" << starts().string() << "\"\nexit 1\n";
    fs::permissions(launcher, fs::perms::owner_all);
  }

  // A bus daemon listening at the runtime folder's bus socket; whether it started.
  bool startRuntimeBus() {
    int pipe[2];
    if (::pipe(pipe) != 0) return false;
    daemon_ = ::fork();
    if (daemon_ == 0) {
      ::close(pipe[0]);
      const std::string address = "--address=unix:path=" + (folder_ / "runtime" / "bus").string();
      const std::string print = "--print-address=" + std::to_string(pipe[1]);
      ::execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile", address.c_str(), print.c_str(),
               nullptr);
      ::_exit(127);
    }
    ::close(pipe[1]);
    char buffer[512];
    const ssize_t read = daemon_ > 0 ? ::read(pipe[0], buffer, sizeof buffer) : -1;
    ::close(pipe[0]);
    return read > 0;
  }

  fs::path starts() const { return folder_ / "starts"; }

  int launchesNoted() const {
    std::ifstream in(starts());
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }

  // Runs in a process of its own (the environment changes stay there), with
  // the given address named or none.
  Outcome run(const std::optional<std::string>& named) {
    int pipe[2];
    if (::pipe(pipe) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipe[0]);
      struct sigaction action {};
      action.sa_handler = noteChildEnded;
      action.sa_flags = SA_RESTART;
      ::sigaction(SIGCHLD, &action, nullptr);
      ::setenv("PATH", (folder_ / "bin").c_str(), 1);
      ::setenv("XDG_RUNTIME_DIR", (folder_ / "runtime").c_str(), 1);
      ::setenv("DISPLAY", ":99", 1);
      if (named) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", named->c_str(), 1);
      } else {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
      }
      settleSessionBus();
      const char* after = g_getenv("DBUS_SESSION_BUS_ADDRESS");
      int found = 0;
      for (int i = 0; i < 3; ++i) {
        GError* error = nullptr;
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (bus != nullptr) {
          g_object_unref(bus);
          ++found;
        } else {
          g_error_free(error);
        }
      }
      const std::string report = std::to_string(found) + " " + std::to_string(childrenEnded) + " " +
                                 (after != nullptr ? "=" + std::string(after) : "-");
      [[maybe_unused]] const auto written = ::write(pipe[1], report.data(), report.size());
      ::_exit(0);
    }
    ::close(pipe[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    ::waitpid(child, nullptr, 0);
    Outcome outcome;
    const auto first = report.find(' ');
    const auto second = report.find(' ', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
      ADD_FAILURE() << "the child reported nothing";
      return outcome;
    }
    outcome.busesFound = std::stoi(report.substr(0, first));
    outcome.childrenEnded = std::stoi(report.substr(first + 1, second - first - 1));
    if (report[second + 1] == '=') outcome.addressAfter = report.substr(second + 2);
    return outcome;
  }

  fs::path folder_;
  pid_t daemon_ = -1;
};

TEST_F(SessionBusTest, WithoutABusOnlyTheFirstRequestTriesToStartOne) {
  installLauncher();
  const Outcome outcome = run(std::nullopt);
  EXPECT_TRUE(outcome.addressAfter.has_value());
  EXPECT_EQ(outcome.busesFound, 0);
  EXPECT_EQ(launchesNoted(), 1);
  EXPECT_GE(outcome.childrenEnded, 1);
}

TEST_F(SessionBusTest, WithoutABusSocketAndWithoutAProgramToStartOneNothingIsStarted) {
  const Outcome outcome = run(std::nullopt);
  EXPECT_TRUE(outcome.addressAfter.has_value());
  EXPECT_EQ(outcome.busesFound, 0);
  EXPECT_EQ(outcome.childrenEnded, 0);
}

TEST_F(SessionBusTest, ANamedBusAddressIsLeftAsItIsAndNothingIsStarted) {
  installLauncher();
  const std::string named = "unix:path=/nonexistent/some-other-bus";
  const Outcome outcome = run(named);
  EXPECT_EQ(outcome.addressAfter, named);
  EXPECT_EQ(outcome.busesFound, 0);
  EXPECT_EQ(launchesNoted(), 0);
  EXPECT_EQ(outcome.childrenEnded, 0);
}

// The address found is named, for the libraries that look for a bus
// themselves (the accessibility bridge).
TEST_F(SessionBusTest, TheRuntimeFoldersBusIsFoundWithoutAProgramToStartOneAndNamed) {
  if (!startRuntimeBus()) GTEST_SKIP() << "no bus daemon could be started";
  const Outcome outcome = run(std::nullopt);
  EXPECT_EQ(outcome.addressAfter, "unix:path=" + (folder_ / "runtime" / "bus").string());
  EXPECT_EQ(outcome.busesFound, 3);
  EXPECT_EQ(outcome.childrenEnded, 0);
}

}  // namespace
}  // namespace tavrix::runner
