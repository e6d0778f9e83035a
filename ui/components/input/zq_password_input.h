#pragma once

// The password input: the text hidden as bullets (when `obscure` is set)
// and shown while the eye icon is held down, red while the trimmed text is
// shorter than 12 characters, with an optional copy icon that puts the text
// on the clipboard and then confirms it with a SimpleOkEvent. Every change
// of the text, typed or set, is reported through onChanged. The initial
// text "???" stands for an empty password.
//
// The owner sets a password through the state (a generated one shows in the
// clear; a blank one hides the typing again) and reads it trimmed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/focus_node.h"
#include "engine/view/listenable.h"
#include "engine/view/params_view.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"

namespace tavrix {

struct ZQPasswordInputParams {
  engine::view::KeyPtr key{};
  std::string name{};
  std::string text{};
  std::function<std::string()> label{};
  std::function<std::string()> hint{};
  std::function<void(const std::string&)> onChanged{};
  std::vector<std::string> autofillHints{};
  std::function<void()> onSubmitted{};
  engine::view::ViewPtr trailingButton{};
  bool disabled = false;
  bool obscure = false;
  bool bordered = false;
  bool withCopy = false;
  // Takes the focus when it first shows.
  bool autofocus = true;
};

class ZQPasswordInput final
    : public engine::view::ParamsView<ZQPasswordInput, ZQPasswordInputParams, engine::view::StatefulView> {
 public:
  // Shorter (after trimming) is drawn red.
  static constexpr std::size_t kMinimumLength = 12;
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;

  // The text is too short: red.
  static bool tooShort(const std::string& text);
};

class ZQPasswordInputState final : public engine::view::State<ZQPasswordInput> {
 public:
  void initState() override;
  void dispose() override;
  engine::view::ViewPtr build(engine::view::BuildContext& context) override;

  // The text without its surrounding white space.
  std::string text() const;
  // Replaces the text (reported through onChanged); a blank text hides the
  // typing, any other shows it in the clear.
  void setText(std::string text);
  bool obscured() const;

 private:
  void copy();

  std::shared_ptr<engine::view::TextEditingController> controller_;
  std::shared_ptr<engine::view::FocusNode> focusNode_ = std::make_shared<engine::view::FocusNode>();
  engine::view::ListenerId listener_ = 0;
  bool obscureText_ = true;
  bool revealText_ = false;
};

}  // namespace tavrix
