#pragma once

// Work that a test program runs at its end, after its last test and while
// its loop still runs: what the program's tests shared (a signed-in frame
// with its service client) goes then, before the program checks that no
// object of the runtime is left. A program without the test main never runs
// it.

#include <functional>
#include <utility>
#include <vector>

namespace tavrix::testing {

inline std::vector<std::function<void()>>& testProgramEndWork() {
  static std::vector<std::function<void()>> work;
  return work;
}

inline void atTestProgramEnd(std::function<void()> work) { testProgramEndWork().push_back(std::move(work)); }

// The work in the reverse order of its registration.
inline void runTestProgramEnd() {
  auto& work = testProgramEndWork();
  while (!work.empty()) {
    auto last = std::move(work.back());
    work.pop_back();
    last();
  }
}

}  // namespace tavrix::testing
