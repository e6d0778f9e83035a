/*
 * Hands each task to a GLib thread pool as a heap-allocated function, which the pool's callback
 * takes back, calls and deletes. Failures of GLib are turned into exceptions.
 */
#include "engine/async/worker_queue.h"

#include <glib.h>

#include <stdexcept>

namespace engine::async {

// One thread at a time keeps the tasks in order.
struct WorkerQueue::Pool {
  GThreadPool* threads = nullptr;
};

WorkerQueue::WorkerQueue() : pool_(std::make_unique<Pool>()) {
  GError* error = nullptr;
  // At most one thread, so tasks never overlap; the pool is not exclusive, so that thread may be
  // shared with other pools.
  pool_->threads = g_thread_pool_new(
      [](gpointer data, gpointer) {
        std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(data));
        (*work)();
      },
      nullptr, 1, FALSE, &error);
  if (pool_->threads == nullptr) {
    const std::string text = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error("cannot start a worker queue: " + text);
  }
}

// FALSE, TRUE: not immediate, and wait. Tasks still queued are run before this returns, so it
// blocks for as long as they take.
WorkerQueue::~WorkerQueue() { g_thread_pool_free(pool_->threads, FALSE, TRUE); }

void WorkerQueue::post(std::function<void()> work) {
  auto held = std::make_unique<std::function<void()>>(std::move(work));
  GError* error = nullptr;
  if (!g_thread_pool_push(pool_->threads, held.get(), &error)) {
    const std::string text = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error("cannot post to a worker queue: " + text);
  }
  held.release();
}

}  // namespace engine::async
