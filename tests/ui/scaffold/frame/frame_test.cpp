// The application scaffold, the app bar, the slide-out, the desktop scaffold
// and the sub-toolbar, headless.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>

#include <cairo.h>

#include "engine/view/basic_views.h"
#include "engine/view/input_views.h"
#include "engine/view/interaction_views.h"
#include "tests/ui/scaffold/desktop_test_support.h"
#include "ui/kit/common/zq_theme_scope.h"
#include "ui/kit/material/zq_icons.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/scaffold_look.h"
#include "ui/scaffold/frame/zq_app_bar.h"
#include "ui/scaffold/frame/zq_application_scaffold.h"
#include "ui/scaffold/frame/zq_application_sub_toolbar.h"
#include "ui/scaffold/frame/zq_scaffold.h"
#include "ui/scaffold/frame/zq_slideout.h"
#include "ui/scaffold/tabs/zq_tabbed_application_container.h"

namespace tavrix::testing {
namespace {

namespace ev = engine::view;
using std::chrono::milliseconds;

// The modal width is what the window leaves after the drawer and the panel. A fixed drawer takes
// 250, or 62.5 when it shows only icons: 1600 - 62.5 - 660 = 877.5. A drawer that is not fixed
// takes nothing, even with the icons flag set. At full width the panel gets everything beside the
// drawer, 1600 - 250 = 1350, and 0 is left to cover.
TEST(ZQSlideoutWidthsTest, FromTheWindowTheDrawerAndTheFormMetrics) {
  struct Case {
    const char* what;
    ZQScaffoldModelParams scaffold;
    double window, normal, modal;
  } cases[] = {
      {"the form's width beside the rest", {}, 1600, 660, 940},
      {"the full width", {.fullWidthSlideout = true}, 1600, 1600, 0},
      {"the full width beside a fixed drawer", {.fixedDrawer = true, .fullWidthSlideout = true}, 1600, 1350, 0},
      {"beside a fixed strip of icons", {.fixedDrawerOnlyIcons = true, .fixedDrawer = true}, 1600, 660, 877.5},
      {"a drawer that slides in takes nothing", {.fixedDrawerOnlyIcons = true}, 1000, 660, 340},
  };
  const ZQFormFieldModel form;
  for (const auto& c : cases) {
    const auto widths = zqSlideoutWidths(c.window, ZQScaffoldModel(c.scaffold), form);
    EXPECT_EQ(widths.normal, c.normal) << c.what;
    EXPECT_EQ(widths.modal, c.modal) << c.what;
  }
  // The panel follows the form's data width one for one: 300 in place of the default 450 is 150
  // less, so 660 becomes 510.
  EXPECT_EQ(zqSlideoutWidths(1000, ZQScaffoldModel(), ZQFormFieldModel({.dataWidth = 300})).normal, 510);
}

// Lays out in a window 1600 by 1000, set before a test mounts anything, because the widths
// expected below, such as 1600 for a full-width slide-out, are worked out from it.
class FrameTest : public DesktopTest {
 protected:
  FrameTest() { backend.setLayoutSize({1600, 1000}); }
  // Boxes that set no width are left out, so an area that merely fills the remaining room does not
  // appear here.
  std::vector<double> sizedWidths() {
    std::vector<double> out;
    for (auto* box : shown<ev::SizedBoxView>()) {
      if (box->params.width) out.push_back(*box->params.width);
    }
    return out;
  }
  // What each divider shown (a painted area 20 wide) draws in a row 40
  // high: its pixel (premultiplied ARGB) in the middle of its line, and
  // whether its left edge stays clear.
  struct DividerPixels {
    std::uint32_t line = 0;
    bool clearEdge = false;
  };
  // Runs each divider's painter on an image in memory and reads two pixels back, so the tests
  // check what is really drawn and not only that a painter exists.
  std::vector<DividerPixels> dividers() {
    std::vector<DividerPixels> out;
    for (auto* paint : shown<ev::PaintView>()) {
      // Dividers are picked out by their width of 20 alone; another painted area of that width
      // would be counted as well.
      if (paint->params.width != 20 || !paint->params.painter) continue;
      // A new image surface starts fully transparent, so a pixel that reads 0 later was left
      // unpainted.
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 40);
      cairo_t* cr = cairo_create(surface);
      paint->params.painter(cr, 20, 40);
      cairo_destroy(cr);
      // Cairo asks for a flush before the pixels are read directly, so that pending drawing has
      // reached the memory.
      cairo_surface_flush(surface);
      // Row 20 of 40 is the middle one. Rows are a stride apart, which may be more than 20 pixels
      // of 4 bytes, so the stride is asked for and not computed.
      const unsigned char* row = cairo_image_surface_get_data(surface) + 20 * cairo_image_surface_get_stride(surface);
      std::uint32_t line = 0, edge = 0;
      // ARGB32 keeps each pixel as one 32-bit number in the machine's byte order, so copying 4
      // bytes into an integer gives the ARGB value on any machine. Pixel 9 starts at byte 36.
      std::memcpy(&line, row + 9 * 4, sizeof line);
      std::memcpy(&edge, row, sizeof edge);
      out.push_back({.line = line, .clearEdge = edge == 0});
      // The row pointer points into the surface's own memory, so the surface may go only after
      // both pixels are copied out.
      cairo_surface_destroy(surface);
    }
    return out;
  }
  // The comparison is exact, with no tolerance for rounding.
  bool hasWidth(double width) {
    auto all = sizedWidths();
    return std::find(all.begin(), all.end(), width) != all.end();
  }
};

// The texts are compared as a complete list in tree order, so a header, a footer or content shown
// where it should not be fails its case. The width stays 660 whatever the slide-out holds.
TEST_F(FrameTest, ASlideOutShowsWhatItIsGiven) {
  auto content = ev::Text("Content");
  struct Case {
    const char* what;
    ZQSlideoutParams params;
    std::vector<std::string> texts;
    bool spinner;
  } cases[] = {
      {"caption, content and actions", {.caption = ev::Text("Caption"), .content = content, .actions = {ev::Text("Save")}},
       {"Caption", "Content", "Save"}, false},
      {"no caption: no header; no actions: no footer", {.content = content}, {"Content"}, false},
      {"busy shows the spinner, never the content", {.content = content, .busy = true, .scrollable = true}, {}, true},
      {"scrollable", {.content = content, .scrollable = true, .padded = true}, {"Content"}, false},
  };
  for (const auto& c : cases) {
    mount(ZQSlideout::make(c.params));
    EXPECT_EQ(texts(), c.texts) << c.what;
    EXPECT_EQ(shown<ev::SpinnerView>().size(), c.spinner ? 1u : 0u) << c.what;
    EXPECT_TRUE(hasWidth(660)) << c.what;
  }
}

TEST_F(FrameTest, AModalSlideOutCoversTheApplicationBesideIt) {
  registry = std::make_shared<StandInWidgetFactory>();
  mount(ZQTabbedApplicationContainer::make({}));
  start("p", tab("p", "zq-test-app"));
  start("p", slideout("s", "p", "zq-user-connector-slideout", true));
  EXPECT_TRUE(showsText("zq-user-connector-slideout is not built yet"));
  EXPECT_TRUE(hasWidth(660));
  // The covered area: the row's first child, which takes what the panel
  // leaves (1600 - 660 here; checked in a real layout under GTK).
  const ev::View* cover = nullptr;
  for (auto* row : shown<ev::FlexView>()) {
    if (ev::keysEqual(row->key(), ev::key("modal")) && row->params.children.size() == 2) {
      cover = row->params.children[0].get();
    }
  }
  ASSERT_NE(cover, nullptr);
  // The cover is a flexible child and carries no width of its own, which is why it is looked for
  // by the row's key and not with hasWidth.
  EXPECT_NE(dynamic_cast<const ev::FlexibleView*>(cover), nullptr) << "the covered area";
  // The desktop's own model learns that a slide-out is open, but its modal flag stays off.
  EXPECT_TRUE(scaffold->isSlideoutOpen());
  EXPECT_FALSE(scaffold->modalSlideout()) << "the slide-out reads a copy";

  // Closing it by its own button closes the area.
  bus->fire(ZQApplicationStopEvent("s"));
  settle();
  EXPECT_FALSE(showsText("zq-user-connector-slideout is not built yet"));
  EXPECT_FALSE(scaffold->isSlideoutOpen());
  EXPECT_FALSE(hasWidth(1600 - 660));
}

TEST_F(FrameTest, ANormalSlideOutLeavesTheRestUncoveredAndExpandsToTheFullWidth) {
  registry = std::make_shared<StandInWidgetFactory>();
  mount(ZQTabbedApplicationContainer::make({}));
  start("p", tab("p", "zq-test-app"));
  start("p", slideout("s", "p"));
  EXPECT_TRUE(hasWidth(660));
  EXPECT_FALSE(hasWidth(940));
  // A content viewer's expand button toggles the copy above its slide-out.
  ZQScaffoldModel* copy = nullptr;
  // Looks through the mounted providers of the scaffold model for one whose value is not the
  // desktop's own. The plain pointer it keeps belongs to that provider and is good only while this
  // tree stays mounted.
  std::function<void(ev::Element&)> walk = [&](ev::Element& e) {
    if (auto* s = dynamic_cast<detail::ZQProviderState<ZQScaffoldModel>*>(e.stateBase())) {
      if (s->value().get() != scaffold.get()) copy = s->value().get();
    }
    e.visitChildren(walk);
  };
  walk(*owner.rootElement());
  ASSERT_NE(copy, nullptr);
  // Set on the copy, not on the desktop's model. With no fixed drawer the panel then takes the
  // window's full 1600.
  copy->setFullWidthSlideout(true);
  settle();
  EXPECT_TRUE(hasWidth(1600));
}

class ScaffoldProbe final : public ev::StatelessView {
 public:
  explicit ScaffoldProbe(ZQApplicationScaffoldParams p) : p(std::move(p)) {}
  ev::ViewPtr build(ev::BuildContext&) const override { return ZQApplicationScaffold::make(p); }
  ZQApplicationScaffoldParams p;
};

// The menu is a real button only with both a drawer and menuEnabled; lacking either, it is an icon
// in the inactive colour. Room for the close button raises the right padding from 20 to 64.
TEST_F(FrameTest, TheMenuButtonAndTheRoomForTheCloseButton) {
  struct Case {
    const char* what;
    bool drawer, menuEnabled, roomForClose;
    bool grey;
    double right;
  } cases[] = {
      {"no drawer: a grey menu icon", false, true, false, true, 20},
      {"menu not enabled: grey", true, false, true, true, 64},
      {"a drawer and enabled: a button", true, true, false, false, 20},
  };
  for (const auto& c : cases) {
    mount(ZQApplicationScaffold::make({.actions = {ev::Text("Add"), ev::Text("Edit"), ev::Text("Delete")},
                                       .body = ev::Text("Body"),
                                       .drawer = c.drawer ? ev::Text("Drawer") : nullptr,
                                       .menuEnabled = c.menuEnabled,
                                       .roomForCloseButton = c.roomForClose}));
    bool grey = false, button = false;
    for (auto* icon : built<material::ZQIcon>()) {
      if (icon->params().icon == material::ZQIcons::menu) grey = icon->params().color == ev::ColorRef(scaffold_look::kInactive);
    }
    // The actions here are plain texts, so a button in the tree can only be the menu's.
    button = !shown<ev::ButtonView>().empty();
    EXPECT_EQ(grey, c.grey) << c.what;
    EXPECT_EQ(button, !c.grey) << c.what;
    bool padded = false;
    for (auto* p : shown<ev::PaddingView>()) padded |= p->params.padding == ev::EdgeInsets{0, 0, c.right, 0};
    EXPECT_TRUE(padded) << c.what;
  }
  // Two white dividers between three actions.
  int white = 0;
  // Reads the tree left by the last case of the loop. The line must be opaque white and the left
  // edge untouched, which rules out an area filled from side to side.
  for (const auto& divider : dividers()) white += divider.line == 0xFFFFFFFF && divider.clearEdge;
  EXPECT_EQ(white, 2);
}

TEST_F(FrameTest, TheDrawerOpensByTheMenuButtonAndCloses) {
  std::vector<bool> reported;
  mount(ZQApplicationScaffold::make({.body = ev::Text("Body"), .drawer = ev::Text("Drawer"), .menuEnabled = true}));
  EXPECT_FALSE(showsText("Drawer"));
  // The test drives the scaffold's state object instead of pressing the menu button. The desktop's
  // model is checked next to it, as it has to follow both the opening and the closing.
  auto& state = stateOf<ZQApplicationScaffoldState>();
  state.openDrawer();
  settle();
  EXPECT_TRUE(showsText("Drawer"));
  EXPECT_TRUE(state.isDrawerOpen());
  EXPECT_TRUE(scaffold->isDrawerOpen());
  state.doCloseDrawerOrSlideout();
  settle();
  EXPECT_FALSE(showsText("Drawer"));
  EXPECT_FALSE(scaffold->isDrawerOpen());
}

// An application whose slide-out's child stops closes the slide-out, also
// while the drawer is open beside it; closing "the drawer or the slide-out"
// would have closed only the drawer there.
TEST_F(FrameTest, TheSlideOutClosesBesideAnOpenDrawer) {
  std::vector<bool> reported;
  mount(ZQApplicationScaffold::make({.body = ev::Text("Body"),
                                     .drawer = ev::Text("Drawer"),
                                     .slideout = ev::Text("Slide-out"),
                                     .menuEnabled = true,
                                     .onSlideoutChanged = [&](bool open) { reported.push_back(open); }}));
  auto& state = stateOf<ZQApplicationScaffoldState>();
  state.openDrawer();
  settle();
  // The slide-out opened by itself on mounting; only the drawer was asked to open.
  ASSERT_TRUE(state.isDrawerOpen() && state.isSlideoutOpen());
  state.closeSlideout();
  settle();
  EXPECT_FALSE(state.isSlideoutOpen());
  EXPECT_TRUE(state.isDrawerOpen());
  // One true for the opening on mount and one false for the closing. The drawer's opening adds
  // nothing, so the callback speaks for the slide-out alone.
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
  state.closeSlideout();
  settle();
  EXPECT_EQ(reported, (std::vector<bool>{true, false})) << "closed already";
}

TEST_F(FrameTest, TheSlideOutAreaOpensAfterTheFirstFrameAndWhenGivenAnother) {
  std::vector<bool> reported;
  auto scaffoldWith = [&](ev::ViewPtr slideout) {
    return ZQApplicationScaffold::make({.body = ev::Text("Body"),
                                        .slideout = std::move(slideout),
                                        .onSlideoutChanged = [&](bool open) { reported.push_back(open); }});
  };
  mount(scaffoldWith(ev::Text("First")));
  EXPECT_TRUE(showsText("First"));
  EXPECT_EQ(reported, std::vector<bool>{true});
  // Mounted over the first tree with no unmount between, so the scaffold keeps its state: the
  // content changes while the area stays open, and no second true is reported.
  mount(scaffoldWith(ev::Text("Second")));
  EXPECT_TRUE(showsText("Second"));
  EXPECT_EQ(reported, std::vector<bool>{true}) << "open already";
  // Taking the slide-out away counts as closing it: the callback reports false and the desktop's
  // model is updated.
  mount(scaffoldWith(nullptr));
  EXPECT_FALSE(showsText("Second"));
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
  EXPECT_FALSE(scaffold->isSlideoutOpen());
}

TEST_F(FrameTest, TheSubToolbarDividesItsChildrenWhenAsked) {
  for (bool dividers : {true, false}) {
    mount(ZQApplicationSubToolbar::make({.dividers = dividers, .children = {ev::Text("a"), ev::Text("b"), ev::Text("c")}}));
    // The loop variable hides the fixture's method of the same name, hence the explicit this.
    const auto drawn = this->dividers();
    // Any painted colour will do here, unlike the white asked of the application scaffold's
    // dividers. Three children have two gaps, so two dividers.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const auto& d) { return d.line != 0 && d.clearEdge; }),
              dividers ? 2 : 0);
  }
}

