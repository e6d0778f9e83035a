#pragma once

// The controls the shell's pages are built from, in the shell's colours:
// buttons in their variances, the one-line text field with its trailing
// features, and the page's toasts.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/focus_node.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"
#include "ui/kit/shell/zq_icons.h"

namespace tavrix::pages {

enum class ButtonVariant { primary, outline, ghost, link };

struct PageButtonParams {
  engine::view::KeyPtr key{};
  std::string label{};
  std::optional<shell::ZQIcons> leadingIcon{};
  ButtonVariant variant = ButtonVariant::primary;
  std::function<void()> onPressed{};
  double width = -1;
  bool italic = false;
  bool small = false;
  std::string tooltip{};
};
engine::view::ViewPtr pageButton(PageButtonParams p);
// A button showing only an icon.
engine::view::ViewPtr iconButton(shell::ZQIcons icon, std::function<void()> onPressed, std::string tooltip = {},
                                 double size = 20);

// A trailing button of a text field; with onHold it acts while it is held
// (pressed: true, let go: false) instead of on a click.
struct FieldFeature {
  shell::ZQIcons icon{};
  std::function<void()> onPressed{};
  std::function<void(bool held)> onHold{};
  std::string tooltip{};
};

struct PageTextFieldParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<engine::view::TextEditingController> controller{};
  std::shared_ptr<engine::view::FocusNode> focusNode{};
  std::string placeholder = "--";
  bool obscure = false;
  bool autofocus = false;
  std::optional<shell::ZQIcons> leadingIcon{};
  std::vector<FieldFeature> trailing{};
  std::function<void(const std::string&)> onSubmitted{};
  // The field is drawn in the destructive colour.
  bool invalid = false;
  double width = -1;
};
engine::view::ViewPtr pageTextField(PageTextFieldParams p);

// A password field: obscured with a peek toggle (shown while the field is
// not empty) that reveals the text while it is held; extra features follow.
struct PasswordFieldParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<engine::view::TextEditingController> controller{};
  std::shared_ptr<engine::view::FocusNode> focusNode{};
  bool autofocus = false;
  bool invalid = false;
  std::vector<FieldFeature> trailing{};
  std::function<void(const std::string&)> onSubmitted{};
};
engine::view::ViewPtr passwordField(PasswordFieldParams p);

enum class ToastSeverity { ok, info, error };
// A toast over the page, bottom right: a title and a text in the
// severity's colour.
void showPageToast(engine::view::BuildContext& context, ToastSeverity severity, std::string title, std::string text);

// A card in the shell's colours.
engine::view::ViewPtr pageCard(engine::view::ViewPtr child, double padding = 24);
engine::view::ViewPtr divider(bool vertical = false);

}  // namespace tavrix::pages

namespace tavrix::pages {

// The header's dark-mode toggle and locale picker (English, Nederlands).
engine::view::ViewPtr darkModeToggle();
engine::view::ViewPtr localePicker();

}  // namespace tavrix::pages
