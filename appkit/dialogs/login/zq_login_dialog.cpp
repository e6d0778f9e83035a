/*
 * Draws the login dialog and turns clicks into controller calls. The state makes a busy counter, a
 * model and a controller in initState; a notification from either of the first two asks for a
 * rebuild, and build picks the form that the model names. Fields write what is typed into the
 * model, and buttons start a controller sequence that reads it from there. The sequence itself
 * moves the model to the next form and comes back with true or false, so a handler here is left
 * with showing a message. The links and the cancel button are the places where this code sets the
 * form directly.
 */
#include "appkit/dialogs/login/zq_login_dialog.h"

#include <utility>

#include "appkit/dialogs/login/i_email_authentication.h"
#include "appkit/dialogs/login/zq_login_dialog_model.h"
#include "colours/models/color.h"
#include "core/models/config/zq_configuration_model.h"
#include "core/models/shared/zq_small_models.h"
#include "core/reactive/i_application.h"
#include "core/reactive/zq_component_tags.h"
#include "core/reactive/zq_provider.h"
#include "core/text/text.h"
#include "core/translations/tavrix_text.h"
#include "engine/log/logger.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_editing_controller.h"
#include "protocol/client/client.h"
#include "ui/components/buttons/zq_named_buttons.h"
#include "ui/components/input/zq_email_input.h"
#include "ui/components/input/zq_input_field.h"
#include "ui/components/input/zq_password_input.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/components/small/zq_small_views.h"
#include "ui/kit/material/zq_dialog.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_locale_model.h"
#include "ui/kit/material/zq_locale_picker.h"
#include "ui/kit/material/zq_password_strength_checker.h"
#include "ui/scaffold/desktop/zq_server_state.h"

#include "core/translations/text_area_listing_begin.inc"
#include "appkit/dialogs/login/zq_login_dialog_texts.inc"
#include "core/translations/text_area_listing_end.inc"

namespace tavrix {

namespace ev = engine::view;
using ev::ViewPtr;
using Form = EmailAuthenticationForms;

namespace {

// Works through its construction alone: during static initialization it enters fromMap under the
// dialog's tag, and no other code here mentions the object.
const ZQWidgetFactory::Registration kRegistration(tags::kLoginDialog, &ZQLoginDialog::fromMap);

const engine::log::Logger& loginLog() { return engine::log::Logger::get("ZQLoginDialog"); }

// Opaque, with alpha 0xFF, red 0xF4 (244), green 0x43 (67) and blue 0x36 (54).
constexpr Color kRed = colorFromArgb32(0xFFF44336);
// The dialog body's own padding on each side.
constexpr double kBodyPadding = 20;

// Takes disabled, as the input fields do, while ev::Button wants enabled, hence the negation.
// Without small the style keeps TextStyle's own defaults.
ViewPtr link(std::string text, bool disabled, std::function<void()> onPressed, bool small = false) {
  ev::TextStyle style{};
  if (small) {
    style.size = 12;
    style.italic = true;
  }
  return ev::Button(
      {.label = std::move(text), .style = style, .onPressed = std::move(onPressed), .enabled = !disabled, .flat = true});
}

// Keeps what must outlast a rebuild: the models, the controller and the two text controllers. The
// views themselves are made anew by each build, so anything a form has to remember belongs in one
// of these members and not in a local of a form method.
class ZQLoginDialogState final : public ev::State<ZQLoginDialog> {
 public:
  void initState() override {
    busy_ = std::make_shared<ZQBusyModel>();
    model_ = std::make_shared<detail::ZQLoginDialogModel>();
    // maybeRead may find nothing, so application_, and the other services read the same way below,
    // can be null. The controller tests for the client and the application before it uses them in
    // start.
    application_ = context().maybeRead<IApplication>();
    controller_ = std::make_unique<detail::ZQLoginDialogController>(
        model_, detail::ZQLoginDialogServices{.auth = context().maybeRead<IEmailAuthentication>(),
                                              .client = context().maybeRead<Client>(),
                                              .application = application_,
                                              .busy = busy_});
    // What changed is already stored in the model when the listener runs, so the closure given to
    // setState is empty and the call merely asks for a rebuild. Both listeners are in place before
    // start, so that the answers it requests reach the screen.
    model_->addListener([this] { setState([] {}); });
    busy_->addListener([this] { setState([] {}); });
    controller_->start();
  }

  void dispose() override {
    // The controller goes first because it works on the model and the busy counter, which are
    // disposed of right after it. Their listeners capture this, so neither may notify once the
    // state is gone.
    controller_.reset();
    model_->dispose();
    busy_->dispose();
  }

