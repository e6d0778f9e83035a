#pragma once

// The desktop kit's number field: it keeps only the parts of what is typed
// that make a number (a minus sign only when the owner accepts values below
// 0, a decimal point only for floating-point numbers), takes the focus when
// first shown and delivers text; the owner parses it. Its owner reads and
// sets the text through the state, as for ZQTextInput. A rebuild with a new
// starting text that differs from the field's shows it.

#include <cstddef>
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
// that starts the text where the owner accepts values below 0; of the digits
// before the decimal point no more than the field holds: the given count,
// else as many as its type holds whatever they are (18 for a 64-bit
// integer, 15 for a real), so that 30 digits never become 1e+30.
class ZQNumberFilter {
 public:
  static constexpr std::size_t kIntegerDigits = 18, kRealDigits = 15;
  // The pattern by the lowest value the owner accepts and the number type.
  ZQNumberFilter(int minimum, bool integer, std::size_t wholeDigits = 0);
  static std::string patternFor(int minimum, bool integer);
  // The digits of the whole part of the largest magnitude the bounds allow
  // (a bound of 0 is not set), or 0 when there is no upper bound.
  static std::size_t wholeDigitsWithin(double minimum, double maximum);
  const std::string& pattern() const { return pattern_.pattern(); }
  std::string apply(const std::string& typed) const;

 private:
  text::RegExp pattern_;
  bool signed_ = false;
  std::size_t wholeDigits_;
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
