// Clicks given through the display server reach the gesture under the
// pointer, whatever windows GTK and the back end make on the way: the layers
// of stacks, the windows of cursor regions, scrolled pages, stacks of pages,
// and painted areas inside a gesture.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/indexed_stack.h"
#include "engine/view/interaction_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/pointer_views.h"
#include "engine/view/scroll_view.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

class PointerDelivery : public GtkHost {
 public:
  // A labelled target that counts its taps, with a pointer cursor around it
  // as the kits' buttons have.
  ViewPtr target(const std::string& name) {
    return Cursor({.shape = CursorShape::Pointer,
                   .child = Gesture({.child = SizedBox({.width = 120, .height = 40, .child = Text(name)}),
                                     .onTap = [this, name] { taps.push_back(name); }})});
  }
  void clickLabel(const std::string& text) {
    Gtk::Label* label = withText<Gtk::Label>(window, text);
    ASSERT_NE(label, nullptr) << text;
    clickAt(*label);
  }
  std::vector<std::string> taps;
};

// Each way a target can lie; the last targets lie far from the corner of
// their layer's window, where GDK's own search for the window under the
// pointer went astray.
struct Placing {
  const char* name;
  std::function<ViewPtr(PointerDelivery&)> make;
};

TEST_F(PointerDelivery, AClickReachesTheTargetUnderThePointer) {
  const std::vector<Placing> placings = {
      {"in a column", [](PointerDelivery& t) { return Column({.children = {t.target("a"), t.target("b")}}); }},
      {"in a stack's layer, below another",
       [](PointerDelivery& t) {
         return Stack({.children = {Column({.children = {SizedBox({.height = 90}), t.target("a"), t.target("b")}}),
                                    Column({.children = {Text("over")}})}});
       }},
      {"in stacks inside stacks",
       [](PointerDelivery& t) {
         return Stack({.children = {Padding({.padding = {.left = 200, .top = 120},
                                             .child = Stack({.children = {Column({.children = {SizedBox({.height = 60}),
                                                                                                t.target("a"),
                                                                                                t.target("b")}})}})})}});
       }},
      {"positioned in a stack",
       [](PointerDelivery& t) {
         return Stack({.children = {SizedBox({.width = 600, .height = 400}),
                                    Positioned({.left = 300, .top = 200, .child = Column({.children = {t.target("a"), t.target("b")}})})}});
       }},
      {"on a scrolled page in a stack",
       [](PointerDelivery& t) {
         return Stack({.children = {Padding({.padding = {.left = 50, .top = 50},
                                             .child = SizedBox({.width = 300,
                                                                .height = 200,
                                                                .child = ScrollView({.child = Column({.children = {
                                                                                         SizedBox({.height = 80}), t.target("a"),
                                                                                         t.target("b")}})})})})}});
       }},
      {"on the shown page of an indexed stack",
       [](PointerDelivery& t) {
         return Stack({.children = {Padding({.padding = {.left = 80, .top = 40},
                                             .child = IndexedStack({.children = {Text("hidden page"),
                                                                                 Column({.children = {SizedBox({.height = 50}),
                                                                                                      t.target("a"),
                                                                                                      t.target("b")}})},
                                                                    .index = 1})})}});
       }},
  };
  for (const Placing& p : placings) {
    SCOPED_TRACE(p.name);
    taps.clear();
    open(p.make(*this));
    clickLabel("b");
    clickLabel("a");
    EXPECT_EQ(taps, (std::vector<std::string>{"b", "a"}));
  }
}

// A painted icon inside a gesture does not keep the click from it.
TEST_F(PointerDelivery, AClickOnAPaintedAreaReachesTheGestureAroundIt) {
  int taps = 0;
  open(Padding({.padding = {.left = 40, .top = 40},
                .child = Align({.x = 0, .y = 0, .child = Cursor({.shape = CursorShape::Pointer,
                                 .child = Gesture({.child = Paint({.painter = [](cairo_t* cr, double w, double h) {
                                                                     cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
                                                                     cairo_rectangle(cr, 0, 0, w, h);
                                                                     cairo_fill(cr);
                                                                   },
                                                                   .width = 24,
                                                                   .height = 24}),
                                                   .onTap = [&taps] { ++taps; }})})})}));
  Gtk::Widget* cursor = nullptr;
  for (auto* w : find<Gtk::Widget>(window)) {
    if (w->get_allocated_width() == 24 && w->get_allocated_height() == 24 && !cursor) cursor = w;
  }
  ASSERT_NE(cursor, nullptr);
  clickAt(*cursor);
  EXPECT_EQ(taps, 1);
}

// Where a layer shows nothing that takes the pointer, the layer below gets
// the click; where it does, it keeps it.
TEST_F(PointerDelivery, ALayerLetsThePointerThroughWhereItTakesNoInput) {
  open(Stack({.children = {Column({.children = {target("below"), target("covered")}}),
                           Column({.children = {SizedBox({.height = 40, .child = Text("plain text")}), target("above")}})}}));
  clickLabel("plain text");
  clickLabel("above");
  EXPECT_EQ(taps, (std::vector<std::string>{"below", "above"}));
}

// A region that follows the pointer around targets that have windows of
// their own (a cursor region, as around the kits' buttons), on a page and in
// a drawer over a scrim: the pointer entering a target enters the region,
// and moving on to the next target leaves it.
TEST_F(PointerDelivery, ThePointerEntersAndLeavesARegionAroundATarget) {
  // Shared with the regions, which the window's teardown leaves last.
  auto crossings = std::make_shared<std::vector<std::string>>();
  auto region = [crossings](ViewPtr child, const std::string& name) {
    return Gesture({.child = std::move(child),
                    .onEnter = [crossings, name] { crossings->push_back("enter " + name); },
                    .onExit = [crossings, name] { crossings->push_back("exit " + name); }});
  };
  auto entries = [&](PointerDelivery& t) {
    return Column({.children = {SizedBox({.height = 60}), region(t.target("a"), "a"), region(t.target("b"), "b")}});
  };
  const std::vector<Placing> placings = {
      {"on a page", entries},
      {"in a drawer over a scrim",
       [&](PointerDelivery& t) {
         auto scrim = Gesture({.child = DecoratedBox({.color = Color::rgb(0x000000, 0.5)}), .onTap = [] {}});
         auto drawer = Positioned({.left = 0, .top = 0, .bottom = 0, .width = 300, .child = entries(t)});
         return Stack({.children = {SizedBox({.width = 600, .height = 400}),
                                    Positioned({.left = 0,
                                                .top = 0,
                                                .right = 0,
                                                .bottom = 0,
                                                .child = Focus({.child = Stack({.children = {scrim, drawer}}), .holdsFocus = true})})}});
       }},
  };
  for (const Placing& p : placings) {
    SCOPED_TRACE(p.name);
    open(p.make(*this));
    Gtk::Label* a = withText<Gtk::Label>(window, "a");
    Gtk::Label* b = withText<Gtk::Label>(window, "b");
    ASSERT_TRUE(a && b);
    movePointer(window, 5, 5);
    crossings->clear();
    pointAt(*b);
    EXPECT_EQ(*crossings, (std::vector<std::string>{"enter b"}));
    crossings->clear();
    pointAt(*a);
    EXPECT_EQ(*crossings, (std::vector<std::string>{"exit b", "enter a"}));
    taps.clear();
    clickLabel("a");
    EXPECT_EQ(taps, (std::vector<std::string>{"a"}));
  }
}

}  // namespace
}  // namespace engine::view::gtk
