#pragma once

// Reading the answer of a single-result call (internal to the runtime's .cpp
// files and its fuzz target): the body's JSON for status 200, else the
// failure that the answer means.

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace engine::rpc {

class SerializationManager;

// The result of a call answered with status and body: the body's JSON when
// the status is 200 (null when readResult is false: the body is not read).
// Any other status throws the service's exception when the body is an
// envelope that serialization (may be null) decodes to one, else the failure
// of the status ("Bad request: ...", "Unauthorized", ..., "Unknown error,
// data: ..."). A body that is no JSON, nests too deep or holds a number
// beyond the range of its type throws the parser's failure.
nlohmann::ordered_json readCallAnswer(unsigned status, std::string_view body,
                                      const SerializationManager* serialization, bool readResult = true);

// The same, without reading the body of a 200 answer: throws the failure of
// any other status.
void checkCallAnswer(unsigned status, std::string_view body, const SerializationManager* serialization);

}  // namespace engine::rpc
