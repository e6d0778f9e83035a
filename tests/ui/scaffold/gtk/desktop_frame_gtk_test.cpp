// The desktop frame in GTK, signed in to the fake service in-process: the
// header with the customer's title, the drawer, the footer with the
// server-state indicators and the build line, and a failed call shown by the
// error handler.

#include <gtest/gtest.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/license_registry.h"
#include "core/reactive/zq_provider.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/kit/material/zq_theme_model.h"
#include "ui/scaffold/drawer/zq_drawer_menu.h"
#include "tests/engine/view_gtk/gtk_test_support.h"
#include "tests/engine/view_gtk/real_input.h"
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

  // The shown label with the text, whose left edge lies left of x (or, with
  // right set, at x or right of it) in the window.
  Gtk::Label* labelOf(const std::string& text, int x, bool right) {
    for (auto* l : find<Gtk::Label>(window)) {
      int wx = 0, wy = 0;
      if (!l->is_visible() || l->get_text() != text || !l->translate_coordinates(window, 0, 0, wx, wy)) continue;
      if ((wx >= x) == right) return l;
    }
    return nullptr;
  }

  demo::DemoFrame frame;
};

// The colours the frame shows, in the light and in the dark theme: the
// desktop bar's title on the bar, and a drawer entry's label on the drawer.
class DesktopFrameLookGtkTest : public DesktopFrameGtkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DesktopFrameLookGtkTest, TitleAndDrawerEntriesAreShownInTheThemesColours) {
  const bool dark = GetParam();
  struct Expected {
    std::uint32_t bar, title, drawer, entry;
  };
  // The media manager's theme: a blue bar with white text in both modes; a
  // white drawer with blue entries, or in the dark a drawer on the dark
  // theme's ground, as its page is, with the theme's white entries.
  const Expected expected = dark ? Expected{0x005CB2, 0xFFFFFF, 0x373737, 0xFFFFFF}
                                 : Expected{0x005CB2, 0xFFFFFF, 0xFFFFFF, 0x005CB2};
  window.set_default_size(1280, 768);
  open(frame.root("en_US", dark));
  Gtk::Label* title = nullptr;
  Gtk::Label* entry = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    title = labelOf("Talvo Media Manager", 250, true);
    entry = labelOf("Files", 250, false);
    return title && entry && title->get_allocated_width() > 1 && entry->get_allocated_width() > 1;
  }));
  GtkHost::frame();
  EXPECT_EQ(shownAt(*title, 0, 0), expected.bar);
  EXPECT_TRUE(pumpUntil([&] { return inkOf(*title) == expected.title; })) << std::hex << inkOf(*title);
  EXPECT_EQ(shownAt(*entry, 0, 0), expected.drawer);
  EXPECT_TRUE(pumpUntil([&] { return inkOf(*entry) == expected.entry; })) << std::hex << inkOf(*entry);

  // The footer's texts stand out on the footer: dark on the light theme's,
  // light on the dark theme's.
  Gtk::Label* footer = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    footer = labelOf(desktop::ZQBuildVersion::line(), 250, true);
    return footer && footer->get_allocated_width() > 1;
  }));
  auto grey = [](std::uint32_t rgb) { return (299 * (rgb >> 16 & 0xff) + 587 * (rgb >> 8 & 0xff) + 114 * (rgb & 0xff)) / 1000; };
  const std::uint32_t ground = shownAt(*footer, 0, 0), ink = inkOf(*footer);
  EXPECT_EQ(grey(ground) < 0x80, dark) << std::hex << ground;
  EXPECT_GT(std::abs(static_cast<int>(grey(ink)) - static_cast<int>(grey(ground))), 0x80)
      << std::hex << ink << " on " << ground;
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, DesktopFrameLookGtkTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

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

// A logo drawn in SVG lies in a box of 126 by 42, at its left, 42 high; a
// logo that cannot be read shows nothing, neither a picture nor a broken one.
TEST_F(DesktopFrameGtkTest, AnSvgLogoLiesInItsBoxAtItsLeft) {
  window.set_default_size(1280, 768);
  frame.serveLogo("Logo.SVG",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="100"><rect width="300" height="100" fill="#ED2E1C"/></svg>)");
  open(frame.root("en_US", false));
  frame.signIn();
  ASSERT_TRUE(pumpUntil([&] { return frame.signedIn(); }));
  Gtk::Image* logo = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    for (auto* image : find<Gtk::Image>(window)) {
      if (image->get_allocated_height() == 42 && image->get_pixbuf()) logo = image;
    }
    return logo != nullptr;
  })) << frame.logoState();
  // 42 high at the box's left: 126 wide, the drawing's own proportions.
  EXPECT_EQ(logo->get_pixbuf()->get_height(), 42);
  EXPECT_EQ(logo->get_pixbuf()->get_width(), 126);
  GtkHost::frame();
  EXPECT_EQ(shownAt(*logo, 60, 20), 0xED2E1Cu);
}

