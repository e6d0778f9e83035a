#pragma once

// What the header's shop cart button knows and does, without the view: the
// lines of the signed-in user's current cart (the ids that the cart items
// store holds under the current cart of ShopCartStore), the finalising flag
// that the shop cart application sets while it finalises the cart, and the
// button's own actions: launching the shop cart or web-shop application and
// removing a line. Refresh and finalising events of the bus are followed;
// the pop-up is closed through `onClosePopup`, which the view sets.
//
//   ZQShopCartButtonModel model({.client = client, .bus = bus, .user = user,
//                                .cart = cartStore, .items = cartItemsStore});
//   model.start();  // fetches the cart
//   model.lineIds();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/reactive/zq_change_notifier.h"
#include "engine/async/future.h"
#include "engine/async/lifetime_guard.h"
#include "engine/async/stream.h"

namespace tavrix {

class Client;
class EventBus;
class IStoreUserInfo;
class ShopCartItemsStore;
class ShopCartStore;
class TavrixShopCartItem;

struct ZQShopCartButtonModelParams {
  std::shared_ptr<Client> client{};
  std::shared_ptr<EventBus> bus{};
  std::shared_ptr<IStoreUserInfo> user{};
  std::shared_ptr<ShopCartStore> cart{};
  std::shared_ptr<ShopCartItemsStore> items{};
};

class ZQShopCartButtonModel final : public ZQChangeNotifier {
 public:
  static constexpr const char* kShopCartAppTag = "zq-shop-cart-app";
  static constexpr const char* kWebShopAppTag = "zq-shop-app";

  explicit ZQShopCartButtonModel(ZQShopCartButtonModelParams params);
  ~ZQShopCartButtonModel() override;

  // Follows the bus's refresh and finalising events and fetches the cart.
  void start();
  void dispose() override;

  // The current cart's lines that the items store holds, in its order.
  std::vector<std::int64_t> lineIds() const;
  // The cached line, or nullptr.
  std::shared_ptr<TavrixShopCartItem> line(std::int64_t id) const;
  bool finalizing() const { return finalizing_; }
  // The button's own id in the application events.
  const std::string& launchId() const { return launchId_; }

  // Close the pop-up, then launch the application with a fresh id.
  void launchShopCart();
  void launchWebShop();
  // Fetches the line and deletes it; on success fires AlertEvent "Deleted
  // <name>" ("<name> verwijderd"), severity ok. A failing call changes
  // nothing and says nothing. Completes with whether the line was deleted.
  engine::async::Future<bool> removeLine(std::int64_t lineId, bool dutch);

  // Set by the view: closes the pop-up when it is open.
  std::function<void()> onClosePopup{};

 private:
  void launch(const std::string& tag);
  void closePopup();

  ZQShopCartButtonModelParams params_;
  std::string launchId_;
  bool finalizing_ = false;
  std::vector<engine::async::StreamSubscription> subscriptions_;
  engine::view::ListenerId cartListener_ = 0, itemsListener_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
