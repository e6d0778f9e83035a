/*
 * Gives each kind of colour book its text name and finds the kind again from that text. The
 * reverse look-up compares against nameOf, so both directions share one set of texts.
 */
#include "colours/enums/colorspace.h"

namespace tavrix {

std::string_view nameOf(Colorspace colorspace) {
  switch (colorspace) {
    case Colorspace::CMYK_Coated: return "CMYK_Coated";
    case Colorspace::CMYK_Uncoated: return "CMYK_Uncoated";
    case Colorspace::Formula_Guide_Coated: return "Formula_Guide_Coated";
    case Colorspace::Formula_Guide_Uncoated: return "Formula_Guide_Uncoated";
    case Colorspace::Named: return "Named";
    case Colorspace::RAL: return "RAL";
    case Colorspace::Custom: return "Custom";
  }
  // Reached only by a value outside the enumeration, such as a cast integer.
  return "Custom";
}

std::string toString(Colorspace colorspace) { return "Colorspace." + std::string(nameOf(colorspace)); }

std::optional<Colorspace> colorspaceNamed(std::string_view name) {
  // A member absent from kColorspaces would not be found here, even with its name in the switch.
  for (Colorspace c : kColorspaces) {
    if (nameOf(c) == name) return c;
  }
  return std::nullopt;
}

}  // namespace tavrix
