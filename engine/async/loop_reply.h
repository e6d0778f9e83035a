#pragma once

// The one way back to the loop: for results made on a worker thread and for
// the callbacks of GLib's asynchronous calls.
//
// A LoopReply is made on the loop together with its future. Whoever holds it
// then, on any thread, completes it once; the future completes on the loop,
// through the scheduler that was current where the reply was made (in tests a
// VirtualScheduler), as a callback of the loop after which the micro-tasks
// run. The holder never touches the future itself.
//
// A C callback carries the reply in its user data: release() gives the
// pointer, adopt() in the callback takes it back.
//
//   LoopReply<bool> reply;
//   auto launched = reply.future();
//   g_app_info_launch_default_for_uri_async(uri, nullptr, nullptr,
//       [](GObject*, GAsyncResult* result, gpointer data) {
//         auto reply = LoopReply<bool>::adopt(data);
//         reply.complete(g_app_info_launch_default_for_uri_finish(result, nullptr) != FALSE);
//       },
//       std::move(reply).release());
//
// Work for a worker thread goes to a WorkerQueue, which uses a LoopReply for
// each task (worker_queue.h). A reply dropped without an outcome fails its
// future, so that no caller waits for ever.

#include <exception>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/future.h"
#include "engine/async/reply_queue.h"

namespace engine::async {

class WorkerQueue;

template <class T>
class LoopReply {
 public:
  // On the loop.
  LoopReply() : LoopReply(false) {}
  LoopReply(LoopReply&&) noexcept = default;
  LoopReply& operator=(LoopReply&& other) noexcept {
    if (this != &other) {
      abandon();
      completer_ = std::move(other.completer_);
      queue_ = std::move(other.queue_);
      endsWork_ = other.endsWork_;
    }
    return *this;
  }
  LoopReply(const LoopReply&) = delete;
  LoopReply& operator=(const LoopReply&) = delete;
  ~LoopReply() { abandon(); }

  // On the loop, before the reply is handed on.
  Future<T> future() const { return completer_.future(); }

  // Any thread, once.
  void complete(detail::ValueArg<T> value)
    requires(!std::is_void_v<T>)
  {
    send([value = std::move(value)](Completer<T>& completer) mutable { completer.complete(std::move(value)); });
  }
  void complete()
    requires(std::is_void_v<T>)
  {
    send([](Completer<T>& completer) { completer.complete(); });
  }
  void completeError(std::exception_ptr error) {
    send([error](Completer<T>& completer) { completer.completeError(error); });
  }
  // Completes with what fn() returns, or fails with what it throws.
  template <class F>
  void completeWith(F&& fn) {
    try {
      if constexpr (std::is_void_v<T>) {
        fn();
        complete();
      } else {
        complete(fn());
      }
    } catch (...) {
      completeError(std::current_exception());
    }
  }

  // The reply as the user data of a C callback, which adopts it back.
  void* release() && { return new LoopReply(std::move(*this)); }
  static LoopReply adopt(void* data) {
    std::unique_ptr<LoopReply> held(static_cast<LoopReply*>(data));
    return std::move(*held);
  }

 private:
  friend class WorkerQueue;

  // endsWork: the reply ends a worker task that virtual time waits for.
  explicit LoopReply(bool endsWork)
      : queue_(Scheduler::current().replyQueue()), endsWork_(endsWork) {
    if (endsWork_) queue_->beginWork();
  }

  template <class Finish>
  void send(Finish finish) {
    if (!queue_) throw std::logic_error("LoopReply completed twice");
    auto queue = std::move(queue_);
    queue->post([completer = std::move(completer_), finish = std::move(finish)]() mutable { finish(completer); },
                endsWork_);
  }

  void abandon() {
    if (queue_) completeError(std::make_exception_ptr(std::logic_error("LoopReply dropped without an outcome")));
  }

  Completer<T> completer_;
  std::shared_ptr<detail::ReplyQueue> queue_;
  bool endsWork_ = false;
};

}  // namespace engine::async
