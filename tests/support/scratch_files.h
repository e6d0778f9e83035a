#pragma once

// What the tests of uploads share: a folder of real files for one test,
// removed with it, and running the main loop and virtual time together
// until a condition holds (the fake service answers over loopback while the
// pauses pass on the virtual clock).
//
//   ScratchFiles files("upload-queue");
//   const auto path = files.file("poster.pdf", "%PDF");
//   ASSERT_TRUE(pumpLoopAndClockUntil(scheduler, [&] { return running.isCompleted(); }));

#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

#include "engine/async/virtual_scheduler.h"

namespace tavrix::testing {

class ScratchFiles {
 public:
  // Named by the prefix, the process and the running test.
  explicit ScratchFiles(const std::string& prefix)
      : dir_(std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(dir_);
  }
  ~ScratchFiles() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  // Writes the file and gives its path.
  std::string file(const std::string& name, const std::string& content) const {
    const auto path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

 private:
  std::filesystem::path dir_;
};

// The virtual clock moves 5 ms whenever the loop has nothing to do; gives
// up after 20 real seconds.
inline bool pumpLoopAndClockUntil(engine::async::VirtualScheduler& scheduler, const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < limit) {
    scheduler.flushMicrotasks();
    if (done()) return true;
    if (!g_main_context_iteration(nullptr, FALSE)) scheduler.advance(engine::async::Millis(5));
  }
  return done();
}

}  // namespace tavrix::testing
