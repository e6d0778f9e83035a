#pragma once

// The thread-safe queue of replies to one scheduler's loop (internal to the
// async runtime: code uses LoopReply and WorkerQueue).
//
// Any thread may post a reply; the loop runs the replies as callbacks of the
// scheduler, woken by a source on GLib's default main context (so a loop that
// GLib drives picks them up on its own), or when a VirtualScheduler advances.
// Tasks of a WorkerQueue are counted from their start until their reply is
// posted, so that virtual time can wait for them.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine::async {

class Scheduler;

namespace detail {

class ReplyQueue {
 public:
  // On the loop's thread, by the scheduler.
  explicit ReplyQueue(Scheduler& owner);
  ~ReplyQueue();
  ReplyQueue(const ReplyQueue&) = delete;
  ReplyQueue& operator=(const ReplyQueue&) = delete;

  // Any thread: fn runs on the loop. endsWork: fn is the reply of a task
  // counted by beginWork().
  void post(std::function<void()> fn, bool endsWork = false);

  // Loop: a worker task has begun.
  void beginWork();
  // Loop: blocks until every begun task has posted its reply.
  void waitForWork();
  // Loop: takes the replies that have arrived, in the order posted.
  std::deque<std::function<void()>> take();
  // Loop: the scheduler is going away; replies that arrive later never run.
  void close();

  // Loop: runs the owner's replies (the wake-up source calls it).
  static void deliver(Scheduler& owner);

 private:

  std::mutex mutex_;
  std::condition_variable workDone_;
  std::deque<std::function<void()>> replies_;
  std::size_t work_ = 0;
  void* source_ = nullptr;  // GSource
};

}  // namespace detail
}  // namespace engine::async
