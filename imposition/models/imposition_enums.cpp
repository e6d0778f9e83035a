/*
 * Converts the imposition enumerations to their stored text and back through one name table for
 * each enumeration. A value's number is its index in the table, so a name's place must match the
 * member's place in the enum declaration. Writing looks the name up and turns underscores into
 * dashes. Reading prepares the text, searches the table and turns the index found back into a
 * member. The public overloads and specializations only pick the type and the preparation.
 */
#include "imposition/models/imposition_enums.h"

#include <algorithm>
#include <array>

#include "core/values/errors.h"

namespace tavrix::imposition {

namespace {

// Member names in declaration order, as the code spells them.
constexpr std::array<std::string_view, kParameterKeyCount> kParameterKeyNames{
    "name", "file_spec", "output_device", "sheet_width", "sheet_height", "sheet_position", "page_width",
    "page_height", "page_position", "imposition_type", "horizontal_anchor", "vertical_anchor",
    "fitbox_orientation", "fitbox_rotation", "fitbox_facing", "flow_start", "flow_direction", "bleed", "rows",
    "columns", "horizontal_interspace", "vertical_interspace", "cropmarks_add", "cropmarks_length",
    "cropmarks_width", "sluglines_add", "sluglines_location", "proper_pageboxes", "horizontal_lines",
    "vertical_lines", "offset_x", "offset_y"};

// The primary template is declared without a definition, so asking for the names of an enum that
// has no specialization fails to compile.
template <class E>
struct ImpositionNames;
template <>
struct ImpositionNames<ImpositionType> {
  static constexpr std::array<std::string_view, 2> list{"single_sided", "double_sided"};
};
template <>
struct ImpositionNames<Position> {
  static constexpr std::array<std::string_view, 2> list{"portrait", "landscape"};
};
template <>
struct ImpositionNames<Anchor> {
  static constexpr std::array<std::string_view, 5> list{"top", "right", "bottom", "left", "center"};
};
template <>
struct ImpositionNames<Orientate> {
  static constexpr std::array<std::string_view, 4> list{"north", "east", "south", "west"};
};
template <>
struct ImpositionNames<Facing> {
  static constexpr std::array<std::string_view, 3> list{"head_to_foot", "head_to_head", "side_by_side"};
};
// The order repeats the enum declaration, where index 1 is bottom_right. Sorting this list
// clockwise would make stored texts read as other corners.
template <>
struct ImpositionNames<FlowStart> {
  static constexpr std::array<std::string_view, 4> list{"top_left", "bottom_right", "top_right", "bottom_left"};
};
template <>
struct ImpositionNames<FlowDirection> {
  static constexpr std::array<std::string_view, 2> list{"horizontal", "vertical"};
};
template <>
struct ImpositionNames<Location> {
  static constexpr std::array<std::string_view, 2> list{"top_bottom", "left_right"};
};
template <>
struct ImpositionNames<OutputDevice> {
  static constexpr std::array<std::string_view, 4> list{"nexpress", "jetpress", "ricoh", "grootformaat"};
};

std::string impositionTextForm(std::string_view name) {
  std::string text(name);
  std::replace(text.begin(), text.end(), '_', '-');
  return text;
}

// Facing::side_by_side has the number 2, so list[2] gives "side_by_side" and the result is
// "side-by-side". A number outside the table makes at() throw std::out_of_range.
template <class E>
std::string impositionTextOf(E value) {
  return impositionTextForm(ImpositionNames<E>::list.at(static_cast<std::size_t>(value)));
}

// Takes the text twice: prepared is compared with the names, while text goes into the error as the
// caller gave it. "bottom-right" arrives prepared as "bottom_right", is found at index 1 and
// becomes FlowStart::bottom_right.
template <class E>
E impositionMember(const std::string& prepared, std::string_view text) {
  const auto& list = ImpositionNames<E>::list;
  const auto found = std::find(list.begin(), list.end(), prepared);
  if (found == list.end()) throw ArgumentError("No enum value with that name: " + std::string(text));
  return static_cast<E>(found - list.begin());
}

// A text already written with underscores passes unchanged, so "single_sided" reads the same as
// "single-sided".
std::string impositionUnderscored(std::string_view text) {
  std::string prepared(text);
  std::replace(prepared.begin(), prepared.end(), '-', '_');
  return prepared;
}

}  // namespace

std::string asString(ParameterKey key) { return impositionTextForm(kParameterKeyNames.at(static_cast<std::size_t>(key))); }
std::string asString(ImpositionType value) { return impositionTextOf(value); }
std::string asString(Position value) { return impositionTextOf(value); }
std::string asString(Anchor value) { return impositionTextOf(value); }
std::string asString(Orientate value) { return impositionTextOf(value); }
std::string asString(Facing value) { return impositionTextOf(value); }
std::string asString(FlowStart value) { return impositionTextOf(value); }
std::string asString(FlowDirection value) { return impositionTextOf(value); }
std::string asString(Location value) { return impositionTextOf(value); }
std::string asString(OutputDevice value) { return impositionTextOf(value); }

bool isTemplateKey(ParameterKey key) {
  switch (key) {
    case ParameterKey::name:
    case ParameterKey::horizontal_lines:
    case ParameterKey::vertical_lines:
    case ParameterKey::offset_x:
    case ParameterKey::offset_y: return false;
    // A key added to the enum counts as a template key unless it is listed above.
    default: return true;
  }
}

int sidesOf(ImpositionType value) { return value == ImpositionType::single_sided ? 1 : 2; }

template <>
ImpositionType fromString<ImpositionType>(std::string_view text) {
  return impositionMember<ImpositionType>(impositionUnderscored(text), text);
}
template <>
Facing fromString<Facing>(std::string_view text) {
  return impositionMember<Facing>(impositionUnderscored(text), text);
}
template <>
FlowStart fromString<FlowStart>(std::string_view text) {
  return impositionMember<FlowStart>(impositionUnderscored(text), text);
}
template <>
Location fromString<Location>(std::string_view text) {
  return impositionMember<Location>(impositionUnderscored(text), text);
}
template <>
Position fromString<Position>(std::string_view text) {
  // Just the empty text gets the default; a single space is searched for as it stands and throws.
  return impositionMember<Position>(text.empty() ? std::string("portrait") : std::string(text), text);
}
// No anchor name holds an underscore, so the text needs no preparation; an empty text matches none
// of them and throws.
template <>
Anchor fromString<Anchor>(std::string_view text) {
  return impositionMember<Anchor>(std::string(text), text);
}
template <>
Orientate fromString<Orientate>(std::string_view text) {
  return impositionMember<Orientate>(std::string(text), text);
}
template <>
FlowDirection fromString<FlowDirection>(std::string_view text) {
  return impositionMember<FlowDirection>(std::string(text), text);
}

}  // namespace tavrix::imposition
