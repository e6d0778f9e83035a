// The shell kit's frame pieces on the recording back end: scaffold and app
// bar, toasts, the pickers and the dark-mode switch, the colour scheme page
// and the about, licence and failed-application pages.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/text/text_scope.h"
#include "core/platform/license_registry.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/default_text_style.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/overlay.h"
#include "engine/view/recording_backend.h"
#include "kit_test_support.h"
#include "tests/core/reactive/reactive_test_support.h"
#include "tests/support/provide_value.h"
#include "ui/kit/common/default_locale.h"
#include "ui/kit/icons/icon_glyph.h"
#include "ui/kit/shell/pages/zq_about_page.h"
#include "ui/kit/shell/pages/zq_failed_application_page.h"
#include "ui/kit/shell/pages/zq_license_page.h"
#include "ui/kit/shell/zq_app_bar.h"
#include "ui/kit/shell/zq_card.h"
#include "ui/kit/shell/zq_color_scheme_example.h"
#include "ui/kit/shell/zq_conditional_widget.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_customer_theme_picker.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_dark_mode_toggle_button.h"
#include "ui/kit/shell/zq_locale_model.h"
#include "ui/kit/shell/zq_locale_picker.h"
#include "ui/kit/shell/zq_scaffold.h"
#include "ui/kit/shell/zq_scaffold_model.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_toast.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using engine::async::Millis;

using test_support::providerOf;

// Fixture that mounts one page at a time under the shell's models and records what would be drawn.
// A test calls show(), changes a model or calls tap(), then calls frame() and reads the recorded
// tree through texts(), all() or icons(). Time is virtual, so animations and timers move only when
// the test advances the scheduler.
class ShellFrameTest : public ::testing::Test {
 protected:
  // The registry is static and shared by the tests of one process, so it is emptied before and
  // after each test. Otherwise the about page would also list packages that another test added.
  ShellFrameTest() { LicenseRegistry::resetForTesting(); }
  ~ShellFrameTest() override {
    // The destructor's body runs before the members are destroyed, so swapping in an empty tree
    // and drawing it takes the page down while the models, the scheduler and the back end still
    // exist.
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
    LicenseRegistry::resetForTesting();
    // The locale picker's test sets this static default; resetting it here keeps it from reaching
    // the next test.
    DefaultLocale::resetDefaultLocale();
  }

  // The page under the shell's models, theme, texts and an overlay.
  void show(ev::ViewPtr page) {
    // From the inside out: the page, the theme, the overlay host, the texts. The page's build
    // context thus lies below the overlay host, where ZQToast::show() is given it.
    ev::ViewPtr tree = textCatalogues("en_US", ev::OverlayHost({.child = ZQShellTheme::make({.child = std::move(page)})}));
    // Each pass wraps the tree built so far, so the first provider in the list ends up innermost
    // and the last outermost: themes encloses schemes, which encloses dark, locale and scaffold.
    for (auto provider :
         {providerOf(scaffold), providerOf(locale), providerOf(dark), providerOf(schemes), providerOf(themes)}) {
      tree = provider->withChild(std::move(tree));
    }
    // A test may call show() again to replace the page. The models belong to the fixture, so their
    // state carries over from one page to the next.
    owner.setRootView(std::move(tree), backend.host());
    owner.drawFrame();
  }
  void frame() {
    // Queued microtasks run first, so that changes they make are part of the frame drawn next. The
    // clock does not move here: work put off to a later turn needs scheduler.advance(), even if
    // only by 0 ms.
    time.scheduler.flushMicrotasks();
    owner.drawFrame();
  }