  ViewPtr build(ev::BuildContext& context) override {
    const ZQLoginDialogTexts t(TavrixText::of(context));
    // The form is built even when the maintenance poller wraps it, since the poller gets both
    // views and shows one of them. Without a configuration model the customer is the empty string,
    // for which pollsMaintenance is false, and the form is shown directly.
    ViewPtr form = currentForm(context, t);
    auto configuration = context.maybeRead<ZQConfigurationModel>();
    const std::string customer = configuration ? configuration->customer() : "";
    ViewPtr shown = form;
    if (ZQLoginDialog::pollsMaintenance(customer)) {
      shown = ZQMaintenancePoller::make({.maintenance = maintenanceNotice(t), .normal = form});
    }
    // Both providers hand out the objects this state already owns, not new ones, so views below
    // them see the same busy count and the same model as the controller does. The closures hold
    // shared pointers and do not depend on this.
    return ZQProvider<ZQBusyModel>::make({.create = [busy = busy_](ev::BuildContext&) { return busy; },
                                          .child = ZQProvider<detail::ZQLoginDialogModel>::make(
                                              {.create = [model = model_](ev::BuildContext&) { return model; },
                                               .child = shown})});
  }

 private:
  bool busy() const { return busy_->isBusy(); }
  // A password emptied by a request empties its field. The field is made
  // anew with the e-mail field, too, when the remembered address fills that
  // in: the e-mail field that had the focus goes, and the login form's new
  // password field takes the focus as it shows.
  ev::KeyPtr passwordKey() const {
    return ev::key("password." + std::to_string(model_->passwordClears()) + "." + model_->emailFieldKey());
  }
  std::string email() const { return model_->email().value_or(""); }

  // The common shell of the five forms. The body is given a fixed inner width, the dialog's width
  // less the padding on both sides: with the default of 360 that is 360 - 2 * 20 = 320. A change
  // of the body's real padding must be repeated in kBodyPadding, or the two no longer add up.
  ViewPtr frame(std::string title, std::vector<ViewPtr> body, std::vector<ViewPtr> footer,
                std::vector<ViewPtr> leading = {}) {
    return material::ZQDialog::make(
        {.width = view().params.width,
         .footer = material::ZQDialogFooter::make({.children = std::move(footer), .leading = std::move(leading)}),
         .body = material::ZQDialogBody::make(
             {.children = {ev::SizedBox({.width = view().params.width - 2 * kBodyPadding,
                                         .child = ev::Column({.children = std::move(body),
                                                              .spacing = 12,
                                                              .crossAlign = ev::CrossAlign::Stretch})})}}),
         .header = material::ZQDialogHeader::make({.title = [title = std::move(title)] { return title; }}),
         .busy = busy(),
         .animate = view().params.animate});
  }

  // Uses the same width arithmetic as frame, so the dialog keeps its size when the notice takes
  // the form's place. There is no footer and no busy state, as the notice offers nothing to press.
  // The title is copied into its closure because t is a local of build and is gone when build
  // returns.
  ViewPtr maintenanceNotice(const ZQLoginDialogTexts& t) {
    return material::ZQDialog::make(
        {.width = view().params.width,
         .body = material::ZQDialogBody::make(
             {.children = {ev::SizedBox(
                 {.width = view().params.width - 2 * kBodyPadding,
                  .child = ev::Column({.children = {ev::Text(ev::TextParams{.text = std::string(t.maintenanceLine1()), .wrap = true}),
                                                    ev::Text(ev::TextParams{.text = std::string(t.maintenanceLine2()), .wrap = true})},
                                       .spacing = 8,
                                       .crossAlign = ev::CrossAlign::Stretch})})}}),
         .header = material::ZQDialogHeader::make({.title = [title = std::string(t.maintenanceTitle())] { return title; }}),
         .animate = view().params.animate});
  }

  // The switch has no default, so a compiler that checks enum switches can point out a newly added
  // form. The empty view after it is reached just for a value outside the five enumerators.
  ViewPtr currentForm(ev::BuildContext& context, const ZQLoginDialogTexts& t) {
    switch (model_->form()) {
      case Form::login: return loginForm(t);
      case Form::create: return createForm(t);
      case Form::confirmCreate: return confirmCreateForm(t);
      case Form::reset: return resetForm(t);
      case Form::confirmReset: return confirmResetForm(context, t);
    }
    return ev::Empty();
  }

