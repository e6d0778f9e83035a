#pragma once

// How a shell button looks in each of its states: the design system's
// variances (primary, ghost, outline, link) on the shell's colour scheme,
// and the filled button's colour of its own. Plain values, so that the
// button view only draws what this says.

#include <optional>
#include <string>

#include "colours/models/color.h"
#include "ui/kit/shell/zq_color_scheme.h"

namespace tavrix::shell {

// The look of a button. icon and outline look alike; the shell uses icon
// for buttons whose child is an icon.
enum class ZQButtonMode { filled, ghost, icon, link, outline };

// "ZQButtonMode.filled".
std::string toString(ZQButtonMode mode);

// What the pointer and the keyboard are doing with a button.
struct ZQButtonInteraction {
  bool hovered = false;
  bool pressed = false;
  bool focused = false;
  bool enabled = true;
  bool operator==(const ZQButtonInteraction&) const = default;
};

struct ZQButtonColors {
  // Nothing: no fill (the surface shows through).
  std::optional<Color> background{};
  Color foreground{};
  // The outline's line, when it has one.
  std::optional<Color> border{};
  // The focus ring around the button, while it has the keyboard focus.
  std::optional<Color> ring{};
  // The link's label is underlined while hovered.
  bool underline = false;
  bool operator==(const ZQButtonColors&) const = default;
};

namespace ZQButtonLook {

// The colours of a button of the mode in the scheme; color is the filled
// button's own background (ignored by the other modes).
ZQButtonColors colorsOf(ZQButtonMode mode, const ZQColorScheme& scheme, const ZQButtonInteraction& state,
                        std::optional<Color> color = std::nullopt);

// The variance's sizes at the normal size (scale 1): height, horizontal
// padding, corner radius (rectangular: small) and the gap between the
// leading icon and the child.
inline constexpr double kHeight = 36;
inline constexpr double kCompactHeight = 28;
inline constexpr double kHorizontalPadding = 16;
inline constexpr double kRadius = 6;
inline constexpr double kGap = 8;

}  // namespace ZQButtonLook

}  // namespace tavrix::shell
