/*
 * Sets up four record stores on a common RecordStore base: each constructor passes the base its
 * settings, a function that words the log labels, and the find-by-id function of its persister.
 * Cards, carts and cart items also have a fetch() coroutine, which fixes the ids first, starts
 * loadStream with a query over them, awaits the result through guard_ and only then notifies the
 * listeners. Cards and cart items ask for the effective customer at the moment of the call, while
 * carts use the customer and user that EB_UserInfoModel stored before.
 */
#include "core/models/record_stores/shop_record_stores.h"

#include "core/tracing/zq_tracer_mixin.h"
#include "protocol/client/client.h"
#include "protocol/records/tavrix_card.h"
#include "protocol/records/tavrix_history.h"
#include "protocol/records/tavrix_shop_cart.h"
#include "protocol/records/tavrix_shop_cart_item.h"

namespace tavrix {

using engine::async::Future;

namespace {
// Fills in what the four stores share. Fields not named here keep the defaults of
// RecordStoreSettings, so a store that needs another one changes the returned value before handing
// it to the base, as cards and histories do.
RecordStoreSettings lightSettings(std::string className, EntityClass entityClass, std::string logger,
                                  std::function<std::string(StoreCall, std::int64_t, std::int64_t)> label) {
  return RecordStoreSettings{
      .className = std::move(className),
      .entityClass = entityClass,
      .loggerName = std::move(logger),
      .listenersGetParent = false,
      .label = std::move(label),
  };
}

std::string id(std::int64_t value) { return std::to_string(value); }
}  // namespace

// ---- CardsStore ----

CardsStore::CardsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : RecordStore(bus, std::move(userInfo), [] {
        // The settings are built in a lambda called on the spot, because they must be complete
        // before the base constructor runs and warnNullId is set after lightSettings returns.
        auto s = lightSettings("TavrixCard", EntityClass::TavrixCard, "CardsStore",
                               [](StoreCall call, std::int64_t i, std::int64_t) {
                                 switch (call) {
                                   case StoreCall::afterCreate:
                                     return "_EB_EntityCreated for " + id(i);
                                   case StoreCall::afterChange:
                                     return "_EB_EntityChanged for " + id(i);
                                   case StoreCall::bulkLoad:
                                     // The explicit std::string is needed: the return type of the
                                     // lambda is deduced, and a bare literal would clash with the
                                     // std::string of the other returns.
                                     return std::string("fetch for parentId null");
                                   case StoreCall::fetchById:
                                     // Leaves the switch for the return below it, so id 12 gives
                                     // "fetchById for 12".
                                     break;
                                 }
                                 return "fetchById for " + id(i);
                               });
        s.warnNullId = true;
        return s;
      }(),
                  findByIdOf<TavrixCard>(client.tavrixCardPersister)),
      client_(client) {}

// The customer id is copied into the query, so a change of customer during the wait does not alter
// a load already started. The persister is captured by reference and belongs to client_, which
// must therefore outlive the load.
Future<void> CardsStore::fetch() {
  const auto customerId = effectiveCustomerId();
  auto& persister = client_.tavrixCardPersister;
  auto pending1 = loadStream(
      [&persister, customerId] { return persister.findByParentId(customerId); },
      label(StoreCall::bulkLoad, 0));
  co_await guard_.bind(pending1);
  notifyListeners();
}

// ---- HistoriesStore ----

HistoriesStore::HistoriesStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : RecordStore(bus, std::move(userInfo), [] {
        auto s = lightSettings("TavrixHistory", EntityClass::TavrixHistory, "HistoriesStore",
                               [](StoreCall call, std::int64_t i, std::int64_t) {
                                 // A call that is neither a create nor a change event gets this
                                 // text without an ending.
                                 auto base = "fetching TavrixHistory with id " + id(i);
                                 if (call == StoreCall::afterCreate) return base + " after create event";
                                 if (call == StoreCall::afterChange) return base + " after change event";
                                 return base;
                               });
        s.sortById = true;
        return s;
      }(),
                  findByIdOf<TavrixHistory>(client.tavrixHistoryPersister)) {}

// ---- ShopCartsStore ----

ShopCartsStore::ShopCartsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : RecordStore(bus, std::move(userInfo),
                  lightSettings("TavrixShopCart", EntityClass::TavrixShopCart, "ShopCartsStore",
                                [](StoreCall call, std::int64_t i, std::int64_t customer) {
                                  // Unlike the other label functions this one uses its third
                                  // argument, since a cart is looked up for a customer.
                                  auto base = "Fetching shop cart by id: " + id(i) + " for customerId: " + id(customer);
                                  if (call == StoreCall::afterCreate) return base + " after create event";
                                  return base + " after change event";
                                }),
                  findByIdOf<TavrixShopCart>(client.tavrixShopCartPersister)),
      client_(client) {}

// Takes over the effective customer and user once the user is signed in and connected; before that
// the stored ids stay as they are. A missing id is stored as 0. This method does not call fetch()
// itself.
void ShopCartsStore::EB_UserInfoModel() {
  ZQTracerMixin::trace(log_, "EB_UserInfoModel");
  if (!userInfo_->isSignedIn() || !userInfo_->hasConnection()) return;
  const auto customer = userInfo_->customerId().value_or(0);
  const auto user = userInfo_->userId().value_or(0);
  // Both ids must match to skip the update: going from customer 7, user 3 to customer 7, user 4
  // changes only the user, yet it selects other carts.
  if (customer == currentCustomerId() && user == currentUserId_) return;
  setCurrentCustomerId(customer);
  currentUserId_ = user;
}

Future<void> ShopCartsStore::fetch() {
  // Both ids are copied before the first suspension, so that the query and its label speak of the
  // same pair even if EB_UserInfoModel or onCleared changes the members meanwhile.
  const auto customerId = currentCustomerId();
  const auto userId = currentUserId_;
  auto& persister = client_.tavrixShopCartPersister;
  auto pending2 = loadStream(
      [&persister, customerId, userId] { return persister.findByCustomerAndUserId(customerId, userId); },
      "Fetching shop carts for customerId: " + id(customerId) + ", userId: " + id(userId));
  co_await guard_.bind(pending2);
  // Reached only after the awaited load has completed; if the await throws, the listeners are not
  // notified.
  notifyListeners();
}

// ---- ShopCartItemsStore ----

ShopCartItemsStore::ShopCartItemsStore(Client& client, EventBus& bus, std::shared_ptr<IStoreUserInfo> userInfo)
    : RecordStore(bus, std::move(userInfo),
                  lightSettings("TavrixShopCartItem", EntityClass::TavrixShopCartItem, "ShopCartItemsStore",
                                [](StoreCall call, std::int64_t i, std::int64_t) {
                                  if (call == StoreCall::afterCreate)
                                    return "_EB_EntityCreated for TavrixShopCartItem with id: " + id(i);
                                  return "_EB_EntityChanged for TavrixShopCartItem with id: " + id(i);
                                }),
                  findByIdOf<TavrixShopCartItem>(client.tavrixShopCartItemPersister)),
      client_(client) {}

// The cart id comes from the caller and is not stored, so every call names its cart. The query is
// narrowed by the effective customer as well.
Future<void> ShopCartItemsStore::fetch(std::int64_t parentId) {
  const auto customerId = effectiveCustomerId();
  auto& persister = client_.tavrixShopCartItemPersister;
  auto pending3 = loadStream(
      [&persister, customerId, parentId] { return persister.findByParentId(customerId, parentId); },
      "ShopCartItemsStore.fetch(parentId: " + id(parentId) + ")");
  co_await guard_.bind(pending3);
  notifyListeners();
}

}  // namespace tavrix
