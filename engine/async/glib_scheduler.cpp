/*
 * Runs timers, micro-task drains and end-of-turn work as sources on GLib's default main context.
 * Each timer has an entry in timers_, and its source carries only the id, which onTimer looks up
 * when the source fires. Callbacks go through runCallback, while the drain and end-of-turn sources
 * are attached on demand, one of each at a time. Starting and cancelling timers must happen on the
 * loop thread.
 */
#include "engine/async/glib_scheduler.h"

#include <glib.h>

#include <algorithm>

namespace engine::async {

struct GLibScheduler::Entry {
  guint source = 0;
  std::function<void()> fn;
  bool periodic = false;
  bool firing = false;
  bool cancelled = false;
};

struct GLibScheduler::SourceData {
  GLibScheduler* self;
  TimerId id;
};

GLibScheduler::GLibScheduler() = default;

GLibScheduler::~GLibScheduler() {
  // Emptying timers_ first means a cancelTimer call made by a dying callback finds nothing to
  // remove twice.
  auto timers = std::move(timers_);
  for (auto& [id, entry] : timers) {
    entry->cancelled = true;
    if (!entry->firing) g_source_remove(entry->source);
  }
  // Released while the scheduler is whole; what they end may queue more.
  timers.clear();
  releaseMicrotasks();
  if (drainSource_ != 0) g_source_remove(drainSource_);
  if (endOfTurnSource_ != 0) g_source_remove(endOfTurnSource_);
}

TimerId GLibScheduler::startTimer(Millis delay, std::function<void()> fn) { return start(delay, std::move(fn), false); }

TimerId GLibScheduler::startPeriodic(Millis period, std::function<void()> fn) {
  return start(period, std::move(fn), true);
}

TimerId GLibScheduler::start(Millis delay, std::function<void()> fn, bool periodic) {
  loopCheck_.check("GLibScheduler: starting a timer");
  const TimerId id = nextId_++;
  auto entry = std::make_shared<Entry>();
  entry->fn = std::move(fn);
  entry->periodic = periodic;
  // A negative delay counts as zero: -5 ms fires on the next pass of the loop.
  const auto ms = static_cast<guint>(std::max<Millis::rep>(0, delay.count()));
  entry->source = g_timeout_add_full(
      G_PRIORITY_DEFAULT, ms, &GLibScheduler::onTimer, new SourceData{this, id},
      [](gpointer data) { delete static_cast<SourceData*>(data); });
  timers_.emplace(id, std::move(entry));
  return id;
}

int GLibScheduler::onTimer(void* data) {
  auto* source = static_cast<SourceData*>(data);
  GLibScheduler* self = source->self;
  auto it = self->timers_.find(source->id);
  if (it == self->timers_.end()) return G_SOURCE_REMOVE;
  // This share keeps fn alive while it runs, even if the callback cancels its own timer.
  std::shared_ptr<Entry> entry = it->second;
  // A one-shot leaves the map before its callback, so isTimerActive is already false inside it.
  if (!entry->periodic) self->timers_.erase(it);
  entry->firing = true;
  self->runCallback(entry->fn, "timer");
  entry->firing = false;
  return (entry->periodic && !entry->cancelled) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

void GLibScheduler::cancelTimer(TimerId id) {
  loopCheck_.check("GLibScheduler::cancelTimer");
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  std::shared_ptr<Entry> entry = std::move(it->second);
  timers_.erase(it);
  entry->cancelled = true;
  // A timer that cancels itself from its own callback is removed when the
  // callback returns.
  if (!entry->firing) g_source_remove(entry->source);
}

bool GLibScheduler::isTimerActive(TimerId id) const { return timers_.contains(id); }

// GLib counts microseconds: 1234567 becomes 1234 ms. This is wall-clock time and can jump;
// steadyNow cannot go backwards.
std::int64_t GLibScheduler::now() const { return g_get_real_time() / 1000; }

std::int64_t GLibScheduler::steadyNow() const { return g_get_monotonic_time() / 1000; }

void GLibScheduler::microtasksPending() {
  if (drainSource_ != 0) return;
  drainSource_ = g_idle_add_full(G_PRIORITY_HIGH, &GLibScheduler::onDrain, this, nullptr);
}

void GLibScheduler::endOfTurnPending() {
  if (endOfTurnSource_ != 0) return;
  endOfTurnSource_ = g_idle_add_full(G_PRIORITY_HIGH, &GLibScheduler::onEndOfTurn, this, nullptr);
}

int GLibScheduler::onEndOfTurn(void* data) {
  auto* self = static_cast<GLibScheduler*>(data);
  self->endOfTurnSource_ = 0;
  self->runCallback([self] { self->runEndOfTurn(); });
  return G_SOURCE_REMOVE;
}

int GLibScheduler::onDrain(void* data) {
  auto* self = static_cast<GLibScheduler*>(data);
  // Cleared before draining, so a micro-task queued meanwhile can attach a new source; this one
  // ends on return.
  self->drainSource_ = 0;
  self->drainMicrotasks();
  return G_SOURCE_REMOVE;
}

}  // namespace engine::async
