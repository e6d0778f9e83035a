#pragma once

// The vocabulary of an imposition template definition: the parameter keys in
// their fixed order and the nine enumerations of the values that the
// definition's choice entries hold. A member's text form, the only form that
// JSON and the service ever see, is its name with every "_" written as "-"
// (single_sided is "single-sided", file_spec is "file-spec").
//
//   asString(ParameterKey::file_spec)                  // "file-spec"
//   fromString<FlowStart>("bottom-right")              // FlowStart::bottom_right
//   fromString<Anchor>("")                             // throws ArgumentError
//
// fromString takes the text exactly as stored (no trimming, no case
// folding); only ImpositionType, Facing, FlowStart and Location read "-" as
// "_", and Position reads the empty text as "portrait". A text that names no
// member throws ArgumentError naming the text. ParameterKey and OutputDevice
// are never read back from text.

#include <string>
#include <string_view>

namespace tavrix::imposition {

enum class ParameterKey {
  name, file_spec, output_device, sheet_width, sheet_height, sheet_position, page_width, page_height,
  page_position, imposition_type, horizontal_anchor, vertical_anchor, fitbox_orientation, fitbox_rotation,
  fitbox_facing, flow_start, flow_direction, bleed, rows, columns, horizontal_interspace, vertical_interspace,
  cropmarks_add, cropmarks_length, cropmarks_width, sluglines_add, sluglines_location, proper_pageboxes,
  horizontal_lines, vertical_lines, offset_x, offset_y,
};
inline constexpr int kParameterKeyCount = 32;

enum class ImpositionType { single_sided, double_sided };
enum class Position { portrait, landscape };
enum class Anchor { top, right, bottom, left, center };
enum class Orientate { north, east, south, west };
enum class Facing { head_to_foot, head_to_head, side_by_side };
// Not clockwise: the icons of the flow start go by this order.
enum class FlowStart { top_left, bottom_right, top_right, bottom_left };
enum class FlowDirection { horizontal, vertical };
enum class Location { top_bottom, left_right };
// In the order in which the output device panel lists them.
enum class OutputDevice { nexpress, jetpress, ricoh, grootformaat };

// The text forms.
std::string asString(ParameterKey key);
std::string asString(ImpositionType value);
std::string asString(Position value);
std::string asString(Anchor value);
std::string asString(Orientate value);
std::string asString(Facing value);
std::string asString(FlowStart value);
std::string asString(FlowDirection value);
std::string asString(Location value);
std::string asString(OutputDevice value);

// False for name, the two line lists and the two offsets: the keys that the
// service does not read from a template's PDF.
bool isTemplateKey(ParameterKey key);
// The sides printed: 1 single-sided, 2 double-sided.
int sidesOf(ImpositionType value);

// Defined for ImpositionType, Position, Anchor, Orientate, Facing, FlowStart,
// FlowDirection and Location.
template <class E>
E fromString(std::string_view text);

}  // namespace tavrix::imposition
