// The header's shop cart button over a cart of three lines of the demo user:
//   ui_components_demo --section components-shop

#include <cstdlib>
#include <memory>

#include "core/events/app_events.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/models/user/zq_user_info_model.h"
#include "core/reactive/event_bus.h"
#include "core/reactive/zq_provider.h"
#include "engine/async/timer.h"
#include "engine/view/basic_views.h"
#include "engine/view/layout_views.h"
#include "protocol/client/client.h"
#include "protocol/records/i_database_object.h"
#include "tests/support/fake_store/fake_record_store.h"
#include "tests/ui/components/demo/components_demo.h"
#include "ui/components/shop/zq_shop_cart_button.h"
#include "ui/kit/material/zq_material_theme.h"
#include "ui/scaffold/frame/zq_app_bar.h"

namespace demo {
namespace {

namespace ev = engine::view;
using namespace tavrix;
using Json = tavrix::fake::Json;

// Puts one active cart with three lines into the fake service's records and answers the cart
// persister's "exists" call with that cart. The test of this page looks for the count 3 and for
// the three line names, so a change of the lines here has to be made there as well.
void seedCart(std::int64_t customerId, std::int64_t userId) {
  // One seeding per process: a scope that is built again finds the same cart instead of adding a
  // second one. The ids given with a later call are therefore ignored.
  static bool seeded = false;
  if (seeded) return;
  seeded = true;
  auto& records = frame().records();
  auto cart = IDatabaseObject::forClass(EntityClass::TavrixShopCart);
  cart->customerId = customerId;
  cart->name = "2026-03-14 10:30:00";
  cart->active = true;
  auto cartJson = Json::parse(cart->toString());
  // The id is left out, and the one the lines need as their parent is read back from the record
  // that seed returns.
  cartJson.erase("id");
  cartJson["userId"] = userId;
  auto stored = records.seed("TavrixShopCart", cartJson);
  const std::int64_t cartId = stored["id"].get<std::int64_t>();
  // The handler outlives this call, so it holds its own copy of the stored record. It gives that
  // record whatever the request's arguments are.
  frame().service().handle("tavrixShopCartPersister", "exists", [stored](const fake::CallRequest&) -> Json { return stored; });
  const std::pair<const char*, int> lines[] = {{"Poster A2 spring campaign", 25}, {"Shelf strip 'Fresh bread'", 120},
                                               {"Window sticker opening hours", 4}};
  for (const auto& [name, amount] : lines) {
    auto line = IDatabaseObject::forClass(EntityClass::TavrixShopCartItem);
    line->customerId = customerId;
    // Ties the line to the cart seeded above, so the cart has to be stored first.
    line->parentId = cartId;
    line->name = name;
    line->active = true;
    auto json = Json::parse(line->toString());
    json.erase("id");
    json["amount"] = amount;
    records.seed("TavrixShopCartItem", json);
  }
}

// The cart stores that the session provides.
class CartScope final : public ev::StatefulView {
 public:
  std::unique_ptr<ev::StateBase> createState() const override;
};

// Holds the two stores from sign-in until the view goes away, and provides them around the button.
class CartScopeState final : public ev::State<CartScope> {
 public:
  void initState() override {
    // The stores are made only after sign-in, since start() needs the signed-in user. The call is
    // bound to the guard, which dispose() ends.
    onSignedIn(guard_.bind([this] { start(); }));
  }
  // Ends the guard first, so that a late sign-in does not start stores on a state that is gone.
  // The cart goes before the items store it was built on. Both are null when start() never got
  // that far.
  void dispose() override {
    guard_.dispose();
    if (cart_) cart_->dispose();
    if (items_) items_->dispose();
  }
  ev::ViewPtr build(ev::BuildContext&) override {
    if (!cart_) return ev::Empty();
    // Local copies let the create callbacks share ownership of the stores without capturing this
    // state.
    auto cart = cart_;
    auto items = items_;
    return ZQProvider<ShopCartItemsStore>::make(
        {.create = [items](ev::BuildContext&) { return items; },
         .child = ZQProvider<ShopCartStore>::make({.create = [cart](ev::BuildContext&) { return cart; },
                                                   .child = ZQShopCartButton::make({})})});
  }

 private:
  void start() {
    auto client = context().maybeRead<Client>();
    auto bus = context().maybeRead<EventBus>();
    auto user = context().maybeRead<ZQUserInfoModel>();
    // Without one of the three, cart_ stays null and build() goes on showing nothing.
    if (!client || !bus || !user) return;
    seedCart(user->customerId().value_or(0), user->userId().value_or(0));
    setState([&] {
      // The items store comes first because the cart store is constructed with a reference to it.
      items_ = std::make_shared<ShopCartItemsStore>(*client, *bus, user);
      cart_ = std::make_shared<ShopCartStore>(*client, *bus, user, *items_);
    });
    // Announced after both stores have been constructed with this bus; fired earlier, the event
    // would go out before they exist.
    bus->fire(UserInfoModelEvent(user));
  }

  std::shared_ptr<ShopCartItemsStore> items_;
  std::shared_ptr<ShopCartStore> cart_;
  engine::async::LifetimeGuard guard_;
};

std::unique_ptr<ev::StateBase> CartScope::createState() const { return std::make_unique<CartScopeState>(); }

const ComponentSection shop(
    "components-shop",
    [](ev::BuildContext& context) {
      const bool nl = dutch(context);
      return ev::Column(
          {.children =
               {
                   caption(nl ? "Winkelwagenknop" : "Shop cart button"),
                   note(nl ? "In de kopregel van de edities; een klik opent de winkelwagen."
                           : "In the editions' header; a click opens the cart."),
                   ZQAppBar::make({.leading = ev::SizedBox({.width = 8}),
                                   .title = ev::Text(nl ? "Kopregel" : "Header"),
                                   .actions = {std::make_shared<const CartScope>(), ev::SizedBox({.width = 120})}}),
               },
           .spacing = 12});
    },
    960, 900);

}  // namespace
}  // namespace demo
