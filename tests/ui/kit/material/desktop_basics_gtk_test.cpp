// The desktop kit's buttons, toggle and labels on the screen, clicked as a
// user clicks them.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/support/provide_value.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_dark_mode_toggle_button.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_measure_size.h"
#include "ui/kit/material/zq_outlined_button.h"
#include "ui/kit/material/zq_scroll_container.h"
#include "ui/kit/material/zq_theme_model.h"
#include "ui/kit/material/zq_tooltip.h"
#include "engine/view/palette.h"
#include "tests/engine/view_gtk/real_input.h"

namespace tavrix::material {
namespace {

namespace ev = engine::view;
namespace ts = engine::view::gtk::test_support;
using tavrix::test_support::provide;

// Shared ground for the tests: a window from the base class, and a theme model and a dark mode
// model that a test can read after a click, because the views on the screen share them.
class DesktopBasicsGtkTest : public ts::GtkHost {
 protected:
  // Both models are provided above the material theme, so that the theme and everything in the
  // child can find them. The child is moved in and belongs to the returned view.
  ev::ViewPtr themed(ev::ViewPtr child) {
    return provide(themes, provide(dark, ZQMaterialTheme::make({.child = std::move(child)})));
  }

  // Members are built in this order and destroyed in reverse, so the temporary preferences are in
  // place before the models are made and outlast the fixture's hold on them.
  testing::TemporaryPreferences prefs;
  std::shared_ptr<ZQThemeModel> themes = std::make_shared<ZQThemeModel>(ZQTheme::Default);
  std::shared_ptr<ZQDarkModeModel> dark = std::make_shared<ZQDarkModeModel>();
};

TEST_F(DesktopBasicsGtkTest, ClicksPressEnabledButtonsOnly) {
  // The disabled buttons raise the same counters as the enabled ones. A click that got through to
  // them would therefore show as 2 instead of 1.
  int saved = 0, cancelled = 0;
  open(themed(ev::Column({.children = {
                              ZQFilledButton::make({.onPressed = [&] { ++saved; }, .label = [] { return "Save"; }}),
                              ZQFilledButton::make({.onPressed = [&] { ++saved; }, .label = [] { return "Save later"; }, .disabled = true}),
                              ZQOutlinedButton::make({.onPressed = [&] { ++cancelled; }, .label = [] { return "Cancel"; }}),
                              ZQOutlinedButton::make({.onPressed = [&] { ++cancelled; }, .label = [] { return "Cancel later"; }, .disabled = true}),
                          },
                          .spacing = 8,
                          .crossAlign = ev::CrossAlign::Start})));
  for (const char* text : {"Save", "Save later", "Cancel", "Cancel later"}) {
    auto* label = ts::withText<Gtk::Label>(window, text);
    ASSERT_NE(label, nullptr) << text;
    ts::clickAt(window, *label);
  }
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(cancelled, 1);
}

// The scroll container's button back to the top is hidden at the top: what
// lies under its corner takes clicks (an amount on a brand card in the
// campaigns' amount dialog lies there).
TEST_F(DesktopBasicsGtkTest, TheContentUnderTheScrollContainersCornerTakesClicks) {
  int taps = 0;
  std::vector<ev::ViewPtr> rows;
  // The spacer pushes the 80 wide box to the right edge, into the corner where the button shows
  // once the content is scrolled.
  rows.push_back(ev::Row({.children = {ev::Spacer(),
                                       ev::Gesture({.child = ev::SizedBox({.width = 80, .height = 60, .child = ev::Text("corner")}),
                                                    .onTap = [&] { ++taps; }})}}));
  // Forty lines are far taller than the 200 high view, so there is really something to scroll and
  // the button has a use.
  for (int i = 0; i < 40; ++i) rows.push_back(ev::Text("line " + std::to_string(i)));
  open(themed(ev::SizedBox({.width = 300,
                            .height = 200,
                            .child = ZQScrollContainer::make({.child = ev::Column({.children = std::move(rows)})})})));
  auto* corner = ts::withText<Gtk::Label>(window, "corner");
  ASSERT_NE(corner, nullptr);
  // Under where the button shows (16 from the top and the right, 40 wide).
  const ev::Rect box = ts::placeOf(window, *corner);
  // Measured from the box's left edge, the button's place runs from 80 - 16 - 40 = 24 to 64, so 40
  // across is well inside it, and 44 down is below its top at 16.
  ts::clickAt(window, 1, ts::Point{static_cast<int>(box.x) + 40, static_cast<int>(box.y) + 44});
  ASSERT_TRUE(ts::pumpUntil([&] { return taps == 1; })) << "the click reached the content";
}

TEST_F(DesktopBasicsGtkTest, TheToggleSwitchesTheModeAndTheWindowsColours) {
  open(themed(ev::Column({.children = {ZQDarkModeToggleButton::make(),
                                       ev::DecoratedBox({.color = ZQMaterialPalette::namesOf(ZQMaterialVariant::page).surface,
                                                         .child = ev::SizedBox({.width = 60, .height = 30})})},
                          .crossAlign = ev::CrossAlign::Start})));
  // The views give no handle on their widgets, so the painted box is found by its size. 60 by 30
  // must stay unique in this window, as the last match wins.
  Gtk::Widget* swatch = nullptr;
  for (auto* w : ts::find<Gtk::Widget>(window)) {
    if (w->get_allocated_width() == 60 && w->get_allocated_height() == 30) swatch = w;
  }
  ASSERT_NE(swatch, nullptr);
  // Wait for the first painting before noting the light colour. A value read too early would
  // differ from any later one, and the check for a changed colour would pass without a change of
  // mode.
  ASSERT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*swatch, 2, 2) != 0; }));
  const std::uint32_t light = ts::shownAt(*swatch, 2, 2);
  // The toggle is the first thing in the window: click its middle.
  Gtk::Widget* toggle = nullptr;
  // Here the first match is taken, as 24 by 24 may also be the size of something inside the
  // toggle.
  for (auto* w : ts::find<Gtk::Widget>(window)) {
    if (w->get_allocated_width() == 24 && w->get_allocated_height() == 24) {
      toggle = w;
      break;
    }
  }
  ASSERT_NE(toggle, nullptr);
  ts::clickAt(window, *toggle);
  // The model changes with the click itself, but the colour only once the window has been drawn
  // again, hence the wait that follows.
  EXPECT_EQ(dark->mode(), ThemeMode::dark);
  frame();
  ASSERT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*swatch, 2, 2) != light; }));
  // The toggle found before is clicked again, so the change of colours must have kept its widget.
  ts::clickAt(window, *toggle);
  EXPECT_EQ(dark->mode(), ThemeMode::light);
}

