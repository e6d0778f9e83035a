// The cart item list over the stores of the current cart, against the fake
// service: an empty cart's picture (or nothing), one item view per cached
// item of the current cart, and a rebuild when an item joins the cart.

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "core/labels/label_translations.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/build_owner.h"
#include "engine/view/recording_backend.h"
#include "lists/selectors/zq_shop_cart_item_list.h"
#include "engine/view/layout_views.h"
#include "engine/view/scroll_view.h"
#include "tests/core/record_stores/store_fixture.h"

namespace tavrix::testing {
namespace {

namespace ev = engine::view;

// Members are constructed in the order they are declared: cart is built from *items and owner from
// backend, so each pair has to keep its order. A test seeds with cartWithItems, then calls load,
// then show.
class CartItemListTest : public StoreFixture {
 public:
  std::shared_ptr<ShopCartItemsStore> items = std::make_shared<ShopCartItemsStore>(client, bus, user);
  std::shared_ptr<ShopCartStore> cart = std::make_shared<ShopCartStore>(client, bus, user, *items);
  ev::RecordingBackend backend;
  ev::BuildOwner owner{backend};

  CartItemListTest() {
    // The handler looks at existing on each call, not when it is registered, so a test can seed
    // the cart after the fixture is constructed. Without a cart it answers JSON null.
    service.handle("tavrixShopCartPersister", "exists", [this](const fake::CallRequest&) -> fake::Json {
      return existing ? *existing : fake::Json(nullptr);
    });
    signIn();
    deliver();
  }
  ~CartItemListTest() override {
    // The views are replaced and a frame is drawn first, so the list is off the tree before the
    // stores it shows are disposed.
    owner.setRootView(ev::Empty(), backend.host());
    owner.drawFrame();
    cart->dispose();
    items->dispose();
  }
  // The cart gets id 40, and the same 40 is passed for each item to place it in this cart.
  void cartWithItems(const std::vector<std::pair<std::int64_t, std::string>>& lines) {
    auto json = recordJson(EntityClass::TavrixShopCart, 40, 7, std::nullopt, "cart");
    json["userId"] = 70;
    existing = records.seed("TavrixShopCart", json);
    for (const auto& [id, name] : lines) seed(EntityClass::TavrixShopCartItem, id, 7, 40, name);
  }
  void load() {
    cart->fetch();
    deliver();
    // Both conditions are needed: fetching() alone can be false without a cart having been found.
    pump([&] { return cart->currentShopCartId().has_value() && !cart->fetching(); });
    deliverAndSettle();
  }
  void show(bool showEmpty) {
    auto list = ZQShopCartItemList::make({.viewtype = ViewType::orderLine, .showEmpty = showEmpty});
    auto withItems = ZQProvider<ShopCartItemsStore>::make({.create = [this](ev::BuildContext&) { return items; }, .child = list});
    auto root = ZQProvider<ShopCartStore>::make({.create = [this](ev::BuildContext&) { return cart; }, .child = withItems});
    // The aliasing constructor with an empty owner gives a pointer that owns nothing, so the
    // catalogue is not deleted when the scope lets go of it.
    auto texts = std::shared_ptr<const TavrixText>(std::shared_ptr<void>(), &appTextEN());
    owner.setRootView(std::make_shared<TavrixTextScope>(texts, root), backend.host());
    frame();
  }
  void frame() {
    deliver();
    owner.drawFrame();
  }
  // The item views: the column in the scrolling area holds one each.
  std::size_t itemViews() {
    // Counts the children of the first column found in a scrolling area. An empty cart has no such
    // column, picture or not, and gives 0.
    for (const auto* pane : backend.host().findAll<ev::ScrollPaneView>()) {
      auto columns = pane->findAll<ev::FlexView>();
      if (!columns.empty()) return columns.front()->children().size();
    }
    return 0;
  }
  // Looks for the English text, which holds because show() hands the views the English catalogue.
  bool saysEmpty() { return backend.host().dump().find("Shop cart is empty") != std::string::npos; }

  std::optional<fake::Json> existing;
};

TEST_F(CartItemListTest, AnEmptyCartShowsItsPictureOnlyWhenAskedTo) {
  cartWithItems({});
  load();
  show(true);
  EXPECT_TRUE(saysEmpty());
  EXPECT_EQ(itemViews(), 0u);
  show(false);
  EXPECT_FALSE(saysEmpty());
  EXPECT_EQ(itemViews(), 0u);
}

TEST_F(CartItemListTest, EachItemOfTheCurrentCartHasItsViewAndANewItemRebuildsTheList) {
  cartWithItems({{41, "poster"}, {42, "flyer"}});
  // This item belongs to cart 50 and must stay out: three items are seeded, two views are
  // expected.
  seed(EntityClass::TavrixShopCartItem, 51, 7, 50, "another cart's item");
  load();
  show(true);
  EXPECT_EQ(itemViews(), 2u);
  EXPECT_FALSE(saysEmpty());

  // Seeding only puts the record in the service; created() announces it. The frame is drawn after
  // the store holds item 43, otherwise the old count of 2 could still be seen.
  seed(EntityClass::TavrixShopCartItem, 43, 7, 40, "banner");
  created("TavrixShopCartItem", 43, 7, 40);
  pump([&] { return items->findModelById(43) != nullptr; });
  deliverAndSettle();
  frame();
  EXPECT_EQ(itemViews(), 3u);
}

}  // namespace
}  // namespace tavrix::testing
