// An edition's scaffold model against the fake service: the bar's and the
// dialog headers' colours from the customer's metadata, the edition's
// values merged into the shared ones, the per-user drawer setting, the
// dashboard that opens by itself, and the folder notifications.

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "applications/dashboard/zq_dashboard_app_payload.h"
#include "colours/models/color.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/reactive/i_application.h"
#include "core/types/i_uuid_factory.h"
#include "editions/configuration/zq_customer_callback_providers.h"
#include "editions/scaffold/zq_customer_scaffold_model.h"
#include "editions/scaffold/zq_edition_drawer.h"
#include "protocol/messages/tavrix_entity_changed.h"
#include "tests/core/user/user_fixture.h"
#include "ui/kit/material/zq_button_style_model.h"
#include "ui/kit/material/zq_dark_mode_model.h"
#include "ui/kit/material/zq_theme_model.h"
#include "ui/scaffold/applications/applications_store.h"
#include "ui/scaffold/applications/zq_application_events.h"
#include "ui/scaffold/models/zq_scaffold_model.h"

namespace tavrix::testing {
namespace {

// Runs an edition's scaffold model against seeded records and checks what it writes into the
// shared models, the settings and the applications. A test seeds the customer and its definitions,
// makes the session, signs a user in and then calls open(), which builds the model from the
// fixture's parts and waits for its init(). The theme, layout, button style and configuration are
// shared by every open() in a test, so a second edition meets what the first one left there. Time
// is moved by hand with advance(), which makes the delays of the dashboard and the folder
// notification exact.
constexpr std::int64_t kShop = 2;
constexpr std::int64_t kGroupManager = 30;

// Named settings in memory.
class SettingsInMemory final : public IApplication {
 public:
  // The name is noted before the lookup, so a test can also prove that a setting was not asked
  // for. A name without a value gives an empty string, because operator[] inserts one.
  engine::async::Future<std::string> getCookie(const std::string& name) override {
    asked.push_back(name);
    return engine::async::Future<std::string>::value(values[name]);
  }
  engine::async::Future<void> setCookie(const std::string& name, const std::string& value) override {
    values[name] = value;
    return engine::async::Future<void>::value();
  }
  std::map<std::string, std::string> values;
  std::vector<std::string> asked;
};

class NumberedUuids final : public IUuidFactory {
 public:
  // Counts up from "uuid-1", so the ids are distinct and repeat from run to run. The method is
  // const by its interface, which is why the counter is mutable.
  std::string newUuid() const override { return "uuid-" + std::to_string(++count_); }
  mutable int count_ = 0;
};

template <class T>
std::shared_ptr<T> unowned(T& value) {
  // The aliasing constructor with an empty owner yields a pointer that never deletes. The value
  // has to outlive every copy of it.
  return std::shared_ptr<T>(std::shared_ptr<void>(), &value);
}

class ScaffoldModelTest : public UserModelFixture {
 protected:
  ~ScaffoldModelTest() override {
    // The scaffold model goes first, because it works with the stores that are disposed after it.
    // It can be absent, since a test may have reset it.
    if (scaffoldModel) scaffoldModel->dispose();
    applications->dispose();
    cart->dispose();
    cartItems->dispose();
    startedSubscription.cancel();
  }

  // A customer "Shop" with a user in the group "manager" (or none).
  void signInUser(bool manager = true) {
    // The records are seeded before make(), and the cart stores follow it because they take its
    // client and model.
    seedCustomerWith({});
    seedGroup(kGroupManager, kShop, "manager", "");
    make();
    cartItems = std::make_shared<ShopCartItemsStore>(client, bus, model);
    cart = std::make_shared<ShopCartStore>(client, bus, model, *cartItems);
    const auto authId = signIn("anna", "anna@shop.test");
    // Without the group the field stays absent, which is not the same as an empty list.
    std::optional<std::vector<std::int64_t>> groupIds;
    if (manager) groupIds = std::vector<std::int64_t>{kGroupManager};
    auto user = userRecord(70, kShop, authId, groupIds);
    // The 1 matches the one group seeded above, and definitionCount the definitions; a test that
    // seeds no group passes 0.
    start(user, 1, definitionCount);
    // The customer's record is fetched before open(), so that the scaffold model finds it when it
    // initialises.
    settle(customers->fetchById(Value(kShop)));
    startedSubscription = bus.on<ZQApplicationStartEvent>().listen(
        [this](const std::shared_ptr<const ZQApplicationStartEvent>& e) { started.push_back(e->info); });
  }

