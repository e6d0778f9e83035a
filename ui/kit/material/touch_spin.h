#pragma once

// A number between a minus and a plus button, each stepping by 1 and
// disabled where a step would pass its bound. The spinner keeps the number
// it shows: its buttons change it, and so does the owner rebuilding it with
// another value; onChanged hears of both.
//
// By keyboard: Tab reaches the minus, the number (when it has onValueTap)
// and the plus; Space or Enter presses the one with the focus (the number's
// press is onValueTap); the arrow keys Up and Down, and + and -, step while
// the focus is in the spinner. While busy (its last step being written) the
// spinner takes no step but keeps the focus where it is, so that the
// keyboard goes on from there.


#include <functional>
#include <memory>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"

namespace tavrix::material {

// Which steps a spinner allows (the step is 1).
struct TouchSpinSteps {
  // Neither at or below the minimum, nor passing it by one step down.
  static bool canSubtract(double value, double minimum) { return value > minimum && value - 1 >= minimum; }
  static bool canAdd(double value, double maximum) { return value < maximum && value + 1 <= maximum; }
  // An integer without decimals, a floating-point number with at least one (2.0).
  static std::string format(double value, bool integer);
};

struct TouchSpinParams {
  engine::view::KeyPtr key{};
  double value = 0;
  // The number type: integers, else floating-point numbers.
  bool integer = true;
  double minimum = 0;
  double maximum = 100;
  std::function<void(double)> onChanged{};
  engine::view::ViewPtr subtractIcon{};
  engine::view::ViewPtr addIcon{};
  engine::view::EdgeInsets iconPadding{};
  engine::view::TextStyle textStyle{};
  engine::view::ColorRef activeColor = engine::view::Color::rgb(0x4CAF50);
  bool disabled = false;
  bool busy = false;
  std::function<void()> onValueTap{};
  // Buttons as large as their icons and no gap between the parts: the
  // steppers of a narrow box.
  bool tight = false;
};

class TouchSpin final : public engine::view::ParamsView<TouchSpin, TouchSpinParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

}  // namespace tavrix::material
