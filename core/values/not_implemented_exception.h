#pragma once

// Raised for cases that the system does not support.

#include <stdexcept>
#include <string>

namespace tavrix {

class NotImplementedException : public std::logic_error {
 public:
  explicit NotImplementedException(std::string message)
      : std::logic_error("NotImplementedException: message=" + message), message(std::move(message)) {}

  const std::string message;

  // "NotImplementedException: message=" followed by the message.
  std::string toString() const { return what(); }
};

}  // namespace tavrix
