/*
 * Builds a text field with its label, prefix and suffix, and puts text in at its selection. The
 * state creates the controller once and hands it to the input on each build, so typed text
 * outlives rebuilds, and replaceSelection edits through that same controller. Selections count
 * characters while the string holds UTF-8 bytes; byteAt and characterCount bridge the two.
 */
#include "ui/kit/material/zq_text_input.h"

#include "core/formatters/zq_formatters_mixin.h"
#include "core/text/text.h"
#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_material_theme.h"

namespace tavrix::material {

namespace view = engine::view;

namespace {

// For its readers of missing values.
struct Formatters : ZQFormattersMixin {};

// The byte at which the character at index (in characters) starts.
std::size_t byteAt(const std::string& s, int index) {
  int seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and do not count. In "héllo" the é takes
    // bytes 1 and 2, so index 2 gives byte 3.
    if ((static_cast<unsigned char>(s[i]) & 0xc0) == 0x80) continue;
    if (seen == index) return i;
    ++seen;
  }
  // An index at or past the end gives the end, which is where a caret after the last character
  // belongs.
  return s.size();
}

int characterCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xc0) != 0x80;
  return n;
}

}  // namespace

std::optional<std::string> inputLabel(const std::function<std::string()>& label) {
  // A missing callback and a text that nullForEmpty drops both end as nullopt, so callers test one
  // thing.
  if (!label) return std::nullopt;
  return Formatters{}.nullForEmpty(label());
}

std::string inputHint(const std::function<std::string()>& hint) {
  if (!hint) return {};
  return Formatters{}.nullForEmpty(text::toLower(hint())).value_or(std::string());
}

void replaceSelection(view::TextEditingController& controller, const std::string& text) {
  const std::string& current = controller.text();
  // A selection made backwards has its start after its end, so the two are put in order.
  int start = std::min(controller.selectionStart(), controller.selectionEnd());
  int end = std::max(controller.selectionStart(), controller.selectionEnd());
  // With a negative position nothing is inserted; the caret only moves to the selection's start,
  // or to 0 if that is negative too.
  if (start < 0 || end < 0) {
    const int base = std::max(controller.selectionStart(), 0);
    controller.setSelection(base, base);
    return;
  }
  const std::size_t from = byteAt(current, start);
  const std::size_t to = byteAt(current, end);
  std::string replaced = current.substr(0, from) + text + current.substr(to);
  // Counted in characters, like the selection: "ey" over the é of "héllo" (1 to 2) gives "heyllo"
  // with the caret at 3.
  const int caret = start + characterCount(text);
  controller.setValue(std::move(replaced), caret, caret);
}

view::ViewPtr labelledField(const std::optional<std::string>& label, view::ViewPtr field) {
  return view::Column({.children = {label ? view::Text(*label, {.size = 12}) : nullptr, std::move(field)}, .spacing = 2});
}

std::unique_ptr<view::StateBase> ZQTextInput::createState() const { return std::make_unique<ZQTextInputState>(); }

// The text parameter only seeds the controller; a later build with another text leaves the content
// as it is.
void ZQTextInputState::initState() { controller_ = std::make_shared<view::TextEditingController>(view().params.text); }

// The namespace is needed because this method's name hides the free function.
void ZQTextInputState::replaceSelection(const std::string& text) { material::replaceSelection(*controller_, text); }

view::ViewPtr ZQTextInputState::build(view::BuildContext& context) {
  const auto& p = view().params;
  const view::TextStyle style{.color = p.color, .family = p.fontFamily, .size = 14, .weight = 400};
  const std::optional<std::string> label = inputLabel(p.label);
  // Only the single-line input is given a placeholder, so only there can the label move inside. It
  // then takes the hint's place and is left out above the field.
  const bool inside = p.labelInside && label && p.maxLines <= 1;
  view::ViewPtr input;
  if (p.maxLines <= 1) {
    input = view::TextInput({.controller = controller_,
                             .focusNode = p.focusNode,
                             .placeholder = inside ? *label : inputHint(p.hint),
                             .placeholderColor = p.hintColor,
                             .style = style,
                             .onChanged = p.onChanged,
                             .onSubmitted = [onSubmitted = p.onSubmitted](const std::string&) {
                               if (onSubmitted) onSubmitted();
                             },
                             .enabled = !p.disabled,
                             .autofocus = p.autofocus,
                             .widthChars = p.widthChars,
                             .frame = p.border});
  } else {
    // Equal minimum and maximum keep the area at a fixed number of lines.
    input = view::TextArea({.controller = controller_,
                            .focusNode = p.focusNode,
                            .onChanged = p.onChanged,
                            .minLines = p.maxLines,
                            .maxLines = p.maxLines,
                            .style = style,
                            .enabled = !p.disabled});
  }
  const ZQInputDecoration* decoration = p.decoration ? &*p.decoration : nullptr;
  if (decoration) {
    input = view::Row({.children = {decoration->prefix, view::Expanded({.child = input}), decoration->suffix},
                       .spacing = 6,
                       .crossAlign = view::CrossAlign::Center});
    // The fill goes around the whole row, so it lies behind the prefix and suffix too.
    if (decoration->fillColor) input = view::DecoratedBox({.color = decoration->fillColor, .child = input});
  }
  (void)context;
  return ZQDisabled::make({.disabled = p.disabled, .child = labelledField(inside ? std::nullopt : label, input)});
}

}  // namespace tavrix::material
