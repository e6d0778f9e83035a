#pragma once

// The current shop cart of the signed-in (or impersonated) user: finds the
// user's open cart or creates one, keeps its items loaded in the cart items
// store, and runs the search again when the service reports a change of the
// cart or of one of its items. A small state machine, one run at a time.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/models/record_stores/i_record_provider.h"
#include "core/models/record_stores/store_user_info.h"
#include "core/reactive/event_bus.h"
#include "engine/log/logger.h"
#include "engine/async/lifetime_guard.h"

namespace tavrix {

class Client;
class ShopCartItemsStore;
class TavrixShopCart;

class ShopCartStore : public IRecordProvider {
 public:
  ShopCartStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo,
                ShopCartItemsStore& shopCartItemsStore);
  ~ShopCartStore() override;

  // Runs the state machine; completes when the run is ready (or ended in the
  // error state), at once while another run is under way.
  engine::async::Future<void> fetch();

  std::optional<std::int64_t> currentShopCartId() const { return currentShopCartId_; }
  bool fetching() const { return fetching_; }

  // Not served by this store: the items are read from the cart items store.
  ModelPtr findModelById(std::int64_t id) const override;
  engine::async::Future<ModelPtr> fetchModelById(const Value& id, FetchByIdArgs args = {}) override;
  std::vector<std::int64_t> findIds(const FindIdsArgs& args = {}) const override;
  std::vector<std::int64_t> findVersions(const std::vector<std::int64_t>& ids) const override;
  std::size_t length() const override { return 0; }
  void dispose() override;

 private:
  engine::async::Future<void> stateStart();
  engine::async::Future<void> stateCreate();
  engine::async::Future<void> stateExists(std::int64_t cartId);
  engine::async::Future<void> stateFetchCart(const std::shared_ptr<TavrixShopCart>& cart);
  engine::async::Future<void> stateFetchItems();
  void stateReady();
  void stateError();

  void clear();
  void connectNotifications();
  void disconnectNotifications();
  void disconnectSession();
  void onEntityEvent(const std::string& className, std::int64_t id, const std::optional<std::int64_t>& parentId);

  Client& client_;
  EventBus& bus_;
  std::shared_ptr<IStoreUserInfo> userInfo_;
  ShopCartItemsStore& items_;
  engine::log::Logger& log_;
  std::optional<std::int64_t> currentShopCartId_;
  bool fetching_ = false;
  bool notificationsConnected_ = false;
  bool sessionConnected_ = true;
  engine::async::LifetimeGuard guard_;
};

}  // namespace tavrix
