#pragma once

// What the GTK tests of the demonstration's signed-in pages share: opening
// a page by its section name, finding what is shown in any of the program's
// windows (the menus of selects open in a pop-up of their own) and clicking
// it with the display server's pointer. The page's views let go of what the
// test made before the test's members go.
//
//   class ListsGtkTest : public demo::DemoPageGtkHost {};
//   TEST_F(ListsGtkTest, ...) { openPage("lists-brochures"); click(label("Next")); }

#include <gtest/gtest.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace demo {

class DemoPageGtkHost : public engine::view::gtk::test_support::GtkHost {
 protected:
  void TearDown() override {
    host.setView(engine::view::Empty());
    engine::view::gtk::test_support::pumpPending();
    GtkHost::TearDown();
  }

  // The page of the section, or nothing when no section has the name.
  static engine::view::ViewPtr page(const std::string& name) {
    for (const auto* section : demoSections()) {
      if (section->name == name) return section->build(std::make_shared<DemoModel>());
    }
    return nullptr;
  }
  void openPage(const std::string& name, int width = 1280, int height = 800) {
    window.set_default_size(width, height);
    auto shownPage = page(name);
    ASSERT_TRUE(shownPage) << "no page " << name;
    open(shownPage);
  }

  // The mapped widgets of the type in every mapped window.
  template <class W>
  static std::vector<W*> shown() {
    std::vector<W*> out;
    for (auto* top : Gtk::Window::list_toplevels()) {
      if (!top->get_mapped()) continue;
      for (W* w : engine::view::gtk::test_support::find<W>(*top)) {
        if (w->get_mapped() && w->get_allocated_width() > 1) out.push_back(w);
      }
    }
    return out;
  }
  static std::string caseless(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  // The shown label of the text, in any case (buttons show theirs in capitals).
  static Gtk::Label* label(const std::string& text) {
    for (auto* l : shown<Gtk::Label>()) {
      if (caseless(l->get_text()) == caseless(text)) return l;
    }
    return nullptr;
  }
  static bool labelContaining(const std::string& part) {
    for (auto* l : shown<Gtk::Label>()) {
      if (l->get_text().find(part) != std::string::npos) return true;
    }
    return false;
  }
  static Gtk::Widget* withTooltip(const std::string& text) {
    for (auto* w : shown<Gtk::Widget>()) {
      if (w->get_has_tooltip() && w->get_tooltip_text() == text) return w;
    }
    return nullptr;
  }
  void click(Gtk::Widget* widget) {
    ASSERT_NE(widget, nullptr);
    engine::view::gtk::test_support::pointAt(*widget);
    engine::view::gtk::test_support::clickAt(*widget);
    frame();
  }
};

}  // namespace demo
