// The shell's frame pieces on the screen: a toast in the bottom right corner
// that a click closes, and the back-office stylesheet, fetched from the fake
// service, recolouring the window's light scheme and showing the logo.

#include <gtest/gtest.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <memory>
#include <string>

#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/support/fake_service/fake_service.h"
#include "tests/support/fake_service/fake_trevano.h"
#include "tests/support/provide_value.h"
#include "tests/ui/kit/shell/kit_test_support.h"
#include "ui/kit/shell/zq_color_scheme.h"
#include "ui/kit/shell/zq_customer_scheme.h"
#include "ui/kit/shell/zq_customer_theme_model.h"
#include "ui/kit/shell/zq_dark_mode_model.h"
#include "ui/kit/shell/zq_shell_theme.h"
#include "ui/kit/shell/zq_toast.h"
#include "ui/kit/trevano/zq_trevano_client_model.h"
#include "ui/kit/trevano/zq_trevano_logo.h"
#include "ui/kit/trevano/zq_trevano_stylesheet_model.h"

namespace tavrix {
namespace {

namespace ev = engine::view;
namespace ts = engine::view::gtk::test_support;

using test_support::providerOf;

class ShellFrameGtkTest : public ts::GtkHost {
 protected:
  ~ShellFrameGtkTest() override { ZQColorSchemes::clearOverridesForTesting(); }

  // The page under the shell's theme and its models.
  void openShell(ev::ViewPtr page) {
    ev::ViewPtr tree = ZQShellTheme::make({.child = std::move(page)});
    for (auto provider :
         {providerOf(stylesheet), providerOf(backOffice), providerOf(dark), providerOf(schemes), providerOf(themes)}) {
      tree = provider->withChild(std::move(tree));
    }
    open(std::move(tree));
  }

