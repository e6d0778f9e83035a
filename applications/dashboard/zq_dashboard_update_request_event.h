#pragma once

// Asks every dashboard component that is alive to refresh at once. Fired by
// the dashboard when one of its tabs is activated or the language changes,
// and by whatever changes a campaign's status. It has no fields: one
// instance serves every firing.
//
//   bus.fireEvent(ZQDashboardUpdateRequestEvent::instance());

#include <memory>

#include "core/reactive/event.h"

namespace tavrix {

class ZQDashboardUpdateRequestEvent final : public Event {
 public:
  static const std::shared_ptr<const ZQDashboardUpdateRequestEvent>& instance() {
    static const auto event = std::make_shared<const ZQDashboardUpdateRequestEvent>();
    return event;
  }
};

}  // namespace tavrix