TEST_F(DesktopFrameGtkTest, ALogoThatCannotBeReadIsHidden) {
  window.set_default_size(1280, 768);
  frame.serveLogo("logo.png", "no picture");
  open(frame.root("en_US", false));
  frame.signIn();
  ASSERT_TRUE(pumpUntil([&] { return frame.signedIn() && showsText("Demo"); }));
  ASSERT_TRUE(pumpUntil([&] { return frame.logoLinksGiven() > 0; }));
  // The bytes follow the link.
  bool over = false;
  Glib::signal_timeout().connect_once([&over] { over = true; }, 1000);
  pumpUntil([&over] { return over; });
  for (auto* image : find<Gtk::Image>(window)) {
    EXPECT_FALSE(image->get_mapped() && image->get_allocated_height() == 42) << "a picture in the logo's place";
    EXPECT_NE(image->get_icon_name(), "image-missing");
  }
}

// The drawer answers the pointer: an entry launches its application, an
// entry with a sub-menu opens it, and an entry of the sub-menu launches its
// own; Tab reaches the drawer's entries.
TEST_F(DesktopFrameGtkTest, ClicksOnTheDrawerLaunchApplicationsAndOpenItsSubMenu) {
  window.set_default_size(1280, 768);
  open(frame.root("en_US", false));
  frame.signIn();
  ASSERT_TRUE(pumpUntil([&] { return frame.signedIn() && showsText("Demo"); }));
  GtkHost::frame();
  auto entry = [&](const std::string& text) {
    Gtk::Label* label = labelOf(text, 250, false);
    EXPECT_NE(label, nullptr) << text;
    return label;
  };
  // The menu is as wide as its drawer; an open sub-menu lies beside it.
  auto menuWidth = [&] {
    Gtk::Widget* w = entry("Files");
    while (w && !dynamic_cast<Gtk::ScrolledWindow*>(w)) w = w->get_parent();
    while (w && !dynamic_cast<Gtk::Overlay*>(w)) w = w->get_parent();
    return w ? w->get_allocated_width() : 0;
  };
  EXPECT_EQ(menuWidth(), 250);
  clickAt(*entry("Files"));
  ASSERT_TRUE(pumpUntil([&] { return frame.startedApplications().size() == 1; }));
  EXPECT_EQ(frame.startedApplications().back(), "zq-file-system-app");

  clickAt(*entry("Administration"));
  Gtk::Label* users = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    users = nullptr;
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_mapped() && l->get_text() == "Users" && l->get_allocated_width() > 1) users = l;
    }
    return users != nullptr;
  }));
  GtkHost::frame();
  EXPECT_EQ(menuWidth(), 500);
  clickAt(*users);
  ASSERT_TRUE(pumpUntil([&] { return frame.startedApplications().size() == 2; }));
  EXPECT_TRUE(pumpUntil([&] { return menuWidth() == 250; })) << "closed with the sub-menu's choice";
  EXPECT_EQ(frame.startedApplications().back(), "zq-users-app");

  // The keyboard reaches the entries too.
  std::vector<std::string> reached;
  for (int i = 0; i < 20 && reached.size() < 3; ++i) {
    pressKey(window, GDK_KEY_Tab);
    if (Gtk::Widget* focused = window.get_focus()) {
      for (auto* l : find<Gtk::Label>(*focused)) {
        const std::string text = l->get_text();
        if ((text == "Files" || text == "Shop" || text == "Administration") &&
            std::find(reached.begin(), reached.end(), text) == reached.end()) {
          reached.push_back(text);
        }
      }
    }
  }
  std::sort(reached.begin(), reached.end());
  EXPECT_EQ(reached, (std::vector<std::string>{"Administration", "Files", "Shop"}));

  // An entry held down lights in the pressed grey beside its label, and
  // launches on release.
  Gtk::Label* shop = entry("Shop");
  const int beside = -4, middle = shop->get_allocated_height() / 2;
  const std::uint32_t ground = shownAt(*shop, beside, middle);
  EXPECT_NE(ground, 0xCFD8DCu);
  pressAt(*shop, shop->get_allocated_width() / 2, middle);
  EXPECT_TRUE(pumpUntil([&] { return shownAt(*shop, beside, middle) == 0xCFD8DC; }))
      << std::hex << shownAt(*shop, beside, middle) << " on " << ground;
  releasePointer();
  ASSERT_TRUE(pumpUntil([&] { return frame.startedApplications().size() == 3; }));
  EXPECT_TRUE(pumpUntil([&] { return shownAt(*shop, beside, middle) == ground; })) << "unlit once let go";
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

