#pragma once

#include "core/reactive/event.h"
#include "core/types/error_severity.h"

#include <string>

namespace tavrix {

// Asks for a short alert: a toast of the message when there is no detail, else
// a box with the message and a button that copies it.
class AlertEvent : public Event {
 public:
  AlertEvent(std::string message, std::string detail, ErrorSeverity severity)
      : message_(std::move(message)), detail_(std::move(detail)), severity_(severity) {}

  const std::string& message() const { return message_; }
  const std::string& detail() const { return detail_; }
  ErrorSeverity severity() const { return severity_; }

 private:
  std::string message_;
  std::string detail_;  // empty when there is none
  ErrorSeverity severity_;
};

}  // namespace tavrix
