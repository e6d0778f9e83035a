#include <gtest/gtest.h>

#include <glib.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>

#include "engine/rpc/live_objects.h"
#include "tests/support/program_end.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// What the libraries allocate for themselves as they are loaded is theirs
// for the whole process (GLib's first block of quark names, which it leaves
// behind when the table grows), and no frame of the program lies on its
// stack: leak detection ignores it. The libraries' constructors run after
// the program's pre-initialisation and before the program's own
// constructors, the first of which checks for leaks again.
void ignoreLibraryStartUp() { __lsan_disable(); }
[[gnu::section(".preinit_array"), gnu::used]] void (*const ignoreLibraryStartUpFirst)() = ignoreLibraryStartUp;
[[gnu::constructor(101)]] void checkFromTheProgramOn() { __lsan_enable(); }
#endif

// At the end of the program no GObject that the runtime made for itself may
// be left: one that is still there was kept by a reference nobody gave back,
// which leak detection counts as reachable and never reports. Operations
// cancelled at the end of the last test report back on the loop first.
class NoObjectOutlivesItsOwner final : public testing::Environment {
 public:
  void TearDown() override {
    tavrix::testing::runTestProgramEnd();
    // Checked where leaks are: the long program walks run without.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    if (!sanitizer || !std::strstr(sanitizer, "detect_leaks=1")) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!engine::rpc::liveTrackedObjects().empty() && std::chrono::steady_clock::now() < until) {
      if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto live = engine::rpc::liveTrackedObjects();
    if (live.empty()) return;
    std::string listed;
    for (const auto& [type, count] : live) listed += " " + std::to_string(count) + " " + type;
    ADD_FAILURE() << "GObjects of the runtime still alive at the end:" << listed;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Tests pin the time zone; numbers never go through the C locale.
  setenv("TZ", "Europe/Amsterdam", 0);
  tzset();
  std::setlocale(LC_ALL, "C.UTF-8");
  testing::InitGoogleTest(&argc, argv);
  engine::rpc::countLiveObjects();
  testing::AddGlobalTestEnvironment(new NoObjectOutlivesItsOwner());
  return RUN_ALL_TESTS();
}
