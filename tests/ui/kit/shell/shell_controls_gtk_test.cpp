// The shell kit's controls on the screen, under input as a user gives it:
// buttons that light up under the pointer and take presses, clicks and keys;
// text fields whose features paste over the selection and show an obscured
// text while held; the two-axis scroll view's thumb and track.

#include <gtest/gtest.h>
#include <gtkmm/clipboard.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/menu.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/scrolledwindow.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/kit/icons/icon_glyph.h"
#include "ui/kit/shell/two_axis_scroll.h"
#include "ui/kit/shell/zq_app_bar.h"
#include "ui/kit/shell/zq_button.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_icons.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_text.h"
#include "ui/kit/shell/zq_text_field.h"

namespace tavrix::shell {
namespace {

namespace ev = engine::view;
namespace ts = engine::view::gtk::test_support;

std::uint32_t rgbOf(const Color& c) {
  auto byte = [](double v) { return static_cast<std::uint32_t>(v * 255 + 0.5); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The shown widgets of exactly this size (the outermost of those nested in
// one another).
std::vector<Gtk::Widget*> sized(Gtk::Widget& root, int width, int height) {
  auto fits = [&](Gtk::Widget* w) {
    return w != nullptr && w->get_mapped() && w->get_allocated_width() == width && w->get_allocated_height() == height;
  };
  std::vector<Gtk::Widget*> out;
  for (auto* w : ts::find<Gtk::Widget>(root)) {
    if (fits(w) && !fits(w->get_parent())) out.push_back(w);
  }
  return out;
}

class ShellControlsGtkTest : public ts::GtkHost {
 protected:
  // The page under the shell's theme, neutral and light.
  void show(ev::ViewPtr page) {
    open(ZQProvider<ZQCustomerThemeModel>::make(
        {.create = [this](ev::BuildContext&) { return customer; },
         .child = ZQProvider<shell::ZQDarkModeModel>::make(
             {.create = [this](ev::BuildContext&) { return dark; },
              .child = ZQShellTheme::make(
                  {.child = ev::DecoratedBox({.color = ZQShellPalette::namesOf(ZQShellVariant::page).background,
                                              .padding = ev::EdgeInsets::all(20),
                                              .child = std::move(page)})})})}));
  }
  // The feature buttons of the fields shown.
  std::vector<Gtk::Widget*> featureButtons() { return sized(window, 28, 28); }

  testing::TemporaryPreferences prefs;
  std::shared_ptr<ZQCustomerThemeModel> customer = std::make_shared<ZQCustomerThemeModel>();
  std::shared_ptr<shell::ZQDarkModeModel> dark = std::make_shared<shell::ZQDarkModeModel>();
  const ZQColorScheme scheme = ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, ThemeMode::light);
};

TEST_F(ShellControlsGtkTest, ButtonLightsUpUnderThePointerAndTakesClicksAndKeys) {
  int presses = 0;
  int disabledPresses = 0;
  show(ev::Column({.children = {ZQButton::make({.child = ZQText::nowrap("Ghost"),
                                                .mode = ZQButtonMode::ghost,
                                                .onPressed = [&] { ++presses; }}),
                                ZQButton::make({.child = ZQText::nowrap("Off"),
                                                .mode = ZQButtonMode::ghost,
                                                .onPressed = [&] { ++disabledPresses; },
                                                .disabled = true})},
                   .spacing = 20,
                   .crossAlign = ev::CrossAlign::Start}));
  auto* label = ts::withText<Gtk::Label>(window, "Ghost");
  ASSERT_NE(label, nullptr);
  const int middle = label->get_allocated_height() / 2;
  // Beside the label, inside the button's padding (once the first frame is
  // on the screen).
  EXPECT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*label, -6, middle) == rgbOf(scheme.background); }));

  ts::movePointer(*label, 2, middle);
  EXPECT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*label, -6, middle) == rgbOf(scheme.accent); }));

  ts::clickAt(*label, 1, ts::Point{2, middle});
  EXPECT_TRUE(ts::pumpUntil([&] { return presses == 1; }));

  // The click gave it the focus: Space and Enter press it too.
  ts::pressKey(window, GDK_KEY_space);
  ts::pressKey(window, GDK_KEY_Return);
  EXPECT_EQ(presses, 3);

  // The pointer leaves: the hover colour goes.
  ts::movePointer(*label, -60, -15);
  EXPECT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*label, -6, middle) == rgbOf(scheme.background); }));

  // A disabled button never calls back.
  auto* off = ts::withText<Gtk::Label>(window, "Off");
  ASSERT_NE(off, nullptr);
  ts::clickAt(*off, 1, ts::Point{2, off->get_allocated_height() / 2});
  ts::pumpPending();
  EXPECT_EQ(disabledPresses, 0);
  // It takes no focus either: Space still goes to the other button.
  ts::pressKey(window, GDK_KEY_space);
  EXPECT_EQ(disabledPresses, 0);
  EXPECT_EQ(presses, 4);
}