  // The views of type V in the order findAll() gives them, which the tests rely on when they take
  // front(), back() or an index. The pointers refer to the recorded tree and are not owned, so
  // collect them again after a frame.
  template <class V>
  std::vector<const V*> all() {
    std::vector<const V*> views;
    // The type of node depends on V, so the template keyword is needed for the compiler to read
    // viewAs<V> as a template call.
    for (const auto* node : backend.host().findAll<V>()) views.push_back(node->template viewAs<V>());
    return views;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto* t : all<ev::TextView>()) out.push_back(t->params.text);
    return out;
  }
  // The texts without the icons' glyphs (private-use characters).
  std::vector<std::string> words() {
    std::vector<std::string> out;
    for (auto& text : texts()) {
      // Private-use characters from U+E000 to U+F8FF start with byte 0xEE or 0xEF in UTF-8: U+E5CD
      // is EE 97 8D. The cast matters because a signed char would hold 0xEE as -18 and match
      // neither value. An empty text gets 0 and is kept.
      const auto lead = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
      if (lead != 0xEE && lead != 0xEF) out.push_back(std::move(text));
    }
    return out;
  }
  // Counts whole texts that are equal to the argument; a text that merely contains it does not
  // count.
  int count(const std::string& text) {
    auto shown = texts();
    return static_cast<int>(std::count(shown.begin(), shown.end(), text));
  }
  bool showsText(const std::string& text) { return count(text) > 0; }
  // Presses the innermost pressable region that shows the text, as a click
  // would; false when there is none.
  bool tap(const std::string& text) {
    // Each match replaces the one before, so the last region found wins. That is the innermost one
    // as long as findAll() lists a parent before its descendants. If separate regions show the
    // same text, the last of them is pressed.
    const ev::RecordingNode* hit = nullptr;
    for (const auto* node : backend.host().findAll<ev::GestureView>()) {
      // Regions that only follow the pointer have no onTap. Skipping them keeps such a region
      // inside a button from being chosen, and keeps the call below from reaching an empty
      // callback.
      if (!node->viewAs<ev::GestureView>()->params.onTap) continue;
      for (const auto* t : node->findAll<ev::TextView>()) {
        if (t->viewAs<ev::TextView>()->params.text == text) hit = node;
      }
    }
    if (hit == nullptr) return false;
    // The callback runs directly and no frame is drawn afterwards. Model changes can be checked at
    // once, but the caller needs frame() to see them on the page.
    hit->viewAs<ev::GestureView>()->params.onTap();
    return true;
  }
  // Icons are recorded as ordinary texts holding one glyph, so count() and tap() work on them once
  // the icon is turned into that text.
  std::string glyph(shell::ZQIcons icon) { return glyphText(shell::ZQIcon::iconData(icon).codePoint); }
  // How often the icon's glyph is shown.
  int icons(shell::ZQIcons icon) { return count(glyph(icon)); }

  // The order of declaration matters. Members are built from top to bottom and destroyed in
  // reverse: the scheduler outlives the models, scaffold needs themes and schemes to exist, and
  // owner holds a reference to backend.
  testing::VirtualTime time;
  testing::TemporaryPreferences prefs;
  std::shared_ptr<ZQCustomerThemeModel> themes = std::make_shared<ZQCustomerThemeModel>();
  std::shared_ptr<ZQCustomerSchemeModel> schemes = std::make_shared<ZQCustomerSchemeModel>();
  std::shared_ptr<shell::ZQDarkModeModel> dark = std::make_shared<shell::ZQDarkModeModel>();
  std::shared_ptr<shell::ZQLocaleModel> locale = std::make_shared<shell::ZQLocaleModel>();
  std::shared_ptr<shell::ZQScaffoldModel> scaffold = std::make_shared<shell::ZQScaffoldModel>(themes, schemes);
  ev::RecordingBackend backend;
  ev::BuildOwner owner{backend};
};

// ---- scaffold and app bar ---------------------------------------------------