// The drawer menu's background: the theme's drawer-menu record first, the
// menu's own colour where the theme has none.
using DrawerMenuColoursGtkTest = GtkHost;

TEST_F(DrawerMenuColoursGtkTest, TheThemesRecordComesBeforeTheMenusOwnColour) {
  struct Case {
    ZQTheme theme;
    std::uint32_t shown;
  };
  const Case cases[] = {{ZQTheme::TalvoMediaManager, 0xFFFFFF}, {ZQTheme::Fenwo, 0xFF0000}};
  for (const auto& c : cases) {
    auto theme = std::make_shared<ZQThemeModel>(c.theme);
    auto menu = ZQDrawerMenu::make(
        {.header = engine::view::SizedBox({.height = 40}),
         .items = compact<ZQDrawerMenuItem>({ZQDrawerMenuItem::render(material::ZQIcons::folder, ZQApplicationInfo::make({.componentTag = "a"}),
                                                                      [] { return std::string("Files"); }, {}, true)}),
         .backgroundColor = engine::view::Color::rgb(0xFF0000),
         .width = 500,
         .height = 300});
    open(ZQProvider<ZQThemeModel>::make({.create = [theme](engine::view::BuildContext&) { return theme; },
                                         .child = ZQMaterialTheme::make({.child = menu})}));
    Gtk::Label* entry = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
      for (auto* l : find<Gtk::Label>(window)) {
        if (l->get_text() == "Files" && l->get_allocated_width() > 1) entry = l;
      }
      return entry != nullptr;
    }));
    EXPECT_TRUE(pumpUntil([&] { return shownAt(*entry, 0, 0) == c.shown; })) << toString(c.theme) << ' ' << std::hex
                                                                             << shownAt(*entry, 0, 0);
    host.setView(engine::view::Empty());
    pumpPending();
  }
}

// The drawer menu built again with other entries (an entry whose gate
// opened, a new payload) shows them and starts the new entries'
// applications, also without a key of its own.
using DrawerMenuEntriesGtkTest = GtkHost;

TEST_F(DrawerMenuEntriesGtkTest, ARebuiltMenuShowsAndStartsItsNewEntries) {
  auto theme = std::make_shared<ZQThemeModel>(ZQTheme::TalvoMediaManager);
  std::vector<std::string> started;
  auto menuOf = [&](const std::vector<std::pair<std::string, std::string>>& entries) {
    std::vector<std::optional<ZQDrawerMenuItem>> items;
    for (const auto& [caption, payload] : entries) {
      items.push_back(ZQDrawerMenuItem::render(
          material::ZQIcons::folder, ZQApplicationInfo::make({.componentTag = "a", .payload = payload}),
          [caption] { return caption; },
          [&started](const ZQApplicationInfoPtr& info) { started.push_back(info->payload); }, true));
    }
    return ZQProvider<ZQThemeModel>::make(
        {.create = [theme](engine::view::BuildContext&) { return theme; },
         .child = ZQMaterialTheme::make({.child = ZQDrawerMenu::make({.header = engine::view::SizedBox({.height = 40}),
                                                                      .items = compact<ZQDrawerMenuItem>(std::move(items)),
                                                                      .width = 500,
                                                                      .height = 300})})});
  };
  auto entry = [&](const std::string& text) -> Gtk::Label* {
    for (auto* l : find<Gtk::Label>(window)) {
      if (l->get_text() == text && l->get_mapped() && l->get_allocated_width() > 1) return l;
    }
    return nullptr;
  };
  open(menuOf({{"Files", "1"}}));
  ASSERT_TRUE(pumpUntil([&] { return entry("Files") != nullptr; }));

  host.setView(menuOf({{"Files", "2"}, {"Shop", "3"}}));
  ASSERT_TRUE(pumpUntil([&] { return entry("Shop") != nullptr; })) << "the new entry";
  frame();
  clickAt(*entry("Files"));
  ASSERT_TRUE(pumpUntil([&] { return started.size() == 1; }));
  clickAt(*entry("Shop"));
  ASSERT_TRUE(pumpUntil([&] { return started.size() == 2; }));
  EXPECT_EQ(started, (std::vector<std::string>{"2", "3"})) << "the new payloads";
  host.setView(engine::view::Empty());
  pumpPending();
}

}  // namespace
}  // namespace tavrix

