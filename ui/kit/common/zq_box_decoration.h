#pragma once

// The look of a box as both kits' themes keep it: a fill, a border on some
// sides, corners rounded by a radius, a shadow. A value: themes store it,
// interpolate it, and components draw it with decorate().

#include <optional>

#include "engine/view/layout_views.h"
#include "engine/view/style.h"

namespace tavrix {

struct ZQBoxDecoration {
  std::optional<engine::view::ColorRef> color{};
  std::optional<engine::view::ColorRef> borderColor{};
  double borderWidth = 0;
  engine::view::BorderSides sides{};
  double radius = 0;
  engine::view::Corners corners{};
  std::optional<engine::view::BoxShadow> shadow{};

  // A decorated box of this look around the child, padded inside its border.
  engine::view::ViewPtr decorate(engine::view::ViewPtr child, engine::view::EdgeInsets padding = {}) const;
  // The box's parameters, for a caller that sets more of them.
  engine::view::DecoratedBoxParams params() const;

  // From a to b at t (0: a, 1: b). A missing side counts as this look with
  // its colours transparent and its lengths 0; two missing sides give
  // nothing. Colours between two theme colours switch at the middle.
  static std::optional<ZQBoxDecoration> lerp(const std::optional<ZQBoxDecoration>& a,
                                             const std::optional<ZQBoxDecoration>& b, double t);

  bool operator==(const ZQBoxDecoration&) const = default;
};

// Interpolations of the values themes keep, shared by both kits.
namespace ZQLerp {
// A missing number counts as 0 when the other side has one.
std::optional<double> number(std::optional<double> a, std::optional<double> b, double t);
// Channel by channel; a missing colour fades in from (or out to) the other
// one. Theme colours (palette names) switch at the middle.
std::optional<engine::view::ColorRef> color(const std::optional<engine::view::ColorRef>& a,
                                            const std::optional<engine::view::ColorRef>& b, double t);
std::optional<engine::view::Color> color(const std::optional<engine::view::Color>& a,
                                         const std::optional<engine::view::Color>& b, double t);
// Side by side; a missing side counts as no insets.
std::optional<engine::view::EdgeInsets> insets(const std::optional<engine::view::EdgeInsets>& a,
                                               const std::optional<engine::view::EdgeInsets>& b, double t);
// Size, weight and colour in between; the other members switch at the
// middle. A missing style switches at the middle as a whole, its colour fading.
std::optional<engine::view::TextStyle> textStyle(const std::optional<engine::view::TextStyle>& a,
                                                 const std::optional<engine::view::TextStyle>& b, double t);
}  // namespace ZQLerp

}  // namespace tavrix
