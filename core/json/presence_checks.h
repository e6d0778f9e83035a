#pragma once

// Asynchronous presence checks of values.

#include "core/values/value.h"
#include "engine/async/future.h"

namespace tavrix {

// Completes with the value, or fails with an error whose message is the empty
// text when the value is null.
engine::async::Future<Value> isNotNull(const Value& value);
// As isNotNull, failing also for an empty list, map, wrapper or text.
engine::async::Future<Value> isNotNullOrEmpty(const Value& value);

}  // namespace tavrix
