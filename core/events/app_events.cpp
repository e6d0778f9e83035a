/*
 * Gives the events that carry no data one shared instance each, and formats two others as text.
 */
#include "core/events/app_events.h"

namespace tavrix {

// The static is built on the first call, once even if several threads arrive together, and later
// calls return the same object. The other instance() methods work alike; sharing is harmless
// because the events hold no state.
const std::shared_ptr<const SignedInEvent>& SignedInEvent::instance() {
  static const auto event = std::make_shared<const SignedInEvent>();
  return event;
}

const std::shared_ptr<const SignedOutEvent>& SignedOutEvent::instance() {
  static const auto event = std::make_shared<const SignedOutEvent>();
  return event;
}

const std::shared_ptr<const LostConnectionEvent>& LostConnectionEvent::instance() {
  static const auto event = std::make_shared<const LostConnectionEvent>();
  return event;
}

const std::shared_ptr<const NotificationsGapEvent>& NotificationsGapEvent::instance() {
  static const auto event = std::make_shared<const NotificationsGapEvent>();
  return event;
}

const std::shared_ptr<const NotificationsResumedEvent>& NotificationsResumedEvent::instance() {
  static const auto event = std::make_shared<const NotificationsResumedEvent>();
  return event;
}

std::string WebSocketInfoEvent::toString() const {
  return "M:" + std::to_string(messages) + " / N:" + std::to_string(notifications);
}

std::string StatusMessageEvent::toString() const {
  return "StatusMessageEvent(" + applicationId + ", " + name + ", " + message + ")";
}

}  // namespace tavrix
