#pragma once

// What the desktop kit's three buttons (filled, outlined, icon) share: which
// of icon and label they show, when their tooltip is worth showing, and the
// row of their icon and label.

#include <optional>
#include <string>

#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_text.h"

namespace tavrix::material::button_content {

// The icon shows beside a label only where the theme's flag for the kind of
// button allows it (a theme without the flag allows it); without a label
// it always shows.
bool showIcon(bool iconWithLabel, const std::string& label);

// A tooltip shows when one is given and it differs from the label.
bool showTooltip(const ZQTextCallback& tooltip, const std::string& label);

// The label text of an optional callback; empty without one.
std::string textOf(const ZQTextCallback& text);

struct ButtonRowParams {
  std::optional<ZQIcons> icon{};
  std::optional<engine::view::ColorRef> iconColor{};
  std::optional<double> iconSize{};
  bool iconShown = false;
  ZQTextCallback label{};
  engine::view::TextStyle labelStyle{};
  bool upperCase = false;
  double gap = 15;
  // Centred, or from the start when both icon and label show.
  bool centred = true;
};
// The icon and the label (a form label), gap pixels apart.
engine::view::ViewPtr row(const ButtonRowParams& p);

// The button wrapped in a tooltip when showTooltip holds.
engine::view::ViewPtr withTooltip(const ZQTextCallback& tooltip, const std::string& label, engine::view::ViewPtr button);

}  // namespace tavrix::material::button_content