TEST_F(ShellControlsGtkTest, OutlineAndIconButtonsShowOnAnAppBarFilledWithThePrimaryColour) {
  // FENWO's light app bar is filled with the primary colour and writes in
  // the page's background colour: the buttons on it must not fill
  // themselves with the colour of their own label and icon.
  customer = std::make_shared<ZQCustomerThemeModel>(ZQCustomerTheme::fenwo);
  const ZQColorScheme fenwo = ZQColorSchemes::forCustomer(ZQCustomerTheme::fenwo, ThemeMode::light);
  ASSERT_NE(rgbOf(fenwo.primary), rgbOf(fenwo.background));
  const std::string glyph = glyphText(ZQIcon::iconData(ZQIcons::logout).codePoint);
  show(ZQAppBar::make({.title = ZQText::nowrap("Bar"),
                       .items = {ZQButton::outline("Back", [] {}), ZQButton::icon(ZQIcons::logout, [] {})}}));
  auto* back = ts::withText<Gtk::Label>(window, "Back");
  auto* icon = ts::withText<Gtk::Label>(window, glyph);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(icon, nullptr);
  // Inside each button, beside its label and its icon: the bar's colour,
  // not the label's.
  const int backMiddle = back->get_allocated_height() / 2;
  EXPECT_TRUE(ts::pumpUntil(
      [&] { return ts::shownAt(*back, back->get_allocated_width() + 6, backMiddle) == rgbOf(fenwo.primary); }))
      << std::hex << ts::shownAt(*back, back->get_allocated_width() + 6, backMiddle);
  const int iconMiddle = icon->get_allocated_height() / 2;
  EXPECT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*icon, -3, iconMiddle) == rgbOf(fenwo.primary); }))
      << std::hex << ts::shownAt(*icon, -3, iconMiddle);
}

TEST_F(ShellControlsGtkTest, TheFieldsTextTakesTheSchemesForegroundInBothModes) {
  auto controller = std::make_shared<ev::TextEditingController>("typed");
  show(ZQTextField::make({.controller = controller}));
  auto entries = ts::find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 1u);
  auto textColour = [&] {
    const Gdk::RGBA c = entries[0]->get_style_context()->get_color(Gtk::STATE_FLAG_NORMAL);
    return rgbOf(Color{c.get_red(), c.get_green(), c.get_blue(), 1});
  };
  EXPECT_TRUE(ts::pumpUntil([&] { return textColour() == rgbOf(scheme.foreground); })) << std::hex << textColour();
  // Dark: the light foreground on the dark field, not the toolkit's dark text.
  dark->toggleMode();
  const ZQColorScheme darkScheme = ZQColorSchemes::forCustomer(ZQCustomerTheme::neutral, ThemeMode::dark);
  EXPECT_TRUE(ts::pumpUntil([&] { return textColour() == rgbOf(darkScheme.foreground); })) << std::hex << textColour();
}

// The field's context menu speaks the application's language, with the
// kit's own texts: in Dutch "Selecteer alles", which selects the whole text.
TEST_F(ShellControlsGtkTest, TheContextMenuOfAFieldSpeaksTheKitsDutch) {
  auto controller = std::make_shared<ev::TextEditingController>("abcdef");
  show(std::make_shared<TavrixTextScope>(lookupTavrixText("nl"),
                                         ZQTextField::make({.controller = controller})));
  auto entries = ts::find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 1u);
  ts::clickAt(*entries[0], 3);
  Gtk::Menu* menu = nullptr;
  ASSERT_TRUE(ts::pumpUntil([&] {
    for (auto* top : Gtk::Window::list_toplevels()) {
      for (auto* shown : ts::find<Gtk::Menu>(*top)) {
        if (shown->get_mapped()) menu = shown;
      }
    }
    return menu != nullptr;
  }));
  std::vector<std::string> labels;
  Gtk::MenuItem* selectAll = nullptr;
  for (Gtk::Widget* child : menu->get_children()) {
    auto* item = dynamic_cast<Gtk::MenuItem*>(child);
    if (item == nullptr || item->get_label().empty()) continue;
    labels.push_back(item->get_label());
    if (item->get_label() == "Selecteer alles") selectAll = item;
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Knippen", "Kopiëren", "Plakken", "Verwijderen", "Selecteer alles",
                                              "Emoji invoegen"}));
  ASSERT_NE(selectAll, nullptr);
  ts::clickAt(*selectAll);
  EXPECT_TRUE(ts::pumpUntil([&] { return controller->selectionStart() == 0 && controller->selectionEnd() == 6; }))
      << controller->selectionStart() << " " << controller->selectionEnd();
}