  ViewPtr emailField(const ZQLoginDialogTexts& t, bool disabled, std::function<void()> submit, ev::KeyPtr key = {},
                     bool autofocus = false) {
    return ZQEmailInput::make({.key = std::move(key),
                               .name = "email",
                               .text = model_->email(),
                               .label = [l = std::string(t.email())] { return l; },
                               .hint = [h = text::toLower(std::string(t.email()))] { return h; },
                               .onChanged = [this](const std::string& value) { model_->setEmail(value); },
                               .onSubmitted = std::move(submit),
                               .autofocus = autofocus,
                               .disabled = disabled});
  }

  // The caller's extra settles the key, disabled, obscure, withCopy, autofocus and the trailing
  // button. Name, text, label, hint, autofill hints and both callbacks are overwritten here, so
  // setting one of those in extra has no effect.
  ViewPtr passwordField(const ZQLoginDialogTexts& t, std::function<void()> submit, ZQPasswordInputParams extra = {}) {
    extra.name = "password";
    extra.text = model_->password().value_or("");
    extra.label = [l = std::string(t.password())] { return l; };
    extra.hint = [h = text::toLower(std::string(t.password()))] { return h; };
    extra.onChanged = [this](const std::string& value) { model_->setPassword(value); };
    extra.autofillHints = {"password"};
    extra.onSubmitted = std::move(submit);
    return ZQPasswordInput::make(std::move(extra));
  }

  // The text lives in the controller, which survives rebuilds, and the model hears of it through
  // onChanged. The two are separate copies: emptying the model's value does not touch the
  // controller, which has to be cleared as well.
  ViewPtr plainField(const std::shared_ptr<ev::TextEditingController>& controller, const std::string& label,
                     bool disabled, std::function<void(const std::string&)> onChanged, std::function<void()> submit) {
    return zqInputField({.controller = controller,
                         .label = label,
                         .hint = text::toLower(label),
                         .enabled = !disabled,
                         .onChanged = std::move(onChanged),
                         .onSubmitted = std::move(submit)});
  }

  // ---- The five forms ----

  ViewPtr loginForm(const ZQLoginDialogTexts& t) {
    // Runs at every build of this form, and its answer may cause another build. That circle ends
    // because the model notifies just when the answer differs from the one before.
    controller_->probeIsEmpty();
    const bool b = busy();
    // Submitting from a field does not pass through the button and its disabled flag, so the
    // closure tests busy() itself. It asks at the moment of submitting, as b is merely the value
    // at build time.
    auto submit = [this] {
      if (!busy()) ON_LoginClick();
    };
    // Decides who gets the focus: the e-mail field while there is no address, otherwise the
    // password field. A remembered address that arrives later thus moves the focus on to the
    // password.
    const bool noEmail = email().empty();
    std::vector<ViewPtr> links;
    if (model_->createLinkShown()) links.push_back(link(std::string(t.createAccount()), b, [this] { ON_SwitchFormClick(Form::create); }));
    links.push_back(ev::Spacer());
    links.push_back(link(std::string(t.forgotPassword()), b, [this] { ON_SwitchFormClick(Form::reset); }, true));
    std::vector<ViewPtr> leading, footer;
    // The picker chooses through the locale model; without one it is left out.
    const bool picker = view().params.showLocalePicker && ZQProvider<material::ZQLocaleModel>::exists(context());
    if (picker) leading.push_back(material::ZQLocalePicker::make({.disabled = b}));
    ViewPtr button = ZQNamedButtons::make(ZQNamedButtonKind::login,
                                          {.onPressed = [this] { ON_LoginClick(); }, .disabled = b, .showLabel = true});
    // With the picker at the left the button keeps its natural width; without it the button is
    // stretched over the whole footer.
    footer.push_back(picker ? button : ev::Expanded({.child = button}));
    return frame(std::string(t.login()),
                 {emailField(t, b, submit, ev::key(model_->emailFieldKey()), noEmail),
                  passwordField(t, submit, {.key = passwordKey(), .disabled = b, .obscure = true, .autofocus = !noEmail}),
                  ev::Row({.children = std::move(links), .crossAlign = ev::CrossAlign::Center})},
                 std::move(footer), std::move(leading));
  }

