/*
 * Checks how the styles, colours, fonts, links, tooltips and cursors of views reach real GTK
 * widgets. A typical test opens a view tree through the fixture, looks up the resulting widgets by
 * view type with widgetsOf, and reads the outcome back from screen pixels, style contexts or Pango
 * layouts. Changes come in through host.setView followed by frame(), or through the shared Palette
 * and WidgetBrightness. Effects that take time are polled with pumpUntil. Clicks, keys and
 * hovering go through the display server, so stacking and focus decide what they hit.
 */
#include <gdk/gdk.h>
#include <glibmm/main.h>
#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>
#include <gtkmm/switch.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/element.h"
#include "engine/view/fonts.h"
#include "engine/view/input_views.h"
#include "engine/view/gtk/gtk_backend.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/palette.h"
#include "engine/view/pointer_views.h"
#include "engine/view/rich_text.h"
#include "engine/view/text_editing_controller.h"
#include "engine/view/text_metrics.h"
#include "engine/view/widget_brightness.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/fixture_fonts.h"
#include "tests/support/library_leaks.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

// The widgets of the mounted views of type V, in tree order.
template <class V>
std::vector<Gtk::Widget*> widgetsOf(ViewHost& host) {
  // The order is that of a walk from the root, a parent before its children, so tests can index
  // the result by the order in which they listed the views.
  std::vector<Gtk::Widget*> out;
  std::function<void(Element&)> visit = [&](Element& e) {
    // Three things must hold before a widget is taken: the element renders, its view is a V, and
    // its node exists. An element that fails any of them is passed over, but its children are
    // still visited.
    if (auto* r = dynamic_cast<RenderElement*>(&e); r && dynamic_cast<const V*>(&e.view()) && r->node()) {
      out.push_back(&widgetOf(*r->node()));
    }
    e.visitChildren(visit);
  };
  // With nothing mounted there is no root, and the result is empty. Callers that use at(0) then
  // throw instead of reading a missing widget.
  if (Element* root = host.owner().rootElement()) visit(*root);
  return out;
}

// The classes the stylesheet gave the widget.
std::vector<std::string> styleClasses(Gtk::Widget& w) {
  std::vector<std::string> out;
  for (const auto& c : w.get_style_context()->list_classes()) {
    // The prefix is looked for at position 0 only, so classes that GTK or the theme put on the
    // widget stay out and the comparisons see nothing but generated ones.
    if (c.raw().rfind("tx-s", 0) == 0) out.push_back(c);
  }
  return out;
}

// The family of the font that the label's first letters are shown in.
std::string shownFamily(Gtk::Label& label) {
  PangoLayoutLine* line = pango_layout_get_line_readonly(label.get_layout()->gobj(), 0);
  // An empty text has no runs, and the answer is then an empty name, which equals no real family.
  if (!line || !line->runs) return "";
  auto* run = static_cast<PangoLayoutRun*>(line->runs->data);
  PangoFontDescription* font = pango_font_describe(run->item->analysis.font);
  // The family string belongs to the description, so it is copied into a std::string before the
  // description is freed.
  std::string family = pango_font_description_get_family(font);
  pango_font_description_free(font);
  return family;
}

// The byte ranges of the layout's attributes of one kind.
std::vector<std::pair<guint, guint>> rangesOf(Gtk::Label& label, PangoAttrType kind) {
  std::vector<std::pair<guint, guint>> out;
  // This list is borrowed from the layout and must not be released here, unlike the copies taken
  // from it below.
  PangoAttrList* attrs = pango_layout_get_attributes(label.get_layout()->gobj());
  if (!attrs) return out;
  // Pango hands out a new list of copied attributes, both owned by the caller: the list and its
  // attributes are freed together after the ranges are read.
  GSList* all = pango_attr_list_get_attributes(attrs);
  for (GSList* a = all; a; a = a->next) {
    auto* attr = static_cast<PangoAttribute*>(a->data);
    if (attr->klass->type == kind) out.emplace_back(attr->start_index, attr->end_index);
  }
  g_slist_free_full(all, reinterpret_cast<GDestroyNotify>(pango_attribute_destroy));
  return out;
}

// Fixture of the tests here. The palette is reached through current() and outlives a test, so it
// is emptied in TearDown; otherwise the colours one test sets would still be in force in the next.
class Style : public GtkHost {
 protected:
  void TearDown() override {
    Palette::current().set({});
    GtkHost::TearDown();
  }
};

// Equal styles must give the same class name and different ones different names, while a box
// without a style gets no class at all. The pixels are checked too, since a class alone does not
// prove that its rule was loaded.
TEST_F(Style, WidgetsOfOneStyleShareOneClassOfTheScreensStylesheet) {
  const Color blue = Color::rgb(0x2050c0), green = Color::rgb(0x30a040);
  auto box = [](std::optional<ColorRef> color) {
    return DecoratedBox({.color = color, .child = SizedBox({.width = 20, .height = 20})});
  };
  open(Column({.children = {box(blue), box(green), box(blue), box(std::nullopt), box(blue), box(green)}}));
  auto boxes = widgetsOf<DecoratedBoxView>(host);
  ASSERT_EQ(boxes.size(), 6u);
  auto blueClass = styleClasses(*boxes[0]);
  auto greenClass = styleClasses(*boxes[1]);
  ASSERT_EQ(blueClass.size(), 1u);
  ASSERT_EQ(greenClass.size(), 1u);
  EXPECT_NE(blueClass, greenClass);
  EXPECT_EQ(styleClasses(*boxes[2]), blueClass);
  EXPECT_EQ(styleClasses(*boxes[3]), std::vector<std::string>{});
  EXPECT_EQ(styleClasses(*boxes[4]), blueClass);
  EXPECT_EQ(styleClasses(*boxes[5]), greenClass);
  // Point 10, 10 is the middle of a 20 by 20 box, away from its edges.
  EXPECT_TRUE(pumpUntil([&] { return shownAt(*boxes[0], 10, 10) == 0x2050c0u && shownAt(*boxes[1], 10, 10) == 0x30a040u; }));

  // A new style replaces the old class on the same widget.
  host.setView(Column({.children = {box(green), box(green), box(blue), box(blue), box(std::nullopt), box(green)}}));
  frame();
  // The same widgets must still be there after the new view. Only then do the checks below speak
  // of a class being replaced, and not of fresh widgets that never had another.
  ASSERT_EQ(widgetsOf<DecoratedBoxView>(host), boxes);
  EXPECT_EQ(styleClasses(*boxes[0]), greenClass);
  // Box 3 goes from no style to blue and box 4 from blue to none, so both gaining a first class
  // and losing the last one are covered.
  EXPECT_EQ(styleClasses(*boxes[3]), blueClass);
  EXPECT_EQ(styleClasses(*boxes[4]), std::vector<std::string>{});
  EXPECT_TRUE(pumpUntil([&] { return shownAt(*boxes[0], 10, 10) == 0x30a040u && shownAt(*boxes[3], 10, 10) == 0x2050c0u; }));
}