namespace tavrix {
namespace {

using namespace engine::view::gtk::test_support;

// The about dialog of the footer's logo, and its licences: the list of the
// packages, a package's text, back to the list; in English and Dutch, light
// and dark.
class AboutDialogGtkTest : public GtkHost, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  Gtk::Label* shown(const std::string& text) {
    for (auto* top : Gtk::Window::list_toplevels()) {
      for (auto* l : find<Gtk::Label>(*top)) {
        if (l->get_mapped() && l->get_text() == text && l->get_allocated_width() > 1) return l;
      }
    }
    return nullptr;
  }
  // A picture once the dialogs stand still.
  void photograph(const std::string& name) {
    if (!std::getenv("TAVRIX_SCREENSHOTS")) return;
    pumpUntil([] { return false; }, std::chrono::milliseconds(600));
    screenshotIfAsked(window, name);
  }
  demo::DemoFrame frame;
};

TEST_P(AboutDialogGtkTest, TheLicencesButtonListsThePackagesAndShowsTheirTexts) {
  const auto [nl, dark] = GetParam();
  const std::string look = std::string(nl ? "nl" : "en") + (dark ? "-dark" : "-light");
  LicenseRegistry::resetForTesting();
  LicenseRegistry::add(LicenseEntry::withLineBreaks({"Tavrix"}, "Proprietary", "All rights reserved.\n\nNo copying."));
  LicenseRegistry::add(LicenseEntry::withLineBreaks({"Geist"}, "OFL-1.1", "Copyright the Geist authors."));
  window.set_default_size(1100, 760);
  open(frame.around(engine::view::Center(std::make_shared<const ZQAbout>()), nl ? "nl_NL" : "en_US", dark));
  Gtk::Image* logo = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    auto images = find<Gtk::Image>(window);
    logo = images.empty() ? nullptr : images.front();
    return logo && logo->get_mapped();
  }));
  clickAt(*logo);
  const std::string view = nl ? "Licenties bekijken" : "View licenses";
  ASSERT_TRUE(pumpUntil([&] { return shown(view) != nullptr; }));
  EXPECT_NE(shown(nl ? "Sluiten" : "Close"), nullptr);
  photograph("about-" + look);
  clickAt(*shown(view));
  ASSERT_TRUE(pumpUntil([&] { return shown("Geist") != nullptr && shown("Tavrix") != nullptr; }));
  EXPECT_NE(shown(nl ? "Licenties" : "Licenses"), nullptr) << "the dialog's title";
  EXPECT_TRUE(pumpUntil([&] { return shown(view) == nullptr; })) << "in place of the about dialog";
  EXPECT_NE(shown("OFL-1.1"), nullptr) << "under each package the short names of its licences";
  {
    // The line between two packages stands out from the body, light or dark.
    pumpUntil([] { return false; }, std::chrono::milliseconds(300));
    Gtk::Label& above = *shown("Proprietary");
    const int below = placeOf(window, *shown("Geist")).y - placeOf(window, above).y;
    const std::uint32_t body = shownAt(above, 0, above.get_allocated_height() + 2);
    int farthest = 0;
    for (int y = above.get_allocated_height(); y < below; ++y) {
      const std::uint32_t c = shownAt(above, 0, y);
      int d = 0;
      for (int shift : {0, 8, 16}) d += std::abs(static_cast<int>((c >> shift) & 0xff) - static_cast<int>((body >> shift) & 0xff));
      farthest = std::max(farthest, d);
    }
    EXPECT_GE(farthest, 60) << "the divider on the body " << std::hex << body;
  }
  photograph("licenses-" + look);
  clickAt(*shown("Tavrix"));
  ASSERT_TRUE(pumpUntil([&] { return shown("No copying.") != nullptr; }));
  EXPECT_NE(shown("All rights reserved."), nullptr);
  EXPECT_EQ(shown("Geist"), nullptr) << "the list gives way to the text";
  photograph("license-" + look);
  clickAt(*shown(nl ? "Terug" : "Back"));
  ASSERT_TRUE(pumpUntil([&] { return shown("Geist") != nullptr; })) << "Back returns to the list";
  LicenseRegistry::resetForTesting();
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndLooks, AboutDialogGtkTest, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) ? "Dutch" : "English") +
                                  (std::get<1>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace tavrix