TEST_F(ShellFrameTest, TheScaffoldGivesItsContentANestedModelAndTheAppBarItsContext) {
  std::shared_ptr<shell::ZQScaffoldModel> nested;
  std::optional<ZQWidgetContext> titleContext, bodyContext;
  auto title = ev::Builder({.builder = [&](ev::BuildContext& context) {
    // Dereferenced without a check because the app bar has to provide a context to its title. The
    // body's builder does check, since none is expected there.
    titleContext = *ZQProvider<ZQWidgetContext>::maybeOf(context);
    return ev::Text("Title");
  }});
  auto body = ev::Builder({.builder = [&](ev::BuildContext& context) {
    nested = ZQProvider<shell::ZQScaffoldModel>::maybeOf(context);
    auto provided = ZQProvider<ZQWidgetContext>::maybeOf(context);
    if (provided) bodyContext = *provided;
    return ev::Text("Body");
  }});
  // Set before the page is first built, because the nested model takes its width from the outer
  // one when it is made; 120 is what the test looks for in the copy.
  scaffold->setDrawerWidth(120);
  frame();
  show(shell::ZQScaffold::make({.child = body, .headers = {shell::ZQAppBar::make({.title = title, .items = {ev::Text("Back")}})}}));

  ASSERT_NE(nested, nullptr);
  EXPECT_NE(nested, scaffold);
  EXPECT_FALSE(nested->rootScaffold());
  EXPECT_EQ(nested->drawerWidth(), 120);
  EXPECT_EQ(titleContext, ZQWidgetContext::appbar);
  EXPECT_EQ(bodyContext, std::nullopt);
  // The items come before the title, the header above the body.
  EXPECT_EQ(texts(), (std::vector<std::string>{"Back", "Title", "Body"}));

  // The copy is made once and kept across rebuilds.
  auto first = nested;
  // If the body's builder runs again it overwrites nested, so the comparison would show a second
  // copy as a different pointer.
  scaffold->setDrawerWidth(80);
  frame();
  EXPECT_EQ(nested, first);

  // A new customer theme sets the widths of every frame's model to 0.
  themes->setTheme(ZQCustomerTheme::qo);
  frame();
  // The outer model stood at 80 and the nested one began at 120; both must drop to 0, so the
  // nested copy has to follow the theme too.
  EXPECT_EQ(scaffold->drawerWidth(), 0);
  EXPECT_EQ(first->drawerWidth(), 0);
}

// The frame in layers: the background, the content panel, the slide-out
// panel beyond the right edge (no barrier). With a fixed drawer the root
// frame's content panel moves over 250 ms to keep the drawer's width free at
// the left; a nested frame's never moves.
TEST_F(ShellFrameTest, TheScaffoldsContentPanelMovesAsideForAFixedDrawerOnTheRootFrameOnly) {
  show(shell::ZQScaffold::make({.child = ev::Text("Body")}));
  auto layers = [&] {
    const ev::RecordingNode* stack = backend.host().findAll<ev::StackView>().front();
    // std::get throws if a layer was recorded with another kind of placement, so each layer must
    // be placed as a stack child. Both lambdas read the tree afresh on every call and so see the
    // latest frame.
    std::vector<ev::StackPlacement> placed;
    for (const auto& placement : stack->placements()) placed.push_back(std::get<ev::StackPlacement>(placement));
    return placed;
  };
  // Layer 1 is the content panel. The -1 stands for a left edge that was not set, which keeps that
  // case apart from a margin of 0.
  auto margin = [&] { return layers().at(1).left.value_or(-1); };
  ASSERT_EQ(layers().size(), 3u);
  EXPECT_EQ(layers()[0], (ev::StackPlacement{.left = 0, .top = 0, .right = 0, .bottom = 0}));
  // The closed panel's right offset is its width negated: -0.0 for width 0, which compares equal
  // to 0, and -300 once the width is 300.
  EXPECT_EQ(layers()[2], (ev::StackPlacement{.top = 0, .right = -0.0, .bottom = 0, .width = 0}));
  EXPECT_EQ(margin(), 0);

  scaffold->setFixedDrawer(true);
  scaffold->setDrawerWidth(200);
  frame();
  // Half of the 250 ms. An even movement to 200 would stand near 100, and the bounds of 50 and 150
  // leave room for easing and for when the ticks fall. The next 150 ms bring the total to 275,
  // past the end, so the margin is then exactly 200.
  time.scheduler.advance(std::chrono::milliseconds(125));
  frame();
  // Ticks come with frames: about half way after half the time.
  EXPECT_GT(margin(), 50);
  EXPECT_LT(margin(), 150);
  time.scheduler.advance(std::chrono::milliseconds(150));
  frame();
  EXPECT_EQ(margin(), 200);

  scaffold->setSlideoutWidth(300);
  frame();
  EXPECT_EQ(layers()[2], (ev::StackPlacement{.top = 0, .right = -300, .bottom = 0, .width = 300}))
      << "beyond the right edge";
  // Setting a width only sizes the panel; it stays closed and out of view.
  EXPECT_FALSE(scaffold->isSlideoutOpen());

  // The drawer is still fixed and 200 wide, so only the change to a nested frame can bring the
  // margin back to 0. The 300 ms outlast the animation.
  scaffold->setRootScaffold(false);
  frame();
  time.scheduler.advance(std::chrono::milliseconds(300));
  frame();
  EXPECT_EQ(margin(), 0);
}