  // The button and the submit closure follow the same rule, createEnabled: not busy, all three
  // values filled and the address well formed. The password field gets a copy button here, so that
  // a newly chosen password can be taken along.
  ViewPtr createForm(const ZQLoginDialogTexts& t) {
    const bool b = busy();
    auto submit = [this] {
      if (model_->createEnabled(busy())) ON_CreateAccountClick();
    };
    return frame(std::string(t.createAccount()),
                 {plainField(username_, std::string(t.username()), b,
                             [this](const std::string& value) { model_->setUsername(value); }, submit),
                  emailField(t, b, submit),
                  passwordField(t, submit,
                                {.key = passwordKey(), .disabled = b, .obscure = true, .withCopy = true, .autofocus = false})},
                 {cancelButton(b),
                  ZQNamedButtons::make(ZQNamedButtonKind::create, {.onPressed = [this] { ON_CreateAccountClick(); },
                                                                    .disabled = !model_->createEnabled(b),
                                                                    .showLabel = true})});
  }

  // The address to confirm is not asked for again: doConfirmAccount takes it from the model, where
  // the create form left it. The code field shares its controller with the form that confirms a
  // reset.
  ViewPtr confirmCreateForm(const ZQLoginDialogTexts& t) {
    const bool b = busy();
    auto submit = [this] {
      if (!busy()) ON_ConfirmAccountClick();
    };
    return frame(std::string(t.confirmAccount()),
                 {plainField(code_, std::string(t.code()), b, [this](const std::string& value) { model_->setCode(value); }, submit)},
                 {cancelButton(b),
                  ZQNamedButtons::make(ZQNamedButtonKind::confirm, {.onPressed = [this] { ON_ConfirmAccountClick(); },
                                                                     .disabled = b,
                                                                     .showLabel = true})});
  }

  // What counts here is the address alone: until it is a well-formed e-mail address the button is
  // disabled and submitting from the field does nothing.
  ViewPtr resetForm(const ZQLoginDialogTexts& t) {
    auto submit = [this] {
      if (model_->restoreEnabled()) ON_RestorePasswordClick();
    };
    return frame(std::string(t.restorePassword()), {ev::Text(ev::TextParams{.text = std::string(t.resetExplanation()), .wrap = true}), emailField(t, false, submit)},
                 {cancelButton(false),
                  ZQNamedButtons::make(ZQNamedButtonKind::restore, {.onPressed = [this] { ON_RestorePasswordClick(); },
                                                                     .disabled = !model_->restoreEnabled(),
                                                                     .showLabel = true})});
  }

  ViewPtr confirmResetForm(ev::BuildContext&, const ZQLoginDialogTexts& t) {
    const bool b = busy();
    // Leads the user through in order: until a code is entered, the password field, the generator
    // button and the strength display are disabled. The code field itself stays open.
    const bool noCode = model_->code().value_or("").empty();
    auto submit = [this] {
      if (model_->confirmRestoreEnabled(busy())) ON_ConfirmRestorePasswordClick();
    };
    ViewPtr keyButton = material::ZQIconButton::make({.onPressed = [this] { ON_PasswordGeneratorClick(); },
                                                      .icon = material::ZQIcons::key,
                                                      .tooltip = [tip = std::string(t.generatePassword())] { return tip; },
                                                      .disabled = noCode});
    return frame(
        std::string(t.restorePassword()),
        {ev::Text(ev::TextParams{.text = std::string(t.confirmResetExplanation()), .wrap = true}),
         plainField(code_, std::string(t.code()), false, [this](const std::string& value) { model_->setCode(value); }, submit),
         passwordField(t, submit,
                       {.key = ev::key("password." + std::to_string(model_->passwordClears()) + "." +
                                       std::to_string(model_->passwordGeneratedCount())),
                        .trailingButton = keyButton,
                        .disabled = noCode,
                        .obscure = model_->passwordGeneratedCount() == 0,
                        .withCopy = true,
                        .autofocus = false}),
         material::ZQDisabled::make(
             {.disabled = noCode,
              .child = material::ZQPasswordStrengthChecker::make({.strength = model_->passwordStrength()})})},
        {cancelButton(b),
         ZQNamedButtons::make(ZQNamedButtonKind::restore, {.onPressed = [this] { ON_ConfirmRestorePasswordClick(); },
                                                            .disabled = !model_->confirmRestoreEnabled(b),
                                                            .showLabel = true})});
  }

  // Changes the form and nothing else, so an address typed in another form is still there in the
  // login form.
  ViewPtr cancelButton(bool disabled) {
    return ZQNamedButtons::make(ZQNamedButtonKind::cancel, {.onPressed = [this] { ON_SwitchFormClick(Form::login); },
                                                             .disabled = disabled,
                                                             .showLabel = true});
  }

  // ---- Handlers ----

