/*
 * Holds the decisions about icon, label and tooltip as plain functions, apart from the views that
 * row() and withTooltip() build. row() does not call showIcon(): it relies on the iconShown flag
 * it is given.
 */
#include "ui/kit/material/zq_button_content.h"

#include <vector>

#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_tooltip.h"

namespace tavrix::material::button_content {

namespace ev = engine::view;

bool showIcon(bool iconWithLabel, const std::string& label) { return iconWithLabel || label.empty(); }

// The texts are compared as they read now, so a tooltip that merely repeats the label is dropped.
bool showTooltip(const ZQTextCallback& tooltip, const std::string& label) {
  return tooltip && tooltip() != label;
}

std::string textOf(const ZQTextCallback& text) { return text ? text() : std::string(); }

ev::ViewPtr row(const ButtonRowParams& p) {
  std::vector<ev::ViewPtr> children;
  if (p.icon && p.iconShown) {
    children.push_back(ZQIcon::make({.icon = *p.icon, .color = p.iconColor, .size = p.iconSize}));
  }
  // Tests the callback, not its text: a callback that returns an empty string still adds a label,
  // and with it the gap after an icon.
  if (p.label) {
    children.push_back(ZQLabel::make({.style = p.labelStyle,
                                      .text = p.label,
                                      .viewType = ViewType::form,
                                      .upperCase = p.upperCase,
                                      .softWrap = false}));
  }
  return ev::Row({.children = std::move(children),
                  .spacing = p.gap,
                  .mainAlign = p.centred ? ev::MainAlign::Center : ev::MainAlign::Start,
                  .crossAlign = ev::CrossAlign::Center});
}

ev::ViewPtr withTooltip(const ZQTextCallback& tooltip, const std::string& label, ev::ViewPtr button) {
  if (!showTooltip(tooltip, label)) return button;
  return ZQTooltip::make({.message = tooltip, .child = std::move(button)});
}

}  // namespace tavrix::material::button_content
