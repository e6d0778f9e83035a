// Styled text, the log viewer, the scroll container's button and the kit's
// animated indicators, headless on virtual time.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/reactive/zq_log_viewer_store.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/animation.h"
#include "engine/view/basic_views.h"
#include "engine/view/build_owner.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/recording_backend.h"
#include "engine/view/rich_text.h"
#include "tests/ui/kit/material/kit_view_test_support.h"
#include "ui/kit/material/animated_graph.h"
#include "ui/kit/material/text_styled.h"
#include "ui/kit/material/zq_animation_wrapper.h"
#include "ui/kit/material/zq_empty_list_animation.h"
#include "ui/kit/material/zq_kit_colors.h"
#include "ui/kit/material/zq_log_viewer.h"
#include "ui/kit/material/zq_rotating_icon_button.h"
#include "ui/kit/material/zq_scroll_container.h"
#include "ui/kit/material/zq_scroll_to_top_prompt.h"
#include "ui/kit/material/zq_spinner.h"

namespace tavrix::material {
namespace {

namespace ev = engine::view;
using std::chrono::milliseconds;

// ---- Styled text ----

struct StyledRun {
  std::string text;
  int weight = 0;
  bool italic = false;
  bool underline = false;
  std::optional<std::uint32_t> color{};  // none: the base colour
  std::string link{};
  bool operator==(const StyledRun&) const = default;
};

// GoogleTest prints a run through this when a comparison fails. The colour comes out as a decimal
// number, so 0xFFFF5252 reads c4294922834.
std::ostream& operator<<(std::ostream& out, const StyledRun& r) {
  return out << "{\"" << r.text << "\" w" << r.weight << (r.italic ? " i" : "") << (r.underline ? " u" : "")
             << (r.color ? " c" + std::to_string(*r.color) : "") << (r.link.empty() ? "" : " ->" + r.link) << "}";
}

std::uint32_t argbOf(const ev::Color& c) {
  // Rounds, because a channel stored as a fraction can come back from the multiplication just
  // under its whole number, and a plain cast would make it one less. The result is unsigned, so
  // that 255 can be shifted left by 24 bits without overflow.
  auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
  return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Takes styled by reference, since it remembers open tags from one text to the next. A span in the
// base colour is reported without a colour, so the cases need to name just the colours that tags
// set.
std::vector<StyledRun> runs(TextStyled& styled, std::string_view text) {
  const std::uint32_t base = argbOf(TextStyled::baseStyle().color->color());
  std::vector<StyledRun> out;
  for (const auto& span : styled.spans(text)) {
    const std::uint32_t color = argbOf(span.style.color->color());
    out.push_back({span.text, span.style.weight, span.style.italic, span.style.underline,
                   color == base ? std::nullopt : std::optional(color), span.link});
  }
  return out;
}

TEST(TextStyledTest, TagsBecomeStyledSpans) {
  struct Case {
    std::string text;
    std::vector<StyledRun> spans;
  } cases[] = {
      {"[b][i]x[/b]y[/i]z", {{"x", 700, true}, {"y", 0, true}, {"z"}}},
      {"a [b]b[/b] c", {{"a "}, {"b", 700}, {" c"}}},
      {"plain text", {{"plain text"}}},
      {"[color=redAccent][b]name[/b][/color]", {{"name", 700, false, false, 0xFFFF5252}}},
      {"[color=0xFF00FF00]g[/color]", {{"g", 0, false, false, 0xFF00FF00}}},
      {"[color=12345]hidden[/color]", {{"hidden", 0, false, false, 12345}}},
      // The inner colour is ignored; the inner closing tag ends the colour.
      {"[color=red]a[color=blue]b[/color]c[/color]", {{"a", 0, false, false, 0xFFF44336}, {"b", 0, false, false, 0xFFF44336}, {"c"}}},
      {"[u]u[/u][a=https://x.org]link[/a]", {{"u", 0, false, true}, {"link", 0, false, true, 0xFF2196F3, "https://x.org"}}},
      // A colour opened after a link colours the link.
      {"[a=l][color=green]x[/color][/a]", {{"x", 0, false, true, 0xFF4CAF50, "l"}}},
      // Not tags: they stay in the text.
      {"[B]x [colour=red]y [|] [colorred]z", {{"[B]x [colour=red]y [|] [colorred]z"}}},
      // A colour that is no colour colours nothing; a stray closing tag is dropped.
      {"[color=nocolour]a[/color][/b]b", {{"a"}, {"b"}}},
      {"[b][/b]", {}},
  };
  // In the first case bold and italic end independently of their nesting: [/b] leaves y italic. In
  // the nested colour case the first [/color] ends red, so c has the base colour and the last
  // [/color] is dropped. 12345 is 0x00003039, with an alpha of 0, which is why that text is
  // hidden.
  for (const auto& c : cases) {
    // New for each case, or a tag left open by one would style the next.
    TextStyled styled;
    EXPECT_EQ(runs(styled, c.text), c.spans) << c.text;
  }
}

TEST(TextStyledTest, OpenTagsCarryOverToTheNextText) {
  TextStyled styled;
  // The [b] stays open when this text ends, and the text below starts bold until its [/b]. The
  // order of the two calls matters.
  EXPECT_EQ(runs(styled, "[b]start"), (std::vector<StyledRun>{{"start", 700}}));
  EXPECT_EQ(runs(styled, "more[/b] end"), (std::vector<StyledRun>{{"more", 700}, {" end"}}));
}

TEST(TextStyledTest, ColourNamesAndNumbers) {
  EXPECT_EQ(argbOf(*TextStyled::colorOf("black54")), 0x8A000000u);
  EXPECT_EQ(argbOf(*TextStyled::colorOf("transparent")), 0u);
  EXPECT_EQ(argbOf(*TextStyled::colorOf("tealAccent")), 0xFF64FFDAu);
  EXPECT_FALSE(TextStyled::colorOf("deepOrange"));
  EXPECT_FALSE(TextStyled::colorOf("0x"));
  EXPECT_FALSE(TextStyled::colorOf("12a"));
  // A number is a colour only as 32 bits: no sign, no wrap past them.
  struct Case {
    const char* text;
    std::optional<std::uint32_t> argb;
  } cases[] = {{"12345", 12345u},
               {"0xFF00FF00", 0xFF00FF00u},
               {"4294967295", 0xFFFFFFFFu},
               {"0xffffffff", 0xFFFFFFFFu},
               {"", std::nullopt},
               {"--", std::nullopt},
               {"-1", std::nullopt},
               {"-0x10", std::nullopt},
               {"4294967296", std::nullopt},
               {"0x1FF00FF00", std::nullopt},
               {"99999999999999999999", std::nullopt},
               {"0xFF00FF00 and more", std::nullopt}};
  // 4294967295 is the largest 32-bit number, and one more gives no colour. 0x1FF00FF00 cut to 32
  // bits would pass for 0xFF00FF00, and the run of nines is too long even for 64 bits.
  for (const auto& c : cases) {
    const auto color = TextStyled::colorOf(c.text);
    EXPECT_EQ(color ? std::optional<std::uint32_t>(argbOf(*color)) : std::nullopt, c.argb) << c.text;
  }
}

// ---- The scroll container's button ----

TEST(ScrollToTopPromptTest, FollowsTheUsersScrolling) {
  struct Step {
    double offset;
    bool visible;
  };
  // Going up 250, from 1000 to 750, shows the button, and going up 150 doesn't. The way counts
  // from the last turning point: in the last case 2100 to 1850 is 250, though 1850 is just 150
  // above the start at 2000. Going down 100, from 1700 to 1800, keeps the button, while reaching
  // 2100 hides it.
  const std::vector<std::pair<std::string, std::vector<Step>>> cases = {
      {"back up far from the top", {{1000, false}, {750, true}, {1000, false}}},
      {"up but ending near the top", {{600, false}, {350, false}}},
      {"up by less than 200", {{1000, false}, {850, false}}},
      {"shown, then near the top", {{1000, false}, {700, true}, {600, true}, {150, false}}},
      {"a second upward stretch", {{2000, false}, {1700, true}, {1800, true}, {2100, false}, {1850, true}}},
  };
  for (const auto& [name, steps] : cases) {
    // Keeps what it saw of earlier offsets, so each case needs its own and the steps must run in
    // order.
    ZQScrollToTopPrompt prompt;
    for (const auto& step : steps) {
      prompt.onScroll(step.offset);
      EXPECT_EQ(prompt.visible(), step.visible) << name << " at " << step.offset;
    }
  }
}

// ---- Views on virtual time ----

class IndicatorViewTest : public testing::KitViewTest {
 protected:
  // The controller of the first scroll view shown.
  std::shared_ptr<ev::ScrollController> scrollOf() {
    auto views = all<ev::ScrollPaneView>();
    return views.empty() ? nullptr : views.front()->params.controller;
  }
};

TEST_F(IndicatorViewTest, LogViewerShowsTheNewestRecordsAndScrollsOnceAfterABurst) {
  auto store = std::make_shared<ZQLogViewerStore>();
  for (int i = 1; i <= 150; ++i) store->actions().add.call(ZQLogInfo("line " + std::to_string(i)));
  time.scheduler.runUntilIdle();
  pump(ZQLogViewer::make({.store = store, .maximum = 100}));
  auto shown = texts();
  ASSERT_EQ(shown.size(), 100u);
  // Of 150 records the last 100 stay, so the first one shown is 150 - 100 + 1 = 51.
  EXPECT_EQ(shown.front(), "line 51");
  EXPECT_EQ(shown.back(), "line 150");

  // The scroll view below the viewer, its content 5,000 pixels too long.
  auto scroll = scrollOf();
  ASSERT_NE(scroll, nullptr);
  // Nothing lays out real content here, so the test reports the offset and the length that can be
  // scrolled, and the callback below plays the scroll view: it notes each jump and reports the new
  // position back.
  scroll->setPosition(0, 5000);
  std::vector<double> jumps;
  scroll->attach(this, [&](double offset) {
    jumps.push_back(offset);
    scroll->setPosition(offset, 5000);
  });

  // Twenty records within 100 ms: one scroll, 150 + 50 ms after the last.
  for (int i = 0; i < 20; ++i) {
    store->actions().add.call(ZQLogInfo("burst " + std::to_string(i)));
    advance(milliseconds(5));
  }
  EXPECT_EQ(texts().back(), "burst 19");
  EXPECT_EQ(texts().size(), 100u);
  // 5 ms have passed since the last record, so this makes 195, just short of 200; the next 15 make
  // 210.
  advance(milliseconds(190));
  EXPECT_TRUE(jumps.empty());
  advance(milliseconds(15));
  EXPECT_EQ(jumps, std::vector<double>{5000});
  advance(milliseconds(1000));
  EXPECT_EQ(jumps.size(), 1u);
  // The callback holds references to locals of this test, and the views live on in the fixture, so
  // it has to go before the test returns.
  scroll->detach(this);

  store->actions().clear.call();
  time.scheduler.runUntilIdle();
  owner.drawFrame();
  EXPECT_TRUE(texts().empty());
}

TEST_F(IndicatorViewTest, LogViewerWithoutMaximumShowsAllAndStaysWhereItIs) {
  auto store = std::make_shared<ZQLogViewerStore>();
  for (int i = 1; i <= 150; ++i) store->actions().add.call(ZQLogInfo("line " + std::to_string(i)));
  time.scheduler.runUntilIdle();
  pump(ZQLogViewer::make({.store = store}));
  EXPECT_EQ(texts().size(), 150u);
  auto scroll = scrollOf();
  int jumps = 0;
  scroll->attach(this, [&](double) { ++jumps; });
  store->actions().add.call(ZQLogInfo("one more"));
  // Far past the 200 ms after which the viewer with a maximum scrolls, so a jump would have been
  // counted.
  advance(milliseconds(1000));
  EXPECT_EQ(texts().size(), 151u);
  EXPECT_EQ(jumps, 0);
  scroll->detach(this);
}

TEST_F(IndicatorViewTest, LogRecordsTakeTheirSeverityColourAndWeight) {
  const ZQMaterialColors& page = ZQMaterialPalette::namesOf(ZQMaterialVariant::page);
  // Severity picks the colour and bold picks the weight, 700 or 400, each on its own. A record
  // with no severity given takes okInk, which isn't the same as ErrorSeverity::none: that one
  // takes onSurface.
  const ZQLogInfo bold("failed", {.bold = true, .severity = ErrorSeverity::error});
  EXPECT_EQ(*ZQLogViewer::messageStyle(bold, page).color, page.errorInk);
  EXPECT_EQ(ZQLogViewer::messageStyle(bold, page).weight, 700);
  const ZQLogInfo plain("done");
  EXPECT_EQ(*ZQLogViewer::messageStyle(plain, page).color, page.okInk);
  EXPECT_EQ(ZQLogViewer::messageStyle(plain, page).weight, 400);
  EXPECT_EQ(ZQLogViewer::messageStyle(plain, page).size, 11);
  EXPECT_EQ(*ZQLogViewer::messageStyle(ZQLogInfo("odd", {.severity = ErrorSeverity::warning}), page).color, page.warningInk);
  EXPECT_EQ(*ZQLogViewer::messageStyle(ZQLogInfo("plain", {.severity = ErrorSeverity::none}), page).color, page.onSurface);

  // With the time: 1,000 pixels of width give a message column of 770.
  auto store = std::make_shared<ZQLogViewerStore>();
  store->actions().add.call(ZQLogInfo("with time", {.time = std::string("2024-01-02 03:04:05.006")}));
  time.scheduler.runUntilIdle();
  // Set before the pump, because the column widths are worked out from it: 170 for the time and
  // 770 for the message, which leaves 60 of the 1,000.
  backend.setLayoutSize({1000, 400});
  pump(ZQLogViewer::make({.store = store, .showTime = true}));
  std::vector<std::optional<double>> widths;
  for (const auto* box : all<ev::SizedBoxView>()) {
    // Not the scroll-to-top button's: its glyph's box, or the empty one
    // that stands for it while it is hidden.
    if (box->params.width && box->params.width != 24.0 && box->params.width != 0.0) widths.push_back(box->params.width);
  }
  EXPECT_EQ(widths, (std::vector<std::optional<double>>{170.0, 770.0}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"2024-01-02 03:04:05.006", "with time"}));
}

TEST_F(IndicatorViewTest, ScrollContainerPadsSidewaysContentAndGoesBackToTheTop) {
  auto key = std::make_shared<ev::GlobalKey>();
  pump(ZQScrollContainer::make({.key = key, .horizontal = true, .child = ev::Text("content")}));
  std::vector<ev::EdgeInsets> paddings;
  for (const auto* p : all<ev::PaddingView>()) paddings.push_back(p->params.padding);
  EXPECT_NE(std::find(paddings.begin(), paddings.end(), ev::EdgeInsets{.bottom = 20}), paddings.end());

  auto* container = key->currentState<ZQScrollContainerState>();
  ASSERT_NE(container, nullptr);
  auto scroll = container->verticalController();
  scroll->attach(this, [&](double offset) { scroll->setPosition(offset, 3000); });
  scroll->setPosition(1000, 3000);
  scroll->setPosition(750, 3000);
  EXPECT_TRUE(container->promptVisible());
  container->scrollToTop();
  // The way back is animated: after 250 ms it is somewhere between, and after 550 ms it has
  // arrived, where the prompt hides.
  advance(milliseconds(250));
  EXPECT_GT(scroll->offset(), 0);
  EXPECT_LT(scroll->offset(), 750);
  advance(milliseconds(300));
  EXPECT_EQ(scroll->offset(), 0);
  EXPECT_FALSE(container->promptVisible());
  scroll->detach(this);
}

// The turn at which the painted icon is drawn, read back from the views: the
// spinners rebuild a painted area at each tick.
TEST_F(IndicatorViewTest, SpinnerTurnsOnVirtualTime) {
  pump(ZQSpinner::make({.icon = ZQIcons::gear, .duration = milliseconds(1000), .size = 20}));
  auto paints = [&] { return backend.host().findAll<ev::PaintView>().front()->updates(); };
  const int before = paints();
  advance(milliseconds(500));
  const int halfway = paints();
  EXPECT_GT(halfway, before);
  advance(milliseconds(2000));
  EXPECT_GT(paints(), halfway);  // it never stops
}

TEST_F(IndicatorViewTest, RotatingIconButtonTurnsOncePerHover) {
  pump(ZQRotatingIconButton::make({.onPressed = [] {}, .icon = ZQIcons::settings}));
  // Looked up at each use, since a rebuild can replace the view and a kept pointer would then
  // dangle.
  auto gesture = [&] { return all<ev::GestureView>().front(); };
  auto updates = [&] { return backend.host().findAll<ev::PaintView>().front()->updates(); };
  gesture()->params.onEnter();
  advance(milliseconds(200));
  gesture()->params.onExit();
  gesture()->params.onEnter();  // within the turn: no second one
  // This makes 600 ms since the first entry, by which the turn must be over. The 500 ms after it
  // must add no update, from neither a longer turn nor a second one.
  advance(milliseconds(400));
  const int afterTurn = updates();
  advance(milliseconds(500));
  EXPECT_EQ(updates(), afterTurn);

  pump(ZQRotatingIconButton::make({.onPressed = [] {}, .icon = ZQIcons::settings, .disabled = true}));
  const int still = updates();
  gesture()->params.onEnter();
  advance(milliseconds(600));
  EXPECT_EQ(updates(), still);
}

TEST_F(IndicatorViewTest, EmptyListPictureShowsProgressWhileUnderWay) {
  auto progress = std::make_shared<ZQEmptyListAnimationProgressModel>();
  int notified = 0;
  progress->addListener([&] { ++notified; });
  auto label = [](ev::BuildContext&, int count) { return "empty " + std::to_string(count); };
  pump(ZQProvider<ZQEmptyListAnimationProgressModel>::make(
      {.create = [progress](ev::BuildContext&) { return progress; },
       .child = ZQEmptyListAnimation::make({.viewType = ViewType::grid, .label = label})}));
  EXPECT_EQ(texts(), std::vector<std::string>{"empty 0"});
  progress->setValue(0.426);
  progress->setValue(0.426);
  EXPECT_EQ(notified, 1);
  advance(milliseconds(20));
  // The percentage is cut, not rounded: 0.426 gives 42 and 0.456 below gives 45. The values 0 and
  // 1 don't count as under way and show the label instead.
  EXPECT_EQ(texts(), std::vector<std::string>{"42%"});
  progress->setValue(1);
  advance(milliseconds(20));
  EXPECT_EQ(texts(), std::vector<std::string>{"empty 0"});

  EXPECT_EQ(ZQEmptyListAnimation::iconOf(ViewType::grid), ZQIcons::viewUnhandled);
  EXPECT_EQ(ZQEmptyListAnimation::iconOf(ViewType::orderLine), ZQIcons::shoppingCart);
  EXPECT_EQ(ZQEmptyListAnimation::iconOf(ViewType::table), ZQIcons::viewTable);
  EXPECT_EQ(ZQEmptyListAnimation::lineText(0.456, "x"), "45%");
  EXPECT_EQ(ZQEmptyListAnimation::lineText(0, "x"), "x");
}

TEST_F(IndicatorViewTest, EntranceFadesAndSlidesInOverHalfASecond) {
  EXPECT_FALSE(ZQAnimationWrapper::startOf(ZQAnimatedKind::other));
  pump(ZQAnimationWrapper::make({.child = ev::Text("in"), .kind = ZQAnimatedKind::dialog}));
  auto opacity = [&] { return all<ev::OpacityView>().front()->params.opacity; };
  // The slide is a top padding that shrinks from 150 to 0, so the child moves up into place.
  auto offset = [&] { return all<ev::PaddingView>().front()->params.padding.top; };
  EXPECT_EQ(opacity(), 0);
  EXPECT_EQ(offset(), 150);
  advance(milliseconds(250));
  EXPECT_GT(opacity(), 0);
  EXPECT_LT(offset(), 150);
  advance(milliseconds(300));
  EXPECT_EQ(opacity(), 1);
  EXPECT_EQ(offset(), 0);

  // Switched off, the wrapper leaves out the opacity view altogether instead of holding it at 1.
  pump(ZQAnimationWrapper::make({.child = ev::Text("plain"), .enabled = false, .kind = ZQAnimatedKind::dialog}));
  EXPECT_TRUE(all<ev::OpacityView>().empty());
}

// ---- The animated graph ----

TEST(AnimatedGraphTest, OutlineFollowsTheValuesAndTheScale) {
  using P = AnimatedGraphPainter::Point;
  AnimatedGraphParams p{.width = 10, .height = 20, .values = {0, 5, 10}, .maxValue = 10};
  // With a maximum of 10 and a height of 20, the values 0, 5 and 10 become heights 0, 10 and 20,
  // and y counts down from the top, so they lie at 20, 10 and 0. The outline starts at the bottom
  // right, takes the values from last to first, one pixel further left each, and closes along the
  // bottom edge.
  EXPECT_EQ(AnimatedGraphPainter(p, 0).outline(),
            (std::vector<P>{{11, 20}, {11, 0}, {11, 0}, {10, 10}, {9, 20}, {7, 20}, {11, 20}}));
  // At the start of the entrance everything lies a pixel further right.
  EXPECT_EQ(AnimatedGraphPainter(p, -1).outline()[2], (P{12, 0}));

  struct Case {
    double value, min, max, height;
  } cases[] = {{10, 0, 10, 20}, {15, 0, 10, 20}, {-5, 0, 10, 0}, {5, 3, 3, 0}, {2.5, 0, 10, 5}};
  // A value is clamped to its range before it is scaled: 15 counts as 10 and -5 as 0, while 2.5
  // gives 2.5 / 10 * 20 = 5. A range from 3 to 3 has no width to divide by and gives 0.
  for (const auto& c : cases) {
    AnimatedGraphParams q{.height = 20, .minValue = c.min, .maxValue = c.max};
    EXPECT_EQ(AnimatedGraphPainter(q, 0).heightOf(c.value), c.height) << c.value;
  }
  EXPECT_TRUE(AnimatedGraphPainter(AnimatedGraphParams{}, 0).outline().empty());
}

}  // namespace
}  // namespace tavrix::material
