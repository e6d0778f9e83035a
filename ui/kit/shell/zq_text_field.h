#pragma once

// The shell's one-line text field (the sign-in fields, the recovery steps'
// code and password fields): a bordered box with a focus outline in the
// scheme's ring colour, the placeholder while it is empty, the text shown as
// obscuring characters when asked, and input features before and after the
// text (zq_input_features.h).
//
//   ZQTextField::make({.obscureText = true, .autofocus = true, .controller = password_,
//                      .features = {std::make_shared<ZQInputFeaturePeek>(),
//                                   std::make_shared<ZQInputFeatureCopy>([this] { showCopied(); })}})
//
// Without a controller the field keeps its own, started from initialValue.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/view/focus_node.h"
#include "engine/view/params_view.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"
#include "ui/kit/shell/zq_input_features.h"

namespace tavrix::shell {

struct ZQTextFieldParams {
  engine::view::KeyPtr key{};
  std::optional<std::string> initialValue{};
  std::string placeholder = "--";
  std::string obscuringCharacter = "\u2022";
  bool obscureText = false;
  bool autofocus = false;
  ZQInputFeatures features{};
  std::shared_ptr<engine::view::TextEditingController> controller{};
  // Moves the focus to the field from code (Enter in the field before it).
  std::shared_ptr<engine::view::FocusNode> focusNode{};
  std::function<void(const std::string&)> onSubmitted{};
  std::function<void(const std::string&)> onChanged{};
};

class ZQTextField final : public engine::view::ParamsView<ZQTextField, ZQTextFieldParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

struct ZQTextInputParams {
  engine::view::KeyPtr key{};
  std::string placeholder{};
};

// A one-line search box that owns its text: the search mark in front, a
// button that clears it behind. Its state's clear() empties it.
class ZQTextInput final : public engine::view::ParamsView<ZQTextInput, ZQTextInputParams, engine::view::StatefulView> {
 public:
  using ParamsView::ParamsView;
  std::unique_ptr<engine::view::StateBase> createState() const override;
};

// The state of a ZQTextInput, reached through a GlobalKey.
class ZQTextInputStateApi {
 public:
  virtual ~ZQTextInputStateApi() = default;
  virtual void clear() = 0;
  virtual const std::string& text() const = 0;
};

}  // namespace tavrix::shell