TEST_F(FrameTest, AFixedDrawerStandsBesideTheContent) {
  auto desktop = ZQScaffold::make({.appBar = ZQAppBar::make({.title = ev::Text("Title")}),
                                   .drawer = ev::Text("Drawer"),
                                   .body = ev::Text("Body")});
  mount(desktop);
  EXPECT_FALSE(showsText("Drawer")) << "a drawer that slides in is closed";
  // The drawer is changed through the model while the tree stays mounted, so the scaffold has to
  // listen to it and rebuild.
  scaffold->setFixedDrawer(true);
  settle();
  ASSERT_TRUE(stackPlacementAround("Drawer"));
  EXPECT_EQ(stackPlacementAround("Drawer")->width, 250);
  // The content begins exactly where the drawer ends, so its left edge has to change together with
  // the drawer's width, 250 and then 62.5.
  EXPECT_EQ(stackPlacementAround("Body")->left, 250);
  scaffold->setFixedDrawerOnlyIcons(true);
  settle();
  EXPECT_EQ(stackPlacementAround("Drawer")->width, 62.5);
  EXPECT_EQ(stackPlacementAround("Body")->left, 62.5);
}

// Each probe notes the button metrics it finds in the theme at its own place in the bar. The
// leading component and the title see the theme set above the bar; the actions see default
// metrics, so the bar must put a theme of its own around them.
TEST_F(FrameTest, TheAppBarsActionsTakeTheKitsStandardButtonMetricsWhateverTheThemeSets) {
  auto themed = std::make_shared<ZQMaterialStyle>();
  themed->button = {.minWidth = 50, .minHeight = 50, .horizontalPadding = 10, .iconSpacing = 5};
  std::map<std::string, ZQMaterialButtonMetrics> seen;
  auto probe = [&seen](std::string name) {
    // The builder runs after probe has returned, so it holds its own copy of the name and refers
    // only to the map, which has to outlive the mounted tree's builds.
    return ev::Builder({.builder = [&seen, name](ev::BuildContext& context) {
      seen[name] = ZQMaterialTheme::of(context).button;
      return ev::Text(name);
    }});
  };
  mount(ZQThemeScope<ZQMaterialStyle>::make(
      themed, ZQAppBar::make({.leading = probe("leading"), .title = probe("title"), .actions = {probe("cart"), probe("help")}})));
  // A probe that was never built has no entry in the map, and at() then throws instead of
  // comparing an empty value.
  EXPECT_EQ(seen.at("leading"), themed->button) << "the leading component keeps the theme's buttons";
  EXPECT_EQ(seen.at("title"), themed->button);
  EXPECT_EQ(seen.at("cart"), ZQMaterialButtonMetrics{});
  EXPECT_EQ(seen.at("help"), ZQMaterialButtonMetrics{});
  EXPECT_EQ(texts(), (std::vector<std::string>{"leading", "title", "cart", "help"}));
}

TEST_F(FrameTest, TheDrawerOpensASecondAfterTheStartWhenAsked) {
  mount(ZQScaffold::make({.drawer = ev::Text("Drawer"), .body = ev::Text("Body"), .openDrawerAtStart = true}));
  // The drawer must still be closed at 999 ms and open at 1000, which pins the delay to the
  // millisecond on virtual time.
  advance(milliseconds(999));
  EXPECT_FALSE(showsText("Drawer"));
  advance(milliseconds(1));
  EXPECT_TRUE(showsText("Drawer"));
  EXPECT_TRUE(scaffold->isDrawerOpen());
}

}  // namespace
}  // namespace tavrix::testing