  // The customer record with the colour fields as its metadata (and
  // linked to their definitions), each definition active unless named in
  // `inactive`; `unlinked` fields are not linked.
  void seedCustomerWith(const std::map<std::string, std::string>& colours, const std::set<std::string>& inactive = {},
                        const std::set<std::string>& unlinked = {}) {
    auto customer = customerRecord(kShop, "Shop");
    std::int64_t id = 500;
    for (const auto& [field, value] : colours) {
      seedDefinition(++id, kShop, field, "zq-metadata-editor-color", !inactive.contains(field));
      // Adds up over all calls, so a test that starts over with new stores has to set it back to
      // 0.
      ++definitionCount;
      auto definition = IDatabaseObject::forClass<TavrixMetadataDefinition>(EntityClass::TavrixMetadataDefinition);
      definition->id = id;
      if (!unlinked.contains(field)) customer->addMetadataDefinitionId(*definition);
      // An empty value leaves the field unset while its definition exists, which is how the "no
      // value" case comes about.
      if (!value.empty()) customer->setField(field, Value(value));
    }
    // Seeded last, because the record is turned into JSON here; links and fields added later would
    // not be in it.
    records.seed("TavrixCustomer", json(*customer));
  }

  void open(const std::string& edition) {
    ZQCustomerScaffoldParts parts{
        .darkMode = darkMode,
        .buttonStyle = buttonStyle,
        .scaffoldModel = layout,
        .application = settings,
        .eventbus = unowned(bus),
        .themeModel = theme,
        .userInfoModel = model,
        .customerConfiguration = customerConfiguration,
        .customerCallbackProviders = callbackProviders,
        .customersStore = customers,
        .userGroupsStore = groups,
        .foldersStore = folders,
        .metadataDefinitionsStore = definitions,
        .shopCartStore = cart,
        .applicationsStore = applications,
        .uuidFactory = uuids,
    };
    // The previous edition's model is ended first, so two models do not write to the shared parts
    // at the same time.
    if (scaffoldModel) scaffoldModel->dispose();
    scaffoldModel = std::make_shared<ZQCustomerScaffoldModel>(*ZQEditions::find(edition), parts);
    scaffoldModel->addListener([this] { ++notifications; });
    // A run of its own after the first one: both merge the same values.
    settle(scaffoldModel->init());
    settleCalls();
    // These 30 ms count towards the dashboard's delay, and the test of that delay subtracts them.
    advance(30);
  }

  static Color argb(std::uint32_t value) { return colorFromArgb32(value); }

