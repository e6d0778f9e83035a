#include "app/pages/recover_part.h"

#include <memory>
#include <optional>
#include <string>

#include "app/pages/login_flow.h"
#include "app/pages/login_page.h"
#include "app/pages/page_controls.h"
#include "app/pages/zq_shell_components.h"
#include "app/router/app_route.h"
#include "core/reactive/zq_consumer.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/focus_node.h"
#include "engine/view/layout_views.h"
#include "engine/view/page_router.h"
#include "ui/forms/zq_form.h"
#include "ui/kit/shell/zq_busy_model.h"
#include "ui/kit/shell/zq_button.h"
#include "ui/kit/shell/zq_card.h"
#include "ui/kit/shell/zq_input_features.h"
#include "ui/kit/shell/zq_text_field.h"
#include "ui/kit/shell/zq_disabled.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_stepper.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using view::ViewPtr;
using forms::ZQForm;
using forms::ZQFormController;
using forms::ZQFormMessages;
using forms::ZQValidator;
namespace ZQValidators = forms::ZQValidators;

constexpr double kAreaWidth = 400;

ViewPtr smallText(view::BuildContext& context, std::string_view text) {
  const auto& style = ZQShellTheme::of(context);
  view::TextStyle small = style.metrics.typography.small;
  small.color = loginMutedText(context);
  return view::Text({.text = std::string(text), .style = small, .wrap = true});
}

void toast(view::BuildContext& context, ErrorSeverity severity, std::string_view title, std::string_view text) {
  pages::showPageToast(context, severity, title, text);
}

// What the steps share.
struct Steps {
  std::shared_ptr<shell::ZQStepperController> stepper{};
  std::shared_ptr<LoginFlow> flow{};
};

class Step final : public view::StatefulView {
 public:
  Step(int number, Steps steps, bool idle)
      : StatefulView(view::key("step" + std::to_string(number))), number(number), steps(std::move(steps)), idle(idle) {}
  std::unique_ptr<view::StateBase> createState() const override;
  int number;
  Steps steps;
  bool idle;
};

class StepState final : public view::State<Step> {
 public:
  void initState() override {
    stepListener_.listen(view().steps.stepper, [this] { onStepChanged(); });
  }
  void didChangeDependencies() override {
    if (view().number != 2) {
      email_.read(*view().steps.flow, guard(), [this](std::function<void()> change) { setState(change); }, form_);
    }
  }
  void dispose() override {
    stepListener_.reset();
    form_->dispose();
  }

  ViewPtr build(view::BuildContext& context) override {
    switch (view().number) {
      case 1:
        return emailStep(context);
      case 2:
        return codeStep(context);
      default:
        return signInStep(context);
    }
  }

 private:
  bool current() const { return view().steps.stepper->current() + 1 == static_cast<std::size_t>(view().number); }

  void onStepChanged() {
    if (current()) postFrameCallback([this] { firstFocus_->requestFocus(); });
  }

  ViewPtr column(std::vector<ViewPtr> children) {
    return ZQForm::make({.controller = form_,
                         .child = view::Column({.children = std::move(children),
                                                .spacing = 20,
                                                .crossAlign = view::CrossAlign::Stretch})});
  }

  ViewPtr emailField(view::BuildContext& context, ZQValidator validator, std::function<void()> onEnter) {
    return email_.field(context, std::move(validator),
                        {.autofocus = view().idle && current(),
                         .focusNode = firstFocus_,
                         .onSubmitted = [onEnter](const std::string&) { onEnter(); }});
  }

  // Step 1: the address to mail a reset code to.
  ViewPtr emailStep(view::BuildContext& context) {
    const auto& texts = TavrixText::of(context);
    const auto messages = ZQFormMessages::of(texts);
    return column({
        smallText(context, texts.recoverPasswordExplanation()),
        emailField(context,
                   // The address is sent without the blanks around it.
                   ZQValidators::trimmed(ZQValidators::compose(
                       {ZQValidators::required(messages.required), ZQValidators::email(messages.email)})),
                   [this] { requestCode(); }),
        shell::ZQButton::filled(std::string(texts.next()), [this] { requestCode(); }),
    });
  }

