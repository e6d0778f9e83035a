// The desktop kit's basic components on the recording back end: how the value
// label reads and shows its text, and how the buttons and the dark-mode
// toggle behave.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/extensions/color_extension.h"
#include "core/reactive/navigator_key.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/default_text_style.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/recording_backend.h"
#include "tests/ui/kit/material/kit_view_test_support.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_dark_mode_toggle_button.h"
#include "ui/kit/material/zq_delayed_builder.h"
#include "ui/kit/material/zq_disabled.h"
#include "ui/kit/material/zq_filled_button.h"
#include "ui/kit/material/zq_border_container.h"
#include "ui/kit/material/zq_icon_button.h"
#include "ui/kit/material/zq_inverse_icon_text_colors.h"
#include "ui/kit/material/zq_label.h"
#include "ui/kit/material/zq_label_text.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_outlined_button.h"
#include "ui/kit/material/zq_theme_model.h"

namespace tavrix::material {
namespace {

namespace ev = engine::view;
namespace lt = label_text;

// A table cell keeps 64 characters, so these two texts stand on either side of the cut: 64 pass
// whole, and 65 lose the last one and get three dots.
const std::string k64(64, 'x');
const std::string k65 = k64 + "y";

// A code is a hash and either six digits or three, each of which is doubled: #F00 becomes FF 00
// 00, and the alpha FF is put in front. Both letter cases count as digits. Four or seven digits, a
// missing hash, a letter past F and an empty text give no colour.
TEST(LabelTextTest, ColourCodesNameTheirColour) {
  struct Case {
    std::string text;
    std::optional<std::uint32_t> argb;
  } cases[] = {{"#FF0000", 0xFFFF0000}, {"#F00", 0xFFFF0000},   {"#0a0B0c", 0xFF0A0B0C}, {"#FF00", std::nullopt},
               {"FF0000", std::nullopt}, {"#GG0000", std::nullopt}, {"#FF00000", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) {
    auto color = lt::hexColor(c.text);
    // Stops the whole test at the first mismatch, because c.argb is read below whenever a colour
    // came back and may only be read when it holds one.
    ASSERT_EQ(color.has_value(), c.argb.has_value()) << c.text;
    if (color) {
      EXPECT_EQ(ColorExtension::toHex(*color), ColorExtension::toHex(colorFromArgb32(*c.argb))) << c.text;
    }
  }
}

TEST(LabelTextTest, CellTextsAreShortenedAndHyphenated) {
  struct Case {
    std::string text;
    ViewType viewType;
    std::string shown;
  } cases[] = {
      {k65, ViewType::table, k64 + "..."},
      {k64, ViewType::table, k64},
      // Tiles and grid cells are not cut by the label (they hyphenate); they
      // show one fading line.
      {k65, ViewType::tile, k65},
      {k65, ViewType::grid, k65},
      {"sub--title", ViewType::tile, "sub\u00ADtitle"},
      {"sub--title", ViewType::grid, "sub\u00ADtitle"},
      {"sub--title", ViewType::table, "sub--title"},
      {"--", ViewType::tile, "--"},
      {R"({"a":1,"b":"c"})", ViewType::table, R"({"a": 1, "b": "c"})"},
      {R"(["x","y"])", ViewType::tile, R"(["x", "y"])"},
      // Not JSON after all: a plain text.
      {"{not json}", ViewType::table, "{not json}"},
  };
  // The JSON cases get a space after each colon and comma, in a table as well as in a tile. In the
  // tile and grid cases the soft hyphen U+00AD replaces the two dashes inside a text, but not
  // where they are the whole text; the table keeps them.
  for (const auto& c : cases) EXPECT_EQ(lt::transformText(c.text, c.viewType), c.shown) << c.text;
}

TEST(LabelTextTest, CellLengthCountsCharactersAsUsersSeeThem) {
  // 65 two-byte letters: cut after 64 letters, not 64 bytes.
  std::string umlauts;
  // Each letter takes two bytes in UTF-8, so the text has 130 bytes, and the 128 kept below are
  // exactly 64 letters. A cut by bytes would keep 32.
  for (int i = 0; i < 65; ++i) umlauts += "\u00E4";
  const std::string shown = lt::transformText(umlauts, ViewType::table);
  EXPECT_EQ(shown, umlauts.substr(0, 128) + "...");
}

// The result is a map in each case here: a list goes under the key array, and a text that can't be
// parsed goes whole under error, so that nothing of it is lost.
TEST(LabelTextTest, JsonBecomesAMap) {
  auto array = lt::toJsonObject(R"([1,2])");
  ASSERT_TRUE(array->contains("array"));
  EXPECT_TRUE(array->get("array").isList());
  EXPECT_EQ(lt::toJsonObject(R"({"a":1})")->get("a"), Value(std::int64_t{1}));
  EXPECT_EQ(lt::toJsonObject("{broken")->get("error"), Value("{broken"));
  // A line holds its depth, its key, its value and whether it has a value. The walk goes down
  // before it goes on: a at 0, b at 1, the list item [0] at 2 with true, then c back at 0.
  EXPECT_EQ(lt::jsonTreeLines(*lt::toJsonObject(R"({"a":{"b":[true]},"c":"d"})")),
            (std::vector<lt::JsonTreeLine>{{0, "a"}, {1, "b"}, {2, "[0]", "true", true}, {0, "c", "d", true}}));
  // A text of several lines (a delivery address) keeps its lines; a number
  // and an empty text are values all the same.
  EXPECT_EQ(lt::jsonTreeLines(*lt::toJsonObject(R"({"e":"","n":2,"value":"Filiaal 0412\nMarktstraat 1"})")),
            (std::vector<lt::JsonTreeLine>{
                {0, "e", "", true}, {0, "n", "2", true}, {0, "value", "Filiaal 0412\nMarktstraat 1", true}}));
}

TEST(LabelTextTest, TooltipsShowWhenTheySayMore) {
  struct Case {
    std::string tooltip, label;
    bool shown;
  } cases[] = {{"--", "x", false},       {"--.", "x", false},        {"   ", "x", false}, {"", "x", false},
               {"Name", "NAME", false}, {"Full name", "Name", true}, {"x", "", true}};
  // Dashes, with or without a full stop, and blanks count as no tooltip. A tooltip that differs
  // from the label in letter case alone adds nothing, while one beside an empty label is worth
  // showing.
  for (const auto& c : cases) EXPECT_EQ(lt::isTooltipWorthShowing(c.tooltip, c.label), c.shown) << c.tooltip;
}

class DesktopBasicsViewTest : public testing::KitViewTest {
 protected:
  // The opacities that dim what is shown (1 is not dimmed).
  std::vector<double> dims() {
    // One entry for each layer that dims, so {0.5} means dimmed once, and a button that dimmed
    // itself again within a disabled region would give {0.5, 0.5}.
    std::vector<double> out;
    for (const auto* o : all<ev::OpacityView>()) {
      if (o->params.opacity < 1) out.push_back(o->params.opacity);
    }
    return out;
  }

  testing::TemporaryPreferences prefs;
};

// Sets the text and the view type over whatever more holds. The text is captured by value, since
// the label may ask for it after this function has returned.
ev::ViewPtr label(std::string text, ViewType viewType, ZQLabelParams more = {}) {
  more.text = [text] { return text; };
  more.viewType = viewType;
  return ZQLabel::make(std::move(more));
}

TEST_F(DesktopBasicsViewTest, ColourCodeShowsASwatchInFormTileAndTable) {
  for (ViewType type : {ViewType::form, ViewType::tile, ViewType::table, ViewType::grid}) {
    pump(label("#F00", type));
    bool swatch = false;
    for (const auto* box : all<ev::DecoratedBoxView>()) {
      // The swatch is known by its red fill and its border of 2 together. The fill is optional, so
      // it is tested before it is read.
      if (box->params.color && box->params.color->color() == ev::Color{1, 0, 0, 1} && box->params.borderWidth == 2) {
        swatch = true;
      }
    }
    EXPECT_TRUE(swatch) << static_cast<int>(type);
    EXPECT_TRUE(texts().empty()) << static_cast<int>(type);
  }
  pump(label("#FF00", ViewType::form));
  EXPECT_EQ(texts(), std::vector<std::string>{"#FF00"});
}

TEST_F(DesktopBasicsViewTest, TableCellShowsSixtyFourCharactersAndDotsOnOneLine) {
  pump(label(k65, ViewType::table, {.width = 120}));
  auto shown = all<ev::TextView>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->params.text, k64 + "...");
  EXPECT_FALSE(shown[0]->params.wrap);
  EXPECT_EQ(shown[0]->params.maxLines, 1);
  bool sized = false;
  for (const auto* box : all<ev::SizedBoxView>()) sized |= box->params.width == std::optional<double>(120);
  EXPECT_TRUE(sized);
}

TEST_F(DesktopBasicsViewTest, ViewTypesPlaceTheLabel) {
  pump(label("tile", ViewType::tile));
  bool tileWidth = false;
  for (const auto* box : all<ev::SizedBoxView>()) tileWidth |= box->params.width == std::optional<double>(220);
  EXPECT_TRUE(tileWidth);
  for (ViewType type : {ViewType::list, ViewType::orderLine}) {
    pump(label("not here", type));
    EXPECT_TRUE(texts().empty());
  }
  pump(label("hidden", ViewType::form, {.hidden = true}));
  EXPECT_TRUE(texts().empty());
  pump(label("shout", ViewType::form, {.upperCase = true}));
  EXPECT_EQ(texts(), std::vector<std::string>{"SHOUT"});
  // A JSON text as a tree, a text beside its key as it stands.
  pump(label(R"(["a"])", ViewType::form));
  // The list is wrapped under the key array, which becomes the heading; the item's key with its
  // colon and its value are two separate texts.
  EXPECT_EQ(texts(), (std::vector<std::string>{"array", "[0]: ", "a"}));
}

TEST_F(DesktopBasicsViewTest, TooltipTurnsTheLabelGreenUnlessItHasAColourOfItsOwn) {
  pump(label("Name", ViewType::form, {.tooltip = [] { return "The customer's name"; }}));
  auto text = all<ev::TextView>();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0]->params.style.color->color(), colorFromArgb32(0xFF198754));
  ASSERT_EQ(all<ev::TooltipView>().size(), 1u);
  // A colour the label is given (a red warning) stands over the tooltip's green.
  pump(label("Name", ViewType::form, {.style = ev::TextStyle{.color = ev::Color{0, 0, 1, 1}},
                                      .tooltip = [] { return "The customer's name"; }}));
  // Gathered again after the pump, because the vector holds bare pointers to the views of the
  // earlier one.
  text = all<ev::TextView>();
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0]->params.style.color->color(), (ev::Color{0, 0, 1, 1}));
  ASSERT_EQ(all<ev::TooltipView>().size(), 1u);
  EXPECT_EQ(all<ev::TooltipView>()[0]->params.message, "The customer's name");

  pump(label("Name", ViewType::form, {.style = ev::TextStyle{.color = ev::Color{0, 0, 1, 1}},
                                      .tooltip = [] { return "name"; }}));
  EXPECT_EQ(all<ev::TextView>()[0]->params.style.color->color(), (ev::Color{0, 0, 1, 1}));
  EXPECT_TRUE(all<ev::TooltipView>().empty());
}

