#pragma once

// How strong a password is: already exposed (one of the commonly used
// passwords of a built-in list), weak, medium, strong or secure, with the
// colour and the share of the strength bar each one shows.

#include <optional>
#include <string_view>

#include "engine/view/style.h"

namespace tavrix::material {

enum class PasswordStrength { alreadyExposed, weak, medium, strong, secure };

// "PasswordStrength.weak".
std::string_view toString(PasswordStrength strength);

// None for the empty password; alreadyExposed for a commonly used password
// (compared exactly, case included); weak up to 9 characters; otherwise by
// how many of four classes occur (a-z, A-Z, 0-9 and the characters
// ! @ # $ % & * ( ) ? £ - _ =): four secure, three strong, two medium, fewer
// weak.
std::optional<PasswordStrength> calculatePasswordStrength(std::string_view password);

engine::view::Color strengthColor(PasswordStrength strength);
// The share of the strength bar that is filled, 0.075 to 1.
double strengthFraction(PasswordStrength strength);

// Whether the password is one of the built-in list of commonly used ones.
bool isCommonPassword(std::string_view password);

}  // namespace tavrix::material