  void requestCode() {
    form_->submit([this] {
      view().steps.flow->requestResetCode(form_->value("email").value_or("")).then(guard().bind([this](bool sent) {
        const auto& texts = TavrixText::of(context());
        if (sent) {
          toast(context(), ErrorSeverity::ok, texts.emailSent(), texts.emailSentMessage());
          view().steps.stepper->next();
        } else {
          toast(context(), ErrorSeverity::error, texts.emailNotSent(), texts.emailNotSentMessage());
        }
      }));
    });
  }

  // Step 2: the code and the new password.
  ViewPtr codeStep(view::BuildContext& context) {
    const auto& texts = TavrixText::of(context);
    const auto messages = ZQFormMessages::of(texts);
    const bool focus = view().idle && current();
    auto code = pages::pageTextField({
        .name = "code",
        .label = std::string(texts.code()),
        .initialValue = code_,
        .validator = ZQValidators::minLength(6, messages.minLength(6)),
        .field = {.autofocus = focus,
                  .features = {std::make_shared<shell::ZQInputFeaturePaste>(
                      shell::ZQInputFeatureSettings{.visibility = shell::ZQInputFeatureVisibility::always})},
                  .focusNode = firstFocus_,
                  .onSubmitted = [this](const std::string&) { passwordFocus_->requestFocus(); }},
    });
    // The field is made anew for each generated password, so that it shows it.
    auto generate = std::make_shared<shell::ZQInputFeatureGeneratePassword>([this] { this->generate(); });
    shell::ZQInputFeatures features;
    if (generated_ == 0) {
      features = {std::make_shared<shell::ZQInputFeaturePeek>(), generate};
    } else {
      features = {std::make_shared<shell::ZQInputFeatureCopy>(
                      [this] {
                        auto& here = this->context();
                        const auto& texts = TavrixText::of(here);
                        toast(here, ErrorSeverity::info, texts.information(), texts.passwordCopiedToTheClipboard());
                      },
                      shell::ZQInputFeatureSettings{.visibility = shell::ZQInputFeatureVisibility::always}),
                  generate};
    }
    // The field is made anew for each generated password, so that it shows it.
    auto password = pages::pageTextField({
        .key = view::key(static_cast<int>(generated_)),
        .name = "password",
        .label = std::string(texts.password()),
        .initialValue = password_,
        .validator = ZQValidators::passwordPolicy(messages.passwordPolicy),
        .field = {.obscureText = generated_ == 0,
                  .features = std::move(features),
                  .focusNode = passwordFocus_,
                  .onSubmitted = [this](const std::string&) { resetPassword(); }},
    });
    return column({
        smallText(context, texts.enterTheCodeFromTheLastEmail()),
        code,
        smallText(context, texts.enterANewStrongPassword()),
        password,
        view::Row({.children = {shell::ZQButton::filled(std::string(texts.previous()),
                                                        [this] { view().steps.stepper->previous(); }),
                                view::Spacer(),
                                shell::ZQButton::filled(std::string(texts.next()), [this] { resetPassword(); })}}),
    });
  }

  void generate() {
    view().steps.flow->generatePassword()
        .then(guard().bind([this](const std::string& password) {
          code_ = form_->value("code").value_or(code_);
          setState([this, password] {
            password_ = password;
            ++generated_;
          });
        }))
        .catchError(guard().bind([this](std::exception_ptr error) {
          const auto& texts = TavrixText::of(context());
          std::string message = "error";
          try {
            std::rethrow_exception(error);
          } catch (const std::exception& e) {
            message = e.what();
          } catch (...) {
          }
          toast(context(), ErrorSeverity::error, texts.error(), message);
        }));
  }

