// The shell kit's frame pieces: the scaffold with its app bar (the customer
// theme and locale pickers and the dark-mode switch in it), toasts of every
// severity and cards, the colour scheme page, the about, licence and
// failed-application pages over the licences the program ships, and the
// back-office stylesheet and logo from a back office in the demonstration
// itself. DEMO_SHELL_TAB names the tab shown at the start (toasts, colours,
// about, licence, failed, back-office); DEMO_BACK_OFFICE=1 opens the
// back-office session at the start.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/entry/shipped_licences.h"
#include "core/platform/license_registry.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/key.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "engine/view/tabs.h"
#include "protocol/client/client.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_trevano.h"
#include "tests/support/provide_value.h"
#include "tests/ui/kit/demo/demo_kit.h"
#include "ui/kit/shell/pages/zq_about_page.h"
#include "ui/kit/shell/pages/zq_failed_application_page.h"
#include "ui/kit/shell/pages/zq_license_page.h"
#include "ui/kit/shell/zq_app_bar.h"
#include "ui/kit/shell/zq_button.h"
#include "ui/kit/shell/zq_text.h"
#include "ui/kit/shell/zq_card.h"
#include "ui/kit/shell/zq_color_scheme_example.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_customer_theme_picker.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_dark_mode_toggle_button.h"
#include "ui/kit/shell/zq_icons.h"
#include "ui/kit/shell/zq_locale_picker.h"
#include "ui/kit/shell/zq_scaffold.h"
#include "ui/kit/shell/zq_scaffold_model.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_toast.h"
#include "ui/kit/trevano/zq_trevano_client_model.h"
#include "ui/kit/trevano/zq_trevano_logo.h"
#include "ui/kit/trevano/zq_trevano_stylesheet_model.h"

namespace demo {
namespace {

namespace view = engine::view;
using namespace tavrix;

// The order has to match the tabs listed in ShellFrameState::build, because a position found here
// is used there as the selected tab. The callbacks count on it as well: 0 is the toasts, 2 the
// about page, 3 the licence.
const char* const kTabs[] = {"toasts", "colours", "about", "licence", "failed", "back-office"};

// Turns the name in DEMO_SHELL_TAB into a position: "licence" is compared with the entries in turn
// and gives 3. The comparison is exact, so "Licence" with a capital matches nothing.
std::size_t startTab() {
  const char* name = std::getenv("DEMO_SHELL_TAB");
  // An unset variable ends the loop before its first round, so the null pointer never reaches the
  // comparison.
  for (std::size_t i = 0; name != nullptr && i < std::size(kTabs); ++i) {
    if (std::string(kTabs[i]) == name) return i;
  }
  // Unset, empty and unknown names all start on the toasts.
  return 0;
}

// A back office for the demonstration, in the program itself.
struct BackOffice {
  // The order of the members matters. The client takes the service's address in its initialiser,
  // so the service has to be built first; on destruction the client goes first, while the service
  // still exists.
  fake::FakeService service;
  fake::FakeTrevano trevano;
  Client client{service.address(), nullptr};
  // By now all three members exist. The fake is installed in the service, and the client's account
  // is filled from that same fake, so both sides hold the same relation number and contact.
  BackOffice() {
    trevano.install(service);
    client.modules.trevano.setAccount(trevano::BackOfficeAccount{.relationNumber = trevano.relationNumber,
                                                                  .contact = trevano.contact});
  }
};

using tavrix::test_support::provide;

class ShellFrame final : public view::StatefulView {
 public:
  std::unique_ptr<view::StateBase> createState() const override;
};

// Owns the models that belong to this page alone and lends them to the views below through
// providers. The customer theme and the dark mode come from the surrounding frame and are only
// shared here.
class ShellFrameState final : public view::State<ShellFrame> {
 public:
  void initState() override {
    themes_ = ZQProvider<ZQCustomerThemeModel>::maybeOf(context());
    dark_ = ZQProvider<shell::ZQDarkModeModel>::maybeOf(context());
    // Made here and not in a field initialiser because it needs themes_, which can be looked up
    // only once the state has a context.
    scaffold_ = std::make_shared<shell::ZQScaffoldModel>(themes_, schemes_);
    // The finder captures copies of the shared pointers and not this, so it keeps both models
    // alive for as long as it exists itself. It hands out plain pointers, which own nothing.
    stylesheet_->setThemeSourceFinder([themes = themes_, dark = dark_] {
      return ZQTrevanoStylesheetModel::ThemeSources{.themeModel = themes.get(), .darkModeModel = dark.get()};
    });
    // A static initialiser runs once per process, so a second ShellFrameState does not add the
    // same licences to the shared registry again.
    static const bool registered = [] {
      LicenseRegistry::add(LicenseEntry::withLineBreaks({"Tavrix"}, "", "Copyright 2025 Tavrix"));
      registerShippedLicences();
      return true;
    }();
    (void)registered;
    // Gives the licence tab something to show when it is opened before a licence is chosen on the
    // about page; choosing one replaces it. The number beside each paragraph is its indent, here 0
    // to 2, or kCentred for the heading.
    licence_ = {.packageName = "Example",
                .paragraphs = {{"EXAMPLE LICENSE", LicenseParagraph::kCentred},
                               {"Permission is granted to use this example.", 0},
                               {"1. An indented condition.", 1},
                               {"a) A deeper one.", 2},
                               {"SEP", 0},
                               {"A second licence of the same package.", 0}}};
    const char* connect = std::getenv("DEMO_BACK_OFFICE");
    // Only the exact value "1" connects at the start; "true" or "yes" leaves the session closed
    // until the button on the back-office tab is pressed.
    if (connect != nullptr && std::string(connect) == "1") backOffice_->connect();
    // Put off until after the first frame, because the views a toast appears among are not built
    // yet while initState runs.
    postFrameCallback([this] { showStartToasts(); });
  }

