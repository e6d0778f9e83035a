// The kits' themes on the screen: a dark mode or a customer theme recolours
// what is shown, boxes and texts, without rebuilding a view.

#include <gtest/gtest.h>
#include <gtkmm/label.h>
#include <gtkmm/stylecontext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/kit/icons/kit_assets.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_theme_model.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_shell_theme.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
namespace ts = engine::view::gtk::test_support;

// The colour (0xRRGGBB) on the screen near the top left corner of the widget.
std::uint32_t shownAt(Gtk::Widget& w) {
  // The pixel is read from the top-level window, so the point one pixel inside the widget's corner
  // is first translated into that window's coordinates.
  int x = 0, y = 0;
  Gtk::Widget* top = w.get_toplevel();
  w.translate_coordinates(*top, 1, 1, x, y);
  GdkPixbuf* pixel = gdk_pixbuf_get_from_window(top->get_window()->gobj(), x, y, 1, 1);
  // This value has bits set above the 24 of a colour, so it equals no expected colour and a caller
  // that polls simply tries again.
  if (!pixel) return 0xff000000;
  const guchar* p = gdk_pixbuf_read_pixels(pixel);
  // The first three bytes of the pixel are red, green and blue; an alpha byte after them is
  // ignored. Bytes 0xE4, 0x00, 0x7A give 0xE4007A.
  const std::uint32_t rgb = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  // The pixbuf belongs to the caller and p points into it, so it is released only after the bytes
  // have been read.
  g_object_unref(pixel);
  return rgb;
}

// A label's text colour as its style gives it (0xRRGGBB).
std::uint32_t textColorOf(Gtk::Label& label) {
  const Gdk::RGBA c = label.get_style_context()->get_color(label.get_state_flags());
  // Adding 0.5 rounds to the nearest byte. 0x0A is stored as 10/255, and if the product came out
  // just below 10 a plain cast would give 9.
  auto byte = [](double v) { return static_cast<std::uint32_t>(v * 255 + 0.5); };
  return byte(c.get_red()) << 16 | byte(c.get_green()) << 8 | byte(c.get_blue());
}

// The family of the font that the label's first letters are shown in.
std::string shownFamily(Gtk::Label& label) {
  // The layout keeps ownership of this line, so it must not be freed here. A label without text
  // has no runs and gives an empty family.
  PangoLayoutLine* line = pango_layout_get_line_readonly(label.get_layout()->gobj(), 0);
  if (!line || !line->runs) return "";
  auto* run = static_cast<PangoLayoutRun*>(line->runs->data);
  // The font is taken from the shaped run and not from the requested style, so a family that could
  // not be found shows up here as the fallback that Pango chose.
  PangoFontDescription* font = pango_font_describe(run->item->analysis.font);
  // The name belongs to the description, so it is copied into the string before the description is
  // freed.
  std::string family = pango_font_description_get_family(font);
  pango_font_description_free(font);
  return family;
}

// Hands back the same ready-made child at each build and counts the builds. It holds the counter
// by reference, so the counter must outlive the view.
class Counted final : public ev::StatelessView {
 public:
  explicit Counted(int& builds, ev::ViewPtr child) : builds(builds), child(std::move(child)) {}
  ev::ViewPtr build(ev::BuildContext&) const override {
    ++builds;
    return child;
  }
  int& builds;
  const ev::ViewPtr child;
};

class KitThemeGtkTest : public ts::GtkHost {
 protected:
  testing::TemporaryPreferences prefs;
};

