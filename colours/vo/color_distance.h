#pragma once

// One candidate of a nearest-colour search: its distance to the colour
// searched for, its place in the book and its hex.

#include <cstddef>
#include <string>

namespace tavrix {

struct ColorDistance {
  double distance = 0;
  std::size_t index = 0;
  std::string hex{};

  // "12.5,  3, FF0000": the distance, a comma and two blanks, the index, ", ", the hex.
  std::string toString() const;
};

}  // namespace tavrix
