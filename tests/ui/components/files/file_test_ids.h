#pragma once

// The customer that the file tests sign in to, and the folder its files sit in.

#include <cstdint>

namespace tavrix::testing {

inline constexpr std::int64_t kCustomer = 5;
inline constexpr std::int64_t kFolder = 40;

}  // namespace tavrix::testing