  testing::TemporaryPreferences prefs;
  fake::FakeService service;
  fake::FakeTrevano fakeBackOffice;
  Client client{service.address(), nullptr};
  std::shared_ptr<ZQCustomerThemeModel> themes = std::make_shared<ZQCustomerThemeModel>(ZQCustomerTheme::fenwo);
  std::shared_ptr<ZQCustomerSchemeModel> schemes = std::make_shared<ZQCustomerSchemeModel>();
  std::shared_ptr<shell::ZQDarkModeModel> dark = std::make_shared<shell::ZQDarkModeModel>();
  std::shared_ptr<ZQTrevanoClientModel> backOffice = std::make_shared<ZQTrevanoClientModel>(client);
  std::shared_ptr<ZQTrevanoStylesheetModel> stylesheet = std::make_shared<ZQTrevanoStylesheetModel>(backOffice);
};

TEST_F(ShellFrameGtkTest, AToastAppearsBottomRightAndClosesOnAClick) {
  ev::BuildContext* page = nullptr;
  openShell(ev::Builder({.builder = [&](ev::BuildContext& context) {
    page = &context;
    return ev::Text("page");
  }}));
  ASSERT_NE(page, nullptr);
  auto handle = ZQToast({.title = ev::Text("Information"), .text = ev::Text("Password copied")})
                    .show(*page, ErrorSeverity::info);
  Gtk::Label* message = nullptr;
  ASSERT_TRUE(ts::pumpUntil([&] {
    message = ts::withText<Gtk::Label>(window, "Password copied");
    return message != nullptr && message->get_mapped();
  }));
  ts::pumpPending();
  // On a very light blue card, once it has faded and slid in.
  ASSERT_TRUE(ts::pumpUntil([&] {
    const std::uint32_t tint = ts::shownAt(*message, -4, 0);
    return ts::shownInFull(*message) && (tint & 0xff) > 0xf0u && ((tint >> 16) & 0xff) + 8 < (tint & 0xff);
  }));
  // In the bottom right corner: its right edge within the toast's margin and
  // padding of the window's, below the middle.
  int x = 0, y = 0;
  message->translate_coordinates(window, message->get_allocated_width(), message->get_allocated_height(), x, y);
  EXPECT_GT(x, window.get_width() - 80);
  EXPECT_GT(y, window.get_height() - 80);

  ts::clickAt(window, *message);
  ASSERT_TRUE(ts::pumpUntil([&] { return ts::withText<Gtk::Label>(window, "Password copied") == nullptr; }));
  EXPECT_FALSE(handle.isOpen());
}

TEST_F(ShellFrameGtkTest, TheBackOfficeStylesheetRecoloursTheLightSchemeAndShowsTheLogo) {
  fakeBackOffice.install(service);
  client.modules.trevano.setAccount(trevano::BackOfficeAccount{.relationNumber = 1, .contact = fakeBackOffice.contact});
  stylesheet->setThemeSourceFinder([this] {
    return ZQTrevanoStylesheetModel::ThemeSources{.themeModel = themes.get(), .darkModeModel = dark.get()};
  });
  const ZQShellColors& colors = ZQShellPalette::namesOf(ZQShellVariant::page);
  openShell(ev::Column({.children = {
                            ev::DecoratedBox({.color = colors.primary, .child = ev::SizedBox({.width = 60, .height = 30})}),
                            ev::Text("Content"),
                            ZQTrevanoLogo::make({.fallback = [](ev::BuildContext&) { return ev::Text("no logo"); }}),
                        }}));
  Gtk::Widget* swatch = nullptr;
  for (auto* w : ts::find<Gtk::Widget>(window)) {
    if (w->get_allocated_width() == 60 && w->get_allocated_height() == 30) swatch = w;
  }
  ASSERT_NE(swatch, nullptr);
  ASSERT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*swatch, 1, 1) == 0xB01842u; }));  // FENWO's own primary
  EXPECT_NE(ts::withText<Gtk::Label>(window, "no logo"), nullptr);

  // The stylesheet button's press: the back-office session opens, the
  // stylesheet is fetched, "Menu" recolours the primary colour and "Inhoud"
  // the text, and the logo arrives.
  auto connecting = backOffice->connect();
  ASSERT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*swatch, 1, 1) == 0x1E3A5Fu; }));
  EXPECT_TRUE(connecting.isCompleted() && connecting.get());
  Gtk::Image* logo = nullptr;
  ASSERT_TRUE(ts::pumpUntil([&] {
    auto images = ts::find<Gtk::Image>(window);
    logo = images.empty() ? nullptr : images.front();
    return logo != nullptr && logo->get_mapped() && logo->get_allocated_width() > 1;
  }));
  ASSERT_TRUE(logo->get_pixbuf());
  EXPECT_EQ(logo->get_pixbuf()->get_width(), 160);
  EXPECT_EQ(logo->get_pixbuf()->get_height(), 48);
  // The logo's own colour where its picture is drawn (centred in the widget).
  const int left = (logo->get_allocated_width() - 160) / 2, top = (logo->get_allocated_height() - 48) / 2;
  EXPECT_EQ(ts::shownAt(*logo, left + 80, top + 4), 0x1E3A5Fu);
  EXPECT_EQ(ts::withText<Gtk::Label>(window, "no logo"), nullptr);
  auto* content = ts::withText<Gtk::Label>(window, "Content");
  ASSERT_NE(content, nullptr);
  const Gdk::RGBA text = content->get_style_context()->get_color(content->get_state_flags());
  EXPECT_NEAR(text.get_red(), 0x22 / 255.0, 0.01);

  // In dark mode the stylesheet changes nothing: the dark scheme stays FENWO's.
  dark->toggleMode();
  frame();
  ASSERT_TRUE(ts::pumpUntil([&] { return ts::shownAt(*swatch, 1, 1) == 0xB01842u; }));
  backOffice->notifyListeners();  // loads the stylesheet again, now in dark mode
  ASSERT_TRUE(ts::pumpUntil([&] { return stylesheet->pendingLoad() && stylesheet->pendingLoad()->isCompleted(); }));
  frame();
  EXPECT_EQ(ts::shownAt(*swatch, 1, 1), 0xB01842u);
}

}  // namespace
}  // namespace tavrix
