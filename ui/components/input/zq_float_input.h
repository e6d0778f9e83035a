#pragma once

// The decimal input: a one-line field that keeps only a number with a
// decimal point (never a comma; a minus only where the minimum is below 0)
// and shows under it what is wrong with the number (ZQNumberCheck), from its
// first frame on; or, with steppers, the number between a minus and a plus
// button. Enter calls onSubmitted. The owner reads and writes the text
// through the state (ZQInputFieldState).

#include <functional>
#include <memory>
#include <string>

#include "engine/view/focus_node.h"
#include "engine/view/params_view.h"
#include "engine/view/view.h"
#include "ui/components/input/zq_number_field_state.h"

namespace tavrix {

struct ZQFloatInputParams {
  engine::view::KeyPtr key{};
  std::string name{};
  std::string text{};
  std::function<std::string()> label{};
  std::function<std::string()> hint{};
  std::function<void(const std::string&)> onChanged{};
  std::function<void()> onSubmitted{};
  std::shared_ptr<engine::view::FocusNode> focusNode{};
  bool bordered = false;
  bool withSteppers = false;
  // 0: no bound.
  double minimumValue = 0;
  double maximumValue = 0;
};

class ZQFloatInput final
    : public engine::view::ParamsView<ZQFloatInput, ZQFloatInputParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQFloatInputState final : public ZQNumberFieldState<ZQFloatInput> {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
};

}  // namespace tavrix
