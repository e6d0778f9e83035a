#pragma once

// What the dashboard's greeting header and its counter cards compute: the
// greeting by the hour, the names the users dialog lists, and the lines of
// the counter and storage cards.

#include <cstdint>
#include <string>
#include <vector>

namespace tavrix {

class ZQDashboardTexts;

// "Good morning" from 0 to 11 o'clock, "Good afternoon" from 12 to 17,
// "Good evening" from 18 to 23.
std::string dashboardGreeting(int hour, const ZQDashboardTexts& texts);

// The first 25 names in the order received, then "..." when there are more.
std::vector<std::string> dashboardUserListLines(const std::vector<std::string>& names);

struct ZQDashboardCounterLines {
  std::string first;
  std::string second;
};
// The user count card: the total through the user-count text, the logged-in
// number and "Logged in". A total below zero is not known yet.
ZQDashboardCounterLines dashboardUserCountLines(std::int64_t total, std::int64_t loggedIn,
                                                const ZQDashboardTexts& texts);
// The storage card: the capacity "Available", the bytes in use "In use".
ZQDashboardCounterLines dashboardStorageLines(std::int64_t capacity, std::int64_t used, const ZQDashboardTexts& texts);

}  // namespace tavrix
