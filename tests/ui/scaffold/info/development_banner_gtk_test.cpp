// The development banner in GTK: when it appears above a page, a text input
// on the page keeps its widget, its text and the focus, and the banner
// covers none of the page's controls.

#include <gtest/gtest.h>
#include <glibmm/main.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <memory>
#include <string>

#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "engine/view/text_editing_controller.h"
#include "protocol/client/client.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/support/fake_service/fake_service.h"
#include "ui/scaffold/info/zq_development_banner.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

class DevelopmentBannerGtkTest : public GtkHost {
 protected:
  DevelopmentBannerGtkTest() {
    service.handle("tavrixApplication", "runMode", [](const fake::CallRequest&) { return fake::Json("development"); });
  }

  // The page under the banner, below a provider of the client.
  ev::ViewPtr screen(bool active) {
    auto page = ev::Column({.children = {ev::Text("Page"), ev::TextInput({.controller = name})}});
    return ZQProvider<Client>::make({.create = [this](ev::BuildContext&) {
                                       return std::shared_ptr<Client>(&client, [](Client*) {});
                                     },
                                     .child = ZQDevelopmentBanner::make(page, active)});
  }
  bool bannerShown() {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() == "development") return true;
    }
    return false;
  }

  fake::FakeService service;
  Client client{service.address(), nullptr};
  std::shared_ptr<ev::TextEditingController> name = std::make_shared<ev::TextEditingController>();
};

TEST_F(DevelopmentBannerGtkTest, AnInputBelowKeepsItsTextAndFocusWhenTheBannerAppears) {
  open(screen(false));
  auto entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 1u);
  Gtk::Entry* entry = entries[0];
  clickAt(*entry);
  typeText(*entry, "Ada");
  frame();
  EXPECT_FALSE(bannerShown());

  // As on sign-in: the banner becomes active, asks, and shows.
  host.setView(screen(true));
  ASSERT_TRUE(pumpUntil([&] { return bannerShown(); }));
  frame();
  entries = find<Gtk::Entry>(window);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0], entry);
  EXPECT_EQ(entry->get_text(), "Ada");
  EXPECT_EQ(name->text(), "Ada");
  EXPECT_TRUE(entry->is_focus());
}

// A control in the page's top end corner, where the bar's locale picker and
// dark-mode toggle stand, stays wholly below the banner and keeps its size.
TEST_F(DevelopmentBannerGtkTest, TheBannerCoversNoControlInTheTopEndCorner) {
  auto page = [this](bool active) {
    auto corner = ev::Align({.x = 1, .y = 0, .child = ev::Button({.label = "Dark", .onPressed = [] {}})});
    return ZQProvider<Client>::make({.create = [this](ev::BuildContext&) {
                                       return std::shared_ptr<Client>(&client, [](Client*) {});
                                     },
                                     .child = ZQDevelopmentBanner::make(corner, active)});
  };
  open(page(false));
  auto buttons = find<Gtk::Button>(window);
  ASSERT_EQ(buttons.size(), 1u);
  const ev::Rect before = placeOf(window, *buttons[0]);
  host.setView(page(true));
  ASSERT_TRUE(pumpUntil([&] { return bannerShown(); }));
  frame();
  Gtk::Label* text = nullptr;
  for (auto* l : find<Gtk::Label>(window)) {
    if (l->get_text() == "development") text = l;
  }
  ASSERT_NE(text, nullptr);
  const ev::Rect band = placeOf(window, *text);
  const ev::Rect button = placeOf(window, *find<Gtk::Button>(window).at(0));
  EXPECT_GT(band.width, 0);
  EXPECT_LE(band.y + band.height, button.y) << "the banner lies over the control";
  EXPECT_EQ(button.width, before.width);
  EXPECT_EQ(button.height, before.height);
  EXPECT_NEAR(button.x + button.width, window.get_allocated_width(), 1) << "the control keeps the corner";
}

}  // namespace
}  // namespace tavrix
