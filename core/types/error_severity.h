#pragma once

#include "colours/models/color.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

// The severity of a message, from the gravest; index 0 to 5.
enum class ErrorSeverity { fatal, error, warning, info, ok, none };

std::string_view name(ErrorSeverity severity);
std::string toString(ErrorSeverity severity);  // "ErrorSeverity.fatal"
std::optional<ErrorSeverity> errorSeverityByName(std::string_view name);
// The one colour of every view that shows a message of this severity.
Color color(ErrorSeverity severity);

}  // namespace tavrix