TEST_F(ShellControlsGtkTest, PasteReplacesTheSelectedTextOfTheField) {
  auto controller = std::make_shared<ev::TextEditingController>("abcdef");
  show(ZQTextField::make({.features = {std::make_shared<ZQInputFeaturePaste>()}, .controller = controller}));
  auto entries = ts::find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 1u);
  // Another program put the text on the clipboard; the user selects "cd".
  Gtk::Clipboard::get()->set_text("XY");
  ts::clickAt(*entries[0]);
  ts::pressKey(window, GDK_KEY_Home);
  for (int i = 0; i < 2; ++i) ts::pressKey(window, GDK_KEY_Right);
  for (int i = 0; i < 2; ++i) ts::pressKey(window, GDK_KEY_Right, GDK_SHIFT_MASK);
  ASSERT_EQ(controller->selectionStart(), 2);
  ASSERT_EQ(controller->selectionEnd(), 4);

  auto buttons = featureButtons();
  ASSERT_EQ(buttons.size(), 1u);
  ts::clickAt(*buttons[0], 1, ts::Point{14, 14});
  EXPECT_TRUE(ts::pumpUntil([&] { return controller->text() == "abXYef"; })) << controller->text();
  EXPECT_EQ(entries[0]->get_text(), "abXYef");
  EXPECT_EQ(controller->selectionStart(), -1);
  EXPECT_EQ(controller->selectionEnd(), -1);
}

TEST_F(ShellControlsGtkTest, PeekShowsOnlyWhileTheFieldHoldsTextAndRevealsItWhileHeld) {
  auto controller = std::make_shared<ev::TextEditingController>();
  std::vector<std::string> submitted;
  show(ZQTextField::make({.obscureText = true,
                          .features = {std::make_shared<ZQInputFeaturePeek>()},
                          .controller = controller,
                          .onSubmitted = [&](const std::string& text) { submitted.push_back(text); }}));
  auto entries = ts::find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 1u);
  Gtk::Entry& entry = *entries[0];
  EXPECT_TRUE(featureButtons().empty());
  EXPECT_FALSE(entry.get_visibility());
  EXPECT_EQ(entry.get_invisible_char(), gunichar(0x2022)) << "the kit's bullet";

  // Typing: the controller follows and the peek button comes.
  ts::clickAt(entry);
  ts::pressKey(window, GDK_KEY_p);
  ts::pressKey(window, GDK_KEY_w);
  EXPECT_EQ(controller->text(), "pw");
  ASSERT_TRUE(ts::pumpUntil([&] { return featureButtons().size() == 1; }));
  ts::pressKey(window, GDK_KEY_Return);
  EXPECT_EQ(submitted, std::vector<std::string>{"pw"});

  // Held: the text shows; let go: it is obscured again.
  Gtk::Widget* peek = featureButtons()[0];
  ts::pressAt(*peek, 14, 14);
  EXPECT_TRUE(ts::pumpUntil([&] { return entry.get_visibility(); }));
  ts::releasePointer();
  EXPECT_TRUE(ts::pumpUntil([&] { return !entry.get_visibility(); }));

  // Emptied: the button goes.
  controller->clear();
  EXPECT_TRUE(ts::pumpUntil([&] { return featureButtons().empty(); }));
}

TEST_F(ShellControlsGtkTest, CopyTakesTheWholeTextWithoutASelectionAndCallsBack) {
  int copied = 0;
  auto controller = std::make_shared<ev::TextEditingController>("secret");
  show(ZQTextField::make({.obscureText = true,
                          .features = {std::make_shared<ZQInputFeatureCopy>([&] { ++copied; })},
                          .controller = controller}));
  Gtk::Clipboard::get()->set_text("before");
  auto buttons = featureButtons();
  ASSERT_EQ(buttons.size(), 1u);
  ts::clickAt(*buttons[0], 1, ts::Point{14, 14});
  EXPECT_TRUE(ts::pumpUntil([&] { return copied == 1; }));
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(), "secret");

  // An empty field copies nothing and does not call back.
  controller->clear();
  ts::pumpPending();
  ts::clickAt(*buttons[0], 1, ts::Point{14, 14});
  ts::pumpPending();
  EXPECT_EQ(copied, 1);
}

