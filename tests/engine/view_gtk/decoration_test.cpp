// Decorated boxes with sides, corners and shadows; dimmed subtrees that take
// no input; text styles handed down to a subtree.

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/default_text_style.h"
#include "engine/view/element.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

// The colour (0xRRGGBB) on the screen at a point of the widget.
std::uint32_t shownAt(Gtk::Widget& w, int x, int y) {
  int wx = 0, wy = 0;
  Gtk::Widget* top = w.get_toplevel();
  w.translate_coordinates(*top, x, y, wx, wy);
  GdkPixbuf* pixel = gdk_pixbuf_get_from_window(top->get_window()->gobj(), wx, wy, 1, 1);
  if (!pixel) return 0xff000000;
  // The pixel bytes belong to the pixbuf, so the colour is put together before the reference is
  // dropped. The bytes come in the order red, green, blue: 20 50 c0 gives 0x2050c0.
  const guchar* p = gdk_pixbuf_read_pixels(pixel);
  std::uint32_t rgb = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  g_object_unref(pixel);
  return rgb;
}

// Each channel within one step of the other's.
bool near(std::uint32_t a, std::uint32_t b) {
  // The channels are compared one by one, because a step of one in red alone changes the whole
  // number by 0x10000. The casts to int let the difference go below zero; an unsigned one would
  // wrap round when b has the larger channel.
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 1) return false;
  }
  return true;
}

// The widget of the first mounted view of type V.
template <class V>
Gtk::Widget* widgetOfFirst(ViewHost& host) {
  // The search goes depth first, parents before children, and gives null when nothing matches or
  // no root is mounted.
  Gtk::Widget* found = nullptr;
  std::function<void(Element&)> visit = [&](Element& e) {
    // Siblings of a match are still visited by visitChildren; this test makes those calls return
    // without going deeper or replacing the match.
    if (found) return;
    // A match must be a RenderElement, show a view of type V and already have a node, since the
    // widget is taken from the node.
    if (auto* r = dynamic_cast<RenderElement*>(&e); r && dynamic_cast<const V*>(&e.view()) && r->node()) {
      found = &widgetOf(*r->node());
    }
    e.visitChildren(visit);
  };
  if (Element* root = host.owner().rootElement()) visit(*root);
  return found;
}

// The three colours differ in all three channels, so an exact comparison at one pixel tells paper,
// box and line apart.
constexpr std::uint32_t kPaper = 0xffffff, kBox = 0x2050c0, kLine = 0xc03020;

class Decoration : public GtkHost {
 protected:
  void TearDown() override {
    // Palette::current() is shared between tests. Emptying it here keeps a colour named by one
    // test from reaching the next.
    Palette::current().set({});
    GtkHost::TearDown();
  }
  // The box at the top left of a white page, with room around it.
  void openOnPaper(ViewPtr box) {
    // The 20 pixels of padding give the probes white to look at where a corner is cut away and
    // where a shadow falls outside the box.
    open(Align({.x = 0,
                .y = 0,
                .child = DecoratedBox({.color = Color::rgb(kPaper), .padding = EdgeInsets::all(20), .child = box})}));
  }
};

