/*
 * Passes handler failures on to an event bus, with a quiet period after each one told. The time of
 * the last one is a single static value shared by all buses; installing a listener for a bus
 * clears it, so the next failure is told at once.
 */
#include "app/entry/failed_handler_report.h"

#include <cstdint>
#include <optional>
#include <string>

#include "app/entry/call_texts.h"
#include "core/events/app_events.h"
#include "core/mixins/root_context.h"
#include "core/reactive/event_bus.h"
#include "engine/async/scheduler.h"

namespace tavrix {

namespace {

constexpr std::int64_t kQuietMillis = 3000;

std::optional<std::int64_t>& lastTold() {
  static std::optional<std::int64_t> last;
  return last;
}

}  // namespace

void tellHandlerFailure(EventBus& bus, const engine::async::HandlerFailure& failure) {
  const std::int64_t now = engine::async::Scheduler::current().steadyNow();
  auto& last = lastTold();
  // A failure told at 10000 mutes one at 12999 but not one at 13000. Muted failures leave the time
  // unchanged, so a steady stream is still told again after each quiet period.
  if (last && now - *last < kQuietMillis) return;
  last = now;
  const CallTexts texts(rootTexts());
  bus.fire(SimpleErrorEvent(std::string(texts.actionFailed()), failure.kind + " " + failure.handler + ": " + failure.error));
}

void tellHandlerFailuresOn(const std::shared_ptr<EventBus>& bus) {
  if (!bus) {
    engine::async::setHandlerFailureListener(nullptr);
    return;
  }
  lastTold().reset();
  // The weak pointer keeps the listener from prolonging the bus's life; once the bus is gone,
  // failures are dropped here.
  engine::async::setHandlerFailureListener([weak = std::weak_ptr<EventBus>(bus)](const engine::async::HandlerFailure& f) {
    if (auto bus = weak.lock()) tellHandlerFailure(*bus, f);
  });
}

}  // namespace tavrix
