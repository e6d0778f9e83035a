// The records page of the components' demonstration in GTK, signed in to the
// fake service in-process: the pickers, the fields with their names, the
// folder path with a resolved shop link, the folder figures (a failed one
// shows "??"), the file pictures and the drop zone.

#include <gtest/gtest.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <string>

#include "tests/engine/view_gtk/demo_views.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class RecordsPageGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  int countText(const std::string& text) {
    int n = 0;
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->is_visible() && l->get_text() == text) ++n;
    }
    return n;
  }
  bool showsText(const std::string& text) { return countText(text) > 0; }
  static engine::view::ViewPtr page() { return DemoPageGtkHost::page("components-records"); }
};

TEST_F(RecordsPageGtkTest, ThePageShowsTheRecordComponentsWithTheServicesAnswers) {
  window.set_default_size(1100, 1400);
  auto root = page();
  ASSERT_TRUE(root);
  open(root);
  // The fields list the active users once each, and the groups.
  ASSERT_TRUE(pumpUntil([&] { return showsText("\u2022\u2002Alice Baker"); }));
  EXPECT_TRUE(showsText("\u2022\u2002Bob Miller"));
  EXPECT_FALSE(showsText("\u2022\u2002Carol Former")) << "an inactive user is not listed";
  EXPECT_TRUE(pumpUntil([&] { return showsText("\u2022\u2002Shops"); }));
  // The breadcrumb with its resolved trailing shop link.
  EXPECT_TRUE(pumpUntil([&] { return showsText("Week 12") && showsText("root"); }));
  EXPECT_TRUE(pumpUntil([&] { return showsText("DNA/4711, Bakery Centre"); }));
  EXPECT_TRUE(showsText("Back to 'Campagnes'"));
  // The figures: a failed storage call shows "??", not a number, for a
  // folder and for the customer.
  EXPECT_TRUE(pumpUntil([&] { return showsText("3 files") && showsText("1.5 MB") && countText("??") == 2; }));
  EXPECT_FALSE(showsText("0 B / 100.0 GB"));
  // The pickers have their selection once the stores answered.
  EXPECT_TRUE(pumpUntil([&] { return showsText("Demo") && showsText("Alice Baker"); }));
  EXPECT_TRUE(showsText("Drop files here"));
  // The thumbnail of the poster arrives as a picture of 64 at most.
  EXPECT_TRUE(pumpUntil([&] {
    for (auto* image : find<Gtk::Image>(window)) {
      if (image->get_pixbuf() && image->get_pixbuf()->get_width() == 64) return true;
    }
    return false;
  }));
}

TEST_F(RecordsPageGtkTest, TheSymlinkViewerShowsTheLinkedFilesPathNameAndShop) {
  window.set_default_size(1100, 1400);
  open(page());
  // A DNA link resolved by the service's file stack (the folder path's
  // trailing link shows the same), a file id from the caches with no shop
  // name, and a link to no file, which keeps its text.
  ASSERT_TRUE(pumpUntil([&] { return countText("DNA/4711, Bakery Centre") == 2; }));
  EXPECT_TRUE(pumpUntil([&] { return showsText("Campagnes/Week 12/Poster.pdf, --"); }));
  EXPECT_TRUE(showsText("#dna:987654;"));
}

}  // namespace
}  // namespace tavrix
