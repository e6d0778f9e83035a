// The content viewers in GTK against the fake service in-process, driven
// through the display server: a viewer opened beside its application shows
// its file's content, the expand/contract button widens the slide-out, and
// Close removes it.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <string>

#include "tests/applications/viewers/demo/viewers_demo.h"
#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ViewersGtkTest : public GtkHost {
 protected:
  Gtk::Label* label(const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->is_visible() && l->get_mapped() && l->get_text() == text) return l;
    }
    return nullptr;
  }
  engine::view::ViewPtr page(const std::string& name) {
    for (const auto* section : ::demo::demoSections()) {
      if (section->name == name) return section->build(std::make_shared<::demo::DemoModel>());
    }
    return nullptr;
  }
};

TEST_F(ViewersGtkTest, AViewerShowsItsFileWidensOnExpandAndGoesOnClose) {
  window.set_default_size(1200, 760);
  open(page("viewer-markdown"));
  ASSERT_TRUE(pumpUntil([&] { return label("Campaign notes") && label("EXPAND"); }));
  frame();
  auto* heading = label("Campaign notes");
  int left = 0, top = 0;
  heading->translate_coordinates(window, 0, 0, left, top);
  EXPECT_GT(left, 400) << "the slide-out lies at the right, beside the application";

  auto* expand = label("EXPAND");
  pointAt(*expand);
  clickAt(*expand);
  ASSERT_TRUE(pumpUntil([&] { return label("CONTRACT") != nullptr; }));
  ASSERT_TRUE(pumpUntil([&] {
    int x = 0, y = 0;
    auto* h = label("Campaign notes");
    return h && h->translate_coordinates(window, 0, 0, x, y) && x < 100;
  })) << "expanded, the slide-out spans the window";

  auto* close = label("CLOSE");
  ASSERT_TRUE(close);
  pointAt(*close);
  clickAt(*close);
  EXPECT_TRUE(pumpUntil([&] { return !label("Campaign notes") && label("The viewer was closed."); }));
}

}  // namespace
}  // namespace tavrix
