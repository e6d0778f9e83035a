#include "app/pages/login_page.h"

#include <memory>
#include <optional>
#include <string>

#include "app/pages/login_flow.h"
#include "app/pages/login_texts.h"
#include "app/pages/page_controls.h"
#include "app/pages/zq_shell_components.h"
#include "app/router/app_route.h"
#include "app/router/session_router.h"
#include "app/session/session_manager.h"
#include "app/text/zq_webshop_text.h"
#include "core/models/config/asset_bundle.h"
#include "core/reactive/zq_consumer.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/listenable.h"
#include "engine/view/page_router.h"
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
namespace ZQValidators = forms::ZQValidators;

constexpr double kFormWidth = 300;

bool filledCard(view::BuildContext& context);

class LoginPartState final : public view::State<LoginPart> {
 public:
  void initState() override { flow_ = pages::loginFlowOf(context()); }

  void didChangeDependencies() override {
    email_.read(*flow_, guard(), [this](std::function<void()> change) { setState(change); }, form_);
  }

  void dispose() override { form_->dispose(); }

  ViewPtr build(view::BuildContext& context) override {
    const auto& texts = TavrixText::of(context);
    const auto& webshop = ZQWebshopText::of(context);
    const auto& style = ZQShellTheme::of(context);
    view::TextStyle small = style.metrics.typography.small;
    small.color = loginMutedText(context);

    // A session that the service ended (its key refused at the start) is
    // said to have ended, above the form that starts the next one.
    ViewPtr ended = view::Empty();
    auto sessions = ReadContext::maybeRead<SessionManager>(context);
    if (sessions && sessions->sessionEndedByService()) {
      view::TextStyle said = style.metrics.typography.small;
      said.color = filledCard(context) ? style.colors.cardForeground : style.colors.foreground;
      ended = view::SizedBox({.width = kFormWidth,
                              .child = view::Text({.text = std::string(LoginTexts::of(context).sessionEnded()),
                                                   .style = said,
                                                   .align = view::TextAlign::Center,
                                                   .wrap = true})});
    }

    ViewPtr card = view::Column({
        .children =
            {// The logo at the size shown, made from the large one by the same
             // scaling: nothing to scale at start, a quarter of the pixels to decode.
             view::Image({.path = AssetBundle::applicationFile("assets/images/TalvoMerisk-logo-200.png"),
                          .width = 200,
                          .height = 180}),
             std::move(ended),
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
    return loginBasePage(card);
  }

 private:
  // Rebuilt with the busy model; disabled while it counts.
  ViewPtr signInForm() {
    return ZQConsumer<shell::ZQBusyModel>({.builder = [this](view::BuildContext& context, shell::ZQBusyModel& busy) {
      const auto& texts = TavrixText::of(context);
      const bool idle = busy.isNotBusy();
      auto emailField = email_.field(context, ZQValidators::email(std::string(texts.invalidOrIncompleteEmail())),
                                     {.autofocus = idle,
                                      .onSubmitted = [this](const std::string&) { passwordFocus_->requestFocus(); }});
      auto passwordField = pages::passwordField(
          context, {}, {.focusNode = passwordFocus_, .onSubmitted = [this](const std::string&) { submit(); }});
      auto button = view::SizedBox({.width = kFormWidth, .child = shell::ZQButton::filled(std::string(texts.login()), [this] { submit(); })});
      return shell::ZQDisabled::make(
          {.disabled = !idle,
           .child = ZQForm::make({.controller = form_,
                                  .child = view::Column({.children = {emailField, passwordField, button},
                                                         .spacing = 20,
                                                         .crossAlign = view::CrossAlign::Stretch})})});
    }});
  }

  void submit() {
    form_->submit([this] {
      const std::string email = form_->value("email").value_or("");
      const std::string password = form_->value("password").value_or("");
      flow_->signIn(email, password).then(guard().bind([this](bool signedIn) {
        if (signedIn) return;
        // The form was disabled while it signed in, and the focus with it:
        // once it is enabled again, the password is typed anew.
        postFrameCallback([this] { passwordFocus_->requestFocus(); });
        const auto& texts = TavrixText::of(context());
        // A service that cannot be reached is no wrong password.
        if (auto address = flow_->unreachableAddress()) {
          pages::showPageToast(context(), ErrorSeverity::error, texts.loginFailed(),
                               LoginTexts::of(context()).serviceUnreachable(*address));
          return;
        }
        if (auto address = flow_->notAServiceAddress()) {
          pages::showPageToast(context(), ErrorSeverity::error, texts.loginFailed(),
                               LoginTexts::of(context()).notAService(*address));
          return;
        }
        if (auto reason = flow_->sessionNotKept()) {
          pages::showPageToast(context(), ErrorSeverity::error, texts.loginFailed(), texts.sessionNotKept(*reason));
          return;
        }
        pages::showPageToast(context(), ErrorSeverity::error, texts.loginFailed(), texts.loginFailedMessage());
      }));
    });
  }

  std::shared_ptr<ZQFormController> form_ = std::make_shared<ZQFormController>();
  std::shared_ptr<view::FocusNode> passwordFocus_ = std::make_shared<view::FocusNode>();
  std::shared_ptr<LoginFlow> flow_;
  pages::OfferedEmail email_;
};

}  // namespace

ViewPtr LoginPage::build(view::BuildContext&) const {
  return ZQSessionRouter::make(shell::ZQScaffold::make({.child = view::Column({
      .children = {view::Expanded({.child = container_}), ZQDivider::make(),
                   view::Padding({.padding = view::EdgeInsets::all(5), .child = view::Center(webshop::ZQBuildVersion::make())})},
  })}));
}

namespace {

// A light scheme's card is filled; a dark scheme's is an outline on the page.
bool filledCard(view::BuildContext& context) {
  const ZQColorScheme* scheme = ZQShellTheme::colorSchemeOf(context);
  return scheme == nullptr || scheme->brightness == Brightness::light;
}

}  // namespace

view::ColorRef loginMutedText(view::BuildContext& context) {
  const auto& colors = ZQShellTheme::of(context).colors;
  return filledCard(context) ? colors.mutedOnCard : colors.mutedForeground;
}

ViewPtr loginBasePage(ViewPtr content, std::vector<ViewPtr> headers) {
  headers.push_back(view::Spacer());
  headers.push_back(shell::ZQDarkModeToggleButton::make());
  headers.push_back(shell::ZQLocalePicker::make());
  // The card takes the scheme's card colour in a light scheme. A dark
  // scheme's card colour is pale (for pop-ups, with their own dark text),
  // while the fields and buttons in the card take the page's colours: there
  // the card is drawn as an outline on the page.
  ViewPtr card = view::Builder({.builder = [content = std::move(content)](view::BuildContext& context) {
    return ZQCard::make({.child = content, .filled = filledCard(context), .padding = view::EdgeInsets::all(24)});
  }});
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

#include "core/translations/text_area_listing_begin.inc"
#include "app/pages/login_texts.inc"
#include "core/translations/text_area_listing_end.inc"