TEST_F(ShellControlsGtkTest, TrackClickMovesTheThumbOneThumbLengthAndTheThumbKeepsItsMinimum) {
  std::vector<ev::ViewPtr> lines;
  for (int i = 0; i < 400; ++i) lines.push_back(ev::Text("line " + std::to_string(i)));
  show(ev::SizedBox({.width = 300,
                     .height = 200,
                     .child = ZQScrollContainerV2::make({.child = ev::Column({.children = std::move(lines)})})}));
  // The thumb: 7 wide (the preset at scale 1) and, on this long content, 55 high.
  std::vector<Gtk::Widget*> thumbs;
  ASSERT_TRUE(ts::pumpUntil([&] {
    thumbs = sized(window, 7, 55);
    return thumbs.size() == 1;
  }));
  Gtk::Widget& thumb = *thumbs[0];
  const double top = ts::placeOf(window, thumb).y;

  // A click on the track below the thumb: one thumb length further, in 300 ms.
  ts::clickAt(thumb, 1, ts::Point{3, 120});
  EXPECT_TRUE(ts::pumpUntil([&] { return ts::placeOf(window, thumb).y - top >= 54.5; }))
      << ts::placeOf(window, thumb).y - top;
  ts::pumpTurns(30);
  EXPECT_NEAR(ts::placeOf(window, thumb).y - top, 55, 1);

  // Dragging the thumb back up past the top (in the window's coordinates,
  // which do not move with the thumb).
  const ev::Rect at = ts::placeOf(window, thumb);
  const int x = static_cast<int>(at.x) + 3, y = static_cast<int>(at.y) + 10;
  ts::pressAt(window, x, y);
  ts::pumpTurns(10);
  for (int dy : {-20, -40, -60, -80}) {
    ts::movePointer(window, x, y + dy);
    ts::pumpTurns(10);
  }
  ts::releasePointer();
  EXPECT_TRUE(ts::pumpUntil([&] { return ts::placeOf(window, thumb).y <= top + 0.5; }))
      << ts::placeOf(window, thumb).y - top;
}

// A label longer than its room is shown whole and scrolls sideways (a
// sideways wheel or touch pad); a short one has nothing to scroll.
TEST_F(ShellControlsGtkTest, ALongLabelScrollsSideways) {
  show(ev::Column({.children = {ev::SizedBox({.width = 90, .child = ZQTextExtension::scrollsSideways(ev::Text(
                                                             "Gebruikersinstellingen en rechten"))}),
                                ev::SizedBox({.width = 90, .child = ZQTextExtension::scrollsSideways(ev::Text("Kort"))})},
                   .spacing = 10,
                   .crossAlign = ev::CrossAlign::Start}));
  auto panes = ts::find<Gtk::ScrolledWindow>(window);
  ASSERT_EQ(panes.size(), 2u);
  ASSERT_TRUE(ts::pumpUntil([&] { return panes[0]->get_allocated_width() == 90; }));
  ts::pumpPending();
  Gtk::Label* label = ts::find<Gtk::Label>(*panes[0]).front();
  EXPECT_GT(label->get_allocated_width(), 90) << "shown whole, not cut off";
  EXPECT_EQ(panes[0]->get_allocated_height(), label->get_allocated_height()) << "one line, no bar below it";
  ts::scrollAt(*panes[0], 1, true);
  EXPECT_TRUE(ts::pumpUntil([&] { return panes[0]->get_hadjustment()->get_value() > 0; })) << "it scrolls sideways";
  const auto fitting = panes[1]->get_hadjustment();
  EXPECT_LE(fitting->get_upper(), fitting->get_page_size());
}

TEST_F(ShellControlsGtkTest, ShortContentShowsNoBars) {
  show(ev::SizedBox({.width = 300,
                     .height = 200,
                     .child = ZQScrollContainerV2::make({.child = ev::Text("short")})}));
  ts::pumpTurns(20);
  EXPECT_TRUE(sized(window, 7, 55).empty());
  for (auto* w : ts::find<Gtk::Widget>(window)) {
    EXPECT_FALSE(w->get_mapped() && w->get_allocated_width() == 7) << "a thumb is shown";
  }
}

}  // namespace
}  // namespace tavrix::shell
