#pragma once

// The names under which the session keeps its key and the signed-in user's
// information: one fixed prefix word for all of them.

#include <string_view>

namespace tavrix::session_keys {

inline constexpr std::string_view kPrefix = "tavrix";

}  // namespace tavrix::session_keys
