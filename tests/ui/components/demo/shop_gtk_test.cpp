// The shop cart button in GTK, signed in to the fake service in-process: the
// cart icon beside the count of the demo user's cart, and the pop-up with
// its lines and buttons, closed by a click on a line that the web shop
// answers.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class ShopPageGtkTest : public GtkHost {
 protected:
  bool showsText(const std::string& text) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->is_visible() && l->get_text() == text) return true;
    }
    return false;
  }
  std::string texts() {
    std::string out;
    for (auto* l : find<Gtk::Label>(window)) out += "[" + l->get_text() + "]";
    return out;
  }
  // How far the colours of the strip of `width` pixels left of a widget lie
  // from the colour at the strip's top-left corner (the background): the
  // largest sum of the three channels' differences.
  int inkLeftOf(Gtk::Widget& widget, int width) {
    int wx = 0, wy = 0;
    Gtk::Widget* top = widget.get_toplevel();
    widget.translate_coordinates(*top, -width, 0, wx, wy);
    const int height = widget.get_allocated_height();
    GdkPixbuf* area = gdk_pixbuf_get_from_window(top->get_window()->gobj(), wx, wy, width, height);
    if (!area) return 0;
    const guchar* p = gdk_pixbuf_read_pixels(area);
    const int stride = gdk_pixbuf_get_rowstride(area), channels = gdk_pixbuf_get_n_channels(area);
    int farthest = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const guchar* q = p + y * stride + x * channels;
        farthest = std::max(farthest, std::abs(q[0] - p[0]) + std::abs(q[1] - p[1]) + std::abs(q[2] - p[2]));
      }
    }
    g_object_unref(area);
    return farthest;
  }
  engine::view::ViewPtr page() {
    for (const auto* section : ::demo::demoSections()) {
      if (section->name == "components-shop") return section->build(std::make_shared<::demo::DemoModel>());
    }
    return nullptr;
  }
};

TEST_F(ShopPageGtkTest, TheButtonCountsTheCartsLinesAndItsPopupListsThemWithTheTwoLaunchers) {
  window.set_default_size(960, 900);
  auto root = page();
  ASSERT_TRUE(root);
  open(root);
  ASSERT_TRUE(pumpUntil([&] { return showsText("3"); })) << "the count of the three lines; shown: " << texts();
  clickAt(window, *withText<Gtk::Label>(window, "3"));
  ASSERT_TRUE(pumpUntil([&] { return showsText("Poster A2 spring campaign"); }));
  EXPECT_TRUE(showsText("Shelf strip 'Fresh bread'"));
  EXPECT_TRUE(showsText("Window sticker opening hours"));
  EXPECT_TRUE(pumpUntil([&] { return showsText("Shop cart") && showsText("Webshop"); }));

  // The first line is a trunk order: the click sends it to the web shop,
  // whose answer closes the pop-up.
  auto* line = withText<Gtk::Label>(window, "Poster A2 spring campaign");
  ASSERT_TRUE(pumpUntil([&] { return line->get_allocated_width() > 1 && shownInFull(*line); })) << "the pop-up is laid out";
  clickAt(window, *line);
  EXPECT_TRUE(pumpUntil([&] { return !showsText("Poster A2 spring campaign") && !showsText("Webshop"); }))
      << "shown: " << texts();
}

TEST_F(ShopPageGtkTest, TheClosedButtonDrawsTheCartIconBesideTheCount) {
  window.set_default_size(960, 900);
  auto root = page();
  ASSERT_TRUE(root);
  open(root);
  ASSERT_TRUE(pumpUntil([&] { return showsText("3"); })) << "shown: " << texts();
  auto* count = withText<Gtk::Label>(window, "3");
  ASSERT_TRUE(count);
  ASSERT_TRUE(pumpUntil([&] { return count->get_allocated_width() > 1 && count->get_mapped(); }));
  pumpPending();
  // The icon (24 wide, a few pixels apart) lies left of the count; the
  // strip holds the background and the icon's ink.
  EXPECT_GT(inkLeftOf(*count, 32), 120) << "no icon drawn left of the count";
}

}  // namespace
}  // namespace tavrix
