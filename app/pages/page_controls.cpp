#include "app/pages/page_controls.h"

#include "app/pages/login_flow.h"
#include "app/session/email_auth_controller.h"
#include "core/reactive/i_application.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "ui/kit/shell/zq_busy_model.h"
#include "ui/kit/shell/zq_input_features.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_text.h"
#include "ui/kit/shell/zq_toast.h"

namespace tavrix::pages {

namespace view = engine::view;

void showPageToast(view::BuildContext& context, ErrorSeverity severity, std::string_view title, std::string_view text) {
  ZQToast({.title = shell::ZQText::make(std::string(title)), .text = shell::ZQText::make(std::string(text))})
      .show(context, severity);
}

view::ViewPtr verticalDivider() {
  return view::DecoratedBox({.color = ZQShellPalette::namesOf(ZQShellVariant::page).border,
                             .child = view::SizedBox({.width = 1.0})});
}

std::shared_ptr<LoginFlow> loginFlowOf(view::BuildContext& context) {
  auto* root = navigatorKey()->currentContext();
  return std::make_shared<LoginFlow>(
      LoginFlowParams{.auth = ReadContext::maybeRead<EmailAuthController>(context),
                      .client = ReadContext::maybeRead<Client>(context),
                      .application = root != nullptr ? ReadContext::maybeRead<IApplication>(*root) : nullptr,
                      .busy = ReadContext::maybeRead<shell::ZQBusyModel>(context)});
}

view::ViewPtr pageTextField(PageTextFieldParams params) {
  return forms::ZQFormInput::make({
      .key = std::move(params.key),
      .name = std::move(params.name),
      .label = std::move(params.label),
      .initialValue = std::move(params.initialValue),
      .validator = std::move(params.validator),
      .control = [field = std::move(params.field)](view::BuildContext&, const forms::ZQFormFieldControl& control) {
        shell::ZQTextFieldParams shown = field;
        shown.controller = control.text;
        return shell::ZQTextField::make(std::move(shown));
      },
  });
}

view::ViewPtr passwordField(view::BuildContext& context, forms::ZQValidator validator, shell::ZQTextFieldParams field) {
  field.obscureText = true;
  field.features = {std::make_shared<shell::ZQInputFeaturePeek>()};
  return pageTextField({.name = "password",
                        .label = std::string(TavrixText::of(context).password()),
                        .validator = std::move(validator),
                        .field = std::move(field)});
}

void OfferedEmail::read(LoginFlow& flow, const engine::async::LifetimeGuard& guard, SetState setState,
                        std::shared_ptr<forms::ZQFormController> form) {
  flow.lastEmail()
      .then(guard.bind([this, setState, form](const std::optional<std::string>& email) {
        // No address, an empty one or a failed read leave the field as it
        // is, with what the user may have typed in it.
        if (!email || email->empty() || !address_.empty()) return;
        if (const auto shown = form ? form->value("email") : std::nullopt) {
          // Offered selected: a user who has begun to type as it came
          // types over it.
          if (shown->empty()) form->offerValue("email", *email);
          return;
        }
        setState([this, address = *email] { address_ = address; });
      }))
      .catchError([](std::exception_ptr) {});
}

view::ViewPtr OfferedEmail::field(view::BuildContext& context, forms::ZQValidator validator,
                                  shell::ZQTextFieldParams field) const {
  return pageTextField({.key = view::key("email"),
                        .name = "email",
                        .label = std::string(TavrixText::of(context).emailLabel()),
                        .initialValue = address_,
                        .validator = std::move(validator),
                        .field = std::move(field)});
}

}  // namespace tavrix::pages
