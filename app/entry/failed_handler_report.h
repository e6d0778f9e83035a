#pragma once

// What the application does with an error that escaped one of its handlers
// (engine/async/handler_failure.h): the toolkit has logged it and goes on;
// the user is told that the action failed through the error event that the
// desktop shows, with what the log has as its detail. Failures that come
// within a few seconds of the one told (a throwing timer, say) are only
// logged.

#include <memory>

#include "engine/async/handler_failure.h"

namespace tavrix {

class EventBus;

// Tells of every failure on this bus from now on (nullptr: no more).
void tellHandlerFailuresOn(const std::shared_ptr<EventBus>& bus);

// The error event of one failure, fired on the bus unless one was fired less
// than three seconds before on the scheduler's steady clock.
void tellHandlerFailure(EventBus& bus, const engine::async::HandlerFailure& failure);

}  // namespace tavrix