TEST_F(ShellFrameTest, AConditionalViewBuildsTheBuilderItsConditionChooses) {
  auto conditional = [](bool condition) {
    return ZQConditionalWidget::make({.condition = condition,
                                      .builder = [](ev::BuildContext&) { return ev::Text("thumb"); },
                                      .fallback = [](ev::BuildContext&) { return ev::Text("none"); }});
  };
  show(conditional(true));
  EXPECT_EQ(texts(), std::vector<std::string>{"thumb"});
  show(conditional(false));
  EXPECT_EQ(texts(), std::vector<std::string>{"none"});
  // Without a fallback, a false condition shows no text at all, and the missing builder must not
  // be called.
  show(ZQConditionalWidget::make({.condition = false, .builder = [](ev::BuildContext&) { return ev::Text("x"); }}));
  EXPECT_TRUE(texts().empty());
}

TEST_F(ShellFrameTest, ACardsTextsTakeTheCardsTextColourOrUnfilledThePages) {
  const ZQShellColors& colors = ZQShellPalette::namesOf(ZQShellVariant::page);
  // One card's parameters with the fill and text colour expected of it. Colours are compared as
  // palette references, not as resolved values, so the cases do not depend on the current theme.
  struct Case {
    ZQCardParams params;
    ev::ColorRef fill;
    ev::ColorRef text;
  };
  const Case cases[] = {
      {{.child = ev::Text("x")}, colors.card, colors.cardForeground},
      {{.child = ev::Text("x"), .color = colors.primary, .foreground = colors.primaryForeground}, colors.primary,
       colors.primaryForeground},
      {{.child = ev::Text("x"), .filled = false}, ev::ColorRef(), colors.foreground},
  };
  for (const auto& c : cases) {
    show(ZQCard::make(c.params));
    const auto* box = all<ev::DecoratedBoxView>().front();
    // An unfilled card records no colour. value_or() turns that into the empty reference that the
    // third case expects. The border is expected in all three cases.
    EXPECT_EQ(box->params.color.value_or(ev::ColorRef()), c.fill);
    EXPECT_EQ(box->params.borderColor, colors.border);
    // The last style box is taken as the one nearest the text; earlier ones can come from views
    // further out, such as the theme.
    EXPECT_EQ(all<ev::TextStyleBoxView>().back()->style.color, c.text);
  }
}

// ---- toasts -------------------------------------------------------------------

