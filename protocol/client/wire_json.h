#pragma once

// The bridge between the remote-procedure runtime, which carries JSON trees,
// and the system's dynamic values, from which the models read themselves.

#include <nlohmann/json_fwd.hpp>

#include "core/values/value.h"

namespace tavrix {

// A JSON tree as a value: objects become insertion-ordered maps, arrays
// untyped lists, integers that fit 64 bits integers, other numbers reals.
// Throws FormatException for a tree nested deeper than the JSON readers allow.
Value fromWire(const nlohmann::ordered_json& json);

// A value as a JSON tree: maps, lists and scalars directly; models, blobs,
// wrappers and big integers through their JSON form; date-times as UTC
// ISO-8601 texts; durations as milliseconds; byte data in the service's
// "decode('<base64>', 'base64')" frame. Throws JsonUnsupportedObjectError for
// NaN, the infinities and values nested deeper than the JSON writers allow.
nlohmann::ordered_json toWire(const Value& value);

}  // namespace tavrix
