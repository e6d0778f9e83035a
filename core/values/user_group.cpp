/*
 * Maps each user group to its record name and display name through one table indexed by the enum's
 * numeric value.
 */
#include "core/values/user_group.h"

namespace tavrix {
namespace {

struct Member {
  std::string_view name;
  std::string_view displayName;
};

// The rows must keep the declaration order of UserGroup: campaign has the value 3 and so reads the
// fourth row.
constexpr std::array<Member, 5> kMembers{{
    {"admin", "Administrator"},
    {"dev", "Developer"},
    {"manager", "Manager"},
    {"campaign", "Campagne"},
    {"uploader", "Uploader"},
}};

constexpr std::array<UserGroup, 5> kUserGroupValues{UserGroup::admin, UserGroup::dev, UserGroup::manager, UserGroup::campaign,
                                          UserGroup::uploader};

}  // namespace

const std::array<UserGroup, 5>& userGroupValues() { return kUserGroupValues; }

// at() throws std::out_of_range for a number outside the table that was cast to UserGroup.
std::string_view userGroupName(UserGroup group) { return kMembers.at(static_cast<std::size_t>(group)).name; }

std::string_view userGroupDisplayName(UserGroup group) {
  return kMembers.at(static_cast<std::size_t>(group)).displayName;
}

std::string toString(UserGroup group) { return "UserGroup." + std::string(userGroupName(group)); }

}  // namespace tavrix