  std::shared_ptr<material::ZQDarkModeModel> darkMode = std::make_shared<material::ZQDarkModeModel>();
  std::shared_ptr<ZQButtonStyleModel> buttonStyle = std::make_shared<ZQButtonStyleModel>();
  std::shared_ptr<ZQScaffoldModel> layout = std::make_shared<ZQScaffoldModel>();
  std::shared_ptr<SettingsInMemory> settings = std::make_shared<SettingsInMemory>();
  std::shared_ptr<ZQThemeModel> theme = std::make_shared<ZQThemeModel>(ZQTheme::TalvoMediaManager);
  std::shared_ptr<ZQCustomerCallbackProviders> callbackProviders = std::make_shared<ZQCustomerCallbackProviders>();
  std::shared_ptr<ApplicationsStore> applications = std::make_shared<ApplicationsStore>(bus);
  std::shared_ptr<NumberedUuids> uuids = std::make_shared<NumberedUuids>();
  std::shared_ptr<ShopCartItemsStore> cartItems;
  std::shared_ptr<ShopCartStore> cart;
  std::shared_ptr<ZQCustomerScaffoldModel> scaffoldModel;
  std::size_t definitionCount = 0;
  // Counts across every open() of a test; a test that wants the calls of one step sets it to 0
  // first.
  int notifications = 0;
  std::vector<ZQApplicationInfoPtr> started;
  engine::async::StreamSubscription startedSubscription;
};

TEST_F(ScaffoldModelTest, TheBarTakesItsColoursFromTheCustomersMetadata) {
  struct Case {
    const char* what;
    std::string value;
    bool active, linked;
    std::optional<Color> expected;
  };
  // Three digits are doubled one by one, so "fa0" becomes FF, AA, 00, and the alpha is full
  // throughout. A linked, active definition without a value gives a colour of its own, whereas an
  // inactive or unlinked one gives none.
  const Case cases[] = {
      {"six digits", "1E88E5", true, true, argb(0xFF1E88E5)},
      {"with a hash", "#1E88E5", true, true, argb(0xFF1E88E5)},
      {"three digits", "fa0", true, true, argb(0xFFFFAA00)},
      {"no value", "", true, true, argb(0xFF00ADF0)},
      {"an inactive definition", "1E88E5", false, true, std::nullopt},
      {"not linked", "1E88E5", true, false, std::nullopt},
      // Text that is no colour leaves the theme's colours; nothing escapes.
      {"no colour", "sky blue", true, true, std::nullopt},
  };
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ++round;
    std::set<std::string> inactive, unlinked;
    if (!c.active) inactive.insert("customer_header_background_color");
    if (!c.linked) unlinked.insert("customer_header_background_color");
    seedCustomerWith({{"customer_header_background_color", c.value}}, inactive, unlinked);
    make();
    cartItems = std::make_shared<ShopCartItemsStore>(client, bus, model);
    cart = std::make_shared<ShopCartStore>(client, bus, model, *cartItems);
    // The round makes the address a new one each time, so the sign-ins do not collide.
    const auto authId = signIn("anna", "anna" + std::to_string(round) + "@shop.test");
    start(userRecord(70, kShop, authId), 0, definitionCount);
    settle(customers->fetchById(Value(kShop)));
    open("talvo_media_manager");
    EXPECT_EQ(scaffoldModel->customerScaffoldHeaderBackgroundColor(), c.expected);
    // Only the background's definition is seeded, so this side must stay empty even when the
    // background has a colour.
    EXPECT_EQ(scaffoldModel->customerScaffoldHeaderForegroundColor(), std::nullopt) << "no definition";
    // Each round takes down all it built, the scaffold model before the stores and the user model
    // last, so that the next make() starts without listeners from this one.
    scaffoldModel->dispose();
    scaffoldModel.reset();
    for (auto* store : std::initializer_list<RecordStoreBase*>{folders.get(), definitions.get(), groups.get(),
                                                               customers.get(), files.get()}) {
      store->dispose();
    }
    cart->dispose();
    cartItems->dispose();
    model->dispose();
    definitionCount = 0;
  }
}

TEST_F(ScaffoldModelTest, DialogHeadersTakeTheirColoursIntoTheAlternativeLightTheme) {
  seedCustomerWith({{"customer_dialog_header_background_color", "102030"},
                    {"customer_dialog_header_font_color", "FFFFFF"}});
  make();
  cartItems = std::make_shared<ShopCartItemsStore>(client, bus, model);
  cart = std::make_shared<ShopCartStore>(client, bus, model, *cartItems);
  const auto authId = signIn("anna", "anna@shop.test");
  start(userRecord(70, kShop, authId), 0, definitionCount);
  settle(customers->fetchById(Value(kShop)));
  // Establishes that the alternative theme is off beforehand; otherwise its presence after open()
  // would prove nothing.
  ASSERT_FALSE(theme->altLight());
  open("qo");
  ASSERT_TRUE(theme->altLight());
  // The background lands in the secondary colour and the font in the one drawn on it; swapped
  // fields would fail both lines.
  EXPECT_EQ(theme->light().colorScheme.secondary, argb(0xFF102030));
  EXPECT_EQ(theme->light().colorScheme.onSecondary, argb(0xFFFFFFFF));
}

TEST_F(ScaffoldModelTest, EachRunMergesItsEditionAndTheLastOneInitialisedStays) {
  signInUser();
  open("brantel");
  EXPECT_EQ(customerConfiguration->campaignModeProvider(), CampaignMode::period);
  EXPECT_EQ(buttonStyle->style(), ZQButtonStyle::filled);
  EXPECT_TRUE(layout->fixedDrawer());
  EXPECT_FALSE(layout->showTabs());
  open("fenwo");
  EXPECT_EQ(customerConfiguration->campaignModeProvider(), CampaignMode::week);
  // A path of Fenwo's own, so the answer shows that this edition's callbacks were merged.
  EXPECT_TRUE(callbackProviders->categorizeUploadByTrimbox("FENWO/Orders/3/a.pdf"));
  EXPECT_EQ(buttonStyle->style(), ZQButtonStyle::icon);
  EXPECT_TRUE(buttonStyle->withAccentColor());
  EXPECT_FALSE(layout->fixedDrawer());
  EXPECT_TRUE(layout->showTabs());
  // An edition without providers leaves the last merged ones.
  open("talvo_media_manager");
  EXPECT_TRUE(callbackProviders->categorizeUploadByTrimbox("FENWO/Orders/3/a.pdf"));
  EXPECT_EQ(customerConfiguration->metaCampaignWeekAbroadToggle(), "campaignWeekAbroadToggle");
}

TEST_F(ScaffoldModelTest, TheIconsOnlyDrawerIsAPerUserSettingOfTheCustomer) {
  signInUser();
  // Stored before open(), because the settings are read during initialisation. The name is built
  // around the customer's name, "Shop".
  settings->values["zq-qo-scaffold-Shop-gtk"] = R"({"compactMenu": true})";
  open("brantel");
  // One element means one read: the second init() in open() does not ask again.
  EXPECT_THAT(settings->asked, ::testing::ElementsAre("zq-qo-scaffold-Shop-gtk")) << "Brantel reads Qo's settings";
  EXPECT_TRUE(scaffoldModel->cookieSettingsLoaded());
  EXPECT_TRUE(layout->fixedDrawerOnlyIcons());

  // Toggled and stored through the controller, once loaded.
  layout->setFixedDrawerOnlyIcons(false);
  scaffoldModel->controller().doSaveCookieSettings();
  deliver();
  // The stored text was replaced as a whole: the space after the colon in the seeded value is
  // gone.
  EXPECT_EQ(settings->values["zq-qo-scaffold-Shop-gtk"], R"({"compactMenu":false})");

  // Settings without the key keep the drawer as it is.
  settings->values["zq-talvo-media-manager-scaffold-Shop-gtk"] = R"({"other": 1})";
  open("talvo_media_manager");
  // The drawer was set to false above, and the layout is the same object, so false is the value
  // that is kept.
  EXPECT_FALSE(layout->fixedDrawerOnlyIcons());
}

TEST_F(ScaffoldModelTest, ThePlainEditionsKeepNoSettingsAndOpenNoDashboard) {
  signInUser();
  open("fenwo");
  // Well past the one second after which a cookie edition would have opened its dashboard.
  advance(2000);
  EXPECT_TRUE(settings->asked.empty());
  EXPECT_TRUE(started.empty());
  EXPECT_FALSE(layout->fixedDrawerOnlyIcons());
}

TEST_F(ScaffoldModelTest, ACookieEditionOpensTheDashboardOneSecondAfterItsSettings) {
  signInUser();
  int launches = 0;
  // This event announces a launch, and the start event recorded by the fixture follows after the
  // launcher's pauses. Listening to the first one measures the delay without those pauses.
  auto launching = bus.on<ZQApplicationStartingEvent>().listen(
      [&launches](const std::shared_ptr<const ZQApplicationStartingEvent>&) { ++launches; });
  open("qo");  // the settings are loaded, and 30 ms pass
  // With the 30 ms from open() this makes 999, one short of the second; the next millisecond
  // completes it.
  advance(969);
  EXPECT_EQ(launches, 0);
  advance(1);
  EXPECT_EQ(launches, 1);
  advance(600);  // the launcher's pauses
  launching.cancel();
  // Fatal, because the lines below read the first element.
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]->componentTag, "zq-dashboard-app");
  EXPECT_EQ(ZQDashboardAppPayload::fromJsonString(started[0]->payload).widgets(),
            (std::vector<std::string>{"zq-dashboard-user-count", "zq-dashboard-customer-storage",
                                      "zq-dashboard-campaign-manager-status"}));
  // With a dashboard running none is added.
  settleCalls();
  // Called by hand, after the first dashboard is in the store, and given two seconds to do
  // anything; the count stays at one.
  scaffoldModel->initDashboard();
  advance(2000);
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(ScaffoldModelTest, ADashboardGateThatIsClosedOpensNone) {
  // A user without a group, for whom the dashboard gate is closed. The contents are still worked
  // out, and they are the campaign user's widgets, not the manager's.
  signInUser(false);
  open("talvo_media_manager");
  advance(2000);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(scaffoldModel->dashboardContents(),
            (std::vector<std::string>{"zq-dashboard-campaign-header", "zq-dashboard-campaign-user-status"}));
}

