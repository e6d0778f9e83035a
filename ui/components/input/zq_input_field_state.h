#pragma once

// The state the system's one-line text inputs share (ZQFloatInput,
// ZQIntegerInput, ZQTextInputWithTypeAhead). Their params begin alike:
//
//   engine::view::KeyPtr key{};
//   std::string name{};
//   std::string text{};                      // the starting text, read once
//   std::function<std::string()> label{};
//   std::function<std::string()> hint{};
//
// and have an onChanged(const std::string&) and a bordered flag. The state
// keeps the text in a controller made from the starting text; the owner
// reads and writes it through the state, reached by a GlobalKey:
//
//   key->currentState<ZQFloatInputState>()->setText("2.5");   // no check, no onChanged
//
// inputField() is the one wiring of those params to zqInputField.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"
#include "ui/components/input/zq_input_field.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

template <class V>
class ZQInputFieldState : public engine::view::State<V> {
 public:
  void initState() override {
    controller_ = std::make_shared<engine::view::TextEditingController>(this->view().params.text);
  }

  const std::string& text() const { return controller_->text(); }
  // Replaces the text, the cursor at its end; no check, no onChanged.
  void setText(std::string text) { controller_->setText(std::move(text)); }
  void clear() { controller_->clear(); }

 protected:
  // The field of the params on `controller`: their label and hint as the kit
  // shows them, their frame, and each typed change told to their onChanged,
  // then to `afterChange`.
  ZQInputFieldParams inputField(std::shared_ptr<engine::view::TextEditingController> controller,
                                std::function<void()> afterChange = {}) {
    const auto& p = this->view().params;
    return {.controller = std::move(controller),
            .label = material::inputLabel(p.label),
            .hint = material::inputHint(p.hint),
            .bordered = p.bordered,
            .onChanged = [this, afterChange = std::move(afterChange)](const std::string& text) {
              report(text);
              if (afterChange) afterChange();
            }};
  }

  // Tells the params' onChanged, when they have one.
  void report(const std::string& text) const {
    if (const auto& onChanged = this->view().params.onChanged) onChanged(text);
  }

  std::shared_ptr<engine::view::TextEditingController> controller_;
};

}  // namespace tavrix