TEST_F(KitThemeGtkTest, DarkModeAndCustomerThemeRecolourTheShellWithoutRebuilding) {
  auto customer = std::make_shared<ZQCustomerThemeModel>();
  auto dark = std::make_shared<shell::ZQDarkModeModel>();
  // These are palette references and not fixed values: the box below keeps the reference while the
  // colour behind it changes, which is why it can be recoloured without a rebuild.
  const ZQShellColors& colors = ZQShellPalette::namesOf(ZQShellVariant::page);
  int builds = 0;
  open(ZQProvider<ZQCustomerThemeModel>::make(
      {.create = [customer](ev::BuildContext&) { return customer; },
       .child = ZQProvider<shell::ZQDarkModeModel>::make(
           {.create = [dark](ev::BuildContext&) { return dark; },
            .child = ZQShellTheme::make({.child = std::make_shared<Counted>(
                                             builds, ev::Column({.children = {
                                                                     ev::DecoratedBox({.color = colors.primary,
                                                                                       .child = ev::SizedBox({.width = 60, .height = 30})}),
                                                                     ev::Text("Shell"),
                                                                 }}))})})}));
  auto* label = ts::withText<Gtk::Label>(window, "Shell");
  ASSERT_NE(label, nullptr);
  // The box has no text to search for, so it is found by its allocated size of 60 x 30, the size
  // given to the SizedBox inside it.
  Gtk::Widget* swatch = nullptr;
  for (auto* w : ts::find<Gtk::Widget>(window)) {
    if (w->get_allocated_width() == 60 && w->get_allocated_height() == 30) swatch = w;
  }
  ASSERT_NE(swatch, nullptr);
  // What is shown once the window has been painted.
  ASSERT_TRUE(ts::pumpUntil([&] { return shownAt(*swatch) == 0x171717u; }));
  // The label's colour comes from its style and not from the screen, so it is read after the wait
  // above has shown that the theme is in force.
  EXPECT_EQ(textColorOf(*label), 0x0A0A0Au);

  dark->toggleMode();
  frame();
  // The frame applies the change, but GTK paints later, so the pixel is polled instead of being
  // read at once.
  ASSERT_TRUE(ts::pumpUntil([&] { return shownAt(*swatch) == 0xFAFAFAu; }));
  EXPECT_EQ(textColorOf(*label), 0xFAFAFAu);

  // Dark mode stays on, so the colours expected next are those of this customer's dark scheme.
  customer->setTheme(ZQCustomerTheme::qo);
  frame();
  ASSERT_TRUE(ts::pumpUntil([&] { return shownAt(*swatch) == 0xE4007Au; }));
  EXPECT_EQ(textColorOf(*label), 0xF2F2F2u);
  // The one build is the first; neither the dark mode nor the customer theme may add another.
  EXPECT_EQ(builds, 1);
}

// The shell's texts are shown in the kit's own fonts.
TEST_F(KitThemeGtkTest, ShellTypographyFamiliesAreTheKitsFonts) {
  // The fonts are registered before the window opens, so that the labels can be laid out in them
  // and not in a fallback family.
  KitAssets::registerFonts();
  const ZQTypography type = ZQTypography::geist();
  open(ZQShellTheme::make({.child = ev::Column({.children = {ev::Text("page text"),
                                                              ev::Text("inline code", type.inlineCode),
                                                              ev::Text("mono", type.mono)}})}));
  // The first text sets no style and so shows the font that the theme passes down; the other two
  // carry their own.
  for (const auto& [text, family] : {std::pair{"page text", "Geist"}, {"inline code", "Geist Mono"}, {"mono", "Geist Mono"}}) {
    auto* label = ts::withText<Gtk::Label>(window, text);
    ASSERT_NE(label, nullptr) << text;
    EXPECT_EQ(shownFamily(*label), family) << text;
  }
}

TEST_F(KitThemeGtkTest, DesktopVariantsColourTheirParts) {
  auto themes = std::make_shared<ZQThemeModel>(ZQTheme::QO);
  auto dark = std::make_shared<material::ZQDarkModeModel>();
  // The surface is looked up in a Builder below the variant, because a context above it would give
  // the page's colours and not those of the part.
  auto part = [](ZQMaterialVariant variant, const char* text) {
    return ZQMaterialTheme::variant(
        variant, ev::Builder({.builder = [text](ev::BuildContext& c) {
          return ev::DecoratedBox({.color = ZQMaterialTheme::of(c).colors.surface, .child = ev::Text(text)});
        }}));
  };
  open(ZQProvider<ZQThemeModel>::make(
      {.create = [themes](ev::BuildContext&) { return themes; },
       .child = ZQProvider<material::ZQDarkModeModel>::make(
           {.create = [dark](ev::BuildContext&) { return dark; },
            .child = ZQMaterialTheme::make({.child = ev::Column({.children = {
                                                                      part(ZQMaterialVariant::dialogHeader, "Header"),
                                                                      part(ZQMaterialVariant::appBar, "Bar"),
                                                                  }})})})}));
  auto* header = ts::withText<Gtk::Label>(window, "Header");
  auto* bar = ts::withText<Gtk::Label>(window, "Bar");
  ASSERT_TRUE(header && bar);
  // The light QO dialog header is 0xF7F7F7 with black text; its app bar white
  // with text in the primary colour.
  ASSERT_TRUE(ts::pumpUntil([&] { return shownAt(*header->get_parent()) == 0xF7F7F7u; }));
  EXPECT_EQ(textColorOf(*header), 0x000000u);
  // The bar's label sets no colour either, so it shows that each variant gives its own text colour
  // to the texts inside it.
  EXPECT_EQ(textColorOf(*bar), 0xE4007Au);
  dark->toggleMode();
  frame();
  // The surface is read on the label's parent, the box that paints it, near the corner where no
  // letter covers it.
  ASSERT_TRUE(ts::pumpUntil([&] { return shownAt(*header->get_parent()) == 0x525252u; }));
  EXPECT_EQ(textColorOf(*header), 0xFFFFFFu);
}

}  // namespace
}  // namespace tavrix