TEST_F(ScaffoldModelTest, TheDrawersPayloadsAreCompactJsonInTheirKeysOrder) {
  signInUser();
  open("talvo_media_manager");
  // Whole strings are compared, so the order of the keys and the lack of spaces are part of the
  // check. The own shops carry an empty list of record ids because this user has none.
  const auto payloads = ZQEditionDrawerPayloads::of(*scaffoldModel, files.get());
  EXPECT_EQ(payloads.imageBank, R"({"readOnly":false,"path":"Beeldbank","viewtype":"tile"})");
  EXPECT_EQ(payloads.shopDna, R"({"readOnly":false,"path":"DNA","fields":["filiaalnaam"]})");
  EXPECT_EQ(payloads.shopDnaReadOnly, R"({"readOnly":true,"path":"DNA","fields":["filiaalnaam"]})");
  EXPECT_EQ(payloads.ownShops, R"({"readOnly":false,"path":"DNA","recordIds":[],"fields":["filiaalnaam"]})");
  EXPECT_EQ(payloads.dashboard,
            R"({"widgets":["zq-dashboard-user-count","zq-dashboard-customer-storage","zq-dashboard-campaign-manager-status"]})");
  EXPECT_EQ(payloads.ownShopRecord, "") << "the user has no shop record";
  // The entry is allowed even though the record is empty: the flag tells whether the entry may be
  // offered, not whether a shop record was found.
  EXPECT_TRUE(payloads.ownShopRecordEntry);
}

