/*
 * Looks up the name and the colour of an ErrorSeverity by its number in two parallel tables, so
 * both must keep the order of the enum.
 */
#include "core/types/error_severity.h"

#include <array>
#include <cstdint>

namespace tavrix {

namespace {

constexpr std::array<std::string_view, 6> kErrorSeverityNames = {"fatal", "error", "warning", "info", "ok", "none"};
// Alpha sits in the top byte: 0xFF is opaque, and only the black of none, with 0xDD, lets the
// background through.
constexpr std::array<std::uint32_t, 6> kColors = {0xFFFF0000, 0xFFDC3545, 0xFFFFC107, 0xFF2196F3, 0xFF198754, 0xDD000000};

}  // namespace

std::string_view name(ErrorSeverity severity) { return kErrorSeverityNames[static_cast<std::size_t>(severity)]; }

std::string toString(ErrorSeverity severity) { return "ErrorSeverity." + std::string(name(severity)); }

std::optional<ErrorSeverity> errorSeverityByName(std::string_view text) {
  for (std::size_t i = 0; i < kErrorSeverityNames.size(); ++i) {
    if (kErrorSeverityNames[i] == text) return static_cast<ErrorSeverity>(i);
  }
  return std::nullopt;
}

Color color(ErrorSeverity severity) { return colorFromArgb32(kColors[static_cast<std::size_t>(severity)]); }

}  // namespace tavrix
