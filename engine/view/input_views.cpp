/*
 * Wraps each set of parameters in a shared, immutable view, and snaps slider values to a grid of
 * steps that starts at min.
 */
#include "engine/view/input_views.h"

#include <algorithm>
#include <cmath>

namespace engine::view {

ViewPtr CodeView(CodeViewParams p) { return std::make_shared<CodeViewView>(std::move(p)); }
ViewPtr TextArea(TextAreaParams p) { return std::make_shared<TextAreaView>(std::move(p)); }
ViewPtr Select(SelectParams p) { return std::make_shared<SelectView>(std::move(p)); }
ViewPtr RadioGroup(RadioGroupParams p) { return std::make_shared<RadioGroupView>(std::move(p)); }
ViewPtr Switch(SwitchParams p) { return std::make_shared<SwitchView>(std::move(p)); }
ViewPtr Slider(SliderParams p) { return std::make_shared<SliderView>(std::move(p)); }
ViewPtr ProgressBar(ProgressBarParams p) { return std::make_shared<ProgressBarView>(std::move(p)); }
ViewPtr Spinner(SpinnerParams p) { return std::make_shared<SpinnerView>(std::move(p)); }

double sliderValue(double value, double min, double max, double step) {
  // An inverted range collapses onto min, because std::clamp needs its lower bound not to exceed
  // the upper.
  if (max < min) max = min;
  if (step > 0) {
    // With min 0, max 10 and step 4, the value 10 rounds to 12, then goes back ceil(2 / 4) = 1
    // step to 8.
    value = min + std::round((value - min) / step) * step;
    // The last step may end beyond max: the nearest step inside is below it.
    if (value > max) value -= std::ceil((value - max) / step) * step;
  }
  return std::clamp(value, min, max);
}

}  // namespace engine::view
