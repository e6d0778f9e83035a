#pragma once

// Filters of records for the signed-in user: by a test of the record (the
// callers pass its active flag), by the user groups a record is meant for,
// and by the users a record is meant for. Each gives a lazy view of the
// records it was given; the records (and the user model) must outlive it.
//
//   auto shown = ZQFilterMixin::filterIsValidForUserGroups(user, records,
//       [](const auto& record) { return groupsOf(*record); });
//   for (const auto& record : shown) ...

#include <ranges>
#include <utility>

#include "core/models/user/zq_user_info_model.h"

namespace tavrix {

class ZQFilterMixin {
 public:
  // The records that pass the test.
  template <std::ranges::viewable_range Records, class Test>
  static auto filterInactive(Records&& records, Test test) {
    return std::forward<Records>(records) | std::views::filter(std::move(test));
  }

  // The records whose user-group set (given by groupsOf, a vector of
  // ZQUserInfoModel::GroupRef) is empty or valid for the signed-in user.
  template <std::ranges::viewable_range Records, class GroupsOf>
  static auto filterIsValidForUserGroups(const ZQUserInfoModel& user, Records&& records, GroupsOf groupsOf) {
    return std::forward<Records>(records) | std::views::filter([&user, groupsOf = std::move(groupsOf)](const auto& record) {
             const auto groups = groupsOf(record);
             return groups.empty() || user.isValidForUserGroups(groups, true);
           });
  }

  // The records valid for the signed-in user (a record named by a user link
  // is for that user only) whose user set (given by usersOf, a vector of
  // names and ids) is empty or names the user.
  template <std::ranges::viewable_range Records, class UsersOf>
  static auto filterIsValidForUserId(const ZQUserInfoModel& user, Records&& records, UsersOf usersOf) {
    return std::forward<Records>(records) | std::views::filter([&user, usersOf = std::move(usersOf)](const auto& record) {
             if (!user.isValidForUser(*record)) return false;
             const auto users = usersOf(record);
             return users.empty() || user.isValidForUsers(users);
           });
  }
};

}  // namespace tavrix
