/*
 * Converts between ViewType members and their names; a member's number is its place in the table.
 */
#include "core/types/view_type.h"

#include <array>

namespace tavrix {

namespace {
constexpr std::array<std::string_view, 7> kViewTypeNames = {"form", "list", "shop", "orderLine", "table", "tile", "grid"};
}

std::string_view name(ViewType type) { return kViewTypeNames[static_cast<std::size_t>(type)]; }

std::string toString(ViewType type) { return "ViewType." + std::string(name(type)); }

// Case counts: "orderline" finds nothing, while "orderLine" is at index 3 and gives that member.
std::optional<ViewType> viewTypeByName(std::string_view text) {
  for (std::size_t i = 0; i < kViewTypeNames.size(); ++i) {
    if (kViewTypeNames[i] == text) return static_cast<ViewType>(i);
  }
  return std::nullopt;
}

}  // namespace tavrix
