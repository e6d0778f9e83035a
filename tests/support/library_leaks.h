#pragma once

// A stretch of a test in which a library is known to leak on its own, where
// no function of it on the stack could name the leak in leaks.supp (its
// internal functions have no symbols): what is allocated meanwhile is not
// reported. Name the library's leak at each use, and keep the stretch to the
// library call that leaks.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tavrix::testing {

class LibraryLeaksIgnored {
 public:
  LibraryLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
  }
  ~LibraryLeaksIgnored() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
  }
  LibraryLeaksIgnored(const LibraryLeaksIgnored&) = delete;
  LibraryLeaksIgnored& operator=(const LibraryLeaksIgnored&) = delete;
};

}  // namespace tavrix::testing