// On a shown screen, a few styles new to the stylesheet come in sheets of
// their widgets' own and a batch of them in the screen's rules: either way
// each widget shows its own style, also a second widget of a new style, one
// that goes back to a style of the screen, and the box beside them that
// keeps its style throughout.
TEST_F(Style, NewStylesOnAShownScreenShowOnTheirWidgets) {
  // The first three colours are on the screen when it opens; the other five are new to it when a
  // later change first uses them.
  const std::uint32_t colors[] = {0x2050c0, 0x30a040, 0xc04020, 0x7a1f5c, 0x1f7a6b, 0x6b5a1f, 0x5a1f7a, 0x1f5a7a};
  auto box = [](std::uint32_t color) {
    return DecoratedBox({.color = Color::rgb(color), .child = SizedBox({.width = 20, .height = 20})});
  };
  // Builds a column of the given colours beside a second column with one box that keeps colors[1].
  // With four colours given, that constant box comes fifth in tree order.
  auto screen = [&](std::vector<std::uint32_t> shown) {
    std::vector<ViewPtr> children;
    for (auto c : shown) children.push_back(box(c));
    return Row({.children = {Column({.children = std::move(children)}), Column({.children = {box(colors[1])}})}});
  };
  open(screen({colors[0], colors[1], colors[2], colors[0]}));
  auto boxes = widgetsOf<DecoratedBoxView>(host);
  ASSERT_EQ(boxes.size(), 5u);
  auto shows = [&](std::vector<std::uint32_t> expected) {
    // All boxes must be right in the same poll. The list has to hold exactly four colours, because
    // index 4 is read as the constant box.
    return pumpUntil([&] {
      for (std::size_t i = 0; i < expected.size(); ++i) {
        if (shownAt(*boxes[i], 10, 10) != expected[i]) return false;
      }
      return shownAt(*boxes[4], 10, 10) == colors[1];
    });
  };
  ASSERT_TRUE(shows({colors[0], colors[1], colors[2], colors[0]}));
  // The widgets in boxes were looked up once, after opening. That works because each change keeps
  // the tree's shape and alters only colours.
  auto change = [&](std::vector<std::uint32_t> shown) {
    host.setView(screen(shown));
    frame();
    return shows(shown);
  };
  // Only the first box changes, to the one colour not yet on the screen.
  EXPECT_TRUE(change({colors[3], colors[1], colors[2], colors[0]}));
  // The second widget of that style, and back to a style of the screen.
  EXPECT_TRUE(change({colors[3], colors[1], colors[3], colors[3]}));
  EXPECT_TRUE(change({colors[0], colors[1], colors[3], colors[3]}));
  // More new styles at once than widgets' own sheets take.
  EXPECT_TRUE(change({colors[4], colors[5], colors[6], colors[7]}));
  // Mixes the origins: colors[3] and colors[0] come back after being off the screen, colors[4]
  // moves from the first box to the second, and colors[7] stays where it was.
  EXPECT_TRUE(change({colors[3], colors[4], colors[0], colors[7]}));
}

// A part that comes into a shown screen with many new styles, or a few new
// styles on many widgets, shows them whether they come in sheets of their
// widgets' own or in the screen's rules; the part that was there keeps its
// style.
TEST_F(Style, APartComingIntoAShownScreenShowsItsNewStyles) {
  struct Case {
    const char* name;
    int styles;
    int widgets;
  };
  const Case cases[] = {
      {"ten styles on two dozen widgets", 10, 24},
      {"more styles than sheets of their own take", 24, 24},
      {"two styles on more widgets than sheets of their own take", 2, 90},
  };
  // The counter runs on through all cases, so a colour never occurs twice and each case's styles
  // are new even to rules left from the case before. The 39 colours end at 0x3692ee, so no channel
  // overflows into the next.
  std::uint32_t next = 0x102030;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::uint32_t kept = next;
    next += 0x010305;
    std::vector<std::uint32_t> colors;
    // In the first case the kept box has 0x102030 and the styles begin at 0x112335.
    for (int i = 0; i < c.styles; ++i, next += 0x010305) colors.push_back(next);
    auto box = [](std::uint32_t color) {
      return DecoratedBox({.color = Color::rgb(color), .child = SizedBox({.width = 6, .height = 6})});
    };
    auto screen = [&](bool withPart) {
      std::vector<ViewPtr> part;
      if (withPart) {
        // The styles are dealt out in turn: with 2 styles and 90 widgets, even positions get the
        // first and odd ones the second, 45 each.
        for (int i = 0; i < c.widgets; ++i) part.push_back(box(colors[static_cast<std::size_t>(i % c.styles)]));
      }
      // The Wrap is there even while it is empty, so the kept box has the same place in the tree
      // before and after the part comes in.
      return Row({.children = {box(kept), Wrap({.children = std::move(part)})}});
    };
    open(screen(false));
    // The kept style has to be on the screen first, or the part would not be coming into a shown
    // one. Point 3, 3 is the middle of a 6 by 6 box.
    ASSERT_TRUE(pumpUntil([&] { return shownAt(*widgetsOf<DecoratedBoxView>(host).at(0), 3, 3) == kept; }));
    host.setView(screen(true));
    frame();
    auto boxes = widgetsOf<DecoratedBoxView>(host);
    // One more than the part's widgets: the kept box comes first, which is why the part's widget i
    // is found at i + 1 below.
    ASSERT_EQ(boxes.size(), static_cast<std::size_t>(c.widgets) + 1);
    EXPECT_TRUE(pumpUntil([&] {
      if (shownAt(*boxes[0], 3, 3) != kept) return false;
      for (int i = 0; i < c.widgets; ++i) {
        if (shownAt(*boxes[static_cast<std::size_t>(i) + 1], 3, 3) != colors[static_cast<std::size_t>(i % c.styles)]) {
          return false;
        }
      }
      return true;
    }));
  }
}

