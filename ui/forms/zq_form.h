#pragma once

// The form kit's views: ZQForm offers its controller to the fields below it;
// ZQFormInput is one labelled field that attaches its text to the form under
// its name while it is shown, with the control the page chooses for it and
// the validator's message under it.
//
//   ZQForm::make({.controller = form_, .child = Column({.children = {
//       ZQFormInput::make({.name = "email", .label = "E-Mail", .initialValue = email_,
//                          .validator = ZQValidators::email(messages.email),
//                          .control = [](BuildContext&, const ZQFormFieldControl& field) {
//                            return TextInput({.controller = field.text});
//                          }}),
//       Button({.label = "Login", .onPressed = [this] { form_->submit([this] { signIn(); }); }}),
//   }})})
//
// The text starts as the initial value when the field is made; a field made
// anew (another key) starts again from its initial value.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/view/text_editing_controller.h"
#include "engine/view/view.h"
#include "ui/forms/zq_form_controller.h"
#include "ui/forms/zq_validators.h"

namespace tavrix::forms {

struct ZQFormParams {
  engine::view::KeyPtr key{};
  std::shared_ptr<ZQFormController> controller{};
  engine::view::ViewPtr child{};
};

class ZQForm final : public engine::view::InheritedView {
 public:
  explicit ZQForm(ZQFormParams p) : InheritedView(p.key, p.child), controller(std::move(p.controller)) {}
  static engine::view::ViewPtr make(ZQFormParams p) { return std::make_shared<const ZQForm>(std::move(p)); }
  bool updateShouldNotify(const InheritedView& oldView) const override {
    return static_cast<const ZQForm&>(oldView).controller != controller;
  }
  // The controller of the nearest form; none outside a form.
  static std::shared_ptr<ZQFormController> maybeOf(engine::view::BuildContext& context);

  const std::shared_ptr<ZQFormController> controller;
};

// What a field's control works with.
struct ZQFormFieldControl {
  std::shared_ptr<engine::view::TextEditingController> text;
  // The validator's message shown under the field, if any.
  std::optional<std::string> error;
};

struct ZQFormInputParams {
  engine::view::KeyPtr key{};
  std::string name{};
  std::string label{};
  std::string initialValue{};
  ZQValidator validator{};
  std::function<engine::view::ViewPtr(engine::view::BuildContext&, const ZQFormFieldControl&)> control{};
};

class ZQFormInput final : public engine::view::StatefulView {
 public:
  explicit ZQFormInput(ZQFormInputParams p) : StatefulView(p.key), params(std::move(p)) {}
  static engine::view::ViewPtr make(ZQFormInputParams p) { return std::make_shared<const ZQFormInput>(std::move(p)); }
  std::unique_ptr<engine::view::StateBase> createState() const override;
  const ZQFormInputParams params;
};

}  // namespace tavrix::forms