// The press handlers of the gestures shown.
std::vector<std::function<void()>> taps(const std::vector<const ev::GestureView*>& gestures) {
  // The handlers are copied out before the caller runs any, so a tap that changes the tree doesn't
  // pull away the gestures still to be read. An entry is empty where a gesture has no tap handler.
  std::vector<std::function<void()>> out;
  for (const auto* g : gestures) out.push_back(g->params.onTap);
  return out;
}

TEST_F(DesktopBasicsViewTest, DisabledButtonsAreDimmedOnceAndCannotBePressed) {
  int presses = 0;
  auto press = [&] { ++presses; };
  // Each entry makes a new button from the disabled flag, so one body below can check all three
  // kinds. They share the counter presses through press.
  const std::vector<std::pair<std::string, std::function<ev::ViewPtr(bool)>>> buttons = {
      {"filled", [&](bool d) { return ZQFilledButton::make({.onPressed = press, .label = [] { return "Go"; }, .disabled = d}); }},
      {"outlined", [&](bool d) { return ZQOutlinedButton::make({.onPressed = press, .label = [] { return "Go"; }, .disabled = d}); }},
      {"icon", [&](bool d) { return ZQIconButton::make({.onPressed = press, .icon = ZQIcons::close, .disabled = d}); }},
  };
  for (const auto& [name, make] : buttons) {
    // Inside a disabled region already: still dimmed once.
    pump(ZQDisabled::make({.disabled = true, .child = make(true)}));
    EXPECT_EQ(dims(), std::vector<double>{0.5}) << name;
    pump(make(true));
    EXPECT_EQ(dims(), std::vector<double>{0.5}) << name;
    for (auto& tap : taps(all<ev::GestureView>())) {
      // A disabled button may leave its handler out or give one that does nothing; both pass, as
      // long as the count stays 0.
      if (tap) tap();
    }
    for (const auto* c : all<ev::CursorView>()) EXPECT_EQ(c->params.shape, ev::CursorShape::Default) << name;
    EXPECT_EQ(presses, 0) << name;

    pump(make(false));
    EXPECT_TRUE(dims().empty()) << name;
    for (auto& tap : taps(all<ev::GestureView>())) {
      if (tap) tap();
    }
    EXPECT_EQ(presses, 1) << name;
    presses = 0;
  }
}

