/*
 * Reads and writes the dashboard's list of component tags as a JSON object; text that parses to
 * something else, such as a list, leaves the payload empty.
 */
#include "applications/dashboard/zq_dashboard_app_payload.h"

namespace tavrix {

ZQDashboardAppPayload ZQDashboardAppPayload::fromJsonString(std::string_view text) {
  ZQDashboardAppPayload payload;
  if (auto parsed = JsonObjectV2::fromJsonString(text); parsed && parsed->data().isMap()) {
    payload.addAll(parsed->data());
  }
  return payload;
}

void ZQDashboardAppPayload::setWidgets(const std::vector<std::string>& tags) {
  std::vector<Value> values(tags.begin(), tags.end());
  set("widgets", Value(ValueList::make(std::move(values))));
}

}  // namespace tavrix
