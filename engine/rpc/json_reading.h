#pragma once

// Reading JSON text that comes from outside the program. The parser itself
// keeps its own stack, but whatever walks a parsed tree afterwards (copies,
// writers, conversions into the program's values) recurses once per level, so
// every reader refuses text nested deeper than kMaxJsonDepth, the depth at
// which the writers stop too. Read outside text into a JSON tree with
// parseJson, never with the parser's own entry points (tavrix::jsonDecode,
// which reads text into values, keeps the same limit).

#include <nlohmann/json_fwd.hpp>

#include <exception>
#include <string_view>

namespace engine::rpc {

// Arrays and objects may nest this deep, and no deeper.
inline constexpr int kMaxJsonDepth = 512;

// Parses one JSON text as Json (nlohmann::json or nlohmann::ordered_json).
// Text that is no JSON, or that nests deeper than kMaxJsonDepth, throws
// Json::parse_error; without exceptions it gives a discarded value
// (is_discarded()) instead.
template <class Json = nlohmann::ordered_json>
Json parseJson(std::string_view text, bool allowExceptions = true);

// Whether a failure thrown by parseJson is its refusal of text nested deeper
// than kMaxJsonDepth (rather than of text that is no JSON).
bool isNestedTooDeep(const std::exception& error);

}  // namespace engine::rpc
