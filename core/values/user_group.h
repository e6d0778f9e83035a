#pragma once

// The built-in user groups. A member's name is the name of the matching
// user-group record on the service.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrix {

enum class UserGroup : std::uint8_t { admin, dev, manager, campaign, uploader };

const std::array<UserGroup, 5>& userGroupValues();
std::string_view userGroupName(UserGroup group);
std::string_view userGroupDisplayName(UserGroup group);
// "UserGroup." followed by the name.
std::string toString(UserGroup group);

}  // namespace tavrix
