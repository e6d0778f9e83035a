// The list and the scroll view in GTK: keyed rows keep their widgets, text
// and focus when rows come above them; a scroll controller follows and sets
// the position.

#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/list_view.h"
#include "engine/view/scroll_view.h"
#include "engine/view/text_editing_controller.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

class Names final : public ListModel {
 public:
  std::size_t rowCount() const override { return names.size(); }
  std::vector<std::string> names;
};

// A row with a text input whose text its state keeps.
class InputRow final : public StatefulView {
 public:
  explicit InputRow(std::string name) : StatefulView(engine::view::key(name)), name(std::move(name)) {}
  std::unique_ptr<StateBase> createState() const override;
  std::string name;
};
class InputRowState final : public State<InputRow> {
 public:
  ViewPtr build(BuildContext&) override {
    return Row({.children = {SizedBox({.width = 80, .child = Text(view().name)}),
                             Expanded({.child = TextInput({.controller = text_})})}});
  }

 private:
  std::shared_ptr<TextEditingController> text_ = std::make_shared<TextEditingController>();
};
std::unique_ptr<StateBase> InputRow::createState() const { return std::make_unique<InputRowState>(); }

std::vector<std::string> labels(Gtk::Widget& root) {
  std::vector<std::string> out;
  for (auto* l : find<Gtk::Label>(root)) out.push_back(l->get_text());
  return out;
}
bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(GtkHost, AFocusedInputInAKeyedRowKeepsItsTextAndFocusWhenARowComesAbove) {
  auto rows = std::make_shared<Names>();
  rows->names = {"ann", "bob", "cleo", "dan"};
  open(ListView({.model = rows, .itemExtent = 36, .itemBuilder = [rows](BuildContext&, std::size_t i) -> ViewPtr {
                   return std::make_shared<InputRow>(rows->names[i]);
                 }}));
  auto entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 4u);
  Gtk::Entry* cleo = entries[2];
  int top = 0, unused = 0;
  cleo->translate_coordinates(window, 0, 0, unused, top);
  clickAt(*cleo);
  typeText(*cleo, "typed");
  frame();

  rows->names.insert(rows->names.begin(), "eve");
  rows->rowsInserted(0);
  frame();
  ASSERT_TRUE(pumpUntil([&] {
    int y = 0;
    cleo->translate_coordinates(window, 0, 0, unused, y);
    return y == top + 36;
  })) << "the row moved down by one row";
  entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_NE(std::find(entries.begin(), entries.end(), cleo), entries.end());
  EXPECT_EQ(cleo->get_text(), "typed");
  EXPECT_TRUE(cleo->is_focus());
  EXPECT_EQ(cleo->get_position(), 5);
  EXPECT_TRUE(contains(labels(window), "eve"));
}

TEST_F(GtkHost, AScrollControllerFollowsAndMovesAList) {
  auto scroll = std::make_shared<ScrollController>();
  std::vector<double> heard;
  scroll->addListener([&] { heard.push_back(scroll->offset()); });
  // Asked before the list exists: the list starts there.
  scroll->jumpToIndex(500);
  auto list = [&](const std::string& prefix) {
    return ListView({.itemCount = 10000, .itemExtent = 20, .itemBuilder = [prefix](BuildContext&, std::size_t i) {
                       return Text(prefix + std::to_string(i));
                     }, .controller = scroll});
  };
  open(list("row "));
  auto adj = find<Gtk::ScrolledWindow>(window).at(0)->get_vadjustment();
  ASSERT_TRUE(pumpUntil([&] { return adj->get_value() == 10000; }));
  frame();
  EXPECT_TRUE(contains(labels(window), "row 500"));
  EXPECT_EQ(scroll->offset(), 10000);
  EXPECT_EQ(scroll->maxOffset(), 200000 - adj->get_page_size());

  // The user scrolls up with the wheel: the controller hears it.
  scrollAt(*find<Gtk::ScrolledWindow>(window).at(0), -3);
  const double scrolled = adj->get_value();
  EXPECT_LT(scrolled, 10000);
  EXPECT_EQ(scroll->offset(), scrolled);
  EXPECT_EQ(heard.back(), scrolled);

  // A rebuild of the parent keeps the position, and the controller still moves the list.
  host.setView(list("item "));
  frame();
  EXPECT_EQ(adj->get_value(), scrolled);
  scroll->jumpToIndex(9990);
  frame();
  EXPECT_EQ(adj->get_value(), scroll->maxOffset());
  EXPECT_TRUE(contains(labels(window), "item 9999"));
  scroll->jumpTo(60);
  frame();
  EXPECT_EQ(adj->get_value(), 60);
  EXPECT_TRUE(contains(labels(window), "item 3"));
}

