#include "ui/kit/material/zq_number_input.h"

#include <algorithm>
#include <cmath>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix::material {

namespace view = engine::view;

ZQNumberFilter::ZQNumberFilter(int minimum, bool integer, std::size_t wholeDigits)
    : pattern_(patternFor(minimum, integer)),
      signed_(minimum < 0),
      wholeDigits_(std::min(wholeDigits == 0 ? kIntegerDigits : wholeDigits, integer ? kIntegerDigits : kRealDigits)) {}

std::size_t ZQNumberFilter::wholeDigitsWithin(double minimum, double maximum) {
  // Without an upper bound the field goes as far as its type (a minus, and
  // so a lower bound's digits, only where the minimum is below 0).
  if (maximum == 0) return 0;
  const double largest = std::max(std::abs(maximum), minimum < 0 ? -minimum : 0.0);
  if (!std::isfinite(largest)) return 0;
  if (largest < 1) return 1;
  return std::to_string(static_cast<long long>(std::min(std::floor(largest), 9e18))).size();
}

std::string ZQNumberFilter::patternFor(int minimum, bool integer) {
  if (minimum < 0) return integer ? "-?[0-9]+" : "-?[0-9]+[.]?[0-9]*";
  return integer ? "[0-9]+" : "[0-9]+[.]?[0-9]*";
}

std::string ZQNumberFilter::apply(const std::string& typed) const {
  std::string kept;
  for (const text::RegExpMatch& match : pattern_.allMatches(typed)) kept += match.text();
  // A minus typed first stays while the digits are still to come: the
  // pattern alone would take it away at once, and no negative number could
  // be typed.
  if (signed_ && typed.starts_with('-') && !kept.starts_with('-')) kept.insert(kept.begin(), '-');
  // The whole part's digits beyond what the field holds go.
  std::string held;
  std::size_t digits = 0;
  bool whole = true;
  for (char c : kept) {
    if (c == '.') whole = false;
    if (whole && c >= '0' && c <= '9' && ++digits > wholeDigits_) continue;
    held += c;
  }
  return held;
}

std::unique_ptr<view::StateBase> ZQNumberInput::createState() const { return std::make_unique<ZQNumberInputState>(); }

void ZQNumberInputState::initState() { controller_ = std::make_shared<view::TextEditingController>(view().params.text); }

void ZQNumberInputState::didUpdateView(const ZQNumberInput& old) {
  const std::string& text = view().params.text;
  if (text != old.params.text && text != controller_->text()) controller_->setText(text);
}

view::ViewPtr ZQNumberInputState::build(view::BuildContext&) {
  const auto& p = view().params;
  auto filter = std::make_shared<const ZQNumberFilter>(p.minimum, p.integer);
  auto input = view::TextInput({.controller = controller_,
                                .placeholder = inputHint(p.hint),
                                .style = {.size = 14, .weight = 400},
                                .onChanged = p.onChanged,
                                .onSubmitted = [onSubmitted = p.onSubmitted](const std::string&) {
                                  if (onSubmitted) onSubmitted();
                                },
                                .filter = [filter](const std::string& typed) { return filter->apply(typed); },
                                .autofocus = true});
  return ZQDisabled::make({.disabled = false, .child = labelledField(inputLabel(p.label), input)});
}

}  // namespace tavrix::material
