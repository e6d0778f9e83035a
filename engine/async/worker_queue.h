#pragma once

// Work off the loop: post a task and get its reply.
//
// A WorkerQueue runs its tasks one after the other, in the order they were
// posted, on a worker thread of GLib's thread pool, so that the loop never
// waits for a disk or another blocking call. run() gives a future of the
// task's result: the value it returns, or the exception it throws, comes back
// to the loop through a LoopReply (loop_reply.h), on the scheduler current
// where run() was called. Whoever may go away before the reply binds the
// reply to its LifetimeGuard:
//
//   engine::async::WorkerQueue& files();                  // one queue per kind of work
//   auto text = co_await guard_.bind(files().run([path] { return readFile(path); }));
//
// The task runs on another thread: it owns what it captured (by value) and
// touches nothing of the loop (futures, schedulers, stores, notifiers). The
// queue's destruction waits for the tasks posted, so pending writes still land.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/loop_reply.h"

namespace engine::async {

class WorkerQueue {
 public:
  WorkerQueue();
  ~WorkerQueue();
  WorkerQueue(const WorkerQueue&) = delete;
  WorkerQueue& operator=(const WorkerQueue&) = delete;

  // On the loop. The task is copied to the worker and called there once.
  template <class F>
  auto run(F task) -> Future<std::invoke_result_t<F&>> {
    using T = std::invoke_result_t<F&>;
    auto reply = std::make_shared<LoopReply<T>>(LoopReply<T>(true));
    auto future = reply->future();
    post([task = std::move(task), reply]() mutable { reply->completeWith(task); });
    return future;
  }

 private:
  void post(std::function<void()> work);

  struct Pool;
  std::unique_ptr<Pool> pool_;
};

}  // namespace engine::async
