#pragma once

// A debug check that loop-only state is used on its loop's thread.
//
// An object whose state a second thread would corrupt (a scheduler's queues,
// a future's continuations, a store's cache, a notifier's listeners) keeps a
// LoopThreadCheck, made on the loop's thread with the object, and calls
// check() where it touches that state. In the test build (TAVRIX_DEBUG_CHECKS)
// a call from any other thread prints what was misused and aborts; in the
// program build the check is an empty member and check() compiles to nothing.
//
//   class Store {
//     void put(Record r) { loopCheck_.check("Store::put"); ... }
//     [[no_unique_address]] engine::async::LoopThreadCheck loopCheck_;
//   };
//
// Work that has to run elsewhere goes to a WorkerQueue and comes back with its
// reply (engine/async/README.md).

#ifdef TAVRIX_DEBUG_CHECKS
#include <thread>
#endif

namespace engine::async {

class LoopThreadCheck {
 public:
#ifdef TAVRIX_DEBUG_CHECKS
  // Fails loudly unless called on the thread that made this object; `what`
  // names the operation in the message.
  void check(const char* what) const {
    if (std::this_thread::get_id() != owner_) fail(what);
  }

 private:
  [[noreturn]] static void fail(const char* what);
  std::thread::id owner_ = std::this_thread::get_id();
#else
  void check(const char*) const {}
#endif
};

}  // namespace engine::async
