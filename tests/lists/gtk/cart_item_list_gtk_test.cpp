// The cart item list of an empty cart on the screen: the empty cart's
// picture lies in the middle of the place the list is given.

#include <gtest/gtest.h>
#include <gtkmm/label.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/labels/label_translations.h"
#include "core/models/data_stores/shop_cart_store.h"
#include "core/models/record_stores/shop_record_stores.h"
#include "core/reactive/zq_provider.h"
#include "core/translations/tavrix_text.h"
#include "core/translations/text_catalogue_scope.h"
#include "engine/view/layout_views.h"
#include "lists/selectors/zq_shop_cart_item_list.h"
#include "tests/core/record_stores/store_fixture.h"
#include "tests/engine/view_gtk/gtk_test_support.h"

namespace tavrix::testing {
namespace {

namespace ev = engine::view;
namespace ts = engine::view::gtk::test_support;

class CartItemListGtkTest : public ts::GtkHost {
 protected:
  void TearDown() override {
    host.setView(ev::Empty());
    GtkHost::TearDown();
    cart->dispose();
    items->dispose();
  }
  // The list in a place of the size, at (left, top) of the window.
  ev::ViewPtr listIn(double left, double top, double width, double height, bool dutch) {
    auto list = ZQShopCartItemList::make({.viewtype = ViewType::orderLine, .showEmpty = true});
    auto withItems = ZQProvider<ShopCartItemsStore>::make({.create = [this](ev::BuildContext&) { return items; }, .child = list});
    auto withCart = ZQProvider<ShopCartStore>::make({.create = [this](ev::BuildContext&) { return cart; }, .child = withItems});
    auto texts = std::shared_ptr<const TavrixText>(std::shared_ptr<void>(), dutch ? &appTextNL() : &appTextEN());
    return std::make_shared<TavrixTextScope>(
        texts, ev::Padding({.padding = ev::EdgeInsets{.left = left, .top = top},
                            .child = ev::Align({.x = 0, .y = 0,
                                                .child = ev::SizedBox({.width = width, .height = height, .child = withCart})})}));
  }

  fake::FakeService service;
  Client client{service.address(), [](auto&&...) {}};
  EventBus bus;
  std::shared_ptr<TestUserInfo> user = std::make_shared<TestUserInfo>();
  std::shared_ptr<ShopCartItemsStore> items = std::make_shared<ShopCartItemsStore>(client, bus, user);
  std::shared_ptr<ShopCartStore> cart = std::make_shared<ShopCartStore>(client, bus, user, *items);
};

TEST_F(CartItemListGtkTest, TheEmptyCartsPictureIsInTheMiddleOfTheList) {
  struct Place {
    double left, top, width, height;
    bool dutch;
  };
  window.set_default_size(900, 700);
  for (const Place place : {Place{0, 0, 600, 400, false}, Place{40, 30, 800, 600, true}}) {
    open(listIn(place.left, place.top, place.width, place.height, place.dutch));
    const std::string text = place.dutch ? "Winkelwagen is leeg" : "Shop cart is empty";
    Gtk::Label* label = nullptr;
    // The picture grows from nothing when it is shown.
    ASSERT_TRUE(ts::pumpUntil([&] {
      frame();
      label = ts::withText<Gtk::Label>(window, text);
      return label && label->get_mapped() && label->get_allocated_width() > 1;
    })) << text;
    // Its growth takes half a second.
    const auto grown = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    ts::pumpUntil([&] { return std::chrono::steady_clock::now() >= grown; });
    frame();
    const auto at = ts::placeOf(window, *label);
    EXPECT_NEAR(at.x + at.width / 2, place.left + place.width / 2, 2) << text << " centred across the list";
    // The text is the picture's last line, under its icon: the picture's
    // middle is above the text, within the icon's height of it.
    const double middle = place.top + place.height / 2;
    EXPECT_GT(at.y, middle) << text << " below the list's middle";
    EXPECT_LT(at.y + at.height, middle + 100) << text << " within the picture's half below the middle";
  }
}

}  // namespace
}  // namespace tavrix::testing
