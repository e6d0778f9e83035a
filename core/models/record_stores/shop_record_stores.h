#pragma once

// The lighter stores of one record class each for the effective customer:
// cards (loaded whole when the customer is known), histories (one by one),
// the carts of one user and the items of one cart. Every notification
// fetches the record again.

#include "core/models/record_stores/record_store.h"

namespace tavrix {

class Client;
class TavrixCard;
class TavrixHistory;
class TavrixShopCart;
class TavrixShopCartItem;

class CardsStore : public RecordStore<TavrixCard> {
 public:
  CardsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
  engine::async::Future<void> fetch();

 protected:
  void onCustomerChanged() override { fetch(); }

 private:
  Client& client_;
};

class HistoriesStore : public RecordStore<TavrixHistory> {
 public:
  HistoriesStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
};

class ShopCartsStore : public RecordStore<TavrixShopCart> {
 public:
  ShopCartsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
  // The carts of the current customer and user, at most 500.
  engine::async::Future<void> fetch();
  std::int64_t currentUserId() const { return currentUserId_; }

  static constexpr std::int64_t kMaxRecords = 500;

 protected:
  void EB_UserInfoModel() override;
  void onCleared() override { currentUserId_ = 0; }

 private:
  Client& client_;
  std::int64_t currentUserId_ = 0;
};

class ShopCartItemsStore : public RecordStore<TavrixShopCartItem> {
 public:
  ShopCartItemsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo);
  // The items of one cart.
  engine::async::Future<void> fetch(std::int64_t parentId);

 private:
  Client& client_;
};

}  // namespace tavrix
