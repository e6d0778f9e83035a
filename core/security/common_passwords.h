#pragma once

#include <cstddef>
#include <string_view>

namespace tavrix {

// True when the password is one of the widely used passwords (exact, case-sensitive).
bool isCommonPassword(std::string_view password);
std::size_t commonPasswordCount();

}  // namespace tavrix
