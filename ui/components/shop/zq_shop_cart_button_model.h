#pragma once

// What the header's shop cart button knows and does, without the view: the
// lines of the signed-in user's current cart (the ids that the cart items
// store holds under the current cart of ShopCartStore), the finalising flag
// that the shop cart application sets while it finalises the cart, and the
// button's own actions: launching the shop cart or web-shop application,
// removing a line, and opening what a line is about in the web-shop
// application. Refresh and finalising events of the bus are followed; the
// pop-up is closed through `onClosePopup`, which the view sets.
//
// Opening a line: the record (the line of a trunk order, else the ordered
// file) gets a metadata row "__viewer" naming the slide-out that should show
// it, and travels, encoded with its class name, as the payload of an info
// request for the web-shop application under the button's launch id. The
// answer for this launch id activates the running application or starts
// it; once it runs, openViewer takes the record back out of the payload,
// removes the marker and pushes what the viewer shows into the application
// (for a trunk line also opening the order form beside it). Answers under
// another launch id (another button's) are ignored.
//
//   ZQShopCartButtonModel model({.client = client, .bus = bus, .user = user,
//                                .cart = cartStore, .items = cartItemsStore,
//                                .files = filesStore, .definitions = definitionsStore});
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
class FilesStore;
class IDatabaseObject;
class IStoreUserInfo;
class MetadataDefinitionsStore;
class ShopCartItemsStore;
class ShopCartStore;
class TavrixShopCartItem;
class TavrixText;
class ZQApplicationInfo;
class ZQApplicationInfoResponseEvent;
class ZQApplicationStartedEvent;

struct ZQShopCartButtonModelParams {
  std::shared_ptr<Client> client{};
  std::shared_ptr<EventBus> bus{};
  std::shared_ptr<IStoreUserInfo> user{};
  std::shared_ptr<ShopCartStore> cart{};
  std::shared_ptr<ShopCartItemsStore> items{};
  std::shared_ptr<FilesStore> files{};
  std::shared_ptr<MetadataDefinitionsStore> definitions{};
};

class ZQShopCartButtonModel final : public ZQChangeNotifier {
 public:
  static constexpr const char* kUserItemFormTag = "zq-shop-order-user-item-form-lettrix-slideout";
  // The metadata row that names the slide-out for a record sent to the shop.
  static constexpr const char* kViewerField = "__viewer";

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
  engine::async::Future<bool> removeLine(std::int64_t lineId, const TavrixText& texts);

  // Sends what the line is about to the web-shop application: the line of
  // a trunk order, or the ordered file (a "lettrix" or "blocks" file also
  // loaded into the files store; any other with the line's values of its
  // definitions). A line the items store does not hold is logged at
  // WARNING; a failing file look-up is reported as errors are. Completes
  // when the request is fired, or nothing is sent.
  engine::async::Future<void> orderLineClick(std::int64_t lineId);
  // Takes the record out of the running web-shop application's payload and
  // pushes what its viewer shows into the application; for a trunk line it
  // then starts the order form as a modal slide-out of the application.
  engine::async::Future<void> openViewer(std::shared_ptr<ZQApplicationInfo> info);

  // Set by the view: closes the pop-up when it is open.
  std::function<void()> onClosePopup{};

 private:
  void launch(const std::string& tag);
  void closePopup();
  void send(const std::shared_ptr<IDatabaseObject>& record, const std::string& viewer);
  void pushInto(const std::string& appId, const std::shared_ptr<IDatabaseObject>& record);
  void onInfoResponse(const ZQApplicationInfoResponseEvent& event);
  void onStarted(const ZQApplicationStartedEvent& event);
  std::int64_t customerId() const;

  ZQShopCartButtonModelParams params_;
  std::string launchId_;
  bool finalizing_ = false;
  std::vector<engine::async::StreamSubscription> subscriptions_;
  engine::view::ListenerId cartListener_ = 0, itemsListener_ = 0;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