  // The stylesheet model was made from the back-office model, so it is disposed first, while that
  // one is still usable. themes_ and dark_ are left alone: the frame keeps them in statics and
  // hands them to other pages too.
  void dispose() override {
    stylesheet_->dispose();
    backOffice_->dispose();
    scaffold_->dispose();
  }

  view::ViewPtr build(view::BuildContext&) override {
    view::ViewPtr bar = shell::ZQAppBar::make({
        .title = view::Row({.children = {view::Text("Shell frame", {.weight = 600}), view::Spacer(),
                                         ZQCustomerThemePicker::make(), shell::ZQLocalePicker::make(),
                                         shell::ZQDarkModeToggleButton::make()},
                            .spacing = 8,
                            .crossAlign = view::CrossAlign::Center}),
        .items = {shell::ZQButton::icon(shell::ZQIcons::navigateBack, [] {})},
    });
    // Keep these in the order of kTabs. The pages of all six tabs are made in every build, not
    // just the selected one, and the keys tell the tabs apart from one build to the next.
    std::vector<view::Tab> tabs = {
        {.key = view::key("toasts"), .caption = view::Text("Toasts and cards"), .page = toastsAndCards()},
        {.key = view::key("colours"), .caption = view::Text("Colours"),
         .page = view::ScrollView({.child = view::Padding({.padding = view::EdgeInsets::all(12),
                                                           .child = ZQColorSchemeExample::make()})})},
        {.key = view::key("about"), .caption = view::Text("About"),
         .page = ZQAboutPage::make({.onOpenLicense = [this](const ZQLicenseDetail& detail) {
           // Takes detail by value, as the parameter is only a reference. The licence and the tab
           // change in one setState, so the licence tab is not built in between with the previous
           // licence.
           setState([this, detail] {
             licence_ = detail;
             tab_ = 3;
           });
         }})},
        {.key = view::key("licence"), .caption = view::Text("Licence"),
         .page = ZQLicensePage::make({.detail = licence_, .onBack = [this] { setState([this] { tab_ = 2; }); }})},
        {.key = view::key("failed"), .caption = view::Text("Failed"),
         .page = ZQFailedApplicationPage::make({.onBack = [this] { setState([this] { tab_ = 0; }); }})},
        {.key = view::key("back-office"), .caption = view::Text("Back office"), .page = backOfficePage()},
    };
    // tab_ decides which tab is shown; a click only reports its position, and the rebuild after
    // setState makes the change visible.
    view::ViewPtr body = view::Tabs({.tabs = std::move(tabs), .selected = tab_,
                                     .onSelected = [this](std::size_t i) { setState([this, i] { tab_ = i; }); }});
    // The models are provided around the whole scaffold, so the pickers in the bar and the pages
    // in the tabs can both look them up.
    return provide(schemes_, provide(scaffold_, provide(backOffice_, provide(stylesheet_,
                                                                              shell::ZQScaffold::make({.child = body, .headers = {bar}})))));
  }

 private:
  void showStartToasts() {
    ZQToast({.title = view::Text("Information"), .text = view::Text("Password copied to clipboard")})
        .show(context(), ErrorSeverity::info);
    ZQToast({.title = view::Text("Plain"), .text = view::Text("A toast without a severity")})
        .show(context(), ErrorSeverity::none);
  }

