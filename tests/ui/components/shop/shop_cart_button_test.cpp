// The shop cart button's logic against the fake service: the count and the
// lines of the current cart, removing a line, the launches, and the bus's
// refresh and finalising events.

#include <gmock/gmock.h>

#include "core/events/app_events.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/types/alert_event.h"
#include "tests/core/record_stores/store_fixture.h"
#include "ui/components/shop/zq_shop_cart_button_model.h"
#include "ui/scaffold/applications/zq_application_events.h"

namespace tavrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

template <class T>
std::shared_ptr<T> unowned(T& value) {
  return std::shared_ptr<T>(&value, [](T*) {});
}

class ShopCartButtonTest : public StoreFixture {
 public:
  std::shared_ptr<ShopCartItemsStore> items = std::make_shared<ShopCartItemsStore>(client, bus, user);
  std::shared_ptr<ShopCartStore> cart = std::make_shared<ShopCartStore>(client, bus, user, *items);
  ZQShopCartButtonModel model{{.client = unowned(client), .bus = unowned(bus), .user = user, .cart = cart, .items = items}};
  std::optional<fake::Json> existing;
  bool findFails = false;
  int closes = 0, changes = 0;
  std::vector<std::shared_ptr<const AlertEvent>> alerts;
  std::vector<std::shared_ptr<const ZQApplicationStartEvent>> starts;
  engine::async::StreamSubscription alertSub = bus.on<AlertEvent>().listen(
      [this](const std::shared_ptr<const AlertEvent>& e) { alerts.push_back(e); });
  engine::async::StreamSubscription startSub = bus.on<ZQApplicationStartEvent>().listen(
      [this](const std::shared_ptr<const ZQApplicationStartEvent>& e) { starts.push_back(e); });

  ShopCartButtonTest() {
    service.handle("tavrixShopCartPersister", "exists", [this](const fake::CallRequest&) -> fake::Json {
      return existing ? *existing : fake::Json(nullptr);
    });
    model.onClosePopup = [this] { ++closes; };
    model.addListener([this] { ++changes; });
    signIn();
    deliver();
  }
  ~ShopCartButtonTest() override {
    alertSub.cancel();
    startSub.cancel();
    model.dispose();
    cart->dispose();
    items->dispose();
  }
  void cartWithLines(std::vector<std::pair<std::int64_t, std::string>> lines) {
    auto json = recordJson(EntityClass::TavrixShopCart, 40, 7, std::nullopt, "cart");
    json["userId"] = 70;
    existing = records.seed("TavrixShopCart", json);
    for (auto& [id, name] : lines) seed(EntityClass::TavrixShopCartItem, id, 7, 40, name);
  }
  void startAndLoad() {
    model.start();
    deliver();
    pump([&] { return cart->currentShopCartId().has_value() && !cart->fetching(); });
    deliverAndSettle();
  }
};

TEST_F(ShopCartButtonTest, TheLinesAreThoseOfTheCurrentCartAndAnEmptyCartHasNone) {
  cartWithLines({{41, "poster"}, {42, "flyer"}});
  seed(EntityClass::TavrixShopCartItem, 51, 7, 50, "another cart's line");
  startAndLoad();
  EXPECT_THAT(model.lineIds(), ::testing::UnorderedElementsAre(41, 42));
  EXPECT_GT(changes, 0) << "the view learns of the loaded cart";
}

TEST_F(ShopCartButtonTest, AUserWithoutCartGetsANewEmptyOne) {
  startAndLoad();
  EXPECT_EQ(calls("tavrixShopCartPersister", "insert"), 1u);
  EXPECT_THAT(model.lineIds(), IsEmpty());
}

TEST_F(ShopCartButtonTest, RemovingALineDeletesItAndSaysSoInTheUsersLanguage) {
  struct Case {
    bool dutch;
    std::string text;
  };
  for (const auto& c : {Case{false, "Deleted poster"}, Case{true, "poster verwijderd"}}) {
    SCOPED_TRACE(c.text);
    alerts.clear();
    cartWithLines({{41, "poster"}});
    startAndLoad();
    EXPECT_TRUE(settle(model.removeLine(41, c.dutch)));
    deliver();
    EXPECT_FALSE(records.find("TavrixShopCartItem", 41)) << "the service no longer holds the line";
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message(), c.text);
    EXPECT_EQ(alerts[0]->detail(), "");
    EXPECT_EQ(alerts[0]->severity(), ErrorSeverity::ok);
  }
}

TEST_F(ShopCartButtonTest, AFailedOrFruitlessRemovalChangesNothingAndSaysNothing) {
  cartWithLines({{41, "poster"}});
  startAndLoad();
  EXPECT_FALSE(settle(model.removeLine(99, false))) << "a line the service does not hold";
  service.handle("tavrixShopCartItemPersister", "delete",
                 [](const fake::CallRequest&) -> fake::Json { throw fake::ServiceFailure{503, "unavailable"}; });
  EXPECT_FALSE(settle(model.removeLine(41, false)));
  deliver();
  EXPECT_TRUE(records.find("TavrixShopCartItem", 41));
  EXPECT_THAT(alerts, IsEmpty());
  EXPECT_THAT(model.lineIds(), ElementsAre(41));
}

TEST_F(ShopCartButtonTest, TheLaunchesCloseThePopupAndStartTheirApplicationWithAFreshId) {
  startAndLoad();
  model.launchShopCart();
  model.launchWebShop();
  EXPECT_EQ(closes, 2);
  scheduler.advance(engine::async::Millis(600));  // the launcher's pauses
  deliver();
  ASSERT_EQ(starts.size(), 2u);
  std::vector<std::string> tags;
  for (const auto& s : starts) {
    tags.push_back(s->info->componentTag);
    EXPECT_EQ(s->launchId, s->info->componentId);
    EXPECT_NE(s->launchId, model.launchId());
    EXPECT_EQ(s->info->payload, "");
    EXPECT_EQ(s->info->componentUnique, "");
  }
  EXPECT_THAT(tags, ::testing::UnorderedElementsAre("zq-shop-cart-app", "zq-shop-app"));
  EXPECT_NE(starts[0]->launchId, starts[1]->launchId);
}

TEST_F(ShopCartButtonTest, FinalisingClosesThePopupAndSetsTheFlagAndARefreshFetchesAgain) {
  cartWithLines({{41, "poster"}});
  startAndLoad();
  bus.fire(ShopCartFinalizingEvent(true));
  deliver();
  EXPECT_TRUE(model.finalizing());
  EXPECT_EQ(closes, 1);
  bus.fire(ShopCartFinalizingEvent(false));
  deliver();
  EXPECT_FALSE(model.finalizing());
  const auto before = calls("tavrixShopCartPersister", "exists");
  bus.fire(ShopCartRefreshEvent());
  deliver();
  pump([&] { return calls("tavrixShopCartPersister", "exists") == before + 1 && !cart->fetching(); });
  model.dispose();
  bus.fire(ShopCartRefreshEvent());
  deliverAndSettle();
  EXPECT_EQ(calls("tavrixShopCartPersister", "exists"), before + 1) << "a disposed button no longer listens";
}

}  // namespace
}  // namespace tavrix::testing