// A tooltip shows after the pointer rests on its child, in the kit's look:
// on the scheme's onSurfaceVariant, with 12 and 8 inside.
TEST_F(DesktopBasicsGtkTest, ATooltipShowsInTheKitsColours) {
  open(themed(ev::Center(ZQTooltip::make({.message = [] { return std::string("Message"); },
                                          .child = ev::SizedBox({.width = 80, .height = 40, .child = ev::Text("hover")})}))));
  Gtk::Label* hover = nullptr;
  // A label that has not been laid out yet has a width of 1, and pointing at it would miss.
  ASSERT_TRUE(ts::pumpUntil([&] {
    for (auto* l : ts::find<Gtk::Label>(window)) {
      if (l->get_text() == "hover" && l->get_allocated_width() > 1) hover = l;
    }
    return hover != nullptr;
  }));
  ts::movePointer(*hover, 5, 5);
  ts::movePointer(*hover, 10, 8);
  Gtk::Window* tip = nullptr;
  ASSERT_TRUE(ts::pumpUntil([&] {
    // GTK shows a tooltip in a toplevel window of its own, so it is looked for among all
    // toplevels, by its type hint, and not inside the test's window.
    for (auto* top : Gtk::Window::list_toplevels()) {
      if (top != &window && top->get_mapped() && top->get_type_hint() == Gdk::WINDOW_TYPE_HINT_TOOLTIP) tip = top;
    }
    return tip != nullptr;
  }));
  auto labels = ts::find<Gtk::Label>(*tip);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->get_text(), "Message");
  // 12 and 8 around the text.
  Gtk::Requisition minimum, natural;
  // The natural size includes the padding, the layout's pixel size is the text alone. The
  // difference is both sides together: 2 x 12 = 24 across and 2 x 8 = 16 down.
  labels[0]->get_preferred_size(minimum, natural);
  const auto layout = labels[0]->get_layout();
  int textWidth = 0, textHeight = 0;
  layout->get_pixel_size(textWidth, textHeight);
  EXPECT_EQ(natural.width - textWidth, 24);
  EXPECT_EQ(natural.height - textHeight, 16);
  // The expected colour is looked up by name in the current palette, so this check follows the
  // theme and holds no fixed value.
  const auto expected = ev::Palette::current().resolve(ZQMaterialPalette::namesOf(ZQMaterialVariant::page).onSurfaceVariant);
  ASSERT_TRUE(expected);
  // Channels run from 0 to 1. The cast cuts off the fraction, so 0.5 is added to round to the
  // nearest step: 0.5 x 255 = 127.5 becomes 128. The result is packed as 0xRRGGBB to match what
  // shownAt gives.
  const std::uint32_t rgb = static_cast<std::uint32_t>(expected->r * 255 + 0.5) << 16 |
                            static_cast<std::uint32_t>(expected->g * 255 + 0.5) << 8 | static_cast<std::uint32_t>(expected->b * 255 + 0.5);
  // The tooltip's window may be drawn a frame after it is shown.
  EXPECT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*labels[0], 6, 3) == rgb; }, std::chrono::seconds(5)))
      << std::hex << ts::shownAt(*labels[0], 6, 3);
}