// How many pixels of the square close to the colour (each channel within 40).
int pixelsNear(Gtk::Widget& w, int left, int top, int size, std::uint32_t color) {
  int count = 0;
  for (int y = top; y < top + size; ++y) {
    for (int x = left; x < left + size; ++x) {
      const std::uint32_t c = shownAt(w, x, y);
      // The channel is turned into a signed int before the subtraction; with unsigned values a
      // darker pixel would wrap round to a huge difference.
      auto channel = [](std::uint32_t v, int shift) { return static_cast<int>((v >> shift) & 0xff); };
      // Each channel has its own limit, so a large difference in one cannot be made up by the
      // others. The tolerance takes in the blended pixels at the edges of a thin mark.
      if (std::abs(channel(c, 16) - channel(color, 16)) < 40 && std::abs(channel(c, 8) - channel(color, 8)) < 40 &&
          std::abs(channel(c, 0) - channel(color, 0)) < 40) {
        ++count;
      }
    }
  }
  return count;
}

// A switch's look by state: the track and the thumb on, off and disabled,
// and the marks drawn in the thumb; a click switches the look with the value.
TEST_F(Style, ASwitchShowsTheColoursAndMarksOfItsState) {
  const std::uint32_t green = 0x198754, white = 0xffffff, blue = 0x1060c0, black = 0x000000;
  Palette::current().set({{"primary", Color::rgb(blue)}});
  // The view lambda reads both variables by reference each time it is called. The callback only
  // stores the new value, and the test hands it back with setView(view()).
  bool value = false, enabled = true;
  auto view = [&]() -> ViewPtr {
    return Padding({.padding = EdgeInsets::all(10),
                    .child = Switch({.value = value,
                                     .onChanged = [&](bool v) { value = v; },
                                     .enabled = enabled,
                                     .look = {.trackOn = Color::rgb(green),
                                              .thumbOn = Color::rgb(white),
                                              .thumbOff = themeColor("primary"),
                                              .thumbDisabled = Color::rgb(black),
                                              .checkMark = Color::rgb(green),
                                              .crossMark = Color::rgb(white)}})});
  };
  open(view());
  auto& toggle = *find<Gtk::Switch>(window).at(0);
  const int w = toggle.get_allocated_width(), h = toggle.get_allocated_height();
  // A point of the thumb above its mark, at the left end while off and at
  // the right end while on; the mark's square in the thumb's middle.
  auto thumbAt = [&](bool on) { return shownAt(toggle, on ? w - h / 2 : h / 2, h / 5 + 1); };
  // The thumb's centre is taken to be h / 2 from its end of the track, and the mark's square
  // reaches h / 4 to each side of it. With h = 24 the square covers rows 6 to 17, and thumbAt
  // samples row 5, just above it.
  auto markPixels = [&](bool on, std::uint32_t color) {
    const int r = h / 4;
    return pixelsNear(toggle, (on ? w - h / 2 : h / 2) - r, h / 2 - r, 2 * r, color);
  };
  ASSERT_TRUE(pumpUntil([&] { return thumbAt(false) == blue; })) << std::hex << thumbAt(false);
  // More than four pixels are asked for, so that a stray blended pixel does not pass for a mark.
  EXPECT_GT(markPixels(false, white), 4) << "a white cross on the primary thumb";

  clickAt(toggle, 1, Point{w / 2, h / 2});
  ASSERT_TRUE(pumpUntil([&] { return value; }));
  host.setView(view());
  // Two places are read: the right end, where the thumb now is, and the left end, where the thumb
  // was and the track must now show. This also waits out the thumb's way across.
  ASSERT_TRUE(pumpUntil([&] { return thumbAt(true) == white && shownAt(toggle, h / 2, h / 2) == green; }))
      << std::hex << thumbAt(true) << " " << shownAt(toggle, h / 2, h / 2);
  EXPECT_GT(markPixels(true, green), 4) << "a green check on the white thumb";
  // Nothing of the thumb's earlier colour may remain. The green mark cannot be counted by mistake,
  // as its blue channel is 0x54 against 0xc0, far outside the tolerance.
  EXPECT_EQ(markPixels(true, blue), 0);

  // The switch is disabled while on, so the thumb is still looked for at the right end, and the
  // disabled colour has to win over thumbOn.
  enabled = false;
  host.setView(view());
  EXPECT_TRUE(pumpUntil([&] { return thumbAt(true) == black; })) << std::hex << thumbAt(true);
}

// The four paddings all differ, so that two swapped sides would show in the numbers. Aligning at
// 0, 0 lets the box take its natural size instead of the window's.
TEST_F(Style, ADecoratedBoxPadsItsChildInsideItsBorder) {
  open(Align({.x = 0,
              .y = 0,
              .child = DecoratedBox({.color = Color::rgb(0xdddddd),
                                     .borderColor = Color::rgb(0x333333),
                                     .borderWidth = 2,
                                     .padding = {.left = 3, .top = 5, .right = 7, .bottom = 9},
                                     .child = SizedBox({.width = 20, .height = 10})})}));
  Gtk::Widget* box = widgetsOf<DecoratedBoxView>(host).at(0);
  Gtk::Widget* child = widgetsOf<SizedBoxView>(host).at(0);
  int x = 0, y = 0;
  // Gives the child's origin in the box's own coordinates: the left and top border plus padding,
  // here 5 and 7. The whole box comes to 34 by 28.
  child->translate_coordinates(*box, 0, 0, x, y);
  EXPECT_EQ(std::vector<int>({x, y, box->get_allocated_width(), box->get_allocated_height()}),
            std::vector<int>({2 + 3, 2 + 5, 2 + 3 + 20 + 7 + 2, 2 + 5 + 10 + 9 + 2}));
}

// A node may restyle its widget from a signal, outside any frame.
TEST_F(Style, AStyleGivenOutsideAFrameShows) {
  open(Align({.x = 0, .y = 0, .child = DecoratedBox({.child = SizedBox({.width = 20, .height = 20})})}));
  Gtk::Widget* box = widgetsOf<DecoratedBoxView>(host).at(0);
  // The CSS goes straight to the widget, past the host's views, and the box had no style of its
  // own before.
  setWidgetCss(*box, "background-color:" + cssColor(Color::rgb(0x7a1f5c)) + ";");
  EXPECT_TRUE(pumpUntil([&] { return shownAt(*box, 10, 10) == 0x7a1f5cu; }));
  // The colour must have arrived without a frame being asked for; a pending request would mean
  // that the style leans on the next rebuild.
  EXPECT_FALSE(host.owner().frameRequested());
}

