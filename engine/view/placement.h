#pragma once

// Where a child sits in its parent, as the views around it say (Expanded,
// Flexible, Positioned): the child's element hands its placement to the
// parent's node together with the child's node, and again alone whenever it
// changes. Each parent reads the kind of placement it knows.

#include <optional>
#include <variant>

namespace engine::view {

// A child's share of a row's or column's free space (Expanded, Flexible): a
// tight child takes its whole share, a loose one at most its share. A flex
// of 0 or less makes the child inflexible.
enum class FlexFit { Tight, Loose };
struct FlexPlacement {
  double flex = 1;
  FlexFit fit = FlexFit::Tight;
  bool operator==(const FlexPlacement&) const = default;
};

// A child placed in a stack by its distances from the stack's edges and its
// size, in pixels (Positioned).
struct StackPlacement {
  std::optional<double> left{}, top{}, right{}, bottom{}, width{}, height{};
  bool operator==(const StackPlacement&) const = default;
};

// No placement (monostate): the parent places the child by its own rules.
using Placement = std::variant<std::monostate, FlexPlacement, StackPlacement>;

}  // namespace engine::view
