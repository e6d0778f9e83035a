// The split view in GTK: the panes take the controller's shares of the
// width, a grip moved by the user changes the weights of the two panes
// beside it and is reported, and the shares hold when the window grows.

#include <gtest/gtest.h>

#include <gtkmm/label.h>
#include <gtkmm/paned.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/view/basic_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "ui/components/small/zq_split_view.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

class SplitViewGtkTest : public GtkHost {
 protected:
  int widthOf(const char* text) {
    auto* label = withText<Gtk::Label>(window, text);
    return label ? label->get_allocated_width() : -1;
  }
  // Whether the panes are about as wide as expected (the grips are whole
  // pixels on the screen).
  bool widths(int a, int b, int c) {
    return std::abs(widthOf("A") - a) <= 3 && std::abs(widthOf("B") - b) <= 3 && std::abs(widthOf("C") - c) <= 3;
  }
  std::string shown() {
    return std::to_string(widthOf("A")) + " " + std::to_string(widthOf("B")) + " " + std::to_string(widthOf("C"));
  }
};

TEST_F(SplitViewGtkTest, PanesFollowTheWeightsAndAMovedGripIsKeptAndReported) {
  window.set_default_size(620, 120);
  auto weights = std::make_shared<ZQSplitViewController>(std::vector<double>{1, 2, 1});
  int reported = 0;
  open(ZQSplitView::make({.controller = weights,
                          .onWeightsChanged = [&] { ++reported; },
                          .children = {ev::Text("A"), ev::Text("B"), ev::Text("C")}}));
  // A quarter, a half and what is left beside two grips of 20/3.
  ASSERT_TRUE(pumpUntil([&] { return widths(155, 305, 146); })) << shown();
  EXPECT_EQ(reported, 0) << "laying out is no move of the user's";
  auto paneds = find<Gtk::Paned>(window);
  ASSERT_EQ(paneds.size(), 2u);
  EXPECT_NEAR(paneds[0]->get_allocated_width() - widthOf("A") - paneds[1]->get_allocated_width(), 20.0 / 3, 1.0)
      << "the grip's width";

  // The user drags the first grip to 250: the middle pane gives what the
  // first takes.
  paneds[0]->set_position(250);
  ASSERT_TRUE(pumpUntil([&] { return widths(250, 211, 145); })) << shown();
  EXPECT_GE(reported, 1);
  EXPECT_NEAR(weights->weights()[0], 250.0 / 620, 0.01);
  EXPECT_NEAR(weights->weights()[2], 0.25, 0.01);

  // The shares hold in a wider window.
  window.resize(1220, 120);
  ASSERT_TRUE(pumpUntil([&] { return widthOf("A") > 400; })) << shown();
  EXPECT_NEAR(double(widthOf("A")) / widthOf("B"), 250.0 / 211, 0.05) << shown();
}

}  // namespace
}  // namespace tavrix
