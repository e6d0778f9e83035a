/*
 * Drives a three-tab screen through its real GTK widgets and checks that the entries themselves,
 * not just their text, outlive switching and the closing of a neighbour. The screen's state owns
 * the names and the selected index; Tabs reports clicks through two callbacks, and each setState
 * leads to a new description built from that state. The test finds widgets by caption or
 * placeholder, clicks them, and pumps the main loop until the change shows.
 */
#include <gtest/gtest.h>
#include <gtkmm.h>

#include "engine/view/basic_views.h"
#include "engine/view/element.h"
#include "engine/view/tabs.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

// Three tabs with a field each; the owner closes tabs when asked.
class TabScreen final : public StatefulView {
 public:
  std::unique_ptr<StateBase> createState() const override;
};
class TabScreenState final : public State<TabScreen> {
 public:
  ViewPtr build(BuildContext&) override {
    std::vector<Tab> tabs;
    for (const auto& name : names) {
      // The key comes from the name, not the position, so "c" keeps its identity when closing "b"
      // moves it from index 2 to 1.
      tabs.push_back({.key = engine::view::key(name), .caption = Text("tab " + name), .page = TextInput({.placeholder = "field " + name}), .closable = true});
    }
    return Tabs({.tabs = std::move(tabs),
                 .selected = selected,
                 .onSelected = [this](std::size_t i) { setState([this, i] { selected = i; }); },
                 .onClose = [this](std::size_t i) {
                   setState([this, i] {
                     names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
                     // Tabs after the closed one move down by one: with c selected (2) and b
                     // closed (1), selected becomes 1, which is c in {a, c}.
                     if (selected > i) --selected;
                   });
                 }});
  }
  std::vector<std::string> names{"a", "b", "c"};
  std::size_t selected = 0;
};
std::unique_ptr<StateBase> TabScreen::createState() const { return std::make_unique<TabScreenState>(); }

TEST_F(GtkHost, TextTypedInATabSurvivesSwitchingAndClosingOtherTabs) {
  open(std::make_shared<TabScreen>());
  auto type = [&](const std::string& name, const std::string& text) {
    Gtk::Entry* e = withText<Gtk::Entry>(window, "field " + name);
    clickAt(*e);
    typeText(*e, text);
    return e;
  };
  auto captionButton = [&](const std::string& name) {
    return static_cast<Gtk::Button*>(withText<Gtk::Label>(window, "tab " + name)->get_parent());
  };
  // Pages that are not selected keep their entries, so being found proves nothing; only the mapped
  // state tells which page is visible.
  auto shown = [&](const std::string& name) { return withText<Gtk::Entry>(window, "field " + name)->get_mapped(); };
  Gtk::Entry* a = type("a", "typed in a");
  EXPECT_TRUE(shown("a"));
  EXPECT_FALSE(shown("b"));
  clickAt(*captionButton("c"));
  ASSERT_TRUE(pumpUntil([&] { return shown("c"); }));
  EXPECT_FALSE(shown("a"));
  Gtk::Entry* c = type("c", "typed in c");

  // Closing b, between the two, keeps both fields as they were.
  auto closeButtons = find<Gtk::Button>(*captionButton("b")->get_parent());
  // The caption button and the close button share a parent, in that order, so index 1 closes the
  // tab.
  ASSERT_EQ(closeButtons.size(), 2u);
  clickAt(*closeButtons[1]);
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Label>(window, "tab b") == nullptr; }));
  EXPECT_TRUE(shown("c"));
  clickAt(*captionButton("a"));
  ASSERT_TRUE(pumpUntil([&] { return shown("a"); }));
  // Comparing pointers catches an entry that was created again and filled with the same text.
  EXPECT_EQ(withText<Gtk::Entry>(window, "field a"), a);
  EXPECT_EQ(withText<Gtk::Entry>(window, "field c"), c);
  EXPECT_EQ(a->get_text(), "typed in a");
  EXPECT_EQ(c->get_text(), "typed in c");
}

}  // namespace
}  // namespace engine::view::gtk
