#pragma once

// Batches work requested during one synchronous stretch of code: queued
// callbacks run together in one micro-task, in the order queued. Callbacks
// queued while a batch runs go into the next batch, one micro-task later. A
// callback that throws is logged and the next one runs.

#include <functional>

namespace tavrix {

void futureWrapper(std::function<void()> callback);

}  // namespace tavrix