// Covers the different ways a themed colour reaches the screen: a box's background, a label, a
// span of rich text, and a painter that draws with cairo. Each must follow the palette by itself.
TEST_F(Style, ANewPaletteRecoloursBoxesTextsSpansAndPaintingsWithoutARebuild) {
  Palette::current().set({{"surface", Color::rgb(0xf0f0f0)}, {"ink", Color::rgb(0x0000c0)}});
  // Full blocks fill their cells: their middle has the text's colour.
  const std::string blocks = "\u2588\u2588\u2588";
  const TextStyle ink{.color = themeColor("ink"), .family = "DejaVu Sans", .size = 30};
  // Incremented through the BuildCounter around the tree, to show at the end that the palette
  // change rebuilt nothing.
  int builds = 0;
  auto painted = Paint({.painter = [&](cairo_t* cr, double, double) { drawText(cr, 0, 0, blocks, ink); },
                        .width = 120,
                        .height = 40});
  open(std::make_shared<BuildCounter>(
      &builds, DecoratedBox({.color = themeColor("surface"),
                             .child = Padding({.padding = EdgeInsets::all(10),
                                               .child = Column({.children = {Text(blocks, ink),
                                                                             RichText({.spans = {{.text = blocks, .style = ink}}}),
                                                                             painted}})})})));
  Gtk::Widget* box = widgetsOf<DecoratedBoxView>(host).at(0);
  std::vector<Gtk::Widget*> texts = {widgetsOf<TextView>(host).at(0), widgetsOf<RichTextView>(host).at(0),
                                     widgetsOf<PaintView>(host).at(0)};
  auto colours = [&] {
    // Point 3, 3 lies within the 10 pixels of padding, where nothing but the box's own surface is
    // drawn.
    std::vector<std::uint32_t> out = {shownAt(*box, 3, 3)};
    for (auto* w : texts) out.push_back(shownAt(*w, 8, w->get_allocated_height() / 2));
    return out;
  };
  const std::vector<std::uint32_t> light = {0xf0f0f0, 0x0000c0, 0x0000c0, 0x0000c0};
  EXPECT_TRUE(pumpUntil([&] { return colours() == light; }));

  Palette::current().set({{"surface", Color::rgb(0x202020)}, {"ink", Color::rgb(0xe0e000)}});
  const std::vector<std::uint32_t> dark = {0x202020, 0xe0e000, 0xe0e000, 0xe0e000};
  EXPECT_TRUE(pumpUntil([&] { return colours() == dark; })) << std::hex << colours()[0] << " " << colours()[1];
  // Still the single build of the opening, and below, still the same widget: the new colours came
  // through styles and redrawing alone.
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(widgetsOf<DecoratedBoxView>(host).at(0), box);
}

