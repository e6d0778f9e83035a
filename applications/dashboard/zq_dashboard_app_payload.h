#pragma once

// What the dashboard shows: the tags of its components, in display order,
// as the JSON object {"widgets": [tags]} that travels as the dashboard
// application's payload.
//
//   ZQDashboardAppPayload payload;
//   payload.setWidgets({"zq-dashboard-user-count"});
//   info.payload = payload.toString();   // {"widgets":["zq-dashboard-user-count"]}

#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_object_v2.h"

namespace tavrix {

class ZQDashboardAppPayload final : public JsonObjectV2 {
 public:
  ZQDashboardAppPayload() = default;

  // The entries of a JSON object's text; other text gives an empty payload.
  static ZQDashboardAppPayload fromJsonString(std::string_view text);

  // The list at "widgets" as texts; empty when missing.
  std::vector<std::string> widgets() const { return getStrings("widgets"); }
  void setWidgets(const std::vector<std::string>& tags);
};

}  // namespace tavrix
