#pragma once

// The server time as the footers show it: in local time, "yyyy-MM-dd", an en
// space, "•", an en space and "HH:mm:ss".

#include <string>

namespace tavrix {

class DateTime;

std::string serverTimeText(const DateTime& time);

}  // namespace tavrix