// A palette after another shows its own colours, whether it changes a few
// of them (taken over the loaded ones), sets one back, names a new one or
// drops one (loaded in full), or changes many.
TEST_F(Style, EachNewPaletteShowsItsColoursWhateverItChanges) {
  // Each palette has a hundred colours besides those the boxes show.
  auto palette = [](std::uint32_t a, std::uint32_t b, std::optional<std::uint32_t> c, std::uint32_t fillerShift) {
    Palette::Colors colors;
    for (std::uint32_t i = 0; i < 100; ++i) {
      // The fillers run from 0x010101 to 0x646464. A fillerShift of 1 adds one to the blue of
      // each, so that single argument changes a hundred colours at once, while 0 leaves them equal
      // to those of the palette before.
      colors.emplace("filler" + std::to_string(i), Color::rgb(0x010101 * (i + 1) + fillerShift));
    }
    colors.emplace("boxA", Color::rgb(a));
    colors.emplace("boxB", Color::rgb(b));
    // Without a value the name is left out of the palette altogether, which is not the same as
    // giving it some colour: boxC then refers to a name nobody defines.
    if (c) colors.emplace("boxC", Color::rgb(*c));
    return colors;
  };
  auto box = [](const char* name) {
    return DecoratedBox({.color = themeColor(name), .child = SizedBox({.width = 20, .height = 20})});
  };
  Palette::current().set(palette(0x102030, 0x405060, std::nullopt, 0));
  open(Align({.x = 0, .y = 0, .child = Row({.children = {box("boxA"), box("boxB"), box("boxC")}})}));
  const auto boxes = widgetsOf<DecoratedBoxView>(host);
  ASSERT_EQ(boxes.size(), 3u);
  // What the third box shows while its colour has no definition, taken from the screen instead of
  // assumed. It must be read before any palette names boxC, since later steps expect to come back
  // to it.
  const std::uint32_t none = shownAt(*boxes[2], 10, 10);
  auto shown = [&] {
    return std::vector<std::uint32_t>{shownAt(*boxes[0], 10, 10), shownAt(*boxes[1], 10, 10), shownAt(*boxes[2], 10, 10)};
  };
  ASSERT_TRUE(pumpUntil([&] { return shown() == std::vector<std::uint32_t>{0x102030, 0x405060, none}; }));

  struct Step {
    const char* what;
    Palette::Colors colors;
    std::vector<std::uint32_t> expected;
  };
  // The order matters, because each step is judged by its difference from the one before. Where a
  // name is dropped, boxB goes back as well; where many change, all fillers move with the two
  // boxes; the last step then changes boxA alone, on top of that.
  const std::vector<Step> steps = {
      {"one changed", palette(0x80a0c0, 0x405060, std::nullopt, 0), {0x80a0c0, 0x405060, none}},
      {"the other changed", palette(0x80a0c0, 0xc0c000, std::nullopt, 0), {0x80a0c0, 0xc0c000, none}},
      {"one set back", palette(0x102030, 0xc0c000, std::nullopt, 0), {0x102030, 0xc0c000, none}},
      {"a new name", palette(0x102030, 0xc0c000, 0x00ff00, 0), {0x102030, 0xc0c000, 0x00ff00}},
      {"a colour of it changed", palette(0x102030, 0xc0c000, 0x0000ff, 0), {0x102030, 0xc0c000, 0x0000ff}},
      {"a name dropped", palette(0x102030, 0x405060, std::nullopt, 0), {0x102030, 0x405060, none}},
      {"many changed", palette(0x203040, 0x506070, std::nullopt, 0x000001), {0x203040, 0x506070, none}},
      {"after them a few", palette(0x304050, 0x506070, std::nullopt, 0x000001), {0x304050, 0x506070, none}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Palette::current().set(step.colors);
    // All three boxes are compared together, so a step also fails if a colour it did not touch is
    // lost or goes back to an older value.
    EXPECT_TRUE(pumpUntil([&] { return shown() == step.expected; }, std::chrono::seconds(3)))
        << std::hex << shown()[0] << " " << shown()[1] << " " << shown()[2];
  }
}

// What views give no colour to, GTK draws in the desktop theme's colours: a
// dark brightness asks for its dark variant, so that a flat button's label
// and an entry's text read light where a dark theme lays a dark surface.
TEST_F(Style, ADarkBrightnessPutsGtksOwnPartsInTheThemesDarkVariant) {
  open(Column({.children = {Button({.label = "Forgot password?", .flat = true}), TextInput({})}}));
  auto* label = find<Gtk::Label>(window).at(0);
  auto* entry = find<Gtk::Entry>(window).at(0);
  // The mean of the three channels, from 0 to 1, of the text colour for the widget's present
  // state. Theme inks are greyish, so 0.5 is enough to tell dark from light without naming the
  // theme's exact values.
  auto lightness = [](Gtk::Widget& w) {
    const Gdk::RGBA c = w.get_style_context()->get_color(w.get_state_flags());
    return (c.get_red() + c.get_green() + c.get_blue()) / 3;
  };
  // The starting point has to be dark ink, or the check after the switch would hold without
  // anything having changed. It stops the test before the brightness is touched.
  ASSERT_LT(lightness(*label), 0.5) << "the light variant's ink";
  WidgetBrightness::current().setDark(true);
  // An EXPECT and not an ASSERT: a failure must not leave the test early, because the shared
  // brightness still has to be set back below.
  EXPECT_TRUE(pumpUntil([&] { return lightness(*label) > 0.5 && lightness(*entry) > 0.5; }))
      << lightness(*label) << " " << lightness(*entry);
  // Serves two ends: it checks the way back to the light variant, and it leaves the shared setting
  // light for the tests that follow.
  WidgetBrightness::current().setDark(false);
  EXPECT_TRUE(pumpUntil([&] { return lightness(*label) < 0.5; }));
}

// The same TextStyle is given to three kinds of view, and the font GTK resolved for each is read
// back, so that a style lost on the way to one kind shows.
TEST_F(Style, TextStylesReachTextsButtonLabelsAndInputs) {
  struct Case {
    std::string name;
    TextStyle style;
    std::function<bool(const Pango::FontDescription&)> font;
  };
  const std::vector<Case> cases = {
      {"family, size in pixels, weight, italic",
       {.family = "DejaVu Serif", .size = 20, .weight = 700, .italic = true},
       [](const Pango::FontDescription& f) {
         // GTK reports points in units of PANGO_SCALE, whereas the style counts pixels: 20 * 72 /
         // 96 = 15.
         return f.get_family() == "DejaVu Serif" && f.get_size() == 15 * PANGO_SCALE &&  // 20 pixels at 96 dpi
                f.get_weight() == Pango::WEIGHT_BOLD && f.get_style() == Pango::STYLE_ITALIC;
       }},
      {"a weight between hundreds", {.weight = 340}, [](const Pango::FontDescription& f) { return f.get_weight() == 300; }},
      {"nothing set keeps the theme's font", {},
       [](const Pango::FontDescription& f) {
         // Also shows that nothing of the case before sticks: the screen is updated in place, so
         // the bold italic and the 300 weight must have been taken off again. The 10 points are
         // the size the theme's font is expected to have here.
         return f.get_weight() == Pango::WEIGHT_NORMAL && f.get_style() == Pango::STYLE_NORMAL &&
                f.get_size() == 10 * PANGO_SCALE;
       }},
  };
  open(Empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.setView(Column({.children = {Text("text", c.style), Button({.label = "button", .style = c.style}),
                                      TextInput({.style = c.style})}}));
    frame();
    // For the button it is the child that is examined, since the text is drawn by the label inside
    // it and not by the button widget.
    std::vector<Gtk::Widget*> shown = {widgetsOf<TextView>(host).at(0),
                                       static_cast<Gtk::Button*>(widgetsOf<ButtonView>(host).at(0))->get_child(),
                                       widgetsOf<TextInputView>(host).at(0)};
    // The theme eases an input from one font to the next.
    auto all = [&] {
      return std::all_of(shown.begin(), shown.end(), [&](Gtk::Widget* w) { return c.font(w->get_style_context()->get_font()); });
    };
    EXPECT_TRUE(pumpUntil(all)) << shown[0]->get_style_context()->get_font().to_string() << ", "
                                << shown[1]->get_style_context()->get_font().to_string() << ", "
                                << shown[2]->get_style_context()->get_font().to_string();
  }

  // Colour and underline, literal and themed.
  Palette::current().set({{"accent", Color::rgb(0x008080)}});
  host.setView(Column({.children = {Text("a", {.color = Color::rgb(0x800000)}),
                                    Text("b", {.color = themeColor("accent"), .underline = true})}}));
  frame();
  auto labels = widgetsOf<TextView>(host);
  auto colourOf = [](Gtk::Widget* w) {
    Gdk::RGBA c = w->get_style_context()->get_color();
    // Channels come as fractions of 1 and are rounded, not cut off: a fraction just below 128 /
    // 255 must still read as 0x80.
    return std::vector<long>{std::lround(c.get_red() * 255), std::lround(c.get_green() * 255), std::lround(c.get_blue() * 255)};
  };
  EXPECT_EQ(colourOf(labels[0]), (std::vector<long>{0x80, 0, 0}));
  EXPECT_EQ(colourOf(labels[1]), (std::vector<long>{0, 0x80, 0x80}));
  // The underline is looked for among the layout's attributes, where one range is expected for the
  // label that asked for it and none for the other.
  EXPECT_EQ(rangesOf(*static_cast<Gtk::Label*>(labels[1]), PANGO_ATTR_UNDERLINE).size(), 1u);
  EXPECT_EQ(rangesOf(*static_cast<Gtk::Label*>(labels[0]), PANGO_ATTR_UNDERLINE).size(), 0u);
}

// Text that ends up in a stylesheet never gets out of its declaration.
TEST_F(Style, AHostileFontFamilyStaysOneFamilyName) {
  // Holds what could end a quoted CSS string: a double quote, a backslash and a line break, with a
  // complete rule between them. Put into a stylesheet as it is, it would close the declaration and
  // turn every label red.
  const std::string family = "Evil\"; } label { color: #ff0000; } .x { font-family: \"x \\ \n end";
  open(Column({.children = {Text("hostile", {.family = family}), Text("bystander")}}));
  auto labels = widgetsOf<TextView>(host);
  // The name must come back exactly as given, so leaving out or replacing the awkward characters
  // would not do; they have to be escaped in a way that GTK's CSS parser undoes.
  EXPECT_EQ(labels[0]->get_style_context()->get_font().get_family(), family);
  Gdk::RGBA colour = labels[1]->get_style_context()->get_color();
  // The second label has no style of its own, so a rule that got out of the first one's
  // declaration would show on it.
  EXPECT_FALSE(colour.get_red() > 0.9 && colour.get_green() < 0.1) << "the bystander turned red";
}

// Layout code relies on measureText agreeing with what GTK asks for the same text, so both are
// compared over sizes, weights, an added font and wrapping.
TEST_F(Style, MeasuredTextHasTheSizeOfTheTextThatShowsIt) {
  // Has to come before the texts are built: one of the cases names this family, and that case is
  // about a font added at run time, not about its substitute.
  ASSERT_EQ(registerFontFile(tavrix::fixture_fonts::path()), std::vector<std::string>{tavrix::fixture_fonts::kFamily});
  struct Case {
    std::string text;
    TextStyle style;
    double wrapWidth;
  };
  const std::vector<Case> cases = {
      {"The theme's font", {}, 0},
      {"A size between pixels, black", {.size = 10.2, .weight = 900}, 0},
      {"Light and italic", {.family = "DejaVu Sans", .size = 17, .weight = 300, .italic = true}, 0},
      {"A font added at run time", {.family = tavrix::fixture_fonts::kFamily, .size = 15}, 0},
      {"Lines that wrap between their words at a width, set apart", {.size = 13, .lineHeight = 1.5}, 150},
      {"Wrapping within a word: Donaudampfschifffahrtsgesellschaft", {.size = 16}, 120},
  };
  std::vector<ViewPtr> texts;
  for (const auto& c : cases) {
    texts.push_back(Align({.x = 0, .child = Text({.text = c.text, .style = c.style, .wrap = c.wrapWidth > 0})}));
  }
  open(Column({.children = texts}));
  auto labels = widgetsOf<TextView>(host);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.text);
    // A wrapWidth of 0 stands for text on one line; the views above turn on wrapping by the same
    // condition.
    TextMetrics m = measureText(c.text, c.style, c.wrapWidth);
    int minimum = 0, natural = 0;
    if (c.wrapWidth > 0) {
      labels[i]->get_preferred_height_for_width(static_cast<int>(c.wrapWidth), minimum, natural);
      // Metrics are fractional while widgets ask for whole pixels, so the measured size is rounded
      // up: a height of 40.2 would need 41.
      EXPECT_EQ(natural, std::ceil(m.height));
      // Makes sure that the case really wraps; on a single line the comparison of heights would
      // say nothing about line breaks or line spacing.
      EXPECT_GT(m.lines, 1);
    } else {
      labels[i]->get_preferred_width(minimum, natural);
      EXPECT_EQ(natural, std::ceil(m.width));
      labels[i]->get_preferred_height(minimum, natural);
      EXPECT_EQ(natural, std::ceil(m.height));
    }
  }
}

