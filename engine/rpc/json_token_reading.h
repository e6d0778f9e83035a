#pragma once

// The two halves of readJson (json_reading.h). The fast reader parses and
// checks the whole text first; a text it refuses, or holds numbers it does
// not take, is read once more by the token reader, which then gives the
// events, or the failure, that readJson promises.

#include <string_view>

#include "engine/rpc/json_reading.h"

namespace engine::rpc {

// Reads the text token by token, with the JSON library's parser.
void readJsonTokens(std::string_view text, JsonEvents& events, int levels);

// Throws the failure of text nested deeper than kMaxJsonDepth.
[[noreturn]] void refuseNestedTooDeep();

}  // namespace engine::rpc