  view::ViewPtr toastsAndCards() {
    std::vector<view::ViewPtr> buttons;
    for (auto severity : {ErrorSeverity::fatal, ErrorSeverity::error, ErrorSeverity::warning, ErrorSeverity::info,
                          ErrorSeverity::ok, ErrorSeverity::none}) {
      // The qualifier is needed: inside its own initialiser a plain name would mean the variable
      // being declared and not the function.
      const std::string name(tavrix::name(severity));
      // Severity and name are captured by value because the press comes long after the loop has
      // ended.
      buttons.push_back(shell::ZQButton::filled(name, [this, severity, name] {
        ZQToast({.title = shell::ZQText::make(name), .text = shell::ZQText::make("Click to close")})
            .show(context(), severity);
      }));
    }
    return view::Padding({
        .padding = view::EdgeInsets::all(16),
        .child = view::Column({.children = {
            caption("ZQToast: bottom right, five seconds, a click closes it"),
            view::Wrap({.children = std::move(buttons), .spacing = 8, .runSpacing = 8}),
            caption("ZQCard"),
            view::Row({.children = {
                           ZQCard::make({.child = view::Text("A card in the card colour"), .width = 220}),
                           ZQCard::make({.child = view::Text("An unfilled card"), .filled = false, .width = 220}),
                           view::Builder({.builder = [](view::BuildContext& context) {
                             // The Builder's context lies below the models provided in build, so
                             // the theme found here can depend on them. The state's own context()
                             // lies above them.
                             const ZQShellColors& c = ZQShellTheme::of(context).colors;
                             return ZQCard::make({.child = view::Text("Primary"),
                                                  .color = c.primary,
                                                  .foreground = c.primaryForeground,
                                                  .width = 160});
                           }}),
                       },
                       .spacing = 12}),
        }, .spacing = 12}),
    });
  }

  // The buttons act on backOffice_ and call no setState, so any change of colours or logo has to
  // come through the models provided in build. The card and the text beside the logo are there to
  // show it.
  view::ViewPtr backOfficePage() {
    return view::Padding({
        .padding = view::EdgeInsets::all(16),
        .child = view::Column({.children = {
            caption("The back-office stylesheet recolours the light scheme; its logo below"),
            view::Row({.children = {shell::ZQButton::icon(shell::ZQIcons::bugReport, [this] { backOffice_->connect(); }),
                                    shell::ZQButton::link("Sign out of the back office",
                                                          [this] { backOffice_->disconnect(); })},
                       .spacing = 8}),
            view::Row({.children = {ZQTrevanoLogo::make({.fallback = [](view::BuildContext&) { return view::Text("No logo"); }}),
                                    view::Builder({.builder = [](view::BuildContext& context) {
                                      const ZQShellColors& c = ZQShellTheme::of(context).colors;
                                      return ZQCard::make({.child = view::Text("Primary"), .color = c.primary,
                                                           .foreground = c.primaryForeground});
                                    }}),
                                    view::Text("Text in the foreground colour")},
                       .spacing = 16,
                       .crossAlign = view::CrossAlign::Center}),
        }, .spacing = 12}),
    });
  }

  std::shared_ptr<ZQCustomerThemeModel> themes_;
  std::shared_ptr<shell::ZQDarkModeModel> dark_;
  std::shared_ptr<ZQCustomerSchemeModel> schemes_ = std::make_shared<ZQCustomerSchemeModel>();
  std::shared_ptr<shell::ZQScaffoldModel> scaffold_;
  // These three depend on their order: initialisers run as the fields are declared, backOffice_ is
  // made from the client in server_, and stylesheet_ from backOffice_. Moving one up would have it
  // read a pointer that is not set yet.
  std::shared_ptr<BackOffice> server_ = std::make_shared<BackOffice>();
  std::shared_ptr<ZQTrevanoClientModel> backOffice_ = std::make_shared<ZQTrevanoClientModel>(server_->client);
  std::shared_ptr<ZQTrevanoStylesheetModel> stylesheet_ = std::make_shared<ZQTrevanoStylesheetModel>(backOffice_);
  ZQLicenseDetail licence_;
  // The environment is read when the state is created; after that only clicks and the page
  // callbacks change the tab.
  std::size_t tab_ = startTab();
};

std::unique_ptr<view::StateBase> ShellFrame::createState() const { return std::make_unique<ShellFrameState>(); }

view::ViewPtr shellFramePage(std::shared_ptr<DemoModel>) { return inFrame(std::make_shared<const ShellFrame>()); }

const DemoSection shellFrame("kit-shell-frame", shellFramePage, 1100, 760);

}  // namespace
}  // namespace demo