TEST_F(DesktopBasicsViewTest, ButtonsShowIconsAndTooltipsAsTheThemeSays) {
  // The customer themes with a button record show no icon beside a label.
  auto themes = std::make_shared<ZQThemeModel>(ZQTheme::QO);
  auto themed = [&](ev::ViewPtr child) {
    return ZQProvider<ZQThemeModel>::make({.create = [themes](ev::BuildContext&) { return themes; },
                                           .child = ZQMaterialTheme::make({.child = std::move(child)})});
  };
  // The icon is a painted drawing.
  auto icons = [&] { return backend.host().findAll<ev::PaintView>().size(); };
  pump(themed(ZQFilledButton::make({.icon = ZQIcons::save, .label = [] { return "Save"; }})));
  EXPECT_EQ(icons(), 0u);
  EXPECT_EQ(texts(), std::vector<std::string>{"Save"});
  // With an empty label the icon shows even under this theme; otherwise the button would be blank.
  pump(themed(ZQFilledButton::make({.icon = ZQIcons::save, .label = [] { return ""; }})));
  EXPECT_EQ(icons(), 1u);
  // Without the theme's button record, icons always show.
  pump(ZQFilledButton::make({.icon = ZQIcons::save, .label = [] { return "Save"; }}));
  EXPECT_EQ(icons(), 1u);

  pump(ZQOutlinedButton::make({.label = [] { return "Same"; }, .tooltip = [] { return "Same"; }}));
  EXPECT_TRUE(all<ev::TooltipView>().empty());
  pump(ZQIconButton::make({.icon = ZQIcons::close, .tooltip = [] { return "Close"; }}));
  ASSERT_EQ(all<ev::TooltipView>().size(), 1u);
  EXPECT_EQ(all<ev::TooltipView>()[0]->params.message, "Close");
}

