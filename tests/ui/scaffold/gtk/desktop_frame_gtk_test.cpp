// The desktop frame in GTK, signed in to the fake service in-process: the
// header with the customer's title, the drawer, the footer with the
// server-state indicators and the build line, and a failed call shown by the
// error handler.

#include <gtest/gtest.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <iostream>
#include <string>

#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/ui/scaffold/gtk/demo_frame.h"
#include "ui/scaffold/desktop/zq_footer_info.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class DesktopFrameGtkTest : public GtkHost {
 protected:
  // Takes the frame away while the service still answers, so that the calls
  // its components make on leaving (the chat's leave) come back.
  void TearDown() override {
    host.setView(engine::view::Empty());
    EXPECT_TRUE(pumpUntil([&] { return frame.leftTheChat(); }));
    pumpPending();
    GtkHost::TearDown();
  }

  bool showsLabel(const std::function<bool(const std::string&)>& is) {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->is_visible() && is(l->get_text())) return true;
    }
    return false;
  }
  bool showsText(const std::string& text) {
    return showsLabel([&](const std::string& t) { return t == text; });
  }
  bool showsPart(const std::string& part) {
    return showsLabel([&](const std::string& t) { return t.find(part) != std::string::npos; });
  }

  demo::DemoFrame frame;
};

TEST_F(DesktopFrameGtkTest, SignedInTheFrameShowsHeaderDrawerAndFooter) {
  window.set_default_size(1280, 768);
  open(frame.root("en_US", false));
  frame.signIn();
  ASSERT_TRUE(pumpUntil([&] { return frame.signedIn(); }));
  // The header's title is the customer's name; the footer's indicators.
  EXPECT_TRUE(pumpUntil([&] { return showsText("Demo"); }));
  EXPECT_TRUE(pumpUntil([&] { return showsText("M:0 / N:0") && showsPart("F: "); }));
  frame.countMessages(12, 3);
  EXPECT_TRUE(pumpUntil([&] { return showsText("M:12 / N:3"); }));
  EXPECT_TRUE(pumpUntil([&] { return showsText("DEV"); }));
  EXPECT_TRUE(showsText(desktop::ZQBuildVersion::line()));
  EXPECT_TRUE(showsPart("\u2002•\u2002"));  // the server time
  // The drawer beside the desktop, with its entries.
  EXPECT_TRUE(showsText("Files") && showsText("Administration"));
  // The customer's logo, 42 high, in the header.
  EXPECT_TRUE(pumpUntil([&] {
    for (auto* image : find<Gtk::Image>(window)) {
      if (image->get_allocated_height() == 42) return true;
    }
    return false;
  })) << frame.logoState();
  EXPECT_FALSE(showsText("Chat"));  // not visible: left out
}

TEST_F(DesktopFrameGtkTest, AFailedCallShowsInTheErrorHandler) {
  window.set_default_size(1280, 768);
  open(frame.root("en_US", false));
  frame.signIn();
  ASSERT_TRUE(pumpUntil([&] { return frame.signedIn(); }));
  ASSERT_TRUE(pumpUntil([&] { return showsText("Demo"); }));
  frame.failACall();
  // The service's message in the user's language under the title, and the
  // service's own text as the detail.
  EXPECT_TRUE(pumpUntil([&] { return showsText("Error"); }));
  EXPECT_TRUE(showsText("Folder does not exist"));
  EXPECT_TRUE(showsPart("The folder store is not reachable"));
}

}  // namespace
}  // namespace tavrix
