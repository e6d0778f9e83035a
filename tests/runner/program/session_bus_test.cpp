#include "runner/session_bus.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace tavrix::runner {
namespace {

namespace fs = std::filesystem;

// A folder with a dbus-launch that notes each start in a file and fails, as
// where none is installed, and an empty runtime folder (no bus socket).
class SessionBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tavrix-session-bus-" + std::to_string(::getpid()));
    fs::create_directories(folder_ / "bin");
    fs::create_directories(folder_ / "runtime");
    const fs::path launcher = folder_ / "bin" / "dbus-launch";
    std::ofstream(launcher) << "#!/bin/sh\necho started >> \"" << starts().string() << "\"\nexit 1\n";
    fs::permissions(launcher, fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path starts() const { return folder_ / "starts"; }

  int launchesNoted() const {
    std::ifstream in(starts());
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
  }

  // In a process of its own (the environment changes stay there): settles
  // the bus with the given address named (or none), then asks for the bus
  // three times, as the application's registration, the secret store and the
  // settings do. Ends with 0 when the address afterwards is as expected and
  // no request found a bus.
  int runChild(const std::optional<std::string>& named, const std::string& expectedAfter) {
    const pid_t child = ::fork();
    if (child == 0) {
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
      int status = after != nullptr && (expectedAfter.empty() || expectedAfter == after) ? 0 : 2;
      for (int i = 0; i < 3; ++i) {
        GError* error = nullptr;
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
        if (bus != nullptr) {
          g_object_unref(bus);
          status = 3;
        } else {
          g_error_free(error);
        }
      }
      ::_exit(status);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path folder_;
};

TEST_F(SessionBusTest, WithoutABusOnlyTheFirstRequestTriesToStartOne) {
  EXPECT_EQ(runChild(std::nullopt, ""), 0);
  EXPECT_EQ(launchesNoted(), 1);
}

TEST_F(SessionBusTest, ANamedBusAddressIsLeftAsItIsAndNothingIsStarted) {
  const std::string named = "unix:path=/nonexistent/some-other-bus";
  EXPECT_EQ(runChild(named, named), 0);
  EXPECT_EQ(launchesNoted(), 0);
}

}  // namespace
}  // namespace tavrix::runner
