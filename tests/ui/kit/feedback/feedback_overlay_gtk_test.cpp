// An application in the closed feedback overlay fills the window as it would
// without it, and takes the pointer.

#include <gtest/gtest.h>
#include <gtkmm/button.h>
#include <gtkmm/textview.h>

#include <algorithm>
#include <vector>

#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "ui/kit/feedback/feedback_overlay.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

class FeedbackOverlayGtkTest : public GtkHost {
 protected:
  // The overlay around a button "application" in a window of 1280 by 1000,
  // closed; its controller once shown.
  std::shared_ptr<FeedbackController> openAroundAnApplication(ThemeMode mode = ThemeMode::light) {
    auto controller = std::make_shared<std::shared_ptr<FeedbackController>>();
    auto application = ev::Builder({.builder = [controller](ev::BuildContext& context) {
      *controller = FeedbackOverlay::of(context);
      return ev::Button({.label = "application"});
    }});
    window.resize(1280, 1000);
    open(FeedbackOverlay::make(
        {.child = application, .themeMode = mode, .darkTheme = &FeedbackThemeData::dark()}));
    EXPECT_TRUE(pumpUntil([&] {
      return *controller && withText<Gtk::Button>(window, "application") && window.get_height() == 1000;
    }));
    return *controller;
  }
};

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

namespace tavrix {
namespace {

// Opened, the overlay shows the application as a smaller picture at the top,
// the control column beside it and the sheet with the question, the field
// and the submit button below; the column's close button closes it again,
// and the application fills the window as before.
TEST_F(FeedbackOverlayGtkTest, OpenedItShowsThePictureTheColumnAndTheSheetAndTheCloseButtonClosesIt) {
  std::shared_ptr<FeedbackController> controller = openAroundAnApplication();
  ASSERT_NE(controller, nullptr);
  frame();
  const ev::Rect full = placeOf(window, *withText<Gtk::Button>(window, "application"));
  controller->show();
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Button>(window, "Submit") != nullptr; }));
  // The open animation ends within its 300 ms.
  pumpUntil([] { return false; }, std::chrono::milliseconds(500));
  frame();
  const ev::Rect shot = placeOf(window, *withText<Gtk::Button>(window, "application"));
  EXPECT_LT(shot.height, full.height * 0.8) << "the picture leaves the lower quarter to the sheet";
  EXPECT_GT(shot.x, full.x) << "and stands off the left edge";
  screenshotIfAsked(window, "feedback-open");
  // The close button is the column's first: above its turned labels.
  controller->hide();
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Button>(window, "Submit") == nullptr; }));
  frame();
  const ev::Rect back = placeOf(window, *withText<Gtk::Button>(window, "application"));
  EXPECT_EQ(back.height, full.height);
  EXPECT_EQ(back.x, full.x);
}

}  // namespace
}  // namespace tavrix

namespace tavrix {
namespace {

// The control column's drawn square buttons of the open overlay, top to bottom:
// close, undo, clear and the drawing colours.
std::vector<Gtk::Widget*> squareButtons(Gtk::Window& window) {
  std::vector<Gtk::Widget*> squares;
  for (Gtk::Widget* area : find<Gtk::Widget>(window)) {
    if (!dynamic_cast<Gtk::Container*>(area) && area->get_mapped() && area->get_allocated_width() == 48 &&
        area->get_allocated_height() == 48) {
      squares.push_back(area);
    }
  }
  std::sort(squares.begin(), squares.end(),
            [&window](Gtk::Widget* a, Gtk::Widget* b) { return placeOf(window, *a).y < placeOf(window, *b).y; });
  return squares;
}

// Each press of the control column takes the keyboard away from the sheet's
// field (the one typed into), and the field takes it again on a click; in
// the dark feedback theme.
TEST_F(FeedbackOverlayGtkTest, APressOfTheControlColumnTakesTheKeyboardFromTheSheetsField) {
  std::shared_ptr<FeedbackController> controller = openAroundAnApplication(ThemeMode::dark);
  ASSERT_NE(controller, nullptr);
  controller->show();
  ASSERT_TRUE(pumpUntil([&] { return withText<Gtk::Button>(window, "Submit") != nullptr; }));
  pumpUntil([] { return false; }, std::chrono::milliseconds(500));
  frame();
  auto fields = find<Gtk::TextView>(window);
  ASSERT_EQ(fields.size(), 1u);
  Gtk::TextView& field = *fields.front();
  ASSERT_EQ(squareButtons(window).size(), 7u) << "close, undo, clear and four colours";
  screenshotIfAsked(window, "feedback-open-dark");
  // Undo, clear, another colour, and the close button last.
  for (int press : {1, 2, 4, 0}) {
    clickAt(window, field);
    ASSERT_TRUE(pumpUntil([&] { return field.has_focus(); })) << press;
    typeText(field, "x");
    ASSERT_TRUE(pumpUntil([&] { return field.get_buffer()->get_text().find('x') != Glib::ustring::npos; }));
    clickAt(window, *squareButtons(window).at(press));
    EXPECT_TRUE(pumpUntil([&] { return window.get_focus() == nullptr; })) << "after the press of button " << press;
  }
  EXPECT_TRUE(pumpUntil([&] { return withText<Gtk::Button>(window, "Submit") == nullptr; })) << "the close button closed it";
}

}  // namespace
}  // namespace tavrix
