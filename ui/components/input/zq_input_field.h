#pragma once

// The one look of the system's text inputs: a dense field with its label
// above (none for an empty, "--" or "null" label), its hint in lower case
// while it is empty (nothing when there is none), a frame only when bordered,
// body text at weight 400, the caller's views after the text, and the
// field's message in red under it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/view/focus_node.h"
#include "engine/view/style.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQInputFieldParams {
  std::shared_ptr<engine::view::TextEditingController> controller{};
  std::shared_ptr<engine::view::FocusNode> focusNode{};
  std::optional<std::string> label{};
  std::string hint{};
  std::optional<std::string> error{};
  bool bordered = true;
  bool enabled = true;
  bool autofocus = false;
  bool obscure = false;
  // Above 1: a field of that many lines.
  int lines = 1;
  std::optional<engine::view::ColorRef> color{};
  std::function<std::string(const std::string&)> filter{};
  std::function<void(const std::string&)> onChanged{};
  std::function<void()> onSubmitted{};
  engine::view::ViewPtr trailing{};
  // One line: the width it asks for, in characters; none: the desktop's
  // smallest entry.
  int widthChars = -1;
};

engine::view::ViewPtr zqInputField(ZQInputFieldParams p);

// The red of a wrong value (a short password, an invalid address, a message).
inline constexpr engine::view::Color kInputErrorColor = engine::view::Color::rgb(0xDC3545);

}  // namespace tavrix
