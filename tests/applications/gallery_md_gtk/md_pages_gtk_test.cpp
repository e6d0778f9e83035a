// The gallery's combo box, JSON and brand list pages in GTK, signed in to the
// fake service in-process, under the gallery's two-column form-field model,
// driven through the display server: a choice in the live combo box reaches
// both viewers and the disabled editor, the JSON table viewers show the
// queried properties, the brand list box shows the sample's cards.
//
// With TAVRIX_SHOTS naming a folder the tests leave a picture of each page.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <memory>
#include <string>

#include "applications/gallery/zq_test_pages.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
#include "tests/support/provide_value.h"
#include "tests/ui/components/demo/components_demo.h"
#include "tests/ui/components/demo/demo_page_gtk_host.h"
#include "tests/ui/components/demo/signed_in_scope.h"
#include "ui/components/registry/zq_widget_factory.h"
#include "ui/scaffold/models/zq_form_field_model.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
using namespace engine::view::gtk::test_support;

// The page the section shows.
std::string& pageLabel() {
  static std::string label = "MD comboBox";
  return label;
}

const ::demo::ComponentSection galleryPage("gallery-md-page", [](ev::BuildContext&) {
  return ::demo::SignedInScope({.registry = std::make_shared<ZQWidgetFactory>(), .content = [](ev::BuildContext&) {
                                  auto fields = ZQFormFieldModel().copyWithForColumns(1500);
                                  return test_support::provide(fields, ZQTestPages::create(pageLabel()));
                                }});
}, 1500, 1000);

class MdPagesGtkTest : public ::demo::DemoPageGtkHost {
 protected:
  void openGalleryPage(const std::string& label) {
    pageLabel() = label;
    openPage("gallery-md-page", 1500, 1000);
  }
  static long count(const std::string& text) {
    const auto labels = shown<Gtk::Label>();
    return std::count_if(labels.begin(), labels.end(), [&](Gtk::Label* l) { return l->get_text() == text; });
  }
  void shot(const std::string& name) { screenshotIfAsked(window, "gallery-" + name); }
};

TEST_F(MdPagesGtkTest, AChoiceInTheComboBoxReachesTheViewersAndTheDisabledEditor) {
  openGalleryPage("MD comboBox");
  // Both editors, both viewers and the settings form's default.
  ASSERT_TRUE(pumpUntil([] { return count("Houten planken") >= 5; })) << count("Houten planken");
  EXPECT_EQ(count("n.v.t."), 0);
  shot("combo-box");
  click(label("Houten planken"));
  ASSERT_TRUE(pumpUntil([] { return count("n.v.t.") >= 1; }));
  frame();
  click(label("n.v.t."));
  // The live editor, both viewers and the disabled editor made afresh.
  const bool chosen = pumpUntil([] { return count("n.v.t.") == 4; });
  shot("combo-box-chosen");
  ASSERT_TRUE(chosen) << count("n.v.t.");
  EXPECT_EQ(count("Houten planken"), 1);
}

TEST_F(MdPagesGtkTest, TheJsonTableViewersShowTheQueriedProperties) {
  openGalleryPage("MD jsonProperty");
  ASSERT_TRUE(pumpUntil([] { return count("123, one") == 2; })) << count("123, one");
  shot("json-property");
}

TEST_F(MdPagesGtkTest, TheBrandListBoxShowsTheSampleCards) {
  openGalleryPage("MD brandsList");
  ASSERT_TRUE(pumpUntil([] { return label("Alvenor") && label("aap") && label("noot") && label("mies"); }));
  EXPECT_TRUE(label("15"));
  shot("brand-list");
}

}  // namespace
}  // namespace tavrix
