#include "app/pages/login_page.h"

#include <memory>
#include <optional>
#include <string>

#include "app/pages/login_flow.h"
#include "app/pages/page_controls.h"
#include "app/pages/zq_shell_components.h"
#include "app/router/app_route.h"
#include "app/router/session_router.h"
#include "app/session/email_auth_controller.h"
#include "app/text/zq_webshop_text.h"
#include "core/models/config/asset_bundle.h"
#include "core/reactive/i_application.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_consumer.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/page_router.h"
#include "protocol/client/client.h"
#include "ui/forms/zq_form.h"
#include "ui/kit/shell/zq_busy_model.h"
#include "ui/kit/shell/zq_button.h"
#include "ui/kit/shell/zq_card.h"
#include "ui/kit/shell/zq_dark_mode_toggle_button.h"
#include "ui/kit/shell/zq_divider.h"
#include "ui/kit/shell/zq_locale_picker.h"
#include "ui/kit/shell/zq_scaffold.h"
#include "ui/kit/shell/zq_text_field.h"
#include "ui/kit/shell/zq_disabled.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {
namespace {

namespace view = engine::view;
using view::ViewPtr;
using forms::ZQForm;
using forms::ZQFormController;
using forms::ZQFormFieldControl;
using forms::ZQFormInput;
using forms::ZQFormMessages;
namespace ZQValidators = forms::ZQValidators;


constexpr double kFormWidth = 300;

std::shared_ptr<IApplication> rootApplication() {
  auto* context = navigatorKey()->currentContext();
  return context != nullptr ? ReadContext::maybeRead<IApplication>(*context) : nullptr;
}

class LoginPartState final : public view::State<LoginPart> {
 public:
  void initState() override {
    auto& context = this->context();
    busy_ = ReadContext::maybeRead<shell::ZQBusyModel>(context);
    flow_ = std::make_unique<LoginFlow>(LoginFlowParams{.auth = ReadContext::maybeRead<EmailAuthController>(context),
                                                        .client = ReadContext::maybeRead<Client>(context),
                                                        .application = rootApplication(),
                                                        .busy = busy_});
  }

  void didChangeDependencies() override { readLastEmail(); }

  void dispose() override { form_->dispose(); }

  ViewPtr build(view::BuildContext& context) override {
    const auto& texts = TavrixText::of(context);
    const auto& webshop = ZQWebshopText::of(context);
    const auto& style = ZQShellTheme::of(context);
    view::TextStyle small = style.metrics.typography.small;
    small.color = style.colors.mutedForeground;

    ViewPtr card = view::Column({
        .children =
            {view::Image({.path = AssetBundle::applicationFile("assets/images/TalvoMerisk-logo.png"),
                          .width = 200,
                          .height = 180}),
             view::SizedBox({.width = kFormWidth, .child = signInForm()}),
             view::SizedBox({.height = 0}),
             view::Column({.children = {view::Text(std::string(webshop.noAccountQuestion()), small),
                                        view::Text(std::string(webshop.contactText()), small)},
                           .spacing = 2,
                           .crossAlign = view::CrossAlign::Center}),
             shell::ZQButton::link(std::string(texts.forgotPassword()),
                                   [&context] { view::PageRouter::of(context).go(url(AppRoute::recover)); })},
        .spacing = 20,
        .crossAlign = view::CrossAlign::Center,
    });
    return loginBasePage(ZQCard::make({.child = view::Padding({.padding = view::EdgeInsets::all(24), .child = card})}));
  }

