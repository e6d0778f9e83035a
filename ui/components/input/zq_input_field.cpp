/*
 * Assembles a text input from its params, from the inside out: first the entry or the text area,
 * then a row with the trailing view if there is one, then a column with the label above and the
 * error below. It keeps no state; text and focus live in the controller and focus node the caller
 * passes in.
 */
#include "ui/components/input/zq_input_field.h"

#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_text_input.h"

namespace tavrix {

namespace ev = engine::view;

ev::ViewPtr zqInputField(ZQInputFieldParams p) {
  const ev::TextStyle style{.color = p.color, .size = 14, .weight = 400};
  ev::ViewPtr input;
  // Zero and negative counts also give the one-line entry.
  if (p.lines <= 1) {
    input = ev::TextInput({.controller = p.controller,
                           .focusNode = p.focusNode,
                           .placeholder = p.hint,
                           .style = style,
                           .onChanged = p.onChanged,
                           .onSubmitted = [onSubmitted = p.onSubmitted](const std::string&) {
                             // Drops the text the entry hands over, as the caller's handler takes
                             // none. The check is needed because calling an empty std::function
                             // throws.
                             if (onSubmitted) onSubmitted();
                           },
                           .filter = p.filter,
                           .obscure = p.obscure,
                           .enabled = p.enabled,
                           .autofocus = p.autofocus,
                           .widthChars = p.widthChars,
                           .frame = p.bordered});
  } else {
    // This form uses the controller, focus node, onChanged, lines and enabled; the params for
    // hint, colour, filter, Enter and width act on one line alone.
    input = ev::TextArea({.controller = p.controller,
                          .focusNode = p.focusNode,
                          .onChanged = p.onChanged,
                          .minLines = 1,
                          .maxLines = p.lines,
                          .enabled = p.enabled});
  }
  if (p.trailing) {
    input = ev::Row({.children = {ev::Expanded({.child = input}), p.trailing}, .crossAlign = ev::CrossAlign::Center});
  }
  // The field keeps its place whether a message shows under it or not, so
  // that the input keeps its widget, and the focus, while the user types.
  ev::ViewPtr message =
      p.error ? ev::Text({.text = *p.error, .style = {.color = kInputErrorColor, .size = 12}, .wrap = true}) : nullptr;
  return ev::Column({.children = {material::labelledField(p.label, input), message}, .spacing = 2});
}

}  // namespace tavrix