TEST_F(DesktopBasicsViewTest, DarkModeToggleSwitchesTheMode) {
  auto model = std::make_shared<ZQDarkModeModel>();
  pump(ZQProvider<ZQDarkModeModel>::make({.create = [model](ev::BuildContext&) { return model; },
                                          .child = ZQDarkModeToggleButton::make()}));
  // The moon, then the sun: another drawing in the same painted area.
  auto drawings = [&] { return backend.host().findAll<ev::PaintView>().front()->updates(); };
  const int moon = drawings();
  for (auto& tap : taps(all<ev::GestureView>())) tap();
  EXPECT_EQ(model->mode(), ThemeMode::dark);
  // The mode has changed already at the tap; the queued work and then a frame bring the view up to
  // it.
  time.scheduler.runUntilIdle();
  owner.drawFrame();
  EXPECT_GT(drawings(), moon);
  EXPECT_EQ(prefs.store->getString("theme.mode"), std::optional<std::string>("dark"));
  for (auto& tap : taps(all<ev::GestureView>())) tap();
  EXPECT_EQ(model->mode(), ThemeMode::light);
}

TEST_F(DesktopBasicsViewTest, InverseColoursFollowTheThemesBrightness) {
  auto themes = std::make_shared<ZQThemeModel>(ZQTheme::Default);
  auto dark = std::make_shared<ZQDarkModeModel>();
  // Pumps the whole tree anew at each call, with both models kept outside it, so a second call
  // shows what a change of the mode does to the same theme.
  auto ink = [&] {
    pump(ZQProvider<ZQThemeModel>::make(
        {.create = [themes](ev::BuildContext&) { return themes; },
         .child = ZQProvider<ZQDarkModeModel>::make(
             {.create = [dark](ev::BuildContext&) { return dark; },
              .child = ZQMaterialTheme::make({.child = ZQInverseIconTextColors::make({.child = ev::Text("x")})})})}));
    // The innermost text style is the inverse one.
    return all<ev::TextStyleBoxView>().back()->style.color->color();
  };
  // Black at DD, which is 221 of 255 or about 87% opaque, in the light mode; after the toggle
  // white at B3, which is 179 of 255 or about 70%.
  EXPECT_EQ(ink(), colorFromArgb32(0xDD000000));
  dark->toggleMode();
  EXPECT_EQ(ink(), colorFromArgb32(0xB3FFFFFF));
}