  void showError(const std::string& message) { ZQSnackbar::show(context(), message, material::ZQIcons::error, kRed); }
  // Made anew for each message, because the t of build no longer exists when a handler's callback
  // runs.
  ZQLoginDialogTexts texts() { return ZQLoginDialogTexts(TavrixText::of(context())); }

  // The callback runs after the sequence has also stored the address, so an error shows once that
  // is done. It captures this and is therefore bound to the state's guard, as are the callbacks of
  // the other handlers. Success needs no action here.
  void ON_LoginClick() {
    loginLog().finest("ON_LoginClick");
    controller_->signInSequence().then(guard().bind([this](bool signedIn) {
      if (!signedIn) ON_LoginError();
    }));
  }

  void ON_LoginError() {
    loginLog().finest("ON_LoginError");
    // A session the service gave but this computer could not keep is no
    // wrong password.
    if (auto reason = controller_->lastSignInNotKept()) {
      showError(std::string(TavrixText::of(context()).sessionNotKept(*reason)));
      return;
    }
    showError(std::string(texts().invalidCredentials()));
  }

  void ON_SwitchFormClick(Form form) {
    loginLog().finest("ON_SwitchFormClick " + std::string(toString(form)));
    model_->setForm(form);
  }

  // The controller has already changed the form when the callback runs: an accepted request shows
  // the confirmation form, a refused one the login form with the message over it.
  void ON_CreateAccountClick() {
    loginLog().finest("ON_CreateAccountClick");
    controller_->doCreateAccount().then(guard().bind([this](bool accepted) {
      if (!accepted) showError(std::string(texts().accountRefused()));
    }));
  }

  // Both outcomes lead to the login form, so the message is what tells the user that the
  // confirmation was refused.
  void ON_ConfirmAccountClick() {
    loginLog().finest("ON_ConfirmAccountClick");
    controller_->doConfirmAccount().then(guard().bind([this](bool confirmed) {
      if (!confirmed) showError(std::string(texts().confirmationRefused()));
    }));
  }

  // Prepares the confirming form before the request goes out. A count of 0 makes its password
  // field obscured again, and clearing the controller empties the visible code; the model's own
  // code and password are cleared by doRestorePassword.
  void ON_RestorePasswordClick() {
    loginLog().finest("ON_RestorePasswordClick");
    model_->setPasswordGeneratedCount(0);
    code_->clear();
    controller_->doRestorePassword().then(guard().bind([this](bool accepted) {
      if (!accepted) showError(std::string(texts().invalidRestoreCredentials()));
    }));
  }

  // The result is shown by the form the controller moves to: login after a change, reset after a
  // refusal.
  void ON_ConfirmRestorePasswordClick() {
    loginLog().finest("ON_ConfirmRestorePasswordClick");
    controller_->doConfirmRestorePassword();
  }

  void ON_PasswordGeneratorClick() {
    loginLog().finest("ON_PasswordGeneratorClick");
    // Unlike the sign-in and account sequences, generatePassword lets a failed call come through
    // as an exception. It arrives as an exception_ptr, which must be rethrown to get at its text;
    // something not derived from std::exception has none and gets a fixed word.
    controller_->generatePassword().catchError(guard().bind([this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        showError(e.what());
      } catch (...) {
        showError("error");
      }
    }));
  }

  // Shared with the controller and, through the providers, with the views below.
  std::shared_ptr<ZQBusyModel> busy_;
  std::shared_ptr<detail::ZQLoginDialogModel> model_;
  std::shared_ptr<IApplication> application_;
  // Exists from initState to dispose; handlers and loginForm use it without a null check.
  std::unique_ptr<detail::ZQLoginDialogController> controller_;
  std::shared_ptr<ev::TextEditingController> username_ = std::make_shared<ev::TextEditingController>();
  // One controller for both confirming forms, which are never shown together.
  // ON_RestorePasswordClick clears it so that an earlier code does not appear in the reset.
  std::shared_ptr<ev::TextEditingController> code_ = std::make_shared<ev::TextEditingController>();
};

}  // namespace

std::unique_ptr<ev::StateBase> ZQLoginDialog::createState() const { return std::make_unique<ZQLoginDialogState>(); }

ViewPtr ZQLoginDialog::fromMap(const ev::KeyPtr& key, const ValueMapPtr&) { return make({.key = key}); }

// The comparison ignores letter case. An empty name is settled by the first test, so a dialog
// without configuration is not wrapped in a poller.
bool ZQLoginDialog::pollsMaintenance(const std::string& customerName) {
  return !customerName.empty() && !text::equalsIgnoreCase(customerName, "talvomerisk");
}

}  // namespace tavrix
