/*
 * Names the button styles and holds the current choice, telling listeners when it changes.
 */
#include "ui/kit/material/zq_button_style_model.h"

namespace tavrix {

std::string toString(ZQButtonStyle style) {
  switch (style) {
    case ZQButtonStyle::filled:
      return "ZQButtonStyle.filled";
    case ZQButtonStyle::outlined:
      return "ZQButtonStyle.outlined";
    case ZQButtonStyle::icon:
      return "ZQButtonStyle.icon";
  }
  // Reached only by a value outside the enumeration, such as one cast from a number.
  return "ZQButtonStyle.icon";
}

void ZQButtonStyleModel::setStyle(ZQButtonStyle style) {
  if (style == style_) return;
  style_ = style;
  // Notifies after the assignment, so listeners that read style() get the new value.
  notifyListeners();
}

void ZQButtonStyleModel::setWithAccentColor(bool value) {
  if (value == withAccentColor_) return;
  withAccentColor_ = value;
  notifyListeners();
}

// An explicit false is kept, as only an empty optional falls back to this model's flag.
std::shared_ptr<ZQButtonStyleModel> ZQButtonStyleModel::copyWith(ZQButtonStyle style,
                                                                 std::optional<bool> withAccentColor) const {
  return std::make_shared<ZQButtonStyleModel>(
      ZQButtonStyleModelParams{.style = style, .withAccentColor = withAccentColor.value_or(withAccentColor_)});
}

}  // namespace tavrix