  void resetPassword() {
    form_->submit([this] {
      view().steps.flow->resetPassword(form_->value("code").value_or(""), form_->value("password").value_or(""))
          .then(guard().bind([this](PasswordResetOutcome outcome) {
            const auto& texts = TavrixText::of(context());
            switch (outcome) {
              case PasswordResetOutcome::changed:
                toast(context(), ErrorSeverity::ok, texts.passwordChanged(), texts.passwordChangedMessage());
                view().steps.stepper->next();
                break;
              case PasswordResetOutcome::mismatch:
                toast(context(), ErrorSeverity::error, texts.codeMismatch(), texts.codeMismatchMessage());
                break;
              case PasswordResetOutcome::failed:
                toast(context(), ErrorSeverity::error, texts.codeNotSent(), texts.codeNotSentMessage());
                break;
            }
          }));
    });
  }

  // Step 3: sign in with the new password.
  ViewPtr signInStep(view::BuildContext& context) {
    const auto& texts = TavrixText::of(context);
    const auto messages = ZQFormMessages::of(texts);
    auto password = pages::passwordField(
        context,
        ZQValidators::compose(
            {ZQValidators::minLength(6, messages.minLength(6)), ZQValidators::maxLength(127, messages.maxLength(127))}),
        {.focusNode = passwordFocus_, .onSubmitted = [this](const std::string&) { signIn(); }});
    return column({
        emailField(context, ZQValidators::email(std::string(texts.emailLabel())),
                   [this] { passwordFocus_->requestFocus(); }),
        password,
        view::SizedBox({.width = kAreaWidth, .child = shell::ZQButton::filled(std::string(texts.login()), [this] { signIn(); })}),
    });
  }

  void signIn() {
    form_->submit([this] {
      view().steps.flow->signIn(form_->value("email").value_or(""), form_->value("password").value_or(""))
          .then(guard().bind([this](bool signedIn) {
            if (signedIn) view().steps.stepper->jumpTo(0);
          }));
    });
  }

  std::shared_ptr<ZQFormController> form_ = std::make_shared<ZQFormController>();
  std::shared_ptr<view::FocusNode> firstFocus_ = std::make_shared<view::FocusNode>();
  std::shared_ptr<view::FocusNode> passwordFocus_ = std::make_shared<view::FocusNode>();
  view::ListenerBinding<shell::ZQStepperController> stepListener_;
  pages::OfferedEmail email_;
  std::string code_;
  std::string password_;
  int generated_ = 0;
};

std::unique_ptr<view::StateBase> Step::createState() const { return std::make_unique<StepState>(); }

class RecoverPartState final : public view::State<RecoverPart> {
 public:
  void initState() override { steps_.flow = pages::loginFlowOf(context()); }

  void didChangeDependencies() override {
    auto* router = view::PageRouter::maybeOf(context());
    if (router == nullptr || router == router_.target().get()) return;
    router_.listen(router->shared_from_this(), [this] {
      if (router_->location() == url(AppRoute::recover)) steps_.stepper->jumpTo(0);
    });
  }

  void dispose() override {
    router_.reset();
    steps_.stepper->dispose();
  }

  ViewPtr build(view::BuildContext& context) override {
    auto area = ZQConsumer<shell::ZQBusyModel>({.builder = [this](view::BuildContext& context, shell::ZQBusyModel& busy) {
      const auto& texts = TavrixText::of(context);
      const bool idle = busy.isNotBusy();
      return shell::ZQDisabled::make(
          {.disabled = !idle,
           .child = shell::ZQStepper::make({
               .controller = steps_.stepper,
               .steps = {{.title = std::string(texts.routeRecoverPassword()),
                          .boldTitle = true,
                          .content = std::make_shared<Step>(1, steps_, idle)},
                         {.title = std::string(texts.setNewPassword()), .content = std::make_shared<Step>(2, steps_, idle)},
                         {.title = std::string(texts.login()), .content = std::make_shared<Step>(3, steps_, idle)}},
               .mutedTitle = loginMutedText(context),
           })});
    }});
    return loginBasePage(view::SizedBox({.width = kAreaWidth, .child = area}),
                         {webshop::ZQRouteBackButton::make(AppRoute::login)});
  }

 private:
  Steps steps_{.stepper = std::make_shared<shell::ZQStepperController>(3)};
  view::ListenerBinding<view::PageRouter> router_;
};

}  // namespace

std::unique_ptr<view::StateBase> RecoverPart::createState() const { return std::make_unique<RecoverPartState>(); }

}  // namespace tavrix
