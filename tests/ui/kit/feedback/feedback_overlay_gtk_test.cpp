// An application in the closed feedback overlay fills the window as it would
// without it, and takes the pointer.

#include <gtest/gtest.h>
#include <gtkmm/button.h>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "ui/kit/feedback/feedback_overlay.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

class FeedbackOverlayGtkTest : public GtkHost {};

TEST_F(FeedbackOverlayGtkTest, AnApplicationInTheClosedOverlayFillsTheWindowUnchangedAndTakesClicks) {
  int presses = 0;
  auto application = [&presses] {
    return ev::Column({.children = {ev::Button({.label = "top", .onPressed = [&presses] { ++presses; }}),
                                    ev::Expanded({.child = ev::Button({.label = "rest"})})}});
  };
  open(application());
  Gtk::Button* top = withText<Gtk::Button>(window, "top");
  const ev::Rect bare = placeOf(window, *top);
  const ev::Rect bareRest = placeOf(window, *withText<Gtk::Button>(window, "rest"));

  host.setView(FeedbackOverlay::make({.child = application(), .themeMode = ThemeMode::dark,
                                      .darkTheme = &FeedbackThemeData::dark()}));
  frame();
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Button>(window, "top") != nullptr; }));
  for (int size : {0, 1}) {
    if (size == 1) {
      window.resize(900, 700);
      ASSERT_TRUE(pumpUntil([&] { return window.get_height() == 700; }));
      frame();
    }
    Gtk::Button* wrappedTop = withText<Gtk::Button>(window, "top");
    Gtk::Button* wrappedRest = withText<Gtk::Button>(window, "rest");
    const ev::Rect t = placeOf(window, *wrappedTop);
    const ev::Rect r = placeOf(window, *wrappedRest);
    EXPECT_EQ(t.x, bare.x);
    EXPECT_EQ(t.y, bare.y);
    EXPECT_EQ(t.width, window.get_width() - 2 * bare.x);
    EXPECT_EQ(r.y, bareRest.y);
    EXPECT_EQ(r.y + r.height, window.get_height() - (480 - (bareRest.y + bareRest.height))) << "down to the bottom";
    clickAt(window, *wrappedTop);
  }
  EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace tavrix
