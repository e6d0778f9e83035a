// The editions' drawers as data: which entries each template offers a user,
// in which order, with which tags, unique view keys, payloads and captions;
// and the small rules of the drawer's header, the login dialog and the
// link buttons.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/app_events.h"
#include "core/platform/platform_channels.h"
#include "core/reactive/event_bus.h"
#include "core/translations/tavrix_text.h"
#include "editions/scaffold/zq_drawer_header.h"
#include "editions/scaffold/zq_edition.h"
#include "editions/scaffold/zq_edition_desktop_components.h"
#include "editions/scaffold/zq_edition_drawer.h"
#include "editions/scaffold/zq_edition_login_screen.h"
#include "editions/scaffold/zq_edition_picture.h"
#include "engine/async/virtual_scheduler.h"
#include "engine/channels/channel_registry.h"
#include "engine/view/basic_views.h"
#include "tests/core/reactive/view_harness.h"
#include "tests/support/provide_value.h"
#include "ui/scaffold/applications/zq_applications_store_impl.h"
#include "ui/scaffold/applications/zq_tab_page.h"

namespace tavrix {
namespace {

// Checks the editions' drawer entries, the drawer's key and sizes, the login dialog's width and
// the link buttons' behaviour. The drawer tests make facts about a user, turn them into gates with
// the edition's own table, and compare the entries those gates let through with lists of printed
// lines. The button tests run a click against a channel handler whose answer the test sets, or
// pump the button under a provided edition and applications store and look at what the backend
// shows. The facts built here have their folders present and active, so a missing entry comes from
// the user or the edition.
ZQGateFacts drawerFactsOf(std::set<std::string> groups, bool root = false) {
  const ZQGateFacts::Folder present{.exists = true, .active = true};
  return {.active = true,
          .root = root,
          .groups = std::move(groups),
          .beeldbank = present,
          .shop = present,
          .campaign = present,
          .dna = present,
          .imposition = present,
          .orders = present};
}

// Each payload is a short marker of its own, so an expected line shows which field an entry was
// given: "RO" in place of "DNA" would mean that the two shop entries were swapped.
const ZQEditionDrawerPayloads kPayloads{.imageBank = "IB",
                                        .shopDna = "DNA",
                                        .shopDnaReadOnly = "RO",
                                        .ownShops = "OWN",
                                        .dashboard = "DASH",
                                        .ownShopRecord = "42",
                                        .ownShopRecordEntry = true};

// "caption tag/unique payload" per entry, sub-entries indented.
std::vector<std::string> drawerLines(const std::string& edition, const ZQGateFacts& facts, const char* language = "en") {
  const auto* e = ZQEditions::find(edition);
  const auto catalogue = lookupTavrixText(language);
  const auto& texts = *catalogue;
  std::vector<std::string> out;
  // The unique key and the payload are printed only behind a tag, so a heading such as
  // "Management" is its caption alone. With all parts present the line grows from "Imagebank" to
  // "Imagebank zq-file-system-app" to "Imagebank zq-file-system-app/imagebank IB".
  auto line = [&texts](const ZQEditionDrawerEntry& entry, const std::string& indent) {
    std::string text = indent + entry.caption(texts);
    if (entry.info && !entry.info->componentTag.empty()) {
      text += " " + entry.info->componentTag;
      if (!entry.info->componentUnique.empty()) text += "/" + entry.info->componentUnique;
      if (!entry.info->payload.empty()) text += " " + entry.info->payload;
    }
    return text;
  };
  // The gates come from the edition's own table, so the edition named by the test decides both the
  // template and the rules. Two levels are printed, each sub-entry straight after its parent,
  // which makes the order part of the comparison.
  for (const auto& entry : ZQEditionDrawer::entries(*e, ZQRenderGates(e->gates, facts), kPayloads)) {
    out.push_back(line(entry, ""));
    for (const auto& sub : entry.subEntries) out.push_back(line(sub, "  "));
  }
  return out;
}

using Lines = std::vector<std::string>;

// No groups are given, so what shows here is open to the user by being root. "Users" is expected
// twice, once inside the management menu and once as an entry of its own.
TEST(EditionDrawerTest, TheFullDrawerOfARootUser) {
  // The read-only shop records never show here; managers read "Packages".
  EXPECT_EQ(drawerLines("talvo_media_manager", drawerFactsOf({}, true)),
            (Lines{"Dashboard zq-dashboard-app DASH",
                   "Packages zq-campaign-app",
                   "Management",
                   "  Customers zq-customers-app",
                   "  Users zq-users-app",
                   "  User-groups zq-user-groups-app",
                   "  User settings zq-user-settings-app",
                   "  Metadata-definitions zq-metadata-definitions-app",
                   "  Import definitions zq-import-definitions-app",
                   "  JSON import zq-json-import-app",
                   "  Webshop orders zq-shop-orders-app",
                   "Metrics",
                   "  Queue metrics zq-metrics-queue-app",
                   "  Machine metrics zq-metrics-machine-app",
                   "Users zq-users-app",
                   "Files and folders zq-file-system-app",
                   "Imagebank zq-file-system-app/imagebank IB",
                   "Shop DNA zq-file-system-app/dna DNA",
                   "Shop cart zq-shop-cart-app",
                   "Webshop zq-shop-app",
                   "Test application zq-test-app"}));
}

TEST(EditionDrawerTest, TheFullDrawerOfAShopUserOffersItsOwnShops) {
  auto one = drawerFactsOf({"campaign"});
  // The shared facts leave these two at their defaults; the own-shop entry needs both a shop user
  // and the number of links.
  one.dnaUser = true;
  one.links = 1;
  EXPECT_EQ(drawerLines("qo", one), (Lines{"Dashboard zq-dashboard-app DASH", "Package zq-campaign-app",
                                           "Shop DNA zq-file-record-editor-user-dna-app 42"}));
  // A copy that differs in the links alone. With one link the entry opens the record editor on
  // record 42; with three it opens the file system with the "OWN" payload, under the same caption.
  auto several = one;
  several.links = 3;
  EXPECT_EQ(drawerLines("qo", several, "nl"),
            (Lines{"Dashboard zq-dashboard-app DASH", "Pakket zq-campaign-app", "Winkel DNA zq-file-system-app/dna OWN"}));
  // Without a customer id or a user record the own shop record is not offered.
  auto payloads = kPayloads;
  // The facts still allow the entry, so it is this flag that takes it away: three entries become
  // two, the dashboard and the package.
  payloads.ownShopRecordEntry = false;
  const auto* qo = ZQEditions::find("qo");
  EXPECT_EQ(ZQEditionDrawer::entries(*qo, ZQRenderGates(qo->gates, one), payloads).size(), 2u);
}

TEST(EditionDrawerTest, TheBasicDrawersAlwaysOfferTheChatRoom) {
  // Facts at their defaults open nothing else, so the single line shows that the chat room depends
  // on neither a group nor a folder.
  EXPECT_EQ(drawerLines("fenwo", ZQGateFacts{}), (Lines{"Chatroom zq-chat-room-app"}));
  EXPECT_EQ(drawerLines("talvo_merisk", drawerFactsOf({}, true)),
            (Lines{"Management",
                   "  Admin tools zq-admin-app",
                   "  Customers zq-customers-app",
                   "  Users zq-users-app",
                   "  User-groups zq-user-groups-app",
                   "  User settings zq-user-settings-app",
                   "  Metadata-definitions zq-metadata-definitions-app",
                   "  Import definitions zq-import-definitions-app",
                   "  JSON import zq-json-import-app",
                   "  Webshop orders zq-shop-orders-app",
                   "Metrics",
                   "  Queue metrics zq-metrics-queue-app",
                   "  Machine metrics zq-metrics-machine-app",
                   "Chatroom zq-chat-room-app",
                   "Files and folders zq-file-system-app",
                   "Imagebank zq-file-system-app/imagebank IB",
                   "Shop DNA zq-file-system-app/dna DNA",
                   "Shop DNA (read only) zq-file-system-app/dna-readonly RO",
                   "Dashboard zq-dashboard-app DASH",
                   "Packages zq-campaign-app",
                   "Shop cart zq-shop-cart-app",
                   "Webshop zq-shop-app",
                   "Test application zq-test-app"}));
  // Fenwo's manager: its own management menu has no admin tools, and the
  // order processor comes before the packages.
  auto manager = drawerFactsOf({"manager"});
  // The manager is not root, so the management and metrics menus and the test application are
  // absent, while the folder entries remain. Reading it in Dutch also covers captions that the
  // English lists do not.
  const auto lines = drawerLines("fenwo", manager, "nl");
  EXPECT_EQ(lines, (Lines{"Chatroom zq-chat-room-app", "Bestanden en mappen zq-file-system-app",
                          "Beeldbank zq-file-system-app/imagebank IB", "Winkel DNA zq-file-system-app/dna DNA",
                          "Winkel DNA (lezen) zq-file-system-app/dna-readonly RO", "Dashboard zq-dashboard-app DASH",
                          "Simpele order verwerker zq-simple-order-processor-app", "Pakketten zq-campaign-app",
                          "Winkelwagen zq-shop-cart-app", "Webwinkel zq-shop-app"}));
}

TEST(EditionDrawerTest, TheMenuKeyChangesWithTheGatesAndTheRootFolders) {
  const auto& gates = ZQEditions::find("brantel")->gates;
  const ZQRenderGates manager(gates, drawerFactsOf({"manager"}));
  const ZQRenderGates campaign(gates, drawerFactsOf({"campaign"}));
  // Equal input has to give an equal key, and after that one argument changes at a time: first the
  // number, then the gates. A key that ignored either of them would fail exactly one of the two
  // inequalities.
  EXPECT_EQ(ZQEditionDrawer::menuKey(7, manager), ZQEditionDrawer::menuKey(7, manager));
  EXPECT_NE(ZQEditionDrawer::menuKey(7, manager), ZQEditionDrawer::menuKey(8, manager));
  EXPECT_NE(ZQEditionDrawer::menuKey(7, manager), ZQEditionDrawer::menuKey(7, campaign));
}

// The three sizes do not shrink by one common factor: the drawer goes to a quarter, the header's
// height to two thirds and the logo to a half. Changing one of them therefore says nothing about
// the others.
TEST(EditionDrawerTest, IconsOnlyMakesTheDrawerAndItsHeaderSmaller) {
  EXPECT_EQ(ZQEditionDrawer::fullWidth(false), 500);
  EXPECT_EQ(ZQEditionDrawer::fullWidth(true), 125);
  EXPECT_EQ(ZQEditionDrawerHeader::logoHeaderHeight(false), 168);
  EXPECT_EQ(ZQEditionDrawerHeader::logoHeaderHeight(true), 112);
  EXPECT_EQ(ZQEditionDrawerHeader::logoWidth(false), 80);
  EXPECT_EQ(ZQEditionDrawerHeader::logoWidth(true), 40);
}

// The width is the screen's width divided by four, held between 400 and 800. The lower limit takes
// effect below a screen of 1600 and the upper one above 3200; 2400 lies between them and gives a
// plain 600.
TEST(EditionLoginDialogTest, AQuarterOfTheScreenWithinLimits) {
  EXPECT_EQ(ZQEditionLoginDialog::width(1280), 400) << "320, raised to the least";
  EXPECT_EQ(ZQEditionLoginDialog::width(2400), 600);
  EXPECT_EQ(ZQEditionLoginDialog::width(4000), 800) << "1000, lowered to the most";
}

TEST(EditionLinkButtonTest, AnAddressTheDesktopCannotOpenIsReportedAsAnError) {
  engine::async::VirtualScheduler scheduler;
  // Makes this scheduler the current one before anything asynchronous starts, so that the
  // runUntilIdle() calls below drive the click's work.
  engine::async::ScopedScheduler scoped{scheduler};
  auto bus = std::make_shared<EventBus>();
  std::vector<std::string> errors;
  auto listening = bus->on<SimpleErrorEvent>().listen(
      [&errors](const std::shared_ptr<const SimpleErrorEvent>& e) { errors.push_back(e->message); });
  std::vector<std::string> launched;
  // The handler captures this by reference, so one handler can first refuse the address and later
  // accept it.
  bool handles = false;
  engine::channels::ScopedChannelHandler launcher(
      platform_channels::kUrlLauncher, [&](std::string method, engine::channels::Json arguments) {
        // A question about the address is answered without being recorded. Any other method counts
        // as a launch, so an entry in launched proves that the button went past the question.
        if (method == platform_channels::kCanLaunch) {
          return engine::async::Future<engine::channels::Json>::value(engine::channels::Json(handles));
        }
        launched.push_back(arguments["url"].get<std::string>());
        return engine::async::Future<engine::channels::Json>::value(engine::channels::Json(true));
      });
  ZQEditionLinkButton::ON_Click("https://www.example.org/", bus, TavrixText::in(TextLanguage::en));
  // The outcome arrives through futures and the bus, so nothing can be checked until the scheduler
  // has run dry.
  scheduler.runUntilIdle();
  EXPECT_TRUE(launched.empty());
  EXPECT_EQ(errors, std::vector<std::string>{"Could not launch https://www.example.org/"});
  // In Dutch the error is Dutch.
  ZQEditionLinkButton::ON_Click("https://www.example.org/", bus, TavrixText::in(TextLanguage::nl));
  scheduler.runUntilIdle();
  EXPECT_EQ(errors.back(), "Kan https://www.example.org/ niet openen");
  // Takes the Dutch error out again and leaves one, which lets the later counts show whether a
  // click added an error.
  errors.pop_back();

  handles = true;
  ZQEditionLinkButton::ON_Click("https://www.example.org/", bus, TavrixText::in(TextLanguage::en));
  scheduler.runUntilIdle();
  EXPECT_EQ(launched, std::vector<std::string>{"https://www.example.org/"});
  // Still the one English error from the first click: a successful launch reports nothing.
  EXPECT_EQ(errors.size(), 1u);

  // A launcher that fails is an error too, not an escape.
  engine::channels::ChannelRegistry::instance().removeHandler(platform_channels::kUrlLauncher);
  // The address is still the accepted one, but no handler answers for the channel now. The count
  // rises from one to two, so the failure reached the user as an event.
  ZQEditionLinkButton::ON_Click("https://www.example.org/", bus, TavrixText::in(TextLanguage::en));
  scheduler.runUntilIdle();
  EXPECT_EQ(errors.size(), 2u);
  listening.cancel();
}

// The corner of the desktop belongs to an open slide-out, whose footer
// buttons stand there: the link buttons give way to it, and come back when
// it closes or another application is active.
class EditionLinkButtonViewTest : public testing::ViewHarness {
 protected:
  // The store's news travels in microtasks and marks the view for rebuilding; a frame drawn before
  // them would still show the old state.
  void settle() {
    microtasks();
    frame();
  }
  // Either kind of view counts, since a link can appear as an image or as drawn art with text in
  // it.
  bool shown() {
    return !backend.host().findAll<engine::view::TextView>().empty() ||
           !backend.host().findAll<engine::view::ImageView>().empty();
  }
  // The tag is made from the id, so "files" becomes "zq-files-app". An open slide-out is a child
  // application with its own tag, here "files-editor"; without the child the entry is a plain
  // application.
  static ZQTabbedApplicationPtr entry(const std::string& id, bool withSlideout) {
    auto info = ZQApplicationInfo::make({.componentId = id, .componentTag = "zq-" + id + "-app"});
    if (withSlideout) {
      info->childApp = ZQApplicationInfo::make({.componentId = id + "-editor", .componentTag = "zq-file-record-editor-slideout"});
    }
    return std::make_shared<ZQTabbedApplication>(id, info);
  }
  EventBus bus;
  std::shared_ptr<ZQApplicationsStoreImpl> store = std::make_shared<ZQApplicationsStoreImpl>(bus);
};

// The edition in force, as its scaffold provides it.
engine::view::ViewPtr inEdition(const std::string& name, engine::view::ViewPtr child) {
  // The edition belongs to ZQEditions, so the deleter does nothing. The name has to be a known one
  // when the child reads the edition.
  return test_support::provide<const ZQEdition>(
      std::shared_ptr<const ZQEdition>(ZQEditions::find(name), [](const ZQEdition*) {}), std::move(child));
}

TEST_F(EditionLinkButtonViewTest, TheButtonsGiveWayToAnOpenSlideout) {
  pump(inEdition("talvo_merisk", test_support::provide<ZQApplicationsStore>(
                                     store, std::make_shared<const ZQEditionLinkButton>(ZQEditionLink::homepage))));
  EXPECT_TRUE(shown()) << "on the empty desktop";
  store->add(entry("files", false));
  settle();
  EXPECT_TRUE(shown()) << "beside an application";
  // The same id again, now with a child. Activating "files" further down leads back to this
  // slide-out.
  store->add(entry("files", true));
  settle();
  EXPECT_FALSE(shown()) << "under its slide-out";
  store->add(entry("images", false));
  settle();
  EXPECT_TRUE(shown()) << "another application is active";
  // The slide-out stayed open behind the other application, so returning to it hides the buttons
  // again without a new add.
  store->activate("files");
  settle();
  EXPECT_FALSE(shown());
}

// The links are the maker's own edition's: on the desktop of another
// edition, or of the default scaffold, which provides none, they show
// nothing.
TEST_F(EditionLinkButtonViewTest, TheButtonsShowInTheMakersEditionOnly) {
  for (const auto& edition : ZQEditions::names()) {
    SCOPED_TRACE(edition);
    auto button = std::make_shared<const ZQEditionLinkButton>(ZQEditionLink::linkedin);
    // The names include one that find() does not know, the default scaffold's; it is pumped
    // without an edition around it. The explicit ViewPtr gives both branches of the choice one
    // type.
    pump(ZQEditions::find(edition) ? inEdition(edition, button) : engine::view::ViewPtr(button));
    EXPECT_EQ(shown(), edition == "talvo_merisk");
    // Clears the tree, so a button left over from one edition cannot count as shown for the next.
    pump(engine::view::Empty());
  }
}

// Every logo, illustration, desktop picture and link image that the
// editions name has drawn art of its own, shown in place of a missing image
// file; an asset's art is the same wherever it is shown: WistarCo's drawer
// shows the Qo logo, not initials of its own.
TEST_F(EditionLinkButtonViewTest, EveryEditionsPicturesHaveTheirDrawnArt) {
  // The link images are not fields of an edition, so they are listed by hand; the loop adds the
  // rest.
  std::vector<std::string> assets{"assets/icons/talvomerisk.png", "assets/icons/linkedin.png"};
  for (const auto& edition : ZQEditions::customerEditions()) {
    for (const auto* asset : {&edition.logo, &edition.desktopBackground}) {
      // An edition may go without a logo or a background, and an empty name has no art to look
      // for. The pictures of a login screen get no such exception: where there is a login screen,
      // both must have art.
      if (!asset->empty()) assets.push_back(*asset);
    }
    if (edition.loginScreen) {
      assets.push_back(edition.loginScreen->logo);
      assets.push_back(edition.loginScreen->illustration);
    }
  }
  for (const auto& asset : assets) EXPECT_TRUE(ZQEditionArt::of(asset).has_value()) << asset;
  EXPECT_EQ(ZQEditions::find("wistar_co")->logo, ZQEditions::find("qo")->logo);

  // The text "WC" is passed on purpose. The art found for the asset wins over it, so "QO" is what
  // appears.
  pump(ZQEditionPicture::make({.asset = ZQEditions::find("wistar_co")->logo, .text = "WC", .width = 80, .height = 80}));
  std::vector<std::string> texts;
  for (auto* n : backend.host().findAll<engine::view::TextView>()) texts.push_back(n->viewAs<engine::view::TextView>()->params.text);
  EXPECT_EQ(texts, std::vector<std::string>{"QO"});
}

}  // namespace
}  // namespace tavrix