TEST_F(ShellFrameTest, AToastShowsTheSeverityTintAndClosesOnAClickOrAfterFiveSeconds) {
  // The toast is shown from the page's own build context. The pointer is filled in when show()
  // draws the page, and is used only while that page is mounted.
  ev::BuildContext* page = nullptr;
  show(ev::Builder({.builder = [&](ev::BuildContext& context) {
    page = &context;
    return ev::Text("page");
  }}));
  const ZQToast toast({.title = ev::Text("Information"), .text = ev::Text("Password copied")});

  auto first = toast.show(*page, ErrorSeverity::info);
  frame();
  EXPECT_TRUE(first.isOpen());
  EXPECT_TRUE(showsText("Password copied"));
  // A very light blue card.
  const auto fill = ZQToast::fillOf(ErrorSeverity::info);
  ASSERT_TRUE(fill);
  EXPECT_GT(fill->b, 0.97);
  EXPECT_LT(fill->r, fill->b);
  EXPECT_EQ(ZQToast::fillOf(ErrorSeverity::none), std::nullopt);

  // Still there just before its time, gone after it.
  time.scheduler.advance(Millis(4999));
  EXPECT_TRUE(first.isOpen());
  time.scheduler.advance(Millis(1));
  EXPECT_FALSE(first.isOpen());

  // A click anywhere on the card closes it at once.
  auto second = toast.show(*page, ErrorSeverity::none);
  frame();
  ASSERT_TRUE(second.isOpen());
  ASSERT_TRUE(tap("Password copied"));
  EXPECT_FALSE(second.isOpen());
}

// ---- pickers --------------------------------------------------------------------

TEST_F(ShellFrameTest, TheCustomerThemePickerSetsTheThemeAndAlwaysANewScheme) {
  show(ZQCustomerThemePicker::make());
  EXPECT_EQ(words(), (std::vector<std::string>{"Default"}));
  int schemeNotified = 0, themeNotified = 0;
  schemes->addListener([&] { ++schemeNotified; });
  themes->addListener([&] { ++themeNotified; });

  // The list offers the five themes in order; choosing one sets it.
  ASSERT_TRUE(tap("Default"));
  frame();
  // Six words for five themes: the current theme's name appears both in the list and on the picker
  // itself.
  EXPECT_EQ(words(), (std::vector<std::string>{"Default", "TalvoMerisk", "FENWO", "QO", "Brantel", "Default"}));
  ASSERT_TRUE(tap("QO"));
  EXPECT_EQ(themes->theme(), ZQCustomerTheme::qo);
  // Both counters are read straight after the tap, with no frame between, so the models must
  // notify their listeners during the press itself.
  EXPECT_EQ(themeNotified, 1);
  EXPECT_EQ(schemeNotified, 1);
  time.scheduler.advance(Millis(0));  // the focus is given away on the next turn
  frame();
  EXPECT_TRUE(showsText("QO"));

  // The theme already chosen: no new theme, but a new scheme all the same.
  ZQCustomerThemePicker::choose(*themes, *schemes, ZQCustomerTheme::qo);
  EXPECT_EQ(themeNotified, 1);
  EXPECT_EQ(schemeNotified, 2);
  // Nothing chosen: the current theme again.
  ZQCustomerThemePicker::choose(*themes, *schemes, std::nullopt);
  EXPECT_EQ(themes->theme(), ZQCustomerTheme::qo);
  EXPECT_EQ(schemeNotified, 3);
}

TEST_F(ShellFrameTest, TheLocalePickerSetsTheLocaleModel) {
  // Pins the default locale before the picker is built, so that the first text expected,
  // "English", does not depend on any other default. The fixture's destructor undoes it.
  DefaultLocale::setDefaultLocale("en_US");
  show(shell::ZQLocalePicker::make());
  EXPECT_EQ(words(), (std::vector<std::string>{"English"}));
  ASSERT_TRUE(tap("English"));
  frame();
  EXPECT_EQ(words(), (std::vector<std::string>{"English", "Nederlands", "English"}));
  ASSERT_TRUE(tap("Nederlands"));
  EXPECT_EQ(locale->locale(), "nl_NL");
  // As with the theme picker, the field shows the new choice only after a later turn and a frame,
  // although the model already holds it.
  time.scheduler.advance(Millis(0));
  frame();
  EXPECT_TRUE(showsText("Nederlands"));
}

