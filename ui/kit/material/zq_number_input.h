#pragma once

// The desktop kit's number field: it keeps only the parts of what is typed
// that make a number (a minus sign only when the owner accepts values below
// 0, a decimal point only for floating-point numbers), takes the focus when
// first shown and delivers text; the owner parses it. Its owner reads and
// sets the text through the state, as for ZQTextInput. A rebuild with a new
// starting text that differs from the field's shows it.

#include <functional>
#include <memory>
#include <string>

#include "core/text/reg_exp.h"
#include "engine/view/params_view.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"

namespace tavrix::material {

// What a number field keeps of a typed text: every part that matches its
// pattern, in order ("12a-3" gives "123" for integers from 0), and a minus
// that starts the text where the owner accepts values below 0.
class ZQNumberFilter {
 public:
  // The pattern by the lowest value the owner accepts and the number type.
  ZQNumberFilter(int minimum, bool integer);
  static std::string patternFor(int minimum, bool integer);
  const std::string& pattern() const { return pattern_.pattern(); }
  std::string apply(const std::string& typed) const;

 private:
  text::RegExp pattern_;
  bool signed_ = false;
};

struct ZQNumberInputParams {
  engine::view::KeyPtr key{};
  std::string text{};
  std::function<std::string()> label{};
  std::function<std::string()> hint{};
  std::function<void(const std::string&)> onChanged{};
  std::function<void()> onSubmitted{};
  // Below 0, a minus sign may be typed.
  int minimum = 0;
  // The number type: integers, else floating-point numbers.
  bool integer = true;
};

class ZQNumberInput final
    : public engine::view::ParamsView<ZQNumberInput, ZQNumberInputParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

class ZQNumberInputState final : public engine::view::State<ZQNumberInput> {
 public:
  void initState() override;
  void didUpdateView(const ZQNumberInput& old) override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  const std::string& text() const { return controller_->text(); }
  void setText(std::string text) { controller_->setText(std::move(text)); }
  void clear() { controller_->clear(); }

 private:
  std::shared_ptr<engine::view::TextEditingController> controller_;
};

}  // namespace tavrix::material
