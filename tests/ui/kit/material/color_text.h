#pragma once

// Colours as the theme tests compare them: as hex text, and "unset" for a
// colour that a record leaves open.

#include <optional>
#include <string>

#include "core/extensions/color_extension.h"

namespace tavrix::testing {

inline std::string hex(const Color& c) { return ColorExtension::toHex(c); }
inline std::string hex(const std::optional<Color>& c) { return c ? hex(*c) : "unset"; }

}  // namespace tavrix::testing