// A label with a tooltip is drawn green, unless it was given a colour of
// its own (a warning's red).
TEST_F(DesktopBasicsGtkTest, ALabelsOwnColourStandsOverTheTooltipsGreen) {
  ev::TextStyle red;
  red.color = colorFromArgb32(0xFFDC3545);
  red.size = 30;
  ev::TextStyle plain;
  plain.size = 30;
  // Both labels get the same tooltip and text size. Only the style's colour differs, so that alone
  // can explain a different ink.
  auto labelOf = [](const char* text, ev::TextStyle style) {
    return ZQLabel::make({.style = style,
                          .text = [text] { return std::string(text); },
                          .tooltip = [] { return std::string("missing: colour"); }});
  };
  open(themed(ev::Column({.children = {labelOf("WARNED", red), labelOf("TIPPED", plain)},
                          .spacing = 8,
                          .crossAlign = ev::CrossAlign::Start})));
  for (const auto& [text, meant] : {std::pair{"WARNED", 0xDC3545u}, std::pair{"TIPPED", 0x198754u}}) {
    // The search inside the wait sets the label, and the assertion stops the test if none is
    // found, so it can be used below without another check.
    Gtk::Label* label = nullptr;
    ASSERT_TRUE(ts::pumpUntil([&] { return (label = ts::withText<Gtk::Label>(window, text)) != nullptr; })) << text;
    EXPECT_TRUE(ts::pumpUntil([&] { return ts::inkOf(*label) == meant; })) << text << std::hex << ": " << ts::inkOf(*label);
  }
}

TEST_F(DesktopBasicsGtkTest, TableCellsShowOneShortenedLine) {
  // One character more than a table cell keeps: 65 become the first 64 and three dots. A text of
  // 64 would not show the cut.
  const std::string text(65, 'x');
  // The second label's text is itself a colour, which brings up the swatch looked for below; the
  // short form #F00 stands for FF0000.
  open(themed(ev::Column({.children = {ZQLabel::make({.text = [text] { return text; }, .viewType = ViewType::table, .width = 700}),
                                       ZQLabel::make({.text = [] { return "#F00"; }})},
                          .crossAlign = ev::CrossAlign::Start})));
  auto* label = ts::withText<Gtk::Label>(window, std::string(64, 'x') + "...");
  ASSERT_NE(label, nullptr);
  // Besides the cut by length, the label must shorten what does not fit its width, at the end of
  // the line.
  EXPECT_EQ(label->get_ellipsize(), Pango::ELLIPSIZE_END);
  // The swatch: red inside its black border.
  Gtk::Widget* swatch = nullptr;
  for (auto* w : ts::find<Gtk::Widget>(window)) {
    if (w->get_allocated_width() == 18 && w->get_allocated_height() == 18) swatch = w;
  }
  ASSERT_NE(swatch, nullptr);
  // The middle of the 18 by 18 swatch shows the fill, and its leftmost column, at half height, the
  // border.
  ASSERT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*swatch, 9, 9) == 0xFF0000u; }));
  EXPECT_EQ(ts::shownAt(*swatch, 0, 9), 0x000000u);
}

TEST_F(DesktopBasicsGtkTest, MeasuredChildrenReportTheirSizeOncePerChangeWithoutBeingPainted) {
  std::vector<std::optional<ev::Size>> reported;
  // Aligning to the top left lets the child keep its own size; stretched to the window, it would
  // report the same size for each width. Without a child the measuring view stays in place and
  // gets null.
  auto measured = [&](double width, bool withChild = true) {
    return ev::Align({.x = 0,
                      .y = 0,
                      .child = ZQMeasureSize::make({.onChange = [&](std::optional<ev::Size> size) { reported.push_back(size); },
                                                    .child = withChild ? ev::SizedBox({.width = width, .height = 30,
                                                                                       .child = ev::Text("measured")})
                                                                       : nullptr})});
  };
  open(measured(120));
  ASSERT_TRUE(ts::pumpUntil([&] { return !reported.empty(); }));
  EXPECT_EQ(reported, (std::vector<std::optional<ev::Size>>{ev::Size{120, 30}}));
  // Laid out, not painted.
  auto* label = ts::withText<Gtk::Label>(window, "measured");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->get_mapped());
  // The point 600, 400 is far from the small child and shows the bare window. The same colour at
  // the label means nothing was drawn there, although it is mapped.
  EXPECT_EQ(ts::shownAt(*label, 2, 2), ts::shownAt(window, 600, 400));

  // The same size again is not reported; a new one is, after its frame.
  host.setView(measured(120));
  frame();
  host.setView(measured(80));
  frame();
  ASSERT_TRUE(ts::pumpUntil([&] { return reported.size() == 2; }));
  EXPECT_EQ(reported.back(), (ev::Size{80, 30}));

  // A child that goes is reported once as having no size.
  host.setView(measured(80, false));
  frame();
  ASSERT_TRUE(ts::pumpUntil([&] { return reported.size() == 3; }));
  EXPECT_EQ(reported.back(), std::nullopt);
  // Further turns of the main loop give a late or repeated report the time to arrive before the
  // final count.
  ts::pumpTurns(20);
  EXPECT_EQ(reported.size(), 3u);
}

}  // namespace
}  // namespace tavrix::material