// Spans are plain text, though they reach a label that can read markup. The texts carry tags, an
// ampersand and unbalanced ends, which would vanish, change style or break the label if any were
// parsed.
TEST_F(Style, RichTextShowsSpanTextsAsTheyAreAndStylesTheirRanges) {
  std::vector<std::string> links;
  // A target with a quote, tags and an entity, so that a link kept in an attribute of the markup
  // has to be escaped on the way in and restored on the way out.
  const std::string target = "\"><b>x</b>&amp; </a>";
  {
    // GTK's accessibility, which GTK sets up whether or not a bridge runs,
    // makes the accessible objects of a label's links as the label shows,
    // and leaks them (a cycle of them, known by no function of GTK's).
    tavrix::testing::LibraryLeaksIgnored gtkLabelLinks;
    open(RichText({.spans = {{.text = "<b>not bold</b> & "},
                             {.text = "bold", .style = {.weight = 700}},
                             {.text = " </span><i>unbalanced & <a href='x'>"},
                             {.text = "link", .link = target}},
                   .onLink = [&links](const std::string& t) { links.push_back(t); }}));
  }
  auto* label = static_cast<Gtk::Label*>(widgetsOf<RichTextView>(host).at(0));
  EXPECT_EQ(label->get_text(), "<b>not bold</b> & bold </span><i>unbalanced & <a href='x'>link");
  // Attribute ranges count bytes of the shown text. The first span has 18, so the word bold takes
  // up bytes 18 to 22, the end not included.
  const guint bold = std::string("<b>not bold</b> & ").size();
  EXPECT_EQ(rangesOf(*label, PANGO_ATTR_WEIGHT), (std::vector<std::pair<guint, guint>>{{bold, bold + 4}}));
  // No range of slant at all: the <i> in the third span stayed text.
  EXPECT_EQ(rangesOf(*label, PANGO_ATTR_STYLE), (std::vector<std::pair<guint, guint>>{}));

  // Focus reaches the link, Enter activates it with its target as it was given.
  pressKey(window, GDK_KEY_Tab);
  // Return goes to whatever holds the keyboard focus, so without this the next key would tell
  // nothing about the link.
  ASSERT_TRUE(label->has_focus());
  pressKey(window, GDK_KEY_Return);
  EXPECT_TRUE(pumpUntil([&] { return !links.empty(); }));
  EXPECT_EQ(links, std::vector<std::string>{target});
}

// Fonts come after the screen that names them is up.
TEST_F(Style, AFontRegisteredWhileATextShowsIsTakenUpByIt) {
  const TextStyle late{.family = tavrix::fixture_fonts::kLateFamily, .size = 20};
  open(Align({.x = 0, .y = 0, .child = Text("iiii", late)}));
  auto* label = static_cast<Gtk::Label*>(widgetsOf<TextView>(host).at(0));
  // A precondition: if the family were known already, the label would have it from the start and
  // the test would show nothing. No earlier test in the process may register it.
  ASSERT_NE(shownFamily(*label), tavrix::fixture_fonts::kLateFamily) << "the late font is registered already";

  EXPECT_EQ(registerFontFile(tavrix::fixture_fonts::latePath()), std::vector<std::string>{tavrix::fixture_fonts::kLateFamily});
  EXPECT_TRUE(pumpUntil([&] { return shownFamily(*label) == tavrix::fixture_fonts::kLateFamily; }));
  int minimum = 0, natural = 0;
  label->get_preferred_width(minimum, natural);
  // The label must also ask for new room; one that drew the new font within its old size would be
  // cut off or leave a gap.
  EXPECT_EQ(natural, std::ceil(measureText("iiii", late).width));
  // The late font gives both letters the same advance, which a proportional substitute would not
  // do. Equal widths therefore show that measuring has taken up the font as well.
  EXPECT_EQ(measureText("iiii", late).width, measureText("MMMM", late).width);
}

