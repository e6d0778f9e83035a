#pragma once

// What the shell's pages share beside the shell kit: their toasts (a title
// above a text, in the severity's colours), the line between the side bar
// and the page, and the text fields of the sign-in and recovery forms with
// the address of the last sign-in that their e-mail fields offer.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/types/error_severity.h"
#include "engine/async/lifetime_guard.h"
#include "engine/view/view.h"
#include "ui/forms/zq_form.h"
#include "ui/kit/shell/zq_text_field.h"

namespace tavrix {
class LoginFlow;
}  // namespace tavrix

namespace tavrix::pages {

void showPageToast(engine::view::BuildContext& context, ErrorSeverity severity, std::string_view title,
                   std::string_view text);

// A line from top to bottom in the scheme's border colour.
engine::view::ViewPtr verticalDivider();

// The sign-in operations on the models above the context, storing the
// address in the root's application object.
std::shared_ptr<LoginFlow> loginFlowOf(engine::view::BuildContext& context);

// A form field shown as the shell kit's text field on the field's text: the
// form field's key, name, label, initial value and validator, and the text
// field's settings (its controller is the form field's own).
struct PageTextFieldParams {
  engine::view::KeyPtr key{};
  std::string name{};
  std::string label{};
  std::string initialValue{};
  forms::ZQValidator validator{};
  shell::ZQTextFieldParams field{};
};
engine::view::ViewPtr pageTextField(PageTextFieldParams params);

// The password field of a sign-in ("password"): obscured, with the peek
// button, under the validator.
engine::view::ViewPtr passwordField(engine::view::BuildContext& context, forms::ZQValidator validator,
                                    shell::ZQTextFieldParams field);

// The address of the last sign-in that an e-mail field offers: empty until
// it is read. The field is made anew when an address arrives, because a
// field keeps the text it started with; a read that offers none leaves it.
class OfferedEmail {
 public:
  // The state's setState, which takes the change to make.
  using SetState = std::function<void(std::function<void()>)>;
  // Reads the stored address and offers it, unless the guard is disposed by
  // then: into the form's e-mail field when it shows, and only while it is
  // empty, so that what the user typed meanwhile, the field's focus and the
  // other fields stay as they are; else through setState, for the field to
  // start with. A failed read offers nothing; without an application object
  // nothing is read.
  void read(LoginFlow& flow, const engine::async::LifetimeGuard& guard, SetState setState,
            std::shared_ptr<forms::ZQFormController> form);
  const std::string& address() const { return address_; }
  // The e-mail field ("email") offering the address.
  engine::view::ViewPtr field(engine::view::BuildContext& context, forms::ZQValidator validator,
                              shell::ZQTextFieldParams field) const;

 private:
  std::string address_;
};

}  // namespace tavrix::pages
