#pragma once

#include <stdexcept>
#include <string>

namespace tavrix {

// Raised for cases that the system does not support. what() gives the text
// form, "NotImplementedException: message=" followed by the message.
class NotImplementedException : public std::runtime_error {
 public:
  explicit NotImplementedException(std::string message = "Not implemented");

  const std::string& message() const { return message_; }
  std::string toString() const { return what(); }

 private:
  std::string message_;
};

}  // namespace tavrix
