// The shop cart button in GTK, signed in to the fake service in-process: the
// count of the demo user's cart and the pop-up with its lines and buttons.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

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
}

}  // namespace
}  // namespace tavrix