TEST_F(ShellFrameTest, TheDarkModeSwitchShowsTheOtherModesIconAndToggles) {
  // The icon shows the mode that a press leads to, not the current one. ThemeMode::system gets the
  // same icon as dark.
  EXPECT_EQ(shell::ZQDarkModeToggleButton::iconOf(ThemeMode::light), shell::ZQIcons::darkMode);
  EXPECT_EQ(shell::ZQDarkModeToggleButton::iconOf(ThemeMode::dark), shell::ZQIcons::lightMode);
  EXPECT_EQ(shell::ZQDarkModeToggleButton::iconOf(ThemeMode::system), shell::ZQIcons::lightMode);
  show(shell::ZQDarkModeToggleButton::make());
  EXPECT_EQ(icons(shell::ZQIcons::darkMode), 1);
  // The switch is found by its glyph. The model changes during the press, while the icon changes
  // only with the next frame.
  ASSERT_TRUE(tap(glyph(shell::ZQIcons::darkMode)));
  EXPECT_TRUE(dark->isDark());
  frame();
  EXPECT_EQ(icons(shell::ZQIcons::lightMode), 1);
  EXPECT_EQ(icons(shell::ZQIcons::darkMode), 0);
}

// ---- the colour scheme page ---------------------------------------------------

TEST_F(ShellFrameTest, TheColourSchemePageLabelsAndColoursItsSamples) {
  struct Case {
    const char* name;
    const char* label;
  };
  // The cases fix the shortening rule: only the capitalised words are cut, and only the first of
  // each. "BackgroundForegroundBackground" thus becomes "BGFGBackground", while "background" and
  // "backgroundColor" stay whole.
  for (const Case& c : {Case{"popoverForeground", "popoverFG"}, Case{"background", "background"},
                        Case{"ZQDrawerScheme.onBackgroundColor", "ZQDrawerScheme.onBGColor"},
                        Case{"ZQDrawerScheme.backgroundColor", "ZQDrawerScheme.backgroundColor"},
                        Case{"BackgroundForegroundBackground", "BGFGBackground"}}) {
    EXPECT_EQ(ZQColorSchemeExample::sampleLabel(c.name), c.label);
  }
  show(ZQColorSchemeExample::make());
  // Twenty-three roles, the empty place, and eleven record colours: label and hex each.
  EXPECT_EQ(all<ev::TextView>().size(), 2u * (23 + 11));
  EXPECT_TRUE(showsText("primaryFG"));
  EXPECT_TRUE(showsText("ZQSidebarScheme.onActiveColor"));
  // The neutral light background, in lower case, in black.
  const auto shown = all<ev::TextView>();
  auto hex = std::find_if(shown.begin(), shown.end(), [](const auto* t) { return t->params.text == "ffffffff"; });
  ASSERT_NE(hex, shown.end());
  EXPECT_EQ((*hex)->params.style.color, ev::ColorRef(ev::Color::rgb(0x000000)));
}

// ---- pages ------------------------------------------------------------------------

TEST_F(ShellFrameTest, TheAboutPageListsTheRegistrysPackagesAndOpensTheirLicences) {
  // Both entries are added before the page is shown, so they are in the registry when the page
  // collects its packages.
  LicenseRegistry::add(LicenseEntry::withLineBreaks({"Tavrix"}, "", "Copyright 2025 Tavrix"));
  LicenseRegistry::add(LicenseEntry::withLineBreaks({"GTK"}, "LGPL-2.1+", "GTK is free software."));
  std::vector<ZQLicenseDetail> opened;
  show(ZQAboutPage::make({.onOpenLicense = [&](const ZQLicenseDetail& d) { opened.push_back(d); }}));
  EXPECT_TRUE(showsText("About ZQ - tavrix webshop"));
  EXPECT_FALSE(showsText("GTK"));  // collected on a later turn

  // Advancing by 0 ms runs the turn in which the packages are collected; the frame then draws the
  // list.
  time.scheduler.advance(Millis(0));
  frame();
  EXPECT_TRUE(showsText("Tavrix"));
  EXPECT_TRUE(showsText("GTK"));
  EXPECT_TRUE(showsText("LGPL-2.1+"));
  // One chevron for each of the two packages listed.
  EXPECT_EQ(icons(shell::ZQIcons::chevronsRight), 2);

  ASSERT_TRUE(tap("GTK"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].packageName, "GTK");
  EXPECT_EQ(opened[0].paragraphs, (std::vector<LicenseParagraph>{{"GTK is free software.", 0}}));
}

