/*
 * Shows a number between two step buttons and keeps its own copy of it, which starts as the
 * owner's value. Button presses and keys both end in stepBy, which checks the bounds, changes the
 * copy and then tells the owner. A new value from the owner replaces the copy in didUpdateView and
 * is reported through the same callback.
 */
#include "ui/kit/material/touch_spin.h"

#include <cmath>

#include "core/extensions/number_extension.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "ui/kit/icons/icon_theme.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icons.h"

namespace tavrix::material {

namespace view = engine::view;

namespace {

constexpr view::Color kDisabledStepperGrey = view::Color::rgb(0x9E9E9E);

class TouchSpinState final : public view::State<TouchSpin> {
 public:
  void initState() override { value_ = view().params.value; }

  void didUpdateView(const TouchSpin& old) override {
    const double value = view().params.value;
    // Compares the owner's two values, not the number shown. If the owner gave 5 and the user
    // stepped to 6, a rebuild with 5 keeps 6.
    if (value == old.params.value) return;
    // Taken without clamping: 105 with a maximum of 100 is shown, and only the minus works.
    value_ = value;
    if (view().params.onChanged) view().params.onChanged(value);
  }

  view::ViewPtr build(view::BuildContext&) override {
    const auto& p = view().params;
    // busy is left out, so the buttons stay enabled and can hold the focus; stepBy drops their
    // presses meanwhile.
    const bool subtract = !p.disabled && TouchSpinSteps::canSubtract(value_, p.minimum);
    const bool add = !p.disabled && TouchSpinSteps::canAdd(value_, p.maximum);
    view::ViewPtr number = view::Text(TouchSpinSteps::format(value_, p.integer), p.textStyle);
    if (p.disabled || !p.onValueTap) {
      number = ZQDisabled::make({.disabled = p.disabled, .child = number});
    } else {
      number = view::Cursor({.shape = view::CursorShape::Pointer,
                             .child = view::Button({.child = number,
                                                    .onPressed = [this] { tapValue(); },
                                                    .flat = true,
                                                    .tight = true})});
    }
    view::ViewPtr row = view::Row({.children = {button(p.subtractIcon, ZQIcons::minus, subtract, -1), number,
                                                button(p.addIcon, ZQIcons::plus, add, +1)},
                                   .spacing = p.tight ? 0.0 : 4.0,
                                   .crossAlign = view::CrossAlign::Center});
    // Wraps the whole row, so that the step keys work whichever part has the focus.
    return view::Focus({.child = row, .onKey = [this](const view::KeyEvent& key) { return ON_Key(key); }});
  }

 private:
  view::ViewPtr button(const view::ViewPtr& face, ZQIcons fallback, bool enabled, int step) {
    const auto& p = view().params;
    view::ViewPtr icon = face ? face : ZQIcon::make({.icon = fallback, .size = 24});
    // The theme goes around a given icon as well as the fallback, so both are offered the same
    // size and colour.
    icon = IconTheme::make({.size = 24, .color = enabled ? p.activeColor : view::ColorRef(kDisabledStepperGrey)}, icon);
    return view::Button({.child = view::Padding({.padding = p.iconPadding, .child = icon}),
                         .onPressed = [this, step] { stepBy(step); },
                         .enabled = enabled,
                         .flat = true,
                         .tight = p.tight});
  }

  void stepBy(int step) {
    const auto& p = view().params;
    if (p.disabled || p.busy) return;
    // Checked again because keys come here without passing a button's enabled state. With a
    // maximum of 100, 99.5 takes no step up, as 100.5 would pass it.
    if (step < 0 ? !TouchSpinSteps::canSubtract(value_, p.minimum) : !TouchSpinSteps::canAdd(value_, p.maximum)) return;
    // The number changes first, so that onChanged gets the new one.
    setState([&] { value_ += step; });
    if (view().params.onChanged) view().params.onChanged(value_);
  }
  void tapValue() {
    const auto& p = view().params;
    if (!p.busy && p.onValueTap) p.onValueTap();
  }
  bool ON_Key(const view::KeyEvent& key) {
    // Combinations with these modifiers are left to others. Shift is not tested, since many
    // keyboard layouts need it for plus.
    if (key.ctrl || key.alt || key.meta) return false;
    const std::string& name = key.name;
    if (name == "Up" || name == "KP_Up" || name == "plus" || name == "KP_Add") {
      stepBy(+1);
      // True even when stepBy took no step, at a bound or while busy.
      return true;
    }
    if (name == "Down" || name == "KP_Down" || name == "minus" || name == "KP_Subtract") {
      stepBy(-1);
      return true;
    }
    return false;
  }

  double value_ = 0;
};

}  // namespace

std::string TouchSpinSteps::format(double value, bool integer) {
  // Rounds only what is shown: 2.6 reads "3" and, after a step up, 3.6 reads "4".
  if (integer) return std::to_string(DoubleExtension::roundToInt64(value));
  return formatDouble(value);
}

std::unique_ptr<view::StateBase> TouchSpin::createState() const { return std::make_unique<TouchSpinState>(); }

}  // namespace tavrix::material