TEST_F(DesktopBasicsViewTest, BorderContainerPutsItsTitleOnTheOutline) {
  pump(ZQBorderContainer::make({.title = [] { return "Address"; }, .child = ev::Text("street")}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"street", "Address"}));
  bool outline = false;
  // Radius and border width must match on the same box; a rounded one and an outlined one apart
  // don't count.
  for (const auto* box : all<ev::DecoratedBoxView>()) outline |= box->params.radius == 5 && box->params.borderWidth == 1;
  EXPECT_TRUE(outline);
}

}  // namespace
}  // namespace tavrix::material

namespace tavrix::material {
namespace {

// A delayed builder under the root navigator, or (withNavigator false)
// without one; builds counts the builder's calls.
engine::view::ViewPtr delayed(bool withNavigator, int* builds, std::string text, int delay = 100) {
  namespace ev = engine::view;
  // The builder gets the counter as a pointer, so the caller's variable has to outlive the view
  // tree's use of it, while the text is copied.
  ev::ViewPtr content = ZQDelayedBuilder::make({.builder =
                                                    [builds, text](ev::BuildContext&) {
                                                      ++*builds;
                                                      return ev::Text(text);
                                                    },
                                                .placeholder = ev::Text("waiting"),
                                                .delay = delay});
  if (!withNavigator) return content;
  // A plain builder that carries the navigator's key stands for the root navigator here, which is
  // enough for the delayed builder to find it.
  return ev::Builder({.key = navigatorKey(), .builder = [content](ev::BuildContext&) { return content; }});
}

TEST_F(DesktopBasicsViewTest, ADelayedBuilderShowsItsPlaceholderUntilTheDelayThenBuildsOnce) {
  int builds = 0;
  pump(delayed(true, &builds, "content"));
  EXPECT_EQ(texts(), std::vector<std::string>{"waiting"});
  // One millisecond short of the default 100, then the last one: the content must appear at 100,
  // neither earlier nor later.
  advance(std::chrono::milliseconds(99));
  EXPECT_EQ(texts(), std::vector<std::string>{"waiting"});
  advance(std::chrono::milliseconds(1));
  EXPECT_EQ(texts(), std::vector<std::string>{"content"});
  EXPECT_EQ(builds, 1);

  // Another builder or delay later does not build again.
  pump(delayed(true, &builds, "other", 10));
  // Past both the new delay of 10 and the old one of 100, so a second build would have shown by
  // now.
  advance(std::chrono::milliseconds(200));
  EXPECT_EQ(texts(), std::vector<std::string>{"content"});
  EXPECT_EQ(builds, 1);
}

TEST_F(DesktopBasicsViewTest, ADelayedBuilderWithoutARootNavigatorKeepsItsPlaceholder) {
  int builds = 0;
  pump(delayed(false, &builds, "content"));
  advance(std::chrono::milliseconds(500));
  EXPECT_EQ(texts(), std::vector<std::string>{"waiting"});
  EXPECT_EQ(builds, 0);
}

}  // namespace
}  // namespace tavrix::material
