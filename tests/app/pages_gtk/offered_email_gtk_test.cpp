// The e-mail field of the sign-in and recovery forms and the address of the
// last sign-in that it offers, read while the field already shows: typed
// into through the display server before the read answers.

#include <gtest/gtest.h>
#include <gtkmm/entry.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/pages/login_flow.h"
#include "app/pages/page_controls.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/async/future.h"
#include "engine/view/basic_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/forms/zq_form.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix::pages {
namespace {

namespace ev = engine::view;
namespace ts = engine::view::gtk::test_support;

// An application whose stored settings answer when the test says so.
class HeldApplication final : public testing::FakeApplication {
 public:
  engine::async::Future<std::string> getCookie(const std::string&) override {
    ++reads;
    return held.future();
  }
  engine::async::Completer<std::string> held;
};

// A form with the offered e-mail field, as the sign-in form builds it.
struct OfferingForm final : ev::StatefulView {
  explicit OfferingForm(std::shared_ptr<LoginFlow> flow) : flow(std::move(flow)) {}
  std::unique_ptr<ev::StateBase> createState() const override;
  std::shared_ptr<LoginFlow> flow;
};

class OfferingFormState final : public ev::State<OfferingForm> {
 public:
  void initState() override {
    email_.read(*view().flow, guard(), [this](std::function<void()> change) { setState(change); }, form_);
  }
  ev::ViewPtr build(ev::BuildContext& context) override {
    return forms::ZQForm::make({.controller = form_, .child = email_.field(context, {}, {})});
  }

 private:
  std::shared_ptr<forms::ZQFormController> form_ = std::make_shared<forms::ZQFormController>();
  OfferedEmail email_;
};

std::unique_ptr<ev::StateBase> OfferingForm::createState() const { return std::make_unique<OfferingFormState>(); }

struct Answer {
  const char* name;
  std::optional<std::string> stored;  // the stored address; none: the read fails
  const char* typed;                  // typed before the answer
  const char* shown;                  // the field's text after it
  const char* typedAfter = "";        // typed once the answer is in, the field focused before it came
};

class OfferedEmailGtkTest : public ts::GtkHost, public ::testing::WithParamInterface<Answer> {
 protected:
  void show() {
    open(ZQProvider<ZQCustomerThemeModel>::make(
        {.create = [this](ev::BuildContext&) { return customer; },
         .child = ZQProvider<shell::ZQDarkModeModel>::make(
             {.create = [this](ev::BuildContext&) { return dark; },
              .child = ZQShellTheme::make({.child = std::make_shared<TavrixTextScope>(
                                               std::make_shared<TavrixTextEn>(), std::make_shared<const OfferingForm>(flow))})})}));
  }
  Gtk::Entry* entry() {
    const auto entries = ts::find<Gtk::Entry>(window);
    return entries.size() == 1 ? entries.front() : nullptr;
  }

  testing::TemporaryPreferences prefs;
  std::shared_ptr<ZQCustomerThemeModel> customer = std::make_shared<ZQCustomerThemeModel>();
  std::shared_ptr<shell::ZQDarkModeModel> dark = std::make_shared<shell::ZQDarkModeModel>();
  std::shared_ptr<HeldApplication> application = std::make_shared<HeldApplication>();
  std::shared_ptr<LoginFlow> flow = std::make_shared<LoginFlow>(LoginFlowParams{.application = application});
};

// A read that offers no address, or answers after the user typed, leaves the
// field and what was typed in it; an address offered to an empty field shows
// in it.
TEST_P(OfferedEmailGtkTest, TheReadOffersItsAddressAndKeepsWhatWasTyped) {
  const Answer& answer = GetParam();
  show();
  ASSERT_EQ(application->reads, 1);
  ASSERT_TRUE(ts::pumpUntil([&] { return entry() != nullptr; }));
  if (*answer.typed != 0 || *answer.typedAfter != 0) {
    ts::clickAt(*entry());
    ASSERT_TRUE(ts::pumpUntil([&] { return entry()->is_focus(); }));
    ts::typeText(*entry(), answer.typed);
    ASSERT_TRUE(ts::pumpUntil([&] { return entry()->get_text() == answer.typed; }));
  }
  if (*answer.typedAfter != 0) {
    ASSERT_TRUE(ts::pumpUntil([&] { return entry()->is_focus(); }));
  }
  Gtk::Entry* before = entry();

  if (answer.stored) {
    application->held.complete(*answer.stored);
  } else {
    application->held.completeError(std::make_exception_ptr(std::runtime_error("no settings")));
  }
  ts::pumpTurns(5);
  frame();
  if (*answer.typedAfter != 0) {
    ts::typeText(*entry(), answer.typedAfter);
    ts::pumpTurns(5);
    frame();
  }

  ASSERT_NE(entry(), nullptr);
  EXPECT_EQ(entry()->get_text(), answer.shown);
  // The field that shows takes the address: its focus stays where it is.
  EXPECT_EQ(entry(), before) << answer.name;
  if (*answer.typed != 0 || *answer.typedAfter != 0) {
    EXPECT_TRUE(entry()->is_focus()) << answer.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, OfferedEmailGtkTest,
    ::testing::Values(Answer{"none_stored", std::string(), "typed@example.org", "typed@example.org"},
                      Answer{"read_failed", std::nullopt, "typed@example.org", "typed@example.org"},
                      Answer{"none_stored_untouched", std::string(), "", ""},
                      Answer{"stored", std::string("last@example.org"), "", "last@example.org"},
                      // Typed within moments of the first frame, before the read answered.
                      Answer{"stored_after_typing", std::string("last@example.org"), "typed@example.org",
                             "typed@example.org"},
                      // The address comes into the focused field just before
                      // the first key of a user who types at once: typed over.
                      Answer{"stored_as_typing_begins", std::string("last@example.org"), "", "typed@example.org",
                             "typed@example.org"}),
    [](const ::testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavrix::pages
