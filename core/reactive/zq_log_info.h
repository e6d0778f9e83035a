#pragma once

// One line of a log viewer; immutable.

#include <optional>
#include <string>

#include "core/formatters/zq_formatters_mixin.h"
#include "core/types/error_severity.h"

namespace tavrix {

struct ZQLogInfoOptions {
  bool bold = false;
  // A new version-4 UUID when absent.
  std::optional<std::string> id{};
  ErrorSeverity severity = ErrorSeverity::ok;
  // The current moment as formatTimestamp writes it when absent.
  std::optional<std::string> time{};
};

class ZQLogInfo : public ZQFormattersMixin {
 public:
  explicit ZQLogInfo(std::string message, ZQLogInfoOptions options = {});

  const std::string& message() const { return message_; }
  bool bold() const { return bold_; }
  const std::string& id() const { return id_; }
  ErrorSeverity severity() const { return severity_; }
  const std::string& time() const { return time_; }

  // The time, two blanks and the message.
  std::string toString() const { return time_ + "  " + message_; }

 private:
  std::string message_;
  bool bold_;
  std::string id_;
  ErrorSeverity severity_;
  std::string time_;
};

}  // namespace tavrix