// The input window a no-window widget has for itself, if any.
GdkWindow* inputWindowOf(Gtk::Widget& w) {
  // A widget without a window of its own draws in its parent's, and get_window gives that one. Its
  // input window is a child there, recognised by its user data, which GTK sets to the owning
  // widget. The result is null if there is none and is borrowed, not to be released.
  GdkWindow* found = nullptr;
  GList* children = gdk_window_get_children(w.get_window()->gobj());
  for (GList* c = children; c; c = c->next) {
    gpointer owner = nullptr;
    gdk_window_get_user_data(GDK_WINDOW(c->data), &owner);
    if (owner == w.gobj()) found = GDK_WINDOW(c->data);
  }
  // GDK makes the list for the caller, so the list is freed; the windows in it are not owned.
  g_list_free(children);
  return found;
}

TEST_F(Style, ALinkTakesClicksAndShowsAHandUnderThePointer) {
  std::vector<std::string> links;
  {
    tavrix::testing::LibraryLeaksIgnored gtkLabelLinks;  // see RichTextShowsSpanTexts...
    open(Align({.x = 0,
                .y = 0,
                .child = RichText({.spans = {{.text = "Plain words then ", .style = {.size = 20}},
                                             {.text = "a link", .style = {.size = 20}, .link = "target"}},
                                   .onLink = [&links](const std::string& t) { links.push_back(t); }})}));
  }
  auto* label = static_cast<Gtk::Label*>(widgetsOf<RichTextView>(host).at(0));
  GdkWindow* input = inputWindowOf(*label);
  ASSERT_NE(input, nullptr);
  int lx = 0, ly = 0;
  label->get_layout_offsets(lx, ly);
  // Pango counts in bytes: the first span has 17, and 2 more lead past the "a " to the l of
  // "link", well within the linked text.
  Pango::Rectangle linkPos = label->get_layout()->index_to_pos(static_cast<int>(std::string("Plain words then ").size() + 2));
  // Layout offsets are relative to the window the label draws in, and Pango's positions are in
  // units of PANGO_SCALE. Dividing and then taking off the allocation gives the widget coordinates
  // that movePointer expects.
  const int linkX = lx + linkPos.get_x() / PANGO_SCALE - label->get_allocation().get_x();
  const int y = ly + 10 - label->get_allocation().get_y();

  movePointer(*label, 4, y);
  // That no cursor appears cannot be waited for, as the condition holds from the start, so a fixed
  // number of turns gives a wrong one time to show up.
  pumpTurns(20);
  EXPECT_EQ(gdk_window_get_cursor(input), nullptr) << "no hand over plain words";
  movePointer(*label, linkX, y);
  ASSERT_TRUE(pumpUntil([&] { return gdk_window_get_cursor(input) != nullptr; }));
  // Pointers are compared, not names: this relies on GDK handing out the same cursor object for
  // the same name on one display.
  EXPECT_EQ(gdk_window_get_cursor(input), Gdk::Cursor::create(label->get_display(), "pointer")->gobj());

  clickAt(*label, 1, Point{linkX, y});
  EXPECT_TRUE(pumpUntil([&] { return !links.empty(); }));
  EXPECT_EQ(links, std::vector<std::string>{"target"});
}

