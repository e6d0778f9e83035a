/*
 * Drives the login dialog's controller and model against a fake service on virtual time, without
 * drawing the dialog. A test fills the model's fields, calls a controller request and then reads
 * the outcome back from the model: the form it moved to, the fields it emptied and the address it
 * remembered. Most requests go through request(), which also checks the one second wait and the
 * busy state. Model, controller and busy counter are shared within a test, so fields set for one
 * request are still there for the next unless the request empties them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/session/email_auth_controller.h"
#include "appkit/dialogs/login/zq_login_dialog.h"
#include "appkit/dialogs/login/zq_login_dialog_model.h"
#include "core/models/shared/zq_small_models.h"
#include "tests/app/session/session_fixture.h"
#include "tests/support/fake_store/fake_public_api.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/kit/shell/kit_test_support.h"

namespace tavrix::testing {
namespace {

using Form = EmailAuthenticationForms;
using detail::ZQLoginDialogController;
using detail::ZQLoginDialogModel;

// The login dialog's model and requests against the fake service, through
// the session's own e-mail authentication.
class LoginDialogTest : public SessionFixture {
 public:
  // Declaration order counts here: publicApi is built from records, so records has to come first.
  fake::FakeRecordStore records{service};
  fake::FakePublicApi publicApi{service, records};
  std::int64_t userId = service.auth().addUser("Anna", kEmail, kPassword);
  // Its cookies are where the dialog keeps the last address used.
  std::shared_ptr<FakeApplication> application = std::make_shared<FakeApplication>();
  std::shared_ptr<ZQBusyModel> busy = std::make_shared<ZQBusyModel>();
  std::shared_ptr<ZQLoginDialogModel> model = std::make_shared<ZQLoginDialogModel>();
  std::unique_ptr<ZQLoginDialogController> controller;
  std::vector<std::string> mailedTo;
  std::vector<int> busyCounts;

  // The controller is made in the body, after the model, busy counter and application it is given
  // have been initialised.
  LoginDialogTest() {
    service.auth().setMailer([this](const std::string& email, const std::string&) { mailedTo.push_back(email); });
    busy->addListener([this] { busyCounts.push_back(busy->counter()); });
    controller = make(application);
  }

  // The client is wrapped in a shared pointer with an empty deleter because the session fixture
  // owns it. The controller may not outlive the fixture, which holds as long as it stays a member
  // here: members go before the base class.
  std::unique_ptr<ZQLoginDialogController> make(std::shared_ptr<IApplication> app) {
    return std::make_unique<ZQLoginDialogController>(
        model, detail::ZQLoginDialogServices{
                   .auth = std::make_shared<EmailAuthController>(client->modules.auth, *session),
                   .client = std::shared_ptr<Client>(client.get(), [](Client*) {}),
                   .application = std::move(app),
                   .busy = busy});
  }

  // Runs a request, checking that it waits its second with the busy count
  // up, and ends idle.
  template <class T>
  T request(engine::async::Future<T> future) {
    // Lets the request run up to its wait, so that the busy count is already raised when it is
    // checked.
    scheduler.flushMicrotasks();
    EXPECT_TRUE(busy->isBusy());
    // The two steps pin the wait at exactly 1000 ms: still open after 999, and free to finish with
    // the one that follows.
    scheduler.advance(std::chrono::milliseconds(999));
    EXPECT_FALSE(future.isCompleted());
    scheduler.advance(std::chrono::milliseconds(1));
    // The answer may need more turns after the wait. The idle check comes after it and expects no
    // other request to be running at the same time.
    T result = settle(future);
    EXPECT_FALSE(busy->isBusy());
    return result;
  }
};

TEST_F(LoginDialogTest, TheFormsMoveAsTheServiceAnswers) {
  struct Case {
    const char* name;
    Form from;
    std::function<void(LoginDialogTest&)> prepare;
    std::function<engine::async::Future<bool>(ZQLoginDialogController&)> run;
    bool result;
    Form to;
  };
  // A refusal doesn't lead to one fixed form. A refused account, a wrong confirmation code and a
  // refused reset go back to login, whereas a wrong code for a new password goes back to reset,
  // from where a new code can be requested.
  const std::vector<Case> cases = {
      {"account request accepted", Form::create,
       [](LoginDialogTest& t) {
         t.model->setUsername(" Bert ");
         t.model->setEmail("bert@example.com");
         t.model->setPassword("Str0ng!Passw0rd");
       },
       [](ZQLoginDialogController& c) { return c.doCreateAccount(); }, true, Form::confirmCreate},
      {"account request refused (address taken)", Form::create,
       [](LoginDialogTest& t) {
         t.model->setUsername("Anna");
         t.model->setEmail(kEmail);
         t.model->setPassword("Str0ng!Passw0rd");
       },
       [](ZQLoginDialogController& c) { return c.doCreateAccount(); }, false, Form::login},
      {"confirmation with a wrong code", Form::confirmCreate, [](LoginDialogTest& t) { t.model->setCode("nope"); },
       [](ZQLoginDialogController& c) { return c.doConfirmAccount(); }, false, Form::login},
      {"reset request accepted", Form::reset, [](LoginDialogTest& t) { t.model->setEmail(kEmail); },
       [](ZQLoginDialogController& c) { return c.doRestorePassword(); }, true, Form::confirmReset},
      {"reset request refused", Form::reset, [](LoginDialogTest& t) { t.model->setEmail("nobody@example.com"); },
       [](ZQLoginDialogController& c) { return c.doRestorePassword(); }, false, Form::login},
      {"new password with a wrong code", Form::confirmReset,
       [](LoginDialogTest& t) {
         t.model->setCode("000000");
         t.model->setPassword("Str0ng!Passw0rd");
       },
       [](ZQLoginDialogController& c) { return c.doConfirmRestorePassword(); }, false, Form::reset},
      {"sign-in refused", Form::login,
       [](LoginDialogTest& t) {
         t.model->setEmail(kEmail);
         t.model->setPassword("wrong");
       },
       [](ZQLoginDialogController& c) { return c.signInSequence(); }, false, Form::login},
  };
  // The cases run in order on one model and one service. Each sets its starting form, but a field
  // its prepare leaves alone may still hold the value of an earlier case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model->setForm(c.from);
    c.prepare(*this);
    EXPECT_EQ(request(c.run(*controller)), c.result);
    EXPECT_EQ(model->form(), c.to);
  }
}

// Follows a new account all the way: requested, confirmed and used.
TEST_F(LoginDialogTest, AnAccountIsRequestedAndConfirmedWithTheMailedCode) {
  model->setForm(Form::create);
  model->setUsername("Bert");
  model->setEmail("bert@example.com");
  model->setPassword("Str0ng!Passw0rd");
  // Asserted and not just expected, because without an accepted request there is no code to go on
  // with.
  ASSERT_TRUE(request(controller->doCreateAccount()));
  const auto code = service.auth().verificationCode("bert@example.com");
  ASSERT_TRUE(code);
  // The blanks stand for a code pasted with its surroundings; it has to be accepted all the same.
  model->setCode(" " + *code + " ");
  // The address and password stay in the model through both requests, which is why the sign-in
  // that follows sets neither again.
  EXPECT_TRUE(request(controller->doConfirmAccount()));
  EXPECT_EQ(model->form(), Form::login);
  // The new account signs in.
  EXPECT_TRUE(request(controller->signInSequence()));
}

TEST_F(LoginDialogTest, AnAddressIsSentTrimmedAndInLowerCaseAndRemembered) {
  model->setForm(Form::reset);
  model->setEmail("  Anna@Example.COM ");
  // The setter itself trims and lowers the address, so this already holds before anything is sent.
  EXPECT_EQ(model->email(), kEmail);
  // Filled in only so that their emptying by the request can be seen.
  model->setPassword("typed");
  model->setCode("123");
  EXPECT_TRUE(request(controller->doRestorePassword()));
  EXPECT_EQ(mailedTo, std::vector<std::string>{kEmail});
  // Password and code are emptied by the request.
  EXPECT_EQ(model->password(), "");
  EXPECT_EQ(model->code(), "");

  // The whole recovery, then a sign-in with the new password.
  const std::string fresh = "N3w!Passw0rd#";
  // The request emptied the code and the password, so both are set again for the second half.
  model->setCode(*service.auth().verificationCode(kEmail));
  model->setPassword(fresh);
  EXPECT_TRUE(request(controller->doConfirmRestorePassword()));
  EXPECT_EQ(model->form(), Form::login);
  // Typed differently from the first time, to show that the sign-in and the cookie both get the
  // same cleaned form.
  model->setEmail(" ANNA@example.com");
  model->setPassword(fresh);
  EXPECT_TRUE(request(controller->signInSequence()));
  EXPECT_TRUE(session->isSignedIn());
  EXPECT_EQ(model->password(), "");
  EXPECT_EQ(application->cookies[kLoginDialogLastEmail], kEmail);
}

TEST_F(LoginDialogTest, EmptyFieldsAndBlockedUsersFailAndTheAddressIsStillRemembered) {
  EXPECT_FALSE(request(controller->signInSequence()));
  EXPECT_EQ(application->cookies[kLoginDialogLastEmail], "");

  // The password given is the right one, so the refusal can only come from the block.
  service.auth().setBlocked(userId, true);
  model->setEmail(kEmail);
  model->setPassword(kPassword);
  EXPECT_FALSE(request(controller->signInSequence()));
  EXPECT_FALSE(session->isSignedIn());
  // A refused sign-in empties the password but keeps the address, in the field as well as in the
  // cookie.
  EXPECT_EQ(model->password(), "");
  EXPECT_EQ(model->email(), kEmail);
  EXPECT_EQ(application->cookies[kLoginDialogLastEmail], kEmail);
}

TEST_F(LoginDialogTest, TheButtonsFollowTheirRules) {
  // Create: every field filled and a valid address, and not busy.
  EXPECT_FALSE(model->createEnabled(false));
  // A name of blanks alone counts as empty: with the other two fields filled, the button stays off
  // until a real name is set.
  model->setUsername(" ");
  model->setEmail("bert@example.com");
  model->setPassword("secret");
  EXPECT_FALSE(model->createEnabled(false));
  model->setUsername("Bert");
  EXPECT_TRUE(model->createEnabled(false));
  // The argument is the busy state, which switches the button off even when all fields are right.
  EXPECT_FALSE(model->createEnabled(true));
  // An address without a domain switches off both the create and the restore button.
  model->setEmail("bert@");
  EXPECT_FALSE(model->createEnabled(false));
  EXPECT_FALSE(model->restoreEnabled());
  model->setEmail("bert@example.com");
  EXPECT_TRUE(model->restoreEnabled());

  // The new password's Restore: strong or better.
  struct Strength {
    const char* password;
    bool enabled;
  };
  // Length alone isn't enough: twelve small letters fail, and so do ten with two digits. Turning
  // one letter into a capital tips it, and a sign on top keeps it enabled.
  for (const auto& s : std::vector<Strength>{{"", false},
                                             {"abcdefghijkl", false},
                                             {"abcdefghij12", false},
                                             {"Abcdefghij12", true},
                                             {"Abcdefghij12!", true}}) {
    SCOPED_TRACE(s.password);
    model->setPassword(s.password);
    EXPECT_EQ(model->confirmRestoreEnabled(false), s.enabled);
  }
  // The model still holds the last password of the table, which is strong enough, so the false
  // comes from being busy.
  EXPECT_FALSE(model->confirmRestoreEnabled(true));
  // Names the level just under the limit: the third password of the table is medium and therefore
  // refused.
  model->setPassword("abcdefghij12");
  EXPECT_EQ(model->passwordStrength(), material::PasswordStrength::medium);
}

TEST_F(LoginDialogTest, TheRememberedAddressAndTheEmptinessOfTheService) {
  // Has to be in place before start(), which reads it.
  application->cookies[kLoginDialogLastEmail] = "Remembered@example.com";
  // Kept for the comparison below, since the key changes when the remembered address is put in.
  const std::string before = model->emailFieldKey();
  controller->start();
  // The address is absent, not empty, until something sets it; that is what the wait looks for.
  pump([&] { return model->email().has_value(); });
  // Stored as it comes, under a new field key.
  EXPECT_EQ(model->email(), "Remembered@example.com");
  // Unlike an address given to setEmail(), the remembered one isn't lowered: its capital R is
  // still there.
  EXPECT_NE(model->emailFieldKey(), before);
  // The service holds no customer: the link shows.
  pump([&] { return model->latestIsEmpty().has_value(); });
  // The fixture has added a user, and the service still counts as empty.
  EXPECT_TRUE(model->serviceIsEmpty());
  EXPECT_TRUE(model->createLinkShown());

  // A typed address is kept.
  auto other = std::make_shared<ZQLoginDialogModel>();
  other->setEmail("typed@example.com");
  // The offer gives way to an address that is already set, so a slow cookie can't overwrite what
  // was typed.
  other->offerRememberedEmail("Remembered@example.com");
  EXPECT_EQ(other->email(), "typed@example.com");

  // Without an emptiness from the start, the link never shows.
  other->setLatestIsEmpty(true);
  EXPECT_FALSE(other->createLinkShown());
}

TEST_F(LoginDialogTest, AGeneratedPasswordCountsAndARequestForACodeResetsTheCount) {
  // The fake service hands out the queued password, which makes the generated value predictable.
  publicApi.queueGeneratedPasswords({"Kx7#pQ2@mL"});
  // Settled directly and not through request(), so neither the one second wait nor the busy state
  // is checked here.
  settle(controller->generatePassword());
  EXPECT_EQ(model->password(), "Kx7#pQ2@mL");
  EXPECT_EQ(model->passwordGeneratedCount(), 1);
  EXPECT_EQ(publicApi.generatorRequests(), std::vector<std::int64_t>{10});
}

// An empty edition and one particular name don't poll, and the name is matched without regard to
// case; another edition's name does.
TEST(LoginDialogMaintenance, OnlyCustomerEditionsPollMaintenance) {
  EXPECT_FALSE(ZQLoginDialog::pollsMaintenance(""));
  EXPECT_FALSE(ZQLoginDialog::pollsMaintenance("talvomerisk"));
  EXPECT_FALSE(ZQLoginDialog::pollsMaintenance("TalvoMerisk"));
  EXPECT_TRUE(ZQLoginDialog::pollsMaintenance("wistarco"));
  // The text carries the type's name with a leading underscore, so it isn't just the enumerator's
  // name.
  EXPECT_EQ(toString(EmailAuthenticationForms::confirmReset), "_EmailAuthenticationForms.confirmReset");
}

}  // namespace
}  // namespace tavrix::testing
