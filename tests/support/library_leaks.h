#pragma once

// A stretch of a test in which a library is known to leak on its own, where
// no function of it on the stack could name the leak in leaks.supp (its
// internal functions have no symbols): what is allocated meanwhile is not
// reported. Name the library's leak at each use, and keep the stretch to the
// library call that leaks. TAVRIX_LEAK_CHECKS is set where the test build
// links leak detection in (cmake/Tavrix.cmake).

#if defined(TAVRIX_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace tavrix::testing {

class LibraryLeaksIgnored {
 public:
  LibraryLeaksIgnored() {
#if defined(TAVRIX_LEAK_CHECKS)
    __lsan_disable();
#endif
  }
  ~LibraryLeaksIgnored() {
#if defined(TAVRIX_LEAK_CHECKS)
    __lsan_enable();
#endif
  }
  LibraryLeaksIgnored(const LibraryLeaksIgnored&) = delete;
  LibraryLeaksIgnored& operator=(const LibraryLeaksIgnored&) = delete;
};

}  // namespace tavrix::testing