TEST_F(Style, ATooltipShowsItsMessageAsPlainText) {
  const std::string message = "<b>Saves</b> & closes";
  open(Align({.x = 0, .y = 0, .child = Tooltip({.message = message, .child = SizedBox({.width = 80, .height = 30})})}));
  Gtk::Widget* region = widgetsOf<TooltipView>(host).at(0);
  EXPECT_EQ(region->get_tooltip_text(), message);

  movePointer(*region, 10, 10);
  // GTK shows a tooltip in a top-level window of its own, so it is sought among all toplevels by
  // type hint and must be mapped, as GTK may keep a hidden one. The label's text is compared as
  // shown: read as markup, it would be "Saves & closes".
  auto shown = [&] {
    for (Gtk::Window* w : Gtk::Window::list_toplevels()) {
      if (w->get_mapped() && w->get_type_hint() == Gdk::WINDOW_TYPE_HINT_TOOLTIP) {
        for (auto* l : find<Gtk::Label>(*w)) {
          if (l->get_text() == message) return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(pumpUntil(shown));

  host.setView(Align({.x = 0, .y = 0, .child = Tooltip({.child = SizedBox({.width = 80, .height = 30})})}));
  frame();
  // The region stays in the tree without a message. It must then give up its tooltip flag, and not
  // only its text.
  EXPECT_FALSE(region->get_has_tooltip()) << "no message, no tooltip";
}

// The tooltip's window lies between the pointer and the area that counts taps, so the click
// arrives only if that window lets input pass through.
TEST_F(Style, ATooltipOfItsOwnLookLetsAClickThroughToWhatLiesBeneath) {
  int taps = 0;
  open(Align({.x = 0,
              .y = 0,
              .child = Column({.children = {Tooltip({.message = "Select date",
                                                     .child = SizedBox({.width = 80, .height = 30}),
                                                     .background = Color::rgb(0x333333),
                                                     .textColor = Color::rgb(0xffffff)}),
                                            Gesture({.child = SizedBox({.width = 300, .height = 200}),
                                                     .onTap = [&taps] { ++taps; }})}})}));
  Gtk::Widget* region = widgetsOf<TooltipView>(host).at(0);
  // The pointer rests on the region until its tooltip shows, below the
  // pointer, over the area that counts taps.
  movePointer(*region, 40, 20);
  Gtk::Window* tip = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (tip = shownTooltipWindow()) != nullptr; }));
  int tipX = 0, tipY = 0, hostX = 0, hostY = 0;
  tip->get_window()->get_origin(tipX, tipY);
  host.get_window()->get_origin(hostX, hostY);
  // Origins are in screen coordinates. Taking the host's from the tooltip's and adding half the
  // tooltip's size gives its middle in the host's own coordinates, as clickAt needs them.
  const int x = tipX + tip->get_allocated_width() / 2 - hostX, y = tipY + tip->get_allocated_height() / 2 - hostY;
  // The region is 30 pixels high and the tap area begins below it. A smaller y would put the click
  // on the region itself, and the test would no longer be about the tooltip.
  ASSERT_GE(y, 30) << "the tooltip lies over the area below the region";
  clickAt(host, 1, Point{x, y});
  EXPECT_TRUE(pumpUntil([&] { return taps == 1; }));
}

// A tooltip of its own look reaches the screen in its colours: its
// background and its text, for literal colours and for the palette's.
TEST_F(Style, ATooltipOfItsOwnLookIsShownInItsColours) {
  Palette::current().set({{"tipBack", Color::rgb(0x2a5d8f)}, {"tipInk", Color::rgb(0xf0e050)}});
  struct Case {
    ColorRef background, text;
    std::uint32_t shownBackground, shownText;
  };
  // The literal pair and the palette pair are different colours, so what the first case left
  // behind cannot satisfy the second.
  const std::vector<Case> cases = {
      {Color::rgb(0x333333), Color::rgb(0xffffff), 0x333333, 0xffffff},
      {themeColor("tipBack"), themeColor("tipInk"), 0x2a5d8f, 0xf0e050},
  };
  for (const auto& c : cases) {
    open(Align({.x = 0,
                .y = 0,
                .child = Tooltip({.message = "Validate data form",
                                  .child = SizedBox({.width = 80, .height = 30}),
                                  .background = c.background,
                                  .textColor = c.text,
                                  .padding = EdgeInsets::symmetric(12, 8)})}));
    Gtk::Widget* region = widgetsOf<TooltipView>(host).at(0);
    movePointer(*region, 40, 20);
    Gtk::Window* tip = nullptr;
    ASSERT_TRUE(pumpUntil([&] { return (tip = shownTooltipWindow()) != nullptr; }));
    EXPECT_TRUE(pumpUntil([&] {
      // Reads the screen afresh on each poll. The corner has to be the background and the ink the
      // text, both from one reading, so a tooltip still fading in does not pass.
      const auto shown = shownOnScreen(*tip);
      return shown.corner == c.shownBackground && shown.ink == c.shownText;
    })) << std::hex << shownOnScreen(*tip).ink << " on " << shownOnScreen(*tip).corner;
    // The pointer leaves; the tooltip goes.
    movePointer(host, 300, 300);
    // Waited for within the loop, so that the next case finds its own tooltip and not this one
    // still on its way out.
    EXPECT_TRUE(pumpUntil([&] { return !tip->get_mapped(); }));
  }
}

// A text area wraps a Gtk::TextView, whose font is read from its style context as for the other
// inputs. The size returned is in points times PANGO_SCALE.
TEST_F(Style, ATextAreaShowsItsTextInTheStyleGiven) {
  auto controller = std::make_shared<TextEditingController>("{\"a\": 1}");
  open(Align({.x = 0,
              .y = 0,
              .child = SizedBox({.width = 300,
                                 .child = TextArea({.controller = controller,
                                                    .minLines = 2,
                                                    .maxLines = 2,
                                                    .style = {.family = TAVRIX_FIXTURE_FONT_FAMILY, .size = 20}})})}));
  auto views = find<Gtk::TextView>(host);
  ASSERT_EQ(views.size(), 1u);
  const Pango::FontDescription font = views[0]->get_style_context()->get_font();
  EXPECT_EQ(font.get_family(), TAVRIX_FIXTURE_FONT_FAMILY);
  EXPECT_EQ(font.get_size() / PANGO_SCALE, 20 * 3 / 4) << "20 px are 15 pt";
}

// One region is taken through the shapes by updating its view, so a shape must replace the one
// before on the same widget. Afterwards a gesture nested in the region is checked for both its
// cursor and its clicks.
TEST_F(Style, ACursorShapeCoversTheRegionAndTheViewsInsideIt) {
  struct Case {
    CursorShape shape;
    const char* name;
  };
  const std::vector<Case> cases = {
      {CursorShape::Default, "default"},        {CursorShape::Pointer, "pointer"},
      {CursorShape::Text, "text"},              {CursorShape::Move, "move"},
      {CursorShape::ResizeHorizontal, "ew-resize"}, {CursorShape::ResizeVertical, "ns-resize"},
      {CursorShape::NotAllowed, "not-allowed"}, {CursorShape::Wait, "wait"},
  };
  int taps = 0;
  auto screen = [&](CursorShape shape) {
    return Align({.x = 0,
                  .y = 0,
                  .child = Cursor({.shape = shape,
                                   .child = Gesture({.child = SizedBox({.width = 60, .height = 30}), .onTap = [&taps] { ++taps; }})})});
  };
  open(screen(CursorShape::Default));
  Gtk::Widget* region = widgetsOf<CursorView>(host).at(0);
  Gtk::Widget* gesture = widgetsOf<GestureView>(host).at(0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host.setView(screen(c.shape));
    frame();
    // Guards the lookup made before the loop: the checks use region throughout, and a replaced
    // widget would leave it dangling.
    ASSERT_EQ(widgetsOf<CursorView>(host).at(0), region);
    EXPECT_EQ(gdk_window_get_cursor(region->get_window()->gobj()), Gdk::Cursor::create(region->get_display(), c.name)->gobj());
    // The toplevel's window must have no cursor of its own, otherwise the shape would also show
    // outside the region.
    EXPECT_EQ(gdk_window_get_cursor(window.get_window()->gobj()), nullptr) << "the shape stays inside the region";
  }
  // The gesture's window lies inside the region's, so it shows the region's
  // cursor, and still takes its clicks.
  GdkWindow* inner = inputWindowOf(*gesture);
  ASSERT_NE(inner, nullptr);
  // GDK gives a window without a cursor that of its parent, so the parentage is what makes the
  // region's shape cover the gesture.
  EXPECT_EQ(gdk_window_get_parent(inner), region->get_window()->gobj());
  clickAt(*gesture, 1, Point{10, 10});
  EXPECT_TRUE(pumpUntil([&] { return taps == 1; }));
}

// A cursor inside a gesture lets the gesture's clicks through.
TEST_F(Style, AGestureAroundACursorRegionStillTakesClicks) {
  // The nesting is the other way round from the test above: the click lands on the inner cursor
  // region, and the gesture outside it has to count it exactly once.
  int taps = 0;
  open(Align({.x = 0,
              .y = 0,
              .child = Gesture({.child = Cursor({.shape = CursorShape::Pointer, .child = SizedBox({.width = 60, .height = 30})}),
                                .onTap = [&taps] { ++taps; }})}));
  clickAt(*widgetsOf<CursorView>(host).at(0), 1, Point{10, 10});
  EXPECT_TRUE(pumpUntil([&] { return taps == 1; }));
}

}  // namespace
}  // namespace engine::view::gtk
