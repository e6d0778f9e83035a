#pragma once

// The whole-number input: a one-line field that keeps only digits (and a
// leading minus where the minimum is below 0) and shows under it what is
// wrong with the number (ZQNumberCheck), from its first frame on; or, with
// steppers, the number between a minus and a plus button. The owner reads
// and writes the text through the state, reached by a GlobalKey:
//
//   auto key = std::make_shared<GlobalKey>();
//   ZQIntegerInput::make({.key = key, .text = "12", .minimumValue = 1, .maximumValue = 5000})
//   key->currentState<ZQIntegerInputState>()->setText("40");   // no check, no onChanged
//
// The starting text is read once; later texts from the parent reach only
// the steppers' start value.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/view/params_view.h"
#include "engine/view/style.h"
#include "engine/view/view.h"
#include "ui/components/input/zq_number_field_state.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

struct ZQIntegerInputParams {
  engine::view::KeyPtr key{};
  std::string name{};
  std::string text{};
  std::function<std::string()> label{};
  std::function<std::string()> hint{};
  // A look to amend: its label is then the label's text as it comes.
  std::optional<material::ZQInputDecoration> decoration{};
  std::function<void(const std::string&)> onChanged{};
  std::function<void()> onValueTap{};
  bool bordered = false;
  bool withSteppers = false;
  bool readOnly = false;
  // With steppers: no step is taken, the focus stays (the last being written).
  bool busy = false;
  // 0: no bound.
  std::int64_t minimumValue = 0;
  std::int64_t maximumValue = 0;
  engine::view::ViewPtr subtractIcon{};
  engine::view::ViewPtr addIcon{};
  std::optional<engine::view::ColorRef> activeColor{};
  // For a box narrower than the desktop's entry or steppers (a shop's 50 or
  // 100 pixels): the field asks for a small width and the steppers are drawn
  // tight, so that the box sets the width.
  bool tight = false;
};

class ZQIntegerInput final
    : public engine::view::ParamsView<ZQIntegerInput, ZQIntegerInputParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQIntegerInputState final : public ZQNumberFieldState<ZQIntegerInput> {
 public:
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;
};

}  // namespace tavrix