TEST_F(Decoration, BordersOnTheGivenSidesCornersRoundedWhereAskedAndAShadowBelow) {
  // A point of the box; negative coordinates count from its right or bottom
  // edge (-1 is the last pixel).
  struct Probe {
    int x, y;
    std::uint32_t colour;
  };
  struct Case {
    std::string name;
    DecoratedBoxParams box;
    std::vector<Probe> probes;
  };
  const Color box = Color::rgb(kBox), line = Color::rgb(kLine);
  // Fields left out of an initialiser keep their defaults, which the expected colours take to be
  // "on" for sides and corners: the first case switches three sides off and finds a line on the
  // fourth. With radius 14, the pixel at (1, 1) lies about 17.7 from the arc's centre at (14, 14),
  // so paper shows there. The shadow probe at y 44 is below the 40 pixel box but within the 6
  // pixels the shadow is moved.
  const std::vector<Case> cases = {
      {"a line below only",
       {.color = box, .borderColor = line, .borderWidth = 4, .sides = {.top = false, .right = false, .left = false}},
       {{20, 1, kBox}, {1, 20, kBox}, {-2, 20, kBox}, {20, -2, kLine}}},
      {"lines all round", {.color = box, .borderColor = line, .borderWidth = 4},
       {{20, 1, kLine}, {1, 20, kLine}, {-2, 20, kLine}, {20, -2, kLine}, {20, 20, kBox}}},
      {"a radius without corners rounds nothing", {.color = box, .radius = 14, .corners = {false, false, false, false}},
       {{1, 1, kBox}, {-2, 1, kBox}}},
      {"only the top left corner rounded",
       {.color = box, .radius = 14, .corners = {.topRight = false, .bottomRight = false, .bottomLeft = false}},
       {{1, 1, kPaper}, {-2, 1, kBox}, {1, -2, kBox}, {-2, -2, kBox}}},
      {"a hard shadow moved down", {.color = box, .shadow = BoxShadow{.color = line, .dy = 6}},
       {{20, 44, kLine}, {20, 20, kBox}}},
      {"no shadow", {.color = box}, {{20, 44, kPaper}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases are const, so the child is added to a copy. It gives the box its 40 by 40 size,
    // and the search below finds the box through it.
    DecoratedBoxParams p = c.box;
    p.child = SizedBox({.width = 40, .height = 40});
    openOnPaper(DecoratedBox(p));
    // The page holds two decorated boxes, and a search for that type would meet the white paper
    // first. The only SizedBox is inside the box under test, so its parent widget is the one to
    // probe.
    Gtk::Widget* shown = widgetOfFirst<SizedBoxView>(host)->get_parent();
    for (const auto& probe : c.probes) {
      // In a box 40 pixels wide, -2 becomes 38, the last column but one.
      const int x = probe.x < 0 ? shown->get_allocated_width() + probe.x : probe.x;
      const int y = probe.y < 0 ? shown->get_allocated_height() + probe.y : probe.y;
      // The pixel is read again inside the condition, so a look that comes before the new page is
      // painted does not decide the result.
      EXPECT_TRUE(pumpUntil([&] { return shownAt(*shown, x, y) == probe.colour; }))
          << "at " << x << "," << y << ": " << std::hex << shownAt(*shown, x, y);
    }
  }
}

TEST_F(Decoration, AnOpacityDimsItsSubtreeOnceForEachLevel) {
  auto tree = [](double outer, double inner) {
    return Opacity({.opacity = outer,
                    .child = Opacity({.opacity = inner,
                                      .child = DecoratedBox({.color = Color::rgb(0x000000),
                                                             .child = SizedBox({.width = 40, .height = 40})})})});
  };
  struct Case {
    double outer, inner;
    std::uint32_t shown;  // black over white
  };
  // Black at opacity a over white leaves 255 * (1 - a) in each channel. An opacity of 0.6 leaves
  // 102, or 0x66, and 0.5 over 0.5 is 0.25 in all and leaves 191, or 0xbf. If one level were
  // applied twice, the 0.6 case would come out as 0.36 and show about 0xa3.
  const std::vector<Case> cases = {{1, 1, 0x000000}, {0.5, 1, 0x808080}, {1, 0.6, 0x666666}, {0.5, 0.5, 0xbfbfbf}};
  for (const auto& c : cases) {
    openOnPaper(tree(c.outer, c.inner));
    Gtk::Widget* box = widgetOfFirst<SizedBoxView>(host);
    // Half opacity gives 127.5, which may be rounded to either side, hence a comparison with one
    // step of tolerance.
    EXPECT_TRUE(pumpUntil([&] { return near(shownAt(*box, 20, 20), c.shown); }))
        << c.outer << " over " << c.inner << ": " << std::hex << shownAt(*box, 20, 20);
  }
}

TEST_F(Decoration, ASubtreeThatIgnoresInputTakesNoClickNorFocusAndKeepsItsTextColours) {
  int pressed = 0;
  // Both versions of the page have the same shape and differ only in ignoreInput, which lets the
  // second one update the mounted widgets instead of replacing them.
  auto page = [&](bool ignore) {
    return Column({.children = {Opacity({.ignoreInput = ignore,
                                         .child = Column({.children = {
                                                              Button({.label = "Press", .onPressed = [&] { ++pressed; }}),
                                                              TextInput({.placeholder = "Name"}),
                                                              Text("ink"),
                                                          }})})}});
  };
  open(DefaultTextStyle({.style = {.color = Color::rgb(kLine), .size = 30}, .child = page(true)}));
  auto* button = withText<Gtk::Button>(window, "Press");
  auto* entry = withText<Gtk::Entry>(window, "Name");
  auto* label = withText<Gtk::Label>(window, "ink");
  // The pointers are used without further checks from here on, so the test must stop if one of the
  // widgets is missing.
  ASSERT_TRUE(button && entry && label);
  clickAt(window, *button);
  clickAt(window, *entry);
  EXPECT_EQ(pressed, 0);
  EXPECT_FALSE(entry->has_focus());
  // The click has been tried; the Tab key is the second way to the focus, and a direct grab the
  // third.
  pressKey(window, GDK_KEY_Tab);
  EXPECT_FALSE(entry->has_focus());
  // Not even from code.
  entry->grab_focus();
  EXPECT_FALSE(entry->has_focus());
  // The label keeps the colour it inherits, not the desktop theme's grey.
  EXPECT_EQ(label->get_style_context()->get_color(label->get_state_flags()).get_red_u() >> 8, 0xc0u);

  host.setView(DefaultTextStyle({.style = {.color = Color::rgb(kLine), .size = 30}, .child = page(false)}));
  frame();
  // The same pointer means the widget was kept. The clicks below also rely on it, as they reuse
  // the pointers found before the update.
  ASSERT_EQ(withText<Gtk::Button>(window, "Press"), button) << "the subtree keeps its widgets";
  clickAt(window, *button);
  // A count of exactly one also shows that the earlier click was dropped and not delivered late.
  EXPECT_EQ(pressed, 1);
  clickAt(window, *entry);
  EXPECT_TRUE(entry->has_focus());
}

TEST_F(Decoration, TextsTakeTheStyleHandedDownAndANewPaletteRecoloursThemWithoutARebuild) {
  Palette::current().set({{"ink", Color::rgb(0x0000c0)}});
  // U+2588 is a full block, so a sample inside the text hits solid text colour and not a gap or a
  // softened edge of a letter.
  const std::string blocks = "\u2588\u2588\u2588";
  int builds = 0;
  open(std::make_shared<BuildCounter>(
      &builds, DefaultTextStyle({.style = {.color = themeColor("ink"), .family = "DejaVu Sans", .size = 30},
                                 .child = Column({.children = {Text(blocks),
                                                               DefaultTextStyle({.style = {.size = 12},
                                                                                 .child = Text(blocks)})}})})));
  auto* big = withText<Gtk::Label>(window, blocks);
  auto labels = find<Gtk::Label>(window);
  ASSERT_EQ(labels.size(), 2u);
  // Both labels have the same text, so withText may have returned either; the other one is picked
  // by pointer. The height check that follows settles that the first found is the large one.
  Gtk::Label* small = labels[0] == big ? labels[1] : labels[0];
  // The sizes 30 and 12 are in the ratio 2.5, so asking for more than double leaves some room for
  // rounding of the line heights.
  EXPECT_GT(big->get_allocated_height(), small->get_allocated_height() * 2) << "the inner style sets the size";
  auto shown = [&] {
    return std::vector<std::uint32_t>{shownAt(*big, 8, big->get_allocated_height() / 2),
                                      shownAt(*small, 4, small->get_allocated_height() / 2)};
  };
  EXPECT_TRUE(pumpUntil([&] { return shown() == std::vector<std::uint32_t>{0x0000c0, 0x0000c0}; }));
  Palette::current().set({{"ink", Color::rgb(0xe0e000)}});
  EXPECT_TRUE(pumpUntil([&] { return shown() == std::vector<std::uint32_t>{0xe0e000, 0xe0e000}; }));
  // The style names the palette entry "ink" and holds no fixed colour. The labels therefore
  // changed from blue to yellow while the counter stayed at the single build made by open.
  EXPECT_EQ(builds, 1);
}

}  // namespace
}  // namespace engine::view::gtk