 private:
  // Rebuilt with the busy model; disabled while it counts.
  ViewPtr signInForm() {
    return ZQConsumer<shell::ZQBusyModel>({.builder = [this](view::BuildContext& context, shell::ZQBusyModel& busy) {
      const auto& texts = TavrixText::of(context);
      const bool idle = busy.isNotBusy();
      auto emailField = ZQFormInput::make({
          // Made anew once the stored address is read, so that it shows.
          .key = view::key(loaded_ ? "email-loaded" : "email"),
          .name = "email",
          .label = std::string(texts.emailLabel()),
          .initialValue = email_,
          .validator = ZQValidators::email(std::string(texts.invalidOrIncompleteEmail())),
          .control = [this, idle](view::BuildContext&, const ZQFormFieldControl& field) {
            return shell::ZQTextField::make({.autofocus = idle,
                                             .controller = field.text,
                                             .onSubmitted = [this](const std::string&) { passwordFocus_->requestFocus(); }});
          },
      });
      auto passwordField = ZQFormInput::make({
          .name = "password",
          .label = std::string(texts.password()),
          .control = [this](view::BuildContext&, const ZQFormFieldControl& field) {
            return shell::ZQTextField::make({.obscureText = true,
                                             .features = {std::make_shared<shell::ZQInputFeaturePeek>()},
                                             .controller = field.text,
                                             .focusNode = passwordFocus_,
                                             .onSubmitted = [this](const std::string&) { submit(); }});
          },
      });
      auto button = view::SizedBox({.width = kFormWidth, .child = shell::ZQButton::filled(std::string(texts.login()), [this] { submit(); })});
      return shell::ZQDisabled::make(
          {.disabled = !idle,
           .child = ZQForm::make({.controller = form_,
                                  .child = view::Column({.children = {emailField, passwordField, button},
                                                         .spacing = 20,
                                                         .crossAlign = view::CrossAlign::Stretch})})});
    }});
  }

  void readLastEmail() {
    flow_->lastEmail()
        .then(guard().bind([this](const std::optional<std::string>& email) {
          if (!email) return;
          if (*email != email_ && email_.empty()) email_ = *email;
          setState([this] { loaded_ = true; });
        }))
        .catchError(guard().bind([this](std::exception_ptr) { setState([this] { loaded_ = true; }); }));
  }

  void submit() {
    form_->submit([this] {
      const std::string email = form_->value("email").value_or("");
      const std::string password = form_->value("password").value_or("");
      flow_->signIn(email, password).then(guard().bind([this](bool signedIn) {
        if (signedIn) return;
        const auto& texts = TavrixText::of(context());
        pages::showPageToast(context(), ErrorSeverity::error, texts.loginFailed(), texts.loginFailedMessage());
      }));
    });
  }

  std::shared_ptr<ZQFormController> form_ = std::make_shared<ZQFormController>();
  std::shared_ptr<view::FocusNode> passwordFocus_ = std::make_shared<view::FocusNode>();
  std::shared_ptr<shell::ZQBusyModel> busy_;
  std::unique_ptr<LoginFlow> flow_;
  std::string email_;
  bool loaded_ = false;
};

}  // namespace

ViewPtr LoginPage::build(view::BuildContext&) const {
  return ZQSessionRouter::make(shell::ZQScaffold::make({.child = view::Column({
      .children = {view::Expanded({.child = container_}), ZQDivider::make(),
                   view::Padding({.padding = view::EdgeInsets::all(5), .child = view::Center(webshop::ZQBuildVersion::make())})},
  })}));
}

ViewPtr loginBasePage(ViewPtr card, std::vector<ViewPtr> headers) {
  headers.push_back(view::Spacer());
  headers.push_back(shell::ZQDarkModeToggleButton::make());
  headers.push_back(shell::ZQLocalePicker::make());
  return view::Column({.children = {view::Padding({.padding = view::EdgeInsets::all(5),
                                                   .child = view::Row({.children = std::move(headers),
                                                                       .spacing = 10,
                                                                       .crossAlign = view::CrossAlign::Center})}),
                                    ZQDivider::make(),
                                    view::Expanded({.child = view::Padding({.padding = view::EdgeInsets::all(20),
                                                                            .child = view::Center(std::move(card))})})}});
}

std::unique_ptr<view::StateBase> LoginPart::createState() const { return std::make_unique<LoginPartState>(); }

}  // namespace tavrix
