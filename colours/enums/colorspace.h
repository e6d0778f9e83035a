#pragma once

// The kinds of colour book. The six built-in books are named after their
// member ("Formula_Guide_Coated"); Custom marks the books that the palette
// and range pickers make from the pixels of their pictures.

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

enum class Colorspace { CMYK_Coated, CMYK_Uncoated, Formula_Guide_Coated, Formula_Guide_Uncoated, Named, RAL, Custom };

inline constexpr Colorspace kColorspaces[] = {Colorspace::CMYK_Coated,           Colorspace::CMYK_Uncoated,
                                              Colorspace::Formula_Guide_Coated,  Colorspace::Formula_Guide_Uncoated,
                                              Colorspace::Named,                 Colorspace::RAL,
                                              Colorspace::Custom};

// The member's name, as written above ("RAL").
std::string_view nameOf(Colorspace colorspace);
// "Colorspace.RAL".
std::string toString(Colorspace colorspace);
// The member of that exact name, or none.
std::optional<Colorspace> colorspaceNamed(std::string_view name);

}  // namespace tavrix
