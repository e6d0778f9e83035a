#include "ui/kit/material/zq_number_input.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix::material {

namespace view = engine::view;

ZQNumberFilter::ZQNumberFilter(int minimum, bool integer)
    : pattern_(patternFor(minimum, integer)), signed_(minimum < 0) {}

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
  return kept;
}

view::ViewPtr ZQNumberInput::make(ZQNumberInputParams params) { return std::make_shared<const ZQNumberInput>(std::move(params)); }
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
