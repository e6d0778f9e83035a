/*
 * Prints which use broke the loop-thread rule and aborts the process; compiled only when
 * TAVRIX_DEBUG_CHECKS is defined.
 */
#include "engine/async/loop_thread_check.h"

#ifdef TAVRIX_DEBUG_CHECKS

#include <cstdio>
#include <cstdlib>

namespace engine::async {

void LoopThreadCheck::fail(const char* what) {
  std::fprintf(stderr,
               "%s was used off its loop thread: loop-only state belongs to the thread that made it. "
               "Run the work on a WorkerQueue and use its result on the loop.\n",
               what);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::async

#endif
