// A set of its own: its process shows its first view here, so the screen's
// stylesheet is made by this test.

#include <gtest/gtest.h>
#include <gtkmm/label.h>
#include <gtkmm/settings.h>
#include <gtkmm/window.h>

#include "engine/view/basic_views.h"
#include "engine/view/widget_brightness.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace engine::view::gtk {
namespace {

using namespace test_support;

class DesktopThemeAtStart : public GtkHost {};

// GTK loads the desktop theme anew whenever the preference for its dark
// variant is set, even to the value it has: the first view of a light
// program leaves it alone, and a change of brightness sets it once, before
// the next paint. A brightness that changes and changes back within one turn
// of the loop (a theme replaced, one mounted inside another) leaves it alone.
TEST_F(DesktopThemeAtStart, TheFirstViewLeavesTheLoadedDesktopThemeAlone) {
  auto settings = Gtk::Settings::get_default();
  ASSERT_TRUE(settings);
  // A desktop whose settings prefer the dark variant starts light here too.
  settings->property_gtk_application_prefer_dark_theme() = false;
  int reloads = 0;
  settings->property_gtk_application_prefer_dark_theme().signal_changed().connect([&reloads] { ++reloads; });

  open(Text("Sign in"));
  EXPECT_EQ(reloads, 0);

  WidgetBrightness::current().setDark(true);
  pumpPending();
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(settings->property_gtk_application_prefer_dark_theme().get_value());

  WidgetBrightness::current().setDark(false);
  WidgetBrightness::current().setDark(true);
  pumpPending();
  EXPECT_EQ(reloads, 1) << "back to the brightness it had";

  WidgetBrightness::current().setDark(false);
  WidgetBrightness::current().setDark(true);
  WidgetBrightness::current().setDark(false);
  pumpPending();
  EXPECT_EQ(reloads, 2);
  EXPECT_FALSE(settings->property_gtk_application_prefer_dark_theme().get_value());
}

}  // namespace
}  // namespace engine::view::gtk
