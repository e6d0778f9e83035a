#pragma once

// How the client decodes UTF-8 text, beside HttpSession::decodeUtf8Lossy,
// which replaces every ill-formed sequence by U+FFFD and keeps the rest:
// for readers that decode a text bit by bit as they use it.

#include <cstddef>
#include <string_view>

namespace engine::rpc {

// How many of the bytes from the start are well-formed UTF-8, which
// decodeUtf8Lossy keeps as they are (all of them: nothing to replace).
std::size_t wellFormedUtf8(std::string_view bytes);

}  // namespace engine::rpc
