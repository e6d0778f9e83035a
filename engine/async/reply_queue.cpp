/*
 * Carries functions posted on any thread to a scheduler's loop. A post stores the function under
 * the mutex, then makes a GLib source ready; its dispatch has the owner take the whole queue and
 * run it. The same mutex guards the count of worker tasks still owing a reply.
 */
#include "engine/async/reply_queue.h"

#include <glib.h>

#include <utility>

#include "engine/async/scheduler.h"

namespace engine::async::detail {

namespace {

// Dispatched when its ready time is set, which any thread may do.
struct WakeSource {
  // Must stay first: GLib allocates the whole struct but passes it around as a GSource pointer,
  // which the casts rely on.
  GSource base;
  Scheduler* owner;
};

gboolean dispatchWake(GSource* source, GSourceFunc, gpointer) {
  // Disarmed before delivering, so a reply posted meanwhile arms the source again instead of
  // having its wake-up erased.
  g_source_set_ready_time(source, -1);
  ReplyQueue::deliver(*reinterpret_cast<WakeSource*>(source)->owner);
  return G_SOURCE_CONTINUE;
}

GSourceFuncs wakeFuncs = {nullptr, nullptr, &dispatchWake, nullptr, nullptr, nullptr};

}  // namespace

ReplyQueue::ReplyQueue(Scheduler& owner) {
  GSource* source = g_source_new(&wakeFuncs, sizeof(WakeSource));
  reinterpret_cast<WakeSource*>(source)->owner = &owner;
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_name(source, "engine::async replies");
  g_source_attach(source, nullptr);
  source_ = source;
}

ReplyQueue::~ReplyQueue() {
  close();
  g_source_unref(static_cast<GSource*>(source_));
}

void ReplyQueue::post(std::function<void()> fn, bool endsWork) {
  {
    std::lock_guard lock(mutex_);
    replies_.push_back(std::move(fn));
    // Lowered under the lock that added the reply, so a waiter seeing zero finds that reply
    // queued.
    if (endsWork) --work_;
  }
  if (endsWork) workDone_.notify_all();
  // A no-op once the source is destroyed.
  g_source_set_ready_time(static_cast<GSource*>(source_), 0);
}

void ReplyQueue::beginWork() {
  std::lock_guard lock(mutex_);
  ++work_;
}

void ReplyQueue::waitForWork() {
  std::unique_lock lock(mutex_);
  workDone_.wait(lock, [this] { return work_ == 0; });
}

std::deque<std::function<void()>> ReplyQueue::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(replies_, {});
}

void ReplyQueue::close() { g_source_destroy(static_cast<GSource*>(source_)); }

void ReplyQueue::deliver(Scheduler& owner) { owner.runReplies(); }

}  // namespace engine::async::detail
