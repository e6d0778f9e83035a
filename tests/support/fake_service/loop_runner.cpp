/*
 * Runs the default GLib context one blocking step at a time until a condition holds, with a
 * one-shot timer that ends the wait at the limit.
 */
#include "tests/support/fake_service/loop_runner.h"

#include <glib.h>

#include <memory>

#include "engine/async/timer.h"

namespace tavrix::fake {

bool runLoopUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  bool expired = false;
  guint guard = g_timeout_add(static_cast<guint>(limit.count()), [](gpointer flag) -> gboolean {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
  }, &expired);
  while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
  // An expired timer has already removed itself through G_SOURCE_REMOVE, so only a pending one is
  // removed, before expired goes out of scope.
  if (!expired) g_source_remove(guard);
  return done();
}

void runUntilLaterTurn() {
  auto turned = std::make_shared<bool>(false);
  engine::async::Timer::run(engine::async::Millis(0), [turned] { *turned = true; });
  runLoopUntil([&] { return *turned; });
}

bool runLoopWithMicrotasks(engine::async::VirtualScheduler& scheduler, const std::function<bool()>& done) {
  scheduler.flushMicrotasks();
  return runLoopUntil([&] {
    scheduler.flushMicrotasks();
    return done();
  });
}

}  // namespace tavrix::fake
