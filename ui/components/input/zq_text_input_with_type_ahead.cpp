/*
 * Builds a text field that is either plain or wrapped in a look-ahead field, depending on the line
 * count and the suggestions callback. Both forms use the state's controller and focus node, so a
 * chosen suggestion lands in the same text that typing edits.
 */
#include "ui/components/input/zq_text_input_with_type_ahead.h"

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/components/input/zq_input_field.h"
#include "ui/kit/look_ahead/look_ahead_field.h"

namespace tavrix {

namespace ev = engine::view;

std::unique_ptr<ev::StateBase> ZQTextInputWithTypeAhead::createState() const {
  return std::make_unique<ZQTextInputWithTypeAheadState>();
}

void ZQTextInputWithTypeAheadState::choose(const std::string& suggestion) {
  controller_->setText(suggestion);
  report(suggestion);
}

ev::ViewPtr ZQTextInputWithTypeAheadState::build(ev::BuildContext&) {
  const auto& p = view().params;
  // Shared by both forms. The look-ahead builder keeps its own copy of this lambda, as it runs
  // after build has returned.
  auto field = [this](const std::shared_ptr<ev::TextEditingController>& controller,
                      const std::shared_ptr<ev::FocusNode>& focus, int lines) {
    auto params = inputField(controller);
    params.focusNode = focus;
    params.enabled = !view().params.disabled;
    params.lines = lines;
    return zqInputField(std::move(params));
  };
  // Only exactly one line with a callback gets suggestions. A count of 0 or less takes the plain
  // path, raised to one line.
  if (p.lines != 1 || !p.suggestionsCallback) return field(controller_, focusNode_, std::max(1, p.lines));
  return LookAheadField<std::string>::make(
      {.builder = [field](ev::BuildContext&, std::shared_ptr<ev::TextEditingController> controller,
                          std::shared_ptr<ev::FocusNode> focus) { return field(controller, focus, 1); },
       .controller = controller_,
       .focusNode = focusNode_,
       .itemBuilder = [](ev::BuildContext&, const std::string& suggestion) {
         return ev::Padding({.padding = ev::EdgeInsets::symmetric(16, 10), .child = ev::Text(suggestion)});
       },
       .onSelected = [this](const std::string& suggestion) { choose(suggestion); },
       .suggestionsCallback = p.suggestionsCallback});
}

}  // namespace tavrix