TEST_F(GtkHost, AScrollControllerMovesAScrollView) {
  auto scroll = std::make_shared<ScrollController>();
  std::vector<ViewPtr> lines;
  for (int i = 0; i < 200; ++i) lines.push_back(Text("line " + std::to_string(i)));
  scroll->jumpTo(300);
  open(ScrollView({.child = Column({.children = lines}), .controller = scroll}));
  auto adj = find<Gtk::ScrolledWindow>(window).at(0)->get_vadjustment();
  ASSERT_TRUE(pumpUntil([&] { return adj->get_value() == 300; }));
  EXPECT_EQ(scroll->offset(), 300);
  EXPECT_GT(scroll->maxOffset(), 300);
  scroll->jumpTo(1e9);
  EXPECT_EQ(adj->get_value(), scroll->maxOffset());
  scroll->jumpTo(-5);
  EXPECT_EQ(scroll->offset(), 0);
}

// Under a scroll behaviour that drags with the mouse, a drag on a scroll
// view's or a list's content moves it with the pointer; a drag that begins
// on a button leaves the content where it is and does not click, a short
// press on a text does not scroll; without the behaviour a drag does
// nothing.
TEST_F(GtkHost, DragsWithTheMouseScrollWhereTheBehaviourSays) {
  int clicks = 0;
  auto page = [&](bool drags) {
    std::vector<ViewPtr> lines;
    lines.push_back(Button({.label = "press", .onPressed = [&] { ++clicks; }}));
    for (int i = 0; i < 200; ++i) lines.push_back(Text("line " + std::to_string(i)));
    ViewPtr list = ListView({.itemCount = 500, .itemExtent = 24,
                             .itemBuilder = [](BuildContext&, std::size_t i) { return Text("row " + std::to_string(i)); }});
    return ScrollBehavior({.dragWithMouse = drags,
                           .child = Row({.children = {SizedBox({.width = 300, .child = ScrollView({.child = Column({.children = lines})})}),
                                                      SizedBox({.width = 300, .child = list})},
                                         .crossAlign = CrossAlign::Stretch})});
  };
  window.set_default_size(600, 400);
  for (bool drags : {true, false}) {
    open(page(drags));
    auto panes = find<Gtk::ScrolledWindow>(window);
    ASSERT_EQ(panes.size(), 2u);
    ASSERT_TRUE(pumpUntil([&] { return panes[0]->get_allocated_height() > 300 && panes[1]->get_allocated_height() > 300; }));
    pumpPending();
    for (auto* pane : panes) {
      auto adj = pane->get_vadjustment();
      // Upwards by 150 pixels, in steps.
      pressAt(*pane, 150, 300);
      for (int step = 1; step <= 6; ++step) {
        movePointer(*pane, 150, 300 - 25 * step);
        pumpTurns(3);
      }
      releasePointer();
      pumpTurns(5);
      EXPECT_EQ(adj->get_value(), drags ? 150 : 0) << (drags ? "dragged" : "no behaviour");
      adj->set_value(0);
      pumpPending();
    }
    // A drag from the button, and a short press on a text.
    Gtk::Button* button = find<Gtk::Button>(window).front();
    pressAt(*button, 5, 5);
    movePointer(*button, 5, 150);
    pumpTurns(3);
    releasePointer();
    pumpTurns(5);
    EXPECT_EQ(panes[0]->get_vadjustment()->get_value(), 0) << "a drag from the button";
    EXPECT_EQ(clicks, 0) << "released away from the button";
    pressAt(*panes[0], 150, 300);
    movePointer(*panes[0], 151, 298);
    releasePointer();
    pumpTurns(5);
    EXPECT_EQ(panes[0]->get_vadjustment()->get_value(), 0) << "within the drag threshold";
  }
}

}  // namespace
}  // namespace engine::view::gtk
