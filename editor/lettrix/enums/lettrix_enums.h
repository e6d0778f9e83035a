/*
 * Ties each enumeration to an array of texts in which a member's numeric value is its index.
 * enumByName searches the array to get from text to member, enumName indexes it to go back, and
 * the name overloads choose the array that belongs to the type. A member that is added, removed or
 * moved needs the same change in its array: too few texts still compile and leave empty names at
 * the end, and swapped ones go unnoticed.
 */
#pragma once

// The enumerations of the template document. Each member's JSON text is its
// name as the name table beside it gives it, in declaration order; the text
// form of a member is the enumeration's name, "." and the member's name
// ("ElementType.page").

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavrix::lettrix {

enum class ElementType {
  circle, container, ellipse, grid, group, image, line, none, page, placeholder, rectangle, lettrix, text, triangle,
};
inline constexpr std::array<std::string_view, 14> kElementTypeNames = {
    "circle", "container", "ellipse", "grid", "group", "image", "line",
    "none", "page", "placeholder", "rectangle", "lettrix", "text", "triangle"};

enum class ImageClipMode { square, round };
inline constexpr std::array<std::string_view, 2> kImageClipModeNames = {"square", "round"};

enum class ImageFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };
inline constexpr std::array<std::string_view, 7> kImageFitNames = {"fill", "contain", "cover", "fitWidth",
                                                                   "fitHeight", "none", "scaleDown"};

enum class LineMode { north, north_east, east, south_east };
inline constexpr std::array<std::string_view, 4> kLineModeNames = {"north", "north_east", "east", "south_east"};

// The PDF export casts these values by number to the token tree's LineCap, so their order matters
// beyond the name table.
enum class StrokeCap { butt, round, square };
inline constexpr std::array<std::string_view, 3> kStrokeCapNames = {"butt", "round", "square"};

enum class TextAlign { left, right, center, justify, start, end };
inline constexpr std::array<std::string_view, 6> kTextAlignNames = {"left", "right", "center",
                                                                    "justify", "start", "end"};

enum class VerticalAlignment { top, middle, bottom };
inline constexpr std::array<std::string_view, 3> kVerticalAlignmentNames = {"top", "middle", "bottom"};

// The member of a name table whose name is the text, or none.
template <class E, std::size_t N>
std::optional<E> enumByName(const std::array<std::string_view, N>& names, std::string_view text) {
  // The comparison is exact, case included. The index becomes the member: "round" stands at 1 in
  // kStrokeCapNames and gives StrokeCap::round.
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  // Unknown or empty text is no error here; the caller decides what stands in for it.
  return std::nullopt;
}

template <class E, std::size_t N>
std::string_view enumName(const std::array<std::string_view, N>& names, E member) {
  // The index is not checked, so the member must be one that the enumeration declares.
  return names[static_cast<std::size_t>(member)];
}

// The returned views point into string literals and stay valid for the whole run.
inline std::string_view name(ElementType t) { return enumName(kElementTypeNames, t); }
inline std::string_view name(ImageClipMode m) { return enumName(kImageClipModeNames, m); }
inline std::string_view name(ImageFit f) { return enumName(kImageFitNames, f); }
inline std::string_view name(LineMode m) { return enumName(kLineModeNames, m); }
inline std::string_view name(StrokeCap c) { return enumName(kStrokeCapNames, c); }
inline std::string_view name(TextAlign a) { return enumName(kTextAlignNames, a); }
inline std::string_view name(VerticalAlignment a) { return enumName(kVerticalAlignmentNames, a); }

// "ElementType.page".
inline std::string toString(ElementType t) { return "ElementType." + std::string(name(t)); }

}  // namespace tavrix::lettrix