TEST_F(ShellFrameTest, AnAboutPageLeftBeforeTheCollectionEndsPublishesNothing) {
  LicenseRegistry::add(LicenseEntry::withLineBreaks({"Tavrix"}, "", "Copyright"));
  show(ZQAboutPage::make({}));
  // Replaces the about page before its collection has had a turn. When the clock then advances,
  // the pending work finds its page gone and must leave it alone.
  show(ev::Text("elsewhere"));
  time.scheduler.advance(Millis(0));  // no setState on the disposed state
  frame();
  EXPECT_FALSE(showsText("Tavrix"));
}

TEST_F(ShellFrameTest, TheLicencePageInsetsItsParagraphsAndGoesBack) {
  int backs = 0;
  // The four paragraphs cover the cases the page treats differently: a centred heading, plain text
  // at level 0, the "SEP" marker, which is drawn as a line instead of text, and text indented by
  // two levels.
  show(ZQLicensePage::make({.detail = {.packageName = "GTK",
                                       .paragraphs = {{"HEADING", LicenseParagraph::kCentred},
                                                      {"plain", 0},
                                                      {"SEP", 0},
                                                      {"deeper", 2}}},
                            .onBack = [&] { ++backs; }}));
  EXPECT_TRUE(showsText("GTK"));
  EXPECT_FALSE(showsText("SEP"));
  auto paragraph = [&](const std::string& text) -> const ev::TextView* {
    for (const auto* t : all<ev::TextView>()) {
      if (t->params.text == text) return t;
    }
    return nullptr;
  };
  ASSERT_NE(paragraph("HEADING"), nullptr);
  EXPECT_EQ(paragraph("HEADING")->params.style.weight, 700);
  EXPECT_EQ(paragraph("HEADING")->params.align, ev::TextAlign::Center);
  EXPECT_EQ(paragraph("plain")->params.style.weight, 0);

  // Insets of the paragraphs, in order: the heading none, level 2 by 40,
  // each 20 above the next.
  std::vector<ev::EdgeInsets> insets;
  for (const auto* p : all<ev::PaddingView>()) {
    // A bottom inset of kInset with none at the top picks out the paragraphs' paddings from the
    // page's others. Four are found for four paragraphs, so the separator has one too, at index 2,
    // and "deeper" is at index 3.
    if (p->params.padding.bottom == ZQLicensePage::kInset && p->params.padding.top == 0) insets.push_back(p->params.padding);
  }
  ASSERT_EQ(insets.size(), 4u);
  EXPECT_EQ(insets[0].left, 0);
  EXPECT_EQ(insets[1].left, 0);
  EXPECT_EQ(insets[3].left, 40);
  // The separator is a divider line.
  auto lines = all<ev::SizedBoxView>();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto* b) { return b->params.height == 1.0; }));

  ASSERT_TRUE(tap(glyph(shell::ZQIcons::navigateBack)));
  EXPECT_EQ(backs, 1);
}

TEST_F(ShellFrameTest, TheFailedApplicationPageShowsItsMessageOnTheWarningColour) {
  show(ZQFailedApplicationPage::make({.onBack = [] {}}));
  // No message is passed in, so "--" stands in both places; counting 2 checks them together.
  EXPECT_EQ(count("--"), 2);  // the title and the message
  const ZQShellColors& colors = ZQShellPalette::namesOf(ZQShellVariant::page);
  auto boxes = all<ev::DecoratedBoxView>();
  // The page holds several boxes, so each check asks only that some box has the colour. The
  // warning fill and the background-coloured border need not be found on the same one.
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const auto* b) { return b->params.color == colors.destructive; }));
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const auto* b) { return b->params.borderColor == colors.background; }));
  EXPECT_EQ(icons(shell::ZQIcons::alert), 1);
  EXPECT_EQ(icons(shell::ZQIcons::navigateBack), 1);
}

}  // namespace
}  // namespace tavrix