TEST_F(ScaffoldModelTest, ABurstOfTopLevelFolderMessagesGivesOneNotification) {
  signInUser();
  open("wistar_co");
  // Lets the start-up work pass, so that the counter reset below sees the folder messages alone.
  advance(2000);
  notifications = 0;
  // Without a parent the folder is at the top level. The id and version stay the same, so the
  // messages differ in parent and customer only.
  auto folderMessage = [](std::optional<std::int64_t> parent, std::int64_t customer) {
    return TavrixEntityChanged::create(
        {.id = 900, .customerId = customer, .version = 2, .parentId = parent, .className = "TavrixFolder"});
  };
  // Ten messages 40 ms apart fill 400 ms without a notification. The single one has to come within
  // the 500 ms that follow.
  for (int i = 0; i < 10; ++i) {
    push(folderMessage(std::nullopt, kShop));
    advance(40);
  }
  EXPECT_EQ(notifications, 0);
  advance(500);
  EXPECT_EQ(notifications, 1);
  for (auto message : {folderMessage(12, kShop), folderMessage(std::nullopt, 99)}) push(message);
  // Longer than the wait that was enough for the burst, so a notification that was merely late
  // would be counted too.
  advance(1000);
  EXPECT_EQ(notifications, 1) << "a folder with a parent, or of another customer";
}

}  // namespace
}  // namespace tavrix::testing
