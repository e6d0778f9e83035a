// The DNA key tabs of the demonstration in GTK, signed in to the fake
// service in-process: a click on a first-level tab shows its captioned
// sections, one red from the validation report, and the media tab lists the
// record's files as tiles.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <string>

#include "tests/engine/view_gtk/demo_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

class MetadataTabsGtkTest : public GtkHost {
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

TEST_F(MetadataTabsGtkTest, AClickOnATabShowsItsSectionsAndTheMediaTabItsFiles) {
  window.set_default_size(1200, 760);
  open(page("metadata-tabs"));
  ASSERT_TRUE(pumpUntil([&] { return label("WINKEL") && label("Branch name"); }));
  EXPECT_FALSE(label("STRAAT"));
  // The tab takes a click once the pointer came in over the laid-out strip.
  frame();
  auto* shop = label("WINKEL");
  pointAt(*shop);
  clickAt(*shop);
  ASSERT_TRUE(pumpUntil([&] { return label("STRAAT") && label("Oudegracht"); }));
  EXPECT_TRUE(label("Street is required"));
  EXPECT_TRUE(label("Zoals op de gevel"));
  // The red of the report marks the section's caption bar.
  ASSERT_TRUE(pumpUntil([&] { return shownAt(*label("STRAAT"), -4, 0) == 0xDC3545u; }));

  clickAt(*label("MEDIA"));
  EXPECT_TRUE(pumpUntil([&] { return label("gevel.jpg") && label("interieur.jpg") && label("plattegrond.pdf"); }));
}

}  // namespace
}  // namespace tavrix
